/*
 * Sends a ReportDocument to paged devices. PDF writers and printers are given the paper's size and
 * orientation with no margins. PaintPages then paints each page on its own sheet through one
 * painter. Failures are raised as EInOutError or EPrinter.
 */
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

// At 1200 dots per inch a millimetre is about 47.2 PDF units, so positions keep fine detail.
constexpr int kPdfResolution = 1200;

QPageLayout PaperLayout(const ReportDocument& document)
{
    // Zero margins put the paper's top-left corner at the painter's origin, which Paint's
    // millimetre positions rely on.
    return QPageLayout(document.PageSize(), document.Orientation(), QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

}  // namespace

bool ReportOutput::PaintPages(const ReportDocument& document, QPagedPaintDevice& device)
{
    QPainter painter;
    if (!painter.begin(&device)) return false;
    for (int i = 0; i < document.PageCount(); ++i) {
        // The device starts on its first page, and each later page needs newPage first.
        if (i > 0 && !device.newPage()) return false;
        document.Paint(painter, i);
    }
    // A false result from end() counts as a failure too.
    return painter.end();
}

void ReportOutput::ExportPdf(const ReportDocument& document, QIODevice& device)
{
    QPdfWriter writer(&device);
    writer.setResolution(kPdfResolution);
    writer.setPageLayout(PaperLayout(document));
    writer.setTitle(document.Title());
    writer.setCreator(QStringLiteral("KORVA"));
    if (!PaintPages(document, writer)) throw EInOutError("Cannot write the PDF document");
}

void ReportOutput::ExportPdf(const ReportDocument& document, const QString& path)
{
    // QSaveFile writes to a temporary file and replaces `path` only on commit, so a failed export
    // leaves an existing file untouched.
    QSaveFile file(path);
    const std::string cannotCreate = "Cannot create file \"" + path.toStdString() + "\"";
    if (!file.open(QIODevice::WriteOnly)) throw EInOutError(cannotCreate + ". " + file.errorString().toStdString());
    ExportPdf(document, file);
    if (!file.commit()) throw EInOutError(cannotCreate + ". " + file.errorString().toStdString());
}

void ReportOutput::Print(const ReportDocument& document, QPrinter& printer)
{
    // An empty document starts no print job at all.
    if (document.PageCount() == 0) return;
    printer.setDocName(document.Title());
    // Positions are measured from the paper's edge: draw from its corner, whatever margins
    // the printer keeps for itself.
    printer.setPageLayout(PaperLayout(document));
    printer.setFullPage(true);
    if (!PaintPages(document, printer)) throw EPrinter("Printing failed");
}

void ReportOutput::PrintToDefaultPrinter(const ReportDocument& document)
{
    if (document.PageCount() == 0) return;
    const QPrinterInfo queue = QPrinterInfo::defaultPrinter();
    if (queue.isNull()) throw EPrinter("There is no default printer currently selected");
    // HighResolution uses the printer's own resolution rather than the screen's.
    QPrinter printer(queue, QPrinter::HighResolution);
    Print(document, printer);
}
