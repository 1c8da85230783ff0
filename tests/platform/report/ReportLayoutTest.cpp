/*
 * Lays out the inconsistency list from the fixtures and checks how bands flow across pages. A
 * stretching description wraps and grows its detail band. A band taller than a page is split
 * between lines with every word printed once, including in the exported PDF. Paper size and band
 * width follow orientation and margins, and many rows spread over pages in order. The runs of one
 * column are picked out by their left edge and by lying below the page header, which ends 38.1 mm
 * under the 6.35 mm top margin.
 */
#include "platform/report/ReportFixtures.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/TextMeasurer.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>

using namespace reportfixtures;

namespace {

// The constants below mirror the fixture's layout: the description column starts 108 mm into the
// band and its box is 85.5 mm wide. They must change together with the fixture.
constexpr double kEps = 1e-6;
constexpr double kLeftMargin = 6.35;
constexpr double kDescriptionLeft = kLeftMargin + 108.0;
constexpr double kDescriptionWidth = 85.5;

// Builds "palavra1 palavra2 …" until it reaches at least `characters`, so it can run one word
// over. The numbered words let their order be checked after wrapping and page splits.
QString WordsOfLength(int characters)
{
    QString text;
    for (int i = 1; text.size() < characters; ++i) text += QStringLiteral("palavra%1 ").arg(i);
    return text.trimmed();
}

// Only row 1 gets the long text. Rows 0 and 2 stay "curta", so row 1's wrapped lines can be told
// apart.
QString LongRow1(int row) { return row == 1 ? WordsOfLength(320) : QStringLiteral("curta"); }

// The text runs of one detail column: those at its left edge under the page header.
std::vector<TextRun> ColumnRuns(const ReportDocument& document, int page, double left)
{
    std::vector<TextRun> runs;
    for (const TextRun& run : TextRuns(document, page))
        if (std::abs(run.rect.left() - left) < kEps && run.rect.top() > kLeftMargin + 38.1 - kEps) runs.push_back(run);
    return runs;
}

// The body ends where the footer band starts: paper height less the 19.05 mm bottom margin and the
// 10 mm footer.
double BodyBottom() { return 297.0 - 19.05 - 10.0; }

}  // namespace

TEST(ReportLayout, StretchingTextWrapsAndGrowsItsBand)
{
    ReportTableSource rows = InconsistencyRows(3, LongRow1);
    auto report = InconsistencyReport(&rows);
    const ReportDocument document = report->Layout({FixedPrintTime()});
    ASSERT_EQ(document.PageCount(), 1);

    TextMeasurer measurer;
    const ReportFont font{QStringLiteral("Arial"), 8};
    const double lineHeight = measurer.LineHeight(font);
    std::vector<TextRun> description = ColumnRuns(document, 0, kDescriptionLeft);
    // The company column sits 0.5 mm inside the band and gives one run per row, so its tops mark
    // where each row starts.
    const std::vector<TextRun> company = ColumnRuns(document, 0, kLeftMargin + 0.5);
    ASSERT_EQ(company.size(), 3u);

    // Row 1's description: several lines, none wider than the column, one under the other,
    // holding every word in order.
    std::vector<TextRun> wrapped;
    std::copy_if(description.begin(), description.end(), std::back_inserter(wrapped), [](const TextRun& r) {
        return r.text != QLatin1String("curta");
    });
    // More than three lines proves the text wrapped rather than being cut or clipped.
    ASSERT_GT(wrapped.size(), 3u);
    QStringList lines;
    for (size_t i = 0; i < wrapped.size(); ++i) {
        EXPECT_LE(measurer.Width(font, wrapped[i].text), kDescriptionWidth + kEps) << wrapped[i].text.toStdString();
        // Lines stack at exactly one line height apart, with no gap between them.
        EXPECT_NEAR(wrapped[i].rect.top(), wrapped[0].rect.top() + static_cast<double>(i) * lineHeight, kEps);
        EXPECT_FALSE(wrapped[i].clip.has_value());
        lines.append(wrapped[i].text);
    }
    EXPECT_EQ(lines.join(QLatin1Char(' ')), WordsOfLength(320));

    // The band grows by what the text needs beyond its box (3.6 mm); short rows keep 4.5 mm.
    const double grown = 4.5 + static_cast<double>(wrapped.size()) * lineHeight - 3.6;
    // Row 0 is short, so row 1 starts one unstretched band height, 4.5 mm, below it.
    EXPECT_NEAR(company[1].rect.top() - company[0].rect.top(), 4.5, kEps);
    EXPECT_NEAR(company[2].rect.top() - company[1].rect.top(), grown, kEps);
}

// A 9000-character description is far taller than a page. Its band must be split between lines
// across several pages.
TEST(ReportLayout, BandTallerThanAPageIsSplitAtALineWithNothingLost)
{
    // Kept for comparison. The lambda builds the same text itself, because a captureless lambda is
    // needed for the function pointer.
    const QString huge = WordsOfLength(9000);
    ReportTableSource rows = InconsistencyRows(2, [](int row) { return row == 0 ? WordsOfLength(9000) : QStringLiteral("seguinte"); });
    auto report = InconsistencyReport(&rows);
    const ReportDocument document = report->Layout({FixedPrintTime()});
    ASSERT_GE(document.PageCount(), 3);

    QStringList lines;
    for (int page = 0; page < document.PageCount(); ++page) {
        EXPECT_TRUE(PageTexts(document, page).contains(QStringLiteral("Relação Inconsistências Contabilização")));
        EXPECT_TRUE(PageTexts(document, page).contains(QString::number(page + 1)));
        const std::vector<TextRun> column = ColumnRuns(document, page, kDescriptionLeft);
        ASSERT_FALSE(column.empty()) << page;
        // The first line on each page sits right under the page header, at 6.35 + 38.1 = 44.45 mm.
        // Only on the row's first page is the 0.5 mm offset of the text inside its band added.
        EXPECT_NEAR(column.front().rect.top(), kLeftMargin + 38.1 + (page == 0 ? 0.5 : 0.0), 1e-3) << page;
        for (const TextRun& run : column) {
            EXPECT_LE(run.rect.bottom(), BodyBottom() + kEps) << "over the footer on page " << page + 1;
            EXPECT_FALSE(run.clip.has_value());
            lines.append(run.text);
        }
    }
    // The last run collected is the next row's description. Taking it off leaves exactly the split
    // text.
    EXPECT_EQ(lines.takeLast(), QStringLiteral("seguinte"));
    EXPECT_EQ(lines.join(QLatin1Char(' ')), huge);
    // The other columns of the split row print once, on its first page.
    EXPECT_EQ(ColumnRuns(document, 1, kLeftMargin + 86.5).size(), 0u);

    // And every word reaches the PDF, once.
    const QString path = OutputPath(QStringLiteral("split-band.pdf"));
    ReportOutput::ExportPdf(document, path);
    std::vector<int> seen;
    const QRegularExpression word(QStringLiteral("\\bpalavra(\\d+)\\b"));
    // Collects every numbered word in PDF text order. The count and the 1, 2, 3… sequence show
    // that no line was doubled or dropped at a page break.
    for (auto it = word.globalMatch(PdfText(path)); it.hasNext();) seen.push_back(it.next().captured(1).toInt());
    const int words = static_cast<int>(huge.split(QLatin1Char(' ')).size());
    ASSERT_EQ(static_cast<int>(seen.size()), words);
    for (int i = 0; i < words; ++i) EXPECT_EQ(seen[static_cast<size_t>(i)], i + 1);
}

// Band width is paper width less the left and right margins: 210 − 20 = 190, 297 − 20 = 277, 210 −
// 12.7 = 197.3 and 297 − 12.7 = 284.3. The page number, right-aligned to the band, must end at the
// right margin. Its top is paper height less the bottom margin and the 8 mm footer, plus its own 1
// mm offset.
TEST(ReportLayout, PageSizeFollowsOrientationAndBandsTakeTheWidth)
{
    const struct {
        QPageLayout::Orientation orientation;
        QMarginsF margins;
        QSizeF paper;
        double bandWidth;
    } cases[] = {
        {QPageLayout::Portrait, {10, 10, 10, 10}, {210, 297}, 190},
        {QPageLayout::Landscape, {10, 10, 10, 10}, {297, 210}, 277},
        {QPageLayout::Portrait, {6.35, 6.35, 6.35, 19.05}, {210, 297}, 197.3},
        {QPageLayout::Landscape, {6.35, 6.35, 6.35, 19.05}, {297, 210}, 284.3},
    };
    for (const auto& c : cases) {
        // The band widths are all different, so they name the cases.
        SCOPED_TRACE(c.bandWidth);
        Report report;
        report.SetOrientation(c.orientation);
        report.SetMargins(c.margins);
        EXPECT_NEAR(report.BandWidth(), c.bandWidth, 1e-9);
        ReportBand& footer = report.AddBand(BandKind::PageFooter, 8);
        ReportSystemData& page = footer.AddSystemData(QRectF(0, 1, 20, 5), SystemDataKind::PageNumber);
        page.SetAlignment(Qt::AlignRight);
        page.SetAlignToBand(true);
        const ReportDocument document = report.Layout();
        ASSERT_EQ(document.PageCount(), 1);
        EXPECT_EQ(document.Orientation(), c.orientation);
        EXPECT_NEAR(document.PaperSizeMm().width(), c.paper.width(), 1e-6);
        EXPECT_NEAR(document.PaperSizeMm().height(), c.paper.height(), 1e-6);
        const std::vector<TextRun> runs = TextRuns(document, 0);
        ASSERT_EQ(runs.size(), 1u);
        // At the right margin and the foot of the paper, whatever its orientation.
        EXPECT_NEAR(runs[0].rect.right(), c.paper.width() - c.margins.right(), 1e-6);
        EXPECT_NEAR(runs[0].rect.top(), c.paper.height() - c.margins.bottom() - 8 + 1, 1e-6);
    }
}

// 150 rows need at least three pages. Each page carries the title and "Pag.:" once and its own
// page number. The document column must read DOC00001 to DOC00150 in order, with no row under the
// footer.
TEST(ReportLayout, RowsFlowOverPagesInOrderWithHeadersAndFooters)
{
    ReportTableSource rows = InconsistencyRows(150);
    auto report = InconsistencyReport(&rows);
    const ReportDocument document = report->Layout({FixedPrintTime()});
    ASSERT_GE(document.PageCount(), 3);
    QStringList documents;
    for (int page = 0; page < document.PageCount(); ++page) {
        const QStringList texts = PageTexts(document, page);
        EXPECT_EQ(texts.count(QStringLiteral("Relação Inconsistências Contabilização")), 1);
        EXPECT_EQ(texts.count(QStringLiteral("Pag.:")), 1);
        EXPECT_TRUE(texts.contains(QString::number(page + 1)));
        for (const TextRun& run : ColumnRuns(document, page, kLeftMargin + 86.5)) {
            EXPECT_LE(run.rect.bottom(), BodyBottom() + kEps);
            documents.append(run.text);
        }
    }
    ASSERT_EQ(documents.size(), 150);
    // The arg call pads the number to five digits with zeros, matching the fixture's document
    // names.
    for (int i = 0; i < 150; ++i) EXPECT_EQ(documents[i], QStringLiteral("DOC%1").arg(i + 1, 5, 10, QLatin1Char('0')));
}
