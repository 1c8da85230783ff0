/*
 * The word search dialog is built on TF_PesquisaBase. The constructor adds a label, three italic
 * match-mode radio buttons, a search button, the grid, and an Enter item in the panel's popup
 * menu, then fixes the layout and binds the events. FormShow and the search button both rebuild
 * "WordSearch" from the edit and the radio buttons, then reopen Query. Open runs the modal loop
 * and copies the accepted row into Results for GetResults. OrdenaGridPorTitulo is a free routine
 * that this dialog's title click calls.
 */
#include "framework/U_PesquisaGlobal.h"

#include "framework/TitleOrder.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TextUtils.h"
#include "platform/data/TDataSource.h"
#include "platform/data/TQuery.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/HourglassCursor.h"
#include "platform/ui/ShortCut.h"
#include "platform/ui/TDBGrid.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TMenuItem.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TPopupMenu.h"
#include "platform/ui/TRadioButton.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TToolBar.h"

// The destructor clears this pointer only when it points at the instance being destroyed, so
// freeing another instance leaves it intact.
TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;

namespace {

TRadioButton* MatchMode(TWinControl* parent, std::string_view name, std::string_view caption)
{
    auto* button = new TRadioButton(parent, name);
    button->SetCaption(caption);
    button->SetFontStyle(fsItalic);
    return button;
}

}  // namespace

TF_PesquisaGlobal::TF_PesquisaGlobal(TComponent* owner) : TF_PesquisaBase(owner, "F_PesquisaGlobal", "ToolBar1")
{
    ToolBar1 = ToolBar();
    Label1 = new TLabel(Panel1, "Label1", "Modo de Pesquisa:");
    RadioButton1 = MatchMode(Panel1, "RadioButton1", "Conteúdo");
    RadioButton2 = MatchMode(Panel1, "RadioButton2", "Iniciado por");
    RadioButton3 = MatchMode(Panel1, "RadioButton3", "Finalizado por");
    // With none of the other two checked, SetWordParameter falls back to "Contendo", so this is
    // the starting mode.
    RadioButton1->SetChecked(true);
    Word_Search->SetTabOrder(3);
    B_Pesquisa = AddPanelSearchButton();
    AddDBGrid();
    Pesquisar2 = PopupMenu2->Add("Pesquisar2", "&Localizar", ShortCut(VK_RETURN, 0));
    DBGrid1->SetPopupMenu(PopupMenu1);
    Panel1->SetPopupMenu(PopupMenu2);
    LayOut();

    OnShow = [this](TComponent* Sender) { FormShow(Sender); };
    B_Pesquisa->OnClick = [this](TComponent* Sender) { B_PesquisaClick(Sender); };
    Pesquisar2->OnClick = [this](TComponent* Sender) { Pesquisar2Click(Sender); };
}

TF_PesquisaGlobal::~TF_PesquisaGlobal()
{
    if (F_PesquisaGlobal == this) F_PesquisaGlobal = nullptr;
}

void TF_PesquisaGlobal::LayOut()
{
    SetPosition(TPosition::poScreenCenter);
    SetClientWidth(426);
    SetClientHeight(336);
    Panel_ToolBar->SetHeight(30);
    ToolBar1->SetButtonSize(80, 26);
    B_OK->SetBounds(0, 0, 80, 26);
    B_Cancela->SetBounds(80, 0, 90, 26);
    Panel1->SetHeight(60);
    Label1->SetBounds(8, 8, 104, 16);
    RadioButton1->SetBounds(112, 6, 84, 19);
    RadioButton2->SetBounds(198, 6, 98, 19);
    RadioButton3->SetBounds(300, 6, 118, 19);
    Word_Search->SetBounds(8, 31, 300, 21);
    B_Pesquisa->SetBounds(314, 28, 104, 26);
}

Variant TF_PesquisaGlobal::Open()
{
    CloseOnExit closeAtEnd(*Query);
    if (ShowModal() != mrOk) return Variant::Null();
    // The value is read before the row is copied. If this raises (no result open, or ResultField
    // outside the columns), Results keeps the earlier row.
    const Variant value = ResultValue(ResultField);
    const bool empty = Query->IsEmpty();
    std::vector<Variant> row;
    // An empty result still stores one Null per column, so GetResults accepts the same index range
    // as for a real row.
    for (int i = 0; i < Query->FieldCount(); ++i) row.push_back(empty ? Variant::Null() : Query->Fields(i).Value());
    Results = std::move(row);
    return value;
}

Variant TF_PesquisaGlobal::GetResults(int index) const
{
    // With 3 columns, index 3 reads Results[2], while index 0 or 4 raises.
    if (index < 1 || index > static_cast<int>(Results.size()))
        throw EConvertError("GetResults: index " + IntToStr(index) + " is outside the " +
                            IntToStr(static_cast<std::int64_t>(Results.size())) + " columns of the accepted row");
    return Results[static_cast<size_t>(index - 1)];
}

void TF_PesquisaGlobal::SetWordParameter()
{
    // If both radio buttons were somehow checked, "Iniciado" would win over "Finalizado".
    const char* mode = RadioButton2->Checked() ? "Iniciado" : RadioButton3->Checked() ? "Finalizado" : "Contendo";
    const std::string word = sql_markers::CaseValue(Word_Search->Text(), sql_markers::CaseMode::Upper);
    Query->ParamByName("WordSearch").SetAsString(*sql_markers::LikePattern(mode, word));
}

void TF_PesquisaGlobal::FormShow(TComponent*)
{
    // Without WordSearch the panel is hidden and no parameter is set, so Query need not declare
    // "WordSearch" at all.
    Pesquisar1->SetEnabled(WordSearch);
    // The edit is cleared at each show, so the first open uses the pattern of an empty word.
    Word_Search->SetText({});
    Panel1->SetVisible(WordSearch);
    if (WordSearch) {
        Word_Search->SetFocus();
        SetWordParameter();
    } else {
        DBGrid1->SetFocus();
    }
    // Close and then Open, so that a query left open from earlier is run again with the new
    // parameter.
    Query->Close();
    Query->Open();
}

void TF_PesquisaGlobal::B_PesquisaClick(TComponent*)
{
    SetWordParameter();
    Query->Close();
    Query->Open();
}

void TF_PesquisaGlobal::DBGrid1TitleClick(TColumn* Column)
{
    OrdenaGridPorTitulo(DBGrid1, Column);
}

void TF_PesquisaGlobal::Pesquisar2Click(TComponent*)
{
    SearchThenFocusGrid();
}

void OrdenaGridPorTitulo(TDBGrid* grid, TColumn* column)
{
    HourglassCursor hourglass;
    TDataSource* source = grid->DataSource();
    auto* query = dynamic_cast<TQuery*>(source ? source->DataSet() : nullptr);
    if (query == nullptr) return;
    // The old text and the parameter values are copied first. The values are then reapplied after
    // each text assignment, both on the reordered text and on the restored one.
    const sql_markers::Lines old = query->SQL().Lines();
    const TParams values = query->Params();
    query->SQL().Assign(sql_markers::Lines{title_order::Reorder(query->Text(), column->FieldName())});
    query->Params().AssignValues(values);
    try {
        query->Close();
        query->Open();
    } catch (const std::exception&) {
        MessageDlg("Erro no filtro!", TMsgDlgType::mtError, mbOK);
        query->SQL().Assign(old);
        query->Params().AssignValues(values);
        query->Close();
        query->Open();
        // The action ends without a second message, with the old order back in the grid.
        throw EAbort();
    }
}
