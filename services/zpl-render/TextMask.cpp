/*
 * Draws field text into a MonoMask with Qt fonts standing in for the printer's, and measures it
 * without drawing. Size and Render build the font the same way through FontFor and both hold one
 * process-wide mutex, so the size charged before drawing matches the mask that is drawn.
 */
#include "services/zpl-render/TextMask.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace {

std::mutex& FontMutex()
{
    static std::mutex m;
    return m;
}

QFont FontFor(char font, int height, int width)
{
    const bool scalable = font == '0';
    QFont f(scalable ? QStringLiteral("DejaVu Sans") : QStringLiteral("DejaVu Sans Mono"));
    f.setBold(scalable);
    f.setPixelSize(std::max(1, height));
    f.setStyleStrategy(QFont::NoAntialias);
    // Font 0 is a condensed face whose width equals its height at its natural shape; the
    // bitmap fonts' cells are about 0.6 of their height wide, like the monospaced stand-in.
    const int base = scalable ? QFont::Condensed : QFont::Unstretched;
    const double natural = scalable ? height : height * 0.6;
    const double factor = width > 0 && natural > 0 ? width / natural : 1.0;
    // The stretch scales the base width by width / natural: font 0 at height 30 and width 15 gives
    // Condensed (75) times 0.5, rounded to 38; font A at height 30 and width 36 gives 100 times 2,
    // so 200. Width 0 keeps the base stretch.
    f.setStretch(std::clamp(static_cast<int>(std::lround(base * factor)), 1, 4000));
    return f;
}

QSize SizeOf(const QFontMetrics& metrics, const QString& text)
{
    // Never below 1 by 1, so empty text still yields a mask of valid size.
    return {std::max(1, metrics.horizontalAdvance(text)), std::max(1, metrics.height())};
}

}  // namespace

QSize TextMask::Size(const QString& text, char font, int height, int width)
{
    const std::lock_guard lock(FontMutex());
    return SizeOf(QFontMetrics(FontFor(font, height, width)), text);
}

TextMask TextMask::Render(const QString& text, char font, int height, int width)
{
    const std::lock_guard lock(FontMutex());
    const QFont f = FontFor(font, height, width);
    const QFontMetrics metrics(f);
    const QSize size = SizeOf(metrics, text);
    const int w = size.width();
    const int h = size.height();
    QImage image(w, h, QImage::Format_Grayscale8);
    image.fill(255);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setFont(f);
        painter.setPen(Qt::black);
        // The baseline sits at the ascent, which becomes the mask's baseline.
        painter.drawText(0, metrics.ascent(), text);
    }
    TextMask out{MonoMask(w, h), metrics.ascent()};
    for (int y = 0; y < h; ++y) {
        const uchar* line = image.constScanLine(y);
        for (int x = 0; x < w; ++x) {
            // Pixels darker than mid-grey become set dots.
            if (line[x] < 128) out.mask.Set(x, y);
        }
    }
    return out;
}
