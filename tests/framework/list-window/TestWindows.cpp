/*
 * Builds the material list window and its editor. TF_ListaMateriais puts a table view on the
 * inherited DS_MainTable, gives MainTable its select and the update object its insert, modify and
 * delete statements, and wires the events. Its FormCreate makes one TF_MaterialDetalhes, and the
 * entry buttons then call that editor with MainTable. The editor binds its edits to the list's
 * data source, so it edits the list's current row. It also runs its own items query keyed on
 * CODIGO_MATERIAL.
 */
#include "TestWindows.h"

#include "framework/U_KORVA.h"
#include "platform/core/Exceptions.h"
#include "platform/data/TDataSource.h"
#include "platform/data/TField.h"
#include "platform/data/TQuery.h"
#include "platform/data/TUpdateSQL.h"
#include "platform/ui/StockGlyphs.h"
#include "platform/ui/TDBEdit.h"
#include "platform/ui/TDBGrid.h"
#include "platform/ui/TDBText.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TMemo.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TPopupMenu.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TcxGrid.h"
#include "platform/ui/TcxGridDBColumn.h"
#include "platform/ui/TcxGridDBTableView.h"

TF_ListaMateriais::TF_ListaMateriais(TComponent* owner) : TF_EntryGrid5(owner, "F_ListaMateriais")
{
    SetCaption("Materiais");
    cxGridPrincipal = new TcxGrid(this, "cxGridPrincipal");
    cxGridPrincipal->SetAlign(TAlign::alClient);
    cxGridPrincipalDBTV = new TcxGridDBTableView(cxGridPrincipal, "cxGridPrincipalDBTV");
    cxGridPrincipalDBTV->SetDataSource(DS_MainTable.get());
    // The grid itself is read-only, so records are changed only through the editor.
    cxGridPrincipalDBTV->SetEditing(false);
    cxGridPrincipalDBTVCODIGO_MATERIAL =
        cxGridPrincipalDBTV->CreateColumn("cxGridPrincipalDBTVCODIGO_MATERIAL", "CODIGO_MATERIAL");
    cxGridPrincipalDBTVCODIGO_MATERIAL->SetCaption("Código");
    cxGridPrincipalDBTVCODIGO_MATERIAL->SetWidth(90);
    cxGridPrincipalDBTVCODIGO_MATERIAL->SetHeaderAlignmentHorz(TAlignment::taCenter);
    cxGridPrincipalDBTVNOME = cxGridPrincipalDBTV->CreateColumn("cxGridPrincipalDBTVNOME", "NOME");
    cxGridPrincipalDBTVNOME->SetCaption("Nome");
    cxGridPrincipalDBTVNOME->SetWidth(420);
    cxGridPrincipalDBTVNOME->SetHeaderAlignmentHorz(TAlignment::taCenter);
    cxGridPrincipalDBTVUNIDADE = cxGridPrincipalDBTV->CreateColumn("cxGridPrincipalDBTVUNIDADE", "UNIDADE");
    cxGridPrincipalDBTVUNIDADE->SetCaption("Unidade");
    cxGridPrincipalDBTVUNIDADE->SetWidth(80);
    // The view is also handed to the inherited cxGridTV member.
    cxGridTV = cxGridPrincipalDBTV;

    // Texto keeps the WHERE and ORDER BY marker lines between FROM and the ORDER BY, so
    // title-click ordering can rewrite the text in place.
    MainTable->SQL().Assign(Texto());
    UPD_MainTable->InsertSQL().Assign(std::vector<std::string>{
        "insert into KORVA_MAT.MATERIAL", "  (CODIGO_MATERIAL, NOME, UNIDADE)", "values",
        "  (:CODIGO_MATERIAL, :NOME, :UNIDADE)"});
    // The row is found by OLD_CODIGO_MATERIAL, the key from before the edit, so an update can also
    // change CODIGO_MATERIAL itself.
    UPD_MainTable->ModifySQL().Assign(std::vector<std::string>{
        "update KORVA_MAT.MATERIAL", "set", "  CODIGO_MATERIAL = :CODIGO_MATERIAL,", "  NOME = :NOME,",
        "  UNIDADE = :UNIDADE", "where", "  CODIGO_MATERIAL = :OLD_CODIGO_MATERIAL"});
    UPD_MainTable->DeleteSQL().Assign(std::vector<std::string>{
        "delete from KORVA_MAT.MATERIAL", "where", "  CODIGO_MATERIAL = :OLD_CODIGO_MATERIAL"});

    OnCreate = [this](TComponent* Sender) { FormCreate(Sender); };
    OnDestroy = [this](TComponent* Sender) { FormDestroy(Sender); };
    MainTable->AfterInsert = [this](TDataSet& DataSet) { MainTableAfterInsert(DataSet); };
    B_Novo->OnClick = [this](TComponent* Sender) { B_NovoClick(Sender); };
    B_Altera->OnClick = [this](TComponent* Sender) { B_AlteraClick(Sender); };
    B_Exclui->OnClick = [this](TComponent* Sender) { B_ExcluiClick(Sender); };
    // A double click on the view takes the same path as the alter button, base handler included.
    cxGridPrincipalDBTV->OnDblClick = [this](TComponent* Sender) { B_AlteraClick(Sender); };
    cxGridPrincipalDBTV->OnColumnHeaderClick = [this](TcxGridDBTableView* Sender, TcxGridDBColumn* Column) {
        CliqueTituloCxGrid(Sender, Column);
    };
}

std::vector<std::string> TF_ListaMateriais::Texto()
{
    return {"SELECT M.CODIGO_MATERIAL", "      ,M.NOME", "      ,M.UNIDADE", "  FROM KORVA_MAT.MATERIAL M",
            "/* Clausula WHERE */", "/* Clausula ORDER BY */", " ORDER BY M.CODIGO_MATERIAL ASC"};
}

void TF_ListaMateriais::FormCreate(TComponent* Sender)
{
    TF_EntryGrid5::FormCreate(Sender);
    // The editor is made in FormCreate, not in the constructor, and the button handlers
    // dereference it without a check, so they rely on FormCreate having run.
    F_MaterialDetalhes = TForm::Create<TF_MaterialDetalhes>(this, *this);
}

void TF_ListaMateriais::FormDestroy(TComponent* Sender)
{
    TF_EntryGrid5::FormDestroy(Sender);
    // The null check covers a window whose FormCreate never ran. The pointer is cleared so nothing
    // can reach the released editor.
    if (F_MaterialDetalhes) F_MaterialDetalhes->Release();
    F_MaterialDetalhes = nullptr;
}

void TF_ListaMateriais::MainTableAfterInsert(TDataSet& DataSet)
{
    // The key is set as soon as the row is inserted, from the sequence the fixture creates; the
    // first insert in a test gets 2001.
    DataSet.FieldByName("CODIGO_MATERIAL").SetAsFloat(RetornaProximaSequencia("KORVA_MAT.SQ_MATERIAL_TESTE"));
}

void TF_ListaMateriais::B_NovoClick(TComponent*)
{
    // Unlike alter and delete, a new record goes straight to the editor without calling the base's
    // handler.
    F_MaterialDetalhes->NovoRegistro(MainTable.get());
}

void TF_ListaMateriais::B_AlteraClick(TComponent* Sender)
{
    TF_EntryGrid5::B_AlteraClick(Sender);
    F_MaterialDetalhes->AlteraRegistro(MainTable.get());
}

void TF_ListaMateriais::B_ExcluiClick(TComponent* Sender)
{
    TF_EntryGrid5::B_ExcluiClick(Sender);
    F_MaterialDetalhes->ExcluiRegistro(MainTable.get(), true, 0);
}

namespace {

// Makes a right-aligned label 70 wide at x 8, placed 3 lower than top so it lines up with the
// 21-high edit at the same top; with top 32 the label sits at 35.
TLabel* Rotulo(TWinControl* parent, std::string_view name, std::string_view caption, int top)
{
    auto* label = new TLabel(parent, name, caption);
    label->SetAlignment(TAlignment::taRightJustify);
    label->SetBounds(8, top + 3, 70, 16);
    return label;
}

// Makes an edit at x 86, 21 high, bound to the given source and field, so each label and edit pair
// share one top.
TDBEdit* Campo(TWinControl* parent, std::string_view name, TDataSource* source, std::string_view field, int top,
               int width)
{
    auto* edit = new TDBEdit(parent, name);
    edit->SetDataSource(source);
    edit->SetDataField(field);
    edit->SetBounds(86, top, width, 21);
    return edit;
}

}  // namespace

// The editor holds a reference to lista, so the list must outlive it.
TF_MaterialDetalhes::TF_MaterialDetalhes(TComponent* owner, TF_ListaMateriais& lista)
    : TF_DetailGrid5(owner, "F_MaterialDetalhes"), lista_(lista)
{
    SetCaption("Material Detalhes");
    Panel1 = new TPanel(this, "Panel1");
    Panel1->SetHeight(150);
    Panel1->SetAlign(TAlign::alTop);
    // The editor's data controls use the list's own data source, so they show and change the row
    // the list is on.
    TDataSource* source = lista_.DS_MainTable.get();
    lblCodigo = Rotulo(Panel1, "lblCodigo", "Código", 8);
    txtCodigo = new TDBText(Panel1, "txtCodigo");
    txtCodigo->SetDataSource(source);
    txtCodigo->SetDataField("CODIGO_MATERIAL");
    // Top 11 is the code label's 8 plus the same 3 that Rotulo adds.
    txtCodigo->SetBounds(86, 11, 80, 16);
    lblNome = Rotulo(Panel1, "lblNome", "Nome", 32);
    edtNome = Campo(Panel1, "edtNome", source, "NOME", 32, 400);
    lblUnidade = Rotulo(Panel1, "lblUnidade", "Unidade", 56);
    edtUnidade = Campo(Panel1, "edtUnidade", source, "UNIDADE", 56, 60);
    MemoObs = new TMemo(Panel1, "MemoObs");
    MemoObs->SetBounds(86, 82, 400, 60);
    B_Itens = new TSpeedButton(Panel1, "B_Itens");
    B_Itens->SetBounds(494, 80, 28, 28);
    B_Itens->SetFlat(true);
    B_Itens->SetHint("Atualiza os itens");
    B_Itens->SetGlyph(StockGlyphs::Get(TStockGlyph::Refresh));

    // The items come from a query of the editor's own on the "Data_Base" connection, not from the
    // list's data set.
    Q_Itens = std::make_unique<TQuery>("Data_Base");
    Q_Itens->SQL().Assign(std::vector<std::string>{"SELECT I.SEQUENCIAL_ITEM_ENTRADA, I.QUANTIDADE, I.LOTE",
                                                   "  FROM KORVA_MAT.ITEM_ENTRADA I",
                                                   " WHERE I.CODIGO_MATERIAL = :CODIGO_MATERIAL"});
    DS_Itens = std::make_unique<TDataSource>(Q_Itens.get());
    DBGrid1 = new TDBGrid(this, "DBGrid1");
    DBGrid1->SetAlign(TAlign::alClient);
    DBGrid1->SetDataSource(DS_Itens.get());
    for (const char* field : {"SEQUENCIAL_ITEM_ENTRADA", "QUANTIDADE", "LOTE"}) DBGrid1->AddColumn(field)->SetWidth(140);
    // The name edit gets focus when the editor opens.
    SetActiveControl(edtNome);

    OnShow = [this](TComponent* Sender) { FormShow(Sender); };
    edtNome->OnExit = [this](TComponent* Sender) { edtNomeExit(Sender); };
    B_Itens->OnClick = [this](TComponent* Sender) { B_ItensClick(Sender); };
    DBGrid1->OnTitleClick = [this](TColumn* Column) { CliqueTitulo(Column); };
}

TF_MaterialDetalhes::~TF_MaterialDetalhes() = default;

void TF_MaterialDetalhes::FormShow(TComponent* Sender)
{
    TF_DetailGrid5::FormShow(Sender);
    // The counter lets tests see how many times the show handler ran.
    ++shows;
    // The items are reloaded on every show by running the refresh button's handler.
    B_ItensClick(Sender);
}

void TF_MaterialDetalhes::edtNomeExit(TComponent*)
{
    ++nameExits;
    // The field check skips the test when the edit has no bound field. The exception leaves the
    // exit handler, and the fixture records such exceptions in errors_.
    if (edtNome->Field() && edtNome->Field()->AsString() == "ERRO") throw Exception("Nome inválido");
}

void TF_MaterialDetalhes::B_ItensClick(TComponent*)
{
    // The query is closed before the parameter is set, so that Open runs again with the new key.
    Q_Itens->Close();
    // The key comes from the MainTable the editor holds; with none, 0.0 is bound.
    Q_Itens->ParamByName("CODIGO_MATERIAL").SetAsFloat(MainTable ? MainTable->FieldByName("CODIGO_MATERIAL").AsFloat()
                                                                 : 0.0);
    Q_Itens->Open();
}
