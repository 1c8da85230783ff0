#pragma once

#include "platform/ui/TColor.h"
#include "platform/ui/UiTypes.h"

#include <string>

class QFont;
class QWidget;

// A font as the windows describe it: face name, size in points, colour and styles. Faces
// that this machine lacks fall back to DejaVu Sans.
struct TFont {
    std::string Name = "MS Sans Serif";
    int Size = 8;
    TColor Color = clWindowText;
    TFontStyles Style = 0;

    QFont ToQFont() const;
    // Font and text colour of a widget; its children that set neither take them too.
    void ApplyTo(QWidget* widget) const;
    static TFont FromWidget(const QWidget* widget);

    bool operator==(const TFont&) const = default;
};
