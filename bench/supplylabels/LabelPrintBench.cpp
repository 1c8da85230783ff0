// Labels per second as a print run makes them: one ImprimeEtiquetaZPL call per label on a
// demo database at scale 100 (1,200 materials), the demo ZPL layout at 300 dpi, written to a
// file port, over 10,000 labels. The floor does the same work straight on SQLite: per label
// the resolution, the layout, the material row, the filled template written to the file, the
// use date and use row in one transaction. It comes in two forms: statements prepared for
// each label (as the engine creates its queries per call) and prepared once for the run.
// Labels per second are counted on the wall clock (the run waits on the disk like a print run
// does); the CPU column shows what the process itself spent. Counters: rss_growth_kb is how
// much the resident set grew from label 1,000 to the last. KORVA_BENCH_DIR names the folder
// for the database and the port files (a tmpfs such as /dev/shm takes the disk's flushes out
// of the figures, leaving the work itself); the system's temporary folder by default.

#include "database/DatabaseCredentials.h"
#include "database/KorvaDatabase.h"
#include "platform/core/TDateTime.h"
#include "platform/core/TextUtils.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TQuery.h"
#include "platform/os/Environment.h"
#include "supplylabels/U_EtiquetaZPL.h"

#include "support/BenchMain.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kLabels = 10000;
constexpr int kScale = 100;
constexpr double kLayout = 1;
const char* const kStation = "ESTACAO-300";

long ResidentKb()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The demo database, made once per run and removed at exit, with "Data_Base" on it.
class DemoDatabase {
public:
    DemoDatabase()
    {
        const char* base = std::getenv("KORVA_BENCH_DIR");
        const std::filesystem::path parent = base != nullptr && *base != '\0' ? base : std::filesystem::temp_directory_path();
        std::string pattern = (parent / "korva-label-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        folder_ = pattern;
        path_ = folder_ + "/korva.db";
        KorvaDatabase::CreateDemo(path_, kScale);
        SetEnvironmentVariable("ClientName", kStation);
        const DatabaseCredentials login = DatabaseCredentials::Shipped();
        database_.Params().Add("SERVER NAME=" + path_);
        database_.Params().Add("USER NAME=" + login.user);
        database_.Params().Add("PASSWORD=" + login.password);
        database_.AfterConnect = [](TDatabase& db) { db.Execute("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(1); END;"); };

        TQuery query("Data_Base");
        query.SQL().Add("SELECT CODIGO_MATERIAL FROM KORVA_MAT.MATERIAL ORDER BY CODIGO_MATERIAL");
        for (query.Open(); !query.Eof(); query.Next()) materials_.push_back(query.Fields(0).AsInteger());
        query.Close();
        query.SQL().SetText("SELECT SQL FROM KORVA_VEN.LAYOUT_EXP WHERE ID_LAYOUT_EXP = 1");
        query.Open();
        layoutSql_ = query.Fields(0).AsString();
    }
    ~DemoDatabase()
    {
        database_.Close();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    const std::string& Path() const { return path_; }
    std::string Port(const std::string& name) const { return folder_ + "/" + name; }
    const std::vector<int>& Materials() const { return materials_; }
    const std::string& LayoutSql() const { return layoutSql_; }

private:
    std::string folder_, path_;
    TDatabase database_{"Data_Base"};
    std::vector<int> materials_;
    std::string layoutSql_;
};

DemoDatabase& Demo()
{
    static DemoDatabase demo;
    return demo;
}

// Counts labels and the resident set's growth after the first 1,000 labels.
class RunMeter {
public:
    void Label(int done)
    {
        if (done == 1000) start_ = ResidentKb();
    }
    void Report(benchmark::State& state) const
    {
        state.SetItemsProcessed(state.iterations());
        state.counters["rss_growth_kb"] = static_cast<double>(ResidentKb() - start_);
        state.counters["rss_kb"] = static_cast<double>(ResidentKb());
    }

private:
    long start_ = 0;
};

void BM_ImprimeEtiquetaZPL(benchmark::State& state)
{
    DemoDatabase& demo = Demo();
    const std::string port = demo.Port("engine.prn");
    RunMeter meter;
    int done = 0;
    for (auto _ : state) {
        // A new list per label, as the printing thread makes it.
        TParametrosEtiquetaList list;
        list.Add(new TParametrosEtiqueta{"CODIGO_MATERIAL", demo.Materials()[done % demo.Materials().size()], ftFloat});
        ImprimeEtiquetaZPL(list, port, demo.LayoutSql(), "", kLayout);
        meter.Label(++done);
    }
    meter.Report(state);
}

// ---- the floor: the same statements in SQLite's own dialect, on the sqlite3 API ----

const char* const kResolutionSql =
    "SELECT RESOLUCAO_IMPRESSORA_ZEBRA FROM \"KORVA_PCP.PARAMETRO_BALANCA\" WHERE CODIGO_EMPRESA = ?1 AND ESTACAO = ?2";
const char* const kLayoutSql =
    "SELECT SQL, LAYOUT_ETIQUETA, LAYOUT_ETIQUETA_300DPI, LAYOUT_ETIQUETA_600DPI FROM \"KORVA_VEN.LAYOUT_EXP\" "
    "WHERE ID_LAYOUT_EXP = ?1 AND NOVO_LAYOUT = 1";
const char* const kDataSql =
    "SELECT M.CODIGO_MATERIAL, M.NOME, M.UNIDADE, M.CODIGO_BARRAS, (SELECT E.RAZAO_SOCIAL FROM \"KORVA_FIS.EMPRESA\" E "
    "WHERE E.CODIGO_EMPRESA = ?1) EMPRESA, strftime('%d/%m/%Y %H:%M', 'now', 'localtime') EMISSAO "
    "FROM \"KORVA_MAT.MATERIAL\" M WHERE M.CODIGO_MATERIAL = ?2";
const char* const kUseSql = "UPDATE \"KORVA_VEN.LAYOUT_EXP\" SET DATA_UTILIZACAO = ?2 WHERE ID_LAYOUT_EXP = ?1";
const char* const kUseRowSql =
    "INSERT INTO \"KORVA_VEN.LAYOUT_EXP_UTILIZACAO\" (ID_LAYOUT_EXP, DATA_UTILIZACAO, USUARIO) VALUES (?1, ?2, 'KORVA')";

class Statement {
public:
    Statement(sqlite3* db, const char* sql)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &st_, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(st_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* operator*() const { return st_; }
    std::string Text(int column) const
    {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st_, column));
        return text != nullptr ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(st_, column))) : std::string();
    }
    bool Step()
    {
        const int rc = sqlite3_step(st_);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(sqlite3_db_handle(st_)));
        return rc == SQLITE_ROW;
    }
    void Reset()
    {
        sqlite3_reset(st_);
        sqlite3_clear_bindings(st_);
    }

private:
    sqlite3_stmt* st_ = nullptr;
};

void Exec(sqlite3* db, const char* sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db));
}

void WriteFile(const std::string& path, const std::string& text)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
        throw std::runtime_error("cannot write " + path);
    }
    ::close(fd);
}

double Now()
{
    const auto seconds = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    return 25569.0 + seconds / 86400.0;
}

struct FloorStatements {
    Statement resolution, layout, data, use, useRow;
    explicit FloorStatements(sqlite3* db)
        : resolution(db, kResolutionSql), layout(db, kLayoutSql), data(db, kDataSql), use(db, kUseSql),
          useRow(db, kUseRowSql)
    {
    }
};

// One label on statements the caller prepared: resolution, layout, the material's rows, each
// filled, written and its use recorded.
void FloorLabel(sqlite3* db, FloorStatements& s, int material, const std::string& port)
{
    sqlite3_bind_int(*s.resolution, 1, 1);
    sqlite3_bind_text(*s.resolution, 2, kStation, -1, SQLITE_STATIC);
    const std::string code = s.resolution.Step() ? s.resolution.Text(0) : "1";
    s.resolution.Reset();
    sqlite3_bind_double(*s.layout, 1, kLayout);
    if (!s.layout.Step()) throw std::runtime_error("no layout");
    const std::string labelTemplate = s.layout.Text(code == "1" ? 1 : code == "2" ? 2 : 3);
    s.layout.Reset();
    sqlite3_bind_int(*s.data, 1, 1);
    sqlite3_bind_double(*s.data, 2, material);
    while (s.data.Step()) {
        std::string text = labelTemplate;
        for (int c = 0; c < sqlite3_column_count(*s.data); ++c) {
            text = ReplaceAll(text, std::string("<<") + sqlite3_column_name(*s.data, c) + ">>", s.data.Text(c));
        }
        WriteFile(port, text + "\r\n");
        const double now = Now();
        Exec(db, "SAVEPOINT uso");
        for (Statement* st : {&s.use, &s.useRow}) {
            sqlite3_bind_double(**st, 1, kLayout);
            sqlite3_bind_double(**st, 2, now);
            st->Step();
            st->Reset();
        }
        Exec(db, "RELEASE uso");
    }
    s.data.Reset();
}

class RawConnection {
public:
    explicit RawConnection(const std::string& path)
    {
        if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) throw std::runtime_error("cannot open " + path);
        sqlite3_busy_timeout(db_, 5000);
        Exec(db_, "PRAGMA foreign_keys = ON");
    }
    ~RawConnection() { sqlite3_close(db_); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;
    sqlite3* Db() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};

void BM_SqliteFloorPreparedPerLabel(benchmark::State& state)
{
    DemoDatabase& demo = Demo();
    const RawConnection connection(demo.Path());
    const std::string port = demo.Port("floor.prn");
    RunMeter meter;
    int done = 0;
    for (auto _ : state) {
        FloorStatements statements(connection.Db());
        FloorLabel(connection.Db(), statements, demo.Materials()[done % demo.Materials().size()], port);
        meter.Label(++done);
    }
    meter.Report(state);
}

void BM_SqliteFloorPreparedOnce(benchmark::State& state)
{
    DemoDatabase& demo = Demo();
    const RawConnection connection(demo.Path());
    const std::string port = demo.Port("floor.prn");
    FloorStatements statements(connection.Db());
    RunMeter meter;
    int done = 0;
    for (auto _ : state) {
        FloorLabel(connection.Db(), statements, demo.Materials()[done % demo.Materials().size()], port);
        meter.Label(++done);
    }
    meter.Report(state);
}

}  // namespace

BENCHMARK(BM_ImprimeEtiquetaZPL)->Iterations(kLabels)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SqliteFloorPreparedPerLabel)->Iterations(kLabels)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SqliteFloorPreparedOnce)->Iterations(kLabels)->UseRealTime()->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv);
}
