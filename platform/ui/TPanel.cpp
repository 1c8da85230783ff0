/*
 * Draws a panel's frames and caption, and tells the alignment code how much of its edge the frames
 * take. Each setter that changes the edge width re-aligns the child controls before repainting, so
 * aligned children stay inside the frames. ClientInsets and paintEvent must measure in the same
 * order: outer bevel, then border width, then inner bevel.
 */
#include "platform/ui/TPanel.h"

#include "platform/ui/Bevels.h"

#include <QPainter>

TPanel::TPanel(TWinControl* parent, std::string_view name) : QtControl(parent, name)
{
    SetBounds(0, 0, 185, 41);
    SetColor(clBtnFace);
}

void TPanel::SetBevelOuter(TBevelCut cut)
{
    bevelOuter_ = cut;
    AlignControls();
    update();
}

void TPanel::SetBevelInner(TBevelCut cut)
{
    bevelInner_ = cut;
    AlignControls();
    update();
}

void TPanel::SetBorderWidth(int width)
{
    borderWidth_ = std::max(0, width);
    AlignControls();
    update();
}

void TPanel::SetAlignment(TAlignment alignment)
{
    alignment_ = alignment;
    update();
}

QMargins TPanel::ClientInsets() const
{
    // Each bevel takes one pixel per side and the border takes its width; e.g. a raised outer
    // bevel, no inner bevel and BorderWidth 3 give insets of 4 on every side.
    int edge = (bevelOuter_ != TBevelCut::bvNone ? 1 : 0) + (bevelInner_ != TBevelCut::bvNone ? 1 : 0) + borderWidth_;
    return QMargins(edge, edge, edge, edge);
}

void TPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QRect rect = this->rect();
    if (bevelOuter_ != TBevelCut::bvNone) {
        Bevels::Frame3D(painter, rect, bevelOuter_ == TBevelCut::bvRaised);
        // The outer frame uses one pixel per side, so the border and the inner bevel start inside
        // it.
        rect.adjust(1, 1, -1, -1);
    }
    rect.adjust(borderWidth_, borderWidth_, -borderWidth_, -borderWidth_);
    if (bevelInner_ != TBevelCut::bvNone)
        Bevels::Frame3D(painter, rect, bevelInner_ == TBevelCut::bvRaised);
    if (Caption().empty())
        return;
    int flags = Qt::AlignVCenter | (alignment_ == TAlignment::taLeftJustify    ? Qt::AlignLeft
                                    : alignment_ == TAlignment::taRightJustify ? Qt::AlignRight
                                                                               : Qt::AlignHCenter);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(rect.adjusted(2, 0, -2, 0), flags, QString::fromStdString(Caption()));
}
