#pragma once

#include "platform/ui/StockGlyphs.h"

#include <string_view>

class TBevel;
class TPanel;
class TSpeedButton;
class TToolBar;
class TWinControl;

// The white tool bar strip across the top of the framework windows: Panel_ToolBar (top, 37
// high, white, no bevel) holding Panel_TopToolBar (a 5-pixel white strip), ToolBar1 (30 high
// below it, white, buttons 70 x 26) and Bevel_Panel (the line along the strip's bottom).
struct ToolBarStrip {
    TPanel* Panel_ToolBar = nullptr;
    TPanel* Panel_TopToolBar = nullptr;
    TToolBar* ToolBar1 = nullptr;
    TBevel* Bevel_Panel = nullptr;

    // Makes the strip inside `parent`; its components belong to the parent's form.
    static ToolBarStrip Create(TWinControl* parent);
    // A white panel without bevel.
    static TPanel* WhitePanel(TWinControl* parent, std::string_view name);
    // A flat speed button of the tool bar: bold navy caption under its glyph, its hint shown
    // only when `showHint`.
    static TSpeedButton* Button(TToolBar* bar, std::string_view name, std::string_view caption, std::string_view hint,
                                TStockGlyph glyph, bool showHint, int width);
};
