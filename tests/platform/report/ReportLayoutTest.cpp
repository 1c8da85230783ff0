#include "platform/report/ReportFixtures.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/TextMeasurer.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>

using namespace reportfixtures;

namespace {

constexpr double kEps = 1e-6;
constexpr double kLeftMargin = 6.35;
constexpr double kDescriptionLeft = kLeftMargin + 108.0;
constexpr double kDescriptionWidth = 85.5;

QString wordsOfLength(int characters)
{
    QString text;
    for (int i = 1; text.size() < characters; ++i) text += QStringLiteral("palavra%1 ").arg(i);
    return text.trimmed();
}

QString longRow1(int row) { return row == 1 ? wordsOfLength(320) : QStringLiteral("curta"); }

// The text runs of one detail column: those at its left edge under the page header.
std::vector<TextRun> columnRuns(const ReportDocument& document, int page, double left)
{
    std::vector<TextRun> runs;
    for (const TextRun& run : textRuns(document, page))
        if (std::abs(run.rect.left() - left) < kEps && run.rect.top() > kLeftMargin + 38.1 - kEps) runs.push_back(run);
    return runs;
}

double bodyBottom() { return 297.0 - 19.05 - 10.0; }

}  // namespace

TEST(ReportLayout, StretchingTextWrapsAndGrowsItsBand)
{
    ReportTableSource rows = inconsistencyRows(3, longRow1);
    auto report = inconsistencyReport(&rows);
    const ReportDocument document = report->layout({fixedPrintTime()});
    ASSERT_EQ(document.pageCount(), 1);

    TextMeasurer measurer;
    const ReportFont font{QStringLiteral("Arial"), 8};
    const double lineHeight = measurer.lineHeight(font);
    std::vector<TextRun> description = columnRuns(document, 0, kDescriptionLeft);
    const std::vector<TextRun> company = columnRuns(document, 0, kLeftMargin + 0.5);
    ASSERT_EQ(company.size(), 3u);

    // Row 1's description: several lines, none wider than the column, one under the other,
    // holding every word in order.
    std::vector<TextRun> wrapped;
    std::copy_if(description.begin(), description.end(), std::back_inserter(wrapped), [](const TextRun& r) {
        return r.text != QLatin1String("curta");
    });
    ASSERT_GT(wrapped.size(), 3u);
    QStringList lines;
    for (size_t i = 0; i < wrapped.size(); ++i) {
        EXPECT_LE(measurer.width(font, wrapped[i].text), kDescriptionWidth + kEps) << wrapped[i].text.toStdString();
        EXPECT_NEAR(wrapped[i].rect.top(), wrapped[0].rect.top() + static_cast<double>(i) * lineHeight, kEps);
        EXPECT_FALSE(wrapped[i].clip.has_value());
        lines.append(wrapped[i].text);
    }
    EXPECT_EQ(lines.join(QLatin1Char(' ')), wordsOfLength(320));

    // The band grows by what the text needs beyond its box (3.6 mm); short rows keep 4.5 mm.
    const double grown = 4.5 + static_cast<double>(wrapped.size()) * lineHeight - 3.6;
    EXPECT_NEAR(company[1].rect.top() - company[0].rect.top(), 4.5, kEps);
    EXPECT_NEAR(company[2].rect.top() - company[1].rect.top(), grown, kEps);
}

TEST(ReportLayout, BandTallerThanAPageIsSplitAtALineWithNothingLost)
{
    const QString huge = wordsOfLength(9000);
    ReportTableSource rows = inconsistencyRows(2, [](int row) { return row == 0 ? wordsOfLength(9000) : QStringLiteral("seguinte"); });
    auto report = inconsistencyReport(&rows);
    const ReportDocument document = report->layout({fixedPrintTime()});
    ASSERT_GE(document.pageCount(), 3);

    QStringList lines;
    for (int page = 0; page < document.pageCount(); ++page) {
        EXPECT_TRUE(pageTexts(document, page).contains(QStringLiteral("Relação Inconsistências Contabilização")));
        EXPECT_TRUE(pageTexts(document, page).contains(QString::number(page + 1)));
        const std::vector<TextRun> column = columnRuns(document, page, kDescriptionLeft);
        ASSERT_FALSE(column.empty()) << page;
        EXPECT_NEAR(column.front().rect.top(), kLeftMargin + 38.1 + (page == 0 ? 0.5 : 0.0), 1e-3) << page;
        for (const TextRun& run : column) {
            EXPECT_LE(run.rect.bottom(), bodyBottom() + kEps) << "over the footer on page " << page + 1;
            EXPECT_FALSE(run.clip.has_value());
            lines.append(run.text);
        }
    }
    EXPECT_EQ(lines.takeLast(), QStringLiteral("seguinte"));
    EXPECT_EQ(lines.join(QLatin1Char(' ')), huge);
    // The other columns of the split row print once, on its first page.
    EXPECT_EQ(columnRuns(document, 1, kLeftMargin + 86.5).size(), 0u);

    // And every word reaches the PDF, once.
    const QString path = outputPath(QStringLiteral("split-band.pdf"));
    ReportOutput::exportPdf(document, path);
    std::vector<int> seen;
    const QRegularExpression word(QStringLiteral("\\bpalavra(\\d+)\\b"));
    for (auto it = word.globalMatch(pdfText(path)); it.hasNext();) seen.push_back(it.next().captured(1).toInt());
    const int words = static_cast<int>(huge.split(QLatin1Char(' ')).size());
    ASSERT_EQ(static_cast<int>(seen.size()), words);
    for (int i = 0; i < words; ++i) EXPECT_EQ(seen[static_cast<size_t>(i)], i + 1);
}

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
        SCOPED_TRACE(c.bandWidth);
        Report report;
        report.setOrientation(c.orientation);
        report.setMargins(c.margins);
        EXPECT_NEAR(report.bandWidth(), c.bandWidth, 1e-9);
        ReportBand& footer = report.addBand(BandKind::PageFooter, 8);
        ReportSystemData& page = footer.addSystemData(QRectF(0, 1, 20, 5), SystemDataKind::PageNumber);
        page.setAlignment(Qt::AlignRight);
        page.setAlignToBand(true);
        const ReportDocument document = report.layout();
        ASSERT_EQ(document.pageCount(), 1);
        EXPECT_EQ(document.orientation(), c.orientation);
        EXPECT_NEAR(document.paperSizeMm().width(), c.paper.width(), 1e-6);
        EXPECT_NEAR(document.paperSizeMm().height(), c.paper.height(), 1e-6);
        const std::vector<TextRun> runs = textRuns(document, 0);
        ASSERT_EQ(runs.size(), 1u);
        // At the right margin and the foot of the paper, whatever its orientation.
        EXPECT_NEAR(runs[0].rect.right(), c.paper.width() - c.margins.right(), 1e-6);
        EXPECT_NEAR(runs[0].rect.top(), c.paper.height() - c.margins.bottom() - 8 + 1, 1e-6);
    }
}

TEST(ReportLayout, RowsFlowOverPagesInOrderWithHeadersAndFooters)
{
    ReportTableSource rows = inconsistencyRows(150);
    auto report = inconsistencyReport(&rows);
    const ReportDocument document = report->layout({fixedPrintTime()});
    ASSERT_GE(document.pageCount(), 3);
    QStringList documents;
    for (int page = 0; page < document.pageCount(); ++page) {
        const QStringList texts = pageTexts(document, page);
        EXPECT_EQ(texts.count(QStringLiteral("Relação Inconsistências Contabilização")), 1);
        EXPECT_EQ(texts.count(QStringLiteral("Pag.:")), 1);
        EXPECT_TRUE(texts.contains(QString::number(page + 1)));
        for (const TextRun& run : columnRuns(document, page, kLeftMargin + 86.5)) {
            EXPECT_LE(run.rect.bottom(), bodyBottom() + kEps);
            documents.append(run.text);
        }
    }
    ASSERT_EQ(documents.size(), 150);
    for (int i = 0; i < 150; ++i) EXPECT_EQ(documents[i], QStringLiteral("DOC%1").arg(i + 1, 5, 10, QLatin1Char('0')));
}
