/*
 * A separator paints nothing; a divider draws a 2-pixel etched line centred in its width, e.g. at
 * x 3 for the default width of 8.
 */
#include "platform/ui/TToolButton.h"

#include "platform/ui/Bevels.h"

#include <QPainter>

TToolButton::TToolButton(TWinControl* parent, std::string_view name, TToolButtonStyle style, int width)
    : QtControl(parent, name), style_(style)
{
    SetBounds(0, 0, width, 22);
}

void TToolButton::SetStyle(TToolButtonStyle style)
{
    style_ = style;
    update();
}

void TToolButton::paintEvent(QPaintEvent*)
{
    if (style_ != TToolButtonStyle::tbsDivider)
        return;
    QPainter painter(this);
    int x = width() / 2 - 1;
    Bevels::EtchedLine(painter, QRect(x, 1, 2, height() - 2), 'l');
}
