// The base list window, alone and as the material list derives it: rights and buttons, menu
// keys, the title orderings, the kept criteria, the grid the print button lists, the show
// steps and their failures.

#include "ListWindowFixture.h"
#include "TestWindows.h"

#include "framework/U_Erro.h"
#include "platform/data/TDataSource.h"
#include "platform/data/TQuery.h"
#include "platform/ui/TDBGrid.h"
#include "platform/ui/TMemo.h"
#include "platform/ui/TMenuItem.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TScreen.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TToolBar.h"
#include "platform/ui/TcxGrid.h"
#include "platform/ui/TcxGridDBBandedTableView.h"
#include "platform/ui/TcxGridDBTableView.h"
#include "platform/ui/TsiLang.h"
#include "platform/ui/TsiLangDispatcher.h"

#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <QTest>

namespace {

// Runs gtest cases against TF_EntryGrid5 and TF_ListaMateriais through the ListWindowTest fixture,
// which supplies the rights setup, ShowActive, queued message answers, a watch on opened windows
// and the collected errors_ list. Each parameterized suite feeds a table of cases through one test
// body, and the case name becomes the test name. PlainList gives a bare TF_EntryGrid5 a TDBGrid
// whose title click calls CliqueTitulo, so ordering can be tested without the material list's own
// grid. The helpers build expected button-state strings, click headers with the mouse, and read
// query text and column values without moving the cursor.
const std::vector<std::string> kButtons = {"B_Novo", "Novo1", "B_Altera", "Altera1", "B_Exclui", "Exclui1",
                                           "B_Print", "Imprime1", "B_Filtro", "Filtro1", "B_Localiza", "B_Sair",
                                           "Sair1"};

// Builds the string EnabledStates returns for kButtons, in the same order. Each of the four flags
// sets both a button and its menu item, and filter, find and exit are always 1. For example,
// States(false, true, true, true) starts "B_Novo=0 Novo1=0 B_Altera=1".
std::string States(bool novo, bool altera, bool exclui, bool print)
{
    const auto b = [](bool on) { return on ? "1" : "0"; };
    return std::string("B_Novo=") + b(novo) + " Novo1=" + b(novo) + " B_Altera=" + b(altera) + " Altera1=" +
           b(altera) + " B_Exclui=" + b(exclui) + " Exclui1=" + b(exclui) + " B_Print=" + b(print) +
           " Imprime1=" + b(print) + " B_Filtro=1 Filtro1=1 B_Localiza=1 B_Sair=1 Sair1=1";
}

// Clicks the title of a table's column, as the mouse does.
void ClickHeader(QTableView* table, int column)
{
    QHeaderView* header = table->horizontalHeader();
    // Section positions are relative to the header viewport. Adding 5 pixels lands just inside the
    // section's left edge, and half the header height hits its vertical middle.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    Pump();
}

std::vector<std::string> Texts(const TQuery& query)
{
    return query.SQL().Lines();
}

// The values of one field over the rows of an open query; the current record stays.
std::string Column(TQuery& query, const std::string& field, int rows)
{
    std::string out;
    // When not every row is fetched, the bound allows one row past FetchedCount so the next line
    // can try to fetch it. For example, with rows=3 and 2 rows fetched, row 2 calls FetchMore(1);
    // if that adds nothing the loop stops with two values. Cells are read by index, so the cursor
    // never moves.
    for (int row = 0; row < rows && row < query.FetchedCount() + (query.AllFetched() ? 0 : 1); ++row) {
        if (row >= query.FetchedCount() && query.FetchMore(1) == 0) break;
        out += (out.empty() ? "" : ",") + query.CellValue(row, query.FieldByName(field).Index()).AsString();
    }
    return out;
}

// A bare list window over the materials with a plain data grid bound to CliqueTitulo.
class PlainList {
public:
    // The grid's click handler captures this, so a PlainList must stay where it was built. Tests
    // only use it as a local for that reason.
    explicit PlainList(const std::vector<std::string>& text)
        : form(MakeForm<TF_EntryGrid5>()), grid(new TDBGrid(form.get(), "DBGrid1"))
    {
        grid->SetAlign(TAlign::alClient);
        grid->SetDataSource(form->DS_MainTable.get());
        for (const char* field : {"CODIGO_MATERIAL", "NOME", "UNIDADE"}) grid->AddColumn(field)->SetWidth(150);
        grid->OnTitleClick = [this](TColumn* Column) { form->CliqueTitulo(Column); };
        // The text is assigned before ShowActive so that the show step opens the query with it.
        form->MainTable->SQL().Assign(text);
    }

    FormPtr<TF_EntryGrid5> form;
    TDBGrid* grid;
};

// The rights are Variants so a case can pass null as well as numbers. withRows false narrows the
// WHERE until the list is empty, and expected is a States string.
struct RightsCase {
    const char* name;
    Variant noInsert, noUpdate, noDelete;
    bool withRows;
    std::string expected;
};

// gtest prints a parameter with PrintTo in failure output; printing only the name keeps that
// output short.
void PrintTo(const RightsCase& c, std::ostream* os)
{
    *os << c.name;
}

class EntryGridRightsTest : public ListWindowTest, public ::testing::WithParamInterface<RightsCase> {};

TEST_P(EntryGridRightsTest, OneDeniesAndEveryOtherValueAllows)
{
    const RightsCase& c = GetParam();
    SetRights(c.noInsert, c.noUpdate, c.noDelete);
    auto lista = MakeForm<TF_ListaMateriais>();
    // The fifth line of Texto is the WHERE marker, as the failing-title test below shows.
    // Replacing it keeps the marker and adds a condition that none of the listed codes meets, so
    // the list opens empty.
    if (!c.withRows) lista->MainTable->SQL().Set(4, "/* Clausula WHERE */ WHERE M.CODIGO_MATERIAL < 0");
    ASSERT_TRUE(ShowActive(*lista));
    // gtest evaluates the streamed message only on failure, so front() is read only when errors_
    // holds something.
    EXPECT_TRUE(errors_.empty()) << errors_.front();
    EXPECT_EQ(EnabledStates(*lista, kButtons), c.expected);
    // NO_Update is true only for an update right that is non-null and exactly 1. The null and 2
    // cases must leave it false.
    EXPECT_EQ(lista->NO_Update, !c.noUpdate.IsNull() && c.noUpdate.AsInteger() == 1);
}

// With rows present, only a right of 1 disables its pair. An empty list disables alter, delete and
// print whatever the rights, while insert still follows its right.
INSTANTIATE_TEST_SUITE_P(
    Cases, EntryGridRightsTest,
    ::testing::Values(
        RightsCase{"AllZero", 0, 0, 0, true, States(true, true, true, true)},
        RightsCase{"AllNull", Variant(), Variant(), Variant(), true, States(true, true, true, true)},
        RightsCase{"AllTwo", 2, 2, 2, true, States(true, true, true, true)},
        RightsCase{"InsertDenied", 1, 0, 0, true, States(false, true, true, true)},
        // the update right leaves the buttons alone: the editor opens read-only instead
        RightsCase{"UpdateDenied", 0, 1, 0, true, States(true, true, true, true)},
        RightsCase{"DeleteDenied", 0, 0, 1, true, States(true, true, false, true)},
        RightsCase{"AllDenied", 1, 1, 1, true, States(false, true, false, true)},
        RightsCase{"EmptyList", 0, 0, 0, false, States(true, false, false, false)},
        RightsCase{"EmptyListInsertDenied", 1, 0, 0, false, States(false, false, false, false)}),
    [](const auto& info) { return std::string(info.param.name); });

// hidden names the speed button made invisible before the window is shown.
struct HiddenCase {
    const char* name;
    const char* hidden;
    Variant noDelete;
    bool withRows;
    std::string expected;  // states of the hidden button and its menu item
};

void PrintTo(const HiddenCase& c, std::ostream* os)
{
    *os << c.name;
}

class EntryGridHiddenButtonTest : public ListWindowTest, public ::testing::WithParamInterface<HiddenCase> {};

TEST_P(EntryGridHiddenButtonTest, AHiddenButtonKeepsItsStateUnlessDeletingIsDenied)
{
    const HiddenCase& c = GetParam();
    SetRights(0, 0, c.noDelete);
    PlainList list(TF_ListaMateriais::Texto());
    if (!c.withRows) list.form->MainTable->SQL().Set(4, "/* Clausula WHERE */ WHERE M.CODIGO_MATERIAL < 0");
    // The cast result is used unchecked, so every case's hidden must name a TSpeedButton on the
    // form.
    auto* button = dynamic_cast<TSpeedButton*>(list.form->FindComponent(c.hidden));
    button->SetVisible(false);
    ASSERT_TRUE(ShowActive(*list.form));
    // B_Print's menu item does not follow the naming pattern. Every other name drops "B_" and adds
    // "1", so "B_Exclui" becomes "Exclui1".
    const std::string item = std::string(c.hidden) == "B_Print" ? "Imprime1" : std::string(c.hidden).substr(2) + "1";
    EXPECT_EQ(EnabledStates(*list.form, {c.hidden, item}), c.expected);
}

// On an empty list a hidden alter, delete or print button stays enabled, unlike the visible ones
// in the rights table. Only a denied delete still disables both the button and its item.
INSTANTIATE_TEST_SUITE_P(
    Cases, EntryGridHiddenButtonTest,
    ::testing::Values(HiddenCase{"DeleteDeniedHidesNothing", "B_Exclui", 1, true, "B_Exclui=0 Exclui1=0"},
                      HiddenCase{"DeleteAllowedEmptyList", "B_Exclui", 0, false, "B_Exclui=1 Exclui1=1"},
                      HiddenCase{"PrintEmptyList", "B_Print", 0, false, "B_Print=1 Imprime1=1"},
                      HiddenCase{"AlterEmptyList", "B_Altera", 0, false, "B_Altera=1 Altera1=1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListWindowTest, MenuKeysReachTheEntryOperationsAndADeniedDeleteDoesNothing)
{
    // Only delete is denied, so Ctrl+Del must fall on a disabled item while Insert and Alt+Enter
    // still work.
    SetRights(0, 0, 1);
    auto lista = MakeForm<TF_ListaMateriais>();
    ASSERT_TRUE(ShowActive(*lista));
    QWidget* table = lista->cxGridPrincipalDBTV->TableView();
    Press(table, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_TRUE(responder_.Messages().empty()) << "Exclui1 is disabled, so Ctrl+Del does nothing";
    EXPECT_TRUE(watch_->Shown().empty());

    std::string insertState, editRow;
    // Both handlers are for the editor window, registered in the order it opens: first from
    // Insert, then from Alt+Enter. The assertions rely on each show taking the next handler.
    watch_->On("F_MaterialDetalhes", [&](TForm& editor) {
        insertState = lista->MainTable->State() == dsInsert ? "insert" : "other";
        editor.SetModalResult(mrCancel);
    });
    watch_->On("F_MaterialDetalhes", [&](TForm& editor) {
        editRow = lista->MainTable->State() == dsEdit ? lista->MainTable->FieldByName("NOME").AsString() : "";
        editor.SetModalResult(mrCancel);
    });
    responder_.Answer(mrNo);  // the new row holds its drawn key: not saved
    Press(table, Qt::Key_Insert);
    // Moving to the first record gives the edit a known row, whose NOME the handler records.
    lista->MainTable->First();
    Press(table, Qt::Key_Return, Qt::AltModifier);
    EXPECT_EQ(insertState, "insert");
    EXPECT_EQ(editRow, "Bandeja de isopor nº 5 (22x15 cm)");
    // Both editors were cancelled and the inserted row was not saved, so the table must be back in
    // browse.
    EXPECT_EQ(lista->MainTable->State(), dsBrowse);
    EXPECT_TRUE(errors_.empty()) << errors_.front();

    // Alt+F4 goes through the same table widget and must close the window.
    Press(table, Qt::Key_F4, Qt::AltModifier);
    EXPECT_FALSE(lista->Visible());
}

TEST_F(ListWindowTest, DeleteAsksTheEditorsQuestionAndDeletesOnYes)
{
    auto lista = MakeForm<TF_ListaMateriais>();
    ASSERT_TRUE(ShowActive(*lista));
    ASSERT_TRUE(lista->MainTable->Locate("CODIGO_MATERIAL", Variant(1010)));
    // The answers are used in order: the first Ctrl+Del gets No and the row survives, the second
    // gets Yes.
    responder_.Answer(mrNo);
    responder_.Answer(mrYes);
    QWidget* table = lista->cxGridPrincipalDBTV->TableView();
    Press(table, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(Materials("CODIGO_MATERIAL = 1010"), "CODIGO_MATERIAL|NOME|UNIDADE\n1010|Touca descartável (pacote c/ 100)|PC\n");
    Press(table, Qt::Key_Delete, Qt::ControlModifier);
    // Materials reads the table itself, so the row's absence shows the delete reached the
    // database, not just the list.
    EXPECT_EQ(Materials("CODIGO_MATERIAL = 1010"), "CODIGO_MATERIAL|NOME|UNIDADE\n");
    ASSERT_EQ(responder_.Texts(), (std::vector<std::string>{"Deseja excluir registro?", "Deseja excluir registro?"}));
    EXPECT_EQ(responder_.Messages()[0].buttons, mbYesNo);
    // After the delete the list holds 11 rows, and nothing is left waiting in the update cache.
    EXPECT_EQ(lista->MainTable->RecordCount(), 11);
    EXPECT_FALSE(lista->MainTable->UpdatesPending());
}

// text is the query text before the title click, and expected is the text after it.
struct TitleCase {
    const char* name;
    std::vector<std::string> text;
    std::vector<std::string> expected;
};

// These are the SELECT and FROM lines shared by every title case; With puts them in front of each
// case's remaining lines.
const std::vector<std::string> kFrom = {"SELECT M.CODIGO_MATERIAL, M.NOME, M.UNIDADE", "  FROM KORVA_MAT.MATERIAL M"};

std::vector<std::string> With(std::vector<std::string> lines)
{
    lines.insert(lines.begin(), kFrom.begin(), kFrom.end());
    return lines;
}

void PrintTo(const TitleCase& c, std::ostream* os)
{
    *os << c.name;
}

class EntryGridTitleTest : public ListWindowTest, public ::testing::WithParamInterface<TitleCase> {};

// Column 1 of the plain grid is NOME, so the click must order by "NOME". The first three codes
// 1005, 1001, 1003 are that order, and the cursor must be back to default after reopening.
TEST_P(EntryGridTitleTest, ATitleClickRewritesTheOrderPartAndReopens)
{
    const TitleCase& c = GetParam();
    PlainList list(c.text);
    ASSERT_TRUE(ShowActive(*list.form));
    ClickHeader(list.grid, 1);
    EXPECT_TRUE(errors_.empty()) << errors_.front();
    EXPECT_EQ(Texts(*list.form->MainTable), c.expected);
    ASSERT_TRUE(list.form->MainTable->Active());
    EXPECT_EQ(Column(*list.form->MainTable, "CODIGO_MATERIAL", 3), "1005,1001,1003");
    EXPECT_EQ(Screen().Cursor(), crDefault);
}

// In each case the order line is rewritten without its leading space. With both markers, the WHERE
// is kept and the old order replaced. With no marker, both markers are appended. With only the
// order marker, the unmarked WHERE is kept, the WHERE marker goes in before the order marker, and
// the old order line is dropped.
INSTANTIATE_TEST_SUITE_P(
    Cases, EntryGridTitleTest,
    ::testing::Values(
        TitleCase{"BothMarkers",
                  With({"/* Clausula WHERE */", "WHERE M.CODIGO_MATERIAL < 1010", "/* Clausula ORDER BY */",
                        " ORDER BY M.CODIGO_MATERIAL DESC"}),
                  With({"/* Clausula WHERE */", "WHERE M.CODIGO_MATERIAL < 1010", "/* Clausula ORDER BY */",
                        "ORDER BY \"NOME\""})},
        TitleCase{"NoMarker", With({}), With({"/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"NOME\""})},
        TitleCase{"OrderMarkerOnly", With({" WHERE M.ATIVO = 1", "/* Clausula ORDER BY */", " ORDER BY 1"}),
                  With({" WHERE M.ATIVO = 1", "/* Clausula WHERE */", "/* Clausula ORDER BY */",
                        "ORDER BY \"NOME\""})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListWindowTest, ATitleWhoseReopenFailsLeavesTheListClosedUntilTheNextClick)
{
    PlainList list(TF_ListaMateriais::Texto());
    // The added fourth column has an empty field name, so clicking it yields ORDER BY "" and the
    // reopen fails.
    list.grid->AddColumn("");
    ASSERT_TRUE(ShowActive(*list.form));
    ClickHeader(list.grid, 3);
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_FALSE(list.form->MainTable->Active());
    // The bad order line stays in the text while the query is closed.
    EXPECT_EQ(Texts(*list.form->MainTable).back(), "ORDER BY \"\"");
    EXPECT_EQ(Screen().Cursor(), crDefault);

    // Clicking UNIDADE reopens with no new error. The text holds a single order line, so the
    // failed line was replaced rather than kept.
    ClickHeader(list.grid, 2);
    EXPECT_EQ(errors_.size(), 1u);
    ASSERT_TRUE(list.form->MainTable->Active());
    EXPECT_EQ(Texts(*list.form->MainTable), (std::vector<std::string>{
                                                 "SELECT M.CODIGO_MATERIAL", "      ,M.NOME", "      ,M.UNIDADE",
                                                 "  FROM KORVA_MAT.MATERIAL M", "/* Clausula WHERE */",
                                                 "/* Clausula ORDER BY */", "ORDER BY \"UNIDADE\""}));
}

// The header click of either table view orders by the clicked column; its direction word is
// the opposite of the column's sort order as the click arrives, which the view then turns.
class EntryGridHeaderTest : public ListWindowTest, public ::testing::WithParamInterface<bool> {};

TEST_P(EntryGridHeaderTest, TheClickedColumnOrdersAndItsSortOrderGivesTheDirection)
{
    const bool banded = GetParam();
    auto form = MakeForm<TF_EntryGrid5>();
    auto* grid = new TcxGrid(form.get(), "cxGrid1");
    grid->SetAlign(TAlign::alClient);
    TcxGridDBTableView* view = nullptr;
    if (banded) {
        auto* bandedView = new TcxGridDBBandedTableView(grid, "cxGrid1DBBandedTV");
        bandedView->AddBand("Material");
        // The view is set in the form field for its kind, which is where the header handler and
        // GradeImpressao look for it.
        form->cxGridBandTV = bandedView;
        view = bandedView;
    } else {
        view = new TcxGridDBTableView(grid, "cxGrid1DBTV");
        form->cxGridTV = view;
    }
    view->SetDataSource(form->DS_MainTable.get());
    for (const char* field : {"CODIGO_MATERIAL", "NOME", "UNIDADE"})
        view->CreateColumn(std::string("col") + field, field)->SetWidth(150);
    // The lambda captures form by reference, which holds because the view lives no longer than
    // this test.
    view->OnColumnHeaderClick = [&](TcxGridDBTableView* Sender, TcxGridDBColumn* Column) {
        form->CliqueTituloCxGrid(Sender, Column);
    };
    form->MainTable->SQL().Assign(TF_ListaMateriais::Texto());
    ASSERT_TRUE(ShowActive(*form));
    EXPECT_EQ(form->GradeImpressao(), static_cast<TComponent*>(view));

    struct Step {
        int column;
        const char* line;
        const char* first;
        TcxDataSortOrder shown;
    };
    // Each click reverses the sort order the column had: none or descending gives ASC, ascending
    // gives DESC. UNIDADE starts unsorted, so its first click is ASC. The expected first codes
    // show each order took effect: 1005 by name ascending, 1010 descending, 1006 by unit.
    const Step steps[] = {{1, "ORDER BY \"NOME\" ASC", "1005", TcxDataSortOrder::soAscending},
                          {1, "ORDER BY \"NOME\" DESC", "1010", TcxDataSortOrder::soDescending},
                          {1, "ORDER BY \"NOME\" ASC", "1005", TcxDataSortOrder::soAscending},
                          {2, "ORDER BY \"UNIDADE\" ASC", "1006", TcxDataSortOrder::soAscending}};
    for (const Step& step : steps) {
        ClickHeader(view->TableView(), step.column);
        EXPECT_EQ(Texts(*form->MainTable).back(), step.line);
        EXPECT_EQ(Column(*form->MainTable, "CODIGO_MATERIAL", 1), step.first) << step.line;
        EXPECT_EQ(view->Columns(step.column)->SortOrder(), step.shown) << step.line;
    }
    // Seven lines means Texto's four SELECT/FROM lines, the WHERE marker, the ORDER marker and one
    // order line. Four clicks must not pile up order lines.
    EXPECT_EQ(Texts(*form->MainTable).size(), 7u) << "one WHERE marker, one ORDER part";
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

INSTANTIATE_TEST_SUITE_P(Views, EntryGridHeaderTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Banded" : "Table"; });

TEST_F(ListWindowTest, ThePrintButtonListsTheFirstGridSet)
{
    auto form = MakeForm<TF_EntryGrid5>();
    // With no grid field set, nothing is listed.
    EXPECT_EQ(form->GradeImpressao(), nullptr);
    auto* grid = new TDBGrid(form.get(), "DBGrid1");
    auto* cxGrid = new TcxGrid(form.get(), "cxGrid1");
    auto* view = new TcxGridDBTableView(cxGrid, "cxGrid1DBTV");
    auto* bandGrid = new TcxGrid(form.get(), "cxGrid2");
    auto* banded = new TcxGridDBBandedTableView(bandGrid, "cxGrid2DBBandedTV");
    form->cxGridBandTV = banded;
    // Precedence is Grid first, then cxGridTV, then cxGridBandTV. Each assignment of a higher one
    // takes over.
    EXPECT_EQ(form->GradeImpressao(), static_cast<TComponent*>(banded));
    form->cxGridTV = view;
    EXPECT_EQ(form->GradeImpressao(), static_cast<TComponent*>(view));
    form->Grid = grid;
    EXPECT_EQ(form->GradeImpressao(), static_cast<TComponent*>(grid));
    EXPECT_STREQ(banded->ClassName(), "TcxGridDBBandedTableView");
    EXPECT_STREQ(view->ClassName(), "TcxGridDBTableView");
    // After Free, GradeImpressao falls back to the table view, so the freed grid is not returned.
    grid->Free();
    EXPECT_EQ(form->GradeImpressao(), static_cast<TComponent*>(view)) << "a freed grid is no longer listed";
    // What the print button makes of the grid it is handed: tests/framework/listing.
}

TEST_F(ListWindowTest, KeptCriteriaLiveInMemoryAndEndWithTheWindow)
{
    auto lista = MakeForm<TF_ListaMateriais>();
    ASSERT_TRUE(ShowActive(*lista));
    // Q_Criterio_Filtro2 already holds five fields when the window first shows, and it opens with
    // no rows.
    TQuery& kept = *lista->Q_Criterio_Filtro2;
    ASSERT_TRUE(kept.Active());
    EXPECT_TRUE(kept.IsEmpty()) << "the first filter starts with no criteria";
    EXPECT_EQ(kept.FieldCount(), 5);

    // A second query on the same SQL stands in for the dialog's rows. Cached updates keep the
    // appended rows in memory, not in the database.
    TQuery dialogRows("Data_base");
    dialogRows.SQL().Assign(kept.SQL().Lines());
    dialogRows.SetCachedUpdates(true);
    dialogRows.Open();
    // The values fill the five fields in order; the assertions below show field 1 is CAMPO and
    // field 4 is VALOR2.
    const std::vector<std::vector<std::string>> rows = {{"E", "NOME", "INICIADO", "Luva", ""},
                                                        {"OU", "CODIGO_MATERIAL", "ENTRE", "1001", "1003"}};
    for (const auto& row : rows) {
        dialogRows.Append();
        for (int i = 0; i < 5; ++i) dialogRows.Fields(i).SetAsString(row[static_cast<size_t>(i)]);
        dialogRows.Post();
    }
    // CopiaCriterios takes the destination first and the source second. The source ends at Eof, so
    // the copy walks it to the end.
    lista->CopiaCriterios(&kept, &dialogRows);
    EXPECT_TRUE(dialogRows.Eof());
    ASSERT_EQ(kept.RecordCount(), 2);
    kept.First();
    EXPECT_EQ(kept.FieldByName("CAMPO").AsString(), "NOME");
    kept.Next();
    EXPECT_EQ(kept.FieldByName("VALOR2").AsString(), "1003");
    kept.ApplyUpdates();
    kept.CommitUpdates();

    // copying back into the dialog's rows replaces what they held
    lista->CopiaCriterios(&dialogRows, &kept);
    // The count is 2, not 4: the destination is emptied before the copy.
    EXPECT_EQ(dialogRows.RecordCount(), 2);
    // When source and destination are the same query, emptying the destination also empties the
    // source, so nothing is copied.
    lista->CopiaCriterios(&kept, &kept);
    EXPECT_TRUE(kept.IsEmpty()) << "a source emptied by reopening copies nothing";

    lista->CopiaCriterios(&kept, &dialogRows);
    // Closing the window closes the kept query, and the next show reopens it empty, so no criteria
    // outlive the window.
    lista->Close();
    EXPECT_FALSE(kept.Active());
    ASSERT_TRUE(ShowActive(*lista));
    EXPECT_TRUE(kept.IsEmpty());
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

TEST_F(ListWindowTest, AMainQueryThatFailsOnShowReachesTheErrorWindowAndTheWindowStillCloses)
{
    F_Erro = TForm::Create<TF_Erro>(&Application());
    // Routes unhandled exceptions to the error window, whose memo text the handler reads before
    // closing it with mrOk.
    Application().OnException = F_Erro->TranslateHandler();
    std::string shown;
    watch_->On("F_Erro", [&](TForm& form) {
        shown = F_Erro->Memo1->Text();
        form.SetModalResult(mrOk);
    });
    auto lista = MakeForm<TF_ListaMateriais>();
    lista->MainTable->SQL().Set(3, "  FROM KORVA_MAT.MATERIAIS M");
    ASSERT_TRUE(ShowActive(*lista));
    EXPECT_EQ(watch_->Shown(), std::vector<std::string>{"F_Erro"});
    EXPECT_NE(shown.find("MATERIAIS"), std::string::npos) << shown;
    EXPECT_FALSE(lista->MainTable->Active());
    EXPECT_EQ(EnabledStates(*lista, {"B_Altera", "B_Print", "B_Sair"}), "B_Altera=1 B_Print=1 B_Sair=1")
        << "no open ran, so the buttons keep their created state";
    QTest::mouseClick(lista->B_Sair, Qt::LeftButton);
    Pump();
    EXPECT_FALSE(lista->Visible());
    // The handler is removed and F_Erro freed so later tests do not report through this window.
    Application().OnException = nullptr;
    F_Erro->Free();
}

TEST_F(ListWindowTest, AFailingRightsQueryLeavesTheMainQueryClosed)
{
    // Removing this routine row makes the delete-rights query fail on show, giving exactly one
    // error that names it.
    Exec({"DELETE FROM KORVA.KORVA_ROTINA WHERE NOME = 'KORVA.PKG_KORVA.GET_NO_DELETE'"});
    auto lista = MakeForm<TF_ListaMateriais>();
    ASSERT_TRUE(ShowActive(*lista));
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find("GET_NO_DELETE"), std::string::npos) << errors_[0];
    EXPECT_FALSE(lista->MainTable->Active());
    EXPECT_TRUE(lista->Q_Criterio_Filtro2->Active()) << "the kept criteria opened before the rights";
    // The main query never opened, so the buttons keep the enabled state they were created with.
    EXPECT_EQ(EnabledStates(*lista, {"B_Novo", "B_Altera", "B_Exclui", "B_Print"}),
              "B_Novo=1 B_Altera=1 B_Exclui=1 B_Print=1");
}

TEST_F(ListWindowTest, EnterReachesTheWindowOnlyWithoutAFocusedControl)
{
    PlainList list(TF_ListaMateriais::Texto());
    auto* memo = new TMemo(list.form.get(), "MemoNotas");
    memo->SetAlign(TAlign::alBottom);
    ASSERT_TRUE(ShowActive(*list.form));
    // The test asserts that clicking B_Localiza leaves no control focused, which is the case Enter
    // must handle.
    list.form->B_Localiza->Click();
    EXPECT_EQ(list.form->ActiveControl(), nullptr);

    // with no control focused the window itself gets Enter: the focus moves to the first control
    Press(list.form.get(), Qt::Key_Return);
    // Enter on a form with no focused control moves focus to the first control, the grid.
    EXPECT_EQ(list.form->ActiveControl(), list.grid);
    // the handler itself, as a derived window may call it: a grid moves on and wraps, a memo
    // gets no exception
    char16_t key = 13;
    // Index 2 is the last of the three columns, so moving on wraps to 0 and leaves the key as it
    // was.
    list.grid->SetSelectedIndex(2);
    list.form->FormKeyPress(list.form.get(), key);
    EXPECT_EQ(list.grid->SelectedIndex(), 0);
    EXPECT_EQ(key, 13);
    // With the memo focused, the handler clears the key to 0 and moves focus away from the memo.
    memo->SetFocus();
    list.form->FormKeyPress(list.form.get(), key);
    EXPECT_EQ(key, 0);
    EXPECT_NE(list.form->ActiveControl(), memo);
}

TEST_F(ListWindowTest, TheLanguageTableTranslatesCaptionsAndTheReportTitle)
{
    auto lista = MakeForm<TF_ListaMateriais>();
    // The dispatcher is created with the window as its owner and drives the window's language
    // table.
    auto* dispatcher = new TsiLangDispatcher(lista.get(), "siLangDispatcher_Teste");
    lista->siLang_F_EntryGrid5->SetDispatcher(dispatcher);
    const auto captions = [&] {
        std::string out;
        for (const char* name : {"B_Novo", "Altera1", "B_Exclui", "B_Localiza", "Filtro1", "B_Print", "Sair1"})
            out += (out.empty() ? "" : " ") +
                   (dynamic_cast<TMenuItem*>(lista->FindComponent(name))
                        ? dynamic_cast<TMenuItem*>(lista->FindComponent(name))->Caption()
                        : dynamic_cast<TControl*>(lista->FindComponent(name))->Caption());
        return out + " [" + lista->siLang_F_EntryGrid5->GetText("IDS_0") + "]";
    };
    // The default language gives Portuguese captions, and IDS_0 is the report title, whose
    // trailing space belongs to the text.
    EXPECT_EQ(captions(), "&Novo &Altera &Exclui &Localiza &Filtro &Imprime &Sair [Listagem ]");
    dispatcher->SetActiveLanguage(2);
    EXPECT_EQ(captions(), "&Nuevo &Edita &Borra En&contra &Filtro &Imprime &Salir [Listado]");
    dispatcher->SetActiveLanguage(3);
    EXPECT_EQ(captions(), "&New &Edit &Delete &Find &Filter &Print E&xit [Report]");
    // B_Pesquisa_Principal keeps its Portuguese caption even in language 3, and hints are not
    // translated at all.
    EXPECT_EQ(lista->B_Pesquisa_Principal->Caption(), "&Pesquisa");
    EXPECT_EQ(lista->B_Print->Hint(), "Imprime relatório de conferência") << "hints stay Portuguese";
}

TEST_F(ListWindowTest, TheToolBarAsDesigned)
{
    auto lista = MakeForm<TF_ListaMateriais>();
    ASSERT_TRUE(ShowActive(*lista));
    std::string order;
    // Only visible controls are listed, in toolbar order, each with its Left position.
    for (int i = 0; i < lista->ToolBar1->ControlCount(); ++i) {
        TControl* control = lista->ToolBar1->Controls(i);
        if (!control->Visible()) continue;
        order += (order.empty() ? "" : " ") + control->Name() + ":" + std::to_string(control->Left());
    }
    // Buttons sit 65 pixels apart. After the first separator (0 to 5), each later separator takes
    // 8 pixels, as from 200 to 208.
    EXPECT_EQ(order,
              "Template_Separator1:0 B_Novo:5 B_Altera:70 B_Exclui:135 Template_Separator2:200 B_Localiza:208 "
              "B_Filtro:273 B_Print:338 Template_Separator3:403 B_Sair:411");
    std::string hints;
    for (const char* name : {"B_Novo", "B_Altera", "B_Exclui", "B_Localiza", "B_Filtro", "B_Print", "B_Sair"})
        hints += dynamic_cast<TControl*>(lista->FindComponent(name))->ShowHint() ? "1" : "0";
    // The digits follow the name list above: B_Novo and B_Localiza show no hint, and the rest do.
    EXPECT_EQ(hints, "0110111");
    EXPECT_EQ(lista->ClientWidth(), 619);
    EXPECT_EQ(lista->ClientHeight(), 323);
    EXPECT_EQ(lista->Template_Panel1->Height(), 41);
    EXPECT_EQ(lista->cxGridPrincipalDBTV->TableView()->columnWidth(1), 420) << "the designed width";
    SaveImage(*lista, "F_ListaMateriais");
}

}  // namespace
