#pragma once

#include "platform/report/ReportDataText.h"
#include "platform/report/ReportFrame.h"
#include "platform/report/ReportImage.h"
#include "platform/report/ReportItem.h"
#include "platform/report/ReportLabel.h"
#include "platform/report/ReportShape.h"
#include "platform/report/ReportSystemData.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// Where a band prints:
// - Title: once, on the first page, under the page header;
// - PageHeader: at the top of every page (the first one optional, see Report);
// - ColumnHeader: on every page, under the page header and the title;
// - Detail: once for every row of the data source;
// - Summary: once, after the last detail;
// - PageFooter: at the foot of every page (the last one optional, see Report).
enum class BandKind { Title, PageHeader, ColumnHeader, Detail, Summary, PageFooter };

// A band of the report's width (the page's printable width, which follows the orientation)
// and its design height in millimetres. It grows when a stretching item needs more room:
// by the most any one item grows, so what lies under that item keeps its distance to the
// band's bottom. The band owns its items.
class ReportBand {
public:
    // Runs each time the band is about to print; clearing `print` skips it that time.
    using BeforePrintHandler = std::function<void(ReportBand& band, bool& print)>;

    ReportBand(BandKind kind, double height);
    ReportBand(const ReportBand&) = delete;
    ReportBand& operator=(const ReportBand&) = delete;

    BandKind Kind() const { return kind_; }
    double Height() const { return height_; }
    void SetHeight(double height) { height_ = height; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    const std::optional<QColor>& Background() const { return background_; }
    void SetBackground(std::optional<QColor> background) { background_ = background; }
    const ReportFrame& Frame() const { return frame_; }
    void SetFrame(const ReportFrame& frame) { frame_ = frame; }
    void SetBeforePrint(BeforePrintHandler handler) { beforePrint_ = std::move(handler); }
    const BeforePrintHandler& BeforePrint() const { return beforePrint_; }

    // Adds an item made from `args` (its box first) and returns it; the band owns it.
    template <class Item, class... Args>
    Item& Add(Args&&... args)
    {
        auto item = std::make_unique<Item>(std::forward<Args>(args)...);
        Item& added = *item;
        items_.push_back(std::move(item));
        return added;
    }
    ReportLabel& AddLabel(const QRectF& geometry, const QString& text) { return Add<ReportLabel>(geometry, text); }
    ReportDataText& AddDataText(const QRectF& geometry, const QString& field) { return Add<ReportDataText>(geometry, field); }
    ReportSystemData& AddSystemData(const QRectF& geometry, SystemDataKind kind) { return Add<ReportSystemData>(geometry, kind); }
    ReportImage& AddImage(const QRectF& geometry, const QImage& picture = QImage()) { return Add<ReportImage>(geometry, picture); }
    ReportShape& AddShape(const QRectF& geometry, ShapeKind kind) { return Add<ReportShape>(geometry, kind); }
    // Frees `item` when it is on this band; false otherwise.
    bool RemoveItem(const ReportItem* item);

    int ItemCount() const { return static_cast<int>(items_.size()); }
    ReportItem& Item(int index) const;
    ReportItem* FindItem(const QString& name) const;
    // The right edge of the right-most item, 0 for a band without items.
    double RightmostEdge() const;

private:
    BandKind kind_;
    double height_;
    bool enabled_ = true;
    std::optional<QColor> background_;
    ReportFrame frame_;
    BeforePrintHandler beforePrint_;
    std::vector<std::unique_ptr<ReportItem>> items_;
};
