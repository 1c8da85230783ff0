#pragma once

#include "platform/report/Report.h"
#include "platform/report/ReportTableSource.h"

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace reportfixtures {

inline const QStringList kFields{"CODIGO_EMPRESA", "DATA", "CHAVE", "ESPECIE", "DOCUMENTO", "DESCRICAO_ERRO"};

// Rows of the inconsistency list: company, date, key, kind, document and a description;
// row i's description is `description(i)`.
ReportTableSource InconsistencyRows(int count, QString (*description)(int) = nullptr);

// A report laid out like the printed inconsistency list: A4 portrait, margins 6.35 mm
// (19.05 mm at the bottom), a page header with the title, company and period lines and the
// column headings between rules, a detail band whose description stretches, and a footer
// with a rule, the issue date and the page number.
std::unique_ptr<Report> InconsistencyReport(ReportDataSource* rows);

// A fixed time of printing, so texts can be compared.
QDateTime FixedPrintTime();

// The texts of a laid-out page, in drawing order.
QStringList PageTexts(const ReportDocument& document, int page);
std::vector<TextRun> TextRuns(const ReportDocument& document, int page);

// Where a test keeps a file it writes, so it can be looked at after the run: the build
// folder's test-output/report (the temporary folder when not run by ctest).
QString OutputPath(const QString& fileName);

// pdftotext of one page (from 1) or of all pages (0), spaces and line ends kept.
QString PdfText(const QString& path, int page = 0);
// The same with the page's layout kept (pdftotext -layout): a printed line of the page stays
// one line of text, its columns in order.
QString PdfLayoutText(const QString& path, int page = 0);
// pdftoppm of one page (from 1) at `dpi`, saved as PNG beside the PDF (its name and
// "-<page>.png"); a null image when it fails.
QImage PdfPageImage(const QString& path, int page, int dpi = 72);
// The "Pages:" and "Page size:" lines of pdfinfo.
QString PdfInfo(const QString& path);
// Several spaces and line ends as one space, for texts that were wrapped.
QString Simplified(const QString& text);

}  // namespace reportfixtures
