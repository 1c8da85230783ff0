#pragma once

#include "platform/report/ReportFont.h"

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <optional>
#include <utility>
#include <variant>

// What a laid-out page is made of. Coordinates are millimetres from the top-left corner of
// the paper (or, while a band is being laid out, of the band).

// One line of text, drawn from the top of `rect` with the given horizontal alignment. It is
// never wrapped again when drawn; text that runs past `clip` is cut off there.
struct TextRun {
    QRectF rect;
    QString text;
    ReportFont font;
    Qt::Alignment alignment = Qt::AlignLeft;
    std::optional<QRectF> clip;
};

struct LineRun {
    QPointF from;
    QPointF to;
    double width = 25.4 / 96.0;
    QColor color = Qt::black;
};

// A filled and/or outlined rectangle.
struct RectRun {
    QRectF rect;
    std::optional<QColor> fill;
    std::optional<QColor> outline;
    double outlineWidth = 25.4 / 96.0;
};

// A picture drawn scaled into `rect`; anything outside `clip` is cut off.
struct ImageRun {
    QRectF rect;
    QImage image;
    std::optional<QRectF> clip;
};

using PagePrimitive = std::variant<TextRun, LineRun, RectRun, ImageRun>;

// The area a primitive covers.
QRectF PrimitiveBounds(const PagePrimitive& primitive);
void TranslatePrimitive(PagePrimitive& primitive, QPointF offset);
// Splits a primitive at the height `cut`: the part above and the part below, either of
// which may be absent. Rectangles and lines are cut geometrically; texts and pictures keep
// their whole box on both sides and are clipped instead.
std::pair<std::optional<PagePrimitive>, std::optional<PagePrimitive>> SplitPrimitive(const PagePrimitive& primitive,
                                                                                     double cut);
