/*
 * Builds the TF_PesquisaGlobal5 lookup dialog on top of TF_PesquisaBase. The constructor adds the
 * column search, the tool-bar search button, the grid and the popup menus, lays them out and then
 * wires the events. Open hands everything to the base's RunOpen. The overrides change the base's
 * steps: FillColumns drops ROWID from the search columns, BeforeShow stores the style in the
 * form's tag for FocusByTag on show, and AfterSearch applies SingleHit. QueryAfterOpen hides any
 * ROWID grid column each time the query opens.
 */
#include "framework/U_PesquisaGlobal5.h"

#include "platform/core/TextUtils.h"
#include "platform/data/TQuery.h"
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

TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;

namespace {

bool IsRowId(std::string_view name)
{
    // The comparison ignores case, so "rowid" and "RowId" match as well.
    return UpperCase(name) == "ROWID";
}

}  // namespace

TF_PesquisaGlobal5::TF_PesquisaGlobal5(TComponent* owner) : TF_PesquisaBase(owner, "F_PesquisaGlobal5", "ToolBar1")
{
    ToolBar1 = ToolBar();
    AddColumnSearch(kStartFirstOperators);
    B_Localiza = AddToolBarSearchButton();
    AddDBGrid();
    Pesquisar1->SetCaption("&Localizar");
    // The item sits in PopupMenu2, the word box's menu, with Enter as its shortcut, so Enter typed
    // in the word box runs SearchThenFocusGrid.
    Localizar1 = PopupMenu2->Add("Localizar1", "Localizar", ShortCut(VK_RETURN, 0));
    SetPopupMenu(PopupMenu1);
    DBGrid1->SetPopupMenu(PopupMenu1);
    Word_Search->SetPopupMenu(PopupMenu2);
    LayOut();

    OnShow = [this](TComponent* Sender) { FormShow(Sender); };
    B_Localiza->OnClick = [this](TComponent* Sender) { B_LocalizaClick(Sender); };
    Localizar1->OnClick = [this](TComponent* Sender) { Localizar1Click(Sender); };
    // Hooked on every open of the query, so a reopened result hides its ROWID column again.
    Query->AfterOpen = [this](TDataSet& DataSet) { QueryAfterOpen(DataSet); };
}

TF_PesquisaGlobal5::~TF_PesquisaGlobal5()
{
    if (F_PesquisaGlobal5 == this) F_PesquisaGlobal5 = nullptr;
}

void TF_PesquisaGlobal5::LayOut()
{
    SetPosition(TPosition::poDesigned);
    SetBounds(209, 128, 540, 438);
    SetClientWidth(540);
    SetClientHeight(438);
    Panel_ToolBar->SetHeight(44);
    ToolBar1->SetButtonSize(64, 40);
    // All three buttons get the same glyph-over-caption layout and size; B_Localiza is widened to
    // 72 afterwards.
    for (TSpeedButton* button : {B_OK, B_Cancela, B_Localiza}) {
        button->SetLayout(TButtonLayout::blGlyphTop);
        button->SetBounds(0, 0, 64, 40);
    }
    B_Localiza->SetWidth(72);
    Panel1->SetHeight(66);
    ComboBox1->SetBounds(8, 8, 170, 21);
    ComboBox2->SetBounds(184, 8, 110, 21);
    Word_Search->SetBounds(8, 37, 286, 21);
    RadioMaiuscula->SetBounds(420, 6, 110, 18);
    RadioMinuscula->SetBounds(420, 24, 110, 18);
    RadioIdentico->SetBounds(420, 42, 110, 18);
}

Variant TF_PesquisaGlobal5::Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                 pgStyle Style, const std::string& OrderField)
{
    return RunOpen(SQL, ResultField, DefaultField, DefaultOperator, Style, OrderField);
}

void TF_PesquisaGlobal5::FillColumns(int defaultField)
{
    TF_PesquisaBase::FillColumns(defaultField);
    TStringList names = ComboBox1->Items();
    int rowId = -1;
    // When several names match, the last one wins and only that one is removed.
    for (int i = 0; i < names.Count(); ++i)
        if (IsRowId(names[i])) rowId = i;
    if (rowId < 0) return;
    // The selection is moved to keep the same column after the removal: with ROWID at 0 and index
    // 2 selected, the index becomes 1; selecting ROWID itself leaves no column selected (-1).
    int selected = ComboBox1->ItemIndex();
    if (selected == rowId)
        selected = -1;
    else if (selected > rowId)
        --selected;
    names.Delete(rowId);
    ComboBox1->SetItems(names);
    ComboBox1->SetItemIndex(selected);
}

void TF_PesquisaGlobal5::BeforeShow(bool wordSearch)
{
    // Tag 1 marks the word-search style, 0 any other; FormShow reads it back through FocusByTag.
    SetTag(wordSearch ? 1 : 0);
}

void TF_PesquisaGlobal5::FormShow(TComponent*)
{
    FocusByTag();
}

void TF_PesquisaGlobal5::B_LocalizaClick(TComponent*)
{
    Pesquisa();
}

void TF_PesquisaGlobal5::AfterSearch()
{
    // Runs after each search the base performs, whether it came from the button, F3 or Enter.
    SingleHit();
}

void TF_PesquisaGlobal5::Localizar1Click(TComponent*)
{
    SearchThenFocusGrid();
}

void TF_PesquisaGlobal5::QueryAfterOpen(TDataSet&)
{
    for (int i = 0; i < DBGrid1->ColumnCount(); ++i) {
        TColumn* column = DBGrid1->Columns(i);
        if (IsRowId(column->FieldName())) column->SetVisible(false);
    }
}
