#pragma once

#include "platform/report/ReportItem.h"

enum class ShapeKind {
    HorizontalLine,  // across the box at half its height
    VerticalLine,    // down the box at half its width
    Rectangle,       // the box's outline, filled when the shape has a fill
};

class ReportShape : public ReportItem {
public:
    ReportShape(const QRectF& geometry, ShapeKind kind);

    ShapeKind Kind() const { return kind_; }
    void SetKind(ShapeKind kind) { kind_ = kind; }
    // In millimetres; one pixel at 96 dots per inch by default.
    double PenWidth() const { return penWidth_; }
    void SetPenWidth(double width) { penWidth_ = width; }
    const QColor& PenColor() const { return penColor_; }
    void SetPenColor(const QColor& color) { penColor_ = color; }
    const std::optional<QColor>& Fill() const { return fill_; }
    void SetFill(std::optional<QColor> fill) { fill_ = fill; }

    ItemLayout Layout(ItemContext& context) const override;

private:
    ShapeKind kind_;
    double penWidth_ = 25.4 / 96.0;
    QColor penColor_ = Qt::black;
    std::optional<QColor> fill_;
};
