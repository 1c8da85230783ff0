/*
 * Visitors over the four primitive kinds give a primitive's bounds, move it, or cut it at a
 * height. SplitPrimitive uses the bounds to return a primitive lying wholly on one side unchanged.
 * Only one that straddles the cut reaches SplitAt, which cuts rectangles and lines geometrically
 * and gives texts and pictures a clip on each side.
 */
#include "platform/report/PagePrimitives.h"

#include <algorithm>

namespace {

struct BoundsOf {
    // The bounds of a clipped text or picture are only its visible part.
    QRectF operator()(const TextRun& t) const { return t.clip ? t.rect.intersected(*t.clip) : t.rect; }
    // A horizontal line has bounds of zero height.
    QRectF operator()(const LineRun& l) const { return QRectF(l.from, l.to).normalized(); }
    QRectF operator()(const RectRun& r) const { return r.rect; }
    QRectF operator()(const ImageRun& i) const { return i.clip ? i.rect.intersected(*i.clip) : i.rect; }
};

struct TranslateBy {
    QPointF offset;
    void operator()(TextRun& t) const
    {
        t.rect.translate(offset);
        // The clip moves with the box, so the same part stays visible.
        if (t.clip) t.clip->translate(offset);
    }
    void operator()(LineRun& l) const
    {
        l.from += offset;
        l.to += offset;
    }
    void operator()(RectRun& r) const { r.rect.translate(offset); }
    void operator()(ImageRun& i) const
    {
        i.rect.translate(offset);
        if (i.clip) i.clip->translate(offset);
    }
};

// Above keeps the box's own bottom when the cut lies below it.
QRectF Above(const QRectF& r, double cut) { return QRectF(r.left(), r.top(), r.width(), std::min(r.bottom(), cut) - r.top()); }
QRectF Below(const QRectF& r, double cut) { return QRectF(r.left(), cut, r.width(), r.bottom() - cut); }

using Halves = std::pair<std::optional<PagePrimitive>, std::optional<PagePrimitive>>;

// Texts and pictures: the same box on both sides, each clipped to its side of the cut.
template <class Run>
Halves SplitClipped(const Run& run, double cut)
{
    // An existing clip is divided at the cut, so a part hidden before stays hidden on both sides.
    const QRectF box = run.clip ? *run.clip : run.rect;
    Run top = run;
    Run bottom = run;
    top.clip = Above(box, cut);
    bottom.clip = Below(box, cut);
    return {top, bottom};
}

struct SplitAt {
    double cut;
    Halves operator()(const TextRun& t) const { return SplitClipped(t, cut); }
    Halves operator()(const ImageRun& i) const { return SplitClipped(i, cut); }
    Halves operator()(const RectRun& r) const
    {
        RectRun top = r;
        RectRun bottom = r;
        top.rect = Above(r.rect, cut);
        bottom.rect = Below(r.rect, cut);
        return {top, bottom};
    }
    Halves operator()(const LineRun& l) const
    {
        // Only lines that cross the cut get here, so from.y() != to.y().
        const QPointF& upper = l.from.y() <= l.to.y() ? l.from : l.to;
        const QPointF& lower = l.from.y() <= l.to.y() ? l.to : l.from;
        // From (0,10) to (20,30) with the cut at 15: t = 0.25, so the line meets the cut at
        // (5,15).
        const double t = (cut - upper.y()) / (lower.y() - upper.y());
        const QPointF at(upper.x() + t * (lower.x() - upper.x()), cut);
        LineRun top = l;
        LineRun bottom = l;
        top.from = upper;
        top.to = at;
        bottom.from = at;
        bottom.to = lower;
        return {top, bottom};
    }
};

}  // namespace

QRectF PrimitiveBounds(const PagePrimitive& primitive) { return std::visit(BoundsOf{}, primitive); }

void TranslatePrimitive(PagePrimitive& primitive, QPointF offset) { std::visit(TranslateBy{offset}, primitive); }

Halves SplitPrimitive(const PagePrimitive& primitive, double cut)
{
    const QRectF bounds = PrimitiveBounds(primitive);
    // A primitive ending exactly at the cut stays whole above, and one starting there stays whole
    // below; so a horizontal line on the cut never reaches SplitAt.
    if (bounds.bottom() <= cut) return {primitive, std::nullopt};
    if (bounds.top() >= cut) return {std::nullopt, primitive};
    return std::visit(SplitAt{cut}, primitive);
}
