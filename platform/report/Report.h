#pragma once

#include "platform/report/ReportBand.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportFont.h"

#include <QDateTime>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QSizeF>
#include <QString>

#include <array>
#include <functional>
#include <memory>

class ReportDataSource;

struct LayoutOptions {
    // The time of printing that date and time items show; now when not valid.
    QDateTime printTime;
};

// A banded report: the page, the bands with their items, and the data source the detail
// band repeats over. `Layout` turns it into a ReportDocument of pages, once; everything
// that shows or prints the report draws that document.
//
// Bands print in the order page header, title, column header, details, summary, and the
// page footer at the foot of each page. A band that does not fit in what is left of a page
// goes to the next one; a band taller than a whole page is split between pages at a line
// of text, so nothing of it is lost.
class Report {
public:
    // Runs at the start of every layout, before any band.
    using BeforePrintHandler = std::function<void(Report& report)>;

    Report();
    // Virtual: a report class of a module derives from this one and adds its own parts.
    virtual ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    // The preview's caption and the print job's name.
    const QString& Title() const { return title_; }
    void SetTitle(const QString& title) { title_ = title; }

    const QPageSize& PageSize() const { return pageSize_; }
    void SetPageSize(const QPageSize& size) { pageSize_ = size; }
    QPageLayout::Orientation Orientation() const { return orientation_; }
    void SetOrientation(QPageLayout::Orientation orientation) { orientation_ = orientation; }
    // In millimetres.
    const QMarginsF& Margins() const { return margins_; }
    void SetMargins(const QMarginsF& margins) { margins_ = margins; }
    // The paper as it lies, and the width inside the margins that every band has.
    QSizeF PaperSizeMm() const;
    double BandWidth() const;

    // The font of items that have none of their own.
    const ReportFont& Font() const { return font_; }
    void SetFont(const ReportFont& font) { font_ = font; }

    // Not owned; it must outlive every layout. Without one the detail band never prints.
    ReportDataSource* DataSource() const { return dataSource_; }
    void SetDataSource(ReportDataSource* source) { dataSource_ = source; }

    // Adds the band of `kind`, or returns the one already there (with its height changed).
    ReportBand& AddBand(BandKind kind, double height);
    ReportBand* Band(BandKind kind) const;
    // The first item of that name on any band, of that class; null when there is none.
    template <class Item = ReportItem>
    Item* FindItem(const QString& name) const
    {
        return dynamic_cast<Item*>(FindAnyItem(name));
    }

    bool PrintPageHeaderOnFirstPage() const { return headerOnFirstPage_; }
    void SetPrintPageHeaderOnFirstPage(bool on) { headerOnFirstPage_ = on; }
    bool PrintPageFooterOnLastPage() const { return footerOnLastPage_; }
    void SetPrintPageFooterOnLastPage(bool on) { footerOnLastPage_ = on; }
    // Whether a data source without rows still gives a page (headers and footer); without
    // this it gives a document of no pages.
    bool PrintIfEmpty() const { return printIfEmpty_; }
    void SetPrintIfEmpty(bool on) { printIfEmpty_ = on; }

    void SetBeforePrint(BeforePrintHandler handler) { beforePrint_ = std::move(handler); }

    // Lays the report out into pages, reading the data source from its first row to its end.
    // A report with an item that prints the number of pages is laid out twice, the first
    // time to count them: its data source is then read twice and band before-print handlers
    // run twice. Needs a QGuiApplication (fonts are measured).
    ReportDocument Layout(const LayoutOptions& options = {});

private:
    bool UsesPageCount() const;
    ReportItem* FindAnyItem(const QString& name) const;

    QString title_;
    QPageSize pageSize_{QPageSize::A4};
    QPageLayout::Orientation orientation_ = QPageLayout::Portrait;
    QMarginsF margins_{10, 10, 10, 10};
    ReportFont font_;
    ReportDataSource* dataSource_ = nullptr;
    std::array<std::unique_ptr<ReportBand>, 6> bands_;
    bool headerOnFirstPage_ = true;
    bool footerOnLastPage_ = true;
    bool printIfEmpty_ = true;
    BeforePrintHandler beforePrint_;
};
