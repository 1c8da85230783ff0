#pragma once

#include <QString>

class QIODevice;
class QPagedPaintDevice;
class QPrinter;
class ReportDocument;

// Sends a laid-out report to PDF or a printer, every page drawn by ReportDocument::paint.
// Text stays text: a PDF written here can be searched and copied from.
class ReportOutput {
public:
    // Writes the whole document to `path`, which is replaced only once every page is
    // written. Raises EInOutError when the file cannot be written; an existing file is then
    // left as it was. A document without pages gives one blank page.
    static void ExportPdf(const ReportDocument& document, const QString& path);
    static void ExportPdf(const ReportDocument& document, QIODevice& device);
    // Prints every page on the system's default printer queue, as one job named after the
    // report's title. Raises EPrinter when there is no default printer or the job fails.
    // A document without pages prints nothing.
    static void PrintToDefaultPrinter(const ReportDocument& document);
    // Prints on a printer the caller has chosen and set up (its page set to the document's).
    static void Print(const ReportDocument& document, QPrinter& printer);

private:
    static bool PaintPages(const ReportDocument& document, QPagedPaintDevice& device);
};
