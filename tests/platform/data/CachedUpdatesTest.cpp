/*
 * Runs TQuery with cached updates against the PACOTE table that DataTest prepares, which the tests
 * expect to hold 1=UM, 2=DOIS and 3=TRES. Edits, inserts and deletes stay in memory until
 * ApplyUpdates runs the update object's statement for each change. CommitUpdates then clears the
 * cache and CancelUpdates restores the rows as read. The tests cover failures, rollback by the
 * caller, comment-only statements and blobs, and read the stored rows back through Table().
 */
#include "DataTestSupport.h"

#include "platform/core/Exceptions.h"
#include "platform/data/TQuery.h"
#include "platform/data/TUpdateSQL.h"

#include <gtest/gtest.h>

namespace {

// The package list as the list window holds it: cached updates through an update object
// whose statements carry :COLUMN and :OLD_COLUMN markers.
class CachedUpdatesTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        // :ID takes the field's current value and :OLD_ID the value read from the database, so a
        // row whose key was changed is still found.
        upd_.InsertSQL().Assign(TStringList{"insert into PACOTE", "  (ID, DESCRICAO)", "values", "  (:ID, :DESCRICAO)"});
        upd_.ModifySQL().Assign(TStringList{"update PACOTE", "set", "  ID = :ID,", "  DESCRICAO = :DESCRICAO", "where",
                                            "  ID = :OLD_ID"});
        upd_.DeleteSQL().Assign(TStringList{"delete from PACOTE", "where", "  ID = :OLD_ID"});
        q_.SetDatabaseName("Data_Base");
        q_.SQL().Add("SELECT ID, DESCRICAO FROM PACOTE ORDER BY ID");
        q_.SetCachedUpdates(true);
        q_.SetUpdateObject(&upd_);
        q_.Open();
    }

    void SetDescription(const char* text)
    {
        q_.Edit();
        q_.FieldByName("DESCRICAO").SetAsString(text);
        q_.Post();
    }

    // group_concat over the ordered subquery lists the rows in key order, e.g.
    // "1=UM,2=DOIS,3=TRES".
    std::string Table() { return Value("SELECT group_concat(ID || '=' || DESCRICAO, ',') FROM (SELECT * FROM PACOTE ORDER BY ID)"); }

    TUpdateSQL upd_;
    TQuery q_;
};

TEST_F(CachedUpdatesTest, ApplyRunsEveryKindWithNewAndOldValues)
{
    q_.First();
    q_.Edit();
    // The changes made: row 1 becomes 10=DEZ, row 2 is deleted and 4=QUATRO is appended.
    q_.FieldByName("ID").SetAsFloat(10);  // a changed key: the statement finds the row by its old key
    q_.FieldByName("DESCRICAO").SetAsString("DEZ");
    q_.Post();
    q_.Next();
    q_.Delete();
    q_.Append();
    q_.FieldByName("ID").SetAsFloat(4);
    q_.FieldByName("DESCRICAO").SetAsString("QUATRO");
    q_.Post();
    // Nothing reaches the table before ApplyUpdates.
    EXPECT_EQ(Table(), "1=UM,2=DOIS,3=TRES");
    q_.ApplyUpdates();
    EXPECT_EQ(Table(), "3=TRES,4=QUATRO,10=DEZ");
    // ApplyUpdates writes to the table but leaves the cache pending; only CommitUpdates clears it.
    EXPECT_TRUE(q_.UpdatesPending());
    q_.CommitUpdates();
    EXPECT_FALSE(q_.UpdatesPending());
    // The three rows left are 10, 3 and 4.
    EXPECT_EQ(q_.RecordCount(), 3);
}

TEST_F(CachedUpdatesTest, AFailingUpdateAppliesNothingAndKeepsTheCache)
{
    SetDescription("PRIMEIRO");
    q_.Next();
    q_.Edit();
    q_.FieldByName("DESCRICAO").Clear();  // refused by NOT NULL
    q_.Post();
    // The second statement fails, and the first edit is not stored either: an apply writes
    // everything or nothing.
    EXPECT_TRUE(RaisesDbError([&] { q_.ApplyUpdates(); }, "NOT NULL"));
    EXPECT_EQ(Table(), "1=UM,2=DOIS,3=TRES");
    EXPECT_TRUE(q_.UpdatesPending());
    // The cache keeps the refused null value, so it can be corrected and applied again.
    EXPECT_TRUE(q_.FieldByName("DESCRICAO").IsNull());
    SetDescription("SEGUNDO");
    q_.ApplyUpdates();
    q_.CommitUpdates();
    EXPECT_EQ(Table(), "1=PRIMEIRO,2=SEGUNDO,3=TRES");
}

// A failure that takes the whole transaction with it leaves no unit to roll back to: the
// failure itself still reaches the caller, and the next apply works.
TEST_F(CachedUpdatesTest, AnUpdateThatEndsTheWholeTransactionReportsItsOwnFailure)
{
    // The trigger's RAISE(ROLLBACK) aborts the whole transaction rather than just the failing
    // statement.
    RawExec(file_, "CREATE TRIGGER RECUSA BEFORE UPDATE ON PACOTE WHEN NEW.DESCRICAO = 'RECUSADO' "
                   "BEGIN SELECT RAISE(ROLLBACK, 'recusado pelo servidor'); END");
    SetDescription("RECUSADO");
    // The message checked is the trigger's own text.
    EXPECT_TRUE(RaisesDbError([&] { q_.ApplyUpdates(); }, "recusado pelo servidor"));
    EXPECT_EQ(Table(), "1=UM,2=DOIS,3=TRES");
    SetDescription("ACEITO");
    // The cache now holds the ACEITO edit, and this apply succeeds.
    q_.ApplyUpdates();
    q_.CommitUpdates();
    EXPECT_EQ(Table(), "1=ACEITO,2=DOIS,3=TRES");
}

TEST_F(CachedUpdatesTest, ARolledBackTransactionCanBeAppliedAgain)
{
    // The apply runs inside the caller's transaction. Rolling it back undoes the table, but the
    // cache keeps the edit because CommitUpdates was not called.
    db_->StartTransaction();
    SetDescription("TENTATIVA");
    q_.ApplyUpdates();
    db_->Rollback();
    EXPECT_EQ(Table(), "1=UM,2=DOIS,3=TRES");
    EXPECT_EQ(q_.FieldByName("DESCRICAO").AsString(), "TENTATIVA");
    db_->StartTransaction();
    q_.ApplyUpdates();
    db_->Commit();
    q_.CommitUpdates();
    EXPECT_EQ(Table(), "1=TENTATIVA,2=DOIS,3=TRES");
}

TEST_F(CachedUpdatesTest, CancelRestoresTheRowsAsReadInTheirOrder)
{
    // The changes made: row 2 is modified, row 1 is deleted, a new row is inserted and the last
    // row, TRES, is deleted.
    q_.Next();
    SetDescription("MUDOU");
    q_.First();
    q_.Delete();
    q_.Insert();
    q_.FieldByName("DESCRICAO").SetAsString("NOVO");
    q_.Post();
    q_.Last();
    q_.Delete();
    q_.CancelUpdates();
    EXPECT_FALSE(q_.UpdatesPending());
    ASSERT_EQ(q_.RecordCount(), 3);
    std::vector<std::string> rows;
    // All three original rows are back in their read order, and the inserted row is gone.
    for (int i = 0; i < q_.FetchedCount(); ++i) rows.push_back(q_.CellValue(i, 1).AsString());
    EXPECT_EQ(rows, (std::vector<std::string>{"UM", "DOIS", "TRES"}));
    // After the cancel, an apply changes nothing.
    q_.ApplyUpdates();
    EXPECT_EQ(Table(), "1=UM,2=DOIS,3=TRES");
}

TEST_F(CachedUpdatesTest, DeletingAnUnappliedInsertLeavesNothingToApply)
{
    q_.Append();
    q_.FieldByName("ID").SetAsFloat(5);
    q_.FieldByName("DESCRICAO").SetAsString("CINCO");
    q_.Post();
    // A row that was appended and deleted before any apply leaves nothing to apply, not even a
    // delete.
    q_.Delete();
    EXPECT_FALSE(q_.UpdatesPending());
}

TEST_F(CachedUpdatesTest, AStatementThatChangesNoRowFails)
{
    // The row is removed directly in the database, so the update's WHERE matches no row. The apply
    // fails with "Update failed" and keeps the cache.
    RawExec(file_, "DELETE FROM PACOTE WHERE ID = 1");
    SetDescription("SUMIU");
    EXPECT_TRUE(RaisesDbError([&] { q_.ApplyUpdates(); }, "Update failed"));
    EXPECT_TRUE(q_.UpdatesPending());
}

TEST_F(CachedUpdatesTest, CommentOnlyStatementsKeepTheRowsInMemory)
{
    // Statements holding only comments let the set accept every kind of change without writing to
    // any table.
    TUpdateSQL memory;
    memory.InsertSQL().Add("/* inserido para permitir inserir */");
    memory.ModifySQL().Add("/* inserido para permitir alterar */");
    memory.DeleteSQL().Add("/* inserido para permitir excluir */");
    TQuery criteria("Data_base");
    criteria.SQL().Assign(TStringList{"select  rpad(' ',2) conector, ", "           rpad(' ',30) campo,", "    from PACOTE",
                                      "where 1 = 0"});
    // "where 1 = 0" opens an empty set that still has the CONECTOR and CAMPO columns.
    criteria.SQL().Assign(TStringList{"select  '  ' CONECTOR, ", "        'x' CAMPO", "    from PACOTE", "where 1 = 0"});
    criteria.SetCachedUpdates(true);
    criteria.SetUpdateObject(&memory);
    criteria.Open();
    for (const char* field : {"A", "B"}) {
        criteria.Append();
        criteria.FieldByName("CONECTOR").SetAsString("E");
        criteria.FieldByName("CAMPO").SetAsString(field);
        criteria.Post();
    }
    criteria.First();
    criteria.Edit();
    criteria.FieldByName("CONECTOR").SetAsString("OU");
    criteria.Post();
    criteria.Last();
    criteria.Delete();
    // The rows appended, edited and deleted stay in memory: after the last row's delete, one row
    // remains, with the edit.
    criteria.ApplyUpdates();
    criteria.CommitUpdates();
    EXPECT_EQ(criteria.RecordCount(), 1);
    EXPECT_EQ(criteria.FieldByName("CONECTOR").AsString(), "OU");
    EXPECT_EQ(Table(), "1=UM,2=DOIS,3=TRES");
    criteria.Close();
    criteria.Open();
    EXPECT_TRUE(criteria.IsEmpty());  // closing drops the cached rows
}

TEST_F(CachedUpdatesTest, ApplyUpdatesPostsTheRecordUnderEdit)
{
    q_.Edit();
    q_.FieldByName("DESCRICAO").SetAsString("SEM POST");
    // ApplyUpdates first posts the record still under edit, which returns the set to browse, and
    // then writes it.
    q_.ApplyUpdates();
    EXPECT_EQ(q_.State(), dsBrowse);
    EXPECT_EQ(Value("SELECT DESCRICAO FROM PACOTE WHERE ID = 1"), "SEM POST");
}

TEST_F(CachedUpdatesTest, BlobFieldsTravelThroughTheUpdateObject)
{
    TUpdateSQL upd;
    // Only ModifySQL is set, which is enough because this test only edits a row.
    upd.ModifySQL().Add("UPDATE PACOTE SET LOGO = :LOGO, ARQUIVO = :ARQUIVO WHERE ID = :OLD_ID");
    TQuery q("Data_Base");
    q.SQL().Add("SELECT ID, LOGO, ARQUIVO FROM PACOTE WHERE ID = 3");
    q.SetCachedUpdates(true);
    q.SetUpdateObject(&upd);
    q.Open();
    q.Edit();
    q.FieldByName("LOGO").SetAsBytes(Bytes{0, 1, 2});
    q.FieldByName("ARQUIVO").SetAsString("~DGR:LOGO.GRF,4,1,FF00FF00");
    q.Post();
    q.ApplyUpdates();
    // The bytes 0, 1, 2 come back as hex 000102, and the text is stored exactly as given.
    EXPECT_EQ(Value("SELECT hex(LOGO) || ' ' || ARQUIVO FROM PACOTE WHERE ID = 3"), "000102 ~DGR:LOGO.GRF,4,1,FF00FF00");
}

}  // namespace
