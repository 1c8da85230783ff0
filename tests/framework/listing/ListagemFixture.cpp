/*
 * Builds grids of three kinds and lists them as reports. TestGrid puts one grid of the chosen kind
 * on a form, over a query it opens first. List passes that grid or view to the report's
 * CriaRelatorio overload for the kind. ListagemTest creates the LISTAGEM_TESTE table, selects
 * company 1, records escaped exceptions and installs a dialog scope. HeaderColumns and
 * DetailColumns turn the report's header and detail bands into text, so tests can compare layouts
 * as strings.
 */
#include "ListagemFixture.h"

#include "framework/U_Listagem5.h"
#include "platform/report/ReportUnits.h"
#include "platform/ui/TDBGrid.h"
#include "platform/ui/TcxGrid.h"
#include "platform/ui/TcxGridDBBandedTableView.h"
#include "platform/ui/TcxGridDBColumn.h"
#include "platform/ui/TcxGridDBTableView.h"

#include <cmath>

// The query is opened before any grid is built. DBGrid columns always get the given caption. Grid
// view columns get it only when it is non-empty, and are named "cxGrid1", field and 1-based index;
// NOME at index 0 gives cxGrid1NOME1.
TestGrid::TestGrid(GridKind gridKind, const std::string& sql, const std::vector<TestColumn>& columns)
    : kind(gridKind), query(std::make_unique<TQuery>("Data_Base")), source(std::make_unique<TDataSource>(query.get())),
      form(MakeForm<TForm>("F_Grade"))
{
    query->SQL().Add(sql);
    query->Open();
    if (kind == GridKind::DBGrid) {
        grid = new TDBGrid(form.get(), "DBGrid1");
        grid->SetDataSource(source.get());
        for (const TestColumn& c : columns) {
            TColumn* column = grid->AddColumn(c.field);
            column->SetCaption(c.caption);
            column->SetWidth(c.width);
            column->SetVisible(c.visible);
        }
        // On the DBGrid path only grid is set. List picks the pointer by kind, so the unset ones
        // are never used.
        return;
    }
    auto* cxGrid = new TcxGrid(form.get(), "cxGrid1");
    if (kind == GridKind::BandedView) {
        banded = new TcxGridDBBandedTableView(cxGrid, "cxGrid1DBBandedTV");
        banded->AddBand("Dados");
        view = banded;
    } else {
        view = new TcxGridDBTableView(cxGrid, "cxGrid1DBTV");
    }
    view->SetDataSource(source.get());
    for (size_t i = 0; i < columns.size(); ++i) {
        const TestColumn& c = columns[i];
        TcxGridDBColumn* column = view->CreateColumn("cxGrid1" + c.field + std::to_string(i + 1), c.field);
        if (!c.caption.empty()) column->SetCaption(c.caption);
        column->SetWidth(c.width);
        column->SetVisible(c.visible);
    }
}

TestGrid::~TestGrid()
{
    // The form, with its grid, is freed in the body, before the query and source it shows are
    // freed.
    form.reset();
}

void TestGrid::List(TF_Listagem5& report) const
{
    if (kind == GridKind::DBGrid)
        report.CriaRelatorio(grid);
    else if (kind == GridKind::BandedView)
        report.CriaRelatorio(banded);
    else
        report.CriaRelatorio(view);
}

void ListagemTest::SetUp()
{
    DemoDatabaseTest::SetUp();
    Exec({"CREATE TABLE KORVA_MAT.LISTAGEM_TESTE (CODIGO NUMBER(10), NOME VARCHAR2(60), DATA DATE, OBS CLOB, "
          "QTDE INTEGER)"});
    // Tests run as company 1 unless they call SetCompany themselves.
    SetCompany(1);
    Application().OnException = [this](TComponent*, const Exception& error) { errors_.push_back(error.Message()); };
    dialogs_ = std::make_unique<DialogService::Scope>(responder_);
}

void ListagemTest::TearDown()
{
    dialogs_.reset();
    Application().OnException = nullptr;
    Pump();
    DemoDatabaseTest::TearDown();
}

void ListagemTest::AddRows(int count)
{
    // Row i gets CODIGO i, NOME "Item i", OBS "Obs i" and QTDE 10 times i, all on one date;
    // AddRows(2) gives quantities 10 and 20.
    for (int i = 1; i <= count; ++i)
        Exec({"INSERT INTO KORVA_MAT.LISTAGEM_TESTE (CODIGO, NOME, DATA, OBS, QTDE) VALUES "
              "(:C, :N, TO_DATE('14/12/2024', 'DD/MM/YYYY'), :O, :Q)"},
             {{"C", i}, {"N", "Item " + std::to_string(i)}, {"O", "Obs " + std::to_string(i)}, {"Q", 10 * i}});
}

void ListagemTest::SetCompany(int company)
{
    Exec({"BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;"}, {{"empresa", company}});
}

int Pixels(double millimetres)
{
    // Rounding to the nearest pixel keeps comparisons free of fractional millimetre conversions.
    return static_cast<int>(std::lround(ReportUnits::MmToPixels(millimetres)));
}

namespace {

const char* AlignmentLetter(Qt::Alignment alignment)
{
    // Right alignment wins over centred, and any other alignment, including none, gives "L".
    if (alignment & Qt::AlignRight)
        return "R";
    return alignment & Qt::AlignHCenter ? "C" : "L";
}

// Each item gives its name, left and width in pixels and an alignment letter, joined by "|", as in
// "Nome 10 200 L|Qtde 210 80 R". The reference dynamic_cast throws std::bad_cast if an item is not
// of type Item.
template <class Item>
std::string Columns(const ReportBand& band, QString (*name)(const Item&))
{
    std::string out;
    for (int i = 0; i < band.ItemCount(); ++i) {
        const auto& item = dynamic_cast<const Item&>(band.Item(i));
        out += (i ? "|" : "") + name(item).toStdString() + " " + std::to_string(Pixels(item.Left())) + " " +
               std::to_string(Pixels(item.Width())) + " " + AlignmentLetter(item.Alignment());
    }
    return out;
}

}  // namespace

std::string HeaderColumns(const TF_Listagem5& report)
{
    // Header items are labels named by their caption, and detail items are data texts named by
    // their field.
    return Columns<ReportLabel>(*report.ColumnHeaderBand1, [](const ReportLabel& label) { return label.Caption(); });
}

std::string DetailColumns(const TF_Listagem5& report)
{
    return Columns<ReportDataText>(*report.DetailBand1, [](const ReportDataText& text) { return text.Field(); });
}
