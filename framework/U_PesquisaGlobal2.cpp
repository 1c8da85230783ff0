/*
 * A column-and-operator search dialog is built here on TF_PesquisaBase. The constructor adds the
 * column search controls with the operator list, a search button, the grid and an Enter item in
 * the panel's popup menu, then lays them out and binds the events. Open forwards to the base's
 * RunOpen with no extra options, and the search button and menu item run the base's search.
 */
#include "framework/U_PesquisaGlobal2.h"

#include "platform/ui/ShortCut.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TDBGrid.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TMenuItem.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TPopupMenu.h"
#include "platform/ui/TRadioButton.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TToolBar.h"

TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;

namespace {

// Handed to AddColumnSearch in this order: the three word-match modes first, then the comparison
// operators.
constexpr const char* kWordFirstOperators[] = {"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"};

}  // namespace

TF_PesquisaGlobal2::TF_PesquisaGlobal2(TComponent* owner) : TF_PesquisaBase(owner, "F_PesquisaGlobal2", "ToolBar1")
{
    ToolBar1 = ToolBar();
    AddColumnSearch(kWordFirstOperators);
    B_Pesquisa = AddPanelSearchButton();
    AddDBGrid();
    Localizar1 = PopupMenu2->Add("Localizar1", "&Localizar", ShortCut(VK_RETURN, 0));
    // The form itself also carries PopupMenu1, so its shortcuts work outside the grid too, unlike
    // in TF_PesquisaGlobal.
    SetPopupMenu(PopupMenu1);
    DBGrid1->SetPopupMenu(PopupMenu1);
    Panel1->SetPopupMenu(PopupMenu2);
    LayOut();

    OnShow = [this](TComponent* Sender) { FormShow(Sender); };
    B_Pesquisa->OnClick = [this](TComponent* Sender) { B_PesquisaClick(Sender); };
    DBGrid1->OnKeyDown = [this](TComponent* Sender, Word& Key, TShiftState Shift) { DBGrid1KeyDown(Sender, Key, Shift); };
    Localizar1->OnClick = [this](TComponent* Sender) { Localizar1Click(Sender); };
}

TF_PesquisaGlobal2::~TF_PesquisaGlobal2()
{
    if (F_PesquisaGlobal2 == this) F_PesquisaGlobal2 = nullptr;
}

void TF_PesquisaGlobal2::LayOut()
{
    SetPosition(TPosition::poScreenCenter);
    SetClientWidth(705);
    SetClientHeight(440);
    Panel_ToolBar->SetHeight(30);
    ToolBar1->SetButtonSize(80, 26);
    B_OK->SetBounds(0, 0, 80, 26);
    B_Cancela->SetBounds(80, 0, 90, 26);
    Panel1->SetHeight(62);
    ComboBox1->SetBounds(8, 8, 190, 21);
    ComboBox2->SetBounds(204, 8, 110, 21);
    Word_Search->SetBounds(320, 8, 260, 21);
    B_Pesquisa->SetBounds(588, 5, 108, 26);
    RadioMaiuscula->SetBounds(8, 36, 100, 19);
    RadioMinuscula->SetBounds(112, 36, 100, 19);
    RadioIdentico->SetBounds(216, 36, 100, 19);
}

Variant TF_PesquisaGlobal2::Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                 pgStyle Style)
{
    return RunOpen(SQL, ResultField, DefaultField, DefaultOperator, Style, {});
}

void TF_PesquisaGlobal2::FormShow(TComponent*)
{
    // The edit cannot take the focus when it is hidden or disabled, and in that case the grid gets
    // it.
    if (Word_Search->CanFocus())
        Word_Search->SetFocus();
    else
        DBGrid1->SetFocus();
}

void TF_PesquisaGlobal2::B_PesquisaClick(TComponent*)
{
    Pesquisa();
}

void TF_PesquisaGlobal2::DBGrid1KeyDown(TComponent*, Word& Key, TShiftState)
{
    // Enter in the grid accepts the current row through the OK button's own click. The key is left
    // unchanged.
    if (Key == VK_RETURN) B_OK->Click();
}

void TF_PesquisaGlobal2::Localizar1Click(TComponent*)
{
    SearchThenFocusGrid();
}
