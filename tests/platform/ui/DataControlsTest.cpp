/*
 * Checks data-aware controls bound through a TDataSource to queries opened with OpenQuery. The
 * controls follow the current record and clear when the query closes. Typing puts the data set
 * into edit, but the text reaches the field only when the edit loses focus or the record is
 * posted. A text the field refuses is reported through DialogService, which the tests send to a
 * ScriptedResponder, and the focus stays put. The combo, lookup and navigator tests check when the
 * field or list moves. The tests that bind a control to a local data source unbind it before that
 * source goes out of scope.
 */
#include "DataUiSupport.h"

#include "platform/data/TField.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/ScriptedResponder.h"
#include "platform/ui/TDBComboBox.h"
#include "platform/ui/TDBEdit.h"
#include "platform/ui/TDBLookupComboBox.h"
#include "platform/ui/TDBNavigator.h"
#include "platform/ui/TDBText.h"
#include "platform/ui/TEdit.h"

#include <QComboBox>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Binds three data controls and adds a plain edit called Other, so a test can move the focus away
// from the data edits.
class EditForm : public TForm {
public:
    explicit EditForm(TComponent* owner) : TForm(owner, "EditForm")
    {
        txtCodigo = new TDBText(this, "txtCodigo");
        edtDescricao = new TDBEdit(this, "edtDescricao");
        edtDescricao->SetBounds(10, 30, 200, 21);
        edtDescricao->SetCharCase(TEditCharCase::ecUpperCase);
        edtCriado = new TDBEdit(this, "edtCriado");
        edtCriado->SetBounds(10, 60, 200, 21);
        Other = new TEdit(this, "Other");
        Other->SetBounds(10, 90, 200, 21);
        SetClientWidth(300);
        SetClientHeight(150);
    }
    TDBText* txtCodigo;
    TDBEdit* edtDescricao;
    TDBEdit* edtCriado;
    TEdit* Other;
};

class DataControls : public DataUiTest {
protected:
    // The query and source exist before the form, so the controls are bound to an open data set
    // from the start.
    void SetUp() override
    {
        DataUiTest::SetUp();
        query = OpenQuery("SELECT ID, DESCRICAO, CRIADO FROM PACOTE ORDER BY ID");
        source = std::make_unique<TDataSource>(query.get());
        form = MakeForm<EditForm>();
        form->txtCodigo->SetDataSource(source.get());
        form->txtCodigo->SetDataField("ID");
        form->edtDescricao->SetDataSource(source.get());
        form->edtDescricao->SetDataField("DESCRICAO");
        form->edtCriado->SetDataSource(source.get());
        form->edtCriado->SetDataField("CRIADO");
    }
    // Freeing the form first means no control is left bound to the source or query while they are
    // freed.
    void TearDown() override
    {
        form.reset();
        source.reset();
        query.reset();
        DataUiTest::TearDown();
    }
    std::unique_ptr<TQuery> query;
    std::unique_ptr<TDataSource> source;
    FormPtr<EditForm> form;
};

}  // namespace

TEST_F(DataControls, DataControlsFollowTheCurrentRecord)
{
    EXPECT_EQ(form->txtCodigo->Caption(), "1");
    EXPECT_EQ(form->edtDescricao->Text(), "UM");
    query->Next();
    EXPECT_EQ(form->txtCodigo->Caption(), "2");
    EXPECT_EQ(form->edtDescricao->Text(), "DOIS");
    query->Close();
    // After Close both controls show empty text.
    EXPECT_EQ(form->edtDescricao->Text(), "");
    EXPECT_EQ(form->txtCodigo->Caption(), "");
}

TEST_F(DataControls, TypingEditsTheRecordAndLeavingHandsTheTextToTheField)
{
    ASSERT_TRUE(ShowActive(*form));
    std::string seenOnExit;
    form->edtDescricao->OnExit = [&](TComponent*) { seenOnExit = query->FieldByName("DESCRICAO").AsString(); };
    form->edtDescricao->SetFocus();
    // Selecting all first makes the typed text replace "UM".
    form->edtDescricao->selectAll();
    QTest::keyClicks(form->edtDescricao, "novo grf");
    EXPECT_EQ(query->State(), dsEdit);
    // Typing starts the edit, yet the field keeps its old value until the focus leaves the edit.
    EXPECT_EQ(query->FieldByName("DESCRICAO").AsString(), "UM");  // not before the exit
    form->Other->SetFocus();
    EXPECT_EQ(query->FieldByName("DESCRICAO").AsString(), "NOVO GRF");
    // OnExit already sees the new value, so the text is written to the field before OnExit runs.
    EXPECT_EQ(seenOnExit, "NOVO GRF");
    query->Post();
    EXPECT_EQ(query->FieldByName("DESCRICAO").AsString(), "NOVO GRF");
}

TEST_F(DataControls, PostingTakesTheTextOfTheFocusedEdit)
{
    ASSERT_TRUE(ShowActive(*form));
    form->edtDescricao->SetFocus();
    form->edtDescricao->selectAll();
    QTest::keyClicks(form->edtDescricao, "x");
    query->Post();
    // Post takes the text of the focused edit without the focus leaving it.
    EXPECT_EQ(query->FieldByName("DESCRICAO").AsString(), "X");
    // After Post, the change is still pending in the query.
    EXPECT_TRUE(query->UpdatesPending());
}

TEST_F(DataControls, ATextTheFieldRefusesIsReportedAndKeepsTheFocus)
{
    ScriptedResponder responder;
    // While scope lives, dialogs go to responder instead of being shown, so the test can read the
    // messages.
    DialogService::Scope scope(responder);
    ASSERT_TRUE(ShowActive(*form));
    form->edtCriado->SetFocus();
    // Day 32 and month 13 are not a date, so the field refuses the text when the focus leaves the
    // edit.
    QTest::keyClicks(form->edtCriado, "32/13/2020");
    form->Other->SetFocus();
    ASSERT_EQ(responder.Messages().size(), 1u);
    EXPECT_EQ(responder.Messages()[0].kind, TMsgDlgType::mtError);
    // The refused edit keeps the focus, and the field stays null.
    EXPECT_EQ(form->ActiveControl(), form->edtCriado);
    EXPECT_TRUE(query->FieldByName("CRIADO").IsNull());
}

TEST_F(DataControls, EscShowsTheFieldAgainAndAReadOnlyDataSetRefusesTyping)
{
    ASSERT_TRUE(ShowActive(*form));
    form->edtDescricao->SetFocus();
    QTest::keyClicks(form->edtDescricao, "zz");
    // Esc replaces the typed text with the field's value again.
    QTest::keyClick(form->edtDescricao, Qt::Key_Escape);
    EXPECT_EQ(form->edtDescricao->Text(), "UM");
    // Cancel ends the edit that the typing started, before the edit is moved to the read-only
    // query.
    query->Cancel();

    // The false argument opens the query read-only, as the checks below rely on.
    auto readOnly = OpenQuery("SELECT ID, DESCRICAO FROM PACOTE", false);
    TDataSource readOnlySource(readOnly.get());
    form->edtDescricao->SetDataSource(&readOnlySource);
    form->edtDescricao->SetFocus();
    QTest::keyClicks(form->edtDescricao, "q");
    EXPECT_EQ(readOnly->State(), dsBrowse);
    EXPECT_EQ(form->edtDescricao->Text(), "UM");
    // Unbinds before readOnlySource goes out of scope at the end of the test.
    form->edtDescricao->SetDataSource(nullptr);
}

TEST_F(DataControls, ADataComboWritesTheChosenItemBeforeThePost)
{
    // WHERE 1 = 0 gives an empty data set that still has a CONECTOR column to bind to.
    auto criteria = OpenQuery("SELECT 'E ' CONECTOR FROM PACOTE WHERE 1 = 0");
    TDataSource criteriaSource(criteria.get());
    auto* combo = new TDBComboBox(form.get(), "DBComboBox3");
    combo->SetStyle(TComboBoxStyle::csDropDownList);
    combo->SetItems({"E", "OU"});
    combo->SetDataSource(&criteriaSource);
    combo->SetDataField("CONECTOR");
    criteria->Append();
    criteria->FieldByName("CONECTOR").SetAsString("E");
    criteria->Post();
    // A record posted by the program shows up in the combo.
    EXPECT_EQ(combo->Text(), "E");
    ASSERT_TRUE(ShowActive(*form));
    combo->SetFocus();
    // Down moves from "E" to "OU", puts the data set into edit and writes the choice to the field.
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(criteria->State(), dsEdit);
    criteria->First();  // moving completes the record under edit
    EXPECT_EQ(criteria->FieldByName("CONECTOR").AsString(), "OU");
    combo->SetDataSource(nullptr);
}

TEST_F(DataControls, TheLookupKeyMovesItsListQuery)
{
    // Rows are in descending ID order, so row 0 of the list holds the highest key.
    auto printers = OpenQuery("SELECT ID_IMPRESSORA, NOME, PORTA FROM IMPRESSORA ORDER BY ID_IMPRESSORA DESC");
    std::vector<std::string> ports;
    // Logs the port of each record the list moves to, which counts the moves.
    printers->AfterScroll = [&](TDataSet& ds) { ports.push_back(ds.FieldByName("PORTA").AsString()); };
    TDataSource printerSource(printers.get());
    auto* lookup = new TDBLookupComboBox(form.get(), "DBLookupComboBox1");
    lookup->SetListSource(&printerSource);
    lookup->SetKeyField("ID_IMPRESSORA");
    lookup->SetListField("NOME");
    lookup->SetKeyValue(0);
    EXPECT_EQ(printers->FieldByName("NOME").AsString(), "Nenhuma");
    EXPECT_EQ(lookup->Text(), "Nenhuma");
    // Setting key 0 moved the list exactly once, to the record named "Nenhuma".
    EXPECT_EQ(ports, std::vector<std::string>{"LPT1"});
    // An absent key shows nothing and leaves the list where it was.
    lookup->SetKeyValue(5);
    EXPECT_EQ(lookup->Text(), "");
    EXPECT_EQ(printers->FieldByName("NOME").AsString(), "Nenhuma");
    // The user's choice moves the list too.
    ASSERT_TRUE(ShowActive(*form));
    lookup->SetFocus();
    lookup->setCurrentIndex(0);
    // Selecting row 0 and emitting activated acts as the user's choice: the key becomes 9 and the
    // list query moves to that record.
    emit lookup->activated(0);
    EXPECT_EQ(lookup->KeyValue().AsInteger(), 9);
    EXPECT_EQ(printers->FieldByName("PORTA").AsString(), "\\\\srv\\z9");
    // Unbinds before printerSource goes out of scope at the end of the test.
    lookup->SetListSource(nullptr);
}

TEST_F(DataControls, TheNavigatorInsertsAndDeletesWithoutAsking)
{
    ScriptedResponder responder;
    DialogService::Scope scope(responder);
    auto* navigator = new TDBNavigator(form.get(), "DBNavigator1");
    // Only the insert and delete buttons are shown, so the first-record button is hidden.
    navigator->SetVisibleButtons(NavButton(TNavigateBtn::nbInsert) | NavButton(TNavigateBtn::nbDelete));
    // With confirmation off, deleting opens no dialog, as the empty message list checks.
    navigator->SetConfirmDelete(false);
    navigator->SetDataSource(source.get());
    EXPECT_FALSE(navigator->Button(TNavigateBtn::nbFirst)->isVisibleTo(navigator));
    EXPECT_TRUE(navigator->ButtonEnabled(TNavigateBtn::nbDelete));
    ASSERT_TRUE(ShowActive(*form));
    QTest::mouseClick(navigator->Button(TNavigateBtn::nbDelete), Qt::LeftButton);
    // The delete button removed the current record, which leaves 2 records.
    EXPECT_EQ(query->RecordCount(), 2);
    QTest::mouseClick(navigator->Button(TNavigateBtn::nbInsert), Qt::LeftButton);
    // The insert button puts the query into dsInsert.
    EXPECT_EQ(query->State(), dsInsert);
    EXPECT_TRUE(responder.Messages().empty());
    navigator->SetDataSource(nullptr);
}
