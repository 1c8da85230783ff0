/*
 * Builds a grid-style listing in report pixels. It checks that a column passing the portrait band
 * turns the page to landscape, that a column still too wide is dropped, and that the logo is
 * fetched once although the header prints on each page. Listing builds the page header and footer
 * first, then the column header and detail bands, and then adds columns. AddColumn depends on that
 * order: it finds the footer's named items to move them and looks up both column bands.
 */
#include "platform/report/ReportFixtures.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/ReportUnits.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace reportfixtures;
using ReportUnits::PixelsToMm;

namespace {

// Converts each component of a pixel rectangle separately, so rectangles can be given as in the
// pixel design.
QRectF Px(double left, double top, double width, double height)
{
    return QRectF(PixelsToMm(left), PixelsToMm(top), PixelsToMm(width), PixelsToMm(height));
}

// Sets only the size and weight, leaving the family as the ReportFont default.
ReportFont Arial(double points, bool bold = false)
{
    ReportFont font;
    font.pointSize = points;
    font.bold = bold;
    return font;
}

// A listing designed in report pixels, as a grid listing is: logo and title in the page
// header, a silver column header, white detail lines, and a footer under a frame line with
// the time of printing and the page number. Columns are added from left to right, 10
// pixels apart; one that passes the portrait band turns the page to landscape and moves
// the footer's right-hand items 328 pixels to the right.
struct Listing {
    ReportTableSource rows;
    Report report;
    // Counts the times the header's BeforePrint actually loads the logo.
    int logoFetches = 0;

    // `report` keeps a pointer to the member `rows`, so a Listing must not be copied or moved once
    // built.
    Listing(int columns, int rowCount) : rows(FieldNames(columns))
    {
        for (int r = 0; r < rowCount; ++r) {
            QStringList values;
            for (int c = 0; c < columns; ++c) values.append(QStringLiteral("L%1C%2").arg(r + 1).arg(c + 1));
            rows.AddRow(values);
        }
        report.SetTitle(QStringLiteral("Visualização"));
        // The 13-pixel text height of the design becomes the report's default point size.
        report.SetFont(Arial(ReportUnits::PixelHeightToPoints(13)));
        report.SetDataSource(&rows);
        BuildHeader();
        BuildFooter();
        report.AddBand(BandKind::ColumnHeader, PixelsToMm(20)).SetBackground(QColor(Qt::lightGray));
        report.AddBand(BandKind::Detail, PixelsToMm(17)).SetBackground(QColor(Qt::white));
        for (int c = 0; c < columns; ++c) AddColumn(QStringLiteral("Coluna %1").arg(c + 1), QStringLiteral("F%1").arg(c + 1));
    }

    static QStringList FieldNames(int columns)
    {
        QStringList names;
        for (int c = 0; c < columns; ++c) names.append(QStringLiteral("F%1").arg(c + 1));
        return names;
    }

    void BuildHeader()
    {
        ReportBand& header = report.AddBand(BandKind::PageHeader, PixelsToMm(66));
        // A grey placeholder. The first BeforePrint replaces it with the real picture.
        QImage placeholder(153, 74, QImage::Format_RGB32);
        placeholder.fill(Qt::gray);
        ReportImage& logo = header.AddImage(Px(4, 2, 145, 61), placeholder);
        logo.SetName(QStringLiteral("QRImage1"));
        ReportLabel& title = header.AddLabel(Px(561, 40, 157, 23), QStringLiteral("Listagem Pacotes GRF"));
        title.SetFont(Arial(14));
        title.SetAlignment(Qt::AlignRight);
        title.SetAlignToBand(true);
        title.SetAutoSize(true);
        title.SetBackground(QColor(Qt::white));
        header.AddShape(Px(0, 61, 718, 5), ShapeKind::HorizontalLine).SetEnabled(false);
        // The image's tag marks it as loaded. The first call sets it to 1 and swaps the picture;
        // later calls return early. So a header printed on every page fetches the logo once, as
        // the test checks.
        header.SetBeforePrint([this](ReportBand& band, bool&) {
            auto* image = dynamic_cast<ReportImage*>(band.FindItem(QStringLiteral("QRImage1")));
            if (image->Tag() != 0) return;
            image->SetTag(1);
            ++logoFetches;
            QImage company(300, 120, QImage::Format_RGB32);
            company.fill(QColor(20, 90, 160));
            image->SetPicture(company);
        });
    }

    void BuildFooter()
    {
        ReportBand& footer = report.AddBand(BandKind::PageFooter, PixelsToMm(33));
        footer.SetFrame(ReportFrame::TopOnly());
        // Shared set-up for footer items: a 10 pt font, auto size, and a name that AddColumn and
        // the tests use to find the item.
        const auto add = [&](ReportTextItem& item, const char* name) {
            item.SetFont(Arial(10));
            item.SetAutoSize(true);
            item.SetName(QString::fromLatin1(name));
        };
        ReportLabel& company = footer.AddLabel(Px(0, 4, 200, 17), QStringLiteral(" KORVA - Sistemas Corporativos"));
        add(company, "QRLabel4");
        company.SetAlignToBand(true);
        add(footer.AddLabel(Px(393, 4, 50, 17), QStringLiteral("Emissão:")), "QRLabel5");
        add(footer.AddSystemData(Px(451, 4, 120, 17), SystemDataKind::DateTime), "QRSysData1");
        add(footer.AddLabel(Px(624, 4, 45, 17), QStringLiteral("Página:")), "QRLabel6");
        // Right-aligned to the band, so it follows the band's right edge when the orientation
        // changes.
        ReportSystemData& page = footer.AddSystemData(Px(672, 4, 46, 17), SystemDataKind::PageNumber);
        add(page, "QRSysData2");
        page.SetAlignment(Qt::AlignRight);
        page.SetAlignToBand(true);
    }

    void AddColumn(const QString& caption, const QString& field)
    {
        ReportBand& headers = *report.Band(BandKind::ColumnHeader);
        ReportBand& detail = *report.Band(BandKind::Detail);
        // The first column starts at 1 px. Each later one starts 10 px after the rightmost header
        // edge, so column n starts at 1 + (n − 1) × 110 px.
        const double left = headers.RightmostEdge() > PixelsToMm(1) ? headers.RightmostEdge() + PixelsToMm(10) : PixelsToMm(1);
        ReportLabel& header = headers.AddLabel(QRectF(left, 0, PixelsToMm(100), PixelsToMm(17)), caption);
        header.SetFont(Arial(ReportUnits::PixelHeightToPoints(13), true));
        ReportDataText& text = detail.AddDataText(QRectF(left, 0, PixelsToMm(100), PixelsToMm(17)), field);
        text.SetBackground(QColor(Qt::white));
        // The first column to pass the portrait band turns the report to landscape. It also shifts
        // the four footer items at the right by 328 px. The page number is shifted too, but its
        // alignment to the band still puts it at the band's right edge.
        if (text.Right() > report.BandWidth() + 1e-9 && report.Orientation() == QPageLayout::Portrait) {
            report.SetOrientation(QPageLayout::Landscape);
            for (const char* name : {"QRLabel5", "QRSysData1", "QRLabel6", "QRSysData2"}) {
                ReportItem* item = report.FindItem(QString::fromLatin1(name));
                item->SetLeft(item->Left() + PixelsToMm(328));
            }
        }
        // Checked again against the width after any turn. A column that still passes the band
        // loses both its detail text and its heading.
        if (text.Right() > report.BandWidth() + 1e-9) {
            detail.RemoveItem(&text);
            headers.RemoveItem(&header);
        }
    }
};

}  // namespace

// With ten columns the report turns to landscape and keeps nine. Sixty rows fill two pages. The
// band is 297 − 20 = 277 mm wide.
TEST(ReportListing, PixelDesignTurnsToLandscapeAndPrintsEveryPage)
{
    Listing listing(10, 60);
    EXPECT_EQ(listing.report.Orientation(), QPageLayout::Landscape);
    EXPECT_EQ(listing.report.Band(BandKind::Detail)->ItemCount(), 9) << "the tenth column does not fit";
    EXPECT_NEAR(listing.report.BandWidth(), 277, 1e-9);

    const ReportDocument document = listing.report.Layout({FixedPrintTime()});
    ASSERT_EQ(document.PageCount(), 2);
    EXPECT_EQ(listing.logoFetches, 1) << "fetched once for the whole report";
    const QString path = OutputPath(QStringLiteral("listing-landscape.pdf"));
    ReportOutput::ExportPdf(document, path);
    // Landscape A4 is about 842 × 595 points, and the pattern accepts 841 or 842 for the width.
    EXPECT_TRUE(PdfInfo(path).contains(QRegularExpression("Page size:\\s+84[12](\\.\\d+)? x 595")));
    for (int page = 1; page <= 2; ++page) {
        const QString text = PdfText(path, page);
        SCOPED_TRACE(text.toStdString());
        EXPECT_TRUE(text.contains(QStringLiteral("Listagem Pacotes GRF")));
        EXPECT_TRUE(text.contains(QStringLiteral("Coluna 9")));
        EXPECT_FALSE(text.contains(QStringLiteral("Coluna 10")));
        EXPECT_TRUE(text.contains(QStringLiteral("KORVA - Sistemas Corporativos")));
        EXPECT_TRUE(text.contains(QStringLiteral("14/12/2024 09:30:05")));
        // Whitespace must follow the number, so page 1 does not also match a longer number.
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Página:\\s+%1\\s").arg(page))));
    }
    // The last row's ninth column reaches page 2.
    EXPECT_TRUE(PdfText(path, 2).contains(QStringLiteral("L60C9")));

    // The page number keeps to the right edge of the landscape band; the moved items follow.
    for (const TextRun& run : TextRuns(document, 1)) {
        if (run.text == QStringLiteral("2")) {
            EXPECT_NEAR(run.rect.right(), 287, 1e-6);
        }
        if (run.text == QStringLiteral("Emissão:")) {
            EXPECT_NEAR(run.rect.left(), 10 + PixelsToMm(393 + 328), 1e-6);
        }
    }
}
