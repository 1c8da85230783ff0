#pragma once

#include "framework/C_DetailGrid5.h"
#include "framework/C_EntryGrid5.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TDBEdit;
class TDBGrid;
class TDBText;
class TLabel;
class TMemo;
class TcxGrid;
class TcxGridDBColumn;
class TcxGridDBTableView;

class TF_MaterialDetalhes;

// The material list of the demo database, derived from the list window as a module's list is:
// a table view on DS_MainTable (double click alters, header click orders), the three entry
// buttons bound to the editor it keeps, the new key drawn at insert time from a sequence the
// fixture makes. Every statement has the marker lines, so the title ordering can write.
class TF_ListaMateriais : public TF_EntryGrid5 {
public:
    explicit TF_ListaMateriais(TComponent* owner);

    TcxGrid* cxGridPrincipal;
    TcxGridDBTableView* cxGridPrincipalDBTV;
    TcxGridDBColumn* cxGridPrincipalDBTVCODIGO_MATERIAL;
    TcxGridDBColumn* cxGridPrincipalDBTVNOME;
    TcxGridDBColumn* cxGridPrincipalDBTVUNIDADE;
    TF_MaterialDetalhes* F_MaterialDetalhes = nullptr;

    static std::vector<std::string> Texto();

    void FormCreate(TComponent* Sender);
    void FormDestroy(TComponent* Sender);
    void MainTableAfterInsert(TDataSet& DataSet);
    void B_NovoClick(TComponent* Sender);
    void B_AlteraClick(TComponent* Sender);
    void B_ExcluiClick(TComponent* Sender);
};

// The material editor, derived from the record editor: data edits on the list's data source,
// a memo, a data grid of the material's receipt items (reloaded by the show handler, ordered
// by title clicks), a speed button of its own. The show handler counts its runs; the name's
// exit handler counts its runs and refuses a name of "ERRO".
class TF_MaterialDetalhes : public TF_DetailGrid5 {
public:
    TF_MaterialDetalhes(TComponent* owner, TF_ListaMateriais& lista);
    ~TF_MaterialDetalhes() override;

    TPanel* Panel1;
    TLabel* lblCodigo;
    TDBText* txtCodigo;
    TLabel* lblNome;
    TDBEdit* edtNome;
    TLabel* lblUnidade;
    TDBEdit* edtUnidade;
    TMemo* MemoObs;
    TSpeedButton* B_Itens;
    TDBGrid* DBGrid1;
    std::unique_ptr<TQuery> Q_Itens;
    std::unique_ptr<TDataSource> DS_Itens;

    int shows = 0;
    int nameExits = 0;

    void FormShow(TComponent* Sender);
    void edtNomeExit(TComponent* Sender);
    void B_ItensClick(TComponent* Sender);

private:
    TF_ListaMateriais& lista_;
};
