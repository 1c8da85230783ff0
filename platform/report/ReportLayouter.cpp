/*
 * Turns a report definition into pages. Run rewinds the data source and starts a page: page
 * header, title on the first page, column header. It lays out one detail band per row and then the
 * summary, each flowing down from cursor_, and closes every page with the page footer pinned above
 * the bottom margin. A band is laid out by asking each enabled item for its layout, grown by the
 * largest growth of any item. A band too tall for an otherwise empty page is split at a height
 * that cuts no text or picture, and the rest goes to the next page.
 */
#include "platform/report/ReportLayouter.h"

#include "platform/report/Report.h"
#include "platform/report/ReportDataSource.h"

#include <algorithm>

namespace {

// Slack in millimetres for comparisons, so rounding in item heights does not push a band that
// exactly fits onto the next page.
constexpr double kTolerance = 1e-6;

bool Unbreakable(const PagePrimitive& primitive)
{
    // Text runs and pictures must not be cut across; lines and rectangles may be, through
    // SplitPrimitive.
    return std::holds_alternative<TextRun>(primitive) || std::holds_alternative<ImageRun>(primitive);
}

}  // namespace

ReportLayouter::ReportLayouter(Report& report, QDateTime printTime, int pageCount)
    : report_(report), printTime_(std::move(printTime)), pageCount_(pageCount)
{
}

ReportDocument ReportLayouter::Run()
{
    ReportDataSource* data = report_.DataSource();
    if (data) {
        data->First();
        // With no rows and printing when empty not asked for, the document has no pages at all.
        if (data->Eof() && !report_.PrintIfEmpty())
            return ReportDocument(report_.Title(), report_.PageSize(), report_.Orientation(), {});
    }
    StartPage();
    if (data)
        for (; !data->Eof(); data->Next())
            if (auto band = LayoutBand(BandKind::Detail)) PlaceFlowing(std::move(*band));
    // The summary flows after the last detail band, on the same page when it fits.
    if (auto band = LayoutBand(BandKind::Summary)) PlaceFlowing(std::move(*band));
    // Passing true lets the last page skip its footer when the report asks for that.
    FinishPage(true);
    return ReportDocument(report_.Title(), report_.PageSize(), report_.Orientation(), std::move(pages_));
}

std::optional<ReportLayouter::PlacedBand> ReportLayouter::LayoutBand(BandKind kind)
{
    ReportBand* band = report_.Band(kind);
    if (!band || !band->Enabled()) return std::nullopt;
    bool print = true;
    // The handler may set `print` to false to skip the band this time.
    if (band->BeforePrint()) band->BeforePrint()(*band, print);
    if (!print) return std::nullopt;

    ItemContext context{measurer_, report_.Font(), report_.Title(), report_.BandWidth(), report_.DataSource(),
                        static_cast<int>(pages_.size()), pageCount_, printTime_};
    std::vector<PagePrimitive> items;
    double growth = 0;
    for (int i = 0; i < band->ItemCount(); ++i) {
        const ReportItem& item = band->Item(i);
        if (!item.Enabled()) continue;
        ItemLayout laid = item.Layout(context);
        // Growth is the most any item's box exceeds its designed height; items grow side by side,
        // so one going from 5 to 12 mm and another growing 3 mm make the band 7 mm taller.
        growth = std::max(growth, laid.box.height() - item.Height());
        std::move(laid.primitives.begin(), laid.primitives.end(), std::back_inserter(items));
    }
    PlacedBand placed;
    // A negative band height counts as zero.
    placed.height = std::max(0.0, band->Height()) + growth;
    const QRectF box(0, 0, report_.BandWidth(), placed.height);
    // Background first so the items draw over it, frame last so it draws over them.
    if (band->Background()) placed.primitives.push_back(RectRun{box, *band->Background(), std::nullopt, 0});
    std::move(items.begin(), items.end(), std::back_inserter(placed.primitives));
    AppendFrameLines(band->Frame(), box, placed.primitives);
    return placed;
}

void ReportLayouter::StartPage()
{
    pages_.emplace_back();
    cursor_ = report_.Margins().top();
    flowOnPage_ = false;
    // The page header goes on every page after the first, and on the first only when the report
    // asks for it; the title comes only on the first page, below that header.
    if (pages_.size() > 1 || report_.PrintPageHeaderOnFirstPage()) PlaceFixed(BandKind::PageHeader);
    if (pages_.size() == 1) PlaceFixed(BandKind::Title);
    PlaceFixed(BandKind::ColumnHeader);
}

void ReportLayouter::FinishPage(bool last)
{
    if (last && !report_.PrintPageFooterOnLastPage()) return;
    // The footer is laid out afresh for each page, so it sees that page's number, and it is pinned
    // to the bottom margin rather than to cursor_.
    if (auto footer = LayoutBand(BandKind::PageFooter))
        PlaceAt(*footer, report_.PaperSizeMm().height() - report_.Margins().bottom() - footer->height);
}

void ReportLayouter::PlaceFixed(BandKind kind)
{
    if (auto band = LayoutBand(kind)) {
        PlaceAt(*band, cursor_);
        cursor_ += band->height;
    }
}

double ReportLayouter::BodyBottom() const
{
    const ReportBand* footer = report_.Band(BandKind::PageFooter);
    // The body ends where a footer of its designed height begins; with no enabled footer, it ends
    // at the bottom margin.
    const double footerHeight = footer && footer->Enabled() ? footer->Height() : 0.0;
    return report_.PaperSizeMm().height() - report_.Margins().bottom() - footerHeight;
}

void ReportLayouter::PlaceFlowing(PlacedBand band)
{
    for (;;) {
        const double room = BodyBottom() - cursor_;
        // A band that fits goes here; so does one on a page the headers have already filled,
        // rather than pushing it from page to page for ever.
        if (band.height <= room + kTolerance || (!flowOnPage_ && room <= kTolerance)) {
            PlaceAt(band, cursor_);
            cursor_ += band.height;
            flowOnPage_ = true;
            return;
        }
        // Only a band on a page without flowing bands is split; otherwise the whole band moves on
        // to a new page and is tried again there.
        if (!flowOnPage_) {
            // Taller than a whole page: what fits here, the rest on the next page.
            auto [head, tail] = Split(band, BreakPosition(band, room));
            PlaceAt(head, cursor_);
            cursor_ += head.height;
            band = std::move(tail);
        }
        FinishPage(false);
        StartPage();
    }
}

void ReportLayouter::PlaceAt(const PlacedBand& band, double top)
{
    const QPointF origin(report_.Margins().left(), top);
    std::vector<PagePrimitive>& out = pages_.back().primitives;
    // Each primitive is copied and shifted from band coordinates to paper coordinates: x by the
    // left margin, y by the band's top.
    for (PagePrimitive primitive : band.primitives) {
        TranslatePrimitive(primitive, origin);
        out.push_back(std::move(primitive));
    }
}

// The greatest height up to `room` at which no text line or picture is cut; `room` itself
// when even the first line does not fit.
double ReportLayouter::BreakPosition(const PlacedBand& band, double room)
{
    double cut = room;
    // Repeats until nothing moves: raising the cut above one run can land it inside another, e.g.
    // runs at 0–5 and 4–9 mm with room 8 move the cut to 4, then to 0.
    for (bool moved = true; moved;) {
        moved = false;
        for (const PagePrimitive& primitive : band.primitives) {
            if (!Unbreakable(primitive)) continue;
            const QRectF bounds = PrimitiveBounds(primitive);
            if (bounds.top() < cut - kTolerance && bounds.bottom() > cut + kTolerance) {
                cut = bounds.top();
                moved = true;
            }
        }
    }
    // A cut at the very top would put nothing on this page, so the band is then cut at `room`,
    // through whatever crosses it.
    return cut > kTolerance ? cut : room;
}

std::pair<ReportLayouter::PlacedBand, ReportLayouter::PlacedBand> ReportLayouter::Split(const PlacedBand& band, double cut)
{
    PlacedBand head;
    PlacedBand tail;
    head.height = cut;
    tail.height = band.height - cut;
    for (const PagePrimitive& primitive : band.primitives) {
        // Each primitive yields a part above the cut, a part below it, or both.
        auto [above, below] = SplitPrimitive(primitive, cut);
        if (above) head.primitives.push_back(std::move(*above));
        if (below) {
            // The tail's parts move up by `cut` so the tail starts at its own top on the next
            // page.
            TranslatePrimitive(*below, QPointF(0, -cut));
            tail.primitives.push_back(std::move(*below));
        }
    }
    return {std::move(head), std::move(tail)};
}
