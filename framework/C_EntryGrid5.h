#pragma once

#include "framework/U_FiltroGlobal2.h"
#include "platform/ui/ComponentRef.h"
#include "platform/ui/TForm.h"

#include <memory>
#include <string_view>

class TBevel;
class TColumn;
class TDataSet;
class TDataSource;
class TDBGrid;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TQuery;
class TSpeedButton;
class TToolBar;
class TToolButton;
class TUpdateSQL;
class TcxGridDBBandedTableView;
class TcxGridDBColumn;
class TcxGridDBTableView;
class TsiLang;

// The framework's base list window: a window over its main query MainTable, with a tool bar
// and a context menu to create, alter, delete, locate, filter and print the listed records,
// and two handlers that order the list by a clicked column title. Buttons follow the user's
// rights, read at every show, and whether the list has a current record.
//
// A module's list derives from it as from any window: its constructor adds the grid on
// DS_MainTable, gives MainTable its text (the marker lines "/* Clausula WHERE */" and
// "/* Clausula ORDER BY */" where the filter and the title ordering are to write) and
// UPD_MainTable its statements, binds B_Novo, and rebinds the events it handles itself to
// handlers of the same names that call this class's first:
//
//     TF_Pacotes::TF_Pacotes(TComponent* owner) : TF_EntryGrid5(owner, "F_Pacotes")
//     {
//         B_Novo->OnClick = [this](TComponent* Sender) { B_NovoClick(Sender); };
//         B_Altera->OnClick = [this](TComponent* Sender) { B_AlteraClick(Sender); };
//     }
//     void TF_Pacotes::B_AlteraClick(TComponent* Sender)
//     {
//         TF_EntryGrid5::B_AlteraClick(Sender);
//         F_PacotesDetalhes->AlteraRegistro(MainTable.get());
//     }
//
// It also sets the grid the print button lists (Grid, cxGridTV or cxGridBandTV) and may bind
// CliqueTitulo or CliqueTituloCxGrid to its grid's title clicks.
class TF_EntryGrid5 : public TForm {
public:
    explicit TF_EntryGrid5(TComponent* owner, std::string_view name = "F_EntryGrid5");
    ~TF_EntryGrid5() override;

    const char* ClassName() const override { return "TF_EntryGrid5"; }

    TPanel* Template_Panel1;
    TPanel* Panel_ToolBar;
    TPanel* Panel_TopToolBar;
    TToolBar* ToolBar1;
    TBevel* Bevel_Panel;
    TToolButton* Template_Separator1;
    TSpeedButton* B_Novo;
    TSpeedButton* B_Altera;
    TSpeedButton* B_Exclui;
    TToolButton* Template_Separator2;
    TSpeedButton* B_Localiza;
    TSpeedButton* B_Pesquisa_Principal;
    TSpeedButton* B_Filtro;
    TSpeedButton* B_Print;
    TToolButton* Template_Separator3;
    TSpeedButton* B_Sair;
    TPopupMenu* PopupMenu1;
    TMenuItem* Novo1;
    TMenuItem* Altera1;
    TMenuItem* Exclui1;
    TMenuItem* N1;
    TMenuItem* Filtro1;
    TMenuItem* Imprime1;
    TMenuItem* N2;
    TMenuItem* Sair1;
    TsiLang* siLang_F_EntryGrid5;

    // Not components of the window layer: owned here, named as the window names them.
    // MainTable runs with cached updates through UPD_MainTable; the derived window gives both
    // their texts. The kept criteria of the filter (Q_Criterio_Filtro2) live in memory only.
    std::unique_ptr<TQuery> MainTable;
    std::unique_ptr<TUpdateSQL> UPD_MainTable;
    std::unique_ptr<TDataSource> DS_MainTable;
    std::unique_ptr<TQuery> Q_Criterio_Filtro2;
    std::unique_ptr<TUpdateSQL> Upd_Criterio;

    // The criteria filter dialog while B_FiltroClick runs.
    ComponentRef<TF_FiltroGlobal2> F_FiltroGlobal2;

    // The user may not insert, update, delete (true: denied); read at every show.
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;

    // The grid the print button lists, set by the derived window; none in the base window.
    ComponentRef<TDBGrid> Grid;
    ComponentRef<TcxGridDBTableView> cxGridTV;
    ComponentRef<TcxGridDBBandedTableView> cxGridBandTV;

    // Recomputes which buttons and menu items are enabled (rules in the source).
    void Ativa_Desativa_Botoes();
    // Orders the query behind a TDBGrid by the clicked column: the lines from the ORDER marker
    // on are replaced by the ORDER marker and "ORDER BY" with the quoted field name (the WHERE
    // marker added first when the text has none), and the query opens again under the
    // hourglass. A failing reopen leaves the query closed with the new text and goes on.
    void CliqueTitulo(TColumn* Column);
    // The same for the header click of a table view (plain or banded), ordering by the clicked
    // column: "DESC" when its sort order is ascending as the click arrives (the view turns it
    // to descending just after), "ASC" otherwise.
    void CliqueTituloCxGrid(TcxGridDBTableView* pGrid, TcxGridDBColumn* Column);
    // Replaces the rows of `target` (a criteria query, reopened empty) by a copy of the rows of
    // `source`, field by field at the same positions; `source` ends after its last row.
    void CopiaCriterios(TQuery* target, TQuery* source);
    // The grid the print button lists: the first of Grid, cxGridTV and cxGridBandTV that is
    // set, or none.
    TComponent* GradeImpressao() const;

    void FormCreate(TComponent* Sender);
    // Opens the kept criteria empty, handles the pending messages, reads the rights, opens
    // MainTable and updates the buttons. A failing rights query leaves MainTable closed.
    void FormShow(TComponent* Sender);
    // Closes the kept criteria, so they end with the window's closing.
    void FormClose(TComponent* Sender, TCloseAction& Action);
    void FormDestroy(TComponent* Sender);
    // Enter, for the key presses the window itself receives (key preview is off): in a
    // TDBGrid the next column, the grid receiving the key too; anywhere else the key is
    // consumed and the focus moves on.
    void FormKeyPress(TComponent* Sender, char16_t& Key);
    void MainTableAfterOpen(TDataSet& DataSet);
    void MainTableAfterPost(TDataSet& DataSet);
    void MainTableAfterDelete(TDataSet& DataSet);
    // Do nothing here; derived windows call them first from their own handlers.
    void B_AlteraClick(TComponent* Sender);
    void B_ExcluiClick(TComponent* Sender);
    // No control of the window keeps the focus.
    void B_LocalizaClick(TComponent* Sender);
    // The criteria filter over MainTable: a dialog made for this click starts from the kept
    // criteria; they are replaced by the dialog's rows only when the filter applied. The dialog
    // is released on every way out.
    void B_FiltroClick(TComponent* Sender);
    // The listing of GradeImpressao(), titled with IDS_0 and the window's caption, in the print
    // preview; the report is freed when the preview closes, also when building it fails.
    // Nothing happens while no grid is set.
    void B_PrintClick(TComponent* Sender);
    void B_SairClick(TComponent* Sender);
    // Each clicks its button (its action runs even while the button is disabled; the menu
    // item itself runs only while enabled).
    void Novo1Click(TComponent* Sender);
    void Altera1Click(TComponent* Sender);
    void Exclui1Click(TComponent* Sender);
    void Filtro1Click(TComponent* Sender);
    void Imprime1Click(TComponent* Sender);
    void Sair1Click(TComponent* Sender);

private:
    void BuildToolBar();
    void BuildMenu();
    void BuildLanguageTable();
    void BuildQueries();
    void BindEvents();
};
