/*
 * Tests record editing on TQuery datasets over PACOTE: edit, insert, append, delete, cancel and
 * post, together with the dataset states, modified flags, event order and effect on the table.
 * Most tests use q_, opened in SetUp with cached updates, so posts stay in the dataset's cache.
 * Value and Count read over a separate connection and keep seeing the three original rows. The
 * last two tests cover a query with neither cache nor update object, which is read-only, and one
 * with a TUpdateSQL, whose posts write at once.
 */
#include "DataTestSupport.h"

#include "platform/core/Exceptions.h"
#include "platform/data/TQuery.h"
#include "platform/data/TUpdateSQL.h"

#include <gtest/gtest.h>

namespace {

// A query over PACOTE whose changes stay in its cache.
class EditingTest : public DataTest {
protected:
    void SetUp() override
    {
        // The base fixture must create the database first, because q_ finds it by name when it
        // opens.
        DataTest::SetUp();
        q_.SetDatabaseName("Data_Base");
        q_.SQL().Add("SELECT ID, DESCRICAO, LOGO FROM PACOTE ORDER BY ID");
        q_.SetCachedUpdates(true);
        q_.Open();
    }

    std::vector<std::string> Descriptions()
    {
        // FetchedCount counts only rows loaded so far, so FetchMore runs until it returns 0, which
        // loads every row.
        while (q_.FetchMore(100) > 0) {
        }
        std::vector<std::string> out;
        // Column 1 is DESCRICAO in q_'s SELECT.
        for (int i = 0; i < q_.FetchedCount(); ++i) out.push_back(q_.CellValue(i, 1).AsString());
        return out;
    }

    TQuery q_;
};

TEST_F(EditingTest, EditKeepsOldValuesAndModifiedFlags)
{
    q_.Next();
    q_.Edit();
    EXPECT_EQ(q_.State(), dsEdit);
    EXPECT_FALSE(q_.Modified());
    // Writing the same value still marks the field as modified.
    q_.FieldByName("DESCRICAO").SetAsString("DOIS");  // the same value, written again
    EXPECT_TRUE(q_.FieldByName("DESCRICAO").Modified());
    EXPECT_FALSE(q_.FieldByName("ID").Modified());
    q_.FieldByName("DESCRICAO").SetAsString("NOVO");
    EXPECT_EQ(q_.FieldByName("DESCRICAO").OldValue(), Variant("DOIS"));
    EXPECT_EQ(q_.CellValue(1, 1), Variant("NOVO"));  // a grid sees the typed value
    q_.Cancel();
    EXPECT_EQ(q_.State(), dsBrowse);
    EXPECT_EQ(q_.FieldByName("DESCRICAO").AsString(), "DOIS");
    EXPECT_FALSE(q_.UpdatesPending());

    q_.Edit();
    q_.FieldByName("DESCRICAO").SetAsString("NOVO");
    q_.Post();
    EXPECT_EQ(q_.FieldByName("DESCRICAO").AsString(), "NOVO");
    // OldValue keeps the value as read after Post, while the table still holds DOIS.
    EXPECT_EQ(q_.FieldByName("DESCRICAO").OldValue(), Variant("DOIS"));  // as read, until committed
    EXPECT_EQ(q_.UpdateStatus(), usModified);
    EXPECT_TRUE(q_.UpdatesPending());
    EXPECT_EQ(Value("SELECT DESCRICAO FROM PACOTE WHERE ID = 2"), "DOIS");
}

TEST_F(EditingTest, WritingNeedsEditStateAndAConvertibleValue)
{
    EXPECT_TRUE(RaisesDbError([&] { q_.FieldByName("DESCRICAO").SetAsString("X"); }, "not in edit or insert mode"));
    q_.Edit();
    EXPECT_THROW(q_.FieldByName("ID").SetAsString("abc"), EConvertError);
    // An empty string sets NULL rather than failing conversion.
    q_.FieldByName("ID").SetAsString("");
    EXPECT_TRUE(q_.FieldByName("ID").IsNull());
    q_.FieldByName("ID").SetAsString("7");
    // The numeric column stores 7 as a double.
    EXPECT_EQ(q_.FieldByName("ID").Value(), Variant(7.0));
}

TEST_F(EditingTest, InsertGoesBeforeTheCurrentRecordAndAppendAfterTheLast)
{
    q_.Next();
    q_.Insert();
    EXPECT_EQ(q_.State(), dsInsert);
    // Insert on record 2 places the new record at position 2, before DOIS.
    EXPECT_EQ(q_.RecNo(), 2);
    EXPECT_TRUE(q_.FieldByName("ID").OldValue().IsNull());
    q_.FieldByName("DESCRICAO").SetAsString("ANTES");
    q_.Post();
    q_.Append();
    q_.FieldByName("DESCRICAO").SetAsString("FIM");
    q_.Post();
    EXPECT_EQ(Descriptions(), (std::vector<std::string>{"UM", "ANTES", "DOIS", "TRES", "FIM"}));
    EXPECT_EQ(q_.RecNo(), 5);
    q_.First();
    q_.Insert();
    q_.Cancel();
    // Cancelling an insert returns to the record that was current and leaves the count at 5.
    EXPECT_EQ(q_.RecNo(), 1);
    EXPECT_EQ(q_.FieldByName("DESCRICAO").AsString(), "UM");
    EXPECT_EQ(q_.RecordCount(), 5);
}

TEST_F(EditingTest, MovingAwayPostsAChangedRecordAndDropsAnUntouchedOne)
{
    q_.Edit();
    q_.FieldByName("DESCRICAO").SetAsString("MUDOU");
    // Moving away posts the pending edit, which returns the dataset to browse.
    q_.Next();
    EXPECT_EQ(q_.State(), dsBrowse);
    EXPECT_EQ(q_.CellValue(0, 1), Variant("MUDOU"));
    q_.Append();
    // The appended record was never written to, so leaving it drops it and the count stays 3.
    q_.First();
    EXPECT_EQ(q_.RecordCount(), 3);
}

TEST_F(EditingTest, EditOnAnEmptyDataSetInserts)
{
    TQuery empty("Data_Base");
    empty.SQL().Add("SELECT ID, DESCRICAO FROM PACOTE WHERE 1 = 0");
    empty.SetCachedUpdates(true);
    int inserts = 0;
    empty.AfterInsert = [&](TDataSet& ds) {
        ++inserts;
        ds.FieldByName("ID").SetAsFloat(42);
    };
    empty.Open();
    // Edit on an empty dataset starts an insert instead.
    empty.Edit();
    EXPECT_EQ(empty.State(), dsInsert);
    EXPECT_EQ(inserts, 1);
    EXPECT_TRUE(empty.Modified());  // the key set after insert counts as a change
    EXPECT_FALSE(empty.IsEmpty());
}

TEST_F(EditingTest, DeleteMovesToTheNextRecord)
{
    q_.Next();
    q_.Delete();
    EXPECT_EQ(q_.FieldByName("DESCRICAO").AsString(), "TRES");
    // After TRES, the last record, is deleted, the cursor moves back to UM.
    q_.Delete();
    EXPECT_EQ(q_.FieldByName("DESCRICAO").AsString(), "UM");
    q_.Delete();
    EXPECT_TRUE(q_.IsEmpty());
    EXPECT_TRUE(RaisesDbError([&] { q_.Delete(); }, "empty dataset"));
    // The deletes stay in the cache, so the table keeps its three rows.
    EXPECT_EQ(Count("PACOTE"), 3);
}

TEST_F(EditingTest, EventsRunInTheirOrder)
{
    std::vector<std::string> log;
    auto record = [&](const char* name) { return [&log, name](TDataSet&) { log.push_back(name); }; };
    q_.BeforeInsert = record("BeforeInsert");
    q_.OnNewRecord = record("OnNewRecord");
    q_.AfterInsert = record("AfterInsert");
    q_.BeforePost = record("BeforePost");
    q_.AfterPost = record("AfterPost");
    q_.BeforeDelete = record("BeforeDelete");
    q_.AfterDelete = record("AfterDelete");
    q_.AfterScroll = record("AfterScroll");
    q_.BeforeOpen = record("BeforeOpen");
    q_.AfterOpen = record("AfterOpen");
    q_.Insert();
    q_.FieldByName("ID").SetAsFloat(9);
    q_.Post();
    q_.Delete();
    q_.Close();
    q_.Open();
    // Insert and Delete each end with AfterScroll, and Close logs nothing because no close events
    // are set.
    EXPECT_EQ(log, (std::vector<std::string>{"BeforeInsert", "OnNewRecord", "AfterInsert", "AfterScroll", "BeforePost",
                                             "AfterPost", "BeforeDelete", "AfterDelete", "AfterScroll", "BeforeOpen",
                                             "AfterOpen", "AfterScroll"}));
}

TEST_F(EditingTest, AQueryWithoutCacheOrUpdateObjectIsReadOnly)
{
    TQuery ro("Data_Base");
    ro.SQL().Add("SELECT ID FROM PACOTE");
    ro.Open();
    EXPECT_FALSE(ro.CanModify());
    EXPECT_TRUE(RaisesDbError([&] { ro.Edit(); }, "read-only"));
    EXPECT_TRUE(RaisesDbError([&] { ro.Delete(); }, "read-only"));
}

TEST_F(EditingTest, WithoutCacheAPostWritesAtOnceAndAFailedOneStaysInEdit)
{
    TUpdateSQL upd;
    // :OLD_ID binds the key as read, so the row is found even if ID was edited.
    upd.ModifySQL().Add("UPDATE PACOTE SET DESCRICAO = :DESCRICAO WHERE ID = :OLD_ID");
    upd.DeleteSQL().Add("DELETE FROM PACOTE WHERE ID = :OLD_ID");
    TQuery live("Data_Base");
    live.SQL().Add("SELECT ID, DESCRICAO FROM PACOTE ORDER BY ID");
    live.SetUpdateObject(&upd);
    live.Open();
    live.Edit();
    live.FieldByName("DESCRICAO").SetAsString("GRAVADO");
    live.Post();
    EXPECT_EQ(Value("SELECT DESCRICAO FROM PACOTE WHERE ID = 1"), "GRAVADO");
    live.Edit();
    live.FieldByName("DESCRICAO").Clear();  // NOT NULL in the table
    EXPECT_TRUE(RaisesDbError([&] { live.Post(); }, "NOT NULL"));
    // A failed post keeps the record in edit and leaves the table row unchanged.
    EXPECT_EQ(live.State(), dsEdit);
    EXPECT_EQ(Value("SELECT DESCRICAO FROM PACOTE WHERE ID = 1"), "GRAVADO");
    live.Cancel();
    live.Delete();
    EXPECT_EQ(Count("PACOTE"), 2);
    // The Delete runs DeleteSQL at once and moves to the next row, ID 2.
    EXPECT_EQ(live.FieldByName("ID").AsInteger(), 2);
}

}  // namespace
