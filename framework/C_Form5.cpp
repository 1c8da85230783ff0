/*
 * Builds the base single window on the frame of TF_Global_Form5. Its tool bar gets an exit button,
 * and a popup menu gets an Esc entry that clicks that button. The constructor binds each form
 * event to the handler of the same name, and Enter is handled for the whole window through
 * HandleEnterKey.
 */
#include "framework/C_Form5.h"

#include "framework/EnterKey.h"
#include "platform/ui/ShortCut.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TMenuItem.h"
#include "platform/ui/TPopupMenu.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TToolBar.h"

TF_Single_Form5::TF_Single_Form5(TComponent* owner, std::string_view name) : TF_Global_Form5(owner, name)
{
    SetBorderStyle(TFormBorderStyle::bsSizeable);
    SetBorderIcons(biSystemMenu | biMinimize);
    SetFontColor(clBlack);
    // Key preview lets FormKeyPress see each key before the focused control does, so Enter is
    // handled window-wide.
    SetKeyPreview(true);

    B_Sair = new TSpeedButton(ToolBar1, "B_Sair");
    B_Sair->SetBounds(0, 0, 65, 26);
    B_Sair->SetCaption("&Sair");
    B_Sair->SetHint("Fechar a tela");
    B_Sair->SetShowHint(true);
    B_Sair->SetFlat(true);
    B_Sair->SetFontStyle(fsBold);
    B_Sair->SetFontColor(clNavy);

    PopupMenu3 = new TPopupMenu(this, "PopupMenu3");
    Sair1 = PopupMenu3->Add("Sair1", "&Sair", ShortCut(VK_ESCAPE, 0));
    SetPopupMenu(PopupMenu3);

    OnCreate = [this](TComponent* Sender) { FormCreate(Sender); };
    OnShow = [this](TComponent* Sender) { FormShow(Sender); };
    OnDestroy = [this](TComponent* Sender) { FormDestroy(Sender); };
    OnKeyPress = [this](TComponent* Sender, char16_t& Key) { FormKeyPress(Sender, Key); };
    B_Sair->OnClick = [this](TComponent* Sender) { B_SairClick(Sender); };
    Sair1->OnClick = [this](TComponent* Sender) { Sair1Click(Sender); };
}

void TF_Single_Form5::FormCreate(TComponent*)
{
    Application().ProcessMessages();
}

void TF_Single_Form5::FormShow(TComponent*) {}

void TF_Single_Form5::FormDestroy(TComponent*) {}

void TF_Single_Form5::FormKeyPress(TComponent*, char16_t& Key)
{
    HandleEnterKey(*this, Key, MemoEnter::KeepsLine);
}

void TF_Single_Form5::B_SairClick(TComponent*)
{
    Close();
}

void TF_Single_Form5::Sair1Click(TComponent*)
{
    // Going through the button runs whatever handler B_Sair's OnClick holds, so a derived window
    // that rebinds it gets Esc too.
    B_Sair->Click();
}
