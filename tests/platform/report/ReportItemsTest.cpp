/*
 * Lays out small reports, mostly one page header band holding one item, and checks the text and
 * image runs the layout produces. The cases cover system data texts, label placement under
 * alignment, auto size and band alignment, clipping of text that overruns its box, disabled,
 * removed and unbound items, picture fitting, and the mapping of design font names to installed
 * DejaVu families. Most cases build a fresh OneBand, add one item, lay it out at the fixed print
 * time and read page 0. Positions on the page are the item's band coordinates shifted by the 10 mm
 * margins.
 */
#include "platform/report/FontMapper.h"
#include "platform/report/ReportFixtures.h"
#include "platform/report/TextMeasurer.h"

#include <QFontInfo>

#include <gtest/gtest.h>

using namespace reportfixtures;

namespace {

// Tolerance for millimetre positions that come straight from layout arithmetic, so only rounding
// is allowed for.
constexpr double kItemEps = 1e-6;

// A report of one page header band (10 mm margins, so the band starts at 10, 10).
struct OneBand {
    // `band` refers into `report`, and members are initialised in declaration order, so `report`
    // must stay declared first or the reference would bind to an unbuilt report.
    Report report;
    ReportBand& band = report.AddBand(BandKind::PageHeader, 20);

    // Each call lays the report out afresh at the fixed print time, so date and time texts can be
    // compared, and it reads only page 0.
    std::vector<TextRun> Runs() { return TextRuns(report.Layout({FixedPrintTime()}), 0); }
    // The same layout, but it returns every primitive of page 0 so that image runs can be picked
    // out from text and shapes.
    std::vector<PagePrimitive> Primitives() { return report.Layout({FixedPrintTime()}).Page(0).primitives; }
};

}  // namespace

// The expected texts follow from the fixed print time of 14/12/2024 09:30:05. Without a format,
// dates print as dd/MM/yyyy, times as HH:mm:ss, and the page count as "1 / 1". In a format, %1 is
// the page and %2 the count. The prefix goes before the formatted value. The single-band report
// has one page, so both numbers are 1.
TEST(ReportItems, SystemDataTexts)
{
    const struct {
        SystemDataKind kind;
        const char* prefix;
        const char* format;
        const char* expected;
    } cases[] = {
        {SystemDataKind::Date, "", "", "14/12/2024"},
        {SystemDataKind::Time, "", "", "09:30:05"},
        {SystemDataKind::DateTime, "", "", "14/12/2024 09:30:05"},
        {SystemDataKind::Date, "Emitido em ", "yyyy-MM-dd", "Emitido em 2024-12-14"},
        {SystemDataKind::PageNumber, "", "", "1"},
        {SystemDataKind::PageNumber, "Página ", "", "Página 1"},
        {SystemDataKind::PageNumberOfCount, "", "", "1 / 1"},
        {SystemDataKind::PageNumberOfCount, "", "%1 de %2", "1 de 1"},
        {SystemDataKind::ReportTitle, "", "", "Visualização"},
    };
    // A fresh band for each case, so items from earlier cases add no runs and each case yields
    // exactly one.
    for (const auto& c : cases) {
        OneBand one;
        // The title matters only to the ReportTitle case but is set for all of them.
        one.report.SetTitle(QStringLiteral("Visualização"));
        ReportSystemData& item = one.band.AddSystemData(QRectF(0, 0, 100, 5), c.kind);
        item.SetPrefix(QString::fromUtf8(c.prefix));
        item.SetFormat(QString::fromUtf8(c.format));
        const std::vector<TextRun> runs = one.Runs();
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0].text, QString::fromUtf8(c.expected));
    }
}

// Seventy 10 mm detail rows overflow one page. The test expects the final count, 3, on the first
// page as well, so the total cannot be the number of pages laid out so far.
TEST(ReportItems, PageNumberOfCountKnowsTheLastPage)
{
    ReportTableSource rows({"N"});
    for (int i = 0; i < 70; ++i) rows.AddRow({QString::number(i)});
    Report report;
    report.SetDataSource(&rows);
    report.AddBand(BandKind::Detail, 10).AddDataText(QRectF(0, 0, 20, 5), QStringLiteral("N"));
    ReportSystemData& of = report.AddBand(BandKind::PageFooter, 10).AddSystemData(QRectF(0, 0, 40, 5),
                                                                                 SystemDataKind::PageNumberOfCount);
    of.SetFormat(QStringLiteral("Página %1 de %2"));
    const ReportDocument document = report.Layout();
    // With 10 mm margins the body is 297 − 20 − 10 (the footer) = 267 mm, which holds 26 rows, so
    // 70 rows give 26 + 26 + 18 over three pages.
    ASSERT_EQ(document.PageCount(), 3);
    // The footer's text is the last run of each page, drawn after the detail rows.
    for (int page = 0; page < 3; ++page)
        EXPECT_EQ(PageTexts(document, page).last(), QStringLiteral("Página %1 de 3").arg(page + 1));
}

// The label's box spans 50 to 90 mm in the band, or 60 to 100 on the page. Auto size shrinks the
// width to the text and keeps the edge the alignment names: the left edge at 60, the right edge at
// 100 (so 100 − w), or the centre at 80 (so 80 − w/2). Align to band moves the box within the 190
// mm band (210 − 20): flush right is 200 − 40 = 160, flush left is 10, and centred is 105 − w/2.
TEST(ReportItems, TextBoxPlacement)
{
    TextMeasurer measurer;
    const ReportFont font;
    // Measured in the default font, which the label also uses, so auto-sized widths match this
    // value exactly.
    const double textWidth = measurer.Width(font, QStringLiteral("Título"));
    const struct {
        const char* name;
        Qt::Alignment alignment;
        bool autoSize, alignToBand;
        double left, width;  // of the text run, on the page
    } cases[] = {
        {"left, as designed", Qt::AlignLeft, false, false, 10 + 50, 40},
        {"right, as designed", Qt::AlignRight, false, false, 10 + 50, 40},
        {"auto size keeps the left edge", Qt::AlignLeft, true, false, 10 + 50, textWidth},
        {"auto size right keeps the right edge", Qt::AlignRight, true, false, 10 + 90 - textWidth, textWidth},
        {"auto size centred keeps the centre", Qt::AlignHCenter, true, false, 10 + 70 - textWidth / 2, textWidth},
        {"to the band's right edge", Qt::AlignRight, false, true, 10 + 190 - 40, 40},
        {"to the band's left edge", Qt::AlignLeft, false, true, 10, 40},
        {"centred on the band", Qt::AlignHCenter, true, true, 10 + 95 - textWidth / 2, textWidth},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OneBand one;
        ReportLabel& label = one.band.AddLabel(QRectF(50, 2, 40, 5), QStringLiteral("Título"));
        label.SetAlignment(c.alignment);
        label.SetAutoSize(c.autoSize);
        label.SetAlignToBand(c.alignToBand);
        const std::vector<TextRun> runs = one.Runs();
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_NEAR(runs[0].rect.left(), c.left, kItemEps);
        EXPECT_NEAR(runs[0].rect.width(), c.width, kItemEps);
        // The top is the 10 mm margin plus the box top of 2. The alignment is passed on in the run
        // so the text can be drawn inside its rect.
        EXPECT_NEAR(runs[0].rect.top(), 12, kItemEps);
        EXPECT_EQ(runs[0].alignment, c.alignment);
    }
}

// Each printed line is its own run, and runs that would cross the box carry a clip. Explicit CR LF
// pairs break lines even without word wrap. A 5 mm box keeps "primeira" and "segunda" but drops
// "terceira". A wrapped 4 mm box keeps only its first line.
TEST(ReportItems, TextThatDoesNotFitIsCutAtTheBox)
{
    const struct {
        const char* name;
        const char* text;
        QRectF box;
        bool wordWrap;
        QStringList lines;
        bool clipped;
    } cases[] = {
        {"fits", "curto", {0, 0, 40, 5}, false, {"curto"}, false},
        {"too wide, no wrap", "um texto bem mais largo que a caixa", {0, 0, 15, 5}, false, {"um texto bem mais largo que a caixa"}, true},
        {"own line ends", "primeira\r\nsegunda", {0, 0, 40, 10}, false, {"primeira", "segunda"}, false},
        {"lines below the box", "primeira\r\nsegunda\r\nterceira", {0, 0, 40, 5}, false, {"primeira", "segunda"}, true},
        {"wrapped in a fixed box", "palavras que quebram em linhas", {0, 0, 20, 4}, true, {"palavras"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OneBand one;
        ReportLabel& label = one.band.AddLabel(c.box, QString::fromUtf8(c.text));
        label.SetWordWrap(c.wordWrap);
        const std::vector<TextRun> runs = one.Runs();
        QStringList lines;
        bool clipped = false;
        for (const TextRun& run : runs) {
            lines.append(run.text);
            clipped = clipped || run.clip.has_value();
            // A clip is the item's whole box moved onto the page by the 10 mm margins, not a
            // smaller rectangle.
            if (run.clip) {
                EXPECT_EQ(*run.clip, c.box.translated(10, 10));
            }
        }
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(clipped, c.clipped);
    }
}

// The field "MISSING" is absent from the source and prints nothing, the disabled label prints
// nothing, and the removed label is gone. Field "a" still finds column "A", so the lookup ignores
// case.
TEST(ReportItems, DisabledItemsAndMissingFieldsPrintNothing)
{
    ReportTableSource rows({"A"});
    rows.AddRow({QStringLiteral("valor")});
    Report report;
    report.SetDataSource(&rows);
    ReportBand& detail = report.AddBand(BandKind::Detail, 10);
    detail.AddDataText(QRectF(0, 0, 30, 5), QStringLiteral("a"));
    detail.AddDataText(QRectF(40, 0, 30, 5), QStringLiteral("MISSING"));
    detail.AddLabel(QRectF(80, 0, 30, 5), QStringLiteral("oculto")).SetEnabled(false);
    ReportItem& removed = detail.AddLabel(QRectF(80, 0, 30, 5), QStringLiteral("removido"));
    // RemoveItem returns true when the item belonged to the band.
    EXPECT_TRUE(detail.RemoveItem(&removed));
    // The disabled label still counts towards the edge: 80 + 30 = 110. The other items reach only
    // 30 and 70.
    EXPECT_EQ(detail.RightmostEdge(), 110);
    EXPECT_EQ(PageTexts(report.Layout(), 0), QStringList{"valor"});
}

TEST(ReportItems, PicturesFitTheirBox)
{
    QImage wide(200, 100, QImage::Format_RGB32);  // 2:1
    wide.fill(Qt::red);
    QImage at300(300, 150, QImage::Format_RGB32);
    at300.fill(Qt::blue);
    at300.setDotsPerMeterX(11811);  // 300 dpi: 25.4 x 12.7 mm
    at300.setDotsPerMeterY(11811);
    const QRectF box(20, 5, 40, 40);
    const struct {
        const char* name;
        QImage picture;
        ImageFit fit;
        std::optional<QRectF> rect;  // on the page; none when nothing is drawn
        bool clipped;
    } cases[] = {
        {"stretched", wide, ImageFit::Stretch, QRectF(30, 15, 40, 40), false},
        {"scaled and centred", wide, ImageFit::Scale, QRectF(30, 25, 40, 20), false},
        {"natural size from its resolution", at300, ImageFit::Natural, QRectF(30, 15, 300 / 11.811, 150 / 11.811), false},
        // A new QImage has 3780 dots per metre, about 96 per inch.
        {"natural size, cut at the box", wide, ImageFit::Natural, QRectF(30, 15, 200 / 3.78, 100 / 3.78), true},
        {"no picture", QImage(), ImageFit::Stretch, std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OneBand one;
        one.band.AddImage(box, c.picture).SetFit(c.fit);
        std::vector<ImageRun> images;
        for (const PagePrimitive& p : one.Primitives())
            if (const auto* image = std::get_if<ImageRun>(&p)) images.push_back(*image);
        // A null picture produces no image run at all.
        ASSERT_EQ(images.size(), c.rect ? 1u : 0u);
        if (!c.rect) continue;
        EXPECT_NEAR(images[0].rect.left(), c.rect->left(), 1e-3);
        EXPECT_NEAR(images[0].rect.top(), c.rect->top(), 1e-3);
        EXPECT_NEAR(images[0].rect.width(), c.rect->width(), 1e-3);
        EXPECT_NEAR(images[0].rect.height(), c.rect->height(), 1e-3);
        EXPECT_EQ(images[0].clip.has_value(), c.clipped);
    }
}

// Known sans families map to DejaVu Sans Condensed, except Verdana. Times New Roman maps to the
// condensed serif, and Courier New to the mono face. An unknown name falls back to DejaVu Sans
// Condensed, and a DejaVu name maps to itself. Bold is set so the check also covers a bold face
// resolving to the same family.
TEST(ReportItems, DesignFontsMapToInstalledDejaVu)
{
    const struct {
        const char* design;
        const char* installed;
    } cases[] = {
        {"Arial", "DejaVu Sans Condensed"},          {"Tahoma", "DejaVu Sans Condensed"},
        {"MS Sans Serif", "DejaVu Sans Condensed"},  {"Verdana", "DejaVu Sans"},
        {"Times New Roman", "DejaVu Serif Condensed"}, {"Courier New", "DejaVu Sans Mono"},
        {"Some Unknown Font", "DejaVu Sans Condensed"}, {"DejaVu Serif", "DejaVu Serif"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.design);
        ReportFont font;
        font.family = QString::fromLatin1(c.design);
        font.bold = true;
        // InstalledFamily takes only the family name. ToQFont, below, takes the whole font,
        // including bold.
        EXPECT_EQ(FontMapper::InstalledFamily(font.family), QString::fromLatin1(c.installed));
        // The family really is installed: the font system does not fall back to another.
        EXPECT_EQ(QFontInfo(FontMapper::ToQFont(font)).family(), QString::fromLatin1(c.installed));
    }
}
