/*
 * Checks how sequence pseudo-columns, package routine calls and the SYSDATE and USER
 * pseudo-columns become calls to the bridge's functions. Table references are rewritten first, so
 * that a leading name can be told apart from a table alias. A case with a null expected text must
 * raise an error whose message contains the third field.
 */
#include "RewriteCase.h"

#include "platform/data/sqlite/NameReferences.h"
#include "platform/data/sqlite/TableReferences.h"

using namespace oracle_bridge;

namespace {

// Runs after the table references, as in the bridge; the cases show both rewrites.
void ApplyNameReferences(SqlNodes& n)
{
    // TableReferences::Apply returns the scope of tables and aliases it saw. NameReferences needs
    // that scope to treat a leading word as an alias rather than a schema, as when the alias korva
    // hides the schema of the same name.
    const TableScope scope = TableReferences::Apply(n);
    NameReferences::Apply(n, scope);
}

// A dotted name whose first part is no known schema fails, and the error names that schema in
// upper case. A one-part sequence gains the schema shown in the expected text, while a package
// call without a schema keeps its two parts. Unquoted parts of a routine name are upper-cased, but
// quoted parts keep their case. Where a column is named t.sysdate, the word is left alone.
const RewriteCase kCases[] = {
    {"SELECT KORVA_PCP.SQ_PACOTE_GRF.NEXTVAL SEQUENCIAL FROM DUAL",
     "SELECT KORVA$NEXTVAL('KORVA_PCP.SQ_PACOTE_GRF') SEQUENCIAL FROM (SELECT 'X' AS DUMMY) DUAL"},
    {"select sq_x.currval from dual", "select KORVA$CURRVAL('KORVA.SQ_X') from (SELECT 'X' AS DUMMY) DUAL"},
    {"select foo.sq.nextval from dual", nullptr, "unknown schema FOO"},
    {"select KORVA.PKG_KORVA.Get_Empresa EMPRESA from dual",
     "select KORVA$FUNC('KORVA.PKG_KORVA.GET_EMPRESA') EMPRESA from (SELECT 'X' AS DUMMY) DUAL"},
    {"select korva.pkg_erro.mensagem_erro(:1) mensagem from dual",
     "select KORVA$FUNC('KORVA.PKG_ERRO.MENSAGEM_ERRO', :1) mensagem from (SELECT 'X' AS DUMMY) DUAL"},
    {"select korva.f( korva.g(1), 'a' ) from dual", "select KORVA$FUNC('KORVA.F', KORVA$FUNC('KORVA.G', 1), 'a' ) from (SELECT 'X' AS DUMMY) DUAL"},
    {"select pkg_x.f(1) from dual", "select KORVA$FUNC('PKG_X.F', 1) from (SELECT 'X' AS DUMMY) DUAL"},  // the login schema, resolved at run time
    {"select korva.f() from dual", "select KORVA$FUNC('KORVA.F') from (SELECT 'X' AS DUMMY) DUAL"},
    {"select \"KORVA\".\"Pkg\".\"F\" from dual", "select KORVA$FUNC('KORVA.Pkg.F') from (SELECT 'X' AS DUMMY) DUAL"},
    {"select x.nome, x.pkg from korva_mat.material x", "select x.nome, x.pkg from \"KORVA_MAT.MATERIAL\" x"},
    // an alias that looks like a schema is still an alias
    {"select korva.codigo from korva_fis.empresa korva", "select korva.codigo from \"KORVA_FIS.EMPRESA\" korva"},
    {"select korva_fis.empresa.razao_social from korva_fis.empresa",
     "select EMPRESA.razao_social from \"KORVA_FIS.EMPRESA\" EMPRESA"},
    {"select a.b.c from dual", nullptr, "unknown schema A"},
    {"select sysdate, sysdate - 1 from dual", "select KORVA$SYSDATE(), KORVA$SYSDATE() - 1 from (SELECT 'X' AS DUMMY) DUAL"},
    {"select user from dual", "select KORVA$USER() from (SELECT 'X' AS DUMMY) DUAL"},
    {"select t.sysdate from korva.t t", "select t.sysdate from \"T\" t"},
    {"create table korva.t (d date default sysdate)", "create table \"T\" (d date default (KORVA$SYSDATE()))"},
    {"SELECT LOGOTIPO FROM KORVA_FIS.EMPRESA\r\n WHERE CODIGO_EMPRESA = KORVA.PKG_KORVA.GET_EMPRESA\r\n",
     "SELECT LOGOTIPO FROM \"KORVA_FIS.EMPRESA\" EMPRESA\r\n WHERE CODIGO_EMPRESA = KORVA$FUNC('KORVA.PKG_KORVA.GET_EMPRESA')\r\n"},
};

TEST(NameReferences, SequencesRoutinesAndPseudoColumns)
{
    CheckRewrites(ApplyNameReferences, kCases);
}

}  // namespace
