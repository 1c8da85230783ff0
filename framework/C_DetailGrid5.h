#pragma once

#include "platform/ui/ComponentRef.h"
#include "platform/ui/TForm.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class TBevel;
class TColumn;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TQuery;
class TSpeedButton;
class TToolBar;
class TToolButton;
class TsiLang;

// One recorded state of the read-only mode. Slot 0 holds only the detached show handler;
// every later slot one control: a speed button or menu item with its enabled state, or a data
// grid with its read-only setting. OnEnter, OnExit and OnKeyDown are never recorded.
struct TSavedObject {
    ComponentRef<TComponent> SavedObject;
    std::string SavedClass;
    bool Enabled = false;
    bool ReadOnly = false;
    TNotifyEvent OnShow;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyEvent OnKeyDown;
};

// The record grows as controls are recorded: every speed button, menu item and data grid of
// the window gets its slot, however many the window has.
using TSavedObjects = std::vector<TSavedObject>;

// The framework's base record editor. A list window keeps one for its lifetime and opens it
// modally on its own main query, which the editor never owns: on a new row (NovoRegistro),
// on the current row (AlteraRegistro), for viewing only (ConsultaRegistro); ExcluiRegistro
// deletes the current row. Saving goes through the query's cached updates inside a
// transaction, with the OnCommit hook called inside it; the rights are read on every new or
// alter call, and a user who may not update gets a read-only view.
//
// A module's editor derives from it: it adds its data controls on the list's data source and
// rebinds the events it handles itself to handlers of the same names that call this class's
// first (as TF_EntryGrid5 shows). Between calls the editor is hidden and keeps MainTable, the
// rights, the recorded states and the hooks.
class TF_DetailGrid5 : public TForm {
public:
    explicit TF_DetailGrid5(TComponent* owner, std::string_view name = "F_DetailGrid5");
    ~TF_DetailGrid5() override;

    const char* ClassName() const override { return "TF_DetailGrid5"; }

    TPanel* Panel_ToolBar;
    TPanel* Panel_TopToolBar;
    TToolBar* ToolBar1;
    TBevel* Bevel_Panel;
    TToolButton* Template_Separator1;
    TSpeedButton* B_Novo;
    TSpeedButton* B_Grava;
    TToolButton* Template_Separator2;
    TSpeedButton* B_Sair;
    TPopupMenu* PopupMenu1;
    TMenuItem* Novo1;
    TMenuItem* Grava1;
    TMenuItem* N1;
    TMenuItem* Sair1;
    // For derived editors' grids; attached to no control here.
    TPopupMenu* PopupMenu2;
    TMenuItem* Adiciona1;
    TMenuItem* Modifica1;
    TMenuItem* Exclui1;
    TsiLang* siLang_F_DetailGrid5;

    // For derived editors; the editor's own operations leave it alone.
    std::string LogKorva;
    // States recorded by the read-only mode; SavedObjectsCount counts the slots in use, slot 0
    // included (0: nothing recorded).
    TSavedObjects SavedObjects;
    int SavedObjectsCount = 0;
    // The next activation enters the read-only mode.
    bool SaveObjectsNow = false;
    // The query being edited, set by every entry operation; none until the first. Not owned.
    TQuery* MainTable = nullptr;
    // For derived editors; the editor's own operations leave it alone.
    int ButtonResult = mrNone;
    // The control focused when the window is shown. Not owned.
    ComponentRef<TWinControl> FirstTabField;
    // Run inside the transaction of a save (false) or a delete (true), after the change is
    // applied; a failure rolls the transaction back. OnCancel is never called.
    std::function<void(bool)> OnCommit;
    std::function<void()> OnCancel;
    // The user may not insert, update, delete (true: denied); read by NovoRegistro and
    // AlteraRegistro.
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;

    // Reads the rights, gives back every recorded state, inserts a row, shows the editor
    // modally and cancels the row when it is still unsaved. A failing rights query raises
    // before anything else changes but MainTable.
    void NovoRegistro(TQuery* MTable);
    // Reads the rights, gives back every recorded state, arms the read-only mode when updating
    // is denied, puts the current row in edit (an empty query inserts one), shows modally and
    // cancels an unsaved edit.
    void AlteraRegistro(TQuery* MTable);
    // Shows the current row modally with saving and new-row switched off, as the caller left
    // the query; the show handler is put back when a read-only view detached it.
    void ConsultaRegistro(TQuery* MTable);
    // Deletes the current row in a transaction when `Pergunta` and the user answers Yes to
    // IDS_0, or without asking when `Retorno` is mrYes; any other answer changes nothing. On
    // failure the transaction is rolled back, the row comes back and the error goes on.
    void ExcluiRegistro(TQuery* MTable, bool Pergunta, int Retorno);

    // Building blocks on MainTable.
    void Novo();
    void Altera();
    // Posts the row and applies the cached updates in a transaction (started unless one is
    // open on the connection, and committed either way), OnCommit(false) inside it, then
    // commits the cache. On failure the transaction is rolled back, the row is back in edit
    // with the typed values, and the error goes on.
    void Grava();
    // Discards every cached update of MainTable, a pending edit included.
    void Cancela();
    // Makes a focused data edit hand its text to its field and runs its exit handler once;
    // the handler and the focus are given back on every path.
    void ExecutaOnExit();
    // Orders the query behind a derived editor's TDBGrid by the clicked column (ascending).
    void CliqueTitulo(TColumn* Column);

    void B_NovoClick(TComponent* Sender);
    void B_GravaClick(TComponent* Sender);
    void B_SairClick(TComponent* Sender);
    void Novo1Click(TComponent* Sender);
    void Grava1Click(TComponent* Sender);
    void Sair1Click(TComponent* Sender);
    void FormCreate(TComponent* Sender);
    void FormShow(TComponent* Sender);
    // Enter moves on, except in a data grid (next column) and in a memo (a line break).
    void FormKeyPress(TComponent* Sender, char16_t& Key);
    // Enters the read-only mode when SaveObjectsNow is set.
    void FormActivate(TComponent* Sender);
    // The save question (IDS_1: Yes saves, No discards, Cancel keeps the window open), asked
    // when MainTable holds a change and the user may update.
    void FormClose(TComponent* Sender, TCloseAction& Action);

private:
    void BuildToolBar();
    void BuildMenus();
    void BuildLanguageTable();
    void BindEvents();
    void LeDireitos();
    // Gives back every recorded state (show handler, enabled states, read-only settings) and
    // empties the record.
    void DevolveEstados();
    void GravaEstados();
    void Record(TComponent* component, const char* className, bool enabled, bool readOnly);
    // After a modal show: an insert or edit still pending is cancelled.
    void CancelaPendente();
    // Runs `change` on MainTable inside the save or delete frame.
    void Transacao(const std::function<void()>& change, bool exclusao);
};
