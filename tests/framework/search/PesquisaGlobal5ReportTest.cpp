/*
 * Drives TF_PesquisaGlobal5Report with parameter sets built by Multi and Single, over a six-row
 * cuts table seeded once for the suite. OpenWith stores the parameters on the dialog, calls Open,
 * runs a script while the dialog is up and returns the string list Open produced. That list is
 * empty when nothing was accepted. The tests cover marking rows by check box and by button,
 * accepting a single hit at once, the Ativo and Inativo boxes and the SQL line they add, row
 * colours, the grid's column limit, failures that raise nothing, and the reset of the parameters
 * after every Open.
 */
#include "SearchTestSupport.h"

#include "framework/C_PesquisaGlobal5Report.h"
#include "platform/data/TQuery.h"
#include "platform/data/sqlite/BridgeExecutor.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/ScriptedResponder.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TMenuItem.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TPopupMenu.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TToolBar.h"
#include "platform/ui/TcxGrid.h"
#include "platform/ui/TcxGridDBColumn.h"
#include "platform/ui/TcxGridDBTableView.h"

#include <QImage>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

// Cuts of meat with an active flag: 1 active, 0 not, and two that are neither (2, NULL).
const std::string kCortes = "KORVA_MAT.CORTE";
// The leading "0 AS SEL" is the column the multiple-selection mode shows as check boxes; Multi
// without it fails to open.
const std::string kMulti = "SELECT 0 AS SEL, CODIGO, NOME, ATIVO FROM " + kCortes;
const std::string kSingle = "SELECT CODIGO, NOME, ATIVO FROM " + kCortes;

// Sets only Sql and the multiple-selection flag; every other field keeps TParametrosPesquisa's
// default.
TParametrosPesquisa Multi(std::string sql = kMulti)
{
    TParametrosPesquisa p;
    p.Sql = std::move(sql);
    p.utilizaMultiplasSelecao = true;
    return p;
}

// ResultField counts from 1, so 2 returns NOME.
TParametrosPesquisa Single(std::string sql = kSingle, int resultField = 1)
{
    TParametrosPesquisa p;
    p.Sql = std::move(sql);
    p.ResultField = resultField;
    return p;
}

class PesquisaGlobal5ReportTest : public LookupDialogTest<TF_PesquisaGlobal5Report> {
protected:
    // Seeds the database file after the base suite setup, using Oracle-style types and
    // schema-qualified names that BridgeExecutor::Run takes. Cupim (2) and Fraldinha (NULL) are
    // neither active nor inactive.
    static void SetUpTestSuite()
    {
        SearchDialogTest::SetUpTestSuite();
        sqlite3* db = nullptr;
        if (sqlite3_open(file_.c_str(), &db) != SQLITE_OK) throw std::runtime_error("cannot open " + file_);
        for (const char* statement :
             {"CREATE TABLE KORVA_MAT.CORTE (CODIGO NUMBER, NOME VARCHAR2(60), ATIVO NUMBER)",
              "INSERT INTO KORVA_MAT.CORTE VALUES (1, 'Alcatra', 1)", "INSERT INTO KORVA_MAT.CORTE VALUES (2, 'Bisteca', 0)",
              "INSERT INTO KORVA_MAT.CORTE VALUES (3, 'Costela', 1)", "INSERT INTO KORVA_MAT.CORTE VALUES (4, 'Cupim', 2)",
              "INSERT INTO KORVA_MAT.CORTE VALUES (5, 'Fraldinha', NULL)",
              "INSERT INTO KORVA_MAT.CORTE VALUES (6, 'Picanha', 1)"})
            oracle_bridge::BridgeExecutor::Run(db, statement);
        // Closed before any test runs, so the dialog's query gets the file to itself.
        sqlite3_close(db);
    }

    // Fills the parameters and runs Open, with `script` once the dialog is up.
    std::unique_ptr<TStringList> OpenWith(const TParametrosPesquisa& p, const std::function<void()>& script,
                                          bool* shown = nullptr)
    {
        // Open reads its parameters from the dialog, so they must be stored first; the tests then
        // check that Open reset them.
        D().parametrosPesquisa = p;
        std::unique_ptr<TStringList> result;
        WhileShown(
            D(),
            [&] {
                // Open's list is kept in the outer variable; the empty Variant only satisfies
                // WhileShown.
                result = D().Open();
                return Variant();
            },
            script, shown);
        return result;
    }

    QTableView* Table() { return D().cxGrid1DBTableView1->TableView(); }
    Texts Column(const std::string& field) { return ColumnTexts(*D().Query, field); }
    // The field names of the grid's visible columns, in order.
    Texts Shown()
    {
        Texts names;
        for (int i = 0; i < D().cxGrid1DBTableView1->ColumnCount(); ++i) {
            TcxGridDBColumn* column = D().cxGrid1DBTableView1->Columns(i);
            // Hidden columns such as ATIVO are left out, so tests can tell what the user sees.
            if (column->Visible()) names.push_back(column->FieldName());
        }
        return names;
    }
    // A click on the check box of row `row`, as the user gives it.
    void Mark(int row)
    {
        // Works out where the style draws the check indicator in column 0 of the row and clicks
        // its centre, so the toggle goes through the view the way a user's click would.
        const QModelIndex index = Table()->model()->index(row, 0);
        QStyleOptionViewItem option;
        option.initFrom(Table()->viewport());
        option.rect = Table()->visualRect(index);
        option.features |= QStyleOptionViewItem::HasCheckIndicator;
        option.displayAlignment = Qt::AlignCenter;
        const QRect box = Table()->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, Table());
        QTest::mouseClick(Table()->viewport(), Qt::LeftButton, {}, box.center());
        // Lets queued events run before the next step reads the data.
        Settle();
    }
    void Click(QWidget* widget)
    {
        QTest::mouseClick(widget, Qt::LeftButton);
        Settle();
    }
};

TEST_F(PesquisaGlobal5ReportTest, MarkedRowsComeBackInTheQueryOrder)
{
    const auto result = OpenWith(Multi(), [&] {
        // ATIVO is in the SELECT but not among the shown columns; the combo offers only CODIGO and
        // NOME.
        EXPECT_EQ(Shown(), (Texts{"SEL", "CODIGO", "NOME"}));
        EXPECT_EQ(D().ComboBox1->Items(), (TStringList{"CODIGO", "NOME"}));
        EXPECT_EQ(D().ComboBox1->Text(), "NOME");
        EXPECT_EQ(D().ComboBox2->Text(), "Contendo");
        EXPECT_EQ(Table()->model()->headerData(0, Qt::Horizontal).toString(), "");
        EXPECT_TRUE(D().pnlAtivo->Visible()) << "ATIVO in the SELECT";
        EXPECT_TRUE(D().pnlMultiplasSelecao->Visible());
        // Only Ativos is checked at open, so the first search lists codes 1, 3 and 6.
        EXPECT_EQ(Column("CODIGO"), (Texts{"1", "3", "6"})) << "the first search: active rows only";
        // Marks Picanha and then Alcatra; the result lists 1 before 6, in query order rather than
        // click order.
        Mark(2);
        Mark(0);
        EXPECT_EQ(Column("SEL"), (Texts{"1", "0", "1"}));
        Click(D().B_OK);
    });
    ASSERT_TRUE(result);
    EXPECT_EQ(result->Lines(), (Texts{"1", "6"}));
    // Once the result is built, the parameters are reset, and Sql is empty again.
    EXPECT_EQ(D().parametrosPesquisa.Sql, "") << "reset once the result is built";
    EXPECT_FALSE(D().Query->Active());
    EXPECT_TRUE(errors_.empty());
}

struct ButtonCase {
    const char* name;
    const char* button;
    std::vector<int> marked;  // rows marked by hand first; the last stays current
    Texts result;
};

void PrintTo(const ButtonCase& c, std::ostream* out)
{
    *out << c.name;
}

class MarkingButtonTest : public PesquisaGlobal5ReportTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(MarkingButtonTest, MarksEveryRowAndComesBackToTheCurrentOne)
{
    const ButtonCase& c = GetParam();
    ScriptedResponder responder;
    DialogService::Scope scope(responder);
    const auto result = OpenWith(Multi(), [&] {
        // Checking Inativos first lists all six rows, so the buttons act on the whole table.
        Click(D().chkInativos);
        // For InverterSelecao, rows 0, 3 and 2 (codes 1, 4 and 3) are marked and then inverted,
        // which leaves 2, 5 and 6.
        for (int row : c.marked) Mark(row);
        const int current = D().Query->RecNo();
        Click(dynamic_cast<QWidget*>(D().FindComponent(c.button)));
        // Each button has to bring the dataset back to the row that was current before it.
        EXPECT_EQ(D().Query->RecNo(), current);
        D().B_OK->Click();
    });
    ASSERT_TRUE(result);
    EXPECT_EQ(result->Lines(), c.result);
    // No message appears for any of the buttons.
    EXPECT_TRUE(responder.Messages().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MarkingButtonTest,
    ::testing::Values(ButtonCase{"SelecionarTodos", "b_SelecionarTodos", {1}, {"1", "2", "3", "4", "5", "6"}},
                      ButtonCase{"DesmarcarTodos", "b_DesmarcarTodos", {0, 4}, {}},
                      ButtonCase{"InverterSelecao", "b_InverterSelecao", {0, 3, 2}, {"2", "5", "6"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PesquisaGlobal5ReportTest, ASearchOrACheckBoxDropsTheMarks)
{
    OpenWith(Multi(), [&] {
        Click(D().b_SelecionarTodos);
        EXPECT_EQ(Column("SEL"), (Texts{"1", "1", "1"}));
        // A new search reruns the query and every SEL is back to 0.
        SearchFor("a");
        EXPECT_EQ(Column("SEL"), (Texts{"0", "0", "0"}));
        Click(D().b_SelecionarTodos);
        Click(D().chkInativos);
        // Ticking Inativos also reruns the query and drops the marks; five names contain an a,
        // since Cupim has none.
        EXPECT_EQ(Column("SEL"), (Texts{"0", "0", "0", "0", "0"})) << "every name with an a";
        PressKey(Focused(), Qt::Key_Escape);
    });
}

struct HitCase {
    const char* name;
    TParametrosPesquisa parameters;
    Texts result;
};

void PrintTo(const HitCase& c, std::ostream* out)
{
    *out << c.name;
}

class OpeningHitTest : public PesquisaGlobal5ReportTest, public ::testing::WithParamInterface<HitCase> {};

// The first search finds one row: the dialog closes at once and returns it, marked or not.
TEST_P(OpeningHitTest, OneRowAcceptsAtOnce)
{
    // Starts true, so a false afterwards proves the dialog never appeared.
    bool shown = true;
    const auto result = OpenWith(GetParam().parameters, [] {}, &shown);
    EXPECT_FALSE(shown);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->Lines(), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OpeningHitTest,
    ::testing::Values(HitCase{"MultiUnmarked", Multi(kMulti + " WHERE CODIGO = 3"), {"3"}},
                      HitCase{"Single", Single(kSingle + " WHERE CODIGO < 2", 2),
                              {"Alcatra"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PesquisaGlobal5ReportTest, SingleModeReturnsTheCurrentRowsColumn)
{
    const auto byEnter = OpenWith(Single(kSingle, 2), [&] {
        EXPECT_EQ(Shown(), (Texts{"CODIGO", "NOME"}));
        EXPECT_FALSE(D().pnlMultiplasSelecao->Visible());
        EXPECT_EQ(Focused(), D().Word_Search);
        // Focus starts in Word_Search, so it is moved to the grid before the keys; Down then Enter
        // returns the second active row, Costela.
        D().cxGrid1->SetFocus();
        PressKey(Focused(), Qt::Key_Down);
        PressKey(Focused(), Qt::Key_Return);
    });
    ASSERT_TRUE(byEnter);
    EXPECT_EQ(byEnter->Lines(), Texts{"Costela"});
    const auto byDoubleClick = OpenWith(Single(kSingle, 2), [&] {
        // A double click on a cell of row 2 accepts Picanha, the third active row.
        const QRect cell = Table()->visualRect(Table()->model()->index(2, 2));
        QTest::mouseDClick(Table()->viewport(), Qt::LeftButton, {}, cell.center());
        Settle();
    });
    ASSERT_TRUE(byDoubleClick);
    EXPECT_EQ(byDoubleClick->Lines(), Texts{"Picanha"});
}

struct ActiveCase {
    const char* name;
    bool ativos;
    bool inativos;
    Texts codes;
    // The last SQL line the boxes add; it is empty when both boxes are checked.
    const char* lastLine;
};

class ActiveFlagTest : public PesquisaGlobal5ReportTest, public ::testing::WithParamInterface<ActiveCase> {};

TEST_P(ActiveFlagTest, TheBoxesRestrictTheRows)
{
    const ActiveCase& c = GetParam();
    OpenWith(Single(), [&] {
        // Inativos is checked before Ativos is unchecked so both boxes are never off at once,
        // which would raise the message tested below.
        if (c.inativos) Click(D().chkInativos);
        if (!c.ativos) Click(D().chkAtivos);
        EXPECT_EQ(Column("CODIGO"), c.codes);
        EXPECT_EQ(D().Query->SQL().Lines().back(), c.lastLine);
        PressKey(Focused(), Qt::Key_Escape);
    });
    EXPECT_TRUE(errors_.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ActiveFlagTest,
    ::testing::Values(ActiveCase{"OnlyAtivos", true, false, {"1", "3", "6"}, " AND ATIVO = 1 "},
                      ActiveCase{"OnlyInativos", false, true, {"2"}, " AND ATIVO = 0 "},
                      ActiveCase{"Both", true, true, {"1", "2", "3", "4", "5", "6"}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Whether the text in the cell of `row`, `column` is drawn in red, and its background.
struct CellLook {
    bool red = false;
    QColor background;
};

CellLook LookOf(QTableView* table, int row, int column)
{
    // The background is sampled two pixels inside the cell's right edge at mid height, away from
    // the text. A pixel counts as red when its red channel is above 150 and green and blue are
    // below 90.
    const QImage image = table->viewport()->grab().toImage();
    const QRect cell = table->visualRect(table->model()->index(row, column));
    CellLook look;
    look.background = image.pixelColor(cell.right() - 2, cell.center().y());
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x) {
            const QColor p = image.pixelColor(x, y);
            if (p.red() > 150 && p.green() < 90 && p.blue() < 90) look.red = true;
        }
    return look;
}

TEST_F(PesquisaGlobal5ReportTest, RowsThatAreNotActiveAreRedAndTheSelectedRowIsNavy)
{
    OpenWith(Single(), [&] {
        Click(D().chkInativos);
        const std::vector<bool> red{false, true, false, true, true, false};
        // With both boxes checked, rows 1, 3 and 4 (ATIVO 0, 2 and NULL) are red. Row 0 is the
        // current row, so it is skipped here and checked for the selection colour instead.
        for (int row = 1; row < 6; ++row) EXPECT_EQ(LookOf(Table(), row, 2).red, red[static_cast<size_t>(row)]) << row;
        const CellLook current = LookOf(Table(), 0, 2);
        EXPECT_FALSE(current.red);
        EXPECT_EQ(current.background, QColor(10, 36, 106));
        SaveImage(D(), "PesquisaGlobal5Report_ativos");
        PressKey(Focused(), Qt::Key_Escape);
    });
}

TEST_F(PesquisaGlobal5ReportTest, NeitherBoxCheckedAsksForOneAndKeepsTheRows)
{
    ScriptedResponder responder;
    DialogService::Scope scope(responder);
    OpenWith(Single(), [&] {
        // Unchecking Ativos while Inativos is off shows an information message and leaves the
        // active rows listed.
        Click(D().chkAtivos);
        ASSERT_EQ(responder.Texts(), Texts{"Informe uma das situações, \"Ativo\" ou \"Inativo\" !"});
        EXPECT_EQ(responder.Messages()[0].kind, TMsgDlgType::mtInformation);
        EXPECT_EQ(Column("CODIGO"), (Texts{"1", "3", "6"}));
        Click(D().chkInativos);
        PressKey(Focused(), Qt::Key_Escape);
    });
    // Cleared so that only the messages of the second open are counted.
    responder.Clear();
    OpenWith(Single(), [&] {
        EXPECT_EQ(responder.Texts().size(), 1u) << "unchecking Inativos first leaves both unchecked for a moment";
        // The second open starts with Ativos on and Inativos off again, whatever the first session
        // left.
        EXPECT_TRUE(D().chkAtivos->Checked());
        EXPECT_FALSE(D().chkInativos->Checked());
        EXPECT_EQ(Column("CODIGO"), (Texts{"1", "3", "6"}));
        PressKey(Focused(), Qt::Key_Escape);
    });
}

TEST_F(PesquisaGlobal5ReportTest, CancelEscapeAndTheCloseBoxReturnNoneAndResetTheParameters)
{
    const std::vector<std::function<void()>> ways{[&] { Click(D().B_Cancela); },
                                                  [&] { PressKey(Focused(), Qt::Key_Escape); },
                                                  [&] { D().close(); }};
    for (const auto& way : ways) {
        TParametrosPesquisa p = Multi();
        // Set to 1 here, yet read back as 2 after each way of closing, together with an empty Sql
        // and the multiple flag off.
        p.DefaultField = 1;
        const auto result = OpenWith(p, way);
        EXPECT_FALSE(result);
        EXPECT_EQ(D().parametrosPesquisa.Sql, "");
        EXPECT_FALSE(D().parametrosPesquisa.utilizaMultiplasSelecao);
        EXPECT_EQ(D().parametrosPesquisa.DefaultField.AsInteger(), 2);
    }
}

TEST_F(PesquisaGlobal5ReportTest, ASecondOpenShowsTheColumnsTheFirstHid)
{
    OpenWith(Single("SELECT CODIGO, NOME FROM " + kCortes), [&] {
        EXPECT_EQ(Shown(), (Texts{"CODIGO", "NOME"}));
        EXPECT_FALSE(D().pnlAtivo->Visible());
        PressKey(Focused(), Qt::Key_Escape);
    });
    // All four columns of the second SELECT are shown; without ATIVO no filter line is added and
    // all six rows come back.
    OpenWith(Single("SELECT CODIGO, NOME, CODIGO AS C2, NOME AS N2 FROM " + kCortes), [&] {
        EXPECT_EQ(Shown(), (Texts{"CODIGO", "NOME", "C2", "N2"}));
        EXPECT_EQ(Column("CODIGO").size(), 6u) << "no active-flag column: every row";
        PressKey(Focused(), Qt::Key_Escape);
    });
}

TEST_F(PesquisaGlobal5ReportTest, InativoInTheSelectWithoutTheColumnFailsAtTheServer)
{
    bool shown = false;
    const auto result = OpenWith(
        Single("SELECT CODIGO, NOME AS \"Inativo desde\" FROM " + kCortes),
        [&] {
            EXPECT_TRUE(D().pnlAtivo->Visible());
            ASSERT_EQ(errors_.size(), 1u);
            EXPECT_FALSE(D().Query->Active());
            EXPECT_EQ(Table()->model()->rowCount(), 0);
            PressKey(Focused(), Qt::Key_Escape);
        },
        &shown);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(result);
}

// Columns past the check column's SEL: `count` columns in all, the active flag last.
std::string SelectOf(bool multi, int count)
{
    std::string sql = multi ? "SELECT 0 AS SEL" : "SELECT CODIGO AS C1";
    // For example, multi with 11 gives SEL, C1 to C9 and ATIVO, which is 11 columns; single with
    // 10 gives C1, C2 to C9 and ATIVO, which is 10.
    for (int i = multi ? 1 : 2; i < (multi ? count - 1 : count); ++i) sql += ", CODIGO AS C" + std::to_string(i);
    return sql + ", ATIVO FROM " + kCortes;
}

struct WidthCase {
    const char* name;
    bool multi;
    int columns;
    int shown;  // -1: Open fails before showing
};

class GridRoomTest : public PesquisaGlobal5ReportTest, public ::testing::WithParamInterface<WidthCase> {};

TEST_P(GridRoomTest, TheGridHoldsTenColumnsOrElevenWithSel)
{
    const WidthCase& c = GetParam();
    TParametrosPesquisa p = c.multi ? Multi(SelectOf(true, c.columns)) : Single(SelectOf(false, c.columns));
    bool shown = false;
    const auto result = OpenWith(
        p,
        [&] {
            // ATIVO is hidden, so one column fewer is shown than selected: 11 gives 10 and 10
            // gives 9, while one column more fails before the dialog shows.
            EXPECT_EQ(static_cast<int>(Shown().size()), c.shown);
            EXPECT_EQ(D().grdAtivo->FieldName(), "ATIVO");
            EXPECT_FALSE(D().grdAtivo->Visible());
            EXPECT_FALSE(D().cxGrid1DBTableView1->ColumnAutoWidth()) << "more than three: widths to fit";
            PressKey(Focused(), Qt::Key_Escape);
        },
        &shown);
    EXPECT_EQ(shown, c.shown >= 0);
    EXPECT_FALSE(result);
    // Sql is reset even when Open fails before showing.
    EXPECT_EQ(D().parametrosPesquisa.Sql, "");
}

INSTANTIATE_TEST_SUITE_P(Cases, GridRoomTest,
                         ::testing::Values(WidthCase{"MultiEleven", true, 11, 10}, WidthCase{"MultiTwelve", true, 12, -1},
                                           WidthCase{"SingleTen", false, 10, 9},
                                           WidthCase{"SingleEleven", false, 11, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PesquisaGlobal5ReportTest, FailuresOfOpenRaiseNothing)
{
    bool shown = true;
    // Neither a missing table nor a Multi SELECT without SEL shows the dialog; both return nothing
    // without throwing.
    EXPECT_FALSE(OpenWith(Single("SELECT * FROM KORVA.NAO_EXISTE"), [] {}, &shown));
    EXPECT_FALSE(shown);
    EXPECT_FALSE(OpenWith(Multi(kSingle), [] {}, &shown)) << "no SEL";
    EXPECT_FALSE(shown);
    EXPECT_EQ(D().parametrosPesquisa.Sql, "");

    TParametrosPesquisa withNull = Multi("SELECT 0 AS SEL, CODIGO, NULLIF(NOME, 'Costela') AS NOME, ATIVO FROM " + kCortes);
    withNull.ResultField = 2;
    withNull.DefaultField = 1;  // a search on NOME would leave the NULL out
    // The active rows are Alcatra, a NULL name and Picanha. With all of them marked, the list
    // stops before the NULL, so only Alcatra comes back and nothing is raised.
    const auto partial = OpenWith(withNull, [&] {
        Click(D().b_SelecionarTodos);
        D().B_OK->Click();
    });
    ASSERT_TRUE(partial) << "the list as far as it was filled";
    EXPECT_EQ(partial->Lines(), Texts{"Alcatra"});
    EXPECT_EQ(D().parametrosPesquisa.Sql, "");
    EXPECT_FALSE(D().Query->Active());
}

TEST_F(PesquisaGlobal5ReportTest, KeysFollowTheMenus)
{
    ScriptedResponder responder;
    DialogService::Scope scope(responder);
    const auto byF3 = OpenWith(Single(kSingle, 2), [&] {
        // "ca" matches Alcatra and Picanha; with two hits the dialog stays open and focus stays in
        // the box.
        SearchFor("ca");
        EXPECT_EQ(Column("CODIGO"), (Texts{"1", "6"}));
        EXPECT_EQ(Focused(), D().Word_Search) << "two hits end the search silently";
        D().Word_Search->SetText("pi");
        // F3 searches "pi", finds only Picanha and accepts it at once.
        PressKey(D().Word_Search, Qt::Key_F3);
    });
    ASSERT_TRUE(byF3) << "F3 searched and the one hit was accepted";
    EXPECT_EQ(byF3->Lines(), Texts{"Picanha"});
    // Set between sessions so the next open can show the word again, already selected.
    D().Word_Search->SetText("a");
    const auto fromColumnBox = OpenWith(Single(kSingle, 2), [&] {
        EXPECT_EQ(Focused(), D().Word_Search);
        EXPECT_EQ(D().Word_Search->selectedText().toStdString(), "a") << "the word of the last call, selected";
        ExpectMenuOnRightClick(D().Word_Search, D().PopupMenu2);
        ExpectMenuOnRightClick(D().Panel1, D().PopupMenu1);
        ExpectMenuOnRightClick(Table()->viewport(), D().PopupMenu1);
        D().ComboBox1->SetFocus();
        // Enter in the column box ends the session with Alcatra and shows no message.
        PressKey(Focused(), Qt::Key_Return);
    });
    ASSERT_TRUE(fromColumnBox);
    EXPECT_EQ(fromColumnBox->Lines(), Texts{"Alcatra"});
    EXPECT_TRUE(responder.Messages().empty());
}

TEST_F(PesquisaGlobal5ReportTest, TheWindowAsDesigned)
{
    // B_Localiza is disabled even before any Open.
    EXPECT_FALSE(D().B_Localiza->Enabled());
    OpenWith(Multi(), [&] {
        EXPECT_EQ(D().Caption(), "Pesquisa ");
        EXPECT_EQ(D().ClientWidth(), 526);
        EXPECT_EQ(D().ClientHeight(), 380);
        EXPECT_EQ(D().Left(), 209);
        EXPECT_EQ(D().Top(), 128);
        EXPECT_EQ(D().ToolBar2->Name(), "ToolBar2");
        EXPECT_FALSE(D().B_Tabela->Visible());
        EXPECT_EQ(D().B_Localiza->Hint(), "Localiza um registro");
        EXPECT_EQ(D().b_InverterSelecao->Hint(), "Inverter Seleção");
        EXPECT_EQ(D().ComboBox2->Items(),
                  (TStringList{"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"}));
        // The check column has a fixed width; with three shown columns, auto width shares the rest
        // of the grid.
        EXPECT_EQ(D().grdColunSelecionado->Width(), 41);
        EXPECT_TRUE(D().cxGrid1DBTableView1->ColumnAutoWidth()) << "three columns share the width";
        Click(D().chkInativos);
        Mark(1);
        Mark(3);
        SaveImage(D(), "PesquisaGlobal5Report");
        PressKey(Focused(), Qt::Key_Escape);
    });
}

}  // namespace
