// Opening a query and reading its first 50 rows, over tables of 10^3 and 10^6 rows: with the
// lazy row cache both should cost about the same. Also the price of a write while such a
// query is open.

#include "support/BenchDatabase.h"
#include "support/BenchMain.h"

#include "platform/data/TQuery.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// A database file with T1000 and T1000000, made once per run and removed at exit.
std::string TablesSql()
{
    std::string sql;
    for (int rows : {1000, 1000000}) {
        const std::string t = "T" + std::to_string(rows);
        sql += "CREATE TABLE " + t + " (ID NUMBER PRIMARY KEY, NOME VARCHAR2(40), VALOR NUMBER, DATA DATE);";
        sql += "WITH RECURSIVE C(X) AS (SELECT 1 UNION ALL SELECT X + 1 FROM C WHERE X < " + std::to_string(rows) +
               ") INSERT INTO " + t + " SELECT X, 'MATERIAL ' || X, X * 1.5, 45000 + X % 1000 FROM C;";
    }
    return sql;
}

BenchDatabase& Database()
{
    static BenchDatabase db("Bench", TablesSql());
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

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv);
}
