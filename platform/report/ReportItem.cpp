/*
 * Gives every item the shared background rectangle and frame lines, both drawn around whatever box
 * its Layout settles on.
 */
#include "platform/report/ReportItem.h"

ReportItem::ReportItem(const QRectF& geometry) : geometry_(geometry) {}

ReportItem::~ReportItem() = default;

void ReportItem::AddBackground(const QRectF& box, std::vector<PagePrimitive>& out) const
{
    // A fill-only rectangle: no outline colour and zero width.
    if (background_) out.push_back(RectRun{box, *background_, std::nullopt, 0});
}

void ReportItem::AddFrame(const QRectF& box, std::vector<PagePrimitive>& out) const
{
    AppendFrameLines(frame_, box, out);
}

void AppendFrameLines(const ReportFrame& frame, const QRectF& box, std::vector<PagePrimitive>& out)
{
    const auto line = [&](QPointF from, QPointF to) { out.push_back(LineRun{from, to, frame.width, frame.color}); };
    // Each side asked for becomes its own line of the frame's width and colour, top and bottom
    // first.
    if (frame.top) line(box.topLeft(), box.topRight());
    if (frame.bottom) line(box.bottomLeft(), box.bottomRight());
    if (frame.left) line(box.topLeft(), box.bottomLeft());
    if (frame.right) line(box.topRight(), box.bottomRight());
}
