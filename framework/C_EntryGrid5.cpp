/*
 * Builds the base list window in code (tool bar, context menu, language table and queries) and
 * then wires every event to its handler. At each show the window reopens the kept filter criteria,
 * reads the user's rights and opens MainTable. MainTable's open, post and delete events then keep
 * the buttons in step through Ativa_Desativa_Botoes. Each menu item forwards to its button's
 * Click. The filter copies the kept criteria into a dialog and back again only when the dialog
 * reports OK, and printing lists the first grid the derived window set.
 */
#include "framework/C_EntryGrid5.h"

#include "framework/DireitosUsuario.h"
#include "framework/EnterKey.h"
#include "framework/FrameworkSql.h"
#include "framework/TitleOrdering.h"
#include "framework/U_Listagem5.h"
#include "framework/ToolBarStrip.h"
#include "framework/U_Datamodule_Library.h"
#include "platform/data/TDataSource.h"
#include "platform/data/TField.h"
#include "platform/data/TQuery.h"
#include "platform/data/TUpdateSQL.h"
#include "platform/ui/ShortCut.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TColumn.h"
#include "platform/ui/TDBGrid.h"
#include "platform/ui/TMenuItem.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TPopupMenu.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TToolBar.h"
#include "platform/ui/TToolButton.h"
#include "platform/ui/TcxGridDBBandedTableView.h"
#include "platform/ui/TcxGridDBColumn.h"
#include "platform/ui/TcxGridDBTableView.h"
#include "platform/ui/TsiLang.h"
#include "platform/ui/TsiLangDispatcher.h"

namespace {

// Width handed to every speed button of the tool bar.
constexpr int kListButtonWidth = 65;

}  // namespace

TF_EntryGrid5::TF_EntryGrid5(TComponent* owner, std::string_view name) : TForm(owner, name)
{
    SetCaption("EntryGrid5");
    SetPosition(TPosition::poScreenCenter);
    TFont font;
    font.Color = clBlack;
    SetFont(font);
    SetKeyPreview(false);

    // BindEvents must come last: it dereferences the buttons, menu items and MainTable that the
    // builders before it create.
    BuildToolBar();
    BuildMenu();
    BuildLanguageTable();
    BuildQueries();
    BindEvents();
    SetClientWidth(619);
    SetClientHeight(323);
}

TF_EntryGrid5::~TF_EntryGrid5() = default;

void TF_EntryGrid5::BuildToolBar()
{
    Template_Panel1 = new TPanel(this, "Template_Panel1");
    Template_Panel1->SetBevelOuter(TBevelCut::bvNone);
    Template_Panel1->SetHeight(41);
    Template_Panel1->SetAlign(TAlign::alTop);
    // The strip builds its panels, tool bar and bevel on Template_Panel1; this window only keeps
    // pointers to those parts in its own fields.
    const ToolBarStrip strip = ToolBarStrip::Create(Template_Panel1);
    Panel_ToolBar = strip.Panel_ToolBar;
    Panel_TopToolBar = strip.Panel_TopToolBar;
    ToolBar1 = strip.ToolBar1;
    Bevel_Panel = strip.Bevel_Panel;

    Template_Separator1 = new TToolButton(ToolBar1, "Template_Separator1", TToolButtonStyle::tbsSeparator, 5);
    B_Novo = ToolBarStrip::Button(ToolBar1, "B_Novo", "&Novo", "Cria um novo registro", TStockGlyph::New, false,
                                  kListButtonWidth);
    B_Altera = ToolBarStrip::Button(ToolBar1, "B_Altera", "&Altera", "Altera o registro corrente", TStockGlyph::Edit,
                                    true, kListButtonWidth);
    B_Exclui = ToolBarStrip::Button(ToolBar1, "B_Exclui", "&Exclui", "Exclui o registro corrente",
                                    TStockGlyph::Delete, true, kListButtonWidth);
    Template_Separator2 = new TToolButton(ToolBar1, "Template_Separator2", TToolButtonStyle::tbsDivider, 8);
    B_Localiza = ToolBarStrip::Button(ToolBar1, "B_Localiza", "&Localiza", "Localiza um registro",
                                      TStockGlyph::Search, false, kListButtonWidth);
    B_Pesquisa_Principal = ToolBarStrip::Button(ToolBar1, "B_Pesquisa_Principal", "&Pesquisa", "Localiza um registro",
                                                TStockGlyph::Search, false, kListButtonWidth);
    // Hidden and bound to no handler here; a derived window may show it and give it one.
    B_Pesquisa_Principal->SetVisible(false);
    B_Filtro = ToolBarStrip::Button(ToolBar1, "B_Filtro", "&Filtro", "Filtra os dados", TStockGlyph::Filter, true,
                                    kListButtonWidth);
    B_Print = ToolBarStrip::Button(ToolBar1, "B_Print", "&Imprime", "Imprime relatório de conferência",
                                   TStockGlyph::Print, true, kListButtonWidth);
    Template_Separator3 = new TToolButton(ToolBar1, "Template_Separator3", TToolButtonStyle::tbsDivider, 8);
    B_Sair = ToolBarStrip::Button(ToolBar1, "B_Sair", "&Sair", "Fechar a janela", TStockGlyph::Exit, true,
                                  kListButtonWidth);
}

void TF_EntryGrid5::BuildMenu()
{
    PopupMenu1 = new TPopupMenu(this, "PopupMenu1");
    Novo1 = PopupMenu1->Add("Novo1", "&Novo", ShortCut(VK_INSERT, 0));
    Altera1 = PopupMenu1->Add("Altera1", "&Altera", ShortCut(VK_RETURN, ssAlt));
    Exclui1 = PopupMenu1->Add("Exclui1", "&Exclui", ShortCut(VK_DELETE, ssCtrl));
    // A "-" caption makes the item a separator, as with N2 below.
    N1 = PopupMenu1->Add("N1", "-");
    Filtro1 = PopupMenu1->Add("Filtro1", "&Filtro", ShortCut('F', ssCtrl));
    Imprime1 = PopupMenu1->Add("Imprime1", "&Imprime", ShortCut('P', ssCtrl));
    N2 = PopupMenu1->Add("N2", "-");
    Sair1 = PopupMenu1->Add("Sair1", "&Sair", ShortCut(VK_F4, ssAlt));
    SetPopupMenu(PopupMenu1);
}

void TF_EntryGrid5::BuildLanguageTable()
{
    siLang_F_EntryGrid5 = new TsiLang(this, "siLang_F_EntryGrid5");
    // Each named component gets the same three texts, one per language of the table; for example,
    // B_Novo and Novo1 both get "&Novo", "&Nuevo", "&New".
    const auto captions = [this](std::initializer_list<const char*> components, std::vector<std::string> texts) {
        for (const char* component : components) siLang_F_EntryGrid5->AddCaption(component, texts);
    };
    captions({"B_Novo", "Novo1"}, {"&Novo", "&Nuevo", "&New"});
    captions({"B_Altera", "Altera1"}, {"&Altera", "&Edita", "&Edit"});
    captions({"B_Exclui", "Exclui1"}, {"&Exclui", "&Borra", "&Delete"});
    captions({"B_Localiza"}, {"&Localiza", "En&contra", "&Find"});
    captions({"B_Filtro", "Filtro1"}, {"&Filtro", "&Filtro", "&Filter"});
    captions({"B_Print", "Imprime1"}, {"&Imprime", "&Imprime", "&Print"});
    captions({"B_Sair", "Sair1"}, {"&Sair", "&Salir", "E&xit"});
    siLang_F_EntryGrid5->AddString("IDS_0", {"Listagem ", "Listado", "Report"});
    // Without the library data module, no dispatcher is set on the table.
    if (DataModule_Library)
        siLang_F_EntryGrid5->SetDispatcher(DataModule_Library->siLangDispatcher_Main);
}

void TF_EntryGrid5::BuildQueries()
{
    // MainTable applies its changes through UPD_MainTable only; DS_MainTable is the source a
    // derived window's grid binds to.
    MainTable = std::make_unique<TQuery>("Data_Base");
    MainTable->SetCachedUpdates(true);
    UPD_MainTable = std::make_unique<TUpdateSQL>();
    MainTable->SetUpdateObject(UPD_MainTable.get());
    DS_MainTable = std::make_unique<TDataSource>(MainTable.get());

    // The kept filter criteria: their statements come from FrameworkSql, and changes are cached
    // through Upd_Criterio.
    Q_Criterio_Filtro2 = std::make_unique<TQuery>("Data_base");
    Q_Criterio_Filtro2->SQL().Assign(FrameworkSql::CriteriosFiltro());
    Q_Criterio_Filtro2->SetCachedUpdates(true);
    Upd_Criterio = std::make_unique<TUpdateSQL>();
    Upd_Criterio->InsertSQL().Add(FrameworkSql::InsereCriterio());
    Upd_Criterio->ModifySQL().Add(FrameworkSql::AlteraCriterio());
    Upd_Criterio->DeleteSQL().Add(FrameworkSql::ExcluiCriterio());
    Q_Criterio_Filtro2->SetUpdateObject(Upd_Criterio.get());
}

void TF_EntryGrid5::BindEvents()
{
    OnCreate = [this](TComponent* Sender) { FormCreate(Sender); };
    OnShow = [this](TComponent* Sender) { FormShow(Sender); };
    OnClose = [this](TComponent* Sender, TCloseAction& Action) { FormClose(Sender, Action); };
    OnDestroy = [this](TComponent* Sender) { FormDestroy(Sender); };
    OnKeyPress = [this](TComponent* Sender, char16_t& Key) { FormKeyPress(Sender, Key); };
    // Opening, posting and deleting can each change whether a current record exists, so each
    // recomputes the buttons.
    MainTable->AfterOpen = [this](TDataSet& DataSet) { MainTableAfterOpen(DataSet); };
    MainTable->AfterPost = [this](TDataSet& DataSet) { MainTableAfterPost(DataSet); };
    MainTable->AfterDelete = [this](TDataSet& DataSet) { MainTableAfterDelete(DataSet); };
    // B_Novo gets no handler here; the derived window binds it.
    B_Altera->OnClick = [this](TComponent* Sender) { B_AlteraClick(Sender); };
    B_Exclui->OnClick = [this](TComponent* Sender) { B_ExcluiClick(Sender); };
    B_Localiza->OnClick = [this](TComponent* Sender) { B_LocalizaClick(Sender); };
    B_Filtro->OnClick = [this](TComponent* Sender) { B_FiltroClick(Sender); };
    B_Print->OnClick = [this](TComponent* Sender) { B_PrintClick(Sender); };
    B_Sair->OnClick = [this](TComponent* Sender) { B_SairClick(Sender); };
    Novo1->OnClick = [this](TComponent* Sender) { Novo1Click(Sender); };
    Altera1->OnClick = [this](TComponent* Sender) { Altera1Click(Sender); };
    Exclui1->OnClick = [this](TComponent* Sender) { Exclui1Click(Sender); };
    Filtro1->OnClick = [this](TComponent* Sender) { Filtro1Click(Sender); };
    Imprime1->OnClick = [this](TComponent* Sender) { Imprime1Click(Sender); };
    Sair1->OnClick = [this](TComponent* Sender) { Sair1Click(Sender); };
}

void TF_EntryGrid5::FormCreate(TComponent*) {}

void TF_EntryGrid5::FormShow(TComponent*)
{
    // Closing before opening drops the rows kept from the previous show, so the criteria start
    // empty.
    Q_Criterio_Filtro2->Close();
    Q_Criterio_Filtro2->Open();
    Application().ProcessMessages();
    // The rights land in the NO_ fields that Ativa_Desativa_Botoes reads.
    const TDireitosUsuario direitos = LeDireitosUsuario();
    NO_Insert = direitos.NO_Insert;
    NO_Update = direitos.NO_Update;
    NO_Delete = direitos.NO_Delete;
    // Open on a closed table fires AfterOpen, which already updates the buttons. The explicit call
    // below covers a table that was already open, where Open fires no event.
    MainTable->Open();
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::FormClose(TComponent*, TCloseAction&)
{
    // Only the criteria close here; MainTable stays open until FormDestroy.
    Q_Criterio_Filtro2->Close();
}

void TF_EntryGrid5::FormDestroy(TComponent*)
{
    MainTable->Close();
}

void TF_EntryGrid5::FormKeyPress(TComponent*, char16_t& Key)
{
    HandleEnterKey(*this, Key, MemoEnter::MovesOn);
}

// 1. B_Novo follows the insert right alone, shown or not, whatever the list holds.
// 2. With a current record, B_Altera and B_Print are enabled when shown, B_Exclui when shown
//    and deleting is allowed; 3. without one, each of them that is shown is disabled.
// 4. While deleting is denied B_Exclui is disabled, shown or not.
// 5. A hidden B_Altera or B_Print, and a hidden B_Exclui while deleting is allowed, keep their
//    state. 6. The menu items follow their buttons; filter, locate and exit stay enabled.
void TF_EntryGrid5::Ativa_Desativa_Botoes()
{
    B_Novo->SetEnabled(!NO_Insert);
    // A closed table counts as having no record.
    const bool temRegistro = MainTable->Active() && !MainTable->IsEmpty();
    if (B_Altera->Visible()) B_Altera->SetEnabled(temRegistro);
    if (B_Print->Visible()) B_Print->SetEnabled(temRegistro);
    // Trace with B_Exclui shown and deleting denied: with a record the condition is false, so
    // nothing changes here and the next line disables it; with no record the button is disabled
    // here.
    if (B_Exclui->Visible() && (!temRegistro || !NO_Delete)) B_Exclui->SetEnabled(temRegistro);
    if (NO_Delete) B_Exclui->SetEnabled(false);
    // The menu items copy the buttons' final states, after all the rules above.
    Novo1->SetEnabled(B_Novo->Enabled());
    Altera1->SetEnabled(B_Altera->Enabled());
    Exclui1->SetEnabled(B_Exclui->Enabled());
    Imprime1->SetEnabled(B_Print->Enabled());
}

void TF_EntryGrid5::CliqueTitulo(TColumn* Column)
{
    // No direction is given here, so the order is ascending.
    ReorderByTitle(Column->Grid()->DataSource(), sql_markers::OrderByLine(Column->FieldName()),
                   &sql_markers::ApplyListOrder);
}

void TF_EntryGrid5::CliqueTituloCxGrid(TcxGridDBTableView* pGrid, TcxGridDBColumn* Column)
{
    // The sort order is read before the view flips it. A column shown ascending is therefore
    // requested "DESC", and an unsorted or descending one "ASC".
    const char* direcao = Column->SortOrder() == TcxDataSortOrder::soAscending ? "DESC" : "ASC";
    ReorderByTitle(pGrid->DataSource(), sql_markers::OrderByLine(Column->FieldName(), direcao),
                   &sql_markers::ApplyListOrder);
}

void TF_EntryGrid5::CopiaCriterios(TQuery* target, TQuery* source)
{
    // Reopening the cached query empties it before the copy.
    target->Close();
    target->Open();
    source->First();
    // An empty source leaves target empty. Fields are copied by position, so source needs at least
    // as many fields as target.
    while (!source->Eof()) {
        target->Append();
        for (int i = 0; i < target->FieldCount(); ++i) target->Fields(i).SetValue(source->Fields(i).Value());
        source->Next();
        target->Post();
    }
}

TComponent* TF_EntryGrid5::GradeImpressao() const
{
    // Grid wins over cxGridTV, and cxGridTV over cxGridBandTV.
    if (Grid) return Grid.Get();
    if (cxGridTV) return cxGridTV.Get();
    return cxGridBandTV.Get();
}

void TF_EntryGrid5::MainTableAfterOpen(TDataSet&)
{
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::MainTableAfterPost(TDataSet&)
{
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::MainTableAfterDelete(TDataSet&)
{
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::B_AlteraClick(TComponent*) {}

void TF_EntryGrid5::B_ExcluiClick(TComponent*) {}

void TF_EntryGrid5::B_LocalizaClick(TComponent*)
{
    // Removing the active control makes a pending edit leave its control.
    SetActiveControl(nullptr);
}

namespace {

// Releases the filter dialog on every way out of B_FiltroClick and clears the field.
class ReleaseOnExit {
public:
    // Holds a reference to the field itself, so the destructor clears F_FiltroGlobal2 and not a
    // copy.
    explicit ReleaseOnExit(ComponentRef<TF_FiltroGlobal2>& dialog) : dialog_(dialog) {}
    ~ReleaseOnExit()
    {
        if (dialog_) dialog_->Release();
        dialog_ = nullptr;
    }
    ReleaseOnExit(const ReleaseOnExit&) = delete;
    ReleaseOnExit& operator=(const ReleaseOnExit&) = delete;

private:
    ComponentRef<TF_FiltroGlobal2>& dialog_;
};

}  // namespace

void TF_EntryGrid5::B_FiltroClick(TComponent*)
{
    // A new dialog is made for every click, owned by this window.
    F_FiltroGlobal2 = TForm::Create<TF_FiltroGlobal2>(this);
    // The guard is set up right after creation, so a throw from either copy or from Filtro still
    // releases the dialog.
    const ReleaseOnExit release(F_FiltroGlobal2);
    CopiaCriterios(F_FiltroGlobal2->Q_Criterio.get(), Q_Criterio_Filtro2.get());
    F_FiltroGlobal2->Filtro(MainTable.get());
    // When the dialog does not report OK, the kept criteria stay as they were.
    if (F_FiltroGlobal2->OK) CopiaCriterios(Q_Criterio_Filtro2.get(), F_FiltroGlobal2->Q_Criterio.get());
}

void TF_EntryGrid5::B_PrintClick(TComponent*)
{
    if (!GradeImpressao())
        return;
    // The unique_ptr frees the report when the method ends, whether Preview returns or something
    // throws.
    const auto relatorio = std::make_unique<TF_Listagem5>();
    if (Grid)
        relatorio->CriaRelatorio(Grid.Get());
    else if (cxGridTV)
        relatorio->CriaRelatorio(cxGridTV.Get());
    else
        relatorio->CriaRelatorio(cxGridBandTV.Get());
    // The title is the IDS_0 text followed at once by the window's caption.
    relatorio->QRLabel1->SetCaption(QString::fromStdString(siLang_F_EntryGrid5->GetText("IDS_0") + Caption()));
    relatorio->Preview();
}

void TF_EntryGrid5::B_SairClick(TComponent*)
{
    // Closing runs FormClose, which closes the kept criteria.
    Close();
}

void TF_EntryGrid5::Novo1Click(TComponent*)
{
    // Click runs the button's OnClick even while the button is disabled.
    B_Novo->Click();
}

void TF_EntryGrid5::Altera1Click(TComponent*)
{
    B_Altera->Click();
}

void TF_EntryGrid5::Exclui1Click(TComponent*)
{
    B_Exclui->Click();
}

void TF_EntryGrid5::Filtro1Click(TComponent*)
{
    B_Filtro->Click();
}

void TF_EntryGrid5::Imprime1Click(TComponent*)
{
    B_Print->Click();
}

void TF_EntryGrid5::Sair1Click(TComponent*)
{
    B_Sair->Click();
}
