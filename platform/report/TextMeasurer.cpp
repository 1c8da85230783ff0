/*
 * Measures text in millimetres by laying it out on a 1-by-1 QImage whose resolution is set to
 * kLayoutDpi. Fonts are built for that device and cached by a key made from the ReportFont. Widths
 * and heights come back in device pixels, and ToMm converts them. Wrap feeds each explicit line
 * through QTextLayout at the width converted to device pixels.
 */
#include "platform/report/TextMeasurer.h"

#include "platform/report/FontMapper.h"
#include "platform/report/ReportUnits.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <QTextOption>

namespace {

// At this resolution one device pixel is 25.4 / 1200, about 0.021 mm.
constexpr double kLayoutDpi = 1200.0;

// Builds the cache key from family, point size (up to 10 significant digits) and the three style
// flags. For example, family F at 10 pt, bold only, gives "F|10|b--".
QString FontKey(const ReportFont& font)
{
    return QStringLiteral("%1|%2|%3%4%5")
        .arg(font.family)
        .arg(font.pointSize, 0, 'g', 10)
        .arg(font.bold ? 'b' : '-')
        .arg(font.italic ? 'i' : '-')
        .arg(font.underline ? 'u' : '-');
}

QString WithoutTrailingSpaces(QString line)
{
    qsizetype end = line.size();
    while (end > 0 && (line.at(end - 1).isSpace() || line.at(end - 1) == QChar::LineSeparator)) --end;
    line.truncate(end);
    return line;
}

}  // namespace

TextMeasurer::TextMeasurer() : device_(1, 1, QImage::Format_RGB32)
{
    // 1200 / 0.0254 is about 47244.09; adding 0.5 before truncating rounds it to 47244 dots per
    // metre.
    const int dotsPerMeter = static_cast<int>(kLayoutDpi / 0.0254 + 0.5);
    device_.setDotsPerMeterX(dotsPerMeter);
    device_.setDotsPerMeterY(dotsPerMeter);
}

const QFont& TextMeasurer::FontFor(const ReportFont& font)
{
    const QString key = FontKey(font);
    auto it = fonts_.find(key);
    // The QFont is built against device_, so its metrics use the layout resolution rather than the
    // screen's.
    if (it == fonts_.end()) it = fonts_.insert(key, QFont(FontMapper::ToQFont(font), &device_));
    return it.value();
}

double TextMeasurer::ToMm(double devicePixels) const
{
    // For example, 1200 device pixels is one inch, giving 25.4 mm.
    return devicePixels * ReportUnits::kMillimetresPerInch / kLayoutDpi;
}

double TextMeasurer::LineHeight(const ReportFont& font)
{
    return ToMm(QFontMetricsF(FontFor(font), &device_).height());
}

double TextMeasurer::Width(const ReportFont& font, const QString& line)
{
    return ToMm(QFontMetricsF(FontFor(font), &device_).horizontalAdvance(line));
}

QStringList TextMeasurer::ExplicitLines(const QString& text)
{
    // An empty text gives no lines rather than one empty line, which is why Wrap of an empty text
    // gives none.
    if (text.isEmpty()) return {};
    QString unified = text;
    // CR LF is replaced first; otherwise its CR and LF would each end a line and add a blank line.
    unified.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    unified.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return unified.split(QLatin1Char('\n'));
}

QStringList TextMeasurer::Wrap(const ReportFont& font, const QString& text, double widthMm)
{
    QStringList result;
    // For example, 50.8 mm becomes 2400 device pixels.
    const double widthPx = widthMm * kLayoutDpi / ReportUnits::kMillimetresPerInch;
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    for (const QString& paragraph : ExplicitLines(text)) {
        // An empty paragraph, such as the middle one in "a\n\nb", still yields a blank line in the
        // result.
        if (paragraph.isEmpty()) {
            result.append(QString());
            continue;
        }
        QTextLayout layout(paragraph, FontFor(font), &device_);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // Giving each new line its width lets the layout choose how much text fits.
            // WrapAtWordBoundaryOrAnywhere breaks inside a word only when that word alone does not
            // fit.
            line.setLineWidth(widthPx);
            result.append(WithoutTrailingSpaces(paragraph.mid(line.textStart(), line.textLength())));
        }
        layout.endLayout();
    }
    return result;
}
