#pragma once

#include "framework/SqlMarkers.h"
#include "platform/core/TStringList.h"
#include "platform/core/Variant.h"
#include "platform/ui/TForm.h"

#include <memory>
#include <string>
#include <string_view>

class TColumn;
class TComboBox;
class TDataSet;
class TDataSource;
class TDBGrid;
class TEdit;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TQuery;
class TRadioButton;
class TSpeedButton;
class TToolBar;

// The dialog style of the lookup dialogs. Every value other than pgWordSearch behaves as
// pgSingle: the dialog lists and orders only.
enum pgStyle : int { pgSingle = 0, pgWordSearch = 1 };

// What the two lookup dialogs over a wrapped SELECT share: the components both have, the
// search over one column, the ordering by a column title, the menu keys and the modal run that
// returns one value. TF_PesquisaGlobal2 and TF_PesquisaGlobal5 lay the components out, add
// their search button and settle what they do differently through the hooks below.
//
// The instance is reused from call to call: the search word, the case mode and the window's
// size carry over. `Query` is closed between calls.
class TF_PesquisaBase : public TForm {
public:
    ~TF_PesquisaBase() override;

    const char* ClassName() const override { return "TF_PesquisaBase"; }

    TPanel* Panel_ToolBar;
    TToolBar* ToolBar1;
    TSpeedButton* B_OK;
    TSpeedButton* B_Cancela;
    TPanel* Panel1;
    TComboBox* ComboBox1;
    TComboBox* ComboBox2;
    TEdit* Word_Search;
    TRadioButton* RadioMaiuscula;
    TRadioButton* RadioMinuscula;
    TRadioButton* RadioIdentico;
    TDBGrid* DBGrid1;
    TPopupMenu* PopupMenu1;
    TMenuItem* Pesquisar1;
    TMenuItem* N1;
    TMenuItem* OK1;
    TMenuItem* Cancela1;
    TPopupMenu* PopupMenu2;
    TMenuItem* Localizar1;
    // Not components of the window layer: owned here, named as the window names them.
    std::unique_ptr<TQuery> Query;
    std::unique_ptr<TDataSource> DataSource1;

    // The predicate for an operator and a search value (see sql_markers::Predicado).
    std::string Predicado(const std::string& operador, const std::string& valor) const;

    void B_OKClick(TComponent* Sender);
    void B_CancelaClick(TComponent* Sender);
    void DBGrid1DblClick(TComponent* Sender);
    void DBGrid1TitleClick(TColumn* Column);
    void Word_SearchKeyDown(TComponent* Sender, Word& Key, TShiftState Shift);
    void Pesquisar1Click(TComponent* Sender);
    void OK1Click(TComponent* Sender);
    void Cancela1Click(TComponent* Sender);
    void Localizar1Click(TComponent* Sender);

    // The button that runs the search: B_Pesquisa or B_Localiza.
    virtual TSpeedButton* SearchButton() const = 0;

protected:
    TF_PesquisaBase(TComponent* owner, std::string_view name, const TStringList& operators);

    // One modal run: wraps `sql` (with `orderField`, when not empty, as the first ordering),
    // opens it (a failure leaves at once, the dialog unshown), shows the dialog and returns
    // column `resultField` (from 1) of the row current at OK, or Null. Raises when OK came
    // while no result was open or `resultField` is outside the result's columns. `Query` is
    // closed on every way out.
    Variant RunOpen(const std::string& sql, int resultField, int defaultField, int defaultOperator, pgStyle style,
                    std::string_view orderField);
    // The search: the WHERE line from the column, the operator and the word in the case
    // mode, then `Query` opened again under the hourglass cursor.
    void Pesquisa();
    sql_markers::CaseMode SelectedCaseMode() const;

    // Hooks for what the dialogs do differently.
    // Fills ComboBox1 with the result's column names and selects entry `defaultField` - 1.
    virtual void FillColumns(int defaultField);
    // Before the dialog is shown.
    virtual void BeforeShow(bool wordSearch) {}
    // After a search has opened `Query`.
    virtual void AfterSearch() {}

private:
    void BuildComponents(const TStringList& operators);
    // Shows or hides the search panel and the search button for the style.
    void ShowSearch(bool wordSearch);
    void BindEvents();
    void Reopen(const sql_markers::Lines& lines);
    Variant ResultValue(int resultField) const;
};
