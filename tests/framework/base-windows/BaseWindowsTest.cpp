/*
 * These tests check the behaviour that windows inherit from TF_Single_Form5 and TF_Global_Form5,
 * through a test window derived as the modules derive theirs. The window's controls log each key
 * that reaches their OnKeyPress. Focus clears that log, so a test sees only the keys it pressed
 * afterwards. The tests check the toolbar layout, the order in which derived and base handlers
 * run, and how Enter moves the focus in edits, memos and grids. They also check that Esc and
 * B_Sair close modal and modeless windows. The GridEnter fixture opens the grid on a table in a
 * temporary KORVA database file, to check how Enter moves between columns.
 */
#include "database/KorvaDatabase.h"
#include "framework/C_Form5.h"
#include "platform/ui/UiTestSupport.h"

#include "platform/data/TDataSource.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TQuery.h"
#include "platform/ui/TBevel.h"
#include "platform/ui/TDBGrid.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TMemo.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TToolBar.h"

#include <QMetaObject>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A single window as the modules derive them: its own creation and show handlers chained to
// the base's, two edits, a memo and a data grid, each logging the keys it receives.
class TF_JanelaTeste : public TF_Single_Form5 {
public:
    // The control bounds place the edits in one row, with the memo and then the grid below them.
    // The client size is set last; the toolbar tests rely on its width of 320.
    explicit TF_JanelaTeste(TComponent* owner) : TF_Single_Form5(owner, "F_JanelaTeste")
    {
        SetCaption("Janela de teste");
        EdCodigo = new TEdit(this, "EdCodigo");
        EdCodigo->SetBounds(10, 50, 80, 21);
        EdNome = new TEdit(this, "EdNome");
        EdNome->SetBounds(100, 50, 200, 21);
        MemoObs = new TMemo(this, "MemoObs");
        MemoObs->SetBounds(10, 80, 290, 60);
        DBGrid1 = new TDBGrid(this, "DBGrid1");
        DBGrid1->SetBounds(10, 150, 300, 100);
        for (TWinControl* control : std::vector<TWinControl*>{EdCodigo, EdNome, MemoObs, DBGrid1})
            control->OnKeyPress = [this](TComponent* Sender, char16_t& Key) {
                Log.push_back(Sender->Name() + " " + std::to_string(int(Key)));
            };
        // OnCreate and OnShow go to this class's methods, which call the base handler before
        // logging. The Log then holds one entry per handler that finished.
        OnCreate = [this](TComponent* Sender) { FormCreate(Sender); };
        OnShow = [this](TComponent* Sender) { FormShow(Sender); };
        SetClientWidth(320);
        SetClientHeight(260);
    }

    void FormCreate(TComponent* Sender)
    {
        // The base handler runs first. The handler-order test relies on it having processed the
        // pending messages before "FormCreate" is logged.
        TF_Single_Form5::FormCreate(Sender);
        Log.push_back("FormCreate");
    }
    void FormShow(TComponent* Sender)
    {
        TF_Single_Form5::FormShow(Sender);
        Log.push_back("FormShow");
    }

    TEdit* EdCodigo;
    TEdit* EdNome;
    TMemo* MemoObs;
    TDBGrid* DBGrid1;
    std::vector<std::string> Log;
};

using Log = std::vector<std::string>;

// The focus change is only complete once the event loop has run, so Pump comes before the log is
// cleared. Otherwise, keys from the focus change could end up in the test's Log.
void Focus(TF_JanelaTeste& form, TWinControl* control)
{
    control->SetFocus();
    Pump();
    form.Log.clear();
}

}  // namespace

// TF_Global_Form5 is checked at its defaults. The derived window is checked shown, because only
// then is the toolbar laid out across the 320-pixel client width. The top panel (0 to 5), the
// toolbar (5 to 35) and the bevel ending at 37 make up the 37-pixel toolbar panel.
TEST(BaseWindows, TheFrameLaysTheToolBarOutAcrossTheTop)
{
    auto frame = MakeForm<TF_Global_Form5>();
    EXPECT_EQ(frame->Caption(), "<Inserir um Título>");
    EXPECT_EQ(frame->ClientWidth(), 398);
    EXPECT_EQ(frame->ClientHeight(), 210);
    EXPECT_EQ(frame->BorderStyle(), TFormBorderStyle::bsSingle);

    auto form = MakeForm<TF_JanelaTeste>();
    ASSERT_TRUE(ShowActive(*form));
    EXPECT_EQ(form->BorderStyle(), TFormBorderStyle::bsSizeable);
    EXPECT_EQ(form->BorderIcons(), biSystemMenu | biMinimize);
    EXPECT_TRUE(form->KeyPreview());
    EXPECT_EQ(form->Panel_ToolBar->Width(), 320);
    EXPECT_EQ(form->Panel_ToolBar->Height(), 37);
    EXPECT_EQ(form->Panel_TopToolBar->Top(), 0);
    EXPECT_EQ(form->Panel_TopToolBar->Height(), 5);
    EXPECT_EQ(form->ToolBar1->Top(), 5);
    EXPECT_EQ(form->ToolBar1->Height(), 30);
    EXPECT_EQ(form->Bevel_Panel->Top() + form->Bevel_Panel->Height(), 37);
    // B_Sair opens the row of buttons, after the one-pixel white separator.
    EXPECT_EQ(form->B_Sair->Left(), 1);
    EXPECT_EQ(form->B_Sair->Width(), 65);
    EXPECT_EQ(form->B_Sair->Height(), 26);
    EXPECT_EQ(form->B_Sair->Caption(), "&Sair");
    EXPECT_EQ(form->B_Sair->Hint(), "Fechar a tela");
}

TEST(BaseWindows, DerivedHandlersRunAfterTheBaseOnesAndCreationHandlesPendingMessages)
{
    bool delivered = false;
    // The queued call is posted before the window exists. If delivered is true right after
    // MakeForm, creating the window must have processed the message queue.
    QMetaObject::invokeMethod(
        qApp, [&delivered] { delivered = true; }, Qt::QueuedConnection);
    auto form = MakeForm<TF_JanelaTeste>();
    EXPECT_TRUE(delivered) << "FormCreate handles the messages waiting in the queue";
    ASSERT_TRUE(ShowActive(*form));
    EXPECT_EQ(form->Log, (Log{"FormCreate", "FormShow"}));
}

TEST(BaseWindows, EnterInAnEditMovesOnAndTheEditNeverSeesIt)
{
    auto form = MakeForm<TF_JanelaTeste>();
    ASSERT_TRUE(ShowActive(*form));
    Focus(*form, form->EdCodigo);
    bool returnPressed = false;
    // EdCodigo is watched through QLineEdit::returnPressed. returnPressed staying false, together
    // with the empty Log, shows that the window consumed Enter before the edit saw it.
    QObject::connect(form->EdCodigo, &QLineEdit::returnPressed, [&] { returnPressed = true; });
    QTest::keyClick(form->EdCodigo, Qt::Key_Return);
    EXPECT_TRUE(form->EdNome->Focused());
    EXPECT_EQ(form->Log, Log{});
    EXPECT_FALSE(returnPressed);

    // Other keys reach the edit untouched.
    QTest::keyClick(form->EdNome, Qt::Key_A);
    EXPECT_EQ(form->EdNome->Text(), "a");
    EXPECT_EQ(form->Log, Log{"EdNome 97"});
}

TEST(BaseWindows, EnterInAMemoBreaksTheLineAndTheFocusStays)
{
    auto form = MakeForm<TF_JanelaTeste>();
    ASSERT_TRUE(ShowActive(*form));
    Focus(*form, form->MemoObs);
    QTest::keyClicks(form->MemoObs, "um");
    QTest::keyClick(form->MemoObs, Qt::Key_Return);
    QTest::keyClicks(form->MemoObs, "dois");
    EXPECT_TRUE(form->MemoObs->Focused());
    // A line break typed into the memo reads back as CR LF, so the two lines join as "um\r\ndois".
    EXPECT_EQ(form->MemoObs->Text(), "um\r\ndois");
}

TEST(BaseWindows, EnterOnTheLastControlGoesBackToTheFirst)
{
    auto form = MakeForm<TF_JanelaTeste>();
    ASSERT_TRUE(ShowActive(*form));
    // Without tab stops on the memo and the grid, the two edits are the only stops. Enter on
    // EdNome, the last stop, must then wrap to EdCodigo.
    form->MemoObs->SetTabStop(false);
    form->DBGrid1->SetTabStop(false);
    Focus(*form, form->EdNome);
    QTest::keyClick(form->EdNome, Qt::Key_Return);
    EXPECT_TRUE(form->EdCodigo->Focused());
}

struct EscCase {
    const char* name;
    // Picks the control that receives Esc, from the window built in the test.
    std::function<TWinControl*(TF_JanelaTeste&)> control;
};

class EscCloses : public ::testing::TestWithParam<EscCase> {};

TEST_P(EscCloses, AModalWindowWithTheCancelResult)
{
    auto form = MakeForm<TF_JanelaTeste>();
    int result = mrNone;
    // ShowModal blocks in its own event loop, so the key press is scheduled with a zero timer to
    // run inside that loop. It first waits until the window is active, so that Esc reaches it.
    QTimer::singleShot(0, form.get(), [&] {
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        TWinControl* control = GetParam().control(*form);
        control->SetFocus();
        Pump();
        QTest::keyClick(control->Widget(), Qt::Key_Escape);
    });
    result = form->ShowModal();
    EXPECT_EQ(result, mrCancel);
    EXPECT_FALSE(form->Visible());
}

// Each instance is named by its EscCase name, so failures read as Edit, Memo or Grid.
INSTANTIATE_TEST_SUITE_P(BaseWindows, EscCloses,
                         ::testing::Values(EscCase{"Edit", [](TF_JanelaTeste& f) { return f.EdCodigo; }},
                                           EscCase{"Memo", [](TF_JanelaTeste& f) { return f.MemoObs; }},
                                           EscCase{"Grid", [](TF_JanelaTeste& f) { return f.DBGrid1; }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BaseWindows, EscAndSairCloseAModelessWindow)
{
    auto form = MakeForm<TF_JanelaTeste>();
    ASSERT_TRUE(ShowActive(*form));
    Focus(*form, form->EdNome);
    // In a modeless window, Esc hides the window. The empty Log shows that the edit's key handler
    // never ran.
    QTest::keyClick(form->EdNome, Qt::Key_Escape);
    EXPECT_FALSE(form->Visible());
    EXPECT_EQ(form->Log, Log{}) << "the menu takes Esc before the edit sees it";

    // The same hidden window is shown again, so the test can check that B_Sair also closes it.
    ASSERT_TRUE(ShowActive(*form));
    QTest::mouseClick(form->B_Sair, Qt::LeftButton);
    EXPECT_FALSE(form->Visible());
}

TEST(BaseWindows, SairEndsAModalWindowWithTheCancelResult)
{
    auto form = MakeForm<TF_JanelaTeste>();
    // The click runs from inside the modal loop started by ShowModal below. B_Sair then ends that
    // loop with mrCancel.
    QTimer::singleShot(0, form.get(), [&] { form->B_Sair->Click(); });
    EXPECT_EQ(form->ShowModal(), mrCancel);
}

namespace {

// The test window's grid over a small table of a KORVA database file: three columns, or one.
class GridEnter : public ::testing::Test {
protected:
    // Builds a fresh database file in the temporary directory for each test and logs in with the
    // shipped credentials. The TDatabase is named "Data_Base" because EnterOnColumn's TQuery finds
    // it by that name. The table has two rows and three columns.
    void SetUp() override
    {
        const std::string file = dir.filePath("grid.db").toStdString();
        KorvaDatabase::Create(file);
        const DatabaseCredentials login = DatabaseCredentials::Shipped();
        db = std::make_unique<TDatabase>("Data_Base");
        db->Params().Add("SERVER NAME=" + file);
        db->Params().Add("USER NAME=" + login.user);
        db->Params().Add("PASSWORD=" + login.password);
        db->Execute("CREATE TABLE KORVA.MATERIAL_T (CODIGO NUMBER, NOME VARCHAR2(30), UNIDADE VARCHAR2(3))");
        db->Execute("INSERT INTO KORVA.MATERIAL_T VALUES (1, 'Etiqueta', 'UN')");
        db->Execute("INSERT INTO KORVA.MATERIAL_T VALUES (2, 'Ribbon', 'RL')");
        form = MakeForm<TF_JanelaTeste>();
    }
    // Objects are released in the reverse of their links. The form's grid points at source, source
    // is built over query, and query uses db. Each is therefore freed before the object it depends
    // on.
    void TearDown() override
    {
        form.reset();
        source.reset();
        query.reset();
        db.reset();
    }
    // Opens the grid on `sql`, focuses it on column `column` and presses Enter there.
    int EnterOnColumn(const std::string& sql, int column)
    {
        query = std::make_unique<TQuery>("Data_Base");
        query->SQL().SetText(sql);
        query->Open();
        source = std::make_unique<TDataSource>(query.get());
        form->DBGrid1->SetDataSource(source.get());
        EXPECT_TRUE(ShowActive(*form));
        Focus(*form, form->DBGrid1);
        form->DBGrid1->SetSelectedIndex(column);
        QTest::keyClick(form->DBGrid1, Qt::Key_Return);
        return form->DBGrid1->SelectedIndex();
    }

    QTemporaryDir dir;
    std::unique_ptr<TDatabase> db;
    std::unique_ptr<TQuery> query;
    std::unique_ptr<TDataSource> source;
    FormPtr<TF_JanelaTeste> form;
};

}  // namespace

TEST_F(GridEnter, MovesToTheNextColumnAndTheGridStillReceivesTheKey)
{
    EXPECT_EQ(EnterOnColumn("SELECT CODIGO, NOME, UNIDADE FROM KORVA.MATERIAL_T", 0), 1);
    EXPECT_TRUE(form->DBGrid1->Focused());
    // Unlike the edit, the grid still receives the Enter it moved on, and logs it as "DBGrid1 13".
    EXPECT_EQ(form->Log, Log{"DBGrid1 13"});
}

TEST_F(GridEnter, OnTheLastColumnGoesBackToTheFirst)
{
    EXPECT_EQ(EnterOnColumn("SELECT CODIGO, NOME, UNIDADE FROM KORVA.MATERIAL_T", 2), 0);
    EXPECT_TRUE(form->DBGrid1->Focused());
}

TEST_F(GridEnter, WithOneColumnTheSelectionStaysOnIt)
{
    EXPECT_EQ(EnterOnColumn("SELECT NOME FROM KORVA.MATERIAL_T", 0), 0);
    EXPECT_TRUE(form->DBGrid1->Focused());
}
