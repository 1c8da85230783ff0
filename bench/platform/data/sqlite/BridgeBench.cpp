// The bridge's cost: translating each kind of statement the modules send, and a bridged
// statement (translation, preparation, run) against the same statement written for SQLite and
// prepared and run straight away, on a demo database.

#include "database/KorvaDatabase.h"
#include "platform/data/sqlite/BridgeExecutor.h"
#include "platform/data/sqlite/OracleBridge.h"

#include "support/BenchMain.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

struct Statement {
    const char* name;
    const char* sql;
};

// Each entry is registered twice by Register, as BM_Translate/<name> and BM_TranslateAgain/<name>;
// the texts keep the CR LF breaks, comments, bind parameters, blocks and sequence calls as the
// modules write them.
const Statement kStatements[] = {
    {"ServerDate", "SELECT SYSDATE \"Data\" FROM DUAL"},
    {"CurrentCompany", "select KORVA.PKG_KORVA.Get_Empresa EMPRESA from dual"},
    {"SetCompanyBlock", "BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;"},
    {"Sequence", "SELECT KORVA_PCP.SQ_PACOTE_GRF.NEXTVAL SEQUENCIAL FROM DUAL"},
    {"UserRights", "SELECT NVL(korva.pkg_korva.get_NO_INSERT,0) NO_INSERT, NVL(korva.pkg_korva.get_NO_UPDATE,0) NO_UPDATE, "
                   "NVL(korva.pkg_korva.get_NO_DELETE,0) NO_DELETE from DUAL"},
    {"CompanySearch", "SELECT * FROM (\r\nSELECT /*PRG#7786*/ CODIGO_EMPRESA \"Código\", RAZAO_SOCIAL \"Razão Social\"   FROM "
                      "KORVA_FIS.EMPRESA\r\n)\r\n/* Clausula WHERE */\r\nWHERE Upper(\"Razão Social\") LIKE '%SÃO%' \r\n"
                      "/* Clausula ORDER BY */\r\nORDER BY \"Código\"\r\n"},
    {"NoteResolution",
     "SELECT /*PRG#7786*/ N.SEQUENCIAL_NOTA_ENTRADA,         \r\n       N.NOTA_ENTRADA,                                 \r\n"
     "       F.RAZAO_SOCIAL,                                 \r\n       COUNT(1) OVER() NOTAS                           \r\n"
     "  FROM KORVA_MAT.NOTA_ENTRADA N,                       \r\n       KORVA_MAT.FORNECEDOR F                          \r\n"
     " WHERE N.CODIGO_FORNECEDOR       = F.CODIGO_FORNECEDOR \r\n   AND N.CODIGO_EMPRESA          = :CODIGO_EMPRESA     \r\n"
     "   AND N.NOTA_ENTRADA            = :NOTA_ENTRADA       \r\n   AND EXISTS (SELECT 1 FROM KORVA_MAT.ITEM_ENTRADA I WHERE "
     "I.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA)\r\n"},
    {"Materials",
     "SELECT /*PRG#7786*/ M.CODIGO_MATERIAL,       SUM(TRUNC(I.QUANTIDADE)) QUANTIDADE,       SUM(SUM(TRUNC(I.QUANTIDADE))) "
     "OVER()  TOTAL_QUANTIDADE  FROM KORVA_MAT.NOTA_ENTRADA N,       KORVA_MAT.ITEM_ENTRADA I,       KORVA_MAT.MATERIAL M WHERE "
     "N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA   AND I.CODIGO_MATERIAL         = M.CODIGO_MATERIAL\r\n"
     "AND N.CODIGO_EMPRESA = :CODIGO_EMPRESA\r\nAND N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\r\n"
     "GROUP BY M.CODIGO_MATERIAL\r\n"},
    {"FileInsert", "INSERT INTO KORVA_PCP.ARQUIVOS_GRF( \r\n  ID_ARQUIVOS_GRF \r\n ,ID_PACOTE_GRF \r\n ,NOME_ARQUIVO \r\n ,ARQUIVO) \r\n"
                   "VALUES ( \r\n  :ID_ARQUIVOS_GRF \r\n ,:ID_PACOTE_GRF \r\n ,:NOME_ARQUIVO \r\n ,:ARQUIVO) \r\n"},
    {"InconsistencyBlock", "BEGIN  KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE "
                           "KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO;END;"},
};

// A first translation: each text differs (a trailing comment), so the cache never answers.
void BM_Translate(benchmark::State& state, const char* sql)
{
    long n = 0;
    for (auto _ : state) {
        // Building the text is kept out of the measured time, so only Translate is timed.
        state.PauseTiming();
        const std::string text = std::string(sql) + " /* " + std::to_string(++n) + " */";
        state.ResumeTiming();
        benchmark::DoNotOptimize(oracle_bridge::Translate(text));
    }
}

// The same text again: the translation the bridge kept.
void BM_TranslateAgain(benchmark::State& state, const char* sql)
{
    // The text never changes, so every iteration after the first asks for a text the bridge has
    // already seen.
    for (auto _ : state) benchmark::DoNotOptimize(oracle_bridge::Translate(sql));
}

// A demo database made once per run, removed at exit.
class BenchDatabase {
public:
    // Runs once, on the first call to Database(), which comes before any timed loop, so creating
    // the demo database is never measured.
    BenchDatabase()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "korva-bridge-bench-XXXXXX").string();
        // mkdtemp rewrites the XXXXXX in the buffer in place, which is why the pattern is a
        // modifiable string; if it fails, the constructor throws and no benchmark runs.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        folder_ = pattern;
        const std::string file = folder_ + "/korva.db";
        KorvaDatabase::CreateDemo(file, 20);
        // Opened without SQLITE_OPEN_CREATE, so a file that CreateDemo did not write makes the
        // open fail and throws.
        if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) throw std::runtime_error("open");
        // Both BM_Bridged and BM_Direct run on this one connection, set up the way the bridge sets
        // up its own.
        oracle_bridge::SetUpConnection(db_);
    }
    ~BenchDatabase()
    {
        // Errors from removing the folder go into an error_code and are ignored, so cleanup at
        // exit never throws.
        sqlite3_close_v2(db_);
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    sqlite3* Db() const { return db_; }

private:
    std::string folder_;
    sqlite3* db_ = nullptr;
};

BenchDatabase& Database()
{
    static BenchDatabase db;
    return db;
}

// One statement written twice, Oracle style for the bridge and SQLite style for the direct run,
// with the values both of them bind.
struct Pair {
    const char* name;
    const char* oracle;
    const char* sqlite;  // the same statement as SQLite writes it, parameters as ?1, ?2
    // BM_Direct binds these by position (entry i goes to ?i+1), so their order must match the ?1,
    // ?2, ?3 numbering in the SQLite text; the bridge receives them by name.
    oracle_bridge::BridgeExecutor::Params params;
};

// D1 and D2 bound the entry dates, from 0.0 to 1.0e6.
const Pair kPairs[] = {
    {"CompanyName", "select RAZAO_SOCIAL NOME from KORVA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa",
     "SELECT RAZAO_SOCIAL NOME FROM \"KORVA_FIS.EMPRESA\" WHERE CODIGO_EMPRESA = ?1", {{"empresa", 1.0}}},
    {"Materials",
     "SELECT M.CODIGO_MATERIAL, SUM(TRUNC(I.QUANTIDADE)) QUANTIDADE, SUM(SUM(TRUNC(I.QUANTIDADE))) OVER() TOTAL_QUANTIDADE "
     "FROM KORVA_MAT.NOTA_ENTRADA N, KORVA_MAT.ITEM_ENTRADA I, KORVA_MAT.MATERIAL M WHERE N.SEQUENCIAL_NOTA_ENTRADA = "
     "I.SEQUENCIAL_NOTA_ENTRADA AND I.CODIGO_MATERIAL = M.CODIGO_MATERIAL AND N.CODIGO_EMPRESA = :CODIGO_EMPRESA "
     "AND N.DATA_ENTRADA BETWEEN :D1 AND :D2 GROUP BY M.CODIGO_MATERIAL",
     "SELECT M.CODIGO_MATERIAL, SUM(CAST(I.QUANTIDADE AS INTEGER)) QUANTIDADE, SUM(SUM(CAST(I.QUANTIDADE AS INTEGER))) OVER() "
     "TOTAL_QUANTIDADE FROM \"KORVA_MAT.NOTA_ENTRADA\" N, \"KORVA_MAT.ITEM_ENTRADA\" I, \"KORVA_MAT.MATERIAL\" M WHERE "
     "N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA AND I.CODIGO_MATERIAL = M.CODIGO_MATERIAL AND N.CODIGO_EMPRESA = ?1 "
     "AND N.DATA_ENTRADA BETWEEN ?2 AND ?3 GROUP BY M.CODIGO_MATERIAL",
     {{"CODIGO_EMPRESA", 1}, {"D1", 0.0}, {"D2", 1.0e6}}},
};

// Each iteration hands the Oracle text and the named parameters to BridgeExecutor::Run, which
// translates, prepares and runs it.
void BM_Bridged(benchmark::State& state, const Pair* p)
{
    sqlite3* db = Database().Db();
    for (auto _ : state) benchmark::DoNotOptimize(oracle_bridge::BridgeExecutor::Run(db, p->oracle, p->params));
}

void BM_Direct(benchmark::State& state, const Pair* p)
{
    sqlite3* db = Database().Db();
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        // The statement is prepared and finalized on every iteration, so that the direct run pays
        // for preparation just as the bridged one does.
        sqlite3_prepare_v2(db, p->sqlite, -1, &st, nullptr);
        for (size_t i = 0; i < p->params.size(); ++i) {
            const Variant& v = p->params[i].second;
            // Only Double variants are bound as doubles; every other type goes through AsInt64.
            if (v.Type() == VarType::Double) sqlite3_bind_double(st, static_cast<int>(i) + 1, v.AsFloat());
            else sqlite3_bind_int64(st, static_cast<int>(i) + 1, v.AsInt64());
        }
        int rows = 0;
        // Every row is stepped through and every column fetched, so the result is actually read
        // and not just prepared.
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(st); ++c) benchmark::DoNotOptimize(sqlite3_column_value(st, c));
            ++rows;
        }
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(rows);
    }
}

void Register()
{
    // Registered at run time because the names come from the tables; the last argument reaches the
    // benchmark function as its extra parameter.
    for (const Statement& s : kStatements) benchmark::RegisterBenchmark((std::string("BM_Translate/") + s.name).c_str(), BM_Translate, s.sql);
    for (const Statement& s : kStatements)
        benchmark::RegisterBenchmark((std::string("BM_TranslateAgain/") + s.name).c_str(), BM_TranslateAgain, s.sql);
    for (const Pair& p : kPairs) {
        // &p points into the static array kPairs, so the pointer stays valid for as long as the
        // benchmarks run.
        benchmark::RegisterBenchmark((std::string("BM_Bridged/") + p.name).c_str(), BM_Bridged, &p);
        benchmark::RegisterBenchmark((std::string("BM_Direct/") + p.name).c_str(), BM_Direct, &p);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    // Must come before RunBenchmarks, or these benchmarks would not exist when the command-line
    // filter is applied.
    Register();
    return RunBenchmarks(argc, argv);
}
