/*
 * Exports laid-out inconsistency lists and reads them back through the fixture's pdfinfo and
 * pdftotext helpers. The tests check the page count and A4 size in both orientations, texts found
 * on each page including a wrapped long description, identical renders of one layout, an exception
 * for an unwritable path, replacement of an existing file, and printing through a CUPS test queue.
 * The printing test is skipped when the queue is absent, unless it is required.
 */
#include "platform/core/Exceptions.h"
#include "platform/report/ReportFixtures.h"
#include "platform/report/ReportOutput.h"
#include "support/CupsTestQueue.h"

#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace reportfixtures;

namespace {

// Row 4 gets a description of at least 600 characters, which must wrap. The other rows get a short
// text numbered row + 1.
QString LongDescription(int row)
{
    if (row != 4) return QStringLiteral("Conta contábil não encontrada para o lançamento %1").arg(row + 1);
    QString text;
    for (int i = 1; text.size() < 600; ++i)
        text += QStringLiteral("Centro de custo %1 sem rateio definido para a filial e o período; ").arg(i);
    return text.trimmed();
}

// Enough rows for exactly two pages of the inconsistency list.
constexpr int kTwoPageRows = 60;

}  // namespace

TEST(ReportOutput, TwoPageReportGivesSearchablePdf)
{
    ReportTableSource rows = InconsistencyRows(kTwoPageRows, LongDescription);
    auto report = InconsistencyReport(&rows);
    // The report's BeforePrint runs during layout. It sets the captions of the two named labels,
    // which then show on both pages.
    report->SetBeforePrint([](Report& r) {
        r.FindItem<ReportLabel>("pplbEmpresa")->SetCaption(QStringLiteral("FRIGORÍFICO MODELO LTDA"));
        r.FindItem<ReportLabel>("pplbPeriodo")->SetCaption(QStringLiteral("14/12/2024 a 14/12/2024"));
    });
    const ReportDocument document = report->Layout({FixedPrintTime()});
    ASSERT_EQ(document.PageCount(), 2);
    const QString path = OutputPath(QStringLiteral("two-pages.pdf"));
    ReportOutput::ExportPdf(document, path);

    const QString info = PdfInfo(path);
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+2\\n"))) << info.toStdString();
    // A4 portrait is about 595 × 842 points.
    EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts \\(A4\\)"))) << info.toStdString();

    for (int page = 1; page <= 2; ++page) {
        const QString text = PdfText(path, page);
        SCOPED_TRACE(text.toStdString());
        for (const char* expected : {"Relação Inconsistências Contabilização", "FRIGORÍFICO MODELO LTDA",
                                     "14/12/2024 a 14/12/2024", "Descrição", "Korva - Sistemas Corporativos - RB",
                                     "Emissão:"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Pag\\.:\\s+%1\\s").arg(page))));
    }
    const QString first = PdfText(path, 1);
    const QString second = PdfText(path, 2);
    EXPECT_TRUE(first.contains(QStringLiteral("DOC00001")));
    EXPECT_TRUE(second.contains(QStringLiteral("DOC%1").arg(kTwoPageRows, 5, 10, QLatin1Char('0'))));
    // Both sides are simplified, so the line ends added by wrapping do not hide the whole
    // description in the PDF text.
    EXPECT_TRUE(Simplified(first).contains(Simplified(LongDescription(4)))) << "the wrapped description, whole";
}

TEST(ReportOutput, LandscapeAndPortraitPdfPages)
{
    const struct {
        QPageLayout::Orientation orientation;
        const char* pageSize;
    } cases[] = {{QPageLayout::Portrait, "Page size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts \\(A4\\)"},
                 {QPageLayout::Landscape, "Page size:\\s+84[12](\\.\\d+)? x 595(\\.\\d+)? pts \\(A4\\)"}};
    for (const auto& c : cases) {
        ReportTableSource rows = InconsistencyRows(5);
        auto report = InconsistencyReport(&rows);
        report->SetOrientation(c.orientation);
        // A separate file per orientation keeps both outputs for inspection.
        const QString path = OutputPath(c.orientation == QPageLayout::Landscape ? "landscape.pdf" : "portrait.pdf");
        ReportOutput::ExportPdf(report->Layout({FixedPrintTime()}), path);
        const QString info = PdfInfo(path);
        EXPECT_TRUE(info.contains(QRegularExpression(QString::fromLatin1(c.pageSize)))) << info.toStdString();
        EXPECT_TRUE(PdfText(path).contains(QStringLiteral("DOC00005")));
    }
}

TEST(ReportOutput, SameLayoutDrawnTwiceGivesTheSamePixels)
{
    ReportTableSource rows = InconsistencyRows(kTwoPageRows, LongDescription);
    auto report = InconsistencyReport(&rows);
    QImage logo(60, 30, QImage::Format_ARGB32);
    logo.fill(QColor(200, 30, 30));
    // A scaled ARGB logo adds image drawing to the rendered header.
    report->Band(BandKind::PageHeader)->AddImage(QRectF(0, 0, 30, 10), logo).SetFit(ImageFit::Scale);
    const ReportDocument document = report->Layout({FixedPrintTime()});
    ASSERT_EQ(document.PageCount(), 2);

    const QImage first = document.RenderPage(0, 150);
    const QImage other = document.RenderPage(1, 150);
    ReportOutput::ExportPdf(document, OutputPath(QStringLiteral("drawn-twice.pdf")));
    // Rendering page 0 again after the PDF export must give the same pixels. So the export leaves
    // the document's drawing unchanged, and drawing one layout twice gives one result.
    const QImage again = document.RenderPage(0, 150);
    // 210 mm is about 8.27 in, and × 150 is 1240. 297 mm gives 1754.
    EXPECT_EQ(first.size(), QSize(1240, 1754));  // A4 at 150 dpi
    EXPECT_TRUE(first == again);
    EXPECT_FALSE(first == other);
    int dark = 0;
    // Samples every second pixel and counts those darker than mid-grey.
    for (int y = 0; y < first.height(); y += 2)
        for (int x = 0; x < first.width(); x += 2) dark += qGray(first.pixel(x, y)) < 128;
    EXPECT_GT(dark, 1000) << "the page has text and lines on it";
}

TEST(ReportOutput, PdfToAnUnwritablePathRaisesAndAnOldFileIsReplaced)
{
    ReportTableSource rows = InconsistencyRows(2);
    auto report = InconsistencyReport(&rows);
    const ReportDocument document = report->Layout({FixedPrintTime()});
    EXPECT_THROW(ReportOutput::ExportPdf(document, QStringLiteral("/nonexistent-folder/report.pdf")), EInOutError);

    const QString path = OutputPath(QStringLiteral("replaced.pdf"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old contents");
    }
    ReportOutput::ExportPdf(document, path);
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().startsWith("%PDF-"));
}

TEST(ReportOutput, PrintsOnTheDefaultPrinter)
{
    const CupsTestQueue queue;
    // Missing lists what the queue lacks. Required decides whether that fails the test or skips
    // it.
    if (!queue.Missing().empty()) {
        if (CupsTestQueue::Required()) FAIL() << "the CUPS test queue is required: " << queue.Missing();
        GTEST_SKIP() << "no CUPS test queue: " << queue.Missing();
    }
    // The queue's output size before printing, so only what is appended after it is examined.
    const std::uintmax_t before = queue.Size();
    // The current time in milliseconds makes this run's job recognisable among other jobs.
    const QString marker = QStringLiteral("Impresso %1").arg(QDateTime::currentMSecsSinceEpoch());
    ReportTableSource rows = InconsistencyRows(3);
    auto report = InconsistencyReport(&rows);
    report->FindItem<ReportLabel>("pplbEmpresa")->SetCaption(marker);
    ReportOutput::PrintToDefaultPrinter(report->Layout({FixedPrintTime()}));

    // Other jobs may land in the queue's file too: the one with the marker is ours.
    const QString copy = OutputPath(QStringLiteral("printed.pdf"));
    // Given the earlier size, the path for the copy and a check that the copy holds the marker.
    EXPECT_TRUE(queue.EventuallyAppendsPdf(before, copy.toStdString(), [&] { return PdfText(copy).contains(marker); }))
        << "the job with " << marker.toStdString() << " did not reach the queue's output";
}
