/*
 * Checks what a TDataSource passes from a TQuery to its links, using RecordingLink to log each
 * callback in the order it arrives. The fixture opens nothing; it builds a query on PACOTE with
 * cached updates, puts a source over it, attaches the link and clears what attaching logged. The
 * tests cover the order of notifications, AutoEdit, the source's own events, nested
 * DisableControls, bookmarks after rows move, and a link that outlives its query and source.
 */
#include "DataTestSupport.h"

#include "platform/data/TDataLink.h"
#include "platform/data/TDataSource.h"
#include "platform/data/TQuery.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Writes down every notification, and on UpdateData hands its pending text to DESCRICAO.
class RecordingLink : public TDataLink {
public:
    // Active() is read inside the callback, so it already shows the new state.
    void ActiveChanged() override { log.push_back(Active() ? "active" : "inactive"); }
    void DataSetChanged() override { log.push_back("changed"); }
    void DataSetScrolled(int distance) override { log.push_back("scrolled " + std::to_string(distance)); }
    void RecordChanged(TField* field) override { log.push_back("record " + (field ? field->FieldName() : "*")); }
    // The state is logged as its number: the tests expect 2 after Edit and 1 after Post.
    void EditingChanged() override { log.push_back("state " + std::to_string(DataSet()->State())); }
    void UpdateData() override
    {
        log.push_back("update");
        // Post calls UpdateData before storing the record, so the pending text is stored with it
        // and shows up as a DESCRICAO record change.
        if (!pending.empty()) DataSet()->FieldByName("DESCRICAO").SetAsString(pending);
        pending.clear();
    }
    void RowsFetched() override { log.push_back("fetched"); }

    // Swapping the log out means each check sees only what arrived since the last Take.
    std::vector<std::string> Take()
    {
        std::vector<std::string> out;
        out.swap(log);
        return out;
    }

    std::vector<std::string> log;
    std::string pending;
};

class DataSourceTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        q_ = std::make_unique<TQuery>("Data_Base");
        q_->SQL().Add("SELECT ID, DESCRICAO FROM PACOTE ORDER BY ID");
        q_->SetCachedUpdates(true);
        source_ = std::make_unique<TDataSource>(q_.get());
        link_.SetDataSource(source_.get());
        link_.Take();
    }

    std::unique_ptr<TQuery> q_;
    std::unique_ptr<TDataSource> source_;
    RecordingLink link_;
};

TEST_F(DataSourceTest, LinksHearEveryKindOfChange)
{
    q_->Open();
    // Opening reports the fetched rows before the active change.
    EXPECT_EQ(link_.Take(), (std::vector<std::string>{"fetched", "active"}));
    q_->Next();
    EXPECT_EQ(link_.Take(), (std::vector<std::string>{"fetched", "scrolled 1"}));
    // The link asks for edit mode, and the call returns true when the query enters it.
    EXPECT_TRUE(link_.Edit());
    EXPECT_EQ(link_.Take(), (std::vector<std::string>{"state 2"}));
    q_->FieldByName("ID").SetAsFloat(20);
    EXPECT_EQ(link_.Take(), (std::vector<std::string>{"record ID"}));
    link_.pending = "DIGITADO";
    q_->Post();
    // On Post the link first hands over its pending data, then hears the field change, the return
    // to browse and a data set change.
    EXPECT_EQ(link_.Take(), (std::vector<std::string>{"update", "record DESCRICAO", "state 1", "changed"}));
    EXPECT_EQ(q_->FieldByName("DESCRICAO").AsString(), "DIGITADO");
    q_->Close();
    EXPECT_EQ(link_.Take(), (std::vector<std::string>{"inactive"}));
}

TEST_F(DataSourceTest, EditFromALinkFollowsAutoEdit)
{
    q_->Open();
    source_->SetAutoEdit(false);
    // With AutoEdit off, a link's Edit is refused and the query stays in browse.
    EXPECT_FALSE(link_.Edit());
    EXPECT_EQ(q_->State(), dsBrowse);
    source_->SetAutoEdit(true);
    EXPECT_TRUE(link_.Edit());
}

TEST_F(DataSourceTest, SourceEventsFollowDataAndState)
{
    int data = 0;
    int state = 0;
    source_->OnDataChange = [&](TDataSource&, TField*) { ++data; };
    source_->OnStateChange = [&](TDataSource&) { ++state; };
    q_->Open();
    q_->Next();
    q_->Edit();
    // Open, Next and Edit together raise two data changes and two state changes.
    EXPECT_EQ(data, 2);
    EXPECT_EQ(state, 2);
    EXPECT_EQ(source_->State(), dsEdit);
    // The handlers capture locals that end with the test body while the source lives on in the
    // fixture, so they are cleared here.
    source_->OnDataChange = nullptr;
    source_->OnStateChange = nullptr;
}

TEST_F(DataSourceTest, DisabledControlsHearOneChangeAtTheEnd)
{
    q_->Open();
    link_.Take();
    q_->DisableControls();
    // DisableControls nests: after two calls, the first EnableControls still sends nothing.
    q_->DisableControls();
    for (q_->First(); !q_->Eof(); q_->Next()) {
        q_->Edit();
        q_->FieldByName("DESCRICAO").SetAsString("X");
        q_->Post();
    }
    q_->EnableControls();
    EXPECT_TRUE(link_.Take().empty());
    q_->EnableControls();
    // The second EnableControls sends one state change and one data set change, not one for each
    // edited row.
    EXPECT_EQ(link_.Take(), (std::vector<std::string>{"state 1", "changed"}));
}

TEST_F(DataSourceTest, ABookmarkFindsItsRecordAfterRowsMoved)
{
    q_->Open();
    q_->Next();
    // The bookmark is taken on DOIS, the second row.
    const TBookmark dois = q_->GetBookmark();
    q_->First();
    q_->Insert();
    q_->FieldByName("DESCRICAO").SetAsString("ZERO");
    q_->Post();
    q_->GotoBookmark(dois);
    EXPECT_EQ(q_->FieldByName("DESCRICAO").AsString(), "DOIS");
    // A row inserted before the first one pushes DOIS to position 3, and the bookmark still finds
    // it.
    EXPECT_EQ(q_->RecNo(), 3);
    q_->Delete();
    // Once its record is deleted the bookmark is no longer valid, and going to it raises "Record
    // not found".
    EXPECT_FALSE(q_->BookmarkValid(dois));
    EXPECT_TRUE(RaisesDbError([&] { q_->GotoBookmark(dois); }, "Record not found"));
}

TEST_F(DataSourceTest, ALinkOutlivesItsDataSetAndSource)
{
    q_->Open();
    link_.Take();
    // Destroying the query sends the link a last inactive notice and leaves it with no data set,
    // while the source survives and reads as inactive.
    q_.reset();
    EXPECT_EQ(link_.Take().back(), "inactive");
    EXPECT_EQ(link_.DataSet(), nullptr);
    EXPECT_EQ(source_->State(), dsInactive);
    source_.reset();
    // Destroying the source in turn clears the link's DataSource.
    EXPECT_EQ(link_.DataSource(), nullptr);
}

}  // namespace
