/*
 * Times building a form with a grid bound to a query over the table, opening the query and showing
 * the form, for two kinds of grid. Both benchmarks share one helper that takes a callback to build
 * the grid, and one table created on first use and deleted in main after all runs. Each iteration
 * builds and frees everything afresh.
 */
#include "support/BenchDatabase.h"
#include "support/BenchMain.h"

#include "platform/data/TDataSource.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TQuery.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TDBGrid.h"
#include "platform/ui/TcxGrid.h"
#include "platform/ui/TcxGridDBTableView.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>

// Opening a window with a grid over a table of a million rows: the query opens, the grid
// shows its first screen, and only those rows are fetched.

namespace {

// Created by the first benchmark to run, reused by the other, and deleted in main.
BenchDatabase* database = nullptr;

void MakeDatabase()
{
    // Keeps the million-row insert to once per process.
    if (database)
        return;
    // The recursive CTE counts X from 1 to 1000000, so rows run from (1, 'MATERIAL 1') to
    // (1000000, 'MATERIAL 1000000').
    database = new BenchDatabase("Data_Base",
                                 "CREATE TABLE BIG (ID NUMBER, NOME VARCHAR2(40));"
                                 "WITH RECURSIVE C(X) AS (SELECT 1 UNION ALL SELECT X + 1 FROM C WHERE X < 1000000)"
                                 " INSERT INTO BIG SELECT X, 'MATERIAL ' || X FROM C;");
}

template <class Grid>
void OpenGrid(benchmark::State& state, Grid makeGrid)
{
    MakeDatabase();
    // Declared outside the loop, so the counter reports the last iteration's count.
    int fetched = 0;
    for (auto _ : state) {
        TQuery query("Data_Base");
        query.SQL().SetText("SELECT ID, NOME FROM BIG");
        TDataSource source(&query);
        auto* form = TForm::Create<TForm>(nullptr, "Bench");
        form->SetClientWidth(800);
        form->SetClientHeight(600);
        makeGrid(form, &source);
        query.Open();
        form->Show();
        // Three passes let the shown form lay out and paint before the fetched rows are counted.
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        fetched = query.FetchedCount();
        // Freed before the stack-held source and query are destroyed at the end of the iteration.
        form->Free();
    }
    state.counters["rows_fetched"] = fetched;
}

void BM_DataGridOverAMillionRows(benchmark::State& state)
{
    OpenGrid(state, [](TForm* form, TDataSource* source) {
        auto* grid = new TDBGrid(form, "DBGrid1");
        grid->SetAlign(TAlign::alClient);
        grid->SetDataSource(source);
    });
}
BENCHMARK(BM_DataGridOverAMillionRows)->Unit(benchmark::kMillisecond);

void BM_TableViewOverAMillionRows(benchmark::State& state)
{
    OpenGrid(state, [](TForm* form, TDataSource* source) {
        auto* grid = new TcxGrid(form, "cxGrid1");
        grid->SetAlign(TAlign::alClient);
        auto* view = new TcxGridDBTableView(grid, "cxGrid1DBTableView1");
        view->CreateColumn("ColumnId", "ID")->SetWidth(100);
        view->CreateColumn("ColumnNome", "NOME")->SetWidth(300);
        view->SetColumnAutoWidth(true);
        view->SetDataSource(source);
    });
}
BENCHMARK(BM_TableViewOverAMillionRows)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // Keeps a platform the caller set; otherwise uses offscreen so no display is needed.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const int status = RunBenchmarks(argc, argv);
    Application().FreeOwned();
    delete database;
    return status;
}
