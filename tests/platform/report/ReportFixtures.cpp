/*
 * Helpers shared by the report tests. They build a sample inconsistency report of page header,
 * detail and page footer bands in Arial, and fill a table source with generated rows. They also
 * read a laid-out page's text runs and inspect rendered PDFs by running the pdftotext, pdftoppm
 * and pdfinfo tools through QProcess. Output files go under the build folder named by
 * KORVA_BINARY_DIR, or the temp folder when it is unset.
 */
#include "platform/report/ReportFixtures.h"

#include <QDir>
#include <QProcess>

namespace reportfixtures {

namespace {

ReportFont Arial(double size, bool bold = false, bool italic = false)
{
    ReportFont font;
    font.family = QStringLiteral("Arial");
    font.pointSize = size;
    font.bold = bold;
    font.italic = italic;
    return font;
}

// Descriptions are numbered from 1, so row 0 ends in 1.
QString DefaultDescription(int row) { return QStringLiteral("Lançamento sem conta contábil %1").arg(row + 1); }

// A horizontal line shape 1 mm tall, centred on top and spanning the given width.
void AddRule(ReportBand& band, double top, double width)
{
    band.AddShape(QRectF(0, top - 0.5, width, 1.0), ShapeKind::HorizontalLine);
}

void BuildHeader(Report& report)
{
    const double width = report.BandWidth();
    ReportBand& header = report.AddBand(BandKind::PageHeader, 38.1);
    ReportLabel& title = header.AddLabel(QRectF(90, 2, 100, 7), QStringLiteral("Relação Inconsistências Contabilização"));
    title.SetFont(Arial(14, true));
    title.SetAlignment(Qt::AlignRight);
    title.SetAlignToBand(true);
    title.SetAutoSize(true);
    AddRule(header, 10.5, width);
    const ReportFont info = Arial(9, false, true);
    header.AddLabel(QRectF(0, 12.5, 16, 5), QStringLiteral("Empresa:")).SetFont(info);
    ReportLabel& company = header.AddLabel(QRectF(17, 12.5, 150, 5), QStringLiteral("-"));
    company.SetName(QStringLiteral("pplbEmpresa"));
    company.SetFont(info);
    header.AddLabel(QRectF(0, 18, 16, 5), QStringLiteral("Período:")).SetFont(info);
    ReportLabel& period = header.AddLabel(QRectF(17, 18, 150, 5), QStringLiteral("-"));
    period.SetName(QStringLiteral("pplbPeriodo"));
    period.SetFont(info);
    AddRule(header, 27.5, width);
    const struct {
        const char* caption;
        double left, width;
        Qt::Alignment alignment;
    } headings[] = {{"Empresa", 0.5, 11.1, Qt::AlignRight}, {"Data", 13.2, 16.9, Qt::AlignLeft},
                    {"Chave", 31.0, 17.5, Qt::AlignRight},  {"Espécie", 49.2, 36.0, Qt::AlignLeft},
                    {"Documento", 86.5, 20.6, Qt::AlignLeft}, {"Descrição", 108.0, 85.5, Qt::AlignLeft}};
    for (const auto& h : headings) {
        ReportLabel& label = header.AddLabel(QRectF(h.left, 29.5, h.width, 4), QString::fromUtf8(h.caption));
        label.SetFont(Arial(8));
        label.SetAlignment(h.alignment);
        label.SetAutoSize(true);
    }
    AddRule(header, 35, width);
}

// One data text per field, at the same left and width as its heading. Only DESCRICAO_ERRO
// stretches, so a long description grows the 4.5 mm band.
void BuildDetail(Report& report)
{
    ReportBand& detail = report.AddBand(BandKind::Detail, 4.5);
    const struct {
        const char* field;
        double left, width;
        Qt::Alignment alignment;
    } columns[] = {{"CODIGO_EMPRESA", 0.5, 11.1, Qt::AlignRight}, {"DATA", 13.2, 16.9, Qt::AlignLeft},
                   {"CHAVE", 31.0, 17.5, Qt::AlignRight},          {"ESPECIE", 49.2, 36.0, Qt::AlignLeft},
                   {"DOCUMENTO", 86.5, 20.6, Qt::AlignLeft},       {"DESCRICAO_ERRO", 108.0, 85.5, Qt::AlignLeft}};
    for (const auto& c : columns) {
        ReportDataText& text = detail.AddDataText(QRectF(c.left, 0.5, c.width, 3.6), QString::fromLatin1(c.field));
        text.SetFont(Arial(8));
        text.SetAlignment(c.alignment);
        text.SetName(QString::fromLatin1(c.field));
        text.SetStretch(text.Field() == QLatin1String("DESCRICAO_ERRO"));
    }
}

// A rule, fixed labels, the print date and the page number, which is named pageNumber.
void BuildFooter(Report& report)
{
    ReportBand& footer = report.AddBand(BandKind::PageFooter, 10);
    AddRule(footer, 1, report.BandWidth());
    const ReportFont font = Arial(9);
    footer.AddLabel(QRectF(0, 3, 80, 5), QStringLiteral("Korva - Sistemas Corporativos - RB")).SetFont(font);
    footer.AddLabel(QRectF(110, 3, 15, 5), QStringLiteral("Emissão:")).SetFont(font);
    footer.AddSystemData(QRectF(125, 3, 25, 5), SystemDataKind::Date).SetFont(font);
    footer.AddLabel(QRectF(165, 3, 10, 5), QStringLiteral("Pag.:")).SetFont(font);
    ReportSystemData& page = footer.AddSystemData(QRectF(175, 3, 10, 5), SystemDataKind::PageNumber);
    page.SetFont(font);
    page.SetName(QStringLiteral("pageNumber"));
}

}  // namespace

// Row i gets company 1 + i % 3, key 1000 + i and document DOC plus i + 1 zero-padded to five
// digits, so row 0 gives 1, 1000, DOC00001. A given description function replaces the default
// text.
ReportTableSource InconsistencyRows(int count, QString (*description)(int))
{
    ReportTableSource rows(kFields);
    for (int i = 0; i < count; ++i)
        rows.AddRow({QString::number(1 + i % 3), QStringLiteral("14/12/2024"), QString::number(1000 + i),
                     QStringLiteral("NF-e entrada"), QStringLiteral("DOC%1").arg(i + 1, 5, 10, QLatin1Char('0')),
                     description ? description(i) : DefaultDescription(i)});
    return rows;
}

std::unique_ptr<Report> InconsistencyReport(ReportDataSource* rows)
{
    auto report = std::make_unique<Report>();
    report->SetTitle(QStringLiteral("Inconsistências Contábeis"));
    report->SetMargins(QMarginsF(6.35, 6.35, 6.35, 19.05));
    report->SetFont(Arial(8));
    report->SetDataSource(rows);
    BuildHeader(*report);
    BuildDetail(*report);
    BuildFooter(*report);
    return report;
}

// A fixed time for the date fields, so rendered output does not follow the clock.
QDateTime FixedPrintTime() { return QDateTime(QDate(2024, 12, 14), QTime(9, 30, 5)); }

// Keeps only a page's text runs, in its primitive order, dropping rectangles and lines.
std::vector<TextRun> TextRuns(const ReportDocument& document, int page)
{
    std::vector<TextRun> runs;
    for (const PagePrimitive& p : document.Page(page).primitives)
        if (const auto* run = std::get_if<TextRun>(&p)) runs.push_back(*run);
    return runs;
}

QStringList PageTexts(const ReportDocument& document, int page)
{
    QStringList texts;
    for (const TextRun& run : TextRuns(document, page)) texts.append(run.text);
    return texts;
}

namespace {

// Waits up to 60 seconds. A timeout or non-zero exit returns the program name in angle brackets
// instead of its output, which callers detect by the leading '<'.
QString Run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) return QStringLiteral("<%1 failed>").arg(program);
    return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

// Creates the folder if needed before returning the full path.
QString OutputPath(const QString& fileName)
{
    const QString build = qEnvironmentVariable("KORVA_BINARY_DIR");
    const QString folder = build.isEmpty() ? QDir::tempPath() : build + QStringLiteral("/test-output/report");
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + fileName;
}

namespace {

// Asks for UTF-8, adds -layout on request, and limits the output to one page only when page is
// positive. The final '-' sends the text to standard output.
QString PdfToText(const QString& path, int page, bool layout)
{
    QStringList arguments{QStringLiteral("-enc"), QStringLiteral("UTF-8")};
    if (layout) arguments << QStringLiteral("-layout");
    if (page > 0) arguments << "-f" << QString::number(page) << "-l" << QString::number(page);
    arguments << path << QStringLiteral("-");
    return Run(QStringLiteral("pdftotext"), arguments);
}

}  // namespace

QString PdfText(const QString& path, int page) { return PdfToText(path, page, false); }

QString PdfLayoutText(const QString& path, int page) { return PdfToText(path, page, true); }

// Writes the page as base-N.png beside the PDF with any .pdf suffix dropped, so out.pdf page 2
// becomes out-2.png. An empty image means the tool failed.
QImage PdfPageImage(const QString& path, int page, int dpi)
{
    const QString base = path.left(path.size() - (path.endsWith(QStringLiteral(".pdf")) ? 4 : 0)) +
                         QStringLiteral("-%1").arg(page);
    const QString number = QString::number(page);
    if (Run(QStringLiteral("pdftoppm"), {"-png", "-r", QString::number(dpi), "-f", number, "-l", number, "-singlefile",
                                         path, base})
            .startsWith(QLatin1Char('<')))
        return {};
    return QImage(base + QStringLiteral(".png"));
}

QString PdfInfo(const QString& path) { return Run(QStringLiteral("pdfinfo"), {path}); }

// Collapses runs of whitespace and trims both ends, so text from different tools compares by words
// alone.
QString Simplified(const QString& text) { return text.simplified(); }

}  // namespace reportfixtures
