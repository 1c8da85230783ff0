#pragma once

#include "platform/report/ReportFont.h"

#include <QFont>
#include <QString>

// Maps the font families reports are designed with to the DejaVu families installed here,
// chosen by width: Arial, Tahoma and MS Sans Serif set about as wide as DejaVu Sans
// Condensed, Verdana as DejaVu Sans, Times New Roman as DejaVu Serif Condensed. A family
// that is not known maps to DejaVu Sans Condensed, so a report looks the same on every
// machine with the DejaVu fonts.
class FontMapper {
public:
    static QString InstalledFamily(const QString& designFamily);
    // The font to measure and draw with; its size is in points, so it scales with the
    // resolution of the device it is used on. Hinting and shaping (ligatures, kerning) are
    // off, so widths scale linearly and every letter stays a letter in a PDF.
    static QFont ToQFont(const ReportFont& font);
};
