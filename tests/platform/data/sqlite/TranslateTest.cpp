/*
 * Tests Translate, which turns one statement of the source SQL dialect into a Translation: a list
 * of SQLite statements plus a flag saying whether the result returns rows. Procedure calls, role
 * changes and session settings each become an INSERT into korva$call whose WHERE clause calls a
 * KORVA$ function with the arguments. Sequences become rows of korva$sequence, and temporary
 * tables become a per-session table behind a view. Rejected input raises EDatabaseError, and its
 * message must contain a given fragment.
 */
#include "platform/core/Exceptions.h"
#include "platform/data/sqlite/OracleBridge.h"

#include <gtest/gtest.h>

using namespace oracle_bridge;

namespace {

// Joins the statements with newlines so that a case can state a multi-statement translation as one
// string. A single statement comes back unchanged, and an empty list gives an empty string.
std::string Joined(const Translation& t)
{
    std::string out;
    for (const std::string& s : t.statements) out += (out.empty() ? "" : "\n") + s;
    return out;
}

struct TranslateCase {
    const char* oracle;
    const char* sqlite;  // the statements, one per line
    bool rows;
};

// Each call in a block becomes its own statement, in order, with the procedure name upper-cased.
// Bind markers, literals and SYSDATE pass through as function arguments. NULL statements vanish,
// and DML inside the block is translated like a top-level statement, for example DELETE gains
// FROM. CALL is handled the same way.
const TranslateCase kTranslateBlockCases[] = {
    {"BEGIN KORVA.SET_NLS_PARAMETERS; END;", "INSERT INTO korva$call (done) SELECT 1 WHERE KORVA$PROC('KORVA.SET_NLS_PARAMETERS') IS NOT NULL", false},
    {"BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;", "INSERT INTO korva$call (done) SELECT 1 WHERE KORVA$PROC('KORVA.PKG_KORVA.SET_EMPRESA', :empresa) IS NOT NULL", false},
    {"BEGIN  KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;",
     "INSERT INTO korva$call (done) SELECT 1 WHERE KORVA$PROC('KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA') IS NOT NULL", false},
    {"BEGIN  KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO;END;",
     "INSERT INTO korva$call (done) SELECT 1 WHERE KORVA$PROC('KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA') IS NOT NULL\n"
     "DELETE FROM \"KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO\" AS INCONSISTENCIA_CONTABILIZACAO",
     false},
    {" begin \r\n   korva_ven.pkg_layout_exp.setar_data_utilizacao(:id_layout_exp); \r\n end; \r\n",
     "INSERT INTO korva$call (done) SELECT 1 WHERE KORVA$PROC('KORVA_VEN.PKG_LAYOUT_EXP.SETAR_DATA_UTILIZACAO', :id_layout_exp) IS NOT NULL", false},
    {"begin null; pkg_x.p(sysdate, 'a'); update korva.t set a = 1; end", "INSERT INTO korva$call (done) SELECT 1 WHERE KORVA$PROC('PKG_X.P', KORVA$SYSDATE(), 'a') IS NOT NULL\n"
                                                                        "UPDATE \"T\" AS T SET A = 1",
     false},
    {"CALL korva.pkg.p(1)", "INSERT INTO korva$call (done) SELECT 1 WHERE KORVA$PROC('KORVA.PKG.P', 1) IS NOT NULL", false},
};

// Worked example for the sequence: START WITH 10 INCREMENT BY 2 stores last_value 8, which is 10 -
// 2, one increment below the start. An unqualified sequence name in DROP is qualified as
// KORVA.SQ_X. A quoted password containing a quote is emitted with the quote doubled, as 'it''s'.
const TranslateCase kTranslateStatementCases[] = {
    {"SELECT SYSDATE \"Data\" FROM DUAL", "SELECT KORVA$SYSDATE() \"Data\" FROM (SELECT 'X' AS DUMMY) DUAL", true},
    {"select 1 x from dual;", "SELECT 1 X FROM (SELECT 'X' AS DUMMY) DUAL", true},
    {"SET ROLE KORVA_USER IDENTIFIED BY Abc123", "INSERT INTO korva$call (done) SELECT 1 WHERE KORVA$SET_ROLE('KORVA_USER', 'Abc123') IS NOT NULL", false},
    {"set role korva_user identified by \"it's\"", "INSERT INTO korva$call (done) SELECT 1 WHERE KORVA$SET_ROLE('KORVA_USER', 'it''s') IS NOT NULL", false},
    {"SET ROLE NONE", "INSERT INTO korva$call (done) SELECT 1 WHERE KORVA$SET_ROLE('NONE', NULL) IS NOT NULL", false},
    {"ALTER SESSION SET NLS_NUMERIC_CHARACTERS = ',.' NLS_DATE_FORMAT='DD/MM/YYYY'",
     "INSERT INTO korva$call (done) SELECT 1 WHERE KORVA$SET_NLS('NLS_NUMERIC_CHARACTERS', ',.') IS NOT NULL\nINSERT INTO korva$call (done) SELECT 1 WHERE KORVA$SET_NLS('NLS_DATE_FORMAT', 'DD/MM/YYYY') IS NOT NULL", false},
    {"CREATE SEQUENCE KORVA_PCP.SQ_PACOTE_GRF START WITH 10 INCREMENT BY 2 NOCACHE",
     "INSERT INTO korva$sequence (name, last_value, increment_by) VALUES ('KORVA_PCP.SQ_PACOTE_GRF', 8, 2)", false},
    {"drop sequence sq_x", "DELETE FROM korva$sequence WHERE name = 'KORVA.SQ_X'", false},
    {"COMMIT", "COMMIT", false},
    {"PRAGMA busy_timeout", "PRAGMA busy_timeout", true},
};

// Checks every case in [begin, end) and tags each failure with its input, so the failing case can
// be found in the report.
void CheckCases(const TranslateCase* begin, const TranslateCase* end)
{
    for (const TranslateCase* c = begin; c != end; ++c) {
        const Translation t = Translate(c->oracle);
        EXPECT_EQ(Joined(t), c->sqlite) << c->oracle;
        EXPECT_EQ(t.returnsRows, c->rows) << c->oracle;
    }
}

TEST(Translate, PlSqlBlocksInAnyCaseAndSpacing)
{
    CheckCases(std::begin(kTranslateBlockCases), std::end(kTranslateBlockCases));
}

TEST(Translate, SessionAndSequenceStatements)
{
    CheckCases(std::begin(kTranslateStatementCases), std::end(kTranslateStatementCases));
}

// The CREATE yields six statements; only the first and third are pinned here. Rows live in
// korva$temp$KORVA_SESSION with an extra KORVA$SESSION column. The view under the plain name shows
// only the rows whose KORVA$SESSION equals KORVA$SESSION_ID().
TEST(Translate, TemporaryTableKeepsRowsPerSession)
{
    const Translation t = Translate("CREATE GLOBAL TEMPORARY TABLE KORVA.KORVA_SESSION (NAME VARCHAR2(100), N_VALUE NUMBER) "
                                    "ON COMMIT PRESERVE ROWS");
    ASSERT_EQ(t.statements.size(), 6u);
    EXPECT_EQ(t.statements[0], "CREATE TABLE \"korva$temp$KORVA_SESSION\" (KORVA$SESSION INTEGER NOT NULL, "
                               "NAME VARCHAR2(100), N_VALUE NUMBER)");
    EXPECT_EQ(t.statements[2], "CREATE VIEW \"KORVA_SESSION\" AS SELECT \"NAME\", \"N_VALUE\" FROM "
                               "\"korva$temp$KORVA_SESSION\" WHERE KORVA$SESSION = KORVA$SESSION_ID()");
}

struct TranslateErrorCase {
    const char* sql;
    const char* message;
};

const TranslateErrorCase kTranslateErrorCases[] = {
    {"", "ORA-00900"},
    {"VACUUM", "ORA-00900"},
    {"PRAGMA foreign_keys=OFF", "ORA-00900"},
    {"PRAGMA foreign_keys(0)", "ORA-00900"},
    {"ATTACH DATABASE '/tmp/x' AS x", "ORA-00900"},
    {"select 1 from dual; select 2 from dual", "ORA-00911"},
    {"BEGIN KORVA.P", "end-of-file"},
    {"BEGIN x := 1; END;", "PLS-00103"},
    {"BEGIN IF a THEN NULL; END IF; END;", "PLS-00103"},
    {"DECLARE v NUMBER; BEGIN NULL; END;", "DECLARE"},
    {"BEGIN KORVA.P END;", "PLS-00103"},
    {"BEGIN FOO.PKG.P; END;", "unknown schema FOO"},
    {"select * from nao_existe.tabela", "unknown schema NAO_EXISTE"},
    {"SET ROLE KORVA_USER IDENTIFIED", "ORA-00922"},
    {"ALTER SESSION SET", "ORA-00922"},
    {"select korva$user() from dual", "ORA-00904"},
};

// A Translate call that returns counts as a failure. Only EDatabaseError is caught, so any other
// exception also fails the test.
TEST(Translate, BadInputNamesTheCause)
{
    for (const TranslateErrorCase& c : kTranslateErrorCases) {
        try {
            Translate(c.sql);
            ADD_FAILURE() << "accepted: " << c.sql;
        } catch (const EDatabaseError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.sql << " -> " << e.what();
        }
    }
}

// The trailing space in each searched marker checks that the marker ends where it did. Upper and
// lower case names and a numeric marker must all survive, while keywords and plain identifiers
// elsewhere are upper-cased.
TEST(Translate, ParameterMarkersPassUnchanged)
{
    const Translation t = Translate("select :CODIGO_EMPRESA a, :1 b, :OLD_ID_PACOTE_GRF c from dual "
                                    "where x = :codigo_empresa");
    const std::string& s = t.statements.front();
    for (const char* marker : {":CODIGO_EMPRESA ", ":1 ", ":OLD_ID_PACOTE_GRF ", ":codigo_empresa"})
        EXPECT_NE(s.find(marker), std::string::npos) << marker << " in " << s;
}

// The role name is upper-cased, but the password after IDENTIFIED BY must keep its letters as
// typed.
TEST(Translate, PasswordKeepsItsCase)
{
    EXPECT_EQ(Translate("SET ROLE KORVA_USER IDENTIFIED BY aBc").statements.front(),
              "INSERT INTO korva$call (done) SELECT 1 WHERE KORVA$SET_ROLE('KORVA_USER', 'aBc') IS NOT NULL");
}

}  // namespace
