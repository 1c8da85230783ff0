/*
 * A modal detail form for inserting, editing, viewing or deleting the current row of a caller's
 * TQuery. The four entry points (NovoRegistro, AlteraRegistro, ConsultaRegistro and
 * ExcluiRegistro) set MainTable first, and every other method works through it. Saves and deletes
 * both go through Transacao, which wraps the change and ApplyUpdates in a database transaction and
 * commits the cached updates afterwards. GravaEstados and DevolveEstados work as a pair: when
 * editing is denied, FormActivate records and then disables the buttons, menu items and grids, and
 * the next entry point gives those states back.
 */
#include "framework/C_DetailGrid5.h"

#include "framework/DireitosUsuario.h"
#include "framework/EnterKey.h"
#include "framework/TitleOrdering.h"
#include "framework/ToolBarStrip.h"
#include "framework/U_Datamodule_Library.h"
#include "framework/U_KORVA.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TQuery.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/ShortCut.h"
#include "platform/ui/TColumn.h"
#include "platform/ui/TDBEdit.h"
#include "platform/ui/TDBGrid.h"
#include "platform/ui/TMenuItem.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TPopupMenu.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TToolBar.h"
#include "platform/ui/TToolButton.h"
#include "platform/ui/TsiLang.h"
#include "platform/ui/TsiLangDispatcher.h"

#include <cstring>

namespace {

// This is the width of the Novo, Grava and Sair toolbar buttons.
constexpr int kDetailButtonWidth = 70;

// The query counts as editing while a row is being inserted or edited and not yet posted.
bool Editando(const TQuery& query)
{
    return query.State() == dsEdit || query.State() == dsInsert;
}

}  // namespace

TF_DetailGrid5::TF_DetailGrid5(TComponent* owner, std::string_view name) : TForm(owner, name)
{
    SetCaption("F_DetailGrid5");
    SetBorderStyle(TFormBorderStyle::bsSingle);
    SetBorderIcons(biSystemMenu | biMinimize);
    SetPosition(TPosition::poScreenCenter);
    SetKeyPreview(true);
    TFont font;
    font.Color = clBlack;
    SetFont(font);

    // BindEvents dereferences the buttons and menu items, so it must run after BuildToolBar and
    // BuildMenus.
    BuildToolBar();
    BuildMenus();
    BuildLanguageTable();
    BindEvents();
    SetClientWidth(525);
    SetClientHeight(347);
}

TF_DetailGrid5::~TF_DetailGrid5() = default;

void TF_DetailGrid5::BuildToolBar()
{
    const ToolBarStrip strip = ToolBarStrip::Create(this);
    Panel_ToolBar = strip.Panel_ToolBar;
    Panel_TopToolBar = strip.Panel_TopToolBar;
    ToolBar1 = strip.ToolBar1;
    Bevel_Panel = strip.Bevel_Panel;
    Template_Separator1 = new TToolButton(ToolBar1, "Template_Separator1", TToolButtonStyle::tbsSeparator, 5);
    B_Novo = ToolBarStrip::Button(ToolBar1, "B_Novo", "&Novo", "Gravar e inserir um registro", TStockGlyph::New, true,
                                  kDetailButtonWidth);
    B_Grava = ToolBarStrip::Button(ToolBar1, "B_Grava", "&Grava", "Gravar e fechar a tela", TStockGlyph::Save, true,
                                   kDetailButtonWidth);
    Template_Separator2 = new TToolButton(ToolBar1, "Template_Separator2", TToolButtonStyle::tbsDivider, 8);
    B_Sair = ToolBarStrip::Button(ToolBar1, "B_Sair", "&Sair", "Fechar a janela", TStockGlyph::Exit, true,
                                  kDetailButtonWidth);
}

void TF_DetailGrid5::BuildMenus()
{
    PopupMenu1 = new TPopupMenu(this, "PopupMenu1");
    Novo1 = PopupMenu1->Add("Novo1", "&Novo", ShortCut(VK_INSERT, 0));
    // The form's own popup gives Insert for Novo, Ctrl+S for Grava and Esc for Sair.
    Grava1 = PopupMenu1->Add("Grava1", "&Grava", ShortCut('S', ssCtrl));
    N1 = PopupMenu1->Add("N1", "-");
    Sair1 = PopupMenu1->Add("Sair1", "&Sair", ShortCut(VK_ESCAPE, 0));
    SetPopupMenu(PopupMenu1);
    PopupMenu2 = new TPopupMenu(this, "PopupMenu2");
    Adiciona1 = PopupMenu2->Add("Adiciona1", "&Adiciona", ShortCut(VK_INSERT, 0));
    Modifica1 = PopupMenu2->Add("Modifica1", "&Modifica", ShortCut(VK_RETURN, 0));
    Exclui1 = PopupMenu2->Add("Exclui1", "&Exclui", ShortCut(VK_DELETE, ssCtrl));
}

void TF_DetailGrid5::BuildLanguageTable()
{
    siLang_F_DetailGrid5 = new TsiLang(this, "siLang_F_DetailGrid5");
    // The button and its menu item share captions, given as Portuguese, Spanish and English.
    for (const char* component : {"B_Novo", "Novo1"})
        siLang_F_DetailGrid5->AddCaption(component, {"&Novo", "&Nuevo", "&New"});
    for (const char* component : {"B_Sair", "Sair1"})
        siLang_F_DetailGrid5->AddCaption(component, {"&Sair", "&Salir", "E&xit"});
    siLang_F_DetailGrid5->AddCaption("Adiciona1", {"&Adiciona", "&Añade", "&Adds"});
    siLang_F_DetailGrid5->AddCaption("Exclui1", {"&Exclui", "&Borra", "&Delete"});
    // IDS_0 is the delete question asked by ExcluiRegistro, and IDS_1 is the save question asked
    // by FormClose.
    siLang_F_DetailGrid5->AddString("IDS_0", {"Deseja excluir registro?", "Desea borrar el registro?",
                                              "Do you delete record?"});
    siLang_F_DetailGrid5->AddString("IDS_1", {"Dados alterados. Deseja gravar o registro?",
                                              "Desea gravar el registro?", "Do you save record?"});
    // The dispatcher is attached only when the library data module already exists.
    if (DataModule_Library)
        siLang_F_DetailGrid5->SetDispatcher(DataModule_Library->siLangDispatcher_Main);
}

void TF_DetailGrid5::BindEvents()
{
    OnActivate = [this](TComponent* Sender) { FormActivate(Sender); };
    OnClose = [this](TComponent* Sender, TCloseAction& Action) { FormClose(Sender, Action); };
    OnCreate = [this](TComponent* Sender) { FormCreate(Sender); };
    OnKeyPress = [this](TComponent* Sender, char16_t& Key) { FormKeyPress(Sender, Key); };
    OnShow = [this](TComponent* Sender) { FormShow(Sender); };
    B_Novo->OnClick = [this](TComponent* Sender) { B_NovoClick(Sender); };
    B_Grava->OnClick = [this](TComponent* Sender) { B_GravaClick(Sender); };
    B_Sair->OnClick = [this](TComponent* Sender) { B_SairClick(Sender); };
    Novo1->OnClick = [this](TComponent* Sender) { Novo1Click(Sender); };
    Grava1->OnClick = [this](TComponent* Sender) { Grava1Click(Sender); };
    Sair1->OnClick = [this](TComponent* Sender) { Sair1Click(Sender); };
}

void TF_DetailGrid5::LeDireitos()
{
    // The three denial flags are copied from the current user's rights each time an entry point
    // runs.
    const TDireitosUsuario direitos = LeDireitosUsuario();
    NO_Insert = direitos.NO_Insert;
    NO_Update = direitos.NO_Update;
    NO_Delete = direitos.NO_Delete;
}

void TF_DetailGrid5::CancelaPendente()
{
    // Nothing happens when no query has been given yet or the query is only browsing.
    if (MainTable && Editando(*MainTable))
        MainTable->Cancel();
}

void TF_DetailGrid5::NovoRegistro(TQuery* MTable)
{
    MainTable = MTable;
    LeDireitos();
    // Any states saved by an earlier showing are given back before this one starts.
    DevolveEstados();
    // Inserting never locks the form. AlteraRegistro sets the flag from NO_Update instead, so
    // FormActivate locks the controls for a user who may not update.
    SaveObjectsNow = false;
    // A failing insert or edit handler leaves no row pending in the caller's query.
    try {
        Novo();
        ShowModal();
    } catch (...) {
        CancelaPendente();
        throw;
    }
    // After the form closes, a row still in insert or edit is cancelled. A row that was saved is
    // no longer pending, so it is left as it is.
    CancelaPendente();
}

void TF_DetailGrid5::AlteraRegistro(TQuery* MTable)
{
    MainTable = MTable;
    LeDireitos();
    DevolveEstados();
    SaveObjectsNow = NO_Update;
    // A failing insert or edit handler leaves no row pending in the caller's query.
    try {
        Altera();
        ShowModal();
    } catch (...) {
        CancelaPendente();
        throw;
    }
    CancelaPendente();
}

void TF_DetailGrid5::ConsultaRegistro(TQuery* MTable)
{
    MainTable = MTable;
    // The show handler is put back when GravaEstados detached it into slot 0. The saved slots
    // themselves are kept.
    if (!OnShow && SavedObjectsCount > 0)
        OnShow = SavedObjects.front().OnShow;
    struct Noted {
        TComponent* control;
        bool enabled;
    };
    // The four controls' enabled states are noted before they are disabled, and they are restored
    // both on a normal return and on an exception.
    const Noted noted[] = {{B_Grava, B_Grava->Enabled()},
                           {B_Novo, B_Novo->Enabled()},
                           {Grava1, Grava1->Enabled()},
                           {Novo1, Novo1->Enabled()}};
    // Enabled is set through whichever of the two types the control turns out to be, and a control
    // of any other type is left alone.
    const auto setEnabled = [](TComponent* control, bool enabled) {
        if (auto* button = dynamic_cast<TSpeedButton*>(control))
            button->SetEnabled(enabled);
        else if (auto* item = dynamic_cast<TMenuItem*>(control))
            item->SetEnabled(enabled);
    };
    for (const Noted& n : noted) setEnabled(n.control, false);
    try {
        ShowModal();
    } catch (...) {
        for (const Noted& n : noted) setEnabled(n.control, n.enabled);
        throw;
    }
    for (const Noted& n : noted) setEnabled(n.control, n.enabled);
}

void TF_DetailGrid5::ExcluiRegistro(TQuery* MTable, bool Pergunta, int Retorno)
{
    // When Pergunta is false, the caller's Retorno decides, and only mrYes goes on to delete.
    if (Pergunta)
        Retorno = MessageDlg(siLang_F_DetailGrid5->GetText("IDS_0"), TMsgDlgType::mtConfirmation, mbYesNo);
    if (Retorno != mrYes)
        return;
    MainTable = MTable;
    // The delete runs with exclusao true, so if it fails the cached changes are discarded.
    Transacao([this] { MainTable->Delete(); }, true);
}

void TF_DetailGrid5::Novo()
{
    MainTable->Insert();
}

void TF_DetailGrid5::Altera()
{
    MainTable->Edit();
}

void TF_DetailGrid5::Grava()
{
    Transacao([this] { MainTable->Post(); }, false);
}

void TF_DetailGrid5::Cancela()
{
    MainTable->CancelUpdates();
}

// The save and delete frames: they test the connection's transaction state, not their own,
// so a transaction already open when the frame began is committed (or rolled back) by it. The
// cache is committed after the database commit, outside the protected block. When putting the
// row back fails too, the first error is the one that goes on.
void TF_DetailGrid5::Transacao(const std::function<void()>& change, bool exclusao)
{
    TDatabase& database = MainTable->Database();
    // A transaction is started only when the connection has none open.
    if (!database.InTransaction())
        database.StartTransaction();
    try {
        change();
        // The cached change is sent to the database inside the transaction.
        MainTable->ApplyUpdates();
        // OnCommit is told whether the change was a delete. It runs before the commit, so its own
        // writes join the same transaction.
        if (OnCommit)
            OnCommit(exclusao);
        // The state is checked again before committing because OnCommit may already have ended the
        // transaction.
        if (database.InTransaction())
            database.Commit();
    } catch (...) {
        try {
            if (database.InTransaction())
                database.Rollback();
            // After the rollback, a failed delete drops the cached changes, while a failed save
            // puts the row back into edit so it can be corrected and saved again.
            if (exclusao)
                Cancela();
            else
                Altera();
        } catch (...) {
        }
        throw;
    }
    MainTable->CommitUpdates();
}

void TF_DetailGrid5::ExecutaOnExit()
{
    // The active edit's exit handler is run once by hand. It is detached first so that moving
    // focus away does not run it a second time, and afterwards the handler and the focus are given
    // back.
    ComponentRef<TWinControl> control(ActiveControl());
    ComponentRef<TDBEdit> edit(dynamic_cast<TDBEdit*>(control.Get()));
    TNotifyEvent exitHandler;
    if (edit) {
        exitHandler = std::move(edit->OnExit);
        edit->OnExit = nullptr;
    }
    const auto giveBack = [&] {
        if (edit)
            edit->OnExit = exitHandler;
        if (control && control->CanFocus())
            SetActiveControl(control.Get());
    };
    try {
        // Focus is cleared before the handler runs.
        SetActiveControl(nullptr);
        if (exitHandler)
            exitHandler(control.Get());
    } catch (...) {
        giveBack();
        throw;
    }
    giveBack();
}

void TF_DetailGrid5::CliqueTitulo(TColumn* Column)
{
    // The grid is reordered by the clicked column's field.
    ReorderByTitle(Column->Grid()->DataSource(), sql_markers::OrderByLine(Column->FieldName()),
                   &sql_markers::ApplyEditorOrder);
}

void TF_DetailGrid5::B_NovoClick(TComponent* Sender)
{
    // The focused field is brought up to date, the row is saved and a new row is inserted. OnShow,
    // when attached, then runs again, and FormShow moves focus to the first field.
    ExecutaOnExit();
    Grava();
    Novo();
    if (OnShow)
        OnShow(Sender);
}

void TF_DetailGrid5::B_GravaClick(TComponent*)
{
    // When Grava throws, Close is skipped and the form stays open.
    ExecutaOnExit();
    Grava();
    Close();
}

void TF_DetailGrid5::B_SairClick(TComponent*)
{
    Close();
}

void TF_DetailGrid5::Novo1Click(TComponent*)
{
    // Each menu item clicks its button, so shortcuts follow the same path as the buttons,
    // including ExecutaOnExit.
    B_Novo->Click();
}

void TF_DetailGrid5::Grava1Click(TComponent*)
{
    B_Grava->Click();
}

void TF_DetailGrid5::Sair1Click(TComponent*)
{
    B_Sair->Click();
}

void TF_DetailGrid5::FormCreate(TComponent*)
{
    // The handlers default to doing nothing. FirstTabField is whichever control is active when the
    // form is created.
    OnCommit = [](bool) {};
    OnCancel = [] {};
    FirstTabField = ActiveControl();
}

void TF_DetailGrid5::FormShow(TComponent*)
{
    if (FirstTabField && FirstTabField->CanFocus())
        FirstTabField->SetFocus();
}

void TF_DetailGrid5::FormKeyPress(TComponent*, char16_t& Key)
{
    HandleEnterKey(*this, Key, MemoEnter::KeepsLine);
}

void TF_DetailGrid5::FormActivate(TComponent*)
{
    // The controls are locked at most once per entry point, because the flag is cleared at the
    // end.
    if (!SaveObjectsNow)
        return;
    Show();
    DevolveEstados();
    GravaEstados();
    SaveObjectsNow = false;
}

void TF_DetailGrid5::FormClose(TComponent*, TCloseAction& Action)
{
    // When there is no query, or the user may not update, closing asks nothing.
    if (!MainTable || NO_Update)
        return;
    // The focused field is brought up to date before the query is checked for changes.
    if (Editando(*MainTable))
        ExecutaOnExit();
    // Only queries with cached updates that have pending or modified data lead to the question.
    if (!MainTable->CachedUpdates() || !(MainTable->UpdatesPending() || DataSetModificado(MainTable)))
        return;
    const int resposta =
        MessageDlg(siLang_F_DetailGrid5->GetText("IDS_1"), TMsgDlgType::mtConfirmation, mbYesNoCancel);
    // Yes saves, No discards the cached changes, and Cancel keeps the form open.
    if (resposta == mrYes)
        Grava();
    else if (resposta == mrNo)
        Cancela();
    else
        Action = TCloseAction::caNone;
}

void TF_DetailGrid5::DevolveEstados()
{
    // Slot 0 gives back the show handler. The other slots restore their state by recorded class,
    // and the cast skips any component that is not of that type. The list is cleared afterwards,
    // so a second call does nothing.
    for (int slot = 0; slot < SavedObjectsCount; ++slot) {
        TSavedObject& saved = SavedObjects[static_cast<size_t>(slot)];
        if (slot == 0) {
            OnShow = saved.OnShow;
            continue;
        }
        TComponent* component = saved.SavedObject.Get();
        if (saved.SavedClass == "TSpeedButton" || saved.SavedClass == "TMenuItem") {
            if (auto* button = dynamic_cast<TSpeedButton*>(component))
                button->SetEnabled(saved.Enabled);
            else if (auto* item = dynamic_cast<TMenuItem*>(component))
                item->SetEnabled(saved.Enabled);
        } else if (saved.SavedClass == "TDBGrid") {
            if (auto* grid = dynamic_cast<TDBGrid*>(component))
                grid->SetReadOnly(saved.ReadOnly);
        }
    }
    SavedObjects.clear();
    SavedObjectsCount = 0;
}

// Slot 0 takes the show handler, which is then detached; each speed button but B_Sair, each
// menu item but Sair1 and each data grid, by exact class in component order, takes the next.
void TF_DetailGrid5::GravaEstados()
{
    // The list is reset to a single slot for the show handler before any components are recorded.
    SavedObjects.assign(1, TSavedObject{});
    SavedObjects.front().OnShow = OnShow;
    OnShow = nullptr;
    SavedObjectsCount = 1;
    for (int i = 0; i < ComponentCount(); ++i) {
        TComponent* component = Components(i);
        const char* className = component->ClassName();
        if (std::strcmp(className, "TSpeedButton") == 0 && component != B_Sair) {
            auto* button = dynamic_cast<TSpeedButton*>(component);
            // Each control's earlier state is recorded before it is disabled or made read-only.
            Record(component, className, button->Enabled(), false);
            button->SetEnabled(false);
        } else if (std::strcmp(className, "TMenuItem") == 0 && component != Sair1) {
            auto* item = dynamic_cast<TMenuItem*>(component);
            Record(component, className, item->Enabled(), false);
            item->SetEnabled(false);
        } else if (std::strcmp(className, "TDBGrid") == 0) {
            auto* grid = dynamic_cast<TDBGrid*>(component);
            // A grid records only its read-only state, and its enabled value is unused.
            Record(component, className, false, grid->ReadOnly());
            grid->SetReadOnly(true);
        }
    }
}

void TF_DetailGrid5::Record(TComponent* component, const char* className, bool enabled, bool readOnly)
{
    // Each call appends one slot and raises the count, keeping SavedObjectsCount equal to the
    // list's size.
    TSavedObject& saved = SavedObjects.emplace_back();
    saved.SavedObject = component;
    saved.SavedClass = className;
    saved.Enabled = enabled;
    saved.ReadOnly = readOnly;
    ++SavedObjectsCount;
}
