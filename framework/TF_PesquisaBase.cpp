/*
 * Builds the shared frame of the lookup dialogs and runs one modal lookup over a wrapped SELECT.
 * The constructor creates the tool bar, the search panel and both popup menus, then binds the
 * click and key routing; each dialog then calls the Add... methods it needs. RunOpen wraps and
 * opens `Query`, shows the dialog and reads the chosen column. Searches and title clicks take
 * `Query`'s current SQL lines, rewrite them through sql_markers and reopen them, so one rewrite
 * keeps what the other wrote. One of the two search-button Add calls must run before RunOpen or
 * any search key, since searchButton_ starts null. AddColumnSearch must run before a pgWordSearch
 * run, which uses both combo boxes.
 */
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
#include "platform/ui/TToolButton.h"

namespace {

// Gives B_OK and B_Cancela the same look: flat, bold navy caption, stock glyph.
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

// DataSource1 is built from Query.get(), which works because Query is declared first and so is
// initialised first.
TF_PesquisaBase::TF_PesquisaBase(TComponent* owner, std::string_view name, std::string_view toolBarName)
    : TForm(owner, name),
      Query(std::make_unique<TQuery>("Data_Base")),
      DataSource1(std::make_unique<TDataSource>(Query.get()))
{
    SetCaption("Pesquisa ");
    // The components must exist before BindEvents assigns their handlers.
    BuildFrame(toolBarName);
    BindEvents();
}

TF_PesquisaBase::~TF_PesquisaBase() = default;

TF_PesquisaBase::CloseOnExit::~CloseOnExit()
{
    // Runs on normal return and during unwinding alike, so an exception from ShowModal or
    // ResultValue still closes the query.
    query_.Close();
}

void TF_PesquisaBase::BuildFrame(std::string_view toolBarName)
{
    Panel_ToolBar = new TPanel(this, "Panel_ToolBar");
    Panel_ToolBar->SetAlign(TAlign::alTop);
    Panel_ToolBar->SetBevelOuter(TBevelCut::bvNone);
    Panel_ToolBar->SetColor(clWhite);
    toolBar_ = new TToolBar(Panel_ToolBar, toolBarName);
    toolBar_->SetAlign(TAlign::alClient);
    toolBar_->SetFlat(true);
    toolBar_->SetColor(clWhite);
    B_OK = ToolButton(toolBar_, "B_OK", "&OK", TStockGlyph::Ok);
    B_Cancela = ToolButton(toolBar_, "B_Cancela", "&Cancela", TStockGlyph::Cancel);

    Panel1 = new TPanel(this, "Panel1");
    Panel1->SetAlign(TAlign::alTop);
    Word_Search = new TEdit(Panel1, "Word_Search");

    PopupMenu1 = new TPopupMenu(this, "PopupMenu1");
    Pesquisar1 = PopupMenu1->Add("Pesquisar1", "&Pesquisar", ShortCut(VK_F3, 0));
    N1 = PopupMenu1->Add("N1", "-");
    OK1 = PopupMenu1->Add("OK1", "OK", ShortCut(VK_RETURN, 0));
    Cancela1 = PopupMenu1->Add("Cancela1", "Cancela", ShortCut(VK_ESCAPE, 0));
    PopupMenu2 = new TPopupMenu(this, "PopupMenu2");
}

void TF_PesquisaBase::BindEvents()
{
    B_OK->OnClick = [this](TComponent* Sender) { B_OKClick(Sender); };
    B_Cancela->OnClick = [this](TComponent* Sender) { B_CancelaClick(Sender); };
    Word_Search->OnKeyDown = [this](TComponent* Sender, Word& Key, TShiftState Shift) {
        Word_SearchKeyDown(Sender, Key, Shift);
    };
    Pesquisar1->OnClick = [this](TComponent* Sender) { Pesquisar1Click(Sender); };
    OK1->OnClick = [this](TComponent* Sender) { OK1Click(Sender); };
    Cancela1->OnClick = [this](TComponent* Sender) { Cancela1Click(Sender); };
}

TSpeedButton* TF_PesquisaBase::NewSearchButton(TWinControl* parent, std::string_view name, std::string_view caption)
{
    // Both Add calls store their button here, and the keys, the menu and RunOpen all click or show
    // this one button.
    searchButton_ = new TSpeedButton(parent, name);
    searchButton_->SetCaption(caption);
    searchButton_->SetFlat(true);
    searchButton_->SetGlyph(StockGlyphs::Get(TStockGlyph::Search));
    return searchButton_;
}

TSpeedButton* TF_PesquisaBase::AddPanelSearchButton()
{
    return NewSearchButton(Panel1, "B_Pesquisa", "&Pesquisar");
}

TSpeedButton* TF_PesquisaBase::AddToolBarSearchButton()
{
    new TToolButton(toolBar_, "ToolButton1", TToolButtonStyle::tbsDivider, 8);
    TSpeedButton* button = NewSearchButton(toolBar_, "B_Localiza", "&Localizar");
    button->SetHint("Localiza um registro");
    button->SetShowHint(true);
    button->SetFontStyle(fsBold);
    button->SetFontColor(clNavy);
    // Only this variant starts disabled and binds OnChange, so the panel button B_Pesquisa never
    // follows the word.
    button->SetEnabled(false);
    Word_Search->OnChange = [this](TComponent* Sender) { Word_SearchChange(Sender); };
    return button;
}

void TF_PesquisaBase::AddColumnSearch(std::span<const char* const> operators)
{
    ComboBox1 = new TComboBox(Panel1, "ComboBox1");
    ComboBox1->SetStyle(TComboBoxStyle::csDropDownList);
    ComboBox2 = new TComboBox(Panel1, "ComboBox2");
    ComboBox2->SetStyle(TComboBoxStyle::csDropDownList);
    ComboBox2->SetFontStyle(fsBold);
    TStringList items;
    for (const char* text : operators) items.Add(text);
    // The items keep the order of `operators`, which RunOpen indexes as defaultOperator - 1: with
    // kStartFirstOperators, 3 selects "Contendo".
    ComboBox2->SetItems(items);
    RadioMaiuscula = new TRadioButton(Panel1, "RadioMaiuscula");
    RadioMaiuscula->SetCaption("&Maiúsculas");
    RadioMinuscula = new TRadioButton(Panel1, "RadioMinuscula");
    RadioMinuscula->SetCaption("Mi&núsculas");
    RadioIdentico = new TRadioButton(Panel1, "RadioIdentico");
    RadioIdentico->SetCaption("&Idêntico");
    RadioMaiuscula->SetChecked(true);
    Word_Search->SetTabOrder(2);
}

void TF_PesquisaBase::AddDBGrid()
{
    DBGrid1 = new TDBGrid(this, "DBGrid1");
    DBGrid1->SetAlign(TAlign::alClient);
    DBGrid1->SetDataSource(DataSource1.get());
    DBGrid1->SetOptions(dgTitles | dgIndicator | dgColumnResize);
    DBGrid1->SetReadOnly(true);
    DBGrid1->OnDblClick = [this](TComponent* Sender) { DBGrid1DblClick(Sender); };
    // A title click reaches the virtual DBGrid1TitleClick, so a dialog can replace the ordering.
    DBGrid1->OnTitleClick = [this](TColumn* Column) { DBGrid1TitleClick(Column); };
}

TWinControl* TF_PesquisaBase::Grade() const
{
    return DBGrid1;
}

std::string TF_PesquisaBase::Predicado(const std::string& operador, const std::string& valor) const
{
    return sql_markers::Predicado(operador, valor);
}

Variant TF_PesquisaBase::RunOpen(const std::string& sql, int resultField, int defaultField, int defaultOperator,
                                 pgStyle style, std::string_view orderField)
{
    sql_markers::Lines lines = sql_markers::Wrap(sql);
    // The ORDER BY line goes after the ORDER marker, inside the region that a later title click
    // replaces.
    if (!orderField.empty()) lines.push_back(sql_markers::OrderByLine(Trim(orderField)));
    Query->Close();
    Query->SQL().Assign(lines);
    Query->Open();
    // The guard is created only after Open succeeds, so it covers the showing and the result read.
    CloseOnExit closeAtEnd(*Query);

    const bool wordSearch = style == pgWordSearch;
    Panel1->SetVisible(wordSearch);
    // This dereferences searchButton_, so a search button must already have been added.
    searchButton_->SetVisible(wordSearch);
    Pesquisar1->SetEnabled(wordSearch);
    if (wordSearch) {
        FillColumns(defaultField);
        // defaultOperator counts from 1: 1 selects index 0.
        ComboBox2->SetItemIndex(defaultOperator - 1);
    }
    BeforeShow(wordSearch);
    // The return value is computed before closeAtEnd is destroyed, so ResultValue reads a
    // still-open query.
    if (ShowModal() != mrOk) return Variant::Null();
    return ResultValue(resultField);
}

Variant TF_PesquisaBase::ResultValue(int resultField) const
{
    if (!Query->Active()) throw EDatabaseError("Query: Cannot perform this operation on a closed dataset");
    // The field lookup comes before the emptiness test, so an out-of-range resultField raises even
    // on an empty result.
    const TField& field = Query->Fields(resultField - 1);
    if (Query->IsEmpty()) return Variant::Null();
    return field.Value();
}

void TF_PesquisaBase::FillColumns(int defaultField)
{
    TStringList names;
    Query->GetFieldNames(names);
    ComboBox1->SetItems(names);
    // defaultField counts from 1, like resultField.
    ComboBox1->SetItemIndex(defaultField - 1);
}

sql_markers::CaseMode TF_PesquisaBase::SelectedCaseMode() const
{
    // The buttons are tested in this order, so Upper wins if more than one reads as checked.
    if (RadioMaiuscula->Checked()) return sql_markers::CaseMode::Upper;
    if (RadioMinuscula->Checked()) return sql_markers::CaseMode::Lower;
    return sql_markers::CaseMode::Identical;
}

std::string TF_PesquisaBase::SearchLine() const
{
    return sql_markers::WhereLine(ComboBox1->Text(), ComboBox2->Text(), Word_Search->Text(), SelectedCaseMode());
}

void TF_PesquisaBase::Reopen(const sql_markers::Lines& lines)
{
    // The hourglass is restored when the scope ends, even if Open raises.
    HourglassCursor hourglass;
    Query->Close();
    Query->SQL().Assign(lines);
    Query->Open();
}

void TF_PesquisaBase::Pesquisa()
{
    // Starting from the current lines keeps the ordering that title clicks wrote.
    sql_markers::Lines lines = Query->SQL().Lines();
    sql_markers::ApplySearch(lines, SearchLine());
    Reopen(lines);
    AfterSearch();
}

void TF_PesquisaBase::SingleHit()
{
    if (Query->IsEmpty()) return;
    Query->First();
    int steps = 0;
    // steps counts Next calls. With one row, a single Next reaches Eof, steps is 1 and OK is
    // clicked. With two or more, the second Next sets steps to 2, so the cursor goes back to First
    // and the action aborts.
    while (!Query->Eof()) {
        Query->Next();
        if (++steps == 2) {
            Query->First();
            throw EAbort();
        }
    }
    if (steps == 1) B_OK->Click();
}

void TF_PesquisaBase::FocusByTag()
{
    if (Tag() == 1) {
        Word_Search->SetFocus();
        Word_Search->SelectAll();
    } else {
        // Through the virtual Grade, so a dialog without DBGrid1 focuses its own grid.
        Grade()->SetFocus();
    }
}

void TF_PesquisaBase::SearchThenFocusGrid()
{
    // If the search ends with EAbort, the focus move below is skipped.
    searchButton_->Click();
    Grade()->SetFocus();
}

void TF_PesquisaBase::B_OKClick(TComponent*)
{
    // Setting the modal result ends ShowModal in RunOpen; only mrOk leads to a result value.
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
    // No direction word is written, so every title click writes the same ascending ORDER BY for
    // that column.
    sql_markers::ApplyOrder(lines, sql_markers::OrderByLine(Column->FieldName()));
    Reopen(lines);
}

void TF_PesquisaBase::Word_SearchKeyDown(TComponent*, Word& Key, TShiftState)
{
    if (Key == VK_RETURN) searchButton_->Click();
}

void TF_PesquisaBase::Word_SearchChange(TComponent*)
{
    // Any non-empty text enables the button, including blanks that Predicado later trims away.
    searchButton_->SetEnabled(!Word_Search->Text().empty());
}

void TF_PesquisaBase::Pesquisar1Click(TComponent*)
{
    searchButton_->Click();
}

void TF_PesquisaBase::OK1Click(TComponent*)
{
    B_OK->Click();
}

void TF_PesquisaBase::Cancela1Click(TComponent*)
{
    B_Cancela->Click();
}
