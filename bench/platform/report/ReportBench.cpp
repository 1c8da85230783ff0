// Layout and output of long listings: a report of many rows must lay out, export and
// page through quickly.
#include "platform/report/Report.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/ReportTableSource.h"

#include <QBuffer>
#include <QGuiApplication>

#include "support/BenchMain.h"

#include <benchmark/benchmark.h>

namespace {

// Builds count rows of four columns; every longEvery-th row, starting with row 0, gets the long
// note repeated six times so that it wraps. With count 1000 and longEvery 10, rows 0, 10, …, 990
// (100 rows) are long. A longEvery of 0 or less makes every note short.
ReportTableSource Rows(int count, int longEvery)
{
    ReportTableSource source({"CODE", "NAME", "DATE", "NOTE"});
    const QString longNote = QStringLiteral("observação longa que quebra em várias linhas ").repeated(6);
    for (int i = 0; i < count; ++i)
        source.AddRow({QString::number(i), QStringLiteral("Material %1").arg(i), QStringLiteral("14/12/2024"),
                       longEvery > 0 && i % longEvery == 0 ? longNote : QStringLiteral("curta")});
    return source;
}

// Callers declare the source before the report, so the source is destroyed after the report that
// points at it.
void BuildListing(Report& report, ReportDataSource* source)
{
    report.SetTitle(QStringLiteral("Bench"));
    report.SetDataSource(source);
    ReportBand& header = report.AddBand(BandKind::PageHeader, 15);
    header.AddLabel(QRectF(0, 2, 190, 7), QStringLiteral("Listagem de materiais")).SetAlignment(Qt::AlignRight);
    ReportBand& detail = report.AddBand(BandKind::Detail, 4.5);
    const struct {
        const char* field;
        double left, width;
    } columns[] = {{"CODE", 0, 20}, {"NAME", 22, 50}, {"DATE", 74, 20}, {"NOTE", 96, 94}};
    // Every detail text stretches, so a wrapping note makes its row taller and changes how many
    // rows fit on a page.
    for (const auto& c : columns) detail.AddDataText(QRectF(c.left, 0.5, c.width, 3.6), QString::fromLatin1(c.field)).SetStretch(true);
    ReportBand& footer = report.AddBand(BandKind::PageFooter, 8);
    footer.SetFrame(ReportFrame::TopOnly());
    footer.AddSystemData(QRectF(150, 2, 40, 5), SystemDataKind::PageNumber).SetAlignment(Qt::AlignRight);
}

void LayoutRows(benchmark::State& state)
{
    ReportTableSource source = Rows(static_cast<int>(state.range(0)), 10);
    Report report;
    BuildListing(report, &source);
    int pages = 0;
    // The whole layout runs on every iteration; pages keeps the count from the last one.
    for (auto _ : state) pages = report.Layout().PageCount();
    state.counters["pages"] = pages;
    // One item for each row laid out, so rows per second can be compared between 1,000 and 10,000
    // rows.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(LayoutRows)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void ExportPdf(benchmark::State& state)
{
    ReportTableSource source = Rows(static_cast<int>(state.range(0)), 10);
    Report report;
    BuildListing(report, &source);
    // The layout happens once, outside the loop, so only the PDF export into a fresh buffer is
    // timed.
    const ReportDocument document = report.Layout();
    qint64 bytes = 0;
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        ReportOutput::ExportPdf(document, buffer);
        bytes = buffer.size();
    }
    state.counters["pages"] = document.PageCount();
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(ExportPdf)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// What the preview does on every page turn.
void RenderPreviewPage(benchmark::State& state)
{
    ReportTableSource source = Rows(200, 10);
    Report report;
    BuildListing(report, &source);
    const ReportDocument document = report.Layout();
    int page = 0;
    for (auto _ : state) {
        // The argument is a zoom percentage: 100 renders at 96 dpi and 200 at 192.
        benchmark::DoNotOptimize(document.RenderPage(page, 96.0 * state.range(0) / 100.0));
        // Steps through the pages in turn and wraps back to page 0 after the last one.
        page = (page + 1) % document.PageCount();
    }
}
BENCHMARK(RenderPreviewPage)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // Uses the offscreen platform unless one is already set; a QGuiApplication must exist before
    // any rendering happens.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return RunBenchmarks(argc, argv);
}
