/*
 * The package editor. Its constructor builds the header on the list's DS_MainTable, then its own
 * file query Q_ArquivosGRF with DS_ArquivosGRF, then the file grid, its buttons and the open
 * dialog, and last binds the handlers. CriaConsulta has to precede CriaArquivos because the grid
 * takes DS_ArquivosGRF. Each show reloads the file list for MainTable's current package. Every add
 * or delete first goes through GravaEAltera, then runs its own statement on "Data_Base" and
 * reopens Q_ArquivosGRF, whose AfterOpen handler enables the buttons to match the list.
 */
#include "grf/U_PacoteArquivosGRFDetalhes.h"

#include "framework/U_KORVA.h"
#include "grf/ColunaGRF.h"
#include "grf/PacoteArquivosGRFSql.h"
#include "grf/TextoGRF.h"
#include "grf/U_PacoteArquivosGRF.h"
#include "grf/U_PacoteArquivosGRFVisualizador.h"
#include "platform/data/TDataSource.h"
#include "platform/data/TField.h"
#include "platform/data/TQuery.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/GridStyleSheet.h"
#include "platform/ui/StockGlyphs.h"
#include "platform/ui/TDBEdit.h"
#include "platform/ui/TDBText.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TMenuItem.h"
#include "platform/ui/TOpenDialog.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TcxGrid.h"
#include "platform/ui/TcxGridDBColumn.h"
#include "platform/ui/TcxGridDBTableView.h"
#include "platform/ui/TsiLang.h"

ComponentRef<TF_PacoteArquivosGRFDetalhes> F_PacoteArquivosGRFDetalhes;

namespace {

// The database used by both the file query and the single-use insert and delete statements.
constexpr const char* kBancoPacote = "Data_Base";

// True while MainTable holds unsaved changes, either an edit or a new row.
bool Editando(const TQuery& query)
{
    return query.State() == dsEdit || query.State() == dsInsert;
}

TLabel* Rotulo(TWinControl* parent, std::string_view name, std::string_view caption, int top)
{
    // The label is right-aligned in a 64-pixel box at left 8, three pixels below top, so its text
    // lines up with the control at top. For example, top 48 puts it at 51 beside edtDescricao at
    // 48.
    auto* rotulo = new TLabel(parent, name, caption);
    rotulo->SetAlignment(TAlignment::taRightJustify);
    rotulo->SetBounds(8, top + 3, 64, 16);
    return rotulo;
}

// Releases a viewer once its modal show is over, however it ended.
struct LiberaAoSair {
    // The window is not owned by the struct; its destructor releases the window when the scope
    // ends, also when ShowModal throws.
    TForm* janela;
    ~LiberaAoSair() { janela->Release(); }
};

}  // namespace

TF_PacoteArquivosGRFDetalhes::TF_PacoteArquivosGRFDetalhes(TComponent* owner, TF_PacoteArquivosGRF& lista)
    : TF_DetailGrid5(owner, "F_PacoteArquivosGRFDetalhes"), lista_(lista)
{
    SetCaption("Pacote Arquivos GRF Detalhes");
    CriaCabecalho();
    CriaConsulta();
    CriaArquivos();
    LigaEventos();
    SetClientWidth(693);
    SetClientHeight(435);
    SetActiveControl(edtDescricao);
}

TF_PacoteArquivosGRFDetalhes::~TF_PacoteArquivosGRFDetalhes() = default;

void TF_PacoteArquivosGRFDetalhes::CriaCabecalho()
{
    // The list's own data source, so the code and description shown here are the list's current
    // row.
    TDataSource* fonte = lista_.DS_MainTable.get();
    Panel1 = new TPanel(this, "Panel1");
    Panel1->SetHeight(87);
    Panel1->SetAlign(TAlign::alTop);
    lblCodigo = Rotulo(Panel1, "lblCodigo", "Código", 16);
    txtCodigo = new TDBText(Panel1, "txtCodigo");
    txtCodigo->SetDataSource(fonte);
    txtCodigo->SetDataField("ID_PACOTE_GRF");
    txtCodigo->SetBounds(80, 19, 120, 16);
    lblDescricao = Rotulo(Panel1, "lblDescricao", "Descrição", 48);
    edtDescricao = new TDBEdit(Panel1, "edtDescricao");
    edtDescricao->SetDataSource(fonte);
    edtDescricao->SetDataField("DESCRICAO");
    // The description is typed in upper case.
    edtDescricao->SetCharCase(TEditCharCase::ecUpperCase);
    edtDescricao->SetBounds(80, 48, 540, 21);
    edtDescricao->SetTabOrder(0);
}

TSpeedButton* TF_PacoteArquivosGRFDetalhes::BotaoArquivo(std::string_view name, std::string_view hint, int top)
{
    // Buttons are 28 pixels square on Panel3, which must already exist; the three stand at tops 2,
    // 32 and 62.
    auto* botao = new TSpeedButton(Panel3, name);
    botao->SetBounds(1, top, 28, 28);
    botao->SetFlat(true);
    botao->SetHint(hint);
    botao->SetShowHint(true);
    return botao;
}

void TF_PacoteArquivosGRFDetalhes::CriaArquivos()
{
    Panel2 = new TPanel(this, "Panel2");
    Panel2->SetAlign(TAlign::alClient);
    Panel3 = new TPanel(Panel2, "Panel3");
    Panel3->SetWidth(30);
    Panel3->SetAlign(TAlign::alRight);
    B_AdicionaGRF = BotaoArquivo("B_AdicionaGRF", "Incluir Imagem GRF", 2);
    B_AdicionaGRF->SetGlyph(StockGlyphs::Get(TStockGlyph::Add));
    B_ExcluiGRF = BotaoArquivo("B_ExcluiGRF", "Exclui Imagem GRF", 32);
    B_ExcluiGRF->SetGlyph(StockGlyphs::Get(TStockGlyph::Remove));
    B_VisualizaGRF = BotaoArquivo("B_VisualizaGRF", "Visualiza Arquivo GRF", 62);
    B_VisualizaGRF->SetGlyph(StockGlyphs::Get(TStockGlyph::View));

    cxGridArquivosGRF = new TcxGrid(Panel2, "cxGridArquivosGRF");
    cxGridArquivosGRF->SetAlign(TAlign::alClient);
    cxGridArquivosGRF->SetPopupMenu(PopupMenu2);
    cxGridArquivosGRFDBTV = new TcxGridDBTableView(cxGridArquivosGRF, "cxGridArquivosGRFDBTV");
    cxGridArquivosGRFDBTV->SetDataSource(DS_ArquivosGRF.get());
    // The file grid is read-only; files change only through the buttons and the menu.
    cxGridArquivosGRFDBTV->SetEditing(false);
    cxGridArquivosGRFDBTV->SetInserting(false);
    cxGridArquivosGRFDBTV->SetDeleting(false);
    cxGridArquivosGRFDBTV->SetColumnAutoWidth(true);
    cxGridArquivosGRFDBTV->SetGroupByBox(false);
    cxGridArquivosGRFDBTV->SetStyleSheet(GridStyleSheet::WindowsStandard());
    cxGridArquivosGRFDBTVID_ARQUIVOS_GRF =
        ColunaGRF(cxGridArquivosGRFDBTV, "cxGridArquivosGRFDBTVID_ARQUIVOS_GRF", "ID_ARQUIVOS_GRF", "Código", 155);
    cxGridArquivosGRFDBTVNOME_ARQUIVO =
        ColunaGRF(cxGridArquivosGRFDBTV, "cxGridArquivosGRFDBTVNOME_ARQUIVO", "NOME_ARQUIVO", "Nome Arquivo", 506);
    // Modifica1 opens the viewer, as bound in LigaEventos, so it is captioned "Visualizar".
    Modifica1->SetCaption("&Visualizar");

    OpenDialog1 = new TOpenDialog(this, "OpenDialog1");
    OpenDialog1->SetFilter("PRN|*.prn|TXT|*.txt|GRF|*.grf|*.*|*.*");
    OpenDialog1->SetFilterIndex(3);
    OpenDialog1->SetDefaultExt("*.grf");
    // With multi-select, several files can be picked at once; B_AdicionaGRFClick reads them back
    // through Files().
    OpenDialog1->SetOptions(ofHideReadOnly | ofAllowMultiSelect | ofEnableSizing);
}

void TF_PacoteArquivosGRFDetalhes::CriaConsulta()
{
    Q_ArquivosGRF = std::make_unique<TQuery>(kBancoPacote);
    Q_ArquivosGRF->SetCachedUpdates(true);
    Q_ArquivosGRF->SQL().Assign(PacoteArquivosGRFSql::ArquivosGRF());
    // The parameter is typed as float before any value is set, matching the float keys that
    // FormShow assigns.
    Q_ArquivosGRF->ParamByName("ID_PACOTE_GRF").SetDataType(ftFloat);
    DS_ArquivosGRF = std::make_unique<TDataSource>(Q_ArquivosGRF.get());
}

void TF_PacoteArquivosGRFDetalhes::LigaEventos()
{
    OnShow = [this](TComponent* Sender) { FormShow(Sender); };
    Q_ArquivosGRF->AfterOpen = [this](TDataSet& DataSet) { Q_ArquivosGRFAfterOpen(DataSet); };
    B_AdicionaGRF->OnClick = [this](TComponent* Sender) { B_AdicionaGRFClick(Sender); };
    B_ExcluiGRF->OnClick = [this](TComponent* Sender) { B_ExcluiGRFClick(Sender); };
    B_VisualizaGRF->OnClick = [this](TComponent* Sender) { B_VisualizaGRFClick(Sender); };
    Adiciona1->OnClick = [this](TComponent* Sender) { B_AdicionaGRFClick(Sender); };
    Modifica1->OnClick = [this](TComponent* Sender) { B_VisualizaGRFClick(Sender); };
    Exclui1->OnClick = [this](TComponent* Sender) { B_ExcluiGRFClick(Sender); };
    cxGridArquivosGRFDBTV->OnDblClick = [this](TComponent* Sender) { B_VisualizaGRFClick(Sender); };
}

void TF_PacoteArquivosGRFDetalhes::FormShow(TComponent* Sender)
{
    TF_DetailGrid5::FormShow(Sender);
    // The query is closed first so that the new parameter takes effect when it reopens.
    Q_ArquivosGRF->Close();
    Q_ArquivosGRF->ParamByName("ID_PACOTE_GRF")
        .SetAsFloat(MainTable ? MainTable->FieldByName("ID_PACOTE_GRF").AsFloat() : 0.0);
    Q_ArquivosGRF->Open();
}

void TF_PacoteArquivosGRFDetalhes::Q_ArquivosGRFAfterOpen(TDataSet& DataSet)
{
    // Runs on every Open, including ReabreArquivos, so the buttons follow the list after each add
    // and delete.
    const bool temArquivos = !DataSet.IsEmpty();
    B_ExcluiGRF->SetEnabled(temArquivos);
    Exclui1->SetEnabled(temArquivos);
    B_VisualizaGRF->SetEnabled(temArquivos);
    Modifica1->SetEnabled(temArquivos);
}

void TF_PacoteArquivosGRFDetalhes::ReabreArquivos()
{
    // Reopens with the same parameter, so it shows the current package's files as they are now.
    Q_ArquivosGRF->Close();
    Q_ArquivosGRF->Open();
}

void TF_PacoteArquivosGRFDetalhes::GravaEAltera()
{
    // A new or changed package is stored by Grava before any file row refers to its key. Altera
    // then puts it in edit in every case.
    if (Editando(*MainTable)) Grava();
    Altera();
}

void TF_PacoteArquivosGRFDetalhes::B_AdicionaGRFClick(TComponent*)
{
    // Runs before the dialog, so even a cancelled dialog leaves the package saved and in edit.
    GravaEAltera();
    if (!OpenDialog1->Execute()) return;
    const TStringList& arquivos = OpenDialog1->Files();
    // Each file gets its own insert and reopen. An exception ends the loop at that file.
    for (int i = 0; i < arquivos.Count(); ++i) GravaArquivoGRF(arquivos[i]);
}

void TF_PacoteArquivosGRFDetalhes::GravaArquivoGRF(const std::string& caminho)
{
    // A local statement, destroyed on every path out of this method.
    TQuery insere(kBancoPacote);
    insere.SQL().Assign(PacoteArquivosGRFSql::InsereArquivo());
    // The key is drawn before the file is read, so a file that cannot be read still uses up a key.
    insere.ParamByName("ID_ARQUIVOS_GRF").SetAsFloat(RetornaProximaSequencia(PacoteArquivosGRFSql::SequenciaArquivo));
    insere.ParamByName("ID_PACOTE_GRF").SetAsFloat(MainTable->FieldByName("ID_PACOTE_GRF").AsFloat());
    insere.ParamByName("NOME_ARQUIVO").SetAsString(TextoGRF::NomeArquivo(caminho));
    // LeArquivo raises before ExecSQL when the file cannot be opened or read, so nothing is
    // inserted for that file.
    insere.ParamByName("ARQUIVO").SetAsMemo(TextoGRF::LeArquivo(caminho));
    insere.ExecSQL();
    // Frees the large memo text as soon as the insert has run.
    insere.ParamByName("ARQUIVO").Clear();
    ReabreArquivos();
}

void TF_PacoteArquivosGRFDetalhes::B_ExcluiGRFClick(TComponent*)
{
    // The question comes from the base's text "IDS_0"; only Yes goes on.
    if (MessageDlg(siLang_F_DetailGrid5->GetText("IDS_0"), TMsgDlgType::mtConfirmation, mbYesNo) != mrYes) return;
    GravaEAltera();
    TQuery exclui(kBancoPacote);
    exclui.SQL().Assign(PacoteArquivosGRFSql::ExcluiArquivo());
    exclui.ParamByName("ID_ARQUIVOS_GRF").SetAsFloat(Q_ArquivosGRF->FieldByName("ID_ARQUIVOS_GRF").AsFloat());
    exclui.ExecSQL();
    ReabreArquivos();
}

void TF_PacoteArquivosGRFDetalhes::B_VisualizaGRFClick(TComponent*)
{
    // Owned by this editor and published as F_PacoteArquivosGRFVisualizador. The releasing guard
    // follows right after, so the viewer is released however the show ends.
    auto* visualizador = TForm::Create<TF_PacoteArquivosGRFVisualizador>(this);
    F_PacoteArquivosGRFVisualizador = visualizador;
    const LiberaAoSair libera{visualizador};
    // With the query closed or empty, the viewer is asked for id 0.
    const bool temArquivo = Q_ArquivosGRF->Active() && !Q_ArquivosGRF->IsEmpty();
    // Must be set before ShowModal, because the viewer's FormShow renders from vIdArquivoGRF.
    visualizador->vIdArquivoGRF = temArquivo ? Q_ArquivosGRF->FieldByName("ID_ARQUIVOS_GRF").AsFloat() : 0.0;
    visualizador->ShowModal();
}
