#include "platform/report/ReportOutput.h"

#include "platform/core/Exceptions.h"
#include "platform/report/ReportDocument.h"

#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>

namespace {

constexpr int kPdfResolution = 1200;

QPageLayout paperLayout(const ReportDocument& document)
{
    return QPageLayout(document.pageSize(), document.orientation(), QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

}  // namespace

bool ReportOutput::paintPages(const ReportDocument& document, QPagedPaintDevice& device)
{
    QPainter painter;
    if (!painter.begin(&device)) return false;
    for (int i = 0; i < document.pageCount(); ++i) {
        if (i > 0 && !device.newPage()) return false;
        document.paint(painter, i);
    }
    return painter.end();
}

void ReportOutput::exportPdf(const ReportDocument& document, QIODevice& device)
{
    QPdfWriter writer(&device);
    writer.setResolution(kPdfResolution);
    writer.setPageLayout(paperLayout(document));
    writer.setTitle(document.title());
    writer.setCreator(QStringLiteral("KORVA"));
    if (!paintPages(document, writer)) throw EInOutError("Cannot write the PDF document");
}

void ReportOutput::exportPdf(const ReportDocument& document, const QString& path)
{
    QSaveFile file(path);
    const std::string cannotCreate = "Cannot create file \"" + path.toStdString() + "\"";
    if (!file.open(QIODevice::WriteOnly)) throw EInOutError(cannotCreate + ". " + file.errorString().toStdString());
    exportPdf(document, file);
    if (!file.commit()) throw EInOutError(cannotCreate + ". " + file.errorString().toStdString());
}

void ReportOutput::print(const ReportDocument& document, QPrinter& printer)
{
    if (document.pageCount() == 0) return;
    printer.setDocName(document.title());
    // Positions are measured from the paper's edge: draw from its corner, whatever margins
    // the printer keeps for itself.
    printer.setPageLayout(paperLayout(document));
    printer.setFullPage(true);
    if (!paintPages(document, printer)) throw EPrinter("Printing failed");
}

void ReportOutput::printToDefaultPrinter(const ReportDocument& document)
{
    if (document.pageCount() == 0) return;
    const QPrinterInfo queue = QPrinterInfo::defaultPrinter();
    if (queue.isNull()) throw EPrinter("There is no default printer currently selected");
    QPrinter printer(queue, QPrinter::HighResolution);
    print(document, printer);
}
