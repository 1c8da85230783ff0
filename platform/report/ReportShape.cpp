/*
 * Lays out a shape item: its background, then a line through the box's middle or an outlined
 * rectangle, then the item's frame.
 */
#include "platform/report/ReportShape.h"

ReportShape::ReportShape(const QRectF& geometry, ShapeKind kind) : ReportItem(geometry), kind_(kind) {}

ItemLayout ReportShape::Layout(ItemContext&) const
{
    ItemLayout out;
    out.box = Geometry();
    const QRectF& box = out.box;
    AddBackground(box, out.primitives);
    switch (kind_) {
    case ShapeKind::HorizontalLine: {
        // The line sits at mid-height: a box from 10 to 14 mm draws it at 12 mm.
        const double y = box.center().y();
        out.primitives.push_back(LineRun{QPointF(box.left(), y), QPointF(box.right(), y), penWidth_, penColor_});
        break;
    }
    case ShapeKind::VerticalLine: {
        const double x = box.center().x();
        out.primitives.push_back(LineRun{QPointF(x, box.top()), QPointF(x, box.bottom()), penWidth_, penColor_});
        break;
    }
    case ShapeKind::Rectangle:
        // The rectangle's outline always uses the pen colour and width; it is filled only when a
        // fill is set.
        out.primitives.push_back(RectRun{box, fill_, penColor_, penWidth_});
        break;
    }
    AddFrame(box, out.primitives);
    return out;
}
