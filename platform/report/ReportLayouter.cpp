#include "platform/report/ReportLayouter.h"

#include "platform/report/Report.h"
#include "platform/report/ReportDataSource.h"

#include <algorithm>

namespace {

constexpr double kTolerance = 1e-6;

bool unbreakable(const PagePrimitive& primitive)
{
    return std::holds_alternative<TextRun>(primitive) || std::holds_alternative<ImageRun>(primitive);
}

}  // namespace

ReportLayouter::ReportLayouter(Report& report, QDateTime printTime, int pageCount)
    : report_(report), printTime_(std::move(printTime)), pageCount_(pageCount)
{
}

ReportDocument ReportLayouter::run()
{
    ReportDataSource* data = report_.dataSource();
    if (data) {
        data->first();
        if (data->eof() && !report_.printIfEmpty())
            return ReportDocument(report_.title(), report_.pageSize(), report_.orientation(), {});
    }
    startPage();
    if (data)
        for (; !data->eof(); data->next())
            if (auto band = layoutBand(BandKind::Detail)) placeFlowing(std::move(*band));
    if (auto band = layoutBand(BandKind::Summary)) placeFlowing(std::move(*band));
    finishPage(true);
    return ReportDocument(report_.title(), report_.pageSize(), report_.orientation(), std::move(pages_));
}

std::optional<ReportLayouter::PlacedBand> ReportLayouter::layoutBand(BandKind kind)
{
    ReportBand* band = report_.band(kind);
    if (!band || !band->enabled()) return std::nullopt;
    bool print = true;
    if (band->beforePrint()) band->beforePrint()(*band, print);
    if (!print) return std::nullopt;

    ItemContext context{measurer_, report_.font(), report_.title(), report_.bandWidth(), report_.dataSource(),
                        static_cast<int>(pages_.size()), pageCount_, printTime_};
    std::vector<PagePrimitive> items;
    double growth = 0;
    for (int i = 0; i < band->itemCount(); ++i) {
        const ReportItem& item = band->item(i);
        if (!item.enabled()) continue;
        ItemLayout laid = item.layout(context);
        growth = std::max(growth, laid.box.height() - item.height());
        std::move(laid.primitives.begin(), laid.primitives.end(), std::back_inserter(items));
    }
    PlacedBand placed;
    placed.height = std::max(0.0, band->height()) + growth;
    const QRectF box(0, 0, report_.bandWidth(), placed.height);
    if (band->background()) placed.primitives.push_back(RectRun{box, *band->background(), std::nullopt, 0});
    std::move(items.begin(), items.end(), std::back_inserter(placed.primitives));
    appendFrameLines(band->frame(), box, placed.primitives);
    return placed;
}

void ReportLayouter::startPage()
{
    pages_.emplace_back();
    cursor_ = report_.margins().top();
    flowOnPage_ = false;
    if (pages_.size() > 1 || report_.printPageHeaderOnFirstPage()) placeFixed(BandKind::PageHeader);
    if (pages_.size() == 1) placeFixed(BandKind::Title);
    placeFixed(BandKind::ColumnHeader);
}

void ReportLayouter::finishPage(bool last)
{
    if (last && !report_.printPageFooterOnLastPage()) return;
    if (auto footer = layoutBand(BandKind::PageFooter))
        placeAt(*footer, report_.paperSizeMm().height() - report_.margins().bottom() - footer->height);
}

void ReportLayouter::placeFixed(BandKind kind)
{
    if (auto band = layoutBand(kind)) {
        placeAt(*band, cursor_);
        cursor_ += band->height;
    }
}

double ReportLayouter::bodyBottom() const
{
    const ReportBand* footer = report_.band(BandKind::PageFooter);
    const double footerHeight = footer && footer->enabled() ? footer->height() : 0.0;
    return report_.paperSizeMm().height() - report_.margins().bottom() - footerHeight;
}

void ReportLayouter::placeFlowing(PlacedBand band)
{
    for (;;) {
        const double room = bodyBottom() - cursor_;
        // A band that fits goes here; so does one on a page the headers have already filled,
        // rather than pushing it from page to page for ever.
        if (band.height <= room + kTolerance || (!flowOnPage_ && room <= kTolerance)) {
            placeAt(band, cursor_);
            cursor_ += band.height;
            flowOnPage_ = true;
            return;
        }
        if (!flowOnPage_) {
            // Taller than a whole page: what fits here, the rest on the next page.
            auto [head, tail] = split(band, breakPosition(band, room));
            placeAt(head, cursor_);
            cursor_ += head.height;
            band = std::move(tail);
        }
        finishPage(false);
        startPage();
    }
}

void ReportLayouter::placeAt(const PlacedBand& band, double top)
{
    const QPointF origin(report_.margins().left(), top);
    std::vector<PagePrimitive>& out = pages_.back().primitives;
    for (PagePrimitive primitive : band.primitives) {
        translatePrimitive(primitive, origin);
        out.push_back(std::move(primitive));
    }
}

// The greatest height up to `room` at which no text line or picture is cut; `room` itself
// when even the first line does not fit.
double ReportLayouter::breakPosition(const PlacedBand& band, double room)
{
    double cut = room;
    for (bool moved = true; moved;) {
        moved = false;
        for (const PagePrimitive& primitive : band.primitives) {
            if (!unbreakable(primitive)) continue;
            const QRectF bounds = primitiveBounds(primitive);
            if (bounds.top() < cut - kTolerance && bounds.bottom() > cut + kTolerance) {
                cut = bounds.top();
                moved = true;
            }
        }
    }
    return cut > kTolerance ? cut : room;
}

std::pair<ReportLayouter::PlacedBand, ReportLayouter::PlacedBand> ReportLayouter::split(const PlacedBand& band, double cut)
{
    PlacedBand head;
    PlacedBand tail;
    head.height = cut;
    tail.height = band.height - cut;
    for (const PagePrimitive& primitive : band.primitives) {
        auto [above, below] = splitPrimitive(primitive, cut);
        if (above) head.primitives.push_back(std::move(*above));
        if (below) {
            translatePrimitive(*below, QPointF(0, -cut));
            tail.primitives.push_back(std::move(*below));
        }
    }
    return {std::move(head), std::move(tail)};
}
