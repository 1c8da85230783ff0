#pragma once

#include "framework/TF_PesquisaBase.h"

#include <memory>
#include <string>

class TCheckBox;
class TField;
class TcxGrid;
class TcxGridDBColumn;
class TcxGridDBTableView;
class TUpdateSQL;
struct TcxCustomDrawCellInfo;

// What the caller of TF_PesquisaGlobal5Report fills before every Open; each member starts at
// its reset value.
struct TParametrosPesquisa {
    // The caller's SELECT. In multi-selection mode its first column is SEL (1 marked, 0 not);
    // an active-flag column, when there is one, is its last.
    std::string Sql;
    // The column whose values are returned, from 1 over the caller's columns; in
    // multi-selection mode over the columns after SEL.
    Variant ResultField = 1;
    // The search column and the operator selected first: entries (from 1) of their lists.
    Variant DefaultField = 2;
    Variant DefaultOperator = 3;
    // The active-flag column; empty: "ATIVO" when the SELECT, in upper case, holds ATIVO
    // anywhere, else none.
    std::string nomeCampoAtivo;
    // Kept for the caller; the dialog does not read it.
    pgStyle Style = pgWordSearch;
    bool utilizaMultiplasSelecao = false;
};

// The search dialog that returns a list of values: the rows of the caller's SELECT, narrowed
// by a search on one column, in single mode (the accepted row's value) or in multi-selection
// mode (the values of the marked rows), and, with an active-flag column, restricted to the
// active rows, the others or both, the rows that are not active drawn in red.
//
//     F_PesquisaGlobal5Report->parametrosPesquisa.Sql = "SELECT 0 AS SEL, CODIGO, NOME, ATIVO FROM ...";
//     F_PesquisaGlobal5Report->parametrosPesquisa.utilizaMultiplasSelecao = true;
//     std::unique_ptr<TStringList> codes = F_PesquisaGlobal5Report->Open();
//     if (codes) ...
//
// The grid binds the result by position: ten columns in single mode (nine shown, the tenth on
// the hidden active-flag column), eleven in multi-selection mode (SEL in the check column
// first); a SELECT with more makes Open fail. Marks live in the query's cached rows only and
// are never written: every search drops them.
class TF_PesquisaGlobal5Report : public TF_PesquisaBase {
public:
    explicit TF_PesquisaGlobal5Report(TComponent* owner);
    ~TF_PesquisaGlobal5Report() override;

    const char* ClassName() const override { return "TF_PesquisaGlobal5Report"; }

    TToolBar* ToolBar2;
    TSpeedButton* B_Localiza;
    TSpeedButton* B_Tabela;
    TPanel* pnlAtivo;
    TCheckBox* chkAtivos;
    TCheckBox* chkInativos;
    TcxGrid* cxGrid1;
    TcxGridDBTableView* cxGrid1DBTableView1;
    // Column 0; columns 1 to 9 are cxGrid1DBTableView1Column2 to ...Column10.
    TcxGridDBColumn* grdColunSelecionado;
    // Column 10, always hidden.
    TcxGridDBColumn* grdAtivo;
    TPanel* pnlMultiplasSelecao;
    TSpeedButton* b_SelecionarTodos;
    TSpeedButton* b_DesmarcarTodos;
    TSpeedButton* b_InverterSelecao;
    TMenuItem* Localizar1;
    std::unique_ptr<TUpdateSQL> UPD_Query;

    TParametrosPesquisa parametrosPesquisa;

    // One modal run over parametrosPesquisa, with a first search as the dialog shows. At OK
    // returns the list of values as texts (the caller owns it): in multi-selection mode those
    // of the marked rows in the query's order, or the only row's whether marked or not; in
    // single mode the current row's. Returns none when the dialog closes any other way. Raises
    // nothing: a failure of any step returns none, or the list as far as it was filled when
    // the failure came while reading the values (a NULL value counts as one). The parameters
    // are reset at the end, and `Query` is closed.
    std::unique_ptr<TStringList> Open();
    // Wraps parametrosPesquisa.Sql ("SELECT T.*  FROM (" ... ") T " and both markers) and
    // opens it.
    void AbreConsulta();
    // Every member of parametrosPesquisa back to its reset value.
    void LimpaParametros();

    void FormCreate(TComponent* Sender);
    void FormShow(TComponent* Sender);
    void FormCloseQuery(TComponent* Sender, bool& CanClose);
    void B_LocalizaClick(TComponent* Sender);
    void chkAtivosClick(TComponent* Sender);
    void chkInativosClick(TComponent* Sender);
    void Localizar1Click(TComponent* Sender);
    void cxGrid1DBTableView1DblClick(TComponent* Sender);
    void cxGrid1DBTableView1CustomDrawCell(TcxGridDBTableView* Sender, TcxCustomDrawCellInfo& Info, bool& Done);
    void b_SelecionarTodosClick(TComponent* Sender);
    void b_DesmarcarTodosClick(TComponent* Sender);
    void b_InverterSelecaoClick(TComponent* Sender);

    TWinControl* Grade() const override;

private:
    void BuildComponents();
    void BuildGrid();
    void BindEvents();
    void LayOut();
    // Open's steps before the dialog shows.
    void Prepara();
    // Binds the grid's columns by position and shows those the search offers; returns the
    // search columns.
    TStringList VinculaColunas(bool multi);
    void AjustaLarguras(int shown);
    void LeResultado(TStringList& list);
    // The extra line of the search for the active-flag boxes.
    std::string LinhaAtivo() const;
    // Sets SEL on every row to what `mark` makes of its old value, then returns to the row
    // that was current.
    void MarcaTodas(int (*mark)(const TField& sel));
    bool Marcada() const;

    // The active-flag column in use ("" for none) and SEL's position, settled by Open.
    std::string campoAtivo_;
    int posicaoSel_ = -1;
};

// The library's instance: created at library start; freed by LibExit in modgrf, by the
// application object at unload in modsupr.
extern TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report;
