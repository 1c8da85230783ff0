#include "framework/TF_PesquisaBase.h"

#include "platform/core/Exceptions.h"
#include "platform/core/TextUtils.h"
#include "platform/data/TDataSource.h"
#include "platform/data/TQuery.h"
#include "platform/ui/HourglassCursor.h"
#include "platform/ui/ShortCut.h"
#include "platform/ui/StockGlyphs.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TDBGrid.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TMenuItem.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TPopupMenu.h"
#include "platform/ui/TRadioButton.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TToolBar.h"

namespace {

// Closes the query when the modal run ends, whichever way it ends.
class CloseOnExit {
public:
    explicit CloseOnExit(TQuery& query) : query_(query) {}
    ~CloseOnExit() { query_.Close(); }
    CloseOnExit(const CloseOnExit&) = delete;
    CloseOnExit& operator=(const CloseOnExit&) = delete;

private:
    TQuery& query_;
};

TSpeedButton* ToolButton(TWinControl* parent, std::string_view name, std::string_view caption, TStockGlyph glyph)
{
    auto* button = new TSpeedButton(parent, name);
    button->SetCaption(caption);
    button->SetFlat(true);
    button->SetFontStyle(fsBold);
    button->SetFontColor(clNavy);
    button->SetGlyph(StockGlyphs::Get(glyph));
    return button;
}

}  // namespace

TF_PesquisaBase::TF_PesquisaBase(TComponent* owner, std::string_view name, const TStringList& operators)
    : TForm(owner, name),
      Query(std::make_unique<TQuery>("Data_Base")),
      DataSource1(std::make_unique<TDataSource>(Query.get()))
{
    SetCaption("Pesquisa ");
    BuildComponents(operators);
    BindEvents();
}

TF_PesquisaBase::~TF_PesquisaBase() = default;

void TF_PesquisaBase::BuildComponents(const TStringList& operators)
{
    Panel_ToolBar = new TPanel(this, "Panel_ToolBar");
    Panel_ToolBar->SetAlign(TAlign::alTop);
    Panel_ToolBar->SetBevelOuter(TBevelCut::bvNone);
    Panel_ToolBar->SetColor(clWhite);
    ToolBar1 = new TToolBar(Panel_ToolBar, "ToolBar1");
    ToolBar1->SetAlign(TAlign::alClient);
    ToolBar1->SetFlat(true);
    ToolBar1->SetColor(clWhite);
    B_OK = ToolButton(ToolBar1, "B_OK", "&OK", TStockGlyph::Ok);
    B_Cancela = ToolButton(ToolBar1, "B_Cancela", "&Cancela", TStockGlyph::Cancel);

    Panel1 = new TPanel(this, "Panel1");
    Panel1->SetAlign(TAlign::alTop);
    ComboBox1 = new TComboBox(Panel1, "ComboBox1");
    ComboBox1->SetStyle(TComboBoxStyle::csDropDownList);
    ComboBox2 = new TComboBox(Panel1, "ComboBox2");
    ComboBox2->SetStyle(TComboBoxStyle::csDropDownList);
    ComboBox2->SetFontStyle(fsBold);
    ComboBox2->SetItems(operators);
    Word_Search = new TEdit(Panel1, "Word_Search");
    RadioMaiuscula = new TRadioButton(Panel1, "RadioMaiuscula");
    RadioMaiuscula->SetCaption("&Maiúsculas");
    RadioMinuscula = new TRadioButton(Panel1, "RadioMinuscula");
    RadioMinuscula->SetCaption("Mi&núsculas");
    RadioIdentico = new TRadioButton(Panel1, "RadioIdentico");
    RadioIdentico->SetCaption("&Idêntico");
    RadioMaiuscula->SetChecked(true);

    DBGrid1 = new TDBGrid(this, "DBGrid1");
    DBGrid1->SetAlign(TAlign::alClient);
    DBGrid1->SetDataSource(DataSource1.get());
    DBGrid1->SetOptions(dgTitles | dgIndicator | dgColumnResize);
    DBGrid1->SetReadOnly(true);

    PopupMenu1 = new TPopupMenu(this, "PopupMenu1");
    Pesquisar1 = PopupMenu1->Add("Pesquisar1", "&Pesquisar", ShortCut(VK_F3, 0));
    N1 = PopupMenu1->Add("N1", "-");
    OK1 = PopupMenu1->Add("OK1", "OK", ShortCut(VK_RETURN, 0));
    Cancela1 = PopupMenu1->Add("Cancela1", "Cancela", ShortCut(VK_ESCAPE, 0));
    SetPopupMenu(PopupMenu1);
    DBGrid1->SetPopupMenu(PopupMenu1);
    PopupMenu2 = new TPopupMenu(this, "PopupMenu2");
    Localizar1 = PopupMenu2->Add("Localizar1", "&Localizar", ShortCut(VK_RETURN, 0));
}

void TF_PesquisaBase::BindEvents()
{
    B_OK->OnClick = [this](TComponent* Sender) { B_OKClick(Sender); };
    B_Cancela->OnClick = [this](TComponent* Sender) { B_CancelaClick(Sender); };
    DBGrid1->OnDblClick = [this](TComponent* Sender) { DBGrid1DblClick(Sender); };
    DBGrid1->OnTitleClick = [this](TColumn* Column) { DBGrid1TitleClick(Column); };
    Word_Search->OnKeyDown = [this](TComponent* Sender, Word& Key, TShiftState Shift) {
        Word_SearchKeyDown(Sender, Key, Shift);
    };
    Pesquisar1->OnClick = [this](TComponent* Sender) { Pesquisar1Click(Sender); };
    OK1->OnClick = [this](TComponent* Sender) { OK1Click(Sender); };
    Cancela1->OnClick = [this](TComponent* Sender) { Cancela1Click(Sender); };
    Localizar1->OnClick = [this](TComponent* Sender) { Localizar1Click(Sender); };
}

std::string TF_PesquisaBase::Predicado(const std::string& operador, const std::string& valor) const
{
    return sql_markers::Predicado(operador, valor);
}

Variant TF_PesquisaBase::RunOpen(const std::string& sql, int resultField, int defaultField, int defaultOperator,
                                 pgStyle style, std::string_view orderField)
{
    sql_markers::Lines lines = sql_markers::Wrap(sql);
    if (!orderField.empty()) lines.push_back(sql_markers::OrderByLine(Trim(orderField)));
    Query->Close();
    Query->SQL().Assign(lines);
    Query->Open();
    CloseOnExit closeAtEnd(*Query);

    const bool wordSearch = style == pgWordSearch;
    ShowSearch(wordSearch);
    Pesquisar1->SetEnabled(wordSearch);
    if (wordSearch) {
        FillColumns(defaultField);
        ComboBox2->SetItemIndex(defaultOperator - 1);
    }
    BeforeShow(wordSearch);
    if (ShowModal() != mrOk) return Variant::Null();
    return ResultValue(resultField);
}

Variant TF_PesquisaBase::ResultValue(int resultField) const
{
    if (!Query->Active()) throw EDatabaseError("Query: Cannot perform this operation on a closed dataset");
    const TField& field = Query->Fields(resultField - 1);
    if (Query->IsEmpty()) return Variant::Null();
    return field.Value();
}

void TF_PesquisaBase::ShowSearch(bool wordSearch)
{
    Panel1->SetVisible(wordSearch);
    SearchButton()->SetVisible(wordSearch);
}

void TF_PesquisaBase::FillColumns(int defaultField)
{
    TStringList names;
    Query->GetFieldNames(names);
    ComboBox1->SetItems(names);
    ComboBox1->SetItemIndex(defaultField - 1);
}

sql_markers::CaseMode TF_PesquisaBase::SelectedCaseMode() const
{
    if (RadioMaiuscula->Checked()) return sql_markers::CaseMode::Upper;
    if (RadioMinuscula->Checked()) return sql_markers::CaseMode::Lower;
    return sql_markers::CaseMode::Identical;
}

void TF_PesquisaBase::Reopen(const sql_markers::Lines& lines)
{
    HourglassCursor hourglass;
    Query->SQL().Assign(lines);
    Query->Open();
}

void TF_PesquisaBase::Pesquisa()
{
    sql_markers::Lines lines = Query->SQL().Lines();
    sql_markers::ApplySearch(
        lines, sql_markers::WhereLine(ComboBox1->Text(), ComboBox2->Text(), Word_Search->Text(), SelectedCaseMode()));
    Reopen(lines);
    AfterSearch();
}

void TF_PesquisaBase::B_OKClick(TComponent*)
{
    SetModalResult(mrOk);
}

void TF_PesquisaBase::B_CancelaClick(TComponent*)
{
    SetModalResult(mrCancel);
}

void TF_PesquisaBase::DBGrid1DblClick(TComponent*)
{
    B_OK->Click();
}

void TF_PesquisaBase::DBGrid1TitleClick(TColumn* Column)
{
    sql_markers::Lines lines = Query->SQL().Lines();
    sql_markers::ApplyOrder(lines, sql_markers::OrderByLine(Column->FieldName()));
    Reopen(lines);
}

void TF_PesquisaBase::Word_SearchKeyDown(TComponent*, Word& Key, TShiftState)
{
    if (Key == VK_RETURN) SearchButton()->Click();
}

void TF_PesquisaBase::Pesquisar1Click(TComponent*)
{
    SearchButton()->Click();
}

void TF_PesquisaBase::OK1Click(TComponent*)
{
    B_OK->Click();
}

void TF_PesquisaBase::Cancela1Click(TComponent*)
{
    B_Cancela->Click();
}

void TF_PesquisaBase::Localizar1Click(TComponent*)
{
    SearchButton()->Click();
    DBGrid1->SetFocus();
}
