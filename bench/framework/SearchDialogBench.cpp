// The lookup dialogs over tables of 10^3 and 10^6 rows: opening shows the first rows in about
// the same time whatever the table's size (the grid fetches what it shows), and a search with
// many hits costs the same too (the single-hit rule steps through two rows at most).

#include "framework/U_PesquisaGlobal2.h"
#include "framework/U_PesquisaGlobal5.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TQuery.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TDBGrid.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TSpeedButton.h"

#include <QApplication>
#include <QTimer>

#include "support/BenchMain.h"
#include "support/SizedKorvaDatabases.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

const char* kMateriais = "SELECT CODIGO_MATERIAL, NOME, UNIDADE, PRECO_MEDIO FROM KORVA_MAT.MATERIAL ORDER BY CODIGO_MATERIAL";

// One KORVA database per table size, each with `rows` materials.
SizedKorvaDatabases& Databases()
{
    static SizedKorvaDatabases databases("search", [](int rows) {
        return "WITH RECURSIVE C(X) AS (SELECT 1 UNION ALL SELECT X + 1 FROM C WHERE X < " + std::to_string(rows) +
               ") INSERT INTO \"KORVA_MAT.MATERIAL\" (CODIGO_MATERIAL, NOME, UNIDADE, PRECO_MEDIO) "
               "SELECT X, 'MATERIAL ' || X, 'UN', X * 0.25 FROM C;";
    });
    return databases;
}

std::unique_ptr<TDatabase> Connect(int rows)
{
    auto database = std::make_unique<TDatabase>("Data_Base");
    Databases().LogOn(*database, rows);
    return database;
}

void Settle()
{
    for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
}

// Open, up to the moment the grid shows its first page of rows, then OK.
void BM_OpenShowsFirstRows(benchmark::State& state)
{
    const auto database = Connect(static_cast<int>(state.range(0)));
    std::unique_ptr<TF_PesquisaGlobal2, ComponentDeleter> dialog(TForm::Create<TF_PesquisaGlobal2>(nullptr));
    int shownRows = 0;
    for (auto _ : state) {
        QTimer::singleShot(0, [&] {
            Settle();
            dialog->grab();
            shownRows = dialog->DBGrid1->model()->rowCount();
            dialog->B_OK->Click();
        });
        benchmark::DoNotOptimize(dialog->Open(kMateriais, 1, 2, 1, pgWordSearch));
    }
    state.counters["rows shown"] = shownRows;
}

// A search whose hits are every row: the single-hit rule stops at the second row.
void BM_SearchWithManyHits(benchmark::State& state)
{
    const auto database = Connect(static_cast<int>(state.range(0)));
    std::unique_ptr<TF_PesquisaGlobal5, ComponentDeleter> dialog(TForm::Create<TF_PesquisaGlobal5>(nullptr));
    QTimer::singleShot(0, [&] {
        dialog->Word_Search->SetText("material");
        for (auto _ : state) Application().Dispatch(dialog->B_Localiza, [&] { dialog->B_Localiza->Click(); });
        state.counters["rows fetched"] = dialog->Query->FetchedCount();
        dialog->B_Cancela->Click();
    });
    dialog->Open(kMateriais, 1, 2, 1, pgWordSearch, {});
}

}  // namespace

BENCHMARK(BM_OpenShowsFirstRows)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SearchWithManyHits)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int status = RunBenchmarks(argc, argv);
    Application().FreeOwned();
    return status;
}
