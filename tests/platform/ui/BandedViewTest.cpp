/*
 * Checks TcxGridDBBandedTableView over the printer table: its columns are banded columns even when
 * made through the plain table view's interface. A GridBandHeader line above the table shows one
 * caption per band, spanning that band's columns. A band's visibility is combined with each
 * column's own setting. The fixture builds a 500 by 200 form with two bands and three columns of
 * widths 60, 200 and 150. The first two columns sit in band 0 and the last in band 1, which is
 * what the pixel checks on the band border rely on.
 */
#include "DataUiSupport.h"

#include "platform/ui/GridBandHeader.h"
#include "platform/ui/TcxGrid.h"
#include "platform/ui/TcxGridDBBandedTableView.h"

#include <QHeaderView>
#include <QImage>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A fixed client size keeps the grid and band line at known sizes for the pixel measurements.
class BandForm : public TForm {
public:
    explicit BandForm(TComponent* owner) : TForm(owner, "BandForm")
    {
        SetClientWidth(500);
        SetClientHeight(200);
    }
};

// A banded view over the printers: band "Impressora" over the key and the name, band "Saída"
// over the port.
class BandedViews : public DataUiTest {
protected:
    // The data source is bound before any column is made. The column widths set here fix the band
    // border at 60 + 200 = 260 pixels from the start of the columns.
    void SetUp() override
    {
        DataUiTest::SetUp();
        form = MakeForm<BandForm>();
        query = OpenQuery("SELECT ID_IMPRESSORA, NOME, PORTA FROM IMPRESSORA ORDER BY ID_IMPRESSORA");
        source = std::make_unique<TDataSource>(query.get());
        auto* grid = new TcxGrid(form.get(), "cxGrid1");
        grid->SetAlign(TAlign::alClient);
        view = new TcxGridDBBandedTableView(grid, "cxGrid1DBBandedTableView1");
        view->SetDataSource(source.get());
        printer = view->AddBand("Impressora");
        output = view->AddBand("Saída");
        TcxGridDBTableView* plain = view;  // made through the table view's interface too
        // No band index is given here; the first test expects this column in band 0.
        plain->CreateColumn("colId", "ID_IMPRESSORA")->SetWidth(60);
        // The third argument is the band index: NOME joins "Impressora" and PORTA joins "Saída".
        view->CreateColumn("colNome", "NOME", 0)->SetWidth(200);
        view->CreateColumn("colPorta", "PORTA", 1)->SetWidth(150);
    }
    void TearDown() override
    {
        // The form goes first, so no control is left pointing at the data source or query as they
        // are freed.
        form.reset();
        source.reset();
        query.reset();
        DataUiTest::TearDown();
    }
    // Looks the line up by its object name among the form's descendants; it returns null if no
    // such child exists.
    GridBandHeader* BandLine() const { return form->findChild<GridBandHeader*>("BandHeader"); }

    FormPtr<BandForm> form;
    std::unique_ptr<TQuery> query;
    std::unique_ptr<TDataSource> source;
    TcxGridDBBandedTableView* view = nullptr;
    TcxGridBand* printer = nullptr;
    TcxGridBand* output = nullptr;
};

}  // namespace

TEST_F(BandedViews, ABandedViewIsItsOwnKindWithBandedColumns)
{
    EXPECT_STREQ(view->ClassName(), "TcxGridDBBandedTableView");
    EXPECT_EQ(form->FindComponent("cxGrid1DBBandedTableView1"), view);
    ASSERT_EQ(view->ColumnCount(), 3);
    ASSERT_NE(view->BandedColumns(0), nullptr) << "a column made through the base interface is banded too";
    EXPECT_STREQ(view->Columns(0)->ClassName(), "TcxGridDBBandedColumn");
    EXPECT_EQ(view->BandedColumns(0)->BandIndex(), 0);
    // PORTA was created with band index 1, which is the second band added.
    EXPECT_EQ(view->BandOfColumn(2), output);
    EXPECT_EQ(output->Index(), 1);
}

TEST_F(BandedViews, BandCaptionsSpanTheirColumnsAndFollowThem)
{
    ASSERT_TRUE(ShowActive(*form));
    GridBandHeader* line = BandLine();
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(view->BandHeaders());
    QTableView* table = view->TableView();
    EXPECT_LT(line->geometry().bottom(), table->geometry().top()) << "the band line stands above the table";
    EXPECT_EQ(table->columnWidth(1), 200) << "the designed width";
    EXPECT_EQ(line->CaptionOf(0), "Impressora");
    // Columns 0 and 1 share the "Impressora" band, and column 2 belongs to another one.
    EXPECT_EQ(line->BandOf(0), line->BandOf(1));
    EXPECT_NE(line->BandOf(1), line->BandOf(2));

    // the border between the two bands is drawn where the port column begins, also after a resize
    const auto borderAt = [&] {
        // Grabs the drawn line and scans its middle row. The background colour is taken near the
        // top-left corner, and an edge is any pixel that differs from it while its left neighbour
        // matches it.
        QImage picture = line->grab().toImage();
        const int y = picture.height() / 2;
        const QColor background = picture.pixelColor(2, 2);
        std::vector<int> edges;
        for (int x = 1; x < picture.width(); ++x)
            if (picture.pixelColor(x, y) != background && picture.pixelColor(x - 1, y) == background) edges.push_back(x);
        return edges;
    };
    // Columns start after the table's frame and its row header, so band borders are measured from
    // this x.
    const int origin = table->frameWidth() + table->verticalHeader()->width();
    // A two-pixel tolerance allows for the drawn border not falling exactly on the column
    // boundary.
    const auto near = [](const std::vector<int>& edges, int x) {
        for (int e : edges)
            if (std::abs(e - x) <= 2) return true;
        return false;
    };
    // The border lies after colId (60) and colNome (200): origin + 260.
    EXPECT_TRUE(near(borderAt(), origin + 260));
    view->Columns(1)->SetWidth(120);
    // Pump runs before the second grab, so the line has been redrawn after the resize.
    Pump();
    // With colNome at 120, the border moves to origin + 60 + 120 = origin + 180.
    EXPECT_TRUE(near(borderAt(), origin + 180));
    printer->SetCaption("Equipamento");
    // CaptionOf takes a column index and gives its band's caption, so renaming the band shows
    // through its column.
    EXPECT_EQ(line->CaptionOf(1), "Equipamento");
    view->SetBandHeaders(false);
    EXPECT_FALSE(line->isVisible());
}

TEST_F(BandedViews, AHiddenBandHidesItsColumnsAndKeepsTheirOwnSetting)
{
    ASSERT_TRUE(ShowActive(*form));
    QTableView* table = view->TableView();
    output->SetVisible(false);
    // Hiding the band hides its columns in the table, while the column's own Visible setting stays
    // true.
    EXPECT_TRUE(table->isColumnHidden(2));
    EXPECT_TRUE(view->Columns(2)->Visible());
    view->Columns(0)->SetVisible(false);
    EXPECT_TRUE(table->isColumnHidden(0));
    output->SetVisible(true);
    EXPECT_FALSE(table->isColumnHidden(2));
    // Showing the band again restores only the columns that are visible themselves; column 0 stays
    // hidden.
    EXPECT_TRUE(table->isColumnHidden(0));
    // Moving colNome into the second band changes which band BandOfColumn reports for it.
    view->BandedColumns(1)->SetBandIndex(1);
    EXPECT_EQ(view->BandOfColumn(1), output);
}

TEST_F(BandedViews, HeaderClicksAndCustomDrawingWorkAsInATableView)
{
    std::vector<std::string> clicked, drawn;
    // The handler receives the sender as a plain table view, yet ClassName still reports the
    // banded class.
    view->OnColumnHeaderClick = [&](TcxGridDBTableView* sender, TcxGridDBColumn* column) {
        clicked.push_back(std::string(sender->ClassName()) + " " + column->FieldName());
    };
    view->OnCustomDrawCell = [&](TcxGridDBTableView*, TcxCustomDrawCellInfo& info, bool&) {
        // Keeps the text drawn for the NOME column in the second row, record index 1.
        if (info.Column == view->Columns(1) && info.RecordIndex == 1) drawn.push_back(info.Text);
    };
    ASSERT_TRUE(ShowActive(*form));
    QHeaderView* header = view->TableView()->horizontalHeader();
    // Clicks 10 pixels into the PORTA section of the header.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(2) + 10, header->height() / 2));
    // The repaint runs the custom-draw handler at once, before drawn is checked.
    view->TableView()->viewport()->repaint();
    EXPECT_EQ(clicked, std::vector<std::string>{"TcxGridDBBandedTableView PORTA"});
    // The same click that reports the header also sorts that column ascending.
    EXPECT_EQ(view->Columns(2)->SortOrder(), TcxDataSortOrder::soAscending);
    EXPECT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.front(), "Zebra Doca");
    // The picture goes to KORVA_BINARY_DIR when that variable is set, else to the current
    // directory.
    const char* binary = std::getenv("KORVA_BINARY_DIR");
    form->grab().save(QString::fromUtf8(binary ? binary : ".") + "/banded-view.png");
}
