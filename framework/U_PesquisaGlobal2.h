#pragma once

#include "framework/TF_PesquisaBase.h"

// The lookup dialog over a caller's SELECT: lists its rows, searches one column in word-search
// style, orders by a clicked column title and returns one column of the accepted row.
//
//     Variant code = F_PesquisaGlobal2->Open("SELECT CODIGO, NOME FROM KORVA.EMPRESA", 1, 2, 1, pgWordSearch);
//     if (!code.IsNull()) ...
//
// The search button B_Pesquisa sits in the search panel; Enter anywhere in that panel searches
// and moves to the grid, Enter in the grid accepts.
class TF_PesquisaGlobal2 : public TF_PesquisaBase {
public:
    explicit TF_PesquisaGlobal2(TComponent* owner);
    ~TF_PesquisaGlobal2() override;

    const char* ClassName() const override { return "TF_PesquisaGlobal2"; }

    TToolBar* ToolBar1;
    TSpeedButton* B_Pesquisa;
    TMenuItem* Localizar1;

    // Wraps `SQL` (a complete SELECT, possibly of several lines), shows its rows modally and
    // returns column `ResultField` (from 1) of the row current at OK, as a value of the column's
    // type; Null when that value is null, the result is empty or the dialog was cancelled.
    // `DefaultField` and `DefaultOperator` (from 1) preselect the search column and operator.
    // A SELECT that fails to open raises before the dialog shows; OK while no result is open
    // or a `ResultField` outside the columns raises instead of returning.
    Variant Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style);

    void FormShow(TComponent* Sender);
    void B_PesquisaClick(TComponent* Sender);
    void DBGrid1KeyDown(TComponent* Sender, Word& Key, TShiftState Shift);
    void Localizar1Click(TComponent* Sender);

private:
    void LayOut();
};

// The library's instance: created at library start, freed by LibExit.
extern TF_PesquisaGlobal2* F_PesquisaGlobal2;
