/*
 * Tests TableReferences::Apply, which rewrites schema-qualified table names in parsed SQL into
 * single quoted SQLite table names, adding an alias where a FROM position needs one. Each
 * RewriteCase pairs an input either with the expected text or with nullptr and an error fragment,
 * and CheckRewrites runs Apply over every case. A separate test calls Collect directly to see
 * which names a FROM list puts in scope.
 */
#include "RewriteCase.h"

#include "platform/data/sqlite/TableReferences.h"

using namespace oracle_bridge;

namespace {

// Wraps the static rewrite in the plain function shape that CheckRewrites takes.
void Apply(SqlNodes& n) { TableReferences::Apply(n); }

// The expected outputs show the rules. A korva prefix in any case is dropped, so korva.t becomes
// "T". Any other accepted schema is folded into one upper-case name, as in "KORVA_FIS.EMPRESA".
// Quoted parts keep their case, so "KORVA_PCP"."Pacote" becomes "KORVA_PCP.Pacote" with alias
// "Pacote". A table with no alias gets its bare name as alias, and an existing alias is kept.
// Unknown schemas and three-part names must fail.
const RewriteCase kSchemaCases[] = {
    {"select * from KORVA_FIS.EMPRESA", "select * from \"KORVA_FIS.EMPRESA\" EMPRESA"},
    {"select * from korva_fis.empresa e", "select * from \"KORVA_FIS.EMPRESA\" e"},
    {"select * from korva . korva_session", "select * from \"KORVA_SESSION\" KORVA_SESSION"},
    {"select * from empresa", "select * from \"EMPRESA\" EMPRESA"},  // the login schema
    {"select 1 from \"KORVA_PCP\".\"Pacote\"", "select 1 from \"KORVA_PCP.Pacote\" \"Pacote\""},
    {"SELECT N.X FROM KORVA_MAT.NOTA_ENTRADA N,\r\n       KORVA_MAT.FORNECEDOR F WHERE N.A = F.A",
     "SELECT N.X FROM \"KORVA_MAT.NOTA_ENTRADA\" N,\r\n       \"KORVA_MAT.FORNECEDOR\" F WHERE N.A = F.A"},
    {"select * from a.t x join korva.u y on x.i = y.i", nullptr, "unknown schema A"},
    {"select * from korva.t x left outer join korva.u on x.i = u.i",
     "select * from \"T\" x left outer join \"U\" U on x.i = u.i"},
    {"select * from (select a from korva.t) q where exists (select 1 from korva_ven.l)",
     "select * from (select a from \"T\" T) q where exists (select 1 from \"KORVA_VEN.L\" L)"},
    {"select * from FOO.BAR", nullptr, "unknown schema FOO"},
    {"select * from korva.a.b", nullptr, "ORA-00942"},
    {"with w as (select 1 x from korva.t) select * from w", "with w as (select 1 x from \"T\" T) select * from w"},
    // FROM inside a function call is no table position
    {"select extract(year from d) from korva.t", "select extract(year from d) from \"T\" T"},
};

TEST(TableReferences, SchemaTablesBecomeSqliteTables)
{
    CheckRewrites(Apply, kSchemaCases);
}

// Bare DUAL in any case becomes a one-row subquery that keeps the given alias, or DUAL when there
// is none. Quoted "DUAL" is treated like any other table.
const RewriteCase kDualCases[] = {
    {"select sysdate from dual", "select sysdate from (SELECT 'X' AS DUMMY) DUAL"},
    {"select 1 from DUAL d where 1 = 0", "select 1 from (SELECT 'X' AS DUMMY) d where 1 = 0"},
    {"select 1 from \"DUAL\"", "select 1 from \"DUAL\" \"DUAL\""},  // quoted: a real table
};

TEST(TableReferences, DualIsAOneRowSubquery)
{
    CheckRewrites(Apply, kDualCases);
}

// Insert, create, index and drop targets get no alias, while update and delete targets get one
// introduced by AS. A select nested in an insert or view still gets the normal FROM alias.
const RewriteCase kStatementCases[] = {
    {"insert into KORVA_PCP.PACOTE_GRF (ID) values (:ID)", "insert into \"KORVA_PCP.PACOTE_GRF\" (ID) values (:ID)"},
    {"update KORVA_PCP.PACOTE_GRF set D = 1", "update \"KORVA_PCP.PACOTE_GRF\" AS PACOTE_GRF set D = 1"},
    {"update korva.t x set x.a = 1", "update \"T\" AS x set x.a = 1"},
    {"delete from korva.t x where x.a = 1", "delete from \"T\" AS x where x.a = 1"},
    {"delete from KORVA_PCP.ARQUIVOS_GRF where ID = 1", "delete from \"KORVA_PCP.ARQUIVOS_GRF\" AS ARQUIVOS_GRF where ID = 1"},
    {"create table KORVA_PCP.ARQUIVOS_GRF (ID NUMBER references KORVA_PCP.PACOTE_GRF (ID) on delete cascade)",
     "create table \"KORVA_PCP.ARQUIVOS_GRF\" (ID NUMBER references \"KORVA_PCP.PACOTE_GRF\" (ID) on delete cascade)"},
    {"create unique index KORVA_MAT.IX_A on KORVA_MAT.T (A)", "create unique index \"KORVA_MAT.IX_A\" on \"KORVA_MAT.T\" (A)"},
    {"create view korva.v as select * from korva.t", "create view \"V\" as select * from \"T\" T"},
    {"drop table korva_ven.x", "drop table \"KORVA_VEN.X\""},
    {"insert into korva.t select * from korva_fis.u", "insert into \"T\" select * from \"KORVA_FIS.U\" U"},
};

TEST(TableReferences, StatementTargetsAndDefinitions)
{
    CheckRewrites(Apply, kStatementCases);
}

// Collect lists every name a column can be qualified with: the alias if there is one, otherwise
// the bare table name, plus subquery aliases. unaliasedTables holds only tables written without an
// alias, so KORVA_MAT.MATERIAL, aliased m, is absent.
TEST(TableReferences, ScopeKnowsAliasesAndUnaliasedTables)
{
    const TableScope scope = TableReferences::Collect(
        ParseSql("select 1 from korva_fis.empresa, korva_mat.material m, (select 1 from dual) q"));
    EXPECT_TRUE(scope.qualifiers.count("EMPRESA"));
    EXPECT_TRUE(scope.qualifiers.count("M"));
    EXPECT_TRUE(scope.qualifiers.count("Q"));
    EXPECT_EQ(scope.unaliasedTables.at("KORVA_FIS.EMPRESA"), "EMPRESA");
    EXPECT_FALSE(scope.unaliasedTables.count("KORVA_MAT.MATERIAL"));
}

}  // namespace
