// Loading one 5 MB GRF file into a package, two ways, on the same demo database file:
//
//   BM_LoadThroughTheEditor     the package editor's B_AdicionaGRFClick with the file chosen in
//                               its dialog: the pending package saved, the file's key drawn from
//                               its sequence, the file read, decoded, its lines joined with CR LF
//                               and cleaned, one INSERT through the data layer and the bridge,
//                               the file list reopened;
//   BM_ReadAndInsertStraight    the same file read into memory and one INSERT of it through the
//                               SQLite API on a connection set up as the bridge sets one up.
//
// The file is a Windows text: a header line and rows of hexadecimal dots, each ending in CR LF.
// Counters: bytes_per_second of file, and peak_rss_over_file, how much the resident set grew
// at its peak during a load (from its size just before, freed memory handed back first), as a
// multiple of the file size, for a load before the timed ones.

#include "database/DatabaseCredentials.h"
#include "database/KorvaDatabase.h"
#include "framework/ModuleLibrary.h"
#include "framework/U_Datamodule_Library.h"
#include "grf/U_PacoteArquivosGRF.h"
#include "grf/U_PacoteArquivosGRFDetalhes.h"
#include "platform/data/TQuery.h"
#include "platform/data/sqlite/OracleBridge.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/ScriptedResponder.h"
#include "platform/ui/TApplication.h"
#include "support/BenchMain.h"
#include "support/TempFolder.h"

#include <QApplication>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include <malloc.h>
#include <unistd.h>

namespace {

constexpr std::size_t kFileBytes = 5u << 20;

// A 4 x 8 inch label at 24 dots a millimetre has rows of 305 bytes: 610 hexadecimal digits.
std::string GrfText()
{
    const std::string header = "~DGR:BENCH.GRF,01488400,305,\r\n";
    std::string text = header;
    text.reserve(kFileBytes);
    std::string row;
    for (int i = 0; i < 610; ++i) row += "0123456789ABCDEF"[(i * 7) % 16];
    row += "\r\n";
    while (text.size() + row.size() <= kFileBytes) text += row;
    return text;
}

long ResidentKb()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The peak of the resident set while it lives, over its size as it starts: freed memory is
// handed back first, so that what a load touches shows, and the set is read every half
// millisecond meanwhile.
class PeakMemory {
public:
    PeakMemory()
    {
        malloc_trim(0);
        start_ = ResidentKb();
        thread_ = std::thread([this] {
            while (!stop_) {
                peak_ = std::max(peak_, ResidentKb());
                std::this_thread::sleep_for(std::chrono::microseconds(500));
            }
        });
    }
    ~PeakMemory() { Stop(); }
    long GrowthKb()
    {
        Stop();
        return std::max(peak_, ResidentKb()) - start_;
    }

private:
    void Stop()
    {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }
    long start_ = 0;
    long peak_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// The library started as its load starts it, on a demo database, and the GRF file on disk.
class Setup {
public:
    Setup()
    {
        folder_ = NewTempFolder("korva-grf-bench");
        const DatabaseCredentials login = DatabaseCredentials::Shipped();
        const std::string settings = folder_ + "/modgrf.conf";
        std::ofstream(settings) << "USER NAME=" << login.user << "\nPASSWORD=" << login.password
                                << "\nROLE PASSWORD=" << login.rolePassword << "\n";
        setenv("KORVA_SETTINGS", settings.c_str(), 1);
        KorvaDatabase::CreateDemo(Database());
        std::ofstream(File(), std::ios::binary) << GrfText();
        ModuleLibrary::InicializaModulo({"modgrf", true});
        DataModule_Library->Database1.Params().SetValue("SERVER NAME", Database());
    }
    ~Setup()
    {
        ModuleLibrary::LibExit();
        Application().FreeOwned();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    std::string Database() const { return folder_ + "/korva.db"; }
    std::string File() const { return folder_ + "/BENCH.grf"; }

private:
    std::string folder_;
};

Setup* setup = nullptr;

void Counters(benchmark::State& state, long peakKb)
{
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * std::filesystem::file_size(setup->File())));
    state.counters["peak_rss_over_file"] =
        static_cast<double>(peakKb) * 1024.0 / static_cast<double>(std::filesystem::file_size(setup->File()));
}

void DeleteFiles(const char* where)
{
    TQuery apaga("Data_Base");
    apaga.SQL().Add(std::string("DELETE FROM KORVA_PCP.ARQUIVOS_GRF WHERE ") + where);
    apaga.ExecSQL();
}

// One load measured for memory, then the timed loads; `load` loads the file once, `undo`
// removes what it stored.
template <class Load, class Undo>
void Measure(benchmark::State& state, Load load, Undo undo)
{
    long peak = 0;
    {
        PeakMemory memory;
        load();
        peak = memory.GrowthKb();
    }
    undo();
    for (auto _ : state) {
        load();
        state.PauseTiming();
        undo();
        state.ResumeTiming();
    }
    Counters(state, peak);
}

void BM_LoadThroughTheEditor(benchmark::State& state)
{
    ScriptedResponder responder;
    DialogService::Scope scope(responder);
    std::unique_ptr<TF_PacoteArquivosGRF, ComponentDeleter> lista(TForm::Create<TF_PacoteArquivosGRF>(nullptr));
    lista->Show();
    lista->MainTable->Locate("ID_PACOTE_GRF", Variant(3));
    TF_PacoteArquivosGRFDetalhes& editor = *lista->Editor();
    editor.MainTable = lista->MainTable.get();
    editor.FormShow(&editor);
    const auto load = [&] {
        OpenFileAnswer answer;
        answer.accepted = true;
        answer.files = {setup->File()};
        responder.AnswerOpenFile(answer);
        editor.B_AdicionaGRFClick(&editor);
    };
    const auto undo = [&] {
        if (editor.Q_ArquivosGRF->RecordCount() != 1) state.SkipWithError("the file was not stored");
        DeleteFiles("ID_PACOTE_GRF = 3");
    };
    Measure(state, load, undo);
}

void BM_ReadAndInsertStraight(benchmark::State& state)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(setup->Database().c_str(), &db) != SQLITE_OK) throw std::runtime_error("cannot open the database");
    oracle_bridge::SetUpConnection(db);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO \"KORVA_PCP.ARQUIVOS_GRF\" (ID_ARQUIVOS_GRF, ID_PACOTE_GRF, NOME_ARQUIVO, ARQUIVO) "
                       "VALUES (1000, 3, 'BENCH', ?)",
                       -1, &insert, nullptr);
    const auto load = [&] {
        std::string text;
        {
            std::ifstream in(setup->File(), std::ios::binary);
            text.resize(std::filesystem::file_size(setup->File()));
            in.read(text.data(), static_cast<std::streamsize>(text.size()));
        }
        sqlite3_bind_text64(insert, 1, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
        if (sqlite3_step(insert) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(db));
        sqlite3_reset(insert);
        sqlite3_clear_bindings(insert);
    };
    Measure(state, load, [] { DeleteFiles("ID_ARQUIVOS_GRF = 1000"); });
    sqlite3_finalize(insert);
    sqlite3_close(db);
}

BENCHMARK(BM_LoadThroughTheEditor)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadAndInsertStraight)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    try {
        Setup here;
        setup = &here;
        return RunBenchmarks(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.what());
        return 1;
    }
}
