/*
 * Draws a horizontal progress bar over a 1-pixel-inset client area and keeps Progress clamped
 * between MinValue and MaxValue. Each setter re-clamps progress after changing a bound, so the
 * three values always satisfy min <= progress <= max. Progress changes go through the repaint
 * throttle, while colour, text and bound changes repaint directly.
 */
#include "platform/ui/TGauge.h"

#include "platform/ui/Bevels.h"

#include <QPainter>

#include <algorithm>

TGauge::TGauge(TWinControl* parent, std::string_view name) : QtControl(parent, name)
{
    SetBounds(0, 0, 100, 20);
}

void TGauge::SetProgress(int progress)
{
    // Out-of-range values are pinned rather than rejected, so AddProgress past the maximum stops
    // at the maximum.
    progress_ = std::clamp(progress, min_, max_);
    repaint_.Request();
}

void TGauge::SetMinValue(int min)
{
    min_ = min;
    // Raising the minimum above the maximum lifts the maximum too: with 0..100 and progress 40,
    // SetMinValue(150) leaves 150..150 with progress 150.
    max_ = std::max(max_, min_);
    progress_ = std::clamp(progress_, min_, max_);
    update();
}

void TGauge::SetMaxValue(int max)
{
    max_ = std::max(max, min_);
    progress_ = std::clamp(progress_, min_, max_);
    update();
}

int TGauge::PercentDone() const
{
    // The range is taken in 64 bits so max minus min cannot overflow int for wide ranges; it is
    // zero only when min equals max.
    long long range = static_cast<long long>(max_) - min_;
    if (range <= 0)
        return 0;
    // Truncating division, e.g. range 0..200 with progress 50 gives 50*100/200 = 25.
    return static_cast<int>((static_cast<long long>(progress_ - min_) * 100) / range);
}

void TGauge::SetForeColor(TColor color)
{
    foreColor_ = color;
    update();
}

void TGauge::SetBackColor(TColor color)
{
    backColor_ = color;
    update();
}

void TGauge::SetShowText(bool show)
{
    showText_ = show;
    update();
}

void TGauge::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QRect inner = rect().adjusted(1, 1, -1, -1);
    painter.fillRect(inner, ToQColor(backColor_));
    long long range = static_cast<long long>(max_) - min_;
    // Fill width scales to the inset width: a 100-pixel control has an inner width of 98, so
    // progress 50 of 0..100 fills 49 pixels.
    int filled = range <= 0 ? 0 : static_cast<int>((static_cast<long long>(progress_ - min_) * inner.width()) / range);
    QRect bar(inner.left(), inner.top(), filled, inner.height());
    painter.fillRect(bar, ToQColor(foreColor_));
    Bevels::Frame3D(painter, rect(), false);
    if (!showText_)
        return;
    QString text = QString::number(PercentDone()) + "%";
    painter.setPen(ToQColor(foreColor_));
    painter.drawText(inner, Qt::AlignCenter, text);
    // The text is drawn twice, first in the fore colour over the whole bar, then clipped to the
    // filled part in the back colour, so the digits stay readable on both sides of the fill edge.
    painter.setClipRect(bar);
    painter.setPen(ToQColor(backColor_));
    painter.drawText(inner, Qt::AlignCenter, text);
}
