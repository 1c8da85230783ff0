/*
 * Paints the bevel from its shape and style with the shared Bevels helpers, and repaints whenever
 * either of them changes.
 */
#include "platform/ui/TBevel.h"

#include "platform/ui/Bevels.h"

#include <QPainter>

TBevel::TBevel(TWinControl* parent, std::string_view name) : QtControl(parent, name)
{
    SetBounds(0, 0, 50, 50);
    // Mouse events pass through the bevel to whatever lies beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TBevel::SetShape(TBevelShape shape)
{
    shape_ = shape;
    update();
}

void TBevel::SetStyle(TBevelStyle style)
{
    style_ = style;
    update();
}

void TBevel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    bool raised = style_ == TBevelStyle::bsRaised;
    QRect rect = this->rect();
    switch (shape_) {
    case TBevelShape::bsBox:
        Bevels::Frame3D(painter, rect, raised);
        break;
    case TBevelShape::bsFrame:
        // The frame is two 3D frames offset by one pixel, the second inverted, which gives a
        // doubled edge.
        Bevels::Frame3D(painter, rect.adjusted(0, 0, -1, -1), raised);
        Bevels::Frame3D(painter, rect.adjusted(1, 1, 0, 0), !raised);
        break;
    case TBevelShape::bsTopLine: Bevels::EtchedLine(painter, rect, 't', raised); break;
    case TBevelShape::bsBottomLine: Bevels::EtchedLine(painter, rect, 'b', raised); break;
    case TBevelShape::bsLeftLine: Bevels::EtchedLine(painter, rect, 'l', raised); break;
    case TBevelShape::bsRightLine: Bevels::EtchedLine(painter, rect, 'r', raised); break;
    case TBevelShape::bsSpacer: break;
    }
}
