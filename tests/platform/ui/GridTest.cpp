/*
 * Exercises the data-aware grids over the fixture's database: TDBGrid with default or added
 * columns, TcxGridDBTableView with designed columns, and TDBCtrlGrid with one live panel. The
 * tests check that rows are fetched only as the view needs them, and that grid selection and the
 * data set's current record follow each other. They also check that header clicks, custom drawing,
 * checkbox columns, footers and automatic width act on the columns as set. The Grids fixture
 * builds a fresh 500x300 form for each test and frees it before DataUiTest closes the database.
 */
#include "DataUiSupport.h"

#include "platform/data/TField.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/ScriptedResponder.h"
#include "platform/ui/GridFooter.h"
#include "platform/ui/TDBCtrlGrid.h"
#include "platform/ui/TDBEdit.h"
#include "platform/ui/TDBGrid.h"
#include "platform/ui/TcxGrid.h"
#include "platform/ui/TcxGridDBTableView.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class GridForm : public TForm {
public:
    explicit GridForm(TComponent* owner) : TForm(owner, "GridForm")
    {
        SetClientWidth(500);
        SetClientHeight(300);
    }
};

class Grids : public DataUiTest {
protected:
    void SetUp() override
    {
        DataUiTest::SetUp();
        form = MakeForm<GridForm>();
    }
    void TearDown() override
    {
        form.reset();
        DataUiTest::TearDown();
    }
    // A table view over `source` with an ID and a DESCRICAO column, filling the form.
    TcxGridDBTableView* MakeView(TDataSource* source)
    {
        auto* grid = new TcxGrid(form.get(), "cxGridPrincipal");
        grid->SetAlign(TAlign::alClient);
        auto* view = new TcxGridDBTableView(grid, "cxGridPrincipalDBTV");
        view->SetDataSource(source);
        // CreateColumn takes the component name, then the field name. The id and description
        // pointers are kept for tests that hide, sort or measure those columns.
        id = view->CreateColumn("cxGridPrincipalDBTVID", "ID");
        id->SetCaption("Código");
        id->SetWidth(118);
        id->SetHeaderAlignmentHorz(TAlignment::taCenter);
        description = view->CreateColumn("cxGridPrincipalDBTVDESCRICAO", "DESCRICAO");
        description->SetCaption("Descrição");
        // The designed widths 118 and 507 add up to 625, the total that
        // AutomaticWidthSharesTheViewInProportion divides the view by.
        description->SetWidth(507);
        return view;
    }
    QPoint CellCenter(QTableView* table, int row, int column)
    {
        // visualRect is in viewport coordinates, so mouse events built from this point must go to
        // the table's viewport.
        return table->visualRect(table->model()->index(row, column)).center();
    }
    FormPtr<GridForm> form;
    TcxGridDBColumn* id = nullptr;
    TcxGridDBColumn* description = nullptr;
};

}  // namespace

TEST_F(Grids, AGridOverManyRowsFetchesOnlyWhatItShows)
{
    FillBig(100000);
    auto query = OpenQuery("SELECT ID FROM BIG ORDER BY ID", false);
    TDataSource source(query.get());
    auto* grid = new TDBGrid(form.get(), "DBGrid1");
    grid->SetAlign(TAlign::alClient);
    grid->SetDataSource(&source);
    ASSERT_TRUE(ShowActive(*form));
    // After showing, only the rows needed on screen are expected to be fetched: more than 10 but
    // fewer than 1000 of the 100000.
    int shown = query->FetchedCount();
    EXPECT_GT(grid->Model().rowCount(), 10);
    EXPECT_LT(shown, 1000);
    EXPECT_FALSE(query->AllFetched());
    // Scrolling to the end asks for more, a batch at a time.
    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
    Pump();
    // The fetch count must grow but stay under 5000, and the model's row count must match exactly
    // what was fetched.
    EXPECT_GT(query->FetchedCount(), shown);
    EXPECT_LT(query->FetchedCount(), 5000);
    EXPECT_EQ(grid->Model().rowCount(), query->FetchedCount());
}

// Without designed columns each column is as wide as its title and the values on screen need,
// a long text stops at the largest width, and the user can still resize.
TEST_F(Grids, DefaultColumnsFitTheirTitleAndTheValuesOnScreen)
{
    const std::string longName(200, 'W');
    // The quoted aliases become column titles, keeping their spaces and accents. The 200-character
    // text is wider than any fitted column may be.
    auto query = OpenQuery("SELECT 7 \"Código da empresa\", 'Frigorífico São João Ltda.' \"Razão\", '" + longName +
                               "' LONGO FROM DUAL",
                           false);
    TDataSource source(query.get());
    auto* grid = new TDBGrid(form.get(), "DBGrid1");
    grid->SetAlign(TAlign::alClient);
    grid->SetDataSource(&source);
    ASSERT_TRUE(ShowActive(*form));
    const QFontMetrics cells = grid->fontMetrics();
    const QFontMetrics titles = grid->horizontalHeader()->fontMetrics();
    // In column 0 the title is wider than the value 7, so the title sets the width. In column 1
    // the value is wider than the title "Razão", so the text sets it, with less than 40 pixels to
    // spare.
    EXPECT_GE(grid->columnWidth(0), titles.horizontalAdvance("Código da empresa"));
    EXPECT_GE(grid->columnWidth(1), cells.horizontalAdvance("Frigorífico São João Ltda."));
    EXPECT_LT(grid->columnWidth(1), cells.horizontalAdvance("Frigorífico São João Ltda.") + 40);
    // The 200-character text is clamped to exactly kMaxFitWidth.
    EXPECT_EQ(grid->columnWidth(2), TDBGrid::kMaxFitWidth);
    // The fitted width is also stored on the column object, and the section stays Interactive so
    // the user can still drag it.
    EXPECT_EQ(grid->Columns(1)->Width(), grid->columnWidth(1));
    EXPECT_EQ(grid->horizontalHeader()->sectionResizeMode(1), QHeaderView::Interactive);
}

TEST_F(Grids, TheGridsCurrentRowIsTheDataSetsCurrentRecord)
{
    auto query = OpenQuery("SELECT ID, DESCRICAO FROM PACOTE ORDER BY ID");
    TDataSource source(query.get());
    auto* grid = new TDBGrid(form.get(), "DBGrid1");
    grid->SetAlign(TAlign::alClient);
    grid->SetDataSource(&source);
    ASSERT_TRUE(ShowActive(*form));
    ASSERT_EQ(grid->ColumnCount(), 2);  // default columns: every field
    EXPECT_EQ(grid->Columns(1)->FieldName(), "DESCRICAO");
    // Clicking row 2, column 1 moves the query to its third record (ID 3) and makes DESCRICAO the
    // selected field.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CellCenter(grid, 2, 1));
    EXPECT_EQ(query->FieldByName("ID").AsInteger(), 3);
    EXPECT_EQ(grid->SelectedIndex(), 1);
    EXPECT_EQ(grid->SelectedField()->FieldName(), "DESCRICAO");
    // Moving the data set moves the grid's current row back to 0.
    query->First();
    EXPECT_EQ(grid->currentIndex().row(), 0);
    grid->SetSelectedIndex(0);
    EXPECT_EQ(grid->currentIndex().column(), 0);
    // A double click on a row runs the grid's OnDblClick with that row current.
    int clickedId = 0;
    grid->OnDblClick = [&](TComponent*) { clickedId = query->FieldByName("ID").AsInteger(); };
    // Row 1 holds ID 2, so the handler sees that record as current.
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, CellCenter(grid, 1, 0));
    EXPECT_EQ(clickedId, 2);
}

TEST_F(Grids, WithTheFirstColumnHiddenTheKeysMoveThroughTheRows)
{
    auto query = OpenQuery("SELECT ID, DESCRICAO FROM PACOTE ORDER BY ID");
    TDataSource source(query.get());
    TcxGridDBTableView* view = MakeView(&source);
    // With ID hidden, DESCRICAO is the only shown column, and the current cell must move into it.
    id->SetVisible(false);
    ASSERT_TRUE(ShowActive(*form));
    view->Grid()->SetFocus();
    EXPECT_EQ(view->TableView()->currentIndex().column(), 1) << "the current cell is in a shown column";
    // Down moves the data set from ID 1 to ID 2.
    QTest::keyClick(view->TableView(), Qt::Key_Down);
    EXPECT_EQ(query->FieldByName("ID").AsInteger(), 2);
}

TEST_F(Grids, WithTheFirstColumnHiddenTheViewStillFetchesTheRowsItShows)
{
    FillBig(1000);
    auto query = OpenQuery("SELECT ID, ID AS DESCRICAO FROM BIG ORDER BY ID", false);
    TDataSource source(query.get());
    TcxGridDBTableView* view = MakeView(&source);
    // A batch of 2 rows makes each fetch tiny. The view must go on fetching until its rows
    // overfill the viewport, even with column 0 hidden.
    view->Model().SetFetchBatch(2);
    id->SetVisible(false);
    ASSERT_TRUE(ShowActive(*form));
    // Lets queued fetches run before the rows are counted.
    QTest::qWait(0);
    QCoreApplication::processEvents();
    QTableView* table = view->TableView();
    const int rows = table->model()->rowCount();
    // Enough rows to cover the viewport's height, yet well short of all 1000.
    EXPECT_GT(rows * table->verticalHeader()->defaultSectionSize(), table->viewport()->height()) << rows;
    EXPECT_LT(rows, 1000);
}

TEST_F(Grids, TitleClicksReachTheirHandlersWithTheColumn)
{
    auto query = OpenQuery("SELECT ID, DESCRICAO FROM PACOTE ORDER BY ID");
    TDataSource source(query.get());
    auto* grid = new TDBGrid(form.get(), "DBGrid1");
    grid->SetAlign(TAlign::alClient);
    grid->SetDataSource(&source);
    // Added columns replace the default ones, and the ID column's title comes from its caption.
    TColumn* code = grid->AddColumn("ID");
    code->SetCaption("Código");
    grid->AddColumn("DESCRICAO")->SetWidth(200);
    std::vector<std::string> clicked;
    grid->OnTitleClick = [&](TColumn* column) { clicked.push_back(column->FieldName()); };
    ASSERT_TRUE(ShowActive(*form));
    QHeaderView* header = grid->horizontalHeader();
    // The click lands 10 pixels into the second section, halfway down the header.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(1) + 10, header->height() / 2));
    EXPECT_EQ(clicked, std::vector<std::string>{"DESCRICAO"});
    EXPECT_EQ(grid->Model().headerData(0, Qt::Horizontal, Qt::DisplayRole).toString().toStdString(), "Código");
    EXPECT_EQ(grid->columnWidth(1), 200);
}

TEST_F(Grids, TheTwoGridKindsAreToldApartByClassName)
{
    auto* plain = new TDBGrid(form.get(), "DBGrid1");
    auto* grid = new TcxGrid(form.get(), "cxGrid1");
    auto* view = new TcxGridDBTableView(grid, "cxGrid1DBTableView1");
    EXPECT_STREQ(plain->ClassName(), "TDBGrid");
    EXPECT_STREQ(view->ClassName(), "TcxGridDBTableView");
    EXPECT_EQ(form->FindComponent("cxGrid1DBTableView1"), view);
    EXPECT_EQ(grid->View(), view);
}

TEST_F(Grids, AHeaderClickRunsBeforeTheColumnsSortOrderTurns)
{
    auto query = OpenQuery("SELECT ID, DESCRICAO FROM PACOTE ORDER BY ID");
    TDataSource source(query.get());
    TcxGridDBTableView* view = MakeView(&source);
    std::vector<std::string> seen;
    view->OnColumnHeaderClick = [&](TcxGridDBTableView*, TcxGridDBColumn* column) {
        // Records the sort order as the handler sees it, before the click changes it.
        seen.push_back(column->FieldName() + (column->SortOrder() == TcxDataSortOrder::soAscending ? " asc" : " other"));
    };
    ASSERT_TRUE(ShowActive(*form));
    QHeaderView* header = view->TableView()->horizontalHeader();
    QPoint second(header->sectionViewportPosition(1) + 10, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, second);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, second);
    // The first click sees DESCRICAO unsorted ("other") and makes it ascending; the second sees
    // ascending and turns it descending. Setting ID's order then clears DESCRICAO's, so only one
    // column sorts at a time.
    EXPECT_EQ(seen, (std::vector<std::string>{"DESCRICAO other", "DESCRICAO asc"}));
    EXPECT_EQ(description->SortOrder(), TcxDataSortOrder::soDescending);
    id->SetSortOrder(TcxDataSortOrder::soAscending);
    EXPECT_EQ(description->SortOrder(), TcxDataSortOrder::soNone);
}

TEST_F(Grids, ADoubleClickAnywhereInTheViewIsReported)
{
    // WHERE 1 = 0 yields no rows, so the double click at (40, 60) hits empty viewport, yet
    // OnDblClick must still run.
    auto query = OpenQuery("SELECT ID, DESCRICAO FROM PACOTE WHERE 1 = 0");
    TDataSource source(query.get());
    TcxGridDBTableView* view = MakeView(&source);
    int clicks = 0;
    view->OnDblClick = [&](TComponent*) { ++clicks; };
    ASSERT_TRUE(ShowActive(*form));
    QTest::mouseDClick(view->TableView()->viewport(), Qt::LeftButton, {}, QPoint(40, 60));
    EXPECT_EQ(clicks, 1);
}

TEST_F(Grids, ACheckBoxColumnWritesItsCheckedAndUncheckedValues)
{
    auto query = OpenQuery("SELECT 0 SEL, ID, DESCRICAO FROM PACOTE ORDER BY ID");
    TDataSource source(query.get());
    auto* grid = new TcxGrid(form.get(), "cxGrid1");
    grid->SetAlign(TAlign::alClient);
    auto* view = new TcxGridDBTableView(grid, "View");
    view->SetDataSource(&source);
    auto* mark = view->CreateColumn("grdColunSelecionado", "SEL");
    // The arguments are the values written when the box is checked, then when it is unchecked.
    mark->SetCheckBox("1", "0");
    auto* code = view->CreateColumn("Code", "ID");
    code->SetEditing(false);
    DataSetModel& model = view->Model();
    ASSERT_TRUE(ShowActive(*form));
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_TRUE(model.flags(model.index(1, 0)) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(model.flags(model.index(1, 1)) & Qt::ItemIsEditable);
    // Checking row 1 moves the query to ID 2 and writes "1". The record is posted straight away,
    // leaving the query in dsBrowse.
    ASSERT_TRUE(model.setData(model.index(1, 0), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(query->FieldByName("ID").AsInteger(), 2);
    EXPECT_EQ(query->FieldByName("SEL").AsString(), "1");
    EXPECT_EQ(query->State(), dsBrowse);
    EXPECT_EQ(model.data(model.index(1, 0), Qt::CheckStateRole).toInt(), Qt::Checked);
    ASSERT_TRUE(model.setData(model.index(1, 0), Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_EQ(query->FieldByName("SEL").AsString(), "0");
}

TEST_F(Grids, CustomDrawingSeesTheSelectedRowAndOtherColumnsOfTheRecord)
{
    // ATIVO is ID - 2, so UM, DOIS and TRES carry -1, 0 and 1.
    auto query = OpenQuery("SELECT ID, DESCRICAO, ID - 2 ATIVO FROM PACOTE ORDER BY ID");
    TDataSource source(query.get());
    TcxGridDBTableView* view = MakeView(&source);
    auto* active = view->CreateColumn("grdAtivo", "ATIVO");
    active->SetVisible(false);
    std::vector<std::string> drawn;
    view->OnCustomDrawCell = [&](TcxGridDBTableView*, TcxCustomDrawCellInfo& info, bool&) {
        // Acts on DESCRICAO cells only, and reads the hidden ATIVO of the same record through
        // info.DisplayText.
        if (info.Column != description)
            return;
        drawn.push_back(info.Text + (info.Selected ? " selected " : " plain ") + info.DisplayText(active));
        // Unselected rows whose ATIVO is not "1" get red text, so UM does and TRES does not.
        if (!info.Selected && info.DisplayText(active) != "1")
            info.TextColor = clRed;
        info.FillRect();
    };
    ASSERT_TRUE(ShowActive(*form));
    // Next makes DOIS current and selected. repaint paints at once, so the drawn cells are
    // recorded before the checks.
    query->Next();
    view->TableView()->viewport()->repaint();
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), "DOIS selected 0"), drawn.end());
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), "TRES plain 1"), drawn.end());
    EXPECT_TRUE(view->TableView()->isColumnHidden(2));
}

TEST_F(Grids, AFailingDrawingHandlerIsReportedOnceAfterThePainting)
{
    ScriptedResponder responder;
    DialogService::Scope scope(responder);
    auto query = OpenQuery("SELECT ID, DESCRICAO FROM PACOTE ORDER BY ID");
    TDataSource source(query.get());
    TcxGridDBTableView* view = MakeView(&source);
    view->OnCustomDrawCell = [](TcxGridDBTableView*, TcxCustomDrawCellInfo&, bool&) {
        // Throws for every cell painted, yet exactly one report is expected.
        throw EConvertError("bad colour");
    };
    ASSERT_TRUE(ShowActive(*form));
    view->TableView()->viewport()->repaint();
    // Pump lets the report, made after painting, reach the responder.
    Pump();
    EXPECT_EQ(responder.Texts(), std::vector<std::string>{"bad colour."});
}

TEST_F(Grids, TheFooterCountsEveryRowInItsFormat)
{
    FillBig(1500);
    auto query = OpenQuery("SELECT ID FROM BIG", false);
    TDataSource source(query.get());
    auto* grid = new TcxGrid(form.get(), "cxGrid1");
    grid->SetAlign(TAlign::alClient);
    auto* view = new TcxGridDBTableView(grid, "View");
    view->SetDataSource(&source);
    auto* code = view->CreateColumn("Code", "ID");
    view->SetFooter(true);
    // A count must cover every row, so showing the footer is expected to fetch all 1500. The
    // format turns that count into "Total:1.500".
    view->AddFooterSummary(code, TcxSummaryKind::skCount, "Total:,0");
    ASSERT_TRUE(ShowActive(*form));
    Pump();
    EXPECT_TRUE(query->AllFetched());
    EXPECT_EQ(view->FooterText(code), "Total:1.500");
}

TEST_F(Grids, AutomaticWidthSharesTheViewInProportion)
{
    auto query = OpenQuery("SELECT ID, DESCRICAO FROM PACOTE ORDER BY ID");
    TDataSource source(query.get());
    TcxGridDBTableView* view = MakeView(&source);
    view->SetColumnAutoWidth(true);
    ASSERT_TRUE(ShowActive(*form));
    Pump();
    QTableView* table = view->TableView();
    int room = table->viewport()->width();
    EXPECT_EQ(table->columnWidth(0) + table->columnWidth(1), room);
    // With automatic width the two columns fill the viewport in the ratio 118:507, so ID gets
    // about room * 118 / 625, within 2 pixels of rounding.
    EXPECT_NEAR(table->columnWidth(0), room * 118 / 625, 2);
    // Best fit turns automatic width off and leaves ID narrower than its designed 118.
    view->ApplyBestFit();
    EXPECT_FALSE(view->ColumnAutoWidth());
    EXPECT_LT(id->Width(), 118);
}

TEST_F(Grids, TheControlGridShowsTheCurrentRecordOnItsLivePanel)
{
    auto query = OpenQuery("SELECT ID, DESCRICAO FROM PACOTE ORDER BY ID");
    TDataSource source(query.get());
    auto* grid = new TDBCtrlGrid(form.get(), "DBCtrlGrid1");
    // Panels are 300 by 29 pixels. The panel of the current record holds the real DBEdit.
    grid->SetPanelSize(300, 29);
    grid->SetRowCount(8);
    grid->SetDataSource(&source);
    auto* edit = new TDBEdit(grid, "DBEdit1");
    edit->SetBounds(5, 4, 200, 21);
    edit->SetDataSource(&source);
    edit->SetDataField("DESCRICAO");
    ASSERT_TRUE(ShowActive(*form));
    EXPECT_EQ(grid->PanelIndex(), 0);
    EXPECT_EQ(edit->Text(), "UM");
    query->Last();
    // Last moves to the third record, panel index 2, and the live client widget moves to y = 2 *
    // 29 = 58.
    EXPECT_EQ(grid->PanelIndex(), 2);
    EXPECT_EQ(grid->ClientWidget()->y(), 2 * 29);
    // y = 39 falls in the second panel (29 to 57), so the click makes ID 2 current and puts the
    // focus in the edit showing it.
    QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(20, 29 + 10));
    EXPECT_EQ(query->FieldByName("ID").AsInteger(), 2);
    EXPECT_EQ(form->ActiveControl(), edit);
    EXPECT_EQ(edit->Text(), "DOIS");
    // aligned to its parent, the grid keeps its scroll bar along its right edge
    grid->SetAlign(TAlign::alClient);
    form->SetClientWidth(500);
    Pump();
    auto* scroll = grid->findChild<QWidget*>("RowScroll");
    ASSERT_NE(scroll, nullptr);
    // The scroll bar's right edge sits on the grid's last pixel column, and the bar spans the
    // grid's full height.
    EXPECT_EQ(scroll->geometry().right(), grid->width() - 1);
    EXPECT_EQ(scroll->height(), grid->height());
    // source is a local destroyed at the end of the test, while the edit lives until TearDown
    // frees the form, so the edit is unbound first.
    edit->SetDataSource(nullptr);
}
