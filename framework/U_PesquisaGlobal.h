#pragma once

#include "framework/TF_PesquisaBase.h"

#include <vector>

class TLabel;

// The word search dialog over the caller's own query. The caller writes a SELECT into `Query`
// (any number of lines), holding the parameter "WordSearch" where the word applies when
// `WordSearch` is set; the dialog always fills it with an upper-case LIKE pattern of the word
// by the match mode, so the caller compares an upper-cased column with it:
//
//     F_PesquisaGlobal->Query->SQL().Assign({"SELECT CODIGO, NOME FROM KORVA_MAT.MATERIAL",
//                                            "WHERE UPPER(NOME) LIKE :WordSearch"});
//     F_PesquisaGlobal->ResultField = 1;
//     F_PesquisaGlobal->WordSearch = true;
//     Variant code = F_PesquisaGlobal->Open();
//     Variant name = F_PesquisaGlobal->GetResults(2);
//
// A title click orders the grid through OrdenaGridPorTitulo. Only the grid carries PopupMenu1:
// F3, Enter (accept) and Esc work while the grid has the focus; in the search panel Enter
// searches and moves to the grid.
class TF_PesquisaGlobal : public TF_PesquisaBase {
public:
    explicit TF_PesquisaGlobal(TComponent* owner);
    ~TF_PesquisaGlobal() override;

    const char* ClassName() const override { return "TF_PesquisaGlobal"; }

    TToolBar* ToolBar1;
    TLabel* Label1;
    TRadioButton* RadioButton1;
    TRadioButton* RadioButton2;
    TRadioButton* RadioButton3;
    TSpeedButton* B_Pesquisa;
    TMenuItem* Pesquisar2;

    // The column (from 1) whose value Open returns.
    int ResultField = 1;
    // The word search is offered, and `Query` holds the parameter "WordSearch".
    bool WordSearch = false;

    // Shows the rows modally (FormShow opens `Query`) and returns column ResultField of the
    // row current at OK, as a value of the column's type; Null when that value is null, the
    // result is empty or the dialog was cancelled. At OK every column's value of that row is
    // kept for GetResults; a cancel keeps the earlier row's. Raises when OK came while no
    // result was open or ResultField is outside the columns. `Query` is closed at the end.
    Variant Open();
    // Column `index` (from 1) of the row accepted last. Raises EConvertError naming the index
    // outside 1 to the number of columns of that row (always, before any row was accepted).
    Variant GetResults(int index) const;

    void FormShow(TComponent* Sender);
    void B_PesquisaClick(TComponent* Sender);
    void DBGrid1TitleClick(TColumn* Column) override;
    void Pesquisar2Click(TComponent* Sender);

private:
    void LayOut();
    // "WordSearch" from the word by the match mode.
    void SetWordParameter();

    std::vector<Variant> Results;
};

// Orders the grid's query by the clicked column, alternating ascending and descending
// (title_order::Reorder), under the hourglass cursor. Parameter values are kept by name. A
// reordered text that fails to open shows "Erro no filtro!", brings the old text back, opens it
// again and ends the action silently (EAbort); when that fails too, its error goes on. A grid
// over anything but a query is left alone.
void OrdenaGridPorTitulo(TDBGrid* grid, TColumn* column);

// The library's instance: created at library start, freed by LibExit.
extern TF_PesquisaGlobal* F_PesquisaGlobal;
