#include "framework/C_Global_Form5.h"

#include "platform/ui/TBevel.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TToolBar.h"

namespace {

TPanel* WhitePanel(TWinControl* parent, std::string_view name)
{
    auto* panel = new TPanel(parent, name);
    panel->SetBevelOuter(TBevelCut::bvNone);
    panel->SetColor(clWhite);
    return panel;
}

}  // namespace

TF_Global_Form5::TF_Global_Form5(TComponent* owner, std::string_view name) : TForm(owner, name)
{
    SetCaption("<Inserir um Título>");
    SetBorderStyle(TFormBorderStyle::bsSingle);
    SetPosition(TPosition::poScreenCenter);
    SetColor(clBtnFace);
    TFont font;
    font.Color = clWhite;
    SetFont(font);

    Panel_ToolBar = WhitePanel(this, "Panel_ToolBar");
    Panel_ToolBar->SetHeight(37);
    Panel_ToolBar->SetAlign(TAlign::alTop);

    Panel_TopToolBar = WhitePanel(Panel_ToolBar, "Panel_TopToolBar");
    Panel_TopToolBar->SetHeight(5);
    Panel_TopToolBar->SetAlign(TAlign::alTop);

    ToolBar1 = new TToolBar(Panel_ToolBar, "ToolBar1");
    ToolBar1->SetColor(clWhite);
    ToolBar1->SetFlat(false);
    ToolBar1->SetButtonSize(70, 26);
    ToolBar1->SetHeight(30);
    ToolBar1->SetAlign(TAlign::alTop);

    Bevel_Panel = new TBevel(Panel_ToolBar, "Bevel_Panel");
    Bevel_Panel->SetShape(TBevelShape::bsBottomLine);
    Bevel_Panel->SetHeight(3);
    Bevel_Panel->SetAlign(TAlign::alBottom);

    Panel_Separator_1 = WhitePanel(ToolBar1, "Panel_Separator_1");
    Panel_Separator_1->SetBounds(0, 0, 1, 26);

    SetClientWidth(398);
    SetClientHeight(210);
}
