/*
 * Tests two passes over parsed statements. ResultColumnNames gives each unnamed select-list
 * expression an AS alias spelled the way Oracle names that column: the expression text upper-cased
 * with blanks removed. Only lists whose columns can be seen get names: the outer select, WITH
 * bodies and subqueries in FROM. DateColumnInference returns one flag per visible result column
 * telling whether it holds a date.
 */
#include "RewriteCase.h"

#include "platform/data/sqlite/DateColumnInference.h"
#include "platform/data/sqlite/OracleBridge.h"
#include "platform/data/sqlite/ResultColumnNames.h"
#include "platform/data/sqlite/TableReferences.h"

using namespace oracle_bridge;

namespace {

void ApplyResultColumns(SqlNodes& n) { ResultColumnNames::Apply(n, TableReferences::Collect(n)); }

// A dotted routine name is named with all its parts upper-cased, while a sequence's NEXTVAL is
// named by its last part alone. A scalar subquery in the select list is named from its whole text,
// parentheses included.
const RewriteCase kNameCases[] = {
    {"select sysdate from dual", "select sysdate AS \"SYSDATE\" from dual"},
    {"select nvl(a, 0), b from korva.t", "select nvl(a, 0) AS \"NVL(A,0)\", b from korva.t"},
    {"select KORVA.PKG_KORVA.Get_Empresa from dual", "select KORVA.PKG_KORVA.Get_Empresa AS \"KORVA.PKG_KORVA.GET_EMPRESA\" from dual"},
    {"select korva_pcp.sq.nextval from dual", "select korva_pcp.sq.nextval AS \"NEXTVAL\" from dual"},
    // named already, or named alike by SQLite
    {"select SYSDATE \"Data\" from dual", "select SYSDATE \"Data\" from dual"},
    {"select a x, b as y, c, t.d, t.*, count(1) over() n from korva.t t",
     "select a x, b as y, c, t.d, t.*, count(1) over() n from korva.t t"},
    {"select * from korva.t", "select * from korva.t"},
    {"select case when a = 1 then 2 end from korva.t", "select case when a = 1 then 2 end AS \"CASEWHENA=1THEN2END\" from korva.t"},
    {"select distinct 'Nenhuma' nome, null comando_lote from dual", "select distinct 'Nenhuma' nome, null comando_lote from dual"},
    // only the columns that can be seen are named, each from the text as written
    {"select 1 from korva.t where exists (select trunc(x) from korva.u)",
     "select 1 AS \"1\" from korva.t where exists (select trunc(x) from korva.u)"},
    {"select (select nvl(a, 0) from korva.t) from dual", "select (select nvl(a, 0) from korva.t) AS \"(SELECTNVL(A,0)FROMKORVA.T)\" from dual"},
    {"select * from (select nvl(a, 0) from korva.t), (select trunc(b) from korva.u) where c in (select nvl(d, 1) from korva.v)",
     "select * from (select nvl(a, 0) AS \"NVL(A,0)\" from korva.t), (select trunc(b) AS \"TRUNC(B)\" from korva.u) "
     "where c in (select nvl(d, 1) from korva.v)"},
    {"with w as (select sysdate from dual) select * from w", "with w as (select sysdate AS \"SYSDATE\" from dual) select * from w"},
    {"select * from ((select nvl(a, 0) from korva.t))", "select * from ((select nvl(a, 0) AS \"NVL(A,0)\" from korva.t))"},
};

TEST(ResultColumnNames, ExpressionsGetOracleNames)
{
    CheckRewrites(ApplyResultColumns, kNameCases);
}

// Nested unnamed subqueries once doubled the statement at every level (17 levels of 341
// bytes took gigabytes); the names now grow with the statement, not with its depth.
TEST(ResultColumnNames, NestedSubqueriesKeepTheStatementSmall)
{
    std::string sql = "1";
    // Wraps "1" in seventeen layers of "(select ... from dual)"; each layer is an unnamed
    // expression in the select list of the layer above.
    for (int level = 0; level < 17; ++level) sql = "(select " + sql + " from dual)";
    sql = "select " + sql + " from dual";
    SqlNodes nodes = ParseSql(sql);
    ApplyResultColumns(nodes);
    const std::string named = PrintSql(nodes);
    // Three times the input length leaves room for each level to copy its own text once into its
    // name. A name that also copied the names already added inside it would grow with the depth
    // and pass this bound.
    EXPECT_LT(named.size(), 3 * sql.size()) << named.substr(0, 200);
    // Translate runs the whole bridge pipeline, whose other rewrites lengthen the text further, so
    // its first statement is held to six times the input.
    const Translation t = Translate(sql);
    EXPECT_LT(t.statements.front().size(), 6 * sql.size());
}

struct ResultDateCase {
    const char* sql;
    // Holds one flag per result column, in order; the list is empty for a statement that returns
    // no columns, such as UPDATE.
    std::vector<bool> dates;
};

const ResultDateCase kResultDateCases[] = {
    {"SELECT SYSDATE \"Data\" FROM DUAL", {true}},
    {"select trunc(sysdate), sysdate - 1, sysdate - sysdate, 1 + sysdate, sysdate * 2 from dual",
     {true, true, false, true, false}},
    {"select to_date('01/01/2020', 'DD/MM/YYYY') d, add_months(sysdate, 1), last_day(sysdate) from dual", {true, true, true}},
    {"select nvl(to_date(:d), sysdate), nvl(a, sysdate), decode(a, 1, sysdate), date '2020-01-01' from dual",
     {true, false, true, true}},
    {"select (sysdate + 1), case when a = 1 then sysdate else null end, cast(a as date) from dual", {true, true, true}},
    {"select a, trunc(a), to_char(sysdate, 'DD') from korva.t", {false, false, false}},
    {"select * from (select 1 a, sysdate d from dual)", {false, true}},
    {"SELECT T.*  FROM (\r\nselect sysdate from dual\r\n) T \r\n/* Clausula WHERE */\r\n", {true}},
    {"update korva.t set d = sysdate", {}},
    // comparisons and scalar subqueries
    {"select (select count(*) from korva.t where trunc(d) = trunc(sysdate)) n, (select max(sysdate) from dual) m, "
     "case when d > sysdate then 1 end c from dual",
     {false, false, false}},
    {"select (select sysdate - 1 from dual) d from dual", {true}},
};

TEST(DateColumnInference, DateExpressionsAreKnown)
{
    // Arithmetic keeps a date only where it adds or subtracts a number: sysdate - 1 and 1 +
    // sysdate are dates, but sysdate - sysdate and sysdate * 2 are not. nvl follows its first
    // argument, so nvl(a, sysdate) is not a date. A plain column from a table is never flagged.
    for (const ResultDateCase& c : kResultDateCases) EXPECT_EQ(DateColumnInference::Infer(ParseSql(c.sql)), c.dates) << c.sql;
}

}  // namespace
