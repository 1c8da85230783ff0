/*
 * Runs bridge sessions against a SQLite test database. It covers sequences, package routines
 * stored in a catalog table, per-connection session state, undoing failed blocks, password logon,
 * role passwords and session-private temporary tables. BridgeTestDatabase holds one connection and
 * Open gives further ones, so cross-session tests compare what one connection did with what
 * another sees. Errors are checked by searching the text from ErrorOf for an error code or a name.
 */
#include "BridgeTestDatabase.h"

#include "platform/data/sqlite/UserStore.h"

#include <sqlite3.h>

#include <memory>

using oracle_bridge::UserStore;

namespace {

// Deleter that closes an extra test connection through sqlite3_close_v2 when its unique_ptr leaves
// scope.
struct Closer {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Connection = std::unique_ptr<sqlite3, Closer>;

// Runs sql on a raw connection through BridgeExecutor and returns the first column of the first
// row, or an empty Variant when no row comes back.
Variant ValueOn(sqlite3* db, const std::string& sql)
{
    const auto r = oracle_bridge::BridgeExecutor::Run(db, sql);
    return r.rows.empty() ? Variant() : r.rows.front().front();
}

// Routines of a small test package, as a site would write them into the catalog.
void AddRoutines(const BridgeTestDatabase& db)
{
    // Each catalog row holds a routine's full name, its kind, its parameter name or NULL, and its
    // body as Oracle text using the parameter as a bind. LACO calls itself, and GRAVA inserts two
    // rows so that a clash on the second can test undoing the first.
    db.Script(R"(
        INSERT INTO KORVA.KORVA_ROTINA VALUES ('KORVA.PKG_T.DOBRO', 'FUNCTION', 'P_X', 'SELECT :P_X * 2 FROM DUAL');
        INSERT INTO KORVA.KORVA_ROTINA VALUES ('KORVA.PKG_T.SET_EMPRESA', 'PROCEDURE', 'P_EMPRESA',
            'BEGIN DBMS_SESSION.SET_CONTEXT(''KORVA'', ''EMPRESA'', :P_EMPRESA); END;');
        INSERT INTO KORVA.KORVA_ROTINA VALUES ('KORVA.PKG_T.GET_EMPRESA', 'FUNCTION', NULL,
            'SELECT SYS_CONTEXT(''KORVA'', ''EMPRESA'') FROM DUAL');
        INSERT INTO KORVA.KORVA_ROTINA VALUES ('KORVA.PKG_T.NADA', 'FUNCTION', NULL, 'SELECT 1 FROM DUAL WHERE 1 = 0');
        INSERT INTO KORVA.KORVA_ROTINA VALUES ('KORVA.PKG_T.LACO', 'FUNCTION', NULL, 'SELECT KORVA.PKG_T.LACO FROM DUAL');
        CREATE TABLE KORVA.LOG_T (ID NUMBER PRIMARY KEY, TEXTO VARCHAR2(20));
        INSERT INTO KORVA.KORVA_ROTINA VALUES ('KORVA.PKG_T.GRAVA', 'PROCEDURE', 'P_ID',
            'BEGIN INSERT INTO KORVA.LOG_T VALUES (:P_ID, ''um''); INSERT INTO KORVA.LOG_T VALUES (:P_ID + 1, ''dois''); END;')
    )");
}

TEST(BridgeSession, SequencesDrawNumbersThatOtherSessionsSee)
{
    BridgeTestDatabase db;
    // The sequence is shared through the database, so the other connection draws 3 after this one
    // drew 1 and 2. That connection's CURRVAL on a sequence it never drew from fails with
    // ORA-08002, and a missing sequence's error names it in full.
    db.Run("CREATE SEQUENCE KORVA_PCP.SQ_PACOTE_GRF");
    const char* next = "SELECT KORVA_PCP.SQ_PACOTE_GRF.NEXTVAL SEQUENCIAL FROM DUAL";
    EXPECT_EQ(db.Text(next), "1");
    EXPECT_EQ(db.Text(next), "2");
    EXPECT_EQ(db.Text("SELECT KORVA_PCP.SQ_PACOTE_GRF.CURRVAL FROM DUAL"), "2");
    Connection other(db.Open());
    EXPECT_EQ(ValueOn(other.get(), next).AsString(), "3");
    EXPECT_NE(ErrorOf([&] { ValueOn(other.get(), "SELECT SQ_OUTRA.CURRVAL FROM DUAL"); }).find("ORA-08002"), std::string::npos);
    EXPECT_NE(ErrorOf([&] { db.Run("SELECT KORVA_PCP.SQ_NAO_EXISTE.NEXTVAL FROM DUAL"); }).find("KORVA_PCP.SQ_NAO_EXISTE"),
              std::string::npos);
}

TEST(BridgeSession, PackageRoutinesRunFromTheCatalog)
{
    BridgeTestDatabase db;
    AddRoutines(db);
    EXPECT_EQ(db.Text("SELECT KORVA.PKG_T.DOBRO(21) X FROM DUAL"), "42");
    EXPECT_EQ(db.Text("SELECT PKG_T.DOBRO(2) X FROM DUAL"), "4");  // the login schema
    // The bind is given by name as a double. GET_EMPRESA then reads 12 back through SYS_CONTEXT,
    // and NADA's empty query yields null rather than an error.
    db.Run("BEGIN KORVA.PKG_T.SET_EMPRESA(:empresa); END;", {{"empresa", 12.0}});
    EXPECT_EQ(db.Text("select KORVA.PKG_T.Get_Empresa EMPRESA from dual"), "12");
    EXPECT_TRUE(db.Value("SELECT KORVA.PKG_T.NADA FROM DUAL").IsNull());
}

TEST(BridgeSession, SessionStateBelongsToItsConnection)
{
    BridgeTestDatabase db;
    AddRoutines(db);
    Connection other(db.Open());
    // The value 5 is set only in the first connection's context, so the same function still
    // returns null on the other connection.
    db.Run("BEGIN KORVA.PKG_T.SET_EMPRESA(5); END;");
    EXPECT_TRUE(ValueOn(other.get(), "SELECT KORVA.PKG_T.GET_EMPRESA FROM DUAL").IsNull());
    EXPECT_EQ(db.Text("SELECT KORVA.PKG_T.GET_EMPRESA FROM DUAL"), "5");
}

struct BadCall {
    const char* sql;
    const char* message;
};

const BadCall kBadCalls[] = {
    {"SELECT KORVA.PKG_T.NAO_EXISTE(1) FROM DUAL", "PLS-00201: identifier 'KORVA.PKG_T.NAO_EXISTE'"},
    {"BEGIN KORVA.NAO_EXISTE; END;", "'KORVA.NAO_EXISTE'"},
    {"SELECT KORVA.PKG_T.DOBRO(1, 2) FROM DUAL", "PLS-00306"},
    {"BEGIN KORVA.PKG_T.DOBRO(1); END;", "PLS-00221"},
    {"SELECT KORVA.PKG_T.SET_EMPRESA(1) FROM DUAL", "PLS-222"},
    {"SELECT KORVA.PKG_T.LACO FROM DUAL", "ORA-00036"},
};

TEST(BridgeSession, BadRoutineCallsNameTheRoutine)
{
    BridgeTestDatabase db;
    AddRoutines(db);
    for (const BadCall& c : kBadCalls)
        EXPECT_NE(ErrorOf([&] { db.Run(c.sql); }).find(c.message), std::string::npos) << c.sql;
}

TEST(BridgeSession, AFailedProcedureOrBlockLeavesNoPartialWrite)
{
    BridgeTestDatabase db;
    AddRoutines(db);
    // Row 2 exists before either call, so the procedure's row 1 and the block's row 7 must both be
    // undone when their second insert fails, leaving a count of 1. A clean GRAVA(10) then adds
    // rows 10 and 11, giving 3.
    db.Run("INSERT INTO KORVA.LOG_T VALUES (2, 'antes')");
    // the procedure's second insert collides with row 2
    EXPECT_NE(ErrorOf([&] { db.Run("BEGIN KORVA.PKG_T.GRAVA(1); END;"); }), "");
    EXPECT_NE(ErrorOf([&] { db.Run("BEGIN INSERT INTO KORVA.LOG_T VALUES (7, 'x'); INSERT INTO KORVA.LOG_T VALUES (2, 'y'); END;"); }),
              "");
    EXPECT_EQ(db.Text("SELECT COUNT(*) FROM KORVA.LOG_T"), "1");
    db.Run("BEGIN KORVA.PKG_T.GRAVA(10); END;");
    EXPECT_EQ(db.Text("SELECT COUNT(*) FROM KORVA.LOG_T"), "3");
}

TEST(BridgeSession, LogonChecksSaltedHashesWithoutEchoingThePassword)
{
    BridgeTestDatabase db;
    // The password set for lower-case korva is accepted at logon as KORVA. A password differing
    // only in case and an unknown user both fail with ORA-01017, and neither message contains the
    // password that was tried.
    UserStore::SetUserPassword(db.Db(), "korva", "s3cret-Pw");
    UserStore::SetUserPassword(db.Db(), "OUTRO", "s3cret-Pw");
    oracle_bridge::Logon(db.Db(), "KORVA", "s3cret-Pw");
    EXPECT_EQ(db.Text("SELECT USER FROM DUAL"), "KORVA");
    EXPECT_EQ(db.Text("SELECT SYS_CONTEXT('USERENV', 'SESSION_USER') FROM DUAL"), "KORVA");
    for (const auto& [user, password] : {std::pair{"KORVA", "s3cret-pw"}, std::pair{"NINGUEM", "s3cret-Pw"}}) {
        const std::string message = ErrorOf([&] { oracle_bridge::Logon(db.Db(), user, password); });
        EXPECT_NE(message.find("ORA-01017"), std::string::npos) << user;
        EXPECT_EQ(message.find(password), std::string::npos) << message;
    }
    // Only salted hashes are kept: the same password gives different hashes, neither holding it.
    sqlite3_stmt* st = nullptr;
    // Reads the user table directly, keeping each hash as raw bytes for comparison and requiring
    // every salt to be 16 bytes long.
    sqlite3_prepare_v2(db.Db(), "SELECT hash, salt FROM korva$user ORDER BY name", -1, &st, nullptr);
    std::vector<std::string> hashes;
    while (sqlite3_step(st) == SQLITE_ROW) {
        hashes.emplace_back(static_cast<const char*>(sqlite3_column_blob(st, 0)), sqlite3_column_bytes(st, 0));
        EXPECT_EQ(sqlite3_column_bytes(st, 1), 16);
    }
    sqlite3_finalize(st);
    ASSERT_EQ(hashes.size(), 2u);
    EXPECT_NE(hashes[0], hashes[1]);
    for (const std::string& h : hashes) EXPECT_EQ(h.find("s3cret"), std::string::npos);
}

TEST(BridgeSession, SetRoleChecksTheRolePassword)
{
    BridgeTestDatabase db;
    UserStore::SetRolePassword(db.Db(), "KORVA_USER", "QZW2740");
    // Passing false sets LIVRE with no password, so SET ROLE LIVRE needs no IDENTIFIED BY.
    // KORVA_USER is refused both with a wrong password and with none, and the wrong password is
    // not echoed in the message.
    UserStore::SetRolePassword(db.Db(), "LIVRE", "", false);
    db.Run("SET ROLE KORVA_USER IDENTIFIED BY QZW2740");
    db.Run("SET ROLE LIVRE");
    const std::string wrong = ErrorOf([&] { db.Run("SET ROLE KORVA_USER IDENTIFIED BY QZW2741"); });
    EXPECT_NE(wrong.find("ORA-01979"), std::string::npos) << wrong;
    EXPECT_EQ(wrong.find("QZW2741"), std::string::npos) << wrong;
    EXPECT_NE(ErrorOf([&] { db.Run("SET ROLE KORVA_USER"); }).find("ORA-01979"), std::string::npos);
    EXPECT_NE(ErrorOf([&] { db.Run("SET ROLE OUTRO IDENTIFIED BY x"); }).find("ORA-01919"), std::string::npos);
}

TEST(BridgeSession, TemporaryTableRowsBelongToTheirSession)
{
    BridgeTestDatabase db;
    db.Run("CREATE GLOBAL TEMPORARY TABLE KORVA.KORVA_SESSION (NAME VARCHAR2(100), C_VALUE VARCHAR2(4000), "
           "N_VALUE NUMBER) ON COMMIT PRESERVE ROWS");
    // The other connection's insert and delete touch only its own rows, so this connection still
    // sees its two rows, then updates and deletes them alone.
    Connection other(db.Open());
    db.Run("INSERT INTO KORVA.KORVA_SESSION VALUES ('*BDE*LANGUAGE', '2', 1)");
    db.Run("INSERT INTO KORVA.KORVA_SESSION VALUES ('*BDE*USER NAME', 'abc', 2)");
    oracle_bridge::BridgeExecutor::Run(other.get(), "INSERT INTO KORVA.KORVA_SESSION VALUES ('*BDE*LANGUAGE', '3', 1)");
    oracle_bridge::BridgeExecutor::Run(other.get(), "delete korva.korva_session where name like '*BDE*%'");
    const auto mine = db.Run("select * from korva.korva_session where name like '*BDE*%' order by n_value");
    ASSERT_EQ(mine.rows.size(), 2u);
    EXPECT_EQ(mine.columns, (std::vector<std::string>{"NAME", "C_VALUE", "N_VALUE"}));
    EXPECT_EQ(mine.rows[1][1].AsString(), "abc");
    db.Run("UPDATE KORVA.KORVA_SESSION SET C_VALUE = 'xyz' WHERE N_VALUE = 2");
    EXPECT_EQ(db.Text("SELECT C_VALUE FROM KORVA.KORVA_SESSION WHERE N_VALUE = 2"), "xyz");
    db.Run("delete korva.korva_session where name like '*BDE*%'");
    EXPECT_EQ(db.Text("SELECT COUNT(*) FROM KORVA.KORVA_SESSION"), "0");
}

}  // namespace
