#pragma once

#include <QColor>
#include <QString>

// A font as a report item names it. The family is the one the report was designed with
// ("Arial", "Times New Roman"); FontMapper picks the installed family that stands in for it.
struct ReportFont {
    QString family = QStringLiteral("Arial");
    double pointSize = 10.0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor color = Qt::black;

    // Arial of `size` points, the reports' own face.
    static ReportFont Arial(double size, bool bold = false, bool italic = false)
    {
        ReportFont font;
        font.pointSize = size;
        font.bold = bold;
        font.italic = italic;
        return font;
    }

    friend bool operator==(const ReportFont&, const ReportFont&) = default;
};
