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

    ShapeKind kind() const { return kind_; }
    void setKind(ShapeKind kind) { kind_ = kind; }
    // In millimetres; one pixel at 96 dots per inch by default.
    double penWidth() const { return penWidth_; }
    void setPenWidth(double width) { penWidth_ = width; }
    const QColor& penColor() const { return penColor_; }
    void setPenColor(const QColor& color) { penColor_ = color; }
    const std::optional<QColor>& fill() const { return fill_; }
    void setFill(std::optional<QColor> fill) { fill_ = fill; }

    ItemLayout layout(ItemContext& context) const override;

private:
    ShapeKind kind_;
    double penWidth_ = 25.4 / 96.0;
    QColor penColor_ = Qt::black;
    std::optional<QColor> fill_;
};
