// Opening a query and reading its first 50 rows, over tables of 10^3 and 10^6 rows: with the
// lazy row cache both should cost about the same. Also the price of a write while such a
// query is open.

#include "platform/data/TDatabase.h"
#include "platform/data/TQuery.h"
#include "platform/data/sqlite/SystemObjects.h"
#include "platform/data/sqlite/UserStore.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

// A database file with T1000 and T1000000, made once per run and removed at exit.
class BenchDatabase {
public:
    BenchDatabase()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "korva-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        dir_ = pattern;
        file_ = dir_ + "/bench.db";
        sqlite3* db = nullptr;
        sqlite3_open(file_.c_str(), &db);
        std::string sql = "PRAGMA journal_mode=WAL;";
        for (int rows : {1000, 1000000}) {
            const std::string t = "T" + std::to_string(rows);
            sql += "CREATE TABLE " + t + " (ID NUMBER PRIMARY KEY, NOME VARCHAR2(40), VALOR NUMBER, DATA DATE);";
            sql += "WITH RECURSIVE C(X) AS (SELECT 1 UNION ALL SELECT X + 1 FROM C WHERE X < " + std::to_string(rows) +
                   ") INSERT INTO " + t + " SELECT X, 'MATERIAL ' || X, X * 1.5, 45000 + X % 1000 FROM C;";
        }
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db));
        oracle_bridge::SystemObjects::Create(db);
        oracle_bridge::UserStore::SetUserPassword(db, "bench", "bench-password");
        sqlite3_close(db);
        database_.Params().Add("SERVER NAME=" + file_);
        database_.Params().Add("USER NAME=bench");
        database_.Params().Add("PASSWORD=bench-password");
    }
    ~BenchDatabase()
    {
        database_.Close();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

private:
    std::string dir_;
    std::string file_;
    TDatabase database_{"Bench"};
};

BenchDatabase& Database()
{
    static BenchDatabase db;
    return db;
}

void ReadFirst50(benchmark::State& state, const char* order)
{
    Database();
    const std::string sql = "SELECT ID, NOME, VALOR, DATA FROM T" + std::to_string(state.range(0)) + order;
    double sum = 0;
    for (auto _ : state) {
        TQuery q("Bench");
        q.SQL().Add(sql);
        q.Open();
        for (int i = 0; i < 50 && !q.Eof(); ++i, q.Next()) sum += q.Fields(2).AsFloat() + q.Fields(1).AsString().size();
        q.Close();
    }
    benchmark::DoNotOptimize(sum);
}

void BM_OpenAndRead50(benchmark::State& state)
{
    ReadFirst50(state, "");
}

void BM_OpenAndRead50OrderedByKey(benchmark::State& state)
{
    ReadFirst50(state, " ORDER BY ID");
}

// A write while a query over the table is open: the open query is read to its end first, so
// that it keeps the rows it had.
void BM_WriteWhileAQueryIsOpen(benchmark::State& state)
{
    Database();
    const std::string table = "T" + std::to_string(state.range(0));
    TQuery write("Bench");
    write.SQL().Add("UPDATE " + table + " SET VALOR = VALOR WHERE ID = 1");
    for (auto _ : state) {
        TQuery q("Bench");
        q.SQL().Add("SELECT ID, NOME, VALOR, DATA FROM " + table);
        q.Open();
        write.ExecSQL();
        q.Close();
    }
}

}  // namespace

BENCHMARK(BM_WriteWhileAQueryIsOpen)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenAndRead50)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenAndRead50OrderedByKey)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
