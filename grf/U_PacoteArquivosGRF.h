#pragma once

#include "framework/C_EntryGrid5.h"
#include "platform/ui/ComponentRef.h"

class TDataSet;
class TF_PacoteArquivosGRFDetalhes;
class TcxGrid;
class TcxGridDBColumn;
class TcxGridDBTableView;

// The list of GRF packages (KORVA_PCP.PACOTE_GRF), the window modgrf opens. New, alter and
// delete go through the package editor that the window makes when it is created and keeps for
// its lifetime; a new package takes its key from "KORVA_PCP.SQ_PACOTE_GRF" as its row is
// inserted. The list's text carries the filter's marker lines ahead of its ORDER BY, and its
// grid view is the one the print button lists.
class TF_PacoteArquivosGRF : public TF_EntryGrid5 {
public:
    explicit TF_PacoteArquivosGRF(TComponent* owner);
    ~TF_PacoteArquivosGRF() override;

    const char* ClassName() const override { return "TF_PacoteArquivosGRF"; }

    TcxGrid* cxGridPrincipal;
    TcxGridDBTableView* cxGridPrincipalDBTV;
    TcxGridDBColumn* cxGridPrincipalDBTVID_PACOTE_GRF;
    TcxGridDBColumn* cxGridPrincipalDBTVDESCRICAO;

    // The editor this window made (also the module's F_PacoteArquivosGRFDetalhes, which names
    // the editor of the list made last); none before FormCreate and after FormDestroy.
    TF_PacoteArquivosGRFDetalhes* Editor() const { return editor_.Get(); }

    void FormCreate(TComponent* Sender);
    void FormDestroy(TComponent* Sender);
    void MainTableAfterInsert(TDataSet& DataSet);
    void B_NovoClick(TComponent* Sender);
    void B_AlteraClick(TComponent* Sender);
    void B_ExcluiClick(TComponent* Sender);

private:
    void CriaGrade();
    void LigaEventos();

    ComponentRef<TF_PacoteArquivosGRFDetalhes> editor_;
};

// The list window of the last Ex_F_PacoteArquivosGRF; cleared when it goes.
extern ComponentRef<TF_PacoteArquivosGRF> F_PacoteArquivosGRF;
