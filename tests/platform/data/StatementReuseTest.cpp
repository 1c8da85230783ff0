/*
 * Drives TQuery through a routine stored in KORVA_ROTINA, schema and setting changes, and a second
 * cursor on the same text. Each test checks the result after the change. SetUp stores one function
 * whose body adds one to its argument. Call runs it through a fresh query each time, so the result
 * shows which body the connection used.
 */
#include "DataTestSupport.h"

#include "platform/core/TDateTime.h"
#include "platform/data/TQuery.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// Prepared statements are kept by the connection and used again for the same text: these
// tests show that a kept statement never serves stale routines, settings or columns, and
// never takes the place of one an open cursor is still reading.
class StatementReuseTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        RawExec(file_, "INSERT INTO KORVA_ROTINA VALUES ('KORVA.PKG_T.VALOR', 'FUNCTION', 'P_X', "
                       "'SELECT :P_X + 1 FROM DUAL')");
    }

    std::string Call(int x)
    {
        TQuery q("Data_Base");
        q.SQL().Add("SELECT KORVA.PKG_T.VALOR(:X) V FROM DUAL");
        q.ParamByName("X").SetAsInteger(x);
        q.Open();
        return q.Fields(0).AsString();
    }
};

// Written schema-qualified for db_->Execute, while RawExec on the file uses the bare table name.
const char* const kTimesTen = "UPDATE KORVA.KORVA_ROTINA SET CORPO = 'SELECT :P_X * 10 FROM DUAL' "
                              "WHERE NOME = 'KORVA.PKG_T.VALOR'";

TEST_F(StatementReuseTest, ARoutineChangedInTheDatabaseIsSeenByTheNextCall)
{
    struct Case {
        const char* who;
        std::function<void(TDatabase&, const std::string&)> change;
    };
    const Case cases[] = {
        {"this connection", [](TDatabase& db, const std::string&) { db.Execute(kTimesTen); }},
        {"another connection",
         [](TDatabase&, const std::string& file) {
             RawExec(file, "UPDATE KORVA_ROTINA SET CORPO = 'SELECT :P_X * 10 FROM DUAL' WHERE NOME = 'KORVA.PKG_T.VALOR'");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        // Each case starts again from the add-one body, so the second case does not inherit the
        // first change.
        RawExec(file_, "UPDATE KORVA_ROTINA SET CORPO = 'SELECT :P_X + 1 FROM DUAL' WHERE NOME = 'KORVA.PKG_T.VALOR'");
        EXPECT_EQ(Call(4), "5");
        EXPECT_EQ(Call(5), "6");
        c.change(*db_, file_);
        EXPECT_EQ(Call(4), "40");
    }
}

TEST_F(StatementReuseTest, ARoutineChangeRolledBackIsForgotten)
{
    EXPECT_EQ(Call(2), "3");
    db_->StartTransaction();
    // Inside the transaction the changed body is seen; after Rollback the add-one body answers
    // again.
    db_->Execute(kTimesTen);
    EXPECT_EQ(Call(2), "20");
    db_->Rollback();
    EXPECT_EQ(Call(2), "3");
    RawExec(file_, "DELETE FROM KORVA_ROTINA WHERE NOME = 'KORVA.PKG_T.VALOR'");
    // With the routine deleted, the call fails as undeclared instead of running a kept copy.
    EXPECT_TRUE(RaisesDbError([&] { Call(2); }, "must be declared"));
}

TEST_F(StatementReuseTest, AReusedTextNeverDisturbsAnOpenCursor)
{
    FillBig(3000);
    const char* sql = "SELECT ID FROM BIG WHERE ID >= :DESDE ORDER BY ID";
    TQuery reading("Data_Base");
    reading.SQL().Add(sql);
    reading.ParamByName("DESDE").SetAsInteger(1);
    reading.Open();
    ASSERT_FALSE(reading.AllFetched());
    reading.MoveBy(9);
    ASSERT_EQ(reading.Fields(0).AsInteger(), 10);
    // The same text, bound otherwise, opened, read and closed twice while the first reads on.
    for (int from : {2990, 2995}) {
        TQuery other("Data_Base");
        other.SQL().Add(sql);
        other.ParamByName("DESDE").SetAsInteger(from);
        int rows = 0;
        for (other.Open(); !other.Eof(); other.Next()) ++rows;
        // IDs run 1 to 3000, so starting at 2990 yields 11 rows and 2995 yields 6.
        EXPECT_EQ(rows, 3001 - from);
    }
    int expected = 10;
    for (; !reading.Eof(); reading.Next()) {
        if (reading.Fields(0).AsInteger() != expected) break;
        ++expected;
    }
    // Reaching 3001 means the first cursor read every ID from 10 to 3000 in order, with none
    // skipped or taken from the other runs.
    EXPECT_EQ(expected, 3001);
}

TEST_F(StatementReuseTest, AKeptStatementFollowsASchemaChange)
{
    const char* sql = "SELECT * FROM PACOTE WHERE ID = 1";
    TQuery q("Data_Base");
    q.SQL().Add(sql);
    q.Open();
    const int before = q.FieldCount();
    q.Close();
    RawExec(file_, "ALTER TABLE PACOTE ADD COLUMN PESO NUMBER DEFAULT 7");
    q.Open();
    ASSERT_EQ(q.FieldCount(), before + 1);
    EXPECT_EQ(q.FieldByName("PESO").AsInteger(), 7);
    q.Close();
    RawExec(file_, "DROP TABLE PACOTE");
    // After the table is dropped the kept text does not run, and Open reports the missing table.
    EXPECT_TRUE(RaisesDbError([&] { q.Open(); }, "no such table"));
}

TEST_F(StatementReuseTest, TheServerClockFollowsItsOffsetFromOneStatementToTheNext)
{
    const auto sysdate = [&] {
        TQuery q("Data_Base");
        q.SQL().Add("SELECT SYSDATE FROM DUAL");
        q.Open();
        return q.Fields(0).AsDateTime().Val;
    };
    const double base = sysdate();
    // One minute is 1/1440 of a day; with no offset, SYSDATE is within a minute of the local
    // clock.
    EXPECT_LT(std::fabs(base - Now().Val), 1.0 / 1440);
    RawExec(file_, "INSERT OR REPLACE INTO korva$setting (name, value) VALUES ('SERVER_CLOCK_OFFSET_DAYS', 2)");
    // A setting row written from outside shifts the next statement's SYSDATE by two days, and
    // deleting it puts the clock back.
    EXPECT_NEAR(sysdate() - base, 2.0, 1.0 / 1440);
    RawExec(file_, "DELETE FROM korva$setting WHERE name = 'SERVER_CLOCK_OFFSET_DAYS'");
    EXPECT_NEAR(sysdate() - base, 0.0, 1.0 / 1440);
}

TEST_F(StatementReuseTest, ClosingTheDatabaseLeavesNoStatementHoldingTheFile)
{
    EXPECT_EQ(Call(1), "2");
    TQuery q("Data_Base");
    q.SQL().Add("SELECT ID FROM PACOTE ORDER BY ID");
    q.Open();
    // Closed while q still has an open cursor and after a routine call, so neither statement may
    // outlive the connection.
    db_->Close();
    // Leaving WAL needs every other connection to the file gone.
    EXPECT_EQ(RawValue(file_, "PRAGMA journal_mode=DELETE"), "delete");
}

}  // namespace
