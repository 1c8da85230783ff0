#include "platform/report/ReportFixtures.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/ReportUnits.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace reportfixtures;
using ReportUnits::pixelsToMm;

namespace {

QRectF px(double left, double top, double width, double height)
{
    return QRectF(pixelsToMm(left), pixelsToMm(top), pixelsToMm(width), pixelsToMm(height));
}

ReportFont arial(double points, bool bold = false)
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
    int logoFetches = 0;

    Listing(int columns, int rowCount) : rows(fieldNames(columns))
    {
        for (int r = 0; r < rowCount; ++r) {
            QStringList values;
            for (int c = 0; c < columns; ++c) values.append(QStringLiteral("L%1C%2").arg(r + 1).arg(c + 1));
            rows.addRow(values);
        }
        report.setTitle(QStringLiteral("Visualização"));
        report.setFont(arial(ReportUnits::pixelHeightToPoints(13)));
        report.setDataSource(&rows);
        buildHeader();
        buildFooter();
        report.addBand(BandKind::ColumnHeader, pixelsToMm(20)).setBackground(QColor(Qt::lightGray));
        report.addBand(BandKind::Detail, pixelsToMm(17)).setBackground(QColor(Qt::white));
        for (int c = 0; c < columns; ++c) addColumn(QStringLiteral("Coluna %1").arg(c + 1), QStringLiteral("F%1").arg(c + 1));
    }

    static QStringList fieldNames(int columns)
    {
        QStringList names;
        for (int c = 0; c < columns; ++c) names.append(QStringLiteral("F%1").arg(c + 1));
        return names;
    }

    void buildHeader()
    {
        ReportBand& header = report.addBand(BandKind::PageHeader, pixelsToMm(66));
        QImage placeholder(153, 74, QImage::Format_RGB32);
        placeholder.fill(Qt::gray);
        ReportImage& logo = header.addImage(px(4, 2, 145, 61), placeholder);
        logo.setName(QStringLiteral("QRImage1"));
        ReportLabel& title = header.addLabel(px(561, 40, 157, 23), QStringLiteral("Listagem Pacotes GRF"));
        title.setFont(arial(14));
        title.setAlignment(Qt::AlignRight);
        title.setAlignToBand(true);
        title.setAutoSize(true);
        title.setBackground(QColor(Qt::white));
        header.addShape(px(0, 61, 718, 5), ShapeKind::HorizontalLine).setEnabled(false);
        header.setBeforePrint([this](ReportBand& band, bool&) {
            auto* image = dynamic_cast<ReportImage*>(band.findItem(QStringLiteral("QRImage1")));
            if (image->tag() != 0) return;
            image->setTag(1);
            ++logoFetches;
            QImage company(300, 120, QImage::Format_RGB32);
            company.fill(QColor(20, 90, 160));
            image->setPicture(company);
        });
    }

    void buildFooter()
    {
        ReportBand& footer = report.addBand(BandKind::PageFooter, pixelsToMm(33));
        footer.setFrame(ReportFrame::topOnly());
        const auto add = [&](ReportTextItem& item, const char* name) {
            item.setFont(arial(10));
            item.setAutoSize(true);
            item.setName(QString::fromLatin1(name));
        };
        ReportLabel& company = footer.addLabel(px(0, 4, 200, 17), QStringLiteral(" KORVA - Sistemas Corporativos"));
        add(company, "QRLabel4");
        company.setAlignToBand(true);
        add(footer.addLabel(px(393, 4, 50, 17), QStringLiteral("Emissão:")), "QRLabel5");
        add(footer.addSystemData(px(451, 4, 120, 17), SystemDataKind::DateTime), "QRSysData1");
        add(footer.addLabel(px(624, 4, 45, 17), QStringLiteral("Página:")), "QRLabel6");
        ReportSystemData& page = footer.addSystemData(px(672, 4, 46, 17), SystemDataKind::PageNumber);
        add(page, "QRSysData2");
        page.setAlignment(Qt::AlignRight);
        page.setAlignToBand(true);
    }

    void addColumn(const QString& caption, const QString& field)
    {
        ReportBand& headers = *report.band(BandKind::ColumnHeader);
        ReportBand& detail = *report.band(BandKind::Detail);
        const double left = headers.rightmostEdge() > pixelsToMm(1) ? headers.rightmostEdge() + pixelsToMm(10) : pixelsToMm(1);
        ReportLabel& header = headers.addLabel(QRectF(left, 0, pixelsToMm(100), pixelsToMm(17)), caption);
        header.setFont(arial(ReportUnits::pixelHeightToPoints(13), true));
        ReportDataText& text = detail.addDataText(QRectF(left, 0, pixelsToMm(100), pixelsToMm(17)), field);
        text.setBackground(QColor(Qt::white));
        if (text.right() > report.bandWidth() + 1e-9 && report.orientation() == QPageLayout::Portrait) {
            report.setOrientation(QPageLayout::Landscape);
            for (const char* name : {"QRLabel5", "QRSysData1", "QRLabel6", "QRSysData2"}) {
                ReportItem* item = report.findItem(QString::fromLatin1(name));
                item->setLeft(item->left() + pixelsToMm(328));
            }
        }
        if (text.right() > report.bandWidth() + 1e-9) {
            detail.removeItem(&text);
            headers.removeItem(&header);
        }
    }
};

}  // namespace

TEST(ReportListing, PixelDesignTurnsToLandscapeAndPrintsEveryPage)
{
    Listing listing(10, 60);
    EXPECT_EQ(listing.report.orientation(), QPageLayout::Landscape);
    EXPECT_EQ(listing.report.band(BandKind::Detail)->itemCount(), 9) << "the tenth column does not fit";
    EXPECT_NEAR(listing.report.bandWidth(), 277, 1e-9);

    const ReportDocument document = listing.report.layout({fixedPrintTime()});
    ASSERT_EQ(document.pageCount(), 2);
    EXPECT_EQ(listing.logoFetches, 1) << "fetched once for the whole report";
    const QString path = outputPath(QStringLiteral("listing-landscape.pdf"));
    ReportOutput::exportPdf(document, path);
    EXPECT_TRUE(pdfInfo(path).contains(QRegularExpression("Page size:\\s+84[12](\\.\\d+)? x 595")));
    for (int page = 1; page <= 2; ++page) {
        const QString text = pdfText(path, page);
        SCOPED_TRACE(text.toStdString());
        EXPECT_TRUE(text.contains(QStringLiteral("Listagem Pacotes GRF")));
        EXPECT_TRUE(text.contains(QStringLiteral("Coluna 9")));
        EXPECT_FALSE(text.contains(QStringLiteral("Coluna 10")));
        EXPECT_TRUE(text.contains(QStringLiteral("KORVA - Sistemas Corporativos")));
        EXPECT_TRUE(text.contains(QStringLiteral("14/12/2024 09:30:05")));
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Página:\\s+%1\\s").arg(page))));
    }
    EXPECT_TRUE(pdfText(path, 2).contains(QStringLiteral("L60C9")));

    // The page number keeps to the right edge of the landscape band; the moved items follow.
    for (const TextRun& run : textRuns(document, 1)) {
        if (run.text == QStringLiteral("2")) {
            EXPECT_NEAR(run.rect.right(), 287, 1e-6);
        }
        if (run.text == QStringLiteral("Emissão:")) {
            EXPECT_NEAR(run.rect.left(), 10 + pixelsToMm(393 + 328), 1e-6);
        }
    }
}
