/*
 * Lays out reports of every band kind with Report::Layout and compares each page's texts, in
 * primitive order, against the expected order. The tests cover band order, page breaks, bands
 * printed once per report, first and last page options, empty data, before-print handlers and a
 * band that grows with its text. AllBands builds the common report for most of them.
 */
#include "platform/report/ReportFixtures.h"

#include <gtest/gtest.h>

using namespace reportfixtures;

namespace {

// A report of every band kind, 10 mm each, each printing its own name; the detail band
// prints the row number. A4 portrait with 10 mm margins.
struct AllBands {
    ReportTableSource rows{{"N"}};
    Report report;

    // Fills the one-column source with the numbers 1 to rowCount as text, adds five bands with a
    // label naming each, then a detail band showing column N.
    explicit AllBands(int rowCount)
    {
        for (int i = 1; i <= rowCount; ++i) rows.AddRow({QString::number(i)});
        report.SetDataSource(&rows);
        const struct {
            BandKind kind;
            const char* text;
        } bands[] = {{BandKind::Title, "title"},        {BandKind::PageHeader, "page header"},
                     {BandKind::ColumnHeader, "columns"}, {BandKind::Summary, "summary"},
                     {BandKind::PageFooter, "footer"}};
        for (const auto& b : bands) report.AddBand(b.kind, 10).AddLabel(QRectF(0, 0, 50, 5), QString::fromLatin1(b.text));
        report.AddBand(BandKind::Detail, 10).AddDataText(QRectF(0, 0, 50, 5), QStringLiteral("N"));
    }
};

}  // namespace

TEST(ReportBands, PrintOrderAndOncePerReportBands)
{
    // Page 2 has no title, so its 20 mm of headers leave room for 24 rows. The 17 rows left and
    // the 10 mm summary fit there.
    AllBands all(40);  // 297 - 20 margins - 10 footer - 30 of headers on page 1: 23 rows, then 24
    const ReportDocument document = all.report.Layout();
    ASSERT_EQ(document.PageCount(), 2);
    const QStringList first = PageTexts(document, 0);
    const QStringList second = PageTexts(document, 1);
    // On page 1 the page header comes before the title, and the footer is the last text of each
    // page.
    EXPECT_EQ(first.mid(0, 4), (QStringList{"page header", "title", "columns", "1"}));
    EXPECT_EQ(first.last(), QStringLiteral("footer"));
    EXPECT_EQ(first.at(first.size() - 2), QStringLiteral("23"));
    EXPECT_EQ(second.mid(0, 3), (QStringList{"page header", "columns", "24"}));
    EXPECT_EQ(second.mid(second.size() - 3), (QStringList{"40", "summary", "footer"}));
}

TEST(ReportBands, FirstAndLastPageOptionsAndEmptyData)
{
    const struct {
        const char* name;
        int rows;
        bool headerOnFirst, footerOnLast, printIfEmpty, withData;
        int pages;
        QStringList firstPage;
    } cases[] = {
        {"every band", 2, true, true, true, true, 1, {"page header", "title", "columns", "1", "2", "summary", "footer"}},
        {"no header on page 1", 2, false, true, true, true, 1, {"title", "columns", "1", "2", "summary", "footer"}},
        {"no footer on the last page", 2, true, false, true, true, 1, {"page header", "title", "columns", "1", "2", "summary"}},
        {"no rows, printed anyway", 0, true, true, true, true, 1, {"page header", "title", "columns", "summary", "footer"}},
        {"no rows, not printed", 0, true, true, false, true, 0, {}},
        {"no data source at all", 0, true, true, false, false, 1, {"page header", "title", "columns", "summary", "footer"}},
    };
    // With no rows and printIfEmpty off there are no pages. With no data source at all, the bands
    // still print once on one page.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AllBands all(c.rows);
        all.report.SetPrintPageHeaderOnFirstPage(c.headerOnFirst);
        all.report.SetPrintPageFooterOnLastPage(c.footerOnLast);
        all.report.SetPrintIfEmpty(c.printIfEmpty);
        if (!c.withData) all.report.SetDataSource(nullptr);
        const ReportDocument document = all.report.Layout();
        ASSERT_EQ(document.PageCount(), c.pages);
        if (c.pages > 0) {
            EXPECT_EQ(PageTexts(document, 0), c.firstPage);
        }
    }
}

TEST(ReportBands, HeaderAndFooterStayOnEveryPageWithTheirOptions)
{
    // Sixty rows give a first, a middle and a last page, so both options can be seen on their own
    // pages.
    AllBands all(60);
    all.report.SetPrintPageHeaderOnFirstPage(false);
    all.report.SetPrintPageFooterOnLastPage(false);
    const ReportDocument document = all.report.Layout();
    ASSERT_EQ(document.PageCount(), 3);
    EXPECT_FALSE(PageTexts(document, 0).contains("page header"));
    EXPECT_TRUE(PageTexts(document, 0).contains("footer"));
    EXPECT_TRUE(PageTexts(document, 1).contains("page header"));
    EXPECT_TRUE(PageTexts(document, 1).contains("footer"));
    EXPECT_TRUE(PageTexts(document, 2).contains("page header"));
    EXPECT_FALSE(PageTexts(document, 2).contains("footer"));
}

TEST(ReportBands, BeforePrintHandlersChangeOrSkipABand)
{
    AllBands all(40);
    int headerCalls = 0;
    // The handler runs once per printed page. It numbers the caption by call and skips the band on
    // the second call, so page 2 starts with the column header.
    all.report.Band(BandKind::PageHeader)->SetBeforePrint([&](ReportBand& band, bool& print) {
        ++headerCalls;
        auto* label = dynamic_cast<ReportLabel*>(&band.Item(0));
        label->SetCaption(QStringLiteral("header %1").arg(headerCalls));
        print = headerCalls != 2;
    });
    // The report-level handler disables the title's only item, so page 1 has no title text.
    all.report.SetBeforePrint([](Report& report) {
        report.Band(BandKind::Title)->Item(0).SetEnabled(false);
    });
    const ReportDocument document = all.report.Layout();
    ASSERT_EQ(document.PageCount(), 2);
    EXPECT_EQ(headerCalls, 2);
    EXPECT_EQ(PageTexts(document, 0).first(), QStringLiteral("header 1"));
    EXPECT_FALSE(PageTexts(document, 0).contains("title"));
    EXPECT_EQ(PageTexts(document, 1).first(), QStringLiteral("columns"));
}

TEST(ReportBands, BackgroundAndFrameCoverTheGrownBand)
{
    ReportTableSource rows({"T"});
    // The value mixes CRLF, LF and a lone CR, and each one ends a line: four lines in all.
    rows.AddRow({QStringLiteral("uma linha\r\nduas linhas\nlinha três\rquatro")});
    Report report;
    report.SetDataSource(&rows);
    ReportBand& detail = report.AddBand(BandKind::Detail, 5);
    detail.SetBackground(QColor(Qt::white));
    detail.SetFrame(ReportFrame::All());
    ReportBand& header = report.AddBand(BandKind::ColumnHeader, 6);
    header.SetBackground(QColor(Qt::lightGray));
    ReportDataText& text = detail.AddDataText(QRectF(1, 0.5, 60, 4), QStringLiteral("t"));
    text.SetStretch(true);
    const ReportDocument document = report.Layout();
    const auto& primitives = document.Page(0).primitives;
    ASSERT_GE(primitives.size(), 2u);
    const auto* headerFill = std::get_if<RectRun>(&primitives[0]);
    ASSERT_TRUE(headerFill && headerFill->fill);
    EXPECT_EQ(*headerFill->fill, QColor(Qt::lightGray));
    // The header fill spans the band inside the 10 mm margins: 190 mm wide (210 less 20) and 6 mm
    // high. It is the first primitive even though it was added after the detail band.
    EXPECT_EQ(headerFill->rect, QRectF(10, 10, 190, 6));
    const auto* detailFill = std::get_if<RectRun>(&primitives[1]);
    ASSERT_TRUE(detailFill);
    EXPECT_EQ(PageTexts(document, 0), (QStringList{"uma linha", "duas linhas", "linha três", "quatro"}));
    // Growth is four text-line heights less the 4 mm designed text height, so the fill is 5 mm
    // plus that.
    const double grownBy = 4 * TextRuns(document, 0)[0].rect.height() - 4;
    EXPECT_NEAR(detailFill->rect.height(), 5 + grownBy, 1e-9);
    int frameLines = 0;
    for (const PagePrimitive& p : primitives)
        if (const auto* line = std::get_if<LineRun>(&p)) {
            ++frameLines;
            EXPECT_TRUE(detailFill->rect.contains(line->from) && detailFill->rect.contains(line->to));
        }
    // All four frame lines lie inside the grown fill, not only within the 5 mm design height.
    EXPECT_EQ(frameLines, 4);
}
