#include "platform/report/ReportFixtures.h"

#include <QDir>
#include <QProcess>

namespace reportfixtures {

namespace {

ReportFont arial(double size, bool bold = false, bool italic = false)
{
    ReportFont font;
    font.family = QStringLiteral("Arial");
    font.pointSize = size;
    font.bold = bold;
    font.italic = italic;
    return font;
}

QString defaultDescription(int row) { return QStringLiteral("Lançamento sem conta contábil %1").arg(row + 1); }

void addRule(ReportBand& band, double top, double width)
{
    band.addShape(QRectF(0, top - 0.5, width, 1.0), ShapeKind::HorizontalLine);
}

void buildHeader(Report& report)
{
    const double width = report.bandWidth();
    ReportBand& header = report.addBand(BandKind::PageHeader, 38.1);
    ReportLabel& title = header.addLabel(QRectF(90, 2, 100, 7), QStringLiteral("Relação Inconsistências Contabilização"));
    title.setFont(arial(14, true));
    title.setAlignment(Qt::AlignRight);
    title.setAlignToBand(true);
    title.setAutoSize(true);
    addRule(header, 10.5, width);
    const ReportFont info = arial(9, false, true);
    header.addLabel(QRectF(0, 12.5, 16, 5), QStringLiteral("Empresa:")).setFont(info);
    ReportLabel& company = header.addLabel(QRectF(17, 12.5, 150, 5), QStringLiteral("-"));
    company.setName(QStringLiteral("pplbEmpresa"));
    company.setFont(info);
    header.addLabel(QRectF(0, 18, 16, 5), QStringLiteral("Período:")).setFont(info);
    ReportLabel& period = header.addLabel(QRectF(17, 18, 150, 5), QStringLiteral("-"));
    period.setName(QStringLiteral("pplbPeriodo"));
    period.setFont(info);
    addRule(header, 27.5, width);
    const struct {
        const char* caption;
        double left, width;
        Qt::Alignment alignment;
    } headings[] = {{"Empresa", 0.5, 11.1, Qt::AlignRight}, {"Data", 13.2, 16.9, Qt::AlignLeft},
                    {"Chave", 31.0, 17.5, Qt::AlignRight},  {"Espécie", 49.2, 36.0, Qt::AlignLeft},
                    {"Documento", 86.5, 20.6, Qt::AlignLeft}, {"Descrição", 108.0, 85.5, Qt::AlignLeft}};
    for (const auto& h : headings) {
        ReportLabel& label = header.addLabel(QRectF(h.left, 29.5, h.width, 4), QString::fromUtf8(h.caption));
        label.setFont(arial(8));
        label.setAlignment(h.alignment);
        label.setAutoSize(true);
    }
    addRule(header, 35, width);
}

void buildDetail(Report& report)
{
    ReportBand& detail = report.addBand(BandKind::Detail, 4.5);
    const struct {
        const char* field;
        double left, width;
        Qt::Alignment alignment;
    } columns[] = {{"CODIGO_EMPRESA", 0.5, 11.1, Qt::AlignRight}, {"DATA", 13.2, 16.9, Qt::AlignLeft},
                   {"CHAVE", 31.0, 17.5, Qt::AlignRight},          {"ESPECIE", 49.2, 36.0, Qt::AlignLeft},
                   {"DOCUMENTO", 86.5, 20.6, Qt::AlignLeft},       {"DESCRICAO_ERRO", 108.0, 85.5, Qt::AlignLeft}};
    for (const auto& c : columns) {
        ReportDataText& text = detail.addDataText(QRectF(c.left, 0.5, c.width, 3.6), QString::fromLatin1(c.field));
        text.setFont(arial(8));
        text.setAlignment(c.alignment);
        text.setName(QString::fromLatin1(c.field));
        text.setStretch(text.field() == QLatin1String("DESCRICAO_ERRO"));
    }
}

void buildFooter(Report& report)
{
    ReportBand& footer = report.addBand(BandKind::PageFooter, 10);
    addRule(footer, 1, report.bandWidth());
    const ReportFont font = arial(9);
    footer.addLabel(QRectF(0, 3, 80, 5), QStringLiteral("Korva - Sistemas Corporativos - RB")).setFont(font);
    footer.addLabel(QRectF(110, 3, 15, 5), QStringLiteral("Emissão:")).setFont(font);
    footer.addSystemData(QRectF(125, 3, 25, 5), SystemDataKind::Date).setFont(font);
    footer.addLabel(QRectF(165, 3, 10, 5), QStringLiteral("Pag.:")).setFont(font);
    ReportSystemData& page = footer.addSystemData(QRectF(175, 3, 10, 5), SystemDataKind::PageNumber);
    page.setFont(font);
    page.setName(QStringLiteral("pageNumber"));
}

}  // namespace

ReportTableSource inconsistencyRows(int count, QString (*description)(int))
{
    ReportTableSource rows(kFields);
    for (int i = 0; i < count; ++i)
        rows.addRow({QString::number(1 + i % 3), QStringLiteral("14/12/2024"), QString::number(1000 + i),
                     QStringLiteral("NF-e entrada"), QStringLiteral("DOC%1").arg(i + 1, 5, 10, QLatin1Char('0')),
                     description ? description(i) : defaultDescription(i)});
    return rows;
}

std::unique_ptr<Report> inconsistencyReport(ReportDataSource* rows)
{
    auto report = std::make_unique<Report>();
    report->setTitle(QStringLiteral("Inconsistências Contábeis"));
    report->setMargins(QMarginsF(6.35, 6.35, 6.35, 19.05));
    report->setFont(arial(8));
    report->setDataSource(rows);
    buildHeader(*report);
    buildDetail(*report);
    buildFooter(*report);
    return report;
}

QDateTime fixedPrintTime() { return QDateTime(QDate(2024, 12, 14), QTime(9, 30, 5)); }

std::vector<TextRun> textRuns(const ReportDocument& document, int page)
{
    std::vector<TextRun> runs;
    for (const PagePrimitive& p : document.page(page).primitives)
        if (const auto* run = std::get_if<TextRun>(&p)) runs.push_back(*run);
    return runs;
}

QStringList pageTexts(const ReportDocument& document, int page)
{
    QStringList texts;
    for (const TextRun& run : textRuns(document, page)) texts.append(run.text);
    return texts;
}

namespace {

QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) return QStringLiteral("<%1 failed>").arg(program);
    return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

QString outputPath(const QString& fileName)
{
    const QString build = qEnvironmentVariable("KORVA_BINARY_DIR");
    const QString folder = build.isEmpty() ? QDir::tempPath() : build + QStringLiteral("/test-output/report");
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + fileName;
}

QString pdfText(const QString& path, int page)
{
    QStringList arguments{QStringLiteral("-enc"), QStringLiteral("UTF-8")};
    if (page > 0) arguments << "-f" << QString::number(page) << "-l" << QString::number(page);
    arguments << path << QStringLiteral("-");
    return run(QStringLiteral("pdftotext"), arguments);
}

QString pdfInfo(const QString& path) { return run(QStringLiteral("pdfinfo"), {path}); }

QString simplified(const QString& text) { return text.simplified(); }

}  // namespace reportfixtures
