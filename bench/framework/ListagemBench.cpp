// The listing of a list window's grid of 1,000 and 10,000 rows in 6 columns over a real query:
// building the columns, laying the pages out and writing the PDF. Counters: pages, pages_per_s
// (report pages laid out and written per second of wall time), rss_kb_per_page (how much the
// resident set grew over the first run, for each laid-out page), peak_rss_kb (the process's
// peak resident set so far). The query's rows are all fetched before the measure starts (its
// row cache is the grid's, not the report's), so the growth is what the laid-out pages take.

#include "framework/U_Listagem5.h"
#include "platform/data/TDataSource.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TQuery.h"
#include "platform/report/ReportOutput.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TForm.h"
#include "platform/ui/TcxGrid.h"
#include "platform/ui/TcxGridDBColumn.h"
#include "platform/ui/TcxGridDBTableView.h"

#include <QApplication>
#include <QBuffer>

#include "support/BenchMain.h"
#include "support/SizedKorvaDatabases.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <string>

namespace {

long ResidentKb()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

long PeakResidentKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// One KORVA database per row count, with a table of six columns.
SizedKorvaDatabases& Databases()
{
    static SizedKorvaDatabases databases("listing", [](int rows) {
        return "CREATE TABLE \"KORVA_MAT.LISTAGEM\" (CODIGO NUMBER, NOME VARCHAR2(60), UNIDADE VARCHAR2(6), "
               "DATA DATE, QTDE NUMBER, OBS VARCHAR2(60));"
               "WITH RECURSIVE C(X) AS (SELECT 1 UNION ALL SELECT X + 1 FROM C WHERE X < " +
               std::to_string(rows) +
               ") INSERT INTO \"KORVA_MAT.LISTAGEM\" SELECT X, 'MATERIAL ' || X, 'UN', 45640 + X % 365, X * 0.25, "
               "'observação ' || X FROM C;";
    });
    return databases;
}

// A window with a table view of the six columns over the open query, as a list window has.
struct ListingGrid {
    explicit ListingGrid(int rows) : database("Data_Base")
    {
        Databases().LogOn(database, rows);
        query = std::make_unique<TQuery>("Data_Base");
        query->SQL().Add("SELECT CODIGO, NOME, UNIDADE, DATA, QTDE, OBS FROM KORVA_MAT.LISTAGEM ORDER BY CODIGO");
        query->Open();
        source = std::make_unique<TDataSource>(query.get());
        while (!query->AllFetched() && query->FetchMore(1000) > 0) {
        }
        form.reset(TForm::Create<TForm>(nullptr, "F_Bench"));
        auto* grid = new TcxGrid(form.get(), "cxGrid1");
        view = new TcxGridDBTableView(grid, "cxGrid1DBTV");
        view->SetDataSource(source.get());
        const std::pair<const char*, int> columns[] = {{"CODIGO", 70},  {"NOME", 200}, {"UNIDADE", 60},
                                                       {"DATA", 90},    {"QTDE", 80},  {"OBS", 170}};
        for (const auto& [field, width] : columns)
            view->CreateColumn(std::string("cxGrid1DBTV") + field, field)->SetWidth(width);
    }

    TDatabase database;
    std::unique_ptr<TQuery> query;
    std::unique_ptr<TDataSource> source;
    std::unique_ptr<TForm, ComponentDeleter> form;
    TcxGridDBTableView* view = nullptr;
};

void BM_ListagemLayoutAndPdf(benchmark::State& state)
{
    ListingGrid grid(static_cast<int>(state.range(0)));
    const long before = ResidentKb();
    long grown = -1;
    int pages = 0;
    qint64 bytes = 0;
    for (auto _ : state) {
        TF_Listagem5 report;
        report.CriaRelatorio(grid.view);
        report.QRLabel1->SetCaption(QStringLiteral("Listagem Bench"));
        const ReportDocument document = report.Layout();
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        ReportOutput::ExportPdf(document, buffer);
        pages = document.PageCount();
        bytes = buffer.size();
        if (grown < 0) grown = ResidentKb() - before;
    }
    state.counters["pages"] = pages;
    state.counters["pdf_kb"] = static_cast<double>(bytes) / 1024;
    state.counters["pages_per_s"] = benchmark::Counter(static_cast<double>(pages) * state.iterations(),
                                                      benchmark::Counter::kIsRate);
    state.counters["rss_kb_per_page"] = static_cast<double>(grown) / pages;
    state.counters["peak_rss_kb"] = static_cast<double>(PeakResidentKb());
}

}  // namespace

BENCHMARK(BM_ListagemLayoutAndPdf)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int status = RunBenchmarks(argc, argv);
    Application().FreeOwned();
    return status;
}
