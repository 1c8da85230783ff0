#pragma once

#include "platform/report/ReportFont.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>

// Measures and breaks text for the layout, in millimetres, at one fixed high resolution,
// so a layout is the same whatever device later draws it. Needs a QGuiApplication.
class TextMeasurer {
public:
    TextMeasurer();

    // The height of one line of text in `font`.
    double LineHeight(const ReportFont& font);
    double Width(const ReportFont& font, const QString& line);
    // The text's own lines (CR LF, LF or CR end a line), not broken further.
    static QStringList ExplicitLines(const QString& text);
    // The text broken into lines no wider than `widthMm`: at its own line ends, then at word
    // boundaries, and inside a word only when the word alone is wider than the line. Spaces
    // at the end of a broken line are dropped; an empty text gives no lines.
    QStringList Wrap(const ReportFont& font, const QString& text, double widthMm);

private:
    const QFont& FontFor(const ReportFont& font);
    double ToMm(double devicePixels) const;

    QImage device_;
    QHash<QString, QFont> fonts_;
};
