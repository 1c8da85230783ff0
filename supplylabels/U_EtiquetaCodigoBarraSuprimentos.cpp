/*
 * Builds the supply-label window in code and handles its events. The constructor lays out the
 * controls column by column, binds the six queries to Data_Base and wires every handler. Company,
 * note and material fields are checked against the database when each field is left, and are
 * filled from search dialogs on F3 or from the search buttons. Printing confirms the request,
 * checks the layout and the company, builds and opens Q_Material, computes the total and hands the
 * run to a TMultiplasEtiquetas thread. Gera_Etiqueta, meant for that worker, prints one label
 * either through the ZPL engine or from the older text records of Q_Registro, Q_Campo and Q_SQL.
 * Only one run lives at a time: a new run, a modal window asked to close and destruction all stop
 * it and wait through EncerraExecucao.
 */
#include "supplylabels/U_EtiquetaCodigoBarraSuprimentos.h"

#include "framework/U_KORVA.h"
#include "framework/U_PesquisaGlobal2.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TextUtils.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/StockGlyphs.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TDBLookupComboBox.h"
#include "platform/ui/TDateEdit.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TGauge.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TSpinEdit.h"
#include "platform/ui/TStatusBar.h"
#include "platform/ui/TToolBar.h"
#include "platform/ui/TToolButton.h"
#include "supplylabels/ArquivosTrabalho.h"
#include "supplylabels/EtiquetaSuprimentosSql.h"
#include "supplylabels/SaidaLayoutTexto.h"
#include "supplylabels/TMultiplasEtiquetas.h"
#include "supplylabels/U_EtiquetaZPL.h"
#include "supplylabels/U_KORVA.h"

#include <memory>

ComponentRef<TF_EtiquetaCodigoBarraSuprimentos> F_EtiquetaCodigoBarraSuprimentos;

namespace {

// Database name given to every query here, both the six members set up in CriaConsultas and the
// local queries made in the handlers.
constexpr const char* kBanco = "Data_Base";
// Prefix of the first status-bar panel; IniciaExecucao appends the run's total to it.
constexpr const char* kAImprimir = "Quantidade de Etiquetas à Imprimir: ";
constexpr const char* kProcessando = "Processando Impressão de Etiquetas...";
// Status shown by B_CancelaClick, and so also when EncerraExecucao stops a run that was not
// already terminated.
constexpr const char* kCancelado = "Processo Cancelado";

// Columns of the window's left side: labels, fields, buttons beside the fields, names.
constexpr int kColunaRotulo = 8;
// Fields start at 112; a 75-wide field ends at 187.
constexpr int kColunaCampo = 112;
// Search buttons sit 3 px after the field's end (112 + 75 + 3 = 190).
constexpr int kColunaBotao = 190;
// Names follow the 23-wide button with a 5 px gap (190 + 23 + 5 = 218).
constexpr int kColunaNome = 218;

// The label is placed 3 px below the row top so its text lines up with the 21-tall edit beside it.
// For the company row, top 46 puts the label at 49.
TLabel* Rotulo(TWinControl* parent, std::string_view name, std::string_view caption, int top)
{
    auto* label = new TLabel(parent, name, caption);
    label->SetLeft(kColunaRotulo);
    label->SetTop(top + 3);
    return label;
}

// A name label: bold navy, "-" until something is looked up.
TLabel* Nome(TWinControl* parent, std::string_view name, int top)
{
    auto* label = new TLabel(parent, name, "-");
    label->SetLeft(kColunaNome);
    label->SetTop(top + 3);
    label->SetFontStyle(fsBold);
    label->SetFontColor(clNavy);
    return label;
}

// Every edit made here is 75 by 21 at the field column, so it ends just before the search button.
TEdit* Campo(TWinControl* parent, std::string_view name, int top)
{
    auto* edit = new TEdit(parent, name);
    edit->SetBounds(kColunaCampo, top, 75, 21);
    return edit;
}

// Callers pass a top one less than their field's (45 for 46), and the 22-tall button then frames
// the 21-tall edit.
TSpeedButton* BotaoPesquisa(TWinControl* parent, std::string_view name, int top)
{
    auto* button = new TSpeedButton(parent, name);
    button->SetBounds(kColunaBotao, top, 23, 22);
    button->SetFlat(true);
    button->SetGlyph(StockGlyphs::Get(TStockGlyph::Search));
    return button;
}

// Toolbar buttons get size 80 by 26, a bold navy caption and a hint shown on hover.
TSpeedButton* BotaoBarra(TWinControl* parent, std::string_view name, std::string_view caption, std::string_view hint)
{
    auto* button = new TSpeedButton(parent, name);
    button->SetBounds(0, 0, 80, 26);
    button->SetCaption(caption);
    button->SetHint(hint);
    button->SetShowHint(true);
    button->SetFlat(true);
    button->SetFontStyle(fsBold);
    button->SetFontColor(clNavy);
    return button;
}

// The company code as the run's material query and the note search take it: the typed text
// as an integer (EConvertError when it is none), 0 for an empty field.
int CodigoDigitado(const std::string& texto)
{
    return texto.empty() ? 0 : StrToInt(texto);
}

void Informa(const std::string& texto)
{
    MessageDlg(texto, TMsgDlgType::mtInformation, mbOK);
}

// Opens the shared search dialog on the given SQL, passing the two field numbers through with 1
// and word search. Callers treat a Null result as no choice made.
Variant Pesquisa(const std::string& sql, int resultField, int defaultField)
{
    return F_PesquisaGlobal2->Open(sql, resultField, defaultField, 1, pgWordSearch);
}

}  // namespace

// Builds from the top of the window down. CriaConsultas must follow CriaQuantidadePortaImpressora
// because it points DBLookupComboBox1 at DS_Impressora, and LigaEventos comes last because it
// touches every control.
TF_EtiquetaCodigoBarraSuprimentos::TF_EtiquetaCodigoBarraSuprimentos(TComponent* owner)
    : TF_Single_Form5(owner, "F_EtiquetaCodigoBarraSuprimentos")
{
    SetCaption("Emissão Etiquetas de Suprimentos");
    CriaBarraFerramentas();
    CriaLinhaEmpresa();
    CriaOpcoes();
    CriaLinhasNotaMaterial();
    CriaQuantidadePortaImpressora();
    CriaProgresso();
    CriaConsultas();
    LigaEventos();
    // Width 612 leaves an 8 px margin on both sides of the 596-wide status label and gauge, which
    // start at 8.
    SetClientWidth(612);
    SetClientHeight(331);
}

TF_EtiquetaCodigoBarraSuprimentos::~TF_EtiquetaCodigoBarraSuprimentos()
{
    // FormDestroy has stopped the run; a window freed without it still never outlives one.
    if (execucao_) {
        execucao_->Terminate();
        execucao_->WaitFor();
    }
}

void TF_EtiquetaCodigoBarraSuprimentos::CriaBarraFerramentas()
{
    ToolButton1 = new TToolButton(ToolBar1, "ToolButton1");
    b_executa = BotaoBarra(ToolBar1, "b_executa", "&Etiquetas", "Imprimir Etiquetas");
    ToolButton2 = new TToolButton(ToolBar1, "ToolButton2");
    B_Cancela = BotaoBarra(ToolBar1, "B_Cancela", "&Cancela", "Cancelar Impressão");
}

void TF_EtiquetaCodigoBarraSuprimentos::CriaLinhaEmpresa()
{
    // Company row at top 46; the following rows step down from here (90, 117, 144, 171, 198, 225).
    lblEmpresa = Rotulo(this, "lblEmpresa", "Empresa", 46);
    EdEmpresa = Campo(this, "EdEmpresa", 46);
    b_Empresa = BotaoPesquisa(this, "b_Empresa", 45);
    lblNomeEmpresa = Nome(this, "lblNomeEmpresa", 46);
}

void TF_EtiquetaCodigoBarraSuprimentos::CriaOpcoes()
{
    lblOpcoes = Rotulo(this, "lblOpcoes", "Opções", 72);
    lblOpcoes->SetFontStyle(fsBold);
    chDataEntrada = new TCheckBox(this, "chDataEntrada");
    chDataEntrada->SetCaption("Data Entrada");
    chDataEntrada->SetBounds(kColunaRotulo, 90, 100, 21);
    // Both date edits start disabled in FormShow and are enabled only by ValidaOpcao while Data
    // Entrada is checked.
    dtDataEntrada1 = new TDateEdit(this, "dtDataEntrada1");
    dtDataEntrada1->SetBounds(kColunaCampo, 90, 95, 21);
    lblAte = new TLabel(this, "lblAte", "a");
    // The "a" sits 101 px into the field column; the second date starts at 112 + 114 = 226, just
    // after it.
    lblAte->SetLeft(kColunaCampo + 101);
    lblAte->SetTop(93);
    dtDataEntrada2 = new TDateEdit(this, "dtDataEntrada2");
    dtDataEntrada2->SetBounds(kColunaCampo + 114, 90, 95, 21);
}

void TF_EtiquetaCodigoBarraSuprimentos::CriaLinhasNotaMaterial()
{
    chNotaEntrada = new TCheckBox(this, "chNotaEntrada");
    chNotaEntrada->SetCaption("Nota Entrada");
    chNotaEntrada->SetBounds(kColunaRotulo, 117, 100, 21);
    EdNotaEntrada = Campo(this, "EdNotaEntrada", 117);
    b_NotaEntrada = BotaoPesquisa(this, "b_NotaEntrada", 116);
    lblNomeFornecedor = Nome(this, "lblNomeFornecedor", 117);

    chMaterial = new TCheckBox(this, "chMaterial");
    chMaterial->SetCaption("Material");
    chMaterial->SetBounds(kColunaRotulo, 144, 100, 21);
    EdMaterial = Campo(this, "EdMaterial", 144);
    b_Material = BotaoPesquisa(this, "b_Material", 143);
    lblNomeMaterial = Nome(this, "lblNomeMaterial", 144);
}

void TF_EtiquetaCodigoBarraSuprimentos::CriaQuantidadePortaImpressora()
{
    lblQuantidade = Rotulo(this, "lblQuantidade", "Quantidade Etiquetas", 171);
    ed_quantidade = new TSpinEdit(this, "ed_quantidade");
    ed_quantidade->SetBounds(kColunaCampo + 20, 171, 75, 21);
    // Zero means every label: b_executaClick then takes TOTAL_QUANTIDADE from the material query
    // instead of multiplying.
    ed_quantidade->SetValue(0);
    lblTodas = new TLabel(this, "lblTodas", "<Todas>");
    lblTodas->SetLeft(kColunaCampo + 102);
    lblTodas->SetTop(174);
    lblTodas->SetFontStyle(fsBold);

    lblPorta = Rotulo(this, "lblPorta", "Porta", 198);
    ComboBox1 = new TComboBox(this, "ComboBox1");
    // Drop-down style lets the user type a port that is not among the eight listed.
    // Q_ImpressoraAfterScroll overwrites the text whenever the printer row changes.
    ComboBox1->SetStyle(TComboBoxStyle::csDropDown);
    ComboBox1->SetBounds(kColunaCampo, 198, 300, 21);
    for (const char* porta : {"PRN", "TSPRN", "LPT1", "LPT2", "COM1", "COM2", "COM3", "COM4"})
        ComboBox1->AddItem(porta);

    lblImpressora = Rotulo(this, "lblImpressora", "Impressora", 225);
    DBLookupComboBox1 = new TDBLookupComboBox(this, "DBLookupComboBox1");
    DBLookupComboBox1->SetBounds(kColunaCampo, 225, 300, 21);
}

void TF_EtiquetaCodigoBarraSuprimentos::CriaProgresso()
{
    // Shows "-" until a run starts; then it shows the processing text, and MostraRepouso later
    // replaces it.
    lblStatus = new TLabel(this, "lblStatus", "-");
    lblStatus->SetAutoSize(false);
    lblStatus->SetAlignment(TAlignment::taCenter);
    lblStatus->SetBounds(kColunaRotulo, 256, 596, 16);
    lblStatus->SetFontStyle(fsBold);
    lblStatus->SetFontColor(clMaroon);

    Gauge1 = new TGauge(this, "Gauge1");
    Gauge1->SetBounds(kColunaRotulo, 276, 596, 22);
    Gauge1->SetForeColor(clNavy);
    Gauge1->SetFontStyle(fsBold);
    Gauge1->SetProgress(0);

    BarEtiquetas = new TStatusBar(this, "BarEtiquetas");
    BarEtiquetas->SetSizeGrip(false);
    // Panels 280 and 180 wide. IniciaExecucao rewrites both texts at the start of each run.
    BarEtiquetas->AddPanel("Quantidade de Etiquetas à Imprimir: 0", 280);
    BarEtiquetas->AddPanel("Quantidade de Etiquetas Impressas: 0", 180);
    BarEtiquetas->SetAlign(TAlign::alBottom);
}

void TF_EtiquetaCodigoBarraSuprimentos::CriaConsultas()
{
    // All six queries use Data_Base. Q_Material and Q_SQL get no SQL here: MontaConsultaMaterial
    // and AbreSQLDoMaterial build theirs for each run.
    for (TQuery* query : {&Q_Impressora, &Q_Arquivos, &Q_Material, &Q_Registro, &Q_Campo, &Q_SQL})
        query->SetDatabaseName(kBanco);
    Q_Impressora.SQL().Assign(EtiquetaSuprimentosSql::Impressora());
    Q_Arquivos.SQL().Assign(EtiquetaSuprimentosSql::Arquivos());
    Q_Registro.SQL().Assign(EtiquetaSuprimentosSql::Registro());
    Q_Registro.SetCachedUpdates(true);
    Q_Campo.SQL().Assign(EtiquetaSuprimentosSql::Campo());
    Q_Campo.SetCachedUpdates(true);
    DS_Impressora.SetDataSet(&Q_Impressora);
    DS_Impressora.SetAutoEdit(false);
    // The list shows NOME and is keyed by ID_IMPRESSORA. LeEntradas reads the batch command from
    // Q_Impressora's current row, and Q_ImpressoraAfterScroll fills the port from that same row.
    DBLookupComboBox1->SetListSource(&DS_Impressora);
    DBLookupComboBox1->SetKeyField("ID_IMPRESSORA");
    DBLookupComboBox1->SetListField("NOME");
}

void TF_EtiquetaCodigoBarraSuprimentos::LigaEventos()
{
    OnShow = [this](TComponent* Sender) { FormShow(Sender); };
    OnCloseQuery = [this](TComponent* Sender, bool& CanClose) { FormCloseQuery(Sender, CanClose); };
    OnDestroy = [this](TComponent* Sender) { FormDestroy(Sender); };
    for (TCheckBox* box : {chDataEntrada, chNotaEntrada, chMaterial})
        box->OnClick = [this](TComponent* Sender) { ValidaOpcao(Sender); };
    b_Empresa->OnClick = [this](TComponent* Sender) { b_EmpresaClick(Sender); };
    EdEmpresa->OnExit = [this](TComponent* Sender) { EdEmpresaExit(Sender); };
    EdEmpresa->OnKeyDown = [this](TComponent* Sender, Word& Key, TShiftState Shift) { EdEmpresaKeyDown(Sender, Key, Shift); };
    b_NotaEntrada->OnClick = [this](TComponent* Sender) { b_NotaEntradaClick(Sender); };
    EdNotaEntrada->OnExit = [this](TComponent* Sender) { EdNotaEntradaExit(Sender); };
    EdNotaEntrada->OnKeyDown = [this](TComponent* Sender, Word& Key, TShiftState Shift) {
        EdNotaEntradaKeyDown(Sender, Key, Shift);
    };
    b_Material->OnClick = [this](TComponent* Sender) { b_MaterialClick(Sender); };
    EdMaterial->OnExit = [this](TComponent* Sender) { EdMaterialExit(Sender); };
    EdMaterial->OnKeyDown = [this](TComponent* Sender, Word& Key, TShiftState Shift) { EdMaterialKeyDown(Sender, Key, Shift); };
    ed_quantidade->OnExit = [this](TComponent* Sender) { ed_quantidadeExit(Sender); };
    b_executa->OnClick = [this](TComponent* Sender) { b_executaClick(Sender); };
    B_Cancela->OnClick = [this](TComponent* Sender) { B_CancelaClick(Sender); };
    Q_Impressora.AfterScroll = [this](TDataSet& DataSet) { Q_ImpressoraAfterScroll(DataSet); };
    // The worker opens Q_Material too; the binding reads the controls on the UI thread.
    Q_Material.BeforeOpen = [this](TDataSet& DataSet) {
        // Synchronize holds the worker until the parameters are bound, so Open proceeds with them
        // set. DataSet is captured by reference, which holds only because of that wait.
        TThread::Synchronize(nullptr, [this, &DataSet] { Q_MaterialBeforeOpen(DataSet); });
    };
    // Tab order starts at the quantity (0) and ends at the second date (10), not at the company
    // field at the top of the window.
    int ordem = 0;
    for (TWinControl* control : std::initializer_list<TWinControl*>{
             ed_quantidade, ComboBox1, DBLookupComboBox1, chNotaEntrada, chDataEntrada, chMaterial, EdEmpresa,
             EdNotaEntrada, EdMaterial, dtDataEntrada1, dtDataEntrada2})
        control->SetTabOrder(ordem++);
}

void TF_EtiquetaCodigoBarraSuprimentos::FormShow(TComponent* Sender)
{
    TF_Single_Form5::FormShow(Sender);
    // The session's company fills the field, and its name is looked up just as EdEmpresaExit does.
    EdEmpresa->SetText(RetornaEmpresaAtual().AsString());
    lblNomeEmpresa->SetCaption(
        BuscaValor("korva_fis.empresa", "razao_social", "codigo_empresa", "", EdEmpresa->Text()).AsString());
    // Close, then Open, so the printer list is reread on every showing.
    Q_Impressora.Close();
    Q_Impressora.Open();
    // Key 0 selects the printer row whose id is 0, the only row for which Q_ImpressoraAfterScroll
    // leaves the port box editable.
    DBLookupComboBox1->SetKeyValue(0);
    dtDataEntrada1->SetEnabled(false);
    dtDataEntrada2->SetEnabled(false);
    // Every showing starts from the note filter: the material field is disabled, cancel is off and
    // focus goes to the note number.
    chNotaEntrada->SetChecked(true);
    HabilitaCampo(EdMaterial, b_Material, false);
    B_Cancela->SetEnabled(false);
    EdNotaEntrada->SetFocus();
}

void TF_EtiquetaCodigoBarraSuprimentos::FormCloseQuery(TComponent*, bool& CanClose)
{
    // A modal window is destroyed once closed: its run stops first. A modeless one is only
    // hidden and its run goes on.
    if (Modal() && ExecucaoAtiva())
        EncerraExecucao();
    // Closing is never refused; only the run is dealt with above.
    CanClose = true;
}

void TF_EtiquetaCodigoBarraSuprimentos::FormDestroy(TComponent* Sender)
{
    // Stops and waits for the run, then destroys the thread object before the base class tears
    // down the window, so the thread never outlives the queries it uses.
    EncerraExecucao();
    execucao_.reset();
    TF_Single_Form5::FormDestroy(Sender);
}

void TF_EtiquetaCodigoBarraSuprimentos::HabilitaCampo(TEdit* campo, TSpeedButton* botao, bool habilitado)
{
    campo->SetEnabled(habilitado);
    // A disabled field is painted clMenu, and its search button is switched together with it.
    campo->SetColor(habilitado ? clWindow : clMenu);
    botao->SetEnabled(habilitado);
}

void TF_EtiquetaCodigoBarraSuprimentos::ValidaOpcao(TComponent* Sender)
{
    // The box just clicked clears the others by rule: Data Entrada clears Nota and Material, Nota
    // clears Material, and Material clears neither. For example, checking Data Entrada and then
    // Nota Entrada leaves both checked with Material off.
    if (chDataEntrada->Checked()) {
        dtDataEntrada1->SetEnabled(true);
        dtDataEntrada2->SetEnabled(true);
        // Runs on every click of any box, so while Data Entrada is checked, a click on another box
        // also resets both dates to the server's day.
        dtDataEntrada1->SetDate(DateOf(RetornaDataServidor()));
        dtDataEntrada2->SetDate(dtDataEntrada1->Date());
        if (Sender == chDataEntrada) {
            chNotaEntrada->SetChecked(false);
            chMaterial->SetChecked(false);
        }
    } else {
        dtDataEntrada1->SetEnabled(false);
        dtDataEntrada2->SetEnabled(false);
        dtDataEntrada1->Clear();
        dtDataEntrada2->Clear();
    }
    if (chNotaEntrada->Checked()) {
        HabilitaCampo(EdNotaEntrada, b_NotaEntrada, true);
        if (Sender == chNotaEntrada)
            chMaterial->SetChecked(false);
    } else {
        HabilitaCampo(EdNotaEntrada, b_NotaEntrada, false);
        // Unchecking empties the note number and the supplier name; Q_MaterialBeforeOpen
        // separately zeroes vSeqNotaEntrada when the note box is off.
        EdNotaEntrada->Clear();
        lblNomeFornecedor->SetCaption("");
    }
    if (chMaterial->Checked()) {
        HabilitaCampo(EdMaterial, b_Material, true);
    } else {
        HabilitaCampo(EdMaterial, b_Material, false);
        EdMaterial->Clear();
        lblNomeMaterial->SetCaption("");
    }
}

// Focus moves to the field first, then the search opens. A Null choice leaves the field as it was;
// a pick refreshes the name through EdEmpresaExit.
void TF_EtiquetaCodigoBarraSuprimentos::b_EmpresaClick(TComponent* Sender)
{
    EdEmpresa->SetFocus();
    const Variant codigo = Pesquisa(EtiquetaSuprimentosSql::PesquisaEmpresa(), 1, 2);
    if (codigo.IsNull())
        return;
    EdEmpresa->SetText(codigo.AsString());
    EdEmpresaExit(Sender);
}

void TF_EtiquetaCodigoBarraSuprimentos::EdEmpresaExit(TComponent*)
{
    // Only fetches the name; an unknown code is refused by ValidaEmpresa when a note search or a
    // print starts.
    lblNomeEmpresa->SetCaption(
        BuscaValor("korva_fis.empresa", "razao_social", "codigo_empresa", "", EdEmpresa->Text()).AsString());
}

void TF_EtiquetaCodigoBarraSuprimentos::EdEmpresaKeyDown(TComponent*, Word& Key, TShiftState)
{
    // F3 in the field acts exactly as the search button does.
    if (Key == VK_F3)
        b_Empresa->Click();
}

void TF_EtiquetaCodigoBarraSuprimentos::ValidaEmpresa()
{
    TQuery consulta(kBanco);
    consulta.SQL().Assign(EtiquetaSuprimentosSql::ValidaEmpresa());
    consulta.ParamByName("CODIGO_EMPRESA").SetAsString(EdEmpresa->Text());
    consulta.Open();
    if (!consulta.IsEmpty())
        return;
    Informa("Empresa não encontrada!");
    EdEmpresa->SetFocus();
    // Abort raises a silent exception, so the calling handler (note search or print) stops here
    // after the message.
    Abort();
}

Variant TF_EtiquetaCodigoBarraSuprimentos::PesquisaNotaEntrada()
{
    // The dates take part only while Data Entrada is checked. The company text goes through
    // CodigoDigitado, so non-numeric text throws EConvertError before the dialog opens.
    EtiquetaSuprimentosSql::FiltroNotaEntrada filtro;
    filtro.porData = chDataEntrada->Checked();
    if (filtro.porData) {
        filtro.dataInicial = dtDataEntrada1->Date();
        filtro.dataFinal = dtDataEntrada2->Date();
    }
    filtro.empresa = CodigoDigitado(EdEmpresa->Text());
    // vNotaEntrada is nonzero only inside ResolveNotaAmbigua, where it restricts the search to one
    // note number.
    filtro.notaEntrada = vNotaEntrada;
    return Pesquisa(EtiquetaSuprimentosSql::PesquisaNotaEntrada(filtro), 5, 4);
}

void TF_EtiquetaCodigoBarraSuprimentos::b_NotaEntradaClick(TComponent* Sender)
{
    EdNotaEntrada->SetFocus();
    // The company is checked before the dialog, so an unknown company aborts without showing the
    // search.
    ValidaEmpresa();
    const Variant chave = PesquisaNotaEntrada();
    if (chave.IsNull())
        return;
    // The nonzero flag makes EdNotaEntradaExit look the note up by this key instead of by the
    // number typed.
    vSeqNotaEntradaFlag = chave.AsInteger();
    EdNotaEntrada->SetText(
        BuscaValor("korva_mat.nota_entrada", "nota_entrada", "sequencial_nota_entrada", "", chave).AsString());
    EdNotaEntradaExit(Sender);
}

void TF_EtiquetaCodigoBarraSuprimentos::EdNotaEntradaExit(TComponent*)
{
    // An empty field only clears the supplier name; vSeqNotaEntrada keeps its last value.
    if (EdNotaEntrada->Text().empty()) {
        lblNomeFornecedor->SetCaption("");
        return;
    }
    TQuery consulta(kBanco);
    const bool porData = chDataEntrada->Checked();
    // porChave holds only after a pick in the search; typed numbers leave the flag at 0 and are
    // matched by number and company.
    const bool porChave = vSeqNotaEntradaFlag > 0;
    consulta.SQL().Assign(EtiquetaSuprimentosSql::NotaEntrada(porData, porChave));
    if (porData) {
        consulta.ParamByName("DATA_INICIAL").SetAsDate(dtDataEntrada1->Date());
        consulta.ParamByName("DATA_FINAL").SetAsDate(dtDataEntrada2->Date());
    }
    if (porChave)
        consulta.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetAsFloat(vSeqNotaEntradaFlag);
    consulta.ParamByName("CODIGO_EMPRESA").SetAsString(EdEmpresa->Text());
    consulta.ParamByName("NOTA_ENTRADA").SetAsString(EdNotaEntrada->Text());
    consulta.Open();
    if (consulta.IsEmpty()) {
        Informa("Nota de Entrada não encontrada!");
        EdNotaEntrada->SetFocus();
        return;
    }
    // NOTAS counts the notes that matched. With exactly 1, the note is resolved; for example, a
    // number matching two notes gives 2 and goes to ResolveNotaAmbigua.
    if (consulta.FieldByName("NOTAS").AsInteger() == 1) {
        // Resetting the flag means a later edit of the field is looked up by number again, not by
        // the earlier pick's key.
        vSeqNotaEntradaFlag = 0;
        vSeqNotaEntrada = consulta.FieldByName("SEQUENCIAL_NOTA_ENTRADA").AsInteger();
        lblNomeFornecedor->SetCaption(consulta.FieldByName("RAZAO_SOCIAL").AsString());
        return;
    }
    ResolveNotaAmbigua(consulta.FieldByName("NOTA_ENTRADA").AsInteger());
}

// One number shared by several notes: the search, restricted to that number, decides.
void TF_EtiquetaCodigoBarraSuprimentos::ResolveNotaAmbigua(int notaEntrada)
{
    // The restriction lasts only for this search: the catch and the line after the try both put
    // vNotaEntrada back to 0, so later searches are unrestricted.
    vNotaEntrada = notaEntrada;
    Variant chave;
    try {
        chave = PesquisaNotaEntrada();
    } catch (...) {
        vNotaEntrada = 0;
        throw;
    }
    vNotaEntrada = 0;
    if (chave.IsNull()) {
        Informa("Nota de Entrada não encontrada ou não informada!");
        EdNotaEntrada->SetFocus();
        return;
    }
    // The flag is raised only around this lookup and dropped right after, just as
    // EdNotaEntradaExit's single-note path leaves it at 0.
    vSeqNotaEntradaFlag = chave.AsInteger();
    TQuery consulta(kBanco);
    consulta.SQL().Assign(EtiquetaSuprimentosSql::NotaEntradaPorChave());
    // The query goes by the chosen key alone, so exactly the picked note fills vSeqNotaEntrada and
    // the supplier name.
    consulta.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetAsFloat(chave.AsFloat());
    consulta.Open();
    vSeqNotaEntradaFlag = 0;
    vSeqNotaEntrada = consulta.FieldByName("SEQUENCIAL_NOTA_ENTRADA").AsInteger();
    lblNomeFornecedor->SetCaption(consulta.FieldByName("RAZAO_SOCIAL").AsString());
}

void TF_EtiquetaCodigoBarraSuprimentos::EdNotaEntradaKeyDown(TComponent*, Word& Key, TShiftState)
{
    if (Key == VK_F3)
        b_NotaEntrada->Click();
}

void TF_EtiquetaCodigoBarraSuprimentos::b_MaterialClick(TComponent* Sender)
{
    EdMaterial->SetFocus();
    // With the note box checked, the search is limited by vSeqNotaEntrada, the note last resolved.
    const Variant codigo =
        Pesquisa(EtiquetaSuprimentosSql::PesquisaMaterial(chNotaEntrada->Checked(), vSeqNotaEntrada), 1, 2);
    if (codigo.IsNull())
        return;
    EdMaterial->SetText(codigo.AsString());
    EdMaterialExit(Sender);
}

void TF_EtiquetaCodigoBarraSuprimentos::EdMaterialExit(TComponent*)
{
    // Only the name is refreshed here; the code itself is read again in Q_MaterialBeforeOpen when
    // a run opens the material query.
    lblNomeMaterial->SetCaption(
        BuscaValor("KORVA_MAT.MATERIAL", "NOME", "CODIGO_MATERIAL", "", EdMaterial->Text()).AsString());
}

void TF_EtiquetaCodigoBarraSuprimentos::EdMaterialKeyDown(TComponent*, Word& Key, TShiftState)
{
    if (Key == VK_F3)
        b_Material->Click();
}

void TF_EtiquetaCodigoBarraSuprimentos::Q_ImpressoraAfterScroll(TDataSet& DataSet)
{
    // The port follows the chosen printer row. The box stays editable only for the row with id 0,
    // so any real printer fixes its port.
    ComboBox1->SetText(DataSet.FieldByName("porta").AsString());
    ComboBox1->SetEnabled(DataSet.FieldByName("id_impressora").AsInteger() == 0);
}

void TF_EtiquetaCodigoBarraSuprimentos::ed_quantidadeExit(TComponent*)
{
    // Zero or less shows "<Todas>", matching how b_executaClick reads the quantity.
    lblTodas->SetCaption(ed_quantidade->Value() <= 0 ? "<Todas>" : "");
}

void TF_EtiquetaCodigoBarraSuprimentos::b_executaClick(TComponent*)
{
    if (MessageDlg("Confirma a emissão de etiquetas?", TMsgDlgType::mtConfirmation, mbYesNo) != mrYes)
        return;
    // The queries below are the run's: an earlier run still finishing its label ends first.
    EncerraExecucao();
    // Order of checks: layout, then company, then quantity; each one aborts silently after its own
    // message.
    VerificaLayout();
    ValidaEmpresa();
    const int quantidade = ed_quantidade->Value();
    // A quantity of 0 means all labels only when dates or a note filter the materials; with
    // Material alone it is refused.
    if (quantidade <= 0 && !chDataEntrada->Checked() && !chNotaEntrada->Checked()) {
        MessageDlg("Quantidade etiquetas inválida !", TMsgDlgType::mtError, mbOK);
        ed_quantidade->SetFocus();
        Abort();
    }
    lblTodas->SetCaption(quantidade <= 0 ? "<Todas>" : "");
    MontaConsultaMaterial();
    // Close, then Open, fires BeforeOpen, which binds the parameters chosen by the boxes.
    Q_Material.Close();
    Q_Material.Open();
    if (Q_Material.IsEmpty()) {
        Informa("Material não encontrado!");
        Abort();
    }
    // Quantity 0 takes TOTAL_QUANTIDADE from the current row. Quantity 3 with 5 material rows
    // gives 5 × 3 = 15, which becomes the gauge's maximum.
    vTotalQuantidade = quantidade <= 0 ? Q_Material.FieldByName("TOTAL_QUANTIDADE").AsInteger()
                                       : Q_Material.RecordCount() * quantidade;
    IniciaExecucao();
}

// The typed company's label layout: present, with an SQL, and switched on.
void TF_EtiquetaCodigoBarraSuprimentos::VerificaLayout()
{
    // Q_Arquivos is keyed by the typed company, and only its current row after opening is checked.
    Q_Arquivos.Close();
    Q_Arquivos.ParamByName("CODIGO_EMPRESA").SetAsString(EdEmpresa->Text());
    Q_Arquivos.Open();
    if (Q_Arquivos.IsEmpty()) {
        Informa("É necessário informar Lay-Out de Etiqueta no cadastro de Parâmetros de Materiais !");
        Abort();
    }
    const std::string id = Q_Arquivos.FieldByName("ID_LAYOUT_EXP").AsString();
    if (Q_Arquivos.FieldByName("SQL").AsString().empty()) {
        Informa("É necessário informar SQL da etiqueta no cadastro de Lay-Out de Exportação de Dados: \r"
                "Verifique Lay-Out de Exportação : " +
                id + " - " + Q_Arquivos.FieldByName("DESCRICAO").AsString());
        Abort();
    }
    if (Q_Arquivos.FieldByName("ATIVO").AsInteger() == 0) {
        MessageDlg("O Layout (" + id + ") parametrizado nos Parametros Materiais está \"Inativo\" ! ",
                   TMsgDlgType::mtError, mbOK);
        Abort();
    }
}

void TF_EtiquetaCodigoBarraSuprimentos::MontaConsultaMaterial()
{
    EtiquetaSuprimentosSql::Opcoes opcoes;
    opcoes.dataEntrada = chDataEntrada->Checked();
    opcoes.notaEntrada = chNotaEntrada->Checked();
    opcoes.material = chMaterial->Checked();
    // Closed before its SQL is replaced. The statement's parameters depend on the same three boxes
    // that Q_MaterialBeforeOpen checks when binding.
    Q_Material.Close();
    Q_Material.SQL().Assign(EtiquetaSuprimentosSql::Material(opcoes));
}

void TF_EtiquetaCodigoBarraSuprimentos::IniciaExecucao()
{
    // The window turns busy: exit and print off, cancel on. MostraRepouso reverses this.
    B_Sair->SetEnabled(false);
    b_executa->SetEnabled(false);
    B_Cancela->SetEnabled(true);
    lblStatus->SetCaption(kProcessando);
    BarEtiquetas->Panels(0).SetText(kAImprimir + IntToStr(vTotalQuantidade));
    BarEtiquetas->Panels(1).SetText("Quantidade de Etiquetas Impressas : 0");
    Gauge1->SetProgress(0);
    Gauge1->SetMaxValue(vTotalQuantidade);
    // The previous thread object, already ended by EncerraExecucao in b_executaClick, is destroyed
    // before the new run is created with this window.
    execucao_.reset();
    execucao_ = TThread::Create<TMultiplasEtiquetas>(this);
}

void TF_EtiquetaCodigoBarraSuprimentos::Q_MaterialBeforeOpen(TDataSet&)
{
    const bool porData = chDataEntrada->Checked();
    const bool porNota = chNotaEntrada->Checked();
    const bool porMaterial = chMaterial->Checked();
    // The company is bound only for dates or note, through CodigoDigitado, so non-numeric text
    // throws and the open fails.
    const int empresa = porData || porNota ? CodigoDigitado(EdEmpresa->Text()) : 0;
    if (!porNota)
        vSeqNotaEntrada = 0;
    const int material = porMaterial ? CodigoDigitado(EdMaterial->Text()) : 0;
    // Only the parameters of the options in use are bound, matching the SQL that
    // MontaConsultaMaterial built from the same boxes.
    if (porData || porNota)
        Q_Material.ParamByName("CODIGO_EMPRESA").SetAsInteger(empresa);
    if (porData) {
        Q_Material.ParamByName("DATA_INICIAL").SetAsDate(dtDataEntrada1->Date());
        Q_Material.ParamByName("DATA_FINAL").SetAsDate(dtDataEntrada2->Date());
    }
    if (porNota)
        Q_Material.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetAsInteger(vSeqNotaEntrada);
    if (porMaterial)
        Q_Material.ParamByName("CODIGO_MATERIAL").SetAsInteger(material);
}

void TF_EtiquetaCodigoBarraSuprimentos::B_CancelaClick(TComponent*)
{
    // The idle state appears at once. Terminate only asks the thread to stop; EncerraExecucao is
    // what waits for it.
    MostraRepouso(kCancelado);
    if (execucao_)
        execucao_->Terminate();
}

void TF_EtiquetaCodigoBarraSuprimentos::MostraRepouso(const std::string& status)
{
    B_Sair->SetEnabled(true);
    b_executa->SetEnabled(true);
    B_Cancela->SetEnabled(false);
    lblStatus->SetCaption(status);
}

bool TF_EtiquetaCodigoBarraSuprimentos::ExecucaoAtiva() const
{
    // No thread, or a finished one, counts as not active.
    return execucao_ && !execucao_->Finished();
}

void TF_EtiquetaCodigoBarraSuprimentos::EncerraExecucao()
{
    if (!ExecucaoAtiva())
        return;
    // Cancelling only when not already terminated keeps "Processo Cancelado" from being set twice;
    // WaitFor then blocks until the thread ends.
    if (!execucao_->Terminated())
        B_CancelaClick(this);
    execucao_->WaitFor();
}

EntradasEtiqueta TF_EtiquetaCodigoBarraSuprimentos::LeEntradas()
{
    // With the printer list closed or empty, the batch command is an empty string.
    const bool impressora = Q_Impressora.Active() && !Q_Impressora.IsEmpty();
    return {EdEmpresa->Text(), ComboBox1->Text(),
            impressora ? Q_Impressora.FieldByName("comando_lote").AsString() : std::string()};
}

void TF_EtiquetaCodigoBarraSuprimentos::Gera_Etiqueta(const EntradasEtiqueta& entradas)
{
    // Q_Arquivos is reopened with the company the run read, not with the company box as it stands
    // now.
    Q_Arquivos.Close();
    Q_Arquivos.ParamByName("CODIGO_EMPRESA").SetAsString(entradas.empresa);
    Q_Arquivos.Open();
    // NOVO_LAYOUT 1 on the first row sends this label through ZPL; otherwise each layout row is
    // printed as text in turn.
    if (Q_Arquivos.FieldByName("NOVO_LAYOUT").AsInteger() == 1) {
        GeraEtiquetaZPL(entradas.porta);
    } else {
        for (Q_Arquivos.First(); !Q_Arquivos.Eof(); Q_Arquivos.Next())
            ImprimeLayoutTexto(entradas.porta, entradas.comandoLote);
    }
    // The working files are removed after each label generation, in either branch.
    ArquivosTrabalho::DaBiblioteca().Remove();
}

void TF_EtiquetaCodigoBarraSuprimentos::GeraEtiquetaZPL(const std::string& porta)
{
    TParametrosEtiquetaList parametros;
    const std::string sql = Q_Arquivos.FieldByName("SQL").AsString();
    // The scratch query is used only to parse the statement's parameters. CODIGO_MATERIAL is
    // passed, as a float parameter holding vCodigoMaterial, only when the SQL declares it.
    TQuery rascunho(kBanco);
    rascunho.SQL().Add(sql);
    if (rascunho.Params().FindParam("CODIGO_MATERIAL")) {
        auto parametro = std::make_unique<TParametrosEtiqueta>();
        parametro->nome = "CODIGO_MATERIAL";
        parametro->valor = Variant(vCodigoMaterial);
        parametro->tipoDados = ftFloat;
        parametros.Add(std::move(parametro));
    }
    const double idLayout = Q_Arquivos.FieldByName("ID_LAYOUT_EXP").AsInteger();
    try {
        ImprimeEtiquetaZPL(parametros, porta, sql, "", idLayout);
    } catch (const std::exception& erro) {
        MessageDlg(std::string("Erro ao Imprimir Etiqueta ") + erro.what(), TMsgDlgType::mtError, mbOK);
    }
}


void TF_EtiquetaCodigoBarraSuprimentos::ImprimeLayoutTexto(const std::string& P, const std::string& comandoLote)
{
    SaidaLayoutTexto saida(P, comandoLote, DispositivosImpressao(), ArquivosTrabalho::DaBiblioteca());
    saida.Abre();
    Q_Registro.Close();
    Q_Registro.ParamByName("ID_LAYOUT_EXP").SetAsFloat(Q_Arquivos.FieldByName("ID_LAYOUT_EXP").AsFloat());
    Q_Registro.Open();
    for (Q_Registro.First(); !Q_Registro.Eof(); Q_Registro.Next()) {
        try {
            // Only MontaSQLRegistro's failures discard the output before rethrowing; a failure in
            // EscreveRegistro goes straight out.
            MontaSQLRegistro();
        } catch (...) {
            saida.Descarta();
            throw;
        }
        EscreveRegistro(saida);
    }
    // The output is closed before Conclui, which runs the batch command if there is one.
    saida.Fecha();
    saida.Conclui();
}

// One line per row, each the texts of its columns side by side; only the first row's line for
// a record line written once.
void TF_EtiquetaCodigoBarraSuprimentos::EscreveRegistro(SaidaLayoutTexto& saida)
{
    // "N" marks a record line written once: the loop breaks after its first line.
    const bool umaVez = Q_Registro.FieldByName("REGISTRO").AsString() == "N";
    // Starts at Q_SQL's current row, which MontaSQLRegistro leaves at the first. For example, rows
    // ("A","1") and ("B","2") write "A1" and then "B2".
    for (; !Q_SQL.Eof(); Q_SQL.Next()) {
        std::string linha;
        for (int i = 0; i < Q_SQL.FieldCount(); ++i)
            linha += Q_SQL.Fields(i).AsString();
        saida.EscreveLinha(linha);
        if (umaVez)
            break;
    }
}

void TF_EtiquetaCodigoBarraSuprimentos::MontaSQLRegistro()
{
    const std::string dados = Q_Arquivos.FieldByName("SQL").AsString();
    // The first opening runs the raw layout SQL only so that CampoAtual can read the column types.
    AbreSQLDoMaterial(dados);
    Q_Campo.Close();
    Q_Campo.ParamByName("ID_LAYOUT_EXP_REGISTRO").SetAsFloat(Q_Registro.FieldByName("ID_LAYOUT_EXP_REGISTRO").AsFloat());
    Q_Campo.Open();
    std::vector<EtiquetaSuprimentosSql::CampoRegistro> campos;
    for (Q_Campo.First(); !Q_Campo.Eof(); Q_Campo.Next())
        campos.push_back(CampoAtual());
    const bool fixo = Q_Registro.FieldByName("FIXO").AsInteger() == 1;
    try {
        // The second opening replaces the data with the statement built from the fields; only this
        // one is caught.
        AbreSQLDoMaterial(EtiquetaSuprimentosSql::LinhaRegistro(campos, fixo, dados));
    } catch (const std::exception& erro) {
        const std::string texto = "Erro ao formatar campo do arquivo!\rVerifique Lay-Out de Exportação : " +
                                  Q_Arquivos.FieldByName("DESCRICAO").AsString() + "\r\r" + erro.what();
        // On the worker thread, the message is shown through Synchronize; texto lives until the
        // call returns, since Synchronize waits.
        TThread::Synchronize(nullptr, [&texto] { MessageDlg(texto, TMsgDlgType::mtError, mbOK); });
        Abort();
    }
}

// The field of Q_Campo's current row; a column field takes its type from Q_SQL's first opening.
EtiquetaSuprimentosSql::CampoRegistro TF_EtiquetaCodigoBarraSuprimentos::CampoAtual()
{
    EtiquetaSuprimentosSql::CampoRegistro campo;
    campo.ordem = Q_Campo.FieldByName("ORDEM").AsString();
    // TIPO "V" marks a column field; only those are typed, and a column missing from Q_SQL throws
    // from FieldByName.
    campo.coluna = Q_Campo.FieldByName("TIPO").AsString() == "V";
    campo.conteudo = Q_Campo.FieldByName("CONTEUDO").AsString();
    campo.formato = Q_Campo.FieldByName("FORMATO").AsString();
    campo.tamanho = Q_Campo.FieldByName("TAMANHO").AsString();
    if (campo.coluna)
        campo.tipo = Q_SQL.FieldByName(campo.conteudo).DataType();
    return campo;
}

void TF_EtiquetaCodigoBarraSuprimentos::AbreSQLDoMaterial(const std::string& sql)
{
    Q_SQL.Close();
    Q_SQL.SQL().SetText(sql);
    for (int i = 0; i < Q_SQL.Params().Count(); ++i) {
        TParam& parametro = Q_SQL.Params()[i];
        // Names are compared upper-cased, so any casing of CODIGO_MATERIAL is bound; other
        // parameters are left as they are.
        if (UpperCase(parametro.Name()) == "CODIGO_MATERIAL")
            parametro.SetAsInteger(vCodigoMaterial);
    }
    Q_SQL.Open();
}
