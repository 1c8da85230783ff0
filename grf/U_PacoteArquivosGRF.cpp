/*
 * The package list window. Its constructor gives the base's MainTable the package query and
 * UPD_MainTable the insert, modify and delete statements. It then builds a read-only grid of two
 * columns on DS_MainTable and binds the handlers. FormCreate makes the single editor, held in
 * editor_ and published as F_PacoteArquivosGRFDetalhes; New, Alter, double-click and Delete hand
 * MainTable to it, with Alter and Delete running the base's step first. FormDestroy releases that
 * editor, and MainTableAfterInsert gives every inserted row its key from the package sequence.
 */
#include "grf/U_PacoteArquivosGRF.h"

#include "framework/U_KORVA.h"
#include "grf/ColunaGRF.h"
#include "grf/PacoteArquivosGRFSql.h"
#include "grf/U_PacoteArquivosGRFDetalhes.h"
#include "platform/data/TDataSource.h"
#include "platform/data/TField.h"
#include "platform/data/TQuery.h"
#include "platform/data/TUpdateSQL.h"
#include "platform/ui/GridStyleSheet.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TcxGrid.h"
#include "platform/ui/TcxGridDBColumn.h"
#include "platform/ui/TcxGridDBTableView.h"

ComponentRef<TF_PacoteArquivosGRF> F_PacoteArquivosGRF;

TF_PacoteArquivosGRF::TF_PacoteArquivosGRF(TComponent* owner) : TF_EntryGrid5(owner, "F_PacoteArquivosGRF")
{
    SetCaption("Pacote Arquivos GRF");
    MainTable->SQL().Assign(PacoteArquivosGRFSql::PacoteGRF());
    UPD_MainTable->InsertSQL().Assign(PacoteArquivosGRFSql::InserePacote());
    UPD_MainTable->ModifySQL().Assign(PacoteArquivosGRFSql::AlteraPacote());
    UPD_MainTable->DeleteSQL().Assign(PacoteArquivosGRFSql::ExcluiPacote());
    // CriaGrade must come before LigaEventos, because LigaEventos binds the double-click of
    // cxGridPrincipalDBTV, which only exists once the grid is built.
    CriaGrade();
    LigaEventos();
}

TF_PacoteArquivosGRF::~TF_PacoteArquivosGRF() = default;

void TF_PacoteArquivosGRF::CriaGrade()
{
    cxGridPrincipal = new TcxGrid(this, "cxGridPrincipal");
    cxGridPrincipal->SetAlign(TAlign::alClient);
    cxGridPrincipalDBTV = new TcxGridDBTableView(cxGridPrincipal, "cxGridPrincipalDBTV");
    cxGridPrincipalDBTV->SetDataSource(DS_MainTable.get());
    cxGridPrincipalDBTV->SetColumnAutoWidth(true);
    cxGridPrincipalDBTV->SetGroupByBox(false);
    cxGridPrincipalDBTV->SetEditing(false);
    cxGridPrincipalDBTV->SetStyleSheet(GridStyleSheet::WindowsStandard());
    cxGridPrincipalDBTVID_PACOTE_GRF =
        ColunaGRF(cxGridPrincipalDBTV, "cxGridPrincipalDBTVID_PACOTE_GRF", "ID_PACOTE_GRF", "Código", 118);
    cxGridPrincipalDBTVDESCRICAO =
        ColunaGRF(cxGridPrincipalDBTV, "cxGridPrincipalDBTVDESCRICAO", "DESCRICAO", "Descrição", 507);
    // Tells the base which table view is this window's grid.
    cxGridTV = cxGridPrincipalDBTV;
}

void TF_PacoteArquivosGRF::LigaEventos()
{
    OnCreate = [this](TComponent* Sender) { FormCreate(Sender); };
    OnDestroy = [this](TComponent* Sender) { FormDestroy(Sender); };
    MainTable->AfterInsert = [this](TDataSet& DataSet) { MainTableAfterInsert(DataSet); };
    B_Novo->OnClick = [this](TComponent* Sender) { B_NovoClick(Sender); };
    B_Altera->OnClick = [this](TComponent* Sender) { B_AlteraClick(Sender); };
    B_Exclui->OnClick = [this](TComponent* Sender) { B_ExcluiClick(Sender); };
    // A double-click on a row does the same as the Alter button, base step included.
    cxGridPrincipalDBTV->OnDblClick = [this](TComponent* Sender) { B_AlteraClick(Sender); };
}

void TF_PacoteArquivosGRF::FormCreate(TComponent* Sender)
{
    TF_EntryGrid5::FormCreate(Sender);
    // Runs after the base's FormCreate. The editor gets this window as its owner and as its list,
    // and its header controls bind to this list's DS_MainTable.
    auto* editor = TForm::Create<TF_PacoteArquivosGRFDetalhes>(this, *this);
    editor_ = editor;
    // The module-wide reference now names this editor, replacing one made by any earlier list.
    F_PacoteArquivosGRFDetalhes = editor;
}

void TF_PacoteArquivosGRF::FormDestroy(TComponent* Sender)
{
    TF_EntryGrid5::FormDestroy(Sender);
    // Releases the editor only if editor_ still names one. Clearing editor_ afterwards makes
    // Editor() give none from here on.
    if (TF_PacoteArquivosGRFDetalhes* editor = editor_.Get()) editor->Release();
    editor_ = nullptr;
}

// Runs for every row inserted into MainTable, so a package abandoned after its insert leaves a
// gap in the sequence. When no key can be drawn the new row goes again before the error goes on,
// so that no keyless row stays in the list.
void TF_PacoteArquivosGRF::MainTableAfterInsert(TDataSet& DataSet)
{
    double chave = 0;
    try {
        chave = RetornaProximaSequencia(PacoteArquivosGRFSql::SequenciaPacote);
    } catch (...) {
        DataSet.Cancel();
        throw;
    }
    DataSet.FieldByName("ID_PACOTE_GRF").SetAsFloat(chave);
}

void TF_PacoteArquivosGRF::B_NovoClick(TComponent*)
{
    // Unlike Alter and Delete, no base step runs first; the editor's NovoRegistro does the whole
    // insert on MainTable.
    editor_->NovoRegistro(MainTable.get());
}

void TF_PacoteArquivosGRF::B_AlteraClick(TComponent* Sender)
{
    TF_EntryGrid5::B_AlteraClick(Sender);
    // The base's Alter step runs before the editor opens the current row.
    editor_->AlteraRegistro(MainTable.get());
}

void TF_PacoteArquivosGRF::B_ExcluiClick(TComponent* Sender)
{
    TF_EntryGrid5::B_ExcluiClick(Sender);
    editor_->ExcluiRegistro(MainTable.get(), true, 0);
}
