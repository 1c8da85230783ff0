/*
 * Builds the single windows' frame: a fixed border, centred, with a white font.
 * ToolBarStrip::Create makes the tool bar strip, whose parts are copied into this form's fields,
 * and a one-pixel separator goes first on ToolBar1.
 */
#include "framework/C_Global_Form5.h"

#include "framework/ToolBarStrip.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TToolBar.h"

TF_Global_Form5::TF_Global_Form5(TComponent* owner, std::string_view name) : TForm(owner, name)
{
    SetCaption("<Inserir um Título>");
    SetBorderStyle(TFormBorderStyle::bsSingle);
    SetPosition(TPosition::poScreenCenter);
    SetColor(clBtnFace);
    TFont font;
    font.Color = clWhite;
    SetFont(font);

    const ToolBarStrip strip = ToolBarStrip::Create(this);
    Panel_ToolBar = strip.Panel_ToolBar;
    Panel_TopToolBar = strip.Panel_TopToolBar;
    ToolBar1 = strip.ToolBar1;
    Bevel_Panel = strip.Bevel_Panel;

    Panel_Separator_1 = ToolBarStrip::WhitePanel(ToolBar1, "Panel_Separator_1");
    Panel_Separator_1->SetBounds(0, 0, 1, 26);

    SetClientWidth(398);
    SetClientHeight(210);
}
