#pragma once

#include "platform/report/PagePrimitives.h"
#include "platform/report/ReportFont.h"
#include "platform/report/ReportFrame.h"

#include <QColor>
#include <QDateTime>
#include <QRectF>
#include <QString>

#include <optional>
#include <vector>

class ReportDataSource;
class TextMeasurer;

// What an item may read while it is laid out.
struct ItemContext {
    TextMeasurer& measurer;
    const ReportFont& reportFont;  // for items without a font of their own
    QString reportTitle;
    double bandWidth = 0;                    // mm
    const ReportDataSource* data = nullptr;  // positioned on the current row; null without data
    int pageNumber = 1;
    int pageCount = 0;  // 0 until every page is laid out
    QDateTime printTime;
};

struct ItemLayout {
    std::vector<PagePrimitive> primitives;  // relative to the band's top-left corner
    QRectF box;                             // where the item ended up, grown when it stretches
};

// An item on a band. Its box is in millimetres from the band's top-left corner. A disabled
// item is kept in the definition but not printed.
class ReportItem {
public:
    explicit ReportItem(const QRectF& geometry);
    virtual ~ReportItem();
    ReportItem(const ReportItem&) = delete;
    ReportItem& operator=(const ReportItem&) = delete;

    const QString& Name() const { return name_; }
    void SetName(const QString& name) { name_ = name; }
    const QRectF& Geometry() const { return geometry_; }
    void SetGeometry(const QRectF& geometry) { geometry_ = geometry; }
    double Left() const { return geometry_.left(); }
    double Top() const { return geometry_.top(); }
    double Width() const { return geometry_.width(); }
    double Height() const { return geometry_.height(); }
    double Right() const { return geometry_.right(); }
    void SetLeft(double left) { geometry_.moveLeft(left); }
    void SetTop(double top) { geometry_.moveTop(top); }
    void SetWidth(double width) { geometry_.setWidth(width); }
    void SetHeight(double height) { geometry_.setHeight(height); }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    const ReportFrame& Frame() const { return frame_; }
    void SetFrame(const ReportFrame& frame) { frame_ = frame; }
    // No background means transparent: whatever is behind shows through.
    const std::optional<QColor>& Background() const { return background_; }
    void SetBackground(std::optional<QColor> background) { background_ = background; }
    // A number for the report's owner to keep with the item; the engine never reads it.
    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }

    // Whether what the item prints depends on the number of pages, which is known only once
    // every page is laid out; such items are laid out again at the end.
    virtual bool NeedsPageCount() const { return false; }
    virtual ItemLayout Layout(ItemContext& context) const = 0;

protected:
    void AddBackground(const QRectF& box, std::vector<PagePrimitive>& out) const;
    void AddFrame(const QRectF& box, std::vector<PagePrimitive>& out) const;

private:
    QString name_;
    QRectF geometry_;
    bool enabled_ = true;
    ReportFrame frame_;
    std::optional<QColor> background_;
    int tag_ = 0;
};

// The lines of `frame` along the sides of `box`.
void AppendFrameLines(const ReportFrame& frame, const QRectF& box, std::vector<PagePrimitive>& out);
