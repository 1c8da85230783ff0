// The listing report built from the three kinds of grid over a real query: the design of the
// two report classes, placing columns and turning the page, alignment by field type and grid
// kind, hidden columns, grids without data, and the company logo. Checked on the laid-out
// pages and on the PDF written from them.

#include "ListagemFixture.h"

#include "framework/U_Listagem5.h"
#include "platform/report/ReportFixtures.h"
#include "platform/report/ReportOutput.h"
#include "platform/ui/TDBGrid.h"
#include "platform/ui/TcxGridDBTableView.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>

using namespace reportfixtures;

namespace {

// Every item's box in report pixels as "left top width height", or "off" when disabled.
std::string Box(const ReportItem& item)
{
    // "off" keeps a disabled item distinct from an enabled one with a zero box.
    if (!item.Enabled()) return "off";
    return std::to_string(Pixels(item.Left())) + " " + std::to_string(Pixels(item.Top())) + " " +
           std::to_string(Pixels(item.Width())) + " " + std::to_string(Pixels(item.Height()));
}

// Heights of header band QRBand2 and footer band QRBand4, "framed" when the footer has a top frame
// line, then nine items in a fixed order. Comparing one string shows every moved item at once.
std::string Design(const TF_Relatorio_Default5& r)
{
    std::string out = "header " + std::to_string(Pixels(r.QRBand2->Height())) + " footer " +
                      std::to_string(Pixels(r.QRBand4->Height())) + (r.QRBand4->Frame().top ? " framed" : "");
    const std::pair<const char*, const ReportItem*> items[] = {
        {"QRImage1", r.QRImage1},     {"QRLabel1", r.QRLabel1}, {"QRShape2", r.QRShape2},
        {"QRLabel4", r.QRLabel4},     {"QRLabel5", r.QRLabel5}, {"QRSysData1", r.QRSysData1},
        {"QRLabel6", r.QRLabel6},     {"QRSysData2", r.QRSysData2}, {"ShapeRodape", r.ShapeRodape}};
    for (const auto& [name, item] : items) out += std::string("|") + name + " " + Box(*item);
    return out;
}

// Ten 100-pixel columns, all on NOME. Their spacing makes the page turn and one column drop.
std::vector<TestColumn> TenColumns()
{
    std::vector<TestColumn> columns;
    for (int i = 1; i <= 10; ++i) columns.push_back({"NOME", "Coluna " + std::to_string(i), 100});
    return columns;
}

// Whether a colour is near the expected one (antialiasing and scaling blur the edges).
bool Near(QRgb seen, QColor wanted)
{
    // Each channel may differ by up to 39 either way.
    return std::abs(qRed(seen) - wanted.red()) < 40 && std::abs(qGreen(seen) - wanted.green()) < 40 &&
           std::abs(qBlue(seen) - wanted.blue()) < 40;
}

// The pictures a laid-out page draws.
std::vector<ImageRun> Images(const ReportDocument& document, int page)
{
    // Only image primitives are kept; the tests use them to count logos.
    std::vector<ImageRun> images;
    for (const PagePrimitive& primitive : document.Page(page).primitives)
        if (const auto* image = std::get_if<ImageRun>(&primitive)) images.push_back(*image);
    return images;
}

}  // namespace

// For DBGrid, only the numeric types align right. A table view also aligns ftString and ftDateTime
// right. Dates, booleans, memos, blobs and unknown types align left for both.
TEST(Listagem, AlignmentFollowsTheFieldTypeAndTheGridKind)
{
    using G = TF_Listagem5::TGrade;
    const struct {
        TFieldType type;
        Qt::Alignment dbGrid;
        Qt::Alignment tableView;
    } cases[] = {
        {ftSmallint, Qt::AlignRight, Qt::AlignRight}, {ftInteger, Qt::AlignRight, Qt::AlignRight},
        {ftWord, Qt::AlignRight, Qt::AlignRight},     {ftFloat, Qt::AlignRight, Qt::AlignRight},
        {ftCurrency, Qt::AlignRight, Qt::AlignRight}, {ftBCD, Qt::AlignRight, Qt::AlignRight},
        {ftLargeint, Qt::AlignRight, Qt::AlignRight}, {ftString, Qt::AlignLeft, Qt::AlignRight},
        {ftDateTime, Qt::AlignLeft, Qt::AlignRight},  {ftDate, Qt::AlignLeft, Qt::AlignLeft},
        {ftBoolean, Qt::AlignLeft, Qt::AlignLeft},    {ftMemo, Qt::AlignLeft, Qt::AlignLeft},
        {ftBlob, Qt::AlignLeft, Qt::AlignLeft},       {ftUnknown, Qt::AlignLeft, Qt::AlignLeft},
    };
    for (const auto& c : cases) {
        // The enum's integer value names the failing row.
        SCOPED_TRACE(static_cast<int>(c.type));
        EXPECT_EQ(TF_Listagem5::Alinhamento(c.type, G::DBGrid), c.dbGrid);
        EXPECT_EQ(TF_Listagem5::Alinhamento(c.type, G::TableView), c.tableView);
    }
}

// The listing changes the base design as follows. The header grows from 56 to 66 and the logo from
// 47 to 61 high. The title label moves down from 26 to 40. The footer line shapes are disabled and
// replaced by a top frame on the footer. The footer texts rise to 4, and QRLabel5 and QRSysData1
// shift 5 right.
TEST(Listagem, TheListingChangesTheBaseReportsDesign)
{
    const TF_Relatorio_Default5 base;
    EXPECT_EQ(Design(base),
              "header 56 footer 33|QRImage1 4 2 145 47|QRLabel1 561 26 157 23|QRShape2 0 49 718 5|QRLabel4 0 8 200 16"
              "|QRLabel5 388 8 52 16|QRSysData1 446 8 120 16|QRLabel6 624 8 45 16|QRSysData2 672 8 46 16"
              "|ShapeRodape 0 4 718 3");
    const TF_Listagem5 listing;
    EXPECT_EQ(Design(listing),
              "header 66 footer 33 framed|QRImage1 4 2 145 61|QRLabel1 561 40 157 23|QRShape2 off|QRLabel4 0 4 200 16"
              "|QRLabel5 393 4 52 16|QRSysData1 451 4 120 16|QRLabel6 624 4 45 16|QRSysData2 672 4 46 16"
              "|ShapeRodape off");
    EXPECT_EQ(Pixels(listing.ColumnHeaderBand1->Height()), 20);
    EXPECT_EQ(Pixels(listing.DetailBand1->Height()), 17);
    EXPECT_EQ(listing.ColumnHeaderBand1->Background(), QColor(Qt::lightGray));
    EXPECT_EQ(listing.DetailBand1->Background(), QColor(Qt::white));
    EXPECT_EQ(listing.Title(), QStringLiteral("Visualização"));
    EXPECT_EQ(listing.Orientation(), QPageLayout::Portrait);
    EXPECT_EQ(listing.PageSize().id(), QPageSize::A4);
    EXPECT_EQ(listing.Margins(), QMarginsF(10, 10, 10, 10));
    // The portrait band's usable width in pixels. A column must end within it for the page to stay
    // portrait.
    EXPECT_EQ(listing.LarguraBanda(), 718);
    EXPECT_EQ(listing.Font().family, QStringLiteral("Arial"));
    EXPECT_DOUBLE_EQ(listing.Font().pointSize, 9.75) << "13 pixels high";
    EXPECT_EQ(listing.QRLabel1->Caption(), QStringLiteral("Título do Relatório"));
    EXPECT_EQ(listing.QRLabel1->Background(), QColor(Qt::white));
    // The placeholder stays until CarregaLogotipo runs. Tag is 0 here and becomes 1 once a listing
    // loads the logo (see the logo test).
    EXPECT_EQ(listing.QRImage1->Picture().size(), QSize(153, 74)) << "the built-in placeholder";
    EXPECT_EQ(listing.QRImage1->Tag(), 0);
    EXPECT_TRUE(listing.PrintIfEmpty());
    EXPECT_TRUE(listing.PrintPageHeaderOnFirstPage());
    EXPECT_TRUE(listing.PrintPageFooterOnLastPage());
}

// Each column is placed at the previous left plus its width plus 10: 1, 111, 221 and so on. Column
// 7 at 661 ends at 761, past 718, so the page turns to landscape. Column 10 at 991 ends at 1091,
// past the landscape band of 1046, so it is left out.
TEST_F(ListagemTest, TenColumnsTurnThePageAtTheSeventhAndLeaveOutTheTenth)
{
    AddRows(3);
    const TestGrid grid(GridKind::TableView, AllRows(), TenColumns());
    TF_Listagem5 report;
    grid.List(report);
    report.QRLabel1->SetCaption(QStringLiteral("Listagem Dez Colunas"));

    EXPECT_EQ(HeaderColumns(report),
              "Coluna 1 1 100 R|Coluna 2 111 100 R|Coluna 3 221 100 R|Coluna 4 331 100 R|Coluna 5 441 100 R"
              "|Coluna 6 551 100 R|Coluna 7 661 100 R|Coluna 8 771 100 R|Coluna 9 881 100 R");
    EXPECT_EQ(DetailColumns(report),
              "NOME 1 100 R|NOME 111 100 R|NOME 221 100 R|NOME 331 100 R|NOME 441 100 R|NOME 551 100 R"
              "|NOME 661 100 R|NOME 771 100 R|NOME 881 100 R");
    // 1046 − 718 = 328, the shift of the footer items.
    EXPECT_EQ(report.Orientation(), QPageLayout::Landscape);
    EXPECT_EQ(report.LarguraBanda(), 1046);
    EXPECT_EQ(Design(report),
              "header 66 footer 33 framed|QRImage1 4 2 145 61|QRLabel1 561 40 157 23|QRShape2 off|QRLabel4 0 4 200 16"
              "|QRLabel5 721 4 52 16|QRSysData1 779 4 120 16|QRLabel6 952 4 45 16|QRSysData2 1000 4 46 16"
              "|ShapeRodape off")
        << "the four footer items moved 328 pixels, once";

    // A fixed print time makes the issue date text stable.
    const ReportDocument document = report.Layout({FixedPrintTime()});
    ASSERT_EQ(document.PageCount(), 1);
    EXPECT_EQ(document.Orientation(), QPageLayout::Landscape);
    const QString path = OutputPath(QStringLiteral("listagem-dez-colunas.pdf"));
    ReportOutput::ExportPdf(document, path);
    // 842 by 595 points is A4 on its side; rounding lets 841 pass.
    EXPECT_TRUE(PdfInfo(path).contains(QRegularExpression("Page size:\\s+84[12](\\.\\d+)? x 595")));
    const QString text = PdfText(path);
    SCOPED_TRACE(text.toStdString());
    for (const char* shown : {"Listagem Dez Colunas", "Coluna 1", "Coluna 9", "Item 1", "Item 3",
                              "KORVA - Sistemas Corporativos", "Emissão:", "14/12/2024 09:30:05", "Página:"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown;
    EXPECT_FALSE(text.contains(QStringLiteral("Coluna 10")));
    // Every listed column shows NOME, so row 2's name appears once per column that fits: nine
    // times.
    EXPECT_EQ(text.count(QStringLiteral("Item 2")), 9) << "nine columns of the second row";

    // At 96 dots per inch a page pixel is a report pixel; the margins are 10 mm (37.8 pixels).
    const QImage page = PdfPageImage(path, 1, 96);
    ASSERT_FALSE(page.isNull());
    EXPECT_GT(page.width(), page.height());
    // 38 pixels of margin, plus the logo's left 4 and top 2, plus a few pixels in, lands inside
    // the 145-by-61 logo box.
    EXPECT_TRUE(Near(page.pixel(38 + 4 + 70, 38 + 2 + 4), QColor(0xB2, 0x22, 0x22))) << "the company's logo";
    // Below the 66-pixel header and 19 pixels into the 20-pixel column header band.
    EXPECT_TRUE(Near(page.pixel(38 + 105, 38 + 66 + 19), QColor(Qt::lightGray))) << "the column header band";
}

// widths gives one column per entry. printed is the HeaderColumns text expected, with the left-out
// columns missing.
struct WidthCase {
    const char* name;
    std::vector<int> widths;
    QPageLayout::Orientation orientation;
    std::string printed;
};

class ListagemWidthTest : public ListagemTest, public ::testing::WithParamInterface<WidthCase> {};

// Columns are named A, B, C by position, so a gap in printed shows which one was dropped. All are
// NOME in a DBGrid, hence aligned left.
TEST_P(ListagemWidthTest, ColumnsFitTurnThePageOrAreLeftOut)
{
    std::vector<TestColumn> columns;
    for (size_t i = 0; i < GetParam().widths.size(); ++i)
        columns.push_back({"NOME", std::string(1, static_cast<char>('A' + i)), GetParam().widths[i]});
    const TestGrid grid(GridKind::DBGrid, AllRows(), columns);
    TF_Listagem5 report;
    grid.List(report);
    EXPECT_EQ(HeaderColumns(report), GetParam().printed);
    EXPECT_EQ(report.Orientation(), GetParam().orientation);
    // A left-out column is dropped from both bands alike.
    EXPECT_EQ(report.DetailBand1->ItemCount(), report.ColumnHeaderBand1->ItemCount());
}

// Cases: 1 + 717 = 718 fits the portrait band, while 1 + 718 = 719 turns the page. B at 111 + 1100
// passes 1046, so C takes its place at 111. 111 + 935 = 1046 fits exactly, while 111 + 936 = 1047
// drops B.
INSTANTIATE_TEST_SUITE_P(
    Widths, ListagemWidthTest,
    ::testing::Values(
        WidthCase{"EndsOnThePortraitBandsEdge", {717}, QPageLayout::Portrait, "A 1 717 L"},
        WidthCase{"OnePixelPastIt", {718}, QPageLayout::Landscape, "A 1 718 L"},
        WidthCase{"WideOneLeftOutANarrowerOneInItsPlace", {100, 1100, 300}, QPageLayout::Landscape,
                  "A 1 100 L|C 111 300 L"},
        WidthCase{"EndsOnTheLandscapeBandsEdge", {100, 935}, QPageLayout::Landscape, "A 1 100 L|B 111 935 L"},
        WidthCase{"OnePixelPastTheLandscapeBand", {100, 936, 50}, QPageLayout::Landscape,
                  "A 1 100 L|C 111 50 L"}),
    [](const auto& info) { return std::string(info.param.name); });

class ListagemGridKindTest : public ListagemTest, public ::testing::WithParamInterface<GridKind> {};

// DBGrid aligns only CODIGO and QTDE right. The two views align all but OBS right. Only the banded
// view drops the hidden QTDE column.
TEST_P(ListagemGridKindTest, AlignmentAndHiddenColumnsFollowTheGridKind)
{
    AddRows(2);
    const std::vector<TestColumn> columns = {{"NOME", "Nome", 150},  {"DATA", "Data", 90},
                                             {"CODIGO", "Código", 60}, {"OBS", "Obs", 120},
                                             {"QTDE", "Qtde", 60, false}};
    const TestGrid grid(GetParam(), AllRows(), columns);
    TF_Listagem5 report;
    grid.List(report);
    const struct {
        GridKind kind;
        const char* headers;
        const char* fields;
    } expected[] = {
        {GridKind::DBGrid, "Nome 1 150 L|Data 161 90 L|Código 261 60 R|Obs 331 120 L|Qtde 461 60 R",
         "NOME 1 150 L|DATA 161 90 L|CODIGO 261 60 R|OBS 331 120 L|QTDE 461 60 R"},
        {GridKind::TableView, "Nome 1 150 R|Data 161 90 R|Código 261 60 R|Obs 331 120 L|Qtde 461 60 R",
         "NOME 1 150 R|DATA 161 90 R|CODIGO 261 60 R|OBS 331 120 L|QTDE 461 60 R"},
        {GridKind::BandedView, "Nome 1 150 R|Data 161 90 R|Código 261 60 R|Obs 331 120 L",
         "NOME 1 150 R|DATA 161 90 R|CODIGO 261 60 R|OBS 331 120 L"},
    };
    // Indexed by the enum's value, so the rows must follow the enum's order: DBGrid, TableView,
    // BandedView.
    const auto& wanted = expected[static_cast<int>(GetParam())];
    EXPECT_EQ(HeaderColumns(report), wanted.headers);
    EXPECT_EQ(DetailColumns(report), wanted.fields);

    // As laid out: bold titles, the values of each row under them, aligned as their column.
    const ReportDocument document = report.Layout({FixedPrintTime()});
    const std::vector<TextRun> runs = TextRuns(document, 0);
    // Returns the first run with exactly this text, or null.
    const auto find = [&](const QString& text) {
        const auto it = std::find_if(runs.begin(), runs.end(), [&](const TextRun& run) { return run.text == text; });
        return it == runs.end() ? nullptr : &*it;
    };
    ASSERT_NE(find(QStringLiteral("Nome")), nullptr);
    EXPECT_TRUE(find(QStringLiteral("Nome"))->font.bold);
    const TextRun* name = find(QStringLiteral("Item 2"));
    ASSERT_NE(name, nullptr);
    EXPECT_FALSE(name->font.bold);
    EXPECT_EQ(name->alignment, GetParam() == GridKind::DBGrid ? Qt::AlignLeft : Qt::AlignRight);
    // 14/12/2024 is the DATA that AddRows writes.
    EXPECT_NE(find(QStringLiteral("14/12/2024")), nullptr) << "a date prints as the grid shows it";
    EXPECT_NE(find(QStringLiteral("Obs 1")), nullptr);
    // 20 is row 2's QTDE (10 × 2). It prints unless the banded view drops the hidden column.
    EXPECT_EQ(find(QStringLiteral("20")) != nullptr, GetParam() != GridKind::BandedView) << "the hidden QTDE";
}

INSTANTIATE_TEST_SUITE_P(Kinds, ListagemGridKindTest,
                         ::testing::Values(GridKind::DBGrid, GridKind::TableView, GridKind::BandedView),
                         [](const auto& info) {
                             return std::string(info.param == GridKind::DBGrid      ? "DBGrid"
                                                : info.param == GridKind::TableView ? "TableView"
                                                                                    : "BandedView");
                         });

// NAO_EXISTE is not in the query. Its column is skipped, and Código is placed at 111, where
// Perdida would have been.
TEST_F(ListagemTest, AColumnWithoutItsFieldIsLeftOutAndTheNextTakesItsPlace)
{
    const TestGrid grid(GridKind::TableView, AllRows(),
                        {{"NOME", "Nome", 100}, {"NAO_EXISTE", "Perdida", 100}, {"CODIGO", "Código", 80}});
    TF_Listagem5 report;
    grid.List(report);
    EXPECT_EQ(HeaderColumns(report), "Nome 1 100 R|Código 111 80 R");
}

// With no columns of its own, the grid lists the query's fields in query order, captioned with
// their names.
TEST_F(ListagemTest, APlainGridWithoutColumnsOfItsOwnListsEveryField)
{
    AddRows(1);
    const TestGrid grid(GridKind::DBGrid, "SELECT CODIGO, NOME FROM KORVA_MAT.LISTAGEM_TESTE", {});
    TF_Listagem5 report;
    grid.List(report);
    const std::string headers = HeaderColumns(report);
    EXPECT_EQ(headers.substr(0, headers.find(' ')), "CODIGO") << headers;
    EXPECT_NE(headers.find("|NOME "), std::string::npos) << headers;
}

// Each kind loses its data: a null source for DBGrid and the banded view, and a source with no
// data set for the table view. Each gives a report with no data source and no column items, yet
// still one page of header and footer.
TEST_F(ListagemTest, AGridWithoutADataSetGivesHeaderAndFooterOnly)
{
    for (const GridKind kind : {GridKind::DBGrid, GridKind::TableView, GridKind::BandedView}) {
        SCOPED_TRACE(static_cast<int>(kind));
        TDataSource empty;  // a data source that has no data set
        TestGrid grid(kind, AllRows(), {{"NOME", "Nome", 100}});
        TDataSource* none = kind == GridKind::TableView ? &empty : nullptr;
        if (kind == GridKind::DBGrid)
            grid.grid->SetDataSource(none);
        else
            grid.view->SetDataSource(none);
        TF_Listagem5 report;
        grid.List(report);
        EXPECT_EQ(report.DataSource(), nullptr);
        EXPECT_EQ(report.ColumnHeaderBand1->ItemCount(), 0);
        EXPECT_EQ(report.DetailBand1->ItemCount(), 0);
        const ReportDocument document = report.Layout({FixedPrintTime()});
        ASSERT_EQ(document.PageCount(), 1);
        const QStringList texts = PageTexts(document, 0);
        EXPECT_EQ(texts, (QStringList{"Título do Relatório", " KORVA - Sistemas Corporativos", "Emissão:",
                                      "14/12/2024 09:30:05", "Página:", "1"}));
    }
}

// WHERE 1 = 0 returns no rows. PrintIfEmpty still gives one page with the column titles.
TEST_F(ListagemTest, AnEmptyDataSetStillPrintsAPageWithTheColumnTitles)
{
    const TestGrid grid(GridKind::TableView, "SELECT CODIGO, NOME FROM KORVA_MAT.LISTAGEM_TESTE WHERE 1 = 0",
                        {{"CODIGO", "Código", 80}, {"NOME", "Nome", 200}});
    TF_Listagem5 report;
    grid.List(report);
    const ReportDocument document = report.Layout({FixedPrintTime()});
    ASSERT_EQ(document.PageCount(), 1);
    const QString path = OutputPath(QStringLiteral("listagem-vazia.pdf"));
    ReportOutput::ExportPdf(document, path);
    const QString text = Simplified(PdfLayoutText(path));
    EXPECT_TRUE(text.contains(QStringLiteral("Código Nome"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Página: 1"))) << text.toStdString();
    // 1 + 2 + 5 = 8.
    EXPECT_EQ(PageTexts(document, 0).size(), 8) << "title, two column titles and the footer's five texts";
}

// Company 1's logo is 160 by 80. Company 3 gives an empty picture and no image on the page. In
// both cases Tag becomes 1.
TEST_F(ListagemTest, TheLogoIsTheCurrentCompanysOrAnEmptyPicture)
{
    AddRows(1);
    const struct {
        int company;
        QSize picture;
    } cases[] = {{1, QSize(160, 80)}, {3, QSize(0, 0)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.company);
        SetCompany(c.company);
        const TestGrid grid(GridKind::TableView, AllRows(), {{"NOME", "Nome", 100}});
        TF_Listagem5 report;
        grid.List(report);
        const ReportDocument document = report.Layout({FixedPrintTime()});
        EXPECT_EQ(report.QRImage1->Tag(), 1);
        EXPECT_EQ(report.QRImage1->Picture().size(), c.picture);
        EXPECT_EQ(Images(document, 0).size(), c.picture.isEmpty() ? 0u : 1u)
            << "a company without a logo prints no picture, not the placeholder";
    }
    // A disabled image is left alone.
    TF_Listagem5 report;
    report.QRImage1->SetEnabled(false);
    // A disabled QRImage1 is skipped, so Tag stays 0 and the 153-by-74 placeholder remains.
    report.CarregaLogotipo();
    EXPECT_EQ(report.QRImage1->Tag(), 0);
    EXPECT_EQ(report.QRImage1->Picture().size(), QSize(153, 74));
}

namespace {

// The rows of another source; `onRow` runs when the source moves onto row `at` (from 0).
class WatchedRows : public ReportDataSource {
public:
    // Forwards everything to the wrapped source and counts Next calls since First. Each pass that
    // starts with First fires onRow again at the same row.
    WatchedRows(ReportDataSource& rows, int at, std::function<void()> onRow)
        : rows_(rows), at_(at), onRow_(std::move(onRow))
    {
    }
    void First() override
    {
        row_ = 0;
        rows_.First();
    }
    void Next() override
    {
        rows_.Next();
        // Counted after forwarding, so the callback runs with the source already on row at.
        if (++row_ == at_) onRow_();
    }
    bool Eof() const override { return rows_.Eof(); }
    bool HasField(const QString& field) const override { return rows_.HasField(field); }
    QString FieldText(const QString& field) const override { return rows_.FieldText(field); }

private:
    // Not owned: the wrapped source must outlive this wrapper.
    ReportDataSource& rows_;
    int at_;
    std::function<void()> onRow_;
    int row_ = 0;
};

}  // namespace

// 150 rows give at least three pages. The logo is removed from the database at row 100, yet every
// page still shows the 160-by-80 picture, so it was fetched before the first page.
TEST_F(ListagemTest, ALongListingFetchesTheLogoOnceForAllItsPages)
{
    AddRows(150);
    const TestGrid grid(GridKind::TableView, AllRows(), {{"CODIGO", "Código", 80}, {"NOME", "Nome", 200}});
    TF_Listagem5 report;
    grid.List(report);
    // Halfway through the company loses its logo: a fetch for a later page would see none.
    WatchedRows rows(*report.DataSource(), 100,
                     [this] { Exec({"UPDATE KORVA_FIS.EMPRESA SET LOGOTIPO = NULL WHERE CODIGO_EMPRESA = 1"}); });
    // The report now reads its rows through the wrapper.
    report.SetDataSource(&rows);

    const ReportDocument document = report.Layout({FixedPrintTime()});
    ASSERT_GE(document.PageCount(), 3);
    // Confirms the update really ran during layout, so the per-page checks are meaningful.
    EXPECT_TRUE(Value("SELECT LOGOTIPO FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1").IsNull());
    for (int page = 0; page < document.PageCount(); ++page) {
        SCOPED_TRACE(page);
        const std::vector<ImageRun> images = Images(document, page);
        ASSERT_EQ(images.size(), 1u);
        EXPECT_EQ(images.front().image.size(), QSize(160, 80));
    }
    EXPECT_TRUE(PageTexts(document, document.PageCount() - 1).contains(QStringLiteral("Item 150")));
    // A later run of the same report keeps the picture.
    EXPECT_EQ(Images(report.Layout(), 0).size(), 1u);
}
