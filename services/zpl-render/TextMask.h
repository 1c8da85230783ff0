#pragma once

#include "services/zpl-render/MonoMask.h"

#include <QSize>
#include <QString>

// A field's text drawn with a font standing in for the printer's: font 0 (the scalable one)
// is a condensed bold sans serif, every other font a monospaced one. `height` and `width` are
// the character cell in dots (width 0: in proportion to the height). Needs a
// QGuiApplication; drawing is serialised, so any thread may call it.
struct TextMask {
    MonoMask mask;
    int baseline = 0;  // dots from the mask's top to the text's baseline

    static TextMask Render(const QString& text, char font, int height, int width);
    // The size in dots of what Render gives, without drawing it.
    static QSize Size(const QString& text, char font, int height, int width);
};
