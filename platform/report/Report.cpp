/*
 * Holds the page settings and one band slot per kind, and lays the report out through
 * ReportLayouter, with a second pass when an item needs the page count.
 */
#include "platform/report/Report.h"

#include "platform/report/ReportLayouter.h"

namespace {

// The enum value is the index into bands_, which has one slot for each of the six kinds.
size_t Slot(BandKind kind) { return static_cast<size_t>(kind); }

}  // namespace

Report::Report() = default;

Report::~Report() = default;

QSizeF Report::PaperSizeMm() const
{
    const QSizeF portrait = pageSize_.size(QPageSize::Millimeter);
    // A4 in landscape gives 297 × 210 mm, so with the default 10 mm margins BandWidth is 277.
    return orientation_ == QPageLayout::Landscape ? portrait.transposed() : portrait;
}

double Report::BandWidth() const { return PaperSizeMm().width() - margins_.left() - margins_.right(); }

ReportBand& Report::AddBand(BandKind kind, double height)
{
    auto& band = bands_[Slot(kind)];
    // An existing band keeps its items and handler; only its height changes.
    if (band)
        band->SetHeight(height);
    else
        band = std::make_unique<ReportBand>(kind, height);
    return *band;
}

ReportBand* Report::Band(BandKind kind) const { return bands_[Slot(kind)].get(); }

ReportItem* Report::FindAnyItem(const QString& name) const
{
    // Bands are searched in BandKind order, not print order.
    for (const auto& band : bands_)
        if (band)
            if (ReportItem* item = band->FindItem(name)) return item;
    return nullptr;
}

bool Report::UsesPageCount() const
{
    for (const auto& band : bands_)
        if (band)
            for (int i = 0; i < band->ItemCount(); ++i)
                if (band->Item(i).Enabled() && band->Item(i).NeedsPageCount()) return true;
    return false;
}

ReportDocument Report::Layout(const LayoutOptions& options)
{
    if (beforePrint_) beforePrint_(*this);
    // Fixed once, so both passes show the same time; the report's handler above also runs only
    // once per call.
    const QDateTime printTime = options.printTime.isValid() ? options.printTime : QDateTime::currentDateTime();
    ReportDocument document = ReportLayouter(*this, printTime, 0).Run();
    // The number of pages is known only now: lay out again for the items that print it.
    if (UsesPageCount()) document = ReportLayouter(*this, printTime, document.PageCount()).Run();
    return document;
}
