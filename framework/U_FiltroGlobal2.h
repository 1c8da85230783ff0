#pragma once

#include "platform/data/TParam.h"
#include "platform/ui/TForm.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TBevel;
class TDataSet;
class TDataSource;
class TDBComboBox;
class TDBCtrlGrid;
class TDBEdit;
class TDBNavigator;
class TLabel;
class TPanel;
class TQuery;
class TSpeedButton;
class TToolBar;
class TUpdateSQL;

// The criteria filter dialog: the user composes criteria rows (connector, field, operator, one
// or two values) over the fields of a query; on OK the rows become the WHERE part of that
// query's text (between the marker lines "/* Clausula WHERE */" and "/* Clausula ORDER BY */",
// which it may lack), the new text is tried against the database and, only when the trial
// opens, put into the query, which opens again. The caller creates it for one use:
//
//     F_FiltroGlobal2 = TForm::Create<TF_FiltroGlobal2>(this);
//     CopiaCriterios(F_FiltroGlobal2->Q_Criterio.get(), kept);   // rows to start from
//     F_FiltroGlobal2->Filtro(MainTable.get());
//     if (F_FiltroGlobal2->OK) CopiaCriterios(kept, F_FiltroGlobal2->Q_Criterio.get());
//     F_FiltroGlobal2->Release();
//
// Values reach the text only as literals (filter_criteria): a value that breaks their forms
// fails the filter like a trial that does not open. The dialog writes nothing to the database.
class TF_FiltroGlobal2 : public TForm {
public:
    explicit TF_FiltroGlobal2(TComponent* owner);
    ~TF_FiltroGlobal2() override;

    const char* ClassName() const override { return "TF_FiltroGlobal2"; }

    TPanel* Panel_ToolBar;
    TPanel* Panel_TopToolBar;
    TToolBar* ToolBar1;
    TBevel* Bevel_Panel;
    TSpeedButton* B_OK;
    TSpeedButton* B_Cancela;
    TPanel* Panel1;
    TPanel* Panel2;
    TLabel* Label5;
    TLabel* Label1;
    TLabel* Label2;
    TLabel* Label3;
    TDBNavigator* DBNavigator1;
    TDBCtrlGrid* DBCtrlGrid1;
    TDBComboBox* DBComboBox3;
    TDBComboBox* DBComboBox1;
    TDBComboBox* DBComboBox2;
    TDBEdit* DBEdit1;
    TDBEdit* DBEdit2;

    // Not components of the window layer: owned here, named as the window names them. The
    // criteria rows (Q_Criterio, five text columns CONECTOR, CAMPO, OPERADOR, VALOR1, VALOR2)
    // live in memory: their update statements are bare comments and are never applied.
    std::unique_ptr<TQuery> Q_Criterio;
    std::unique_ptr<TUpdateSQL> Upd_Criterio;
    std::unique_ptr<TDataSource> DS_Criterio;
    std::unique_ptr<TQuery> QryTeste;

    // The filtered query's parameters (type and value, by position), kept during one Filtro.
    std::vector<TParam> ParametersValues;
    // The name of the filtered query's first field: the field of new rows.
    std::string CampoDefault;
    // Whether the last Filtro put a new text into the query.
    bool OK = false;

    // Shows the dialog modally over the rows already in Q_Criterio (opened empty when it is
    // closed). Cancel or the close box leave the query, its text and the rows as they are. On
    // OK: the row under edit is completed, the WHERE part of `MTable`'s text is rewritten from
    // the rows and tried; a trial that opens puts the text into `MTable` with its parameter
    // values kept by position, opens it and sets OK. Otherwise "Erro no Critério de Seleção!"
    // (or, for a date that cannot be read, the date message) and `MTable` keeps its text and
    // rows. A failure to reopen `MTable` after a good trial leaves it closed with the new text
    // and goes on to the caller; OK stays false.
    void Filtro(TQuery* MTable);
    // Opens the trial query (its text and parameters already set) and closes it again; whether
    // it opened. What the opening raises is dropped.
    bool TestaCriterio(TQuery* Qry);

    void B_OK1Click(TComponent* Sender);
    void B_Cancela1Click(TComponent* Sender);
    // A new row: connector "E", operator "IGUAL", and CampoDefault when the field list shows no
    // choice.
    void Q_CriterioAfterInsert(TDataSet& DataSet);
    // The first value: read-only with the "no" cursor under "NULO", else editable.
    void DBEdit1Click(TComponent* Sender);
    // The second value (click, double click and entry): editable only under "ENTRE".
    void DBEdit2Click(TComponent* Sender);
    // "NULO" clears both values; any other operator but "ENTRE" clears the second.
    void DBComboBox2Change(TComponent* Sender);

private:
    void BuildToolBar();
    void BuildHeader();
    void BuildRows();
    void BuildQueries();
    void BindEvents();
    std::string Operador() const;
    // Steps after OK: the conditions, the trial and the new text.
    void Aplica(TQuery* MTable);
};
