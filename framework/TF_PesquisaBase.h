#pragma once

#include "framework/SqlMarkers.h"
#include "platform/core/TStringList.h"
#include "platform/core/Variant.h"
#include "platform/ui/TForm.h"

#include <memory>
#include <span>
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

// The one base of the search dialogs TF_PesquisaGlobal, TF_PesquisaGlobal2, TF_PesquisaGlobal5
// and TF_PesquisaGlobal5Report: what every one of them has, and the parts that all but one
// share, which each dialog adds with the Add... calls below. A dialog lays its components out
// and binds what it does differently.
//
// Every dialog: the white tool bar with B_OK and B_Cancela, the search panel Panel1 with the
// word box, `Query` on "Data_Base" with its data source, PopupMenu1 (Pesquisar1 F3, N1, OK1
// Enter, Cancela1 Esc) and PopupMenu2 (empty: each dialog adds its Enter item). The key
// routing: OK1 and Cancela1 click B_OK and B_Cancela, Pesquisar1 and Enter in the word box
// click the search button, the search panel's Enter item clicks it and then moves the focus to
// the grid, a double click on the grid clicks B_OK. Each dialog decides where the two menus
// hang.
//
// The parts that a dialog lacks stay null: the column search (ComboBox1, ComboBox2 and the
// three case buttons; not in TF_PesquisaGlobal) and the plain grid DBGrid1 (not in
// TF_PesquisaGlobal5Report).
//
// The instance is reused from call to call: the search word, the case mode and the window's
// size carry over. `Query` is closed between calls.
class TF_PesquisaBase : public TForm {
public:
    ~TF_PesquisaBase() override;

    const char* ClassName() const override { return "TF_PesquisaBase"; }

    TPanel* Panel_ToolBar;
    TSpeedButton* B_OK;
    TSpeedButton* B_Cancela;
    TPanel* Panel1;
    TEdit* Word_Search;
    TComboBox* ComboBox1 = nullptr;
    TComboBox* ComboBox2 = nullptr;
    TRadioButton* RadioMaiuscula = nullptr;
    TRadioButton* RadioMinuscula = nullptr;
    TRadioButton* RadioIdentico = nullptr;
    TDBGrid* DBGrid1 = nullptr;
    TPopupMenu* PopupMenu1;
    TMenuItem* Pesquisar1;
    TMenuItem* N1;
    TMenuItem* OK1;
    TMenuItem* Cancela1;
    TPopupMenu* PopupMenu2;
    // Not components of the window layer: owned here, named as the window names them.
    std::unique_ptr<TQuery> Query;
    std::unique_ptr<TDataSource> DataSource1;

    // The predicate for an operator and a search value (see sql_markers::Predicado).
    std::string Predicado(const std::string& operador, const std::string& valor) const;

    void B_OKClick(TComponent* Sender);
    void B_CancelaClick(TComponent* Sender);
    void DBGrid1DblClick(TComponent* Sender);
    // Orders by the clicked column through the ORDER region of the wrapped text.
    virtual void DBGrid1TitleClick(TColumn* Column);
    void Word_SearchKeyDown(TComponent* Sender, Word& Key, TShiftState Shift);
    // Bound by AddToolBarSearchButton: the button follows the word, for the mouse only.
    void Word_SearchChange(TComponent* Sender);
    void Pesquisar1Click(TComponent* Sender);
    void OK1Click(TComponent* Sender);
    void Cancela1Click(TComponent* Sender);

    // The tool bar (ToolBar1, or ToolBar2 in the report dialog) and the button that runs the
    // search (B_Pesquisa or B_Localiza).
    TToolBar* ToolBar() const { return toolBar_; }
    TSpeedButton* SearchButton() const { return searchButton_; }
    // The grid that shows the rows and takes the focus after a search from the panel.
    virtual TWinControl* Grade() const;

protected:
    // Closes the query when a modal run ends, whichever way it ends.
    class CloseOnExit {
    public:
        explicit CloseOnExit(TQuery& query) : query_(query) {}
        ~CloseOnExit();
        CloseOnExit(const CloseOnExit&) = delete;
        CloseOnExit& operator=(const CloseOnExit&) = delete;

    private:
        TQuery& query_;
    };

    TF_PesquisaBase(TComponent* owner, std::string_view name, std::string_view toolBarName);

    // The search button B_Pesquisa "&Pesquisar" in the search panel.
    TSpeedButton* AddPanelSearchButton();
    // A divider ToolButton1 and the search button B_Localiza "&Localizar" in the tool bar,
    // disabled until the word is not empty.
    TSpeedButton* AddToolBarSearchButton();
    // The column and operator boxes (the operators in this order) and the three case buttons
    // in the search panel, "&Maiúsculas" selected.
    void AddColumnSearch(std::span<const char* const> operators);
    // The operator list of the multi-selection dialogs, the pattern operators first.
    static constexpr const char* kStartFirstOperators[] = {"Iniciado", "Finalizado", "Contendo", "=", "<",
                                                           "<=",       ">",          ">=",       "<>"};
    // The read-only grid DBGrid1 over `Query`, filling the rest of the window.
    void AddDBGrid();
    // The search panel's Enter item: clicks the search button, then moves the focus to the
    // grid (not when the search ends silently).
    void SearchThenFocusGrid();

    // One modal run of the lookup dialogs over a wrapped SELECT: wraps `sql` (with
    // `orderField`, when not empty, as the first ordering), opens it (a failure leaves at
    // once, the dialog unshown), shows the dialog and returns column `resultField` (from 1) of
    // the row current at OK, or Null. Raises when OK came while no result was open or
    // `resultField` is outside the result's columns. `Query` is closed on every way out.
    Variant RunOpen(const std::string& sql, int resultField, int defaultField, int defaultOperator, pgStyle style,
                    std::string_view orderField);
    // Column `resultField` (from 1) of the current row: Null on an empty result. Raises on a
    // closed query and outside the columns.
    Variant ResultValue(int resultField) const;
    // The search of the wrapped text in place: the WHERE line, then `Query` opened again
    // under the hourglass cursor.
    void Pesquisa();
    sql_markers::CaseMode SelectedCaseMode() const;
    // "WHERE " + the column expression + " " + the predicate, from the column and operator
    // boxes and the word in the case mode.
    std::string SearchLine() const;
    // After a search: with exactly one row, clicks B_OK; with two or more, goes back to the
    // first and ends the action silently (EAbort). Steps through at most two rows.
    void SingleHit();
    // The showing of the dialogs whose Tag says it: 1 focuses the word box with its whole
    // text selected, anything else the grid.
    void FocusByTag();
    // Writes `lines` into `Query` and opens it under the hourglass cursor.
    void Reopen(const sql_markers::Lines& lines);

    // Hooks of RunOpen for what the lookup dialogs do differently.
    // Fills ComboBox1 with the result's column names and selects entry `defaultField` - 1.
    virtual void FillColumns(int defaultField);
    // Before the dialog is shown.
    virtual void BeforeShow(bool wordSearch) {}
    // After a search has opened `Query`.
    virtual void AfterSearch() {}

private:
    void BuildFrame(std::string_view toolBarName);
    void BindEvents();
    TSpeedButton* NewSearchButton(TWinControl* parent, std::string_view name, std::string_view caption);

    TToolBar* toolBar_ = nullptr;
    TSpeedButton* searchButton_ = nullptr;
};
