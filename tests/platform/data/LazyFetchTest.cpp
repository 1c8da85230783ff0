/*
 * Checks that a query over BIG reads rows from its cursor only as they are reached, by moving,
 * Locate or FetchMore, and that reading cells by row and column never moves the current record.
 * SetUp fills ten thousand rows and prepares one ordered SELECT that each test opens.
 */
#include "DataTestSupport.h"

#include "platform/data/TQuery.h"

#include <gtest/gtest.h>

namespace {

class LazyFetchTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        FillBig(10000);
        q_.SetDatabaseName("Data_Base");
        q_.SQL().Add("SELECT ID, NOME FROM BIG ORDER BY ID");
    }
    TQuery q_;
};

TEST_F(LazyFetchTest, RowsArriveOnlyAsTheyAreReached)
{
    q_.Open();
    EXPECT_EQ(q_.FetchedCount(), 1);
    EXPECT_FALSE(q_.AllFetched());
    q_.MoveBy(49);
    EXPECT_EQ(q_.FieldByName("ID").AsInteger(), 50);
    // Forty-nine steps from row one reach ID 50, and exactly fifty rows are fetched, with no
    // read-ahead batch.
    EXPECT_EQ(q_.FetchedCount(), 50);
    EXPECT_TRUE(q_.Locate("ID", Variant(75)));
    EXPECT_EQ(q_.FetchedCount(), 75);
}

TEST_F(LazyFetchTest, GridAccessNeverMovesTheCurrentRecord)
{
    q_.Open();
    q_.MoveBy(4);
    EXPECT_EQ(q_.FetchMore(100), 100);
    // Open and MoveBy(4) had fetched five rows, so a hundred more make 105.
    EXPECT_EQ(q_.FetchedCount(), 105);
    EXPECT_EQ(q_.CellValue(104, 1), Variant("N105"));
    EXPECT_EQ(q_.CurrentRow(), 4);
    EXPECT_EQ(q_.RecordCount(), 10000);
    EXPECT_TRUE(q_.AllFetched());
    EXPECT_EQ(q_.FetchMore(10), 0);
    EXPECT_EQ(q_.CurrentRow(), 4);
    EXPECT_EQ(q_.FieldByName("ID").AsInteger(), 5);
    q_.MoveTo(9999);
    EXPECT_EQ(q_.FieldByName("NOME").AsString(), "N10000");
    EXPECT_THROW(q_.CellValue(10000, 0), EListError);
}

TEST_F(LazyFetchTest, LastFetchesEverythingAndEndsOnTheLastRow)
{
    q_.Open();
    q_.Last();
    EXPECT_TRUE(q_.AllFetched());
    EXPECT_EQ(q_.FieldByName("ID").AsInteger(), 10000);
    EXPECT_EQ(q_.RecNo(), 10000);
}

}  // namespace
