#include "platform/report/Report.h"

#include "platform/report/ReportLayouter.h"

namespace {

size_t slot(BandKind kind) { return static_cast<size_t>(kind); }

}  // namespace

Report::Report() = default;

Report::~Report() = default;

QSizeF Report::paperSizeMm() const
{
    const QSizeF portrait = pageSize_.size(QPageSize::Millimeter);
    return orientation_ == QPageLayout::Landscape ? portrait.transposed() : portrait;
}

double Report::bandWidth() const { return paperSizeMm().width() - margins_.left() - margins_.right(); }

ReportBand& Report::addBand(BandKind kind, double height)
{
    auto& band = bands_[slot(kind)];
    if (band)
        band->setHeight(height);
    else
        band = std::make_unique<ReportBand>(kind, height);
    return *band;
}

ReportBand* Report::band(BandKind kind) const { return bands_[slot(kind)].get(); }

ReportItem* Report::findAnyItem(const QString& name) const
{
    for (const auto& band : bands_)
        if (band)
            if (ReportItem* item = band->findItem(name)) return item;
    return nullptr;
}

bool Report::usesPageCount() const
{
    for (const auto& band : bands_)
        if (band)
            for (int i = 0; i < band->itemCount(); ++i)
                if (band->item(i).enabled() && band->item(i).needsPageCount()) return true;
    return false;
}

ReportDocument Report::layout(const LayoutOptions& options)
{
    if (beforePrint_) beforePrint_(*this);
    const QDateTime printTime = options.printTime.isValid() ? options.printTime : QDateTime::currentDateTime();
    ReportDocument document = ReportLayouter(*this, printTime, 0).run();
    // The number of pages is known only now: lay out again for the items that print it.
    if (usesPageCount()) document = ReportLayouter(*this, printTime, document.pageCount()).run();
    return document;
}
