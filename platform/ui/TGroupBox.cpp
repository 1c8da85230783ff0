/*
 * Draws an etched frame with its caption set into the top edge and reserves client insets so child
 * controls sit below the caption. The caption font, plain or bold, drives both the top inset and
 * the drawing, so changing boldness re-lays out the children and repaints.
 */
#include "platform/ui/TGroupBox.h"

#include "platform/ui/Bevels.h"

#include <QFontMetrics>
#include <QPainter>

TGroupBox::TGroupBox(TWinControl* parent, std::string_view name) : QtControl(parent, name)
{
    SetBounds(0, 0, 185, 105);
}

void TGroupBox::SetCaptionBold(bool bold)
{
    captionBold_ = bold;
    // Boldness can change the caption's height, and with it the top inset, so the children are
    // realigned before repainting.
    AlignControls();
    update();
}

QFont TGroupBox::CaptionFont() const
{
    QFont captionFont = font();
    if (captionBold_)
        captionFont.setBold(true);
    return captionFont;
}

QMargins TGroupBox::ClientInsets() const
{
    // The top inset is the caption font's line height plus 2 pixels; the other sides keep a fixed
    // 3.
    int top = QFontMetrics(CaptionFont()).height() + 2;
    return QMargins(3, top, 3, 3);
}

void TGroupBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QFontMetrics metrics(CaptionFont());
    int half = metrics.height() / 2;
    // The frame starts half a caption height down, so its top line runs through the middle of the
    // caption text.
    QRect frame = rect().adjusted(0, half, -1, -1);
    // A second frame offset by one pixel behind the first gives the etched look.
    Bevels::Frame3D(painter, frame.adjusted(1, 1, 1, 1), true);
    Bevels::Frame3D(painter, frame, false);
    // Every '&' is removed here, so "&&" shows no ampersand at all.
    QString caption = QString::fromStdString(Caption()).remove('&');
    if (caption.isEmpty())
        return;
    QRect text(8, 0, metrics.horizontalAdvance(caption) + 4, metrics.height());
    // The caption rectangle is filled with the window colour first to blank out the frame line
    // behind the text.
    painter.fillRect(text, palette().color(QPalette::Window));
    painter.setFont(CaptionFont());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(text, Qt::AlignCenter, caption);
}
