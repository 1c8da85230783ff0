/*
 * Builds the white tool bar strip and its buttons for the framework windows. Create makes the
 * outer panel first and then parents the thin top panel, the tool bar and the bottom bevel to it,
 * so their top and bottom alignments act inside the strip rather than the window. WhitePanel is
 * shared by both panels, and Button adds a speed button to a tool bar once the strip exists.
 */
#include "framework/ToolBarStrip.h"

#include "platform/ui/TBevel.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TToolBar.h"

ToolBarStrip ToolBarStrip::Create(TWinControl* parent)
{
    ToolBarStrip strip;
    strip.Panel_ToolBar = WhitePanel(parent, "Panel_ToolBar");
    strip.Panel_ToolBar->SetHeight(37);
    strip.Panel_ToolBar->SetAlign(TAlign::alTop);

    strip.Panel_TopToolBar = WhitePanel(strip.Panel_ToolBar, "Panel_TopToolBar");
    strip.Panel_TopToolBar->SetHeight(5);
    strip.Panel_TopToolBar->SetAlign(TAlign::alTop);

    strip.ToolBar1 = new TToolBar(strip.Panel_ToolBar, "ToolBar1");
    strip.ToolBar1->SetColor(clWhite);
    strip.ToolBar1->SetFlat(false);
    strip.ToolBar1->SetButtonSize(70, 26);
    strip.ToolBar1->SetHeight(30);
    strip.ToolBar1->SetAlign(TAlign::alTop);

    strip.Bevel_Panel = new TBevel(strip.Panel_ToolBar, "Bevel_Panel");
    strip.Bevel_Panel->SetShape(TBevelShape::bsBottomLine);
    strip.Bevel_Panel->SetHeight(3);
    strip.Bevel_Panel->SetAlign(TAlign::alBottom);
    return strip;
}

TPanel* ToolBarStrip::WhitePanel(TWinControl* parent, std::string_view name)
{
    auto* panel = new TPanel(parent, name);
    panel->SetBevelOuter(TBevelCut::bvNone);
    panel->SetColor(clWhite);
    return panel;
}

TSpeedButton* ToolBarStrip::Button(TToolBar* bar, std::string_view name, std::string_view caption,
                                   std::string_view hint, TStockGlyph glyph, bool showHint, int width)
{
    auto* button = new TSpeedButton(bar, name);
    // Height 26 matches the button height Create sets on ToolBar1; the filter window changes it to
    // 25 afterwards.
    button->SetBounds(0, 0, width, 26);
    button->SetCaption(caption);
    button->SetHint(hint);
    button->SetShowHint(showHint);
    button->SetFlat(true);
    // Edited as a copy and set back whole with SetFont.
    TFont font = button->Font();
    font.Name = "MS Sans Serif";
    font.Style = fsBold;
    font.Color = clNavy;
    button->SetFont(font);
    button->SetGlyph(StockGlyphs::Get(glyph));
    button->SetLayout(TButtonLayout::blGlyphTop);
    return button;
}
