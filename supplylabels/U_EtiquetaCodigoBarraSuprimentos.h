#pragma once

#include "framework/C_Form5.h"
#include "platform/core/Variant.h"
#include "platform/data/TDataSource.h"
#include "platform/data/TQuery.h"
#include "platform/thread/TThread.h"
#include "platform/ui/ComponentRef.h"
#include "supplylabels/EtiquetaSuprimentosSql.h"

#include <string>

class TCheckBox;
class TComboBox;
class TDateEdit;
class TDBLookupComboBox;
class TEdit;
class TGauge;
class TLabel;
class TMultiplasEtiquetas;
class SaidaLayoutTexto;
class TSpeedButton;
class TSpinEdit;
class TStatusBar;
class TToolButton;

// What a label generation reads from the window: the company box, the port box and the batch
// command of the printer chosen in the printer list, as they stand when the run reads them for
// that label.
struct EntradasEtiqueta {
    std::string empresa;
    std::string porta;
    std::string comandoLote;
};

// The supply-label window of modsupr: the user picks a company, a receipt note, a range of
// entry dates or a material, a number of labels and a printer, and starts a print run, which
// a TMultiplasEtiquetas carries out in the background.
//
// Two companies take part: the one typed in EdEmpresa chooses the layout, the notes and the
// materials; the session's company fills EdEmpresa on showing and gives the port of the
// printer list's "Nenhuma" row.
//
// A run works on this window from its first label to its end. While a run is alive only its
// worker uses Q_Material, Q_Arquivos, Q_Registro, Q_Campo and Q_SQL, and the worker reaches the
// controls only through synchronised calls. A new run first stops the one still alive and
// waits for it; a modal window asked to close, and the window being destroyed, do the same, so
// the window outlives its run. A modeless window that is closed is only hidden, and its run
// goes on.
class TF_EtiquetaCodigoBarraSuprimentos : public TF_Single_Form5 {
public:
    explicit TF_EtiquetaCodigoBarraSuprimentos(TComponent* owner);
    ~TF_EtiquetaCodigoBarraSuprimentos() override;

    const char* ClassName() const override { return "TF_EtiquetaCodigoBarraSuprimentos"; }

    // Components.
    TToolButton* ToolButton1;
    TSpeedButton* b_executa;
    TToolButton* ToolButton2;
    TSpeedButton* B_Cancela;
    TLabel* lblEmpresa;
    TEdit* EdEmpresa;
    TSpeedButton* b_Empresa;
    TLabel* lblNomeEmpresa;
    TLabel* lblOpcoes;
    TCheckBox* chDataEntrada;
    TDateEdit* dtDataEntrada1;
    TLabel* lblAte;
    TDateEdit* dtDataEntrada2;
    TCheckBox* chNotaEntrada;
    TEdit* EdNotaEntrada;
    TSpeedButton* b_NotaEntrada;
    TLabel* lblNomeFornecedor;
    TCheckBox* chMaterial;
    TEdit* EdMaterial;
    TSpeedButton* b_Material;
    TLabel* lblNomeMaterial;
    TLabel* lblQuantidade;
    TSpinEdit* ed_quantidade;
    TLabel* lblTodas;
    TLabel* lblPorta;
    TComboBox* ComboBox1;
    TLabel* lblImpressora;
    TDBLookupComboBox* DBLookupComboBox1;
    TLabel* lblStatus;
    TGauge* Gauge1;
    TStatusBar* BarEtiquetas;

    // Queries on "Data_Base", held for the window's life.
    TQuery Q_Impressora;
    TQuery Q_Arquivos;
    TQuery Q_Material;
    TQuery Q_Registro;
    TQuery Q_Campo;
    TQuery Q_SQL;
    TDataSource DS_Impressora;

    // The window's own fields (zero when created).
    int vSeqNotaEntrada = 0;
    int vSeqNotaEntradaFlag = 0;
    int vCodigoMaterial = 0;
    int vNotaEntrada = 0;
    int vQuantidade = 0;
    int vTotalQuantidade = 0;

    // Handlers.
    void FormShow(TComponent* Sender);
    void FormCloseQuery(TComponent* Sender, bool& CanClose);
    void FormDestroy(TComponent* Sender);
    void ValidaOpcao(TComponent* Sender);
    void b_EmpresaClick(TComponent* Sender);
    void EdEmpresaExit(TComponent* Sender);
    void EdEmpresaKeyDown(TComponent* Sender, Word& Key, TShiftState Shift);
    void b_NotaEntradaClick(TComponent* Sender);
    void EdNotaEntradaExit(TComponent* Sender);
    void EdNotaEntradaKeyDown(TComponent* Sender, Word& Key, TShiftState Shift);
    void b_MaterialClick(TComponent* Sender);
    void EdMaterialExit(TComponent* Sender);
    void EdMaterialKeyDown(TComponent* Sender, Word& Key, TShiftState Shift);
    void Q_ImpressoraAfterScroll(TDataSet& DataSet);
    void ed_quantidadeExit(TComponent* Sender);
    void b_executaClick(TComponent* Sender);
    void B_CancelaClick(TComponent* Sender);
    // Binds the run's filter values; runs on the user-interface thread also when the worker
    // opens the query (through the synchronised call).
    void Q_MaterialBeforeOpen(TDataSet& DataSet);

    // Shows the message, focuses EdEmpresa and aborts silently unless the typed company exists.
    void ValidaEmpresa();
    // The key of the note chosen in the receipt-note search, or Null.
    Variant PesquisaNotaEntrada();

    // The inputs of the next label generation; on the user-interface thread.
    EntradasEtiqueta LeEntradas();
    // One label generation for vCodigoMaterial, on the worker thread, with the inputs the run
    // read for it: the layout that the company's materials parameter names, printed through
    // the ZPL engine to the port (a failing label shows "Erro ao Imprimir Etiqueta " and its
    // message, and the run goes on) or, for an older text layout, through ImprimeLayoutTexto.
    // Any other failure leaves as an exception, which ends the run.
    void Gera_Etiqueta(const EntradasEtiqueta& entradas);
    // The older text layout of Q_Arquivos' current row, with the port text P and the printer's
    // batch command read for this label generation: each record line of Q_Registro, in ORDEM
    // order, laid out by MontaSQLRegistro and written as one line per row of Q_SQL (one line,
    // from the first row, when its REGISTRO is "N") to the output that SaidaLayoutTexto
    // chooses; then the command, if any, is started. A record line whose statement fails
    // closes the output and deletes etiqueta.txt before the failure goes on; any other failure
    // closes the output and leaves the working files for a later label generation to remove.
    void ImprimeLayoutTexto(const std::string& P, const std::string& comandoLote);
    // Leaves Q_SQL open, at its first row, on the statement of Q_Registro's current record line
    // for the layout of Q_Arquivos' current row and vCodigoMaterial (bound as an integer to
    // every parameter named CODIGO_MATERIAL). The layout's data is opened first, to learn the
    // type of each column; a failure of that opening, or a field naming a column the data
    // lacks, leaves as it is. A built statement that cannot be opened shows "Erro ao formatar
    // campo do arquivo!" with the layout's description and the failure's message, through the
    // synchronised call, and then aborts silently.
    void MontaSQLRegistro();

    // The thread of the latest run, or none; the window keeps it until it has ended.
    TMultiplasEtiquetas* Execucao() const { return execucao_.get(); }
    bool ExecucaoAtiva() const;
    // Stops the latest run, if it is still alive, and waits for it to end, running its
    // synchronised calls meanwhile. For the user-interface thread.
    void EncerraExecucao();
    // The idle state after a run: exit and print enabled, cancel disabled, `status` shown.
    void MostraRepouso(const std::string& status);

private:
    void CriaBarraFerramentas();
    void CriaLinhaEmpresa();
    void CriaOpcoes();
    void CriaLinhasNotaMaterial();
    void CriaQuantidadePortaImpressora();
    void CriaProgresso();
    void CriaConsultas();
    void LigaEventos();

    void HabilitaCampo(TEdit* campo, TSpeedButton* botao, bool habilitado);
    void ResolveNotaAmbigua(int notaEntrada);
    void VerificaLayout();
    void MontaConsultaMaterial();
    void IniciaExecucao();
    void GeraEtiquetaZPL(const std::string& porta);
    void AbreSQLDoMaterial(const std::string& sql);
    EtiquetaSuprimentosSql::CampoRegistro CampoAtual();
    void EscreveRegistro(SaidaLayoutTexto& saida);

    // Destroyed first among the members: the queries it works on outlive it.
    ThreadPtr<TMultiplasEtiquetas> execucao_;
};

// The window the latest Ex_F_EtiquetaCodigoBarraSuprimentos created; cleared when it goes.
extern ComponentRef<TF_EtiquetaCodigoBarraSuprimentos> F_EtiquetaCodigoBarraSuprimentos;
