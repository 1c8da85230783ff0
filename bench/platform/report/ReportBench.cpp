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

ReportTableSource rows(int count, int longEvery)
{
    ReportTableSource source({"CODE", "NAME", "DATE", "NOTE"});
    const QString longNote = QStringLiteral("observação longa que quebra em várias linhas ").repeated(6);
    for (int i = 0; i < count; ++i)
        source.addRow({QString::number(i), QStringLiteral("Material %1").arg(i), QStringLiteral("14/12/2024"),
                       longEvery > 0 && i % longEvery == 0 ? longNote : QStringLiteral("curta")});
    return source;
}

void buildListing(Report& report, ReportDataSource* source)
{
    report.setTitle(QStringLiteral("Bench"));
    report.setDataSource(source);
    ReportBand& header = report.addBand(BandKind::PageHeader, 15);
    header.addLabel(QRectF(0, 2, 190, 7), QStringLiteral("Listagem de materiais")).setAlignment(Qt::AlignRight);
    ReportBand& detail = report.addBand(BandKind::Detail, 4.5);
    const struct {
        const char* field;
        double left, width;
    } columns[] = {{"CODE", 0, 20}, {"NAME", 22, 50}, {"DATE", 74, 20}, {"NOTE", 96, 94}};
    for (const auto& c : columns) detail.addDataText(QRectF(c.left, 0.5, c.width, 3.6), QString::fromLatin1(c.field)).setStretch(true);
    ReportBand& footer = report.addBand(BandKind::PageFooter, 8);
    footer.setFrame(ReportFrame::topOnly());
    footer.addSystemData(QRectF(150, 2, 40, 5), SystemDataKind::PageNumber).setAlignment(Qt::AlignRight);
}

void LayoutRows(benchmark::State& state)
{
    ReportTableSource source = rows(static_cast<int>(state.range(0)), 10);
    Report report;
    buildListing(report, &source);
    int pages = 0;
    for (auto _ : state) pages = report.layout().pageCount();
    state.counters["pages"] = pages;
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(LayoutRows)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void ExportPdf(benchmark::State& state)
{
    ReportTableSource source = rows(static_cast<int>(state.range(0)), 10);
    Report report;
    buildListing(report, &source);
    const ReportDocument document = report.layout();
    qint64 bytes = 0;
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        ReportOutput::exportPdf(document, buffer);
        bytes = buffer.size();
    }
    state.counters["pages"] = document.pageCount();
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(ExportPdf)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// What the preview does on every page turn.
void RenderPreviewPage(benchmark::State& state)
{
    ReportTableSource source = rows(200, 10);
    Report report;
    buildListing(report, &source);
    const ReportDocument document = report.layout();
    int page = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(document.renderPage(page, 96.0 * state.range(0) / 100.0));
        page = (page + 1) % document.pageCount();
    }
}
BENCHMARK(RenderPreviewPage)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return RunBenchmarks(argc, argv);
}
