#pragma once

#include <QPixmap>

// Small pictures for the buttons of the windows, drawn here (the windows' own pictures are
// not part of this system).
enum class TStockGlyph {
    Search, New, Edit, Delete, Save, Print, Filter, Exit, Ok, Cancel, Add, Remove, View, Rotate, ZoomIn,
    ZoomOut, Refresh, SelectAll, SelectNone, Invert
};

class StockGlyphs {
public:
    static QPixmap Get(TStockGlyph glyph, int size = 16);
};
