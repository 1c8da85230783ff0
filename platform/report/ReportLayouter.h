#pragma once

#include "platform/report/ReportBand.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/TextMeasurer.h"

#include <QDateTime>

#include <optional>
#include <utility>
#include <vector>

class Report;

// One layout run of a report: flows its bands over pages and collects the primitives.
// `pageCount` is what page-count items print (0 on a first pass that only counts pages).
class ReportLayouter {
public:
    ReportLayouter(Report& report, QDateTime printTime, int pageCount);

    ReportDocument Run();

private:
    // A band laid out, relative to its own top-left corner.
    struct PlacedBand {
        std::vector<PagePrimitive> primitives;
        double height = 0;
    };

    // Nothing when the report has no such band, it is disabled or its before-print skips it.
    std::optional<PlacedBand> LayoutBand(BandKind kind);
    void StartPage();
    void FinishPage(bool last);
    void PlaceFixed(BandKind kind);
    void PlaceFlowing(PlacedBand band);
    void PlaceAt(const PlacedBand& band, double top);
    double BodyBottom() const;
    static double BreakPosition(const PlacedBand& band, double room);
    static std::pair<PlacedBand, PlacedBand> Split(const PlacedBand& band, double cut);

    Report& report_;
    QDateTime printTime_;
    int pageCount_;
    TextMeasurer measurer_;
    std::vector<ReportPage> pages_;
    double cursor_ = 0;        // top of the free space on the current page, mm from the paper's top
    bool flowOnPage_ = false;  // whether a detail or summary band is on the current page
};
