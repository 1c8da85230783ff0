#pragma once

#include "framework/C_DetailGrid5.h"
#include "platform/ui/ComponentRef.h"

#include <memory>
#include <string>

class TDataSet;
class TDataSource;
class TDBEdit;
class TDBText;
class TF_PacoteArquivosGRF;
class TLabel;
class TOpenDialog;
class TQuery;
class TcxGrid;
class TcxGridDBColumn;
class TcxGridDBTableView;

// The package editor: the description of the list's current package and its GRF files. Its
// data controls are bound to the list's data source, and the list passes its MainTable to
// every entry operation, so the editor works on the list's own row.
//
// Files are loaded from disk by B_AdicionaGRFClick (the package is saved first, so a file row
// always has a stored package), each by its own INSERT outside the cached updates of
// MainTable; B_ExcluiGRFClick deletes the current file after a question; B_VisualizaGRFClick
// opens the viewer on it. After each file action MainTable is in edit again.
class TF_PacoteArquivosGRFDetalhes : public TF_DetailGrid5 {
public:
    TF_PacoteArquivosGRFDetalhes(TComponent* owner, TF_PacoteArquivosGRF& lista);
    ~TF_PacoteArquivosGRFDetalhes() override;

    const char* ClassName() const override { return "TF_PacoteArquivosGRFDetalhes"; }

    TPanel* Panel1;
    TLabel* lblCodigo;
    TDBText* txtCodigo;
    TLabel* lblDescricao;
    TDBEdit* edtDescricao;
    TPanel* Panel2;
    TPanel* Panel3;
    TSpeedButton* B_AdicionaGRF;
    TSpeedButton* B_ExcluiGRF;
    TSpeedButton* B_VisualizaGRF;
    TcxGrid* cxGridArquivosGRF;
    TcxGridDBTableView* cxGridArquivosGRFDBTV;
    TcxGridDBColumn* cxGridArquivosGRFDBTVID_ARQUIVOS_GRF;
    TcxGridDBColumn* cxGridArquivosGRFDBTVNOME_ARQUIVO;
    TOpenDialog* OpenDialog1;
    // The files of the current package (:ID_PACOTE_GRF), with cached updates; not components
    // of the window layer, owned here.
    std::unique_ptr<TQuery> Q_ArquivosGRF;
    std::unique_ptr<TDataSource> DS_ArquivosGRF;

    // The base's focus, then the file list of MainTable's current package.
    void FormShow(TComponent* Sender);
    // B_ExcluiGRF, Exclui1, B_VisualizaGRF and Modifica1 enabled only while files are listed.
    void Q_ArquivosGRFAfterOpen(TDataSet& DataSet);
    // Saves a pending package, puts it in edit, asks for files and stores each one in the
    // order the dialog gives them, the grid showing it at once. A file that cannot be read or
    // stored ends the loop there: the files before it stay stored, the error goes on.
    void B_AdicionaGRFClick(TComponent* Sender);
    // After "Deseja excluir registro?" answered Yes: saves a pending package, puts it in edit
    // and deletes the current file. A failed delete leaves the list as it was.
    void B_ExcluiGRFClick(TComponent* Sender);
    // The viewer on the current file (id 0 when none is listed), shown modally and released
    // when the show ends, also when it fails.
    void B_VisualizaGRFClick(TComponent* Sender);

    // One file stored in MainTable's current package: its key drawn, its name and text read,
    // one INSERT, the file list reopened. The statement and the text are freed on every path.
    void GravaArquivoGRF(const std::string& caminho);

private:
    void CriaCabecalho();
    void CriaArquivos();
    TSpeedButton* BotaoArquivo(std::string_view name, std::string_view hint, int top);
    void CriaConsulta();
    void LigaEventos();
    void ReabreArquivos();
    // Saves MainTable when it is being edited, then puts it in edit.
    void GravaEAltera();

    TF_PacoteArquivosGRF& lista_;
};

// The editor made by the list window created last; cleared when it goes.
extern ComponentRef<TF_PacoteArquivosGRFDetalhes> F_PacoteArquivosGRFDetalhes;
