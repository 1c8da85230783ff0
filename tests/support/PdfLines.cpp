/*
 * Runs pdftotext with layout and UTF-8 output, writing to standard output ("-"), and turns every
 * run of spaces and tabs into one space, keeping line ends.
 */
#include "support/PdfLines.h"

#include <QProcess>
#include <QRegularExpression>
#include <QString>

std::string PdfLines(const std::string& path)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                                  QStringLiteral("UTF-8"), QString::fromStdString(path),
                                                  QStringLiteral("-")});
    // Taking longer than 60 s counts as failure.
    if (!pdftotext.waitForFinished(60000) || pdftotext.exitCode() != 0) return "<pdftotext failed>";
    QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    return text.replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" ")).toStdString();
}
