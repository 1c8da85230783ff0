// The base record editor as the material editor derives it, opened by the material list on
// its own main query: the entry operations, the save and delete frames with their failures,
// the read-only view and its record of states, the save question, the keys.

#include "ListWindowFixture.h"
#include "TestWindows.h"

#include "platform/data/TDataSource.h"
#include "platform/data/TField.h"
#include "platform/data/TQuery.h"
#include "platform/data/TUpdateSQL.h"
#include "platform/ui/TDBEdit.h"
#include "platform/ui/TDBGrid.h"
#include "platform/ui/TMemo.h"
#include "platform/ui/TMenuItem.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TsiLang.h"
#include "platform/ui/TsiLangDispatcher.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace {

// The names EnabledStates reports on. The expected strings list them in this same order.
const std::vector<std::string> kEditorControls = {"B_Novo", "B_Grava", "B_Sair",   "B_Itens", "Novo1",
                                                  "Grava1", "Sair1",   "Adiciona1", "Modifica1", "Exclui1"};
// Material 1001 as Material() returns it: code, name and unit joined by "|".
const char* const kBandeja = "1001|Bandeja de isopor nº 5 (22x15 cm)|UN";

// Runs `f` once the events now pending have been handled (inside a modal loop: after the close
// that the step asked for has been decided), unless `window` is gone by then.
void Later(TForm& window, std::function<void()> f)
{
    // The zero-delay shot runs on the next turn of the event loop, which inside ShowModal is the
    // modal loop itself.
    QTimer::singleShot(0, &window, std::move(f));
}

// Drops the header line and the last character (the final newline): "H\n1|a|UN\n" gives "1|a|UN".
// A result with only a header gives "".
std::string Row(const std::string& rows)
{
    const size_t header = rows.find('\n');
    return rows.substr(header + 1, rows.size() - header - 2);
}

// Replaces the text of a data edit as the user does: focus, select all, type.
void Retype(TDBEdit* edit, const QString& text)
{
    edit->SetFocus();
    edit->SelectAll();
    TypeText(edit, text);
    Pump();
}

class EditorTest : public ListWindowTest {
protected:
    void TearDown() override
    {
        // The list window goes first, while the base fixture's database and watchers still exist.
        lista_.reset();
        ListWindowTest::TearDown();
    }
    // The material list shown, on material `code`, and its editor.
    void OpenList(int code = 1001)
    {
        lista_ = MakeForm<TF_ListaMateriais>();
        ASSERT_TRUE(ShowActive(*lista_));
        // The editor opens on the row the query is on, so the material must be found.
        ASSERT_TRUE(lista_->MainTable->Locate("CODIGO_MATERIAL", Variant(code)));
    }
    // E() is the editor that belongs to the list. M() is the list's main query, which that editor
    // edits.
    TF_MaterialDetalhes& E() { return *lista_->F_MaterialDetalhes; }
    TQuery& M() { return *lista_->MainTable; }
    // The next modal show of the editor runs `step`.
    void OnEditor(std::function<void(TF_MaterialDetalhes&)> step)
    {
        // The cast to a reference throws if the window shown under that name is not a
        // TF_MaterialDetalhes.
        watch_->On("F_MaterialDetalhes", [step](TForm& form) { step(dynamic_cast<TF_MaterialDetalhes&>(form)); });
    }
    // The row of one material, or "" when it is not in the table.
    std::string Material(int code) { return Row(Materials("CODIGO_MATERIAL = " + std::to_string(code))); }

    FormPtr<TF_ListaMateriais> lista_;
};

TEST_F(EditorTest, WithoutTheUpdateRightAlterationIsAViewAndTheNextNewRowGetsEveryStateBack)
{
    // During this alteration every entry and saving control is off except the exits, and the grid
    // is read-only. Escape drops the typing without a save question. The view records 11 states,
    // detaches OnShow, and leaves saving off afterwards. The following New gives every state back
    // and runs OnShow again. Its unsaved row leaves the count at 12, with no material 2001.
    SetRights(0, 1, 0);
    OpenList();
    std::string during;
    bool gridReadOnly = false;
    OnEditor([&](TF_MaterialDetalhes& e) {
        during = EnabledStates(e, kEditorControls);
        gridReadOnly = e.DBGrid1->ReadOnly();
        Retype(e.edtNome, "TROCADO");
        Press(e.edtNome, Qt::Key_Escape);
    });
    lista_->B_Altera->Click();
    EXPECT_EQ(during, "B_Novo=0 B_Grava=0 B_Sair=1 B_Itens=0 Novo1=0 Grava1=0 Sair1=1 Adiciona1=0 Modifica1=0 "
                      "Exclui1=0");
    EXPECT_TRUE(gridReadOnly);
    EXPECT_TRUE(responder_.Messages().empty()) << "no save question without the update right";
    EXPECT_EQ(Material(1001), kBandeja);
    EXPECT_EQ(M().State(), dsBrowse);
    EXPECT_EQ(M().FieldByName("NOME").AsString(), "Bandeja de isopor nº 5 (22x15 cm)") << "the typing is discarded";
    EXPECT_EQ(E().shows, 1);
    EXPECT_FALSE(E().OnShow) << "the view detached the show handler";
    EXPECT_EQ(E().SavedObjectsCount, 11) << "slot 0, three speed buttons, six menu items (the separator too), one data grid";
    EXPECT_EQ(EnabledStates(E(), {"B_Grava", "Grava1"}), "B_Grava=0 Grava1=0") << "disabled after the view";

    std::string again;
    OnEditor([&](TF_MaterialDetalhes& e) {
        again = EnabledStates(e, kEditorControls);
        gridReadOnly = e.DBGrid1->ReadOnly();
        Retype(e.edtNome, "NOVO MATERIAL");
        Press(e.edtNome, Qt::Key_Escape);
    });
    lista_->B_Novo->Click();
    EXPECT_EQ(again, "B_Novo=1 B_Grava=1 B_Sair=1 B_Itens=1 Novo1=1 Grava1=1 Sair1=1 Adiciona1=1 Modifica1=1 "
                     "Exclui1=1");
    EXPECT_FALSE(gridReadOnly);
    EXPECT_EQ(E().shows, 2) << "the show handler is back";
    EXPECT_EQ(E().SavedObjectsCount, 0);
    EXPECT_TRUE(responder_.Messages().empty()) << "a new row closed unsaved asks nothing";
    EXPECT_EQ(M().RecordCount(), 12);
    EXPECT_EQ(Material(2001), "");
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

// A new or altered row whose insert or edit handler fails (a key that cannot be drawn) is not
// left pending in the list, and the editor is not shown.
TEST_F(EditorTest, AFailingInsertOrEditHandlerLeavesNoPendingRow)
{
    // AfterInsert and AfterEdit throw as a failing key draw would. After each failure the query is
    // back in browse with the same 12 rows, and the editor was never shown.
    SetRights(0, 0, 0);
    OpenList();
    M().AfterInsert = [](TDataSet&) { throw EDatabaseError("ORA-02289: sequence does not exist"); };
    EXPECT_THROW(E().NovoRegistro(&M()), EDatabaseError);
    EXPECT_EQ(M().State(), dsBrowse);
    EXPECT_EQ(M().RecordCount(), 12);

    M().AfterEdit = [](TDataSet&) { throw EDatabaseError("ORA-00054: resource busy"); };
    EXPECT_THROW(E().AlteraRegistro(&M()), EDatabaseError);
    EXPECT_EQ(M().State(), dsBrowse);
    EXPECT_EQ(Material(1001), kBandeja);
    EXPECT_EQ(E().shows, 0);
}

TEST_F(EditorTest, AReadOnlyViewWhileARecordIsHeldGivesItBackFirst)
{
    SetRights(0, 1, 0);
    OpenList();
    E().B_Itens->SetEnabled(true);
    E().Adiciona1->SetEnabled(false);
    // The first view records B_Itens enabled and Adiciona1 disabled, then leaves the states as it
    // set them.
    OnEditor([](TF_MaterialDetalhes& e) { e.SetModalResult(mrCancel); });
    E().AlteraRegistro(&M());
    ASSERT_EQ(E().SavedObjectsCount, 11);

    // a second view while the first record is held (a derived editor arming it itself)
    E().SaveObjectsNow = true;
    OnEditor([](TF_MaterialDetalhes& e) { e.SetModalResult(mrCancel); });
    E().ConsultaRegistro(&M());
    ASSERT_EQ(E().SavedObjectsCount, 11);
    const auto slot = std::find_if(E().SavedObjects.begin(), E().SavedObjects.end(),
                                   [&](const TSavedObject& s) { return s.SavedObject.Get() == E().B_Itens; });
    ASSERT_NE(slot, E().SavedObjects.end());
    EXPECT_TRUE(slot->Enabled) << "recorded as it was before the first view, not as that view left it";

    std::string states;
    OnEditor([&](TF_MaterialDetalhes& e) {
        states = EnabledStates(e, {"B_Itens", "Adiciona1", "Modifica1"});
        e.SetModalResult(mrCancel);
    });
    // NovoRegistro gives back the states from before the first view, not those either view left.
    E().NovoRegistro(&M());
    EXPECT_EQ(states, "B_Itens=1 Adiciona1=0 Modifica1=1") << "the states from before the first view";
}

// A window with many buttons: every one is recorded and given back, none is left out.
class TF_ManyButtons : public TF_DetailGrid5 {
public:
    explicit TF_ManyButtons(TComponent* owner) : TF_DetailGrid5(owner, "F_ManyButtons")
    {
        // Every third button (0, 3, 6 …) starts disabled, so giving the states back must restore a
        // mix, not one value.
        for (int i = 0; i < 600; ++i) {
            auto* button = new TSpeedButton(this, "B_" + std::to_string(i));
            button->SetEnabled(i % 3 != 0);
        }
    }
};

TEST_F(EditorTest, TheRecordOfStatesGrowsWithTheWindow)
{
    SetRights(0, 1, 0);
    OpenList();
    auto editor = MakeForm<TF_ManyButtons>();
    watch_->On("F_ManyButtons", [](TForm& form) { form.SetModalResult(mrCancel); });
    editor->AlteraRegistro(&M());
    // 609 entries, far more than the 11 of the material editor. All 600 buttons are off during the
    // view.
    EXPECT_EQ(editor->SavedObjectsCount, 1 + 2 + 600 + 6);
    int enabled = 0;
    for (int i = 0; i < 600; ++i)
        enabled += dynamic_cast<TSpeedButton*>(editor->FindComponent("B_" + std::to_string(i)))->Enabled();
    EXPECT_EQ(enabled, 0);

    watch_->On("F_ManyButtons", [](TForm& form) { form.SetModalResult(mrCancel); });
    // After New, each button must be back to its own starting state: enabled unless i is a
    // multiple of 3.
    editor->NovoRegistro(&M());
    std::string wrong;
    for (int i = 0; i < 600; ++i)
        if (dynamic_cast<TSpeedButton*>(editor->FindComponent("B_" + std::to_string(i)))->Enabled() != (i % 3 != 0))
            wrong += " B_" + std::to_string(i);
    EXPECT_EQ(wrong, "");
}

struct DeleteCase {
    const char* name;
    // pergunta asks the user. retorno decides when nothing is asked, and answer is the user's
    // reply when asked.
    bool pergunta;
    int retorno;
    int answer;  // to the question, when asked
    bool deleted;
};

void PrintTo(const DeleteCase& c, std::ostream* os)
{
    *os << c.name;
}

class EditorDeleteTest : public EditorTest, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(EditorDeleteTest, DeletesOnlyOnYes)
{
    // Without the question, retorno decides: only mrYes deletes, while 0 and mrNo keep the row.
    // With the question, the user's answer decides even when retorno is mrYes. A delete commits
    // once, calling OnCommit(true). Every case ends with no pending update and no open
    // transaction.
    const DeleteCase& c = GetParam();
    OpenList(1010);
    std::vector<bool> commits;
    E().OnCommit = [&](bool exclusao) { commits.push_back(exclusao); };
    if (c.pergunta) responder_.Answer(c.answer);
    E().ExcluiRegistro(&M(), c.pergunta, c.retorno);
    EXPECT_EQ(responder_.Texts(), c.pergunta ? std::vector<std::string>{"Deseja excluir registro?"}
                                             : std::vector<std::string>{});
    EXPECT_EQ(Material(1010).empty(), c.deleted);
    EXPECT_EQ(M().RecordCount(), c.deleted ? 11 : 12);
    EXPECT_EQ(commits, c.deleted ? std::vector<bool>{true} : std::vector<bool>{});
    EXPECT_FALSE(M().UpdatesPending());
    EXPECT_FALSE(db_->InTransaction());
}

INSTANTIATE_TEST_SUITE_P(Cases, EditorDeleteTest,
                         ::testing::Values(DeleteCase{"NoQuestionYes", false, mrYes, 0, true},
                                           DeleteCase{"NoQuestionOther", false, 0, 0, false},
                                           DeleteCase{"NoQuestionNo", false, mrNo, 0, false},
                                           DeleteCase{"QuestionNo", true, 0, mrNo, false},
                                           DeleteCase{"QuestionNoOverridesRetorno", true, mrYes, mrNo, false},
                                           DeleteCase{"QuestionYes", true, 0, mrYes, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditorTest, AFailedDeleteBringsTheRowBackAndRollsBack)
{
    OpenList(1001);
    // Deleting material 1001 fails in the database. The transaction is rolled back, and the row is
    // back in the query, where Locate still finds it.
    EXPECT_THROW(E().ExcluiRegistro(&M(), false, mrYes), EDatabaseError);
    EXPECT_FALSE(db_->InTransaction());
    EXPECT_EQ(Material(1001), kBandeja);
    EXPECT_EQ(M().RecordCount(), 12);
    EXPECT_TRUE(M().Locate("CODIGO_MATERIAL", Variant(1001)));
    EXPECT_FALSE(M().UpdatesPending());
}

struct SaveFailureCase {
    const char* name;
    // Empty means the list's own statement, with NOME set to null so that the database refuses the
    // write.
    std::vector<std::string> modify;  // empty: the list's own statement, and a NULL name
    const char* message;
};

void PrintTo(const SaveFailureCase& c, std::ostream* os)
{
    *os << c.name;
}

class EditorSaveFailureTest : public EditorTest, public ::testing::WithParamInterface<SaveFailureCase> {};

TEST_P(EditorSaveFailureTest, AFailedSaveKeepsTheTypingAndRollsBack)
{
    // Each failed save keeps the editor open, in edit, with "CX" typed and focus on the unit edit.
    // It rolls back, so no row changes. Escape then asks the save question once, and No discards
    // the change, bringing the unit back to "UN".
    const SaveFailureCase& c = GetParam();
    OpenList(1001);
    if (!c.modify.empty()) lista_->UPD_MainTable->ModifySQL().Assign(c.modify);
    const std::string before = Materials();
    TDBEdit* focusedAfter = nullptr;
    std::string stateAfter, unit;
    OnEditor([&](TF_MaterialDetalhes& e) {
        Retype(e.edtUnidade, "CX");
        if (c.modify.empty()) M().FieldByName("NOME").SetValue(Variant());
        QTest::mouseClick(e.B_Grava, Qt::LeftButton);
        Pump();
        stateAfter = M().State() == dsEdit ? "edit" : "other";
        unit = M().FieldByName("UNIDADE").AsString();
        focusedAfter = dynamic_cast<TDBEdit*>(e.ActiveControl());
        EXPECT_TRUE(e.Modal()) << "the window stays open";
        responder_.Answer(mrNo);
        Press(e.edtUnidade, Qt::Key_Escape);
    });
    lista_->B_Altera->Click();
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find(c.message), std::string::npos) << errors_[0];
    EXPECT_EQ(stateAfter, "edit");
    EXPECT_EQ(unit, "CX");
    EXPECT_EQ(focusedAfter, E().edtUnidade);
    EXPECT_FALSE(db_->InTransaction());
    EXPECT_EQ(Materials(), before) << "nothing written, not even to the rows a wide update reached";
    EXPECT_EQ(responder_.Texts(), std::vector<std::string>{"Dados alterados. Deseja gravar o registro?"});
    EXPECT_EQ(M().FieldByName("UNIDADE").AsString(), "UN") << "No discarded the change";
    EXPECT_FALSE(M().UpdatesPending());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EditorSaveFailureTest,
    ::testing::Values(SaveFailureCase{"RefusedByTheDatabase", {}, "NOT NULL constraint failed"},
                      SaveFailureCase{"UpdateTouchesNoRow",
                                      {"update KORVA_MAT.MATERIAL set UNIDADE = :UNIDADE",
                                       " where CODIGO_MATERIAL = :OLD_CODIGO_MATERIAL + 100000"},
                                      "Update failed: the statement changed 0 rows instead of one"},
                      SaveFailureCase{"UpdateTouchesSeveralRows",
                                      {"update KORVA_MAT.MATERIAL set UNIDADE = :UNIDADE", " where UNIDADE = :OLD_UNIDADE"},
                                      "Update failed: the statement changed 5 rows instead of one"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditorTest, TheErrorPackageGivesTheUserATextForAFailedUpdate)
{
    // The error package turns the changed-rows message into a text for the user that starts "O
    // registro não foi gravado".
    const Variant text = Value("select korva.pkg_erro.mensagem_erro(:1) mensagem from dual",
                               {{"1", "Update failed: the statement changed 0 rows instead of one"}});
    EXPECT_EQ(text.AsString().rfind("O registro não foi gravado", 0), 0u) << text.AsString();
}

TEST_F(EditorTest, SavingInsideAnOuterTransactionCommitsItToo)
{
    // Grava commits the transaction already open on db_, including the earlier update to 1012.
    // OnCommit runs inside it, no transaction remains afterwards, and a second connection reads
    // both the new name and 'ZZ'.
    OpenList(1001);
    TDatabase other("Outra");
    other.Params() = db_->Params();
    db_->StartTransaction();
    Exec({"UPDATE KORVA_MAT.MATERIAL SET UNIDADE = 'ZZ' WHERE CODIGO_MATERIAL = 1012"});
    bool insideTransaction = false;
    E().OnCommit = [&](bool) { insideTransaction = db_->InTransaction(); };
    E().MainTable = &M();
    E().Altera();
    M().FieldByName("NOME").SetAsString("BANDEJA Nº 5");
    E().Grava();
    EXPECT_TRUE(insideTransaction);
    EXPECT_FALSE(db_->InTransaction());
    TQuery read("Outra");
    read.SQL().Add("SELECT NOME, (SELECT UNIDADE FROM KORVA_MAT.MATERIAL WHERE CODIGO_MATERIAL = 1012) U "
                   "FROM KORVA_MAT.MATERIAL WHERE CODIGO_MATERIAL = 1001");
    read.Open();
    EXPECT_EQ(read.Fields(0).AsString() + "|" + read.Fields(1).AsString(), "BANDEJA Nº 5|ZZ");
    EXPECT_EQ(M().State(), dsBrowse);
    EXPECT_FALSE(M().UpdatesPending());
}

TEST_F(EditorTest, AFailingCommitHookRollsTheSaveBack)
{
    // An exception from OnCommit rolls the save back. The database keeps the old name, but the
    // query stays in edit with the typed name, so Cancela is needed to leave edit.
    OpenList(1001);
    E().OnCommit = [](bool) { throw Exception("falha no gancho"); };
    E().MainTable = &M();
    E().Altera();
    M().FieldByName("NOME").SetAsString("BANDEJA Nº 5");
    EXPECT_THROW(E().Grava(), Exception);
    EXPECT_FALSE(db_->InTransaction());
    EXPECT_EQ(Material(1001), kBandeja);
    EXPECT_EQ(M().State(), dsEdit);
    EXPECT_EQ(M().FieldByName("NOME").AsString(), "BANDEJA Nº 5");
    E().Cancela();
}

struct QuestionCase {
    const char* name;
    int answer;
    // Whether the editor has closed once the answer is handled.
    bool closed;
    const char* saved;  // the name in the database afterwards
};

void PrintTo(const QuestionCase& c, std::ostream* os)
{
    *os << c.name;
}

class EditorQuestionTest : public EditorTest, public ::testing::WithParamInterface<QuestionCase> {};

TEST_P(EditorQuestionTest, ThreeAnswers)
{
    // Escape after typing asks a Yes/No/Cancel confirmation. Yes saves and closes, No discards and
    // closes, and Cancel keeps the window and the typing. Later checks once the close is decided.
    // In the Cancel case it then closes with No so that the show ends.
    const QuestionCase& c = GetParam();
    OpenList(1001);
    bool openAfterAnswer = false;
    std::string typedAfterAnswer;
    OnEditor([&](TF_MaterialDetalhes& e) {
        Retype(e.edtNome, "BANDEJA TROCADA");
        responder_.Answer(c.answer);
        Press(e.edtNome, Qt::Key_Escape);
        Later(e, [&] {
            openAfterAnswer = e.Modal() && e.Visible();
            typedAfterAnswer = M().FieldByName("NOME").AsString();
            if (openAfterAnswer) {
                responder_.Answer(mrNo);
                e.Close();
            }
        });
    });
    lista_->B_Altera->Click();
    ASSERT_FALSE(responder_.Messages().empty());
    EXPECT_EQ(responder_.Messages()[0].text, "Dados alterados. Deseja gravar o registro?");
    EXPECT_EQ(responder_.Messages()[0].buttons, mbYesNoCancel);
    EXPECT_EQ(responder_.Messages()[0].kind, TMsgDlgType::mtConfirmation);
    EXPECT_EQ(openAfterAnswer, !c.closed);
    if (!c.closed) {
        EXPECT_EQ(typedAfterAnswer, "BANDEJA TROCADA") << "Cancel keeps the change";
    }
    EXPECT_EQ(Row(Rows({"SELECT NOME FROM KORVA_MAT.MATERIAL WHERE CODIGO_MATERIAL = 1001"})), c.saved);
    EXPECT_EQ(M().State(), dsBrowse);
    EXPECT_FALSE(M().UpdatesPending());
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EditorQuestionTest,
    ::testing::Values(QuestionCase{"Yes", mrYes, true, "BANDEJA TROCADA"},
                      QuestionCase{"No", mrNo, true, "Bandeja de isopor nº 5 (22x15 cm)"},
                      QuestionCase{"CancelKeepsTheWindowOpen", mrCancel, false, "Bandeja de isopor nº 5 (22x15 cm)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditorTest, AnEditorNeverOpenedOnAQueryClosesWithoutAQuestion)
{
    // An editor never given a query closes on Escape without asking. It keeps its design caption
    // and its 525x347 client size.
    auto editor = MakeForm<TF_DetailGrid5>();
    watch_->On("F_DetailGrid5", [](TForm& form) { QTest::keyClick(&form, Qt::Key_Escape); });
    EXPECT_EQ(editor->ShowModal(), mrCancel);
    EXPECT_TRUE(responder_.Messages().empty());
    EXPECT_EQ(editor->Caption(), "F_DetailGrid5");
    EXPECT_EQ(editor->ClientWidth(), 525);
    EXPECT_EQ(editor->ClientHeight(), 347);
}

TEST_F(EditorTest, NewSavesTheRowInsertsTheNextAndRunsTheShowHandlerAgain)
{
    // New on an unsaved new row saves it as 2001 and inserts the next row with key 2002. The items
    // query's parameter follows to 2002, and OnShow runs a second time. Escape with No discards
    // 2002, leaving 13 rows.
    OpenList();
    double itemsKey = 0;
    std::string keyAfterNew;
    OnEditor([&](TF_MaterialDetalhes& e) {
        Retype(e.edtNome, "MATERIAL NOVO");
        Retype(e.edtUnidade, "UN");
        QTest::mouseClick(e.B_Novo, Qt::LeftButton);
        Pump();
        keyAfterNew = M().State() == dsInsert ? M().FieldByName("CODIGO_MATERIAL").AsString() : "";
        itemsKey = e.Q_Itens->ParamByName("CODIGO_MATERIAL").AsFloat();
        responder_.Answer(mrNo);  // the next row holds only its key
        Press(e.edtNome, Qt::Key_Escape);
    });
    lista_->B_Novo->Click();
    EXPECT_EQ(Material(2001), "2001|MATERIAL NOVO|UN");
    EXPECT_EQ(keyAfterNew, "2002");
    EXPECT_EQ(itemsKey, 2002.0);
    EXPECT_EQ(E().shows, 2);
    EXPECT_EQ(Material(2002), "");
    EXPECT_EQ(M().RecordCount(), 13);
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

TEST_F(EditorTest, TheExitHandlerRunsOnceBeforeTheSaveAndAFailingOneStopsIt)
{
    // Saving runs the name edit's OnExit once before writing. When it fails with "Nome inválido"
    // for "ERRO", the save stops, the handler is still attached and focus is back on the name
    // edit. The second attempt, with a valid name, writes the row.
    OpenList(1001);
    int exitsAtSave = -1;
    bool handlerBack = false;
    TWinControl* focused = nullptr;
    OnEditor([&](TF_MaterialDetalhes& e) {
        Retype(e.edtNome, "ERRO");
        e.nameExits = 0;
        QTest::mouseClick(e.B_Grava, Qt::LeftButton);
        Pump();
        handlerBack = static_cast<bool>(e.edtNome->OnExit);
        focused = e.ActiveControl();
        Retype(e.edtNome, "BANDEJA GRANDE");
        e.nameExits = 0;
        QTest::mouseClick(e.B_Grava, Qt::LeftButton);
        exitsAtSave = e.nameExits;
    });
    lista_->B_Altera->Click();
    EXPECT_EQ(errors_, std::vector<std::string>{"Nome inválido"});
    EXPECT_TRUE(handlerBack);
    EXPECT_EQ(focused, E().edtNome);
    EXPECT_EQ(exitsAtSave, 1);
    EXPECT_EQ(Material(1001), "1001|BANDEJA GRANDE|UN");
}

TEST_F(EditorTest, EnterMovesOnExceptInAMemoAndInADataGrid)
{
    // Enter in a data edit moves focus on (to edtUnidade) without adding a carriage return. In the
    // memo it adds a line break and keeps focus. In the grid it moves the selected column from 1
    // to 2, then to 0, and focus stays on the grid.
    OpenList(1001);
    std::string log;
    OnEditor([&](TF_MaterialDetalhes& e) {
        e.edtNome->SetFocus();
        Press(e.edtNome, Qt::Key_Return);
        log += e.ActiveControl()->Name() + " ";
        log += (e.edtNome->Text().find('\r') == std::string::npos ? "noenter " : "enter ");
        e.MemoObs->SetFocus();
        e.MemoObs->SetText("linha");
        Press(e.MemoObs, Qt::Key_End, Qt::ControlModifier);
        Press(e.MemoObs, Qt::Key_Return);
        log += e.ActiveControl()->Name() + (e.MemoObs->Text().find('\n') != std::string::npos ? " break " : " none ");
        e.DBGrid1->SetFocus();
        e.DBGrid1->SetSelectedIndex(1);
        Press(e.DBGrid1, Qt::Key_Return);
        log += std::to_string(e.DBGrid1->SelectedIndex());
        Press(e.DBGrid1, Qt::Key_Return);
        log += std::to_string(e.DBGrid1->SelectedIndex()) + " " + e.ActiveControl()->Name();
        e.SetModalResult(mrCancel);
    });
    lista_->B_Altera->Click();
    EXPECT_EQ(log, "edtUnidade noenter MemoObs break 20 DBGrid1");
}

TEST_F(EditorTest, ATitleClickOrdersTheDetailGridAndKeepsItsParameter)
{
    // The last title clicked wins, giving ORDER BY "QUANTIDADE" below the order mark. The reopened
    // query keeps its :CODIGO_MATERIAL parameter, so it still returns the material's 2 items.
    OpenList(1001);
    std::vector<std::string> text;
    int rows = -1;
    OnEditor([&](TF_MaterialDetalhes& e) {
        const int before = e.Q_Itens->RecordCount();
        e.CliqueTitulo(e.DBGrid1->Columns(2));
        e.CliqueTitulo(e.DBGrid1->Columns(1));
        text = e.Q_Itens->SQL().Lines();
        rows = e.Q_Itens->RecordCount() == before ? before : -1;
        e.SetModalResult(mrCancel);
    });
    lista_->B_Altera->Click();
    EXPECT_EQ(text, (std::vector<std::string>{"SELECT I.SEQUENCIAL_ITEM_ENTRADA, I.QUANTIDADE, I.LOTE",
                                              "  FROM KORVA_MAT.ITEM_ENTRADA I",
                                              " WHERE I.CODIGO_MATERIAL = :CODIGO_MATERIAL", "/* Clausula WHERE */",
                                              "/* Clausula ORDER BY */", "ORDER BY \"QUANTIDADE\""}));
    EXPECT_EQ(rows, 2) << "the material's items, still";
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

TEST_F(EditorTest, ConsultingSwitchesSavingAndNewOffForTheShowOnly)
{
    // ConsultaRegistro turns the saving and New controls off only while it shows, with the query
    // in browse. Afterwards each gets back its own earlier state: Novo1, disabled beforehand,
    // stays off.
    OpenList(1001);
    E().Novo1->SetEnabled(false);
    std::string during;
    TDataSetState state = dsInactive;
    OnEditor([&](TF_MaterialDetalhes& e) {
        during = EnabledStates(e, {"B_Grava", "B_Novo", "Grava1", "Novo1", "B_Itens"});
        state = M().State();
        e.SetModalResult(mrCancel);
    });
    E().ConsultaRegistro(&M());
    EXPECT_EQ(during, "B_Grava=0 B_Novo=0 Grava1=0 Novo1=0 B_Itens=1");
    EXPECT_EQ(state, dsBrowse);
    EXPECT_EQ(EnabledStates(E(), {"B_Grava", "B_Novo", "Grava1", "Novo1"}), "B_Grava=1 B_Novo=1 Grava1=1 Novo1=0");
    EXPECT_TRUE(responder_.Messages().empty());
}

TEST_F(EditorTest, AFailingRightsQueryKeepsTheEditorHidden)
{
    // Removing this rights routine makes the rights query fail. AlteraRegistro throws before any
    // window is shown, and the query stays in browse, but MainTable is already set.
    OpenList(1001);
    Exec({"DELETE FROM KORVA.KORVA_ROTINA WHERE NOME = 'KORVA.PKG_KORVA.GET_NO_UPDATE'"});
    EXPECT_THROW(E().AlteraRegistro(&M()), EDatabaseError);
    EXPECT_TRUE(watch_->Shown().empty());
    EXPECT_EQ(M().State(), dsBrowse);
    EXPECT_EQ(E().MainTable, &M());
}

TEST_F(EditorTest, TheLanguageTableHoldsTheQuestionsAndCaptions)
{
    OpenList(1001);
    auto* dispatcher = new TsiLangDispatcher(lista_.get(), "siLangDispatcher_Teste");
    // IDS_0 holds the delete question and IDS_1 the save question. Languages 2 and 3 switch both
    // questions and the captions, while "&Grava" and "&Modifica" stay the same in all three.
    E().siLang_F_DetailGrid5->SetDispatcher(dispatcher);
    const auto texts = [&] {
        return E().siLang_F_DetailGrid5->GetText("IDS_0") + "|" + E().siLang_F_DetailGrid5->GetText("IDS_1") + "|" +
               E().B_Novo->Caption() + "|" + E().B_Grava->Caption() + "|" + E().Sair1->Caption() + "|" +
               E().Adiciona1->Caption() + "|" + E().Modifica1->Caption();
    };
    EXPECT_EQ(texts(), "Deseja excluir registro?|Dados alterados. Deseja gravar o registro?|&Novo|&Grava|&Sair|"
                       "&Adiciona|&Modifica");
    dispatcher->SetActiveLanguage(2);
    EXPECT_EQ(texts(), "Desea borrar el registro?|Desea gravar el registro?|&Nuevo|&Grava|&Salir|&Añade|&Modifica");
    dispatcher->SetActiveLanguage(3);
    EXPECT_EQ(texts(), "Do you delete record?|Do you save record?|&New|&Grava|E&xit|&Adds|&Modifica");
}

TEST_F(EditorTest, TheEditorAsShown)
{
    // Saves pictures of the editor on material 1003 and of the list behind it. The check is only
    // that the editor's picture was written.
    OpenList(1003);
    std::string path;
    OnEditor([&](TF_MaterialDetalhes& e) {
        Pump();
        path = SaveImage(e, "F_MaterialDetalhes");
        e.SetModalResult(mrCancel);
    });
    lista_->B_Altera->Click();
    EXPECT_FALSE(path.empty());
    SaveImage(*lista_, "F_ListaMateriais_com_dados");
}

}  // namespace
