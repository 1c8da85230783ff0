/*
 * Runs a search dialog that returns a list of values. The constructor builds the extra controls
 * and an eleven-column grid, lays them out, and binds the events once every control exists. Open
 * drives one run: Prepara reads parametrosPesquisa, opens the wrapped query and binds the grid
 * columns by position, ShowModal lets the user search and mark, and at OK LeResultado copies the
 * result column into a string list. Every search reopens the query from the caller's SELECT, and
 * SEL marks are edited only in the query's cached rows.
 */
#include "framework/C_PesquisaGlobal5Report.h"

#include "platform/core/Exceptions.h"
#include "platform/core/TextUtils.h"
#include "platform/data/TQuery.h"
#include "platform/data/TUpdateSQL.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/ShortCut.h"
#include "platform/ui/StockGlyphs.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TMenuItem.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TPopupMenu.h"
#include "platform/ui/TRadioButton.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TToolBar.h"
#include "platform/ui/TcxCustomDrawCellInfo.h"
#include "platform/ui/TcxGrid.h"
#include "platform/ui/TcxGridDBColumn.h"
#include "platform/ui/TcxGridDBTableView.h"

// Cleared by the destructor only when it still points at the instance being destroyed.
TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report = nullptr;

namespace {

// Grid columns: the check column, nine shown, the active flag.
constexpr int kGridColumns = 11;
constexpr int kLastShown = 9;
// Grid positions 1 to kLastShown hold the data columns; kAtivo is grdAtivo, which is created last.
constexpr int kAtivo = 10;
constexpr TColor kSelectedRow = RGB(10, 36, 106);

// Keeps the grid from following a walk over the rows; the grid shows the data set afresh after.
class ControlsDisabled {
public:
    // The destructor re-enables the controls, so a walk that ends with an exception still leaves
    // the grid following the data set.
    explicit ControlsDisabled(TDataSet& dataSet) : dataSet_(dataSet) { dataSet_.DisableControls(); }
    ~ControlsDisabled() { dataSet_.EnableControls(); }
    ControlsDisabled(const ControlsDisabled&) = delete;
    ControlsDisabled& operator=(const ControlsDisabled&) = delete;

private:
    TDataSet& dataSet_;
};

TSpeedButton* MarkButton(TWinControl* parent, std::string_view name, std::string_view hint, TStockGlyph glyph)
{
    auto* button = new TSpeedButton(parent, name);
    button->SetFlat(true);
    button->SetHint(hint);
    button->SetShowHint(true);
    button->SetGlyph(StockGlyphs::Get(glyph));
    return button;
}

// upperName must already be upper case, because each name is upper-cased before the compare.
// Example: {"sel", "CODIGO"} with "SEL" gives 0, and no match gives -1.
int IndexOfUpper(const TStringList& names, const std::string& upperName)
{
    for (int i = 0; i < names.Count(); ++i)
        if (UpperCase(names[i]) == upperName) return i;
    return -1;
}

// A value as the text the list holds: a NULL value has none.
std::string Texto(const TField& field)
{
    // Throwing here stops LeResultado at a NULL value, and Open catches it.
    if (field.IsNull()) throw EVariantError("Could not convert variant of type (Null) into type (String)");
    return field.AsString();
}

}  // namespace

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(TComponent* owner)
    : TF_PesquisaBase(owner, "F_PesquisaGlobal5Report", "ToolBar2"), UPD_Query(std::make_unique<TUpdateSQL>())
{
    ToolBar2 = ToolBar();
    BuildComponents();
    BuildGrid();
    LayOut();
    // Runs last, because the handlers it binds belong to controls the earlier steps create.
    BindEvents();
}

TF_PesquisaGlobal5Report::~TF_PesquisaGlobal5Report()
{
    if (F_PesquisaGlobal5Report == this) F_PesquisaGlobal5Report = nullptr;
}

void TF_PesquisaGlobal5Report::BuildComponents()
{
    AddColumnSearch(kStartFirstOperators);
    ComboBox2->SetFontStyle(0);
    B_Localiza = AddToolBarSearchButton();
    B_Tabela = new TSpeedButton(ToolBar2, "B_Tabela");
    B_Tabela->SetCaption("&Tabela");
    B_Tabela->SetFlat(true);
    B_Tabela->SetFontStyle(fsBold);
    B_Tabela->SetFontColor(clNavy);
    B_Tabela->SetVisible(false);
    pnlAtivo = new TPanel(Panel1, "pnlAtivo");
    pnlAtivo->SetBevelOuter(TBevelCut::bvNone);
    pnlAtivo->SetVisible(false);
    chkAtivos = new TCheckBox(pnlAtivo, "chkAtivos");
    chkAtivos->SetCaption("Ativos");
    chkAtivos->SetChecked(true);
    chkInativos = new TCheckBox(pnlAtivo, "chkInativos");
    chkInativos->SetCaption("Inativos");

    pnlMultiplasSelecao = new TPanel(this, "pnlMultiplasSelecao");
    pnlMultiplasSelecao->SetAlign(TAlign::alBottom);
    b_SelecionarTodos = MarkButton(pnlMultiplasSelecao, "b_SelecionarTodos", "Selecionar Todos", TStockGlyph::SelectAll);
    b_DesmarcarTodos = MarkButton(pnlMultiplasSelecao, "b_DesmarcarTodos", "Desmarcar Todos", TStockGlyph::SelectNone);
    b_InverterSelecao = MarkButton(pnlMultiplasSelecao, "b_InverterSelecao", "Inverter Seleção", TStockGlyph::Invert);

    Pesquisar1->SetCaption("&Localizar");
    Localizar1 = PopupMenu2->Add("Localizar1", "Localizar", ShortCut(VK_RETURN, 0));
    SetPopupMenu(PopupMenu1);
    Word_Search->SetPopupMenu(PopupMenu2);
    // With cached updates, the Edit and Post of SEL by MarcaTodas and by the double click stay in
    // the query's cache, with UPD_Query as its update object.
    Query->SetCachedUpdates(true);
    Query->SetUpdateObject(UPD_Query.get());
}

void TF_PesquisaGlobal5Report::BuildGrid()
{
    cxGrid1 = new TcxGrid(this, "cxGrid1");
    cxGrid1->SetAlign(TAlign::alClient);
    cxGrid1DBTableView1 = new TcxGridDBTableView(cxGrid1, "cxGrid1DBTableView1");
    cxGrid1DBTableView1->SetDataSource(DataSource1.get());
    cxGrid1DBTableView1->SetGroupByBox(false);
    cxGrid1DBTableView1->SetInserting(false);
    cxGrid1DBTableView1->SetDeleting(false);
    grdColunSelecionado = cxGrid1DBTableView1->CreateColumn("grdColunSelecionado", {});
    grdColunSelecionado->SetCheckBox("1", "0");
    grdColunSelecionado->SetWidth(41);
    grdColunSelecionado->SetHeaderAlignmentHorz(TAlignment::taCenter);
    for (int i = 1; i <= kLastShown; ++i) {
        TcxGridDBColumn* column = cxGrid1DBTableView1->CreateColumn(
            "cxGrid1DBTableView1Column" + std::to_string(i + 1), {});
        column->SetEditing(false);
        column->SetHeaderAlignmentHorz(TAlignment::taCenter);
    }
    cxGrid1DBTableView1->Columns(1)->SetMinWidth(50);
    // Made after the nine data columns, so its position is kAtivo, which VinculaColunas relies on
    // when it binds by position.
    grdAtivo = cxGrid1DBTableView1->CreateColumn("grdAtivo", {});
    grdAtivo->SetEditing(false);
    grdAtivo->SetVisible(false);
}

void TF_PesquisaGlobal5Report::BindEvents()
{
    OnCreate = [this](TComponent* Sender) { FormCreate(Sender); };
    OnShow = [this](TComponent* Sender) { FormShow(Sender); };
    OnCloseQuery = [this](TComponent* Sender, bool& CanClose) { FormCloseQuery(Sender, CanClose); };
    B_Localiza->OnClick = [this](TComponent* Sender) { B_LocalizaClick(Sender); };
    chkAtivos->OnClick = [this](TComponent* Sender) { chkAtivosClick(Sender); };
    chkInativos->OnClick = [this](TComponent* Sender) { chkInativosClick(Sender); };
    Localizar1->OnClick = [this](TComponent* Sender) { Localizar1Click(Sender); };
    cxGrid1DBTableView1->OnDblClick = [this](TComponent* Sender) { cxGrid1DBTableView1DblClick(Sender); };
    cxGrid1DBTableView1->OnCustomDrawCell = [this](TcxGridDBTableView* Sender, TcxCustomDrawCellInfo& Info,
                                                   bool& Done) { cxGrid1DBTableView1CustomDrawCell(Sender, Info, Done); };
    b_SelecionarTodos->OnClick = [this](TComponent* Sender) { b_SelecionarTodosClick(Sender); };
    b_DesmarcarTodos->OnClick = [this](TComponent* Sender) { b_DesmarcarTodosClick(Sender); };
    b_InverterSelecao->OnClick = [this](TComponent* Sender) { b_InverterSelecaoClick(Sender); };
}

void TF_PesquisaGlobal5Report::LayOut()
{
    SetPosition(TPosition::poDesigned);
    SetBounds(209, 128, 526, 380);
    SetClientWidth(526);
    SetClientHeight(380);
    Panel_ToolBar->SetHeight(44);
    ToolBar2->SetButtonSize(64, 40);
    // The four buttons match the tool bar's 64 by 40 button size; B_Localiza is then widened to
    // 72.
    for (TSpeedButton* button : {B_OK, B_Cancela, B_Localiza, B_Tabela}) {
        button->SetLayout(TButtonLayout::blGlyphTop);
        button->SetBounds(0, 0, 64, 40);
    }
    B_Localiza->SetWidth(72);
    // 66 fits the search rows. Prepara raises it to 88 when pnlAtivo shows, since pnlAtivo starts
    // at top 64 and, at 22 high, ends at 86.
    Panel1->SetHeight(66);
    ComboBox1->SetBounds(8, 8, 170, 21);
    ComboBox2->SetBounds(184, 8, 110, 21);
    Word_Search->SetBounds(8, 37, 286, 21);
    RadioMaiuscula->SetBounds(406, 6, 110, 18);
    RadioMinuscula->SetBounds(406, 24, 110, 18);
    RadioIdentico->SetBounds(406, 42, 110, 18);
    pnlAtivo->SetBounds(8, 64, 286, 22);
    chkAtivos->SetBounds(0, 2, 80, 18);
    chkInativos->SetBounds(88, 2, 90, 18);
    pnlMultiplasSelecao->SetHeight(30);
    b_SelecionarTodos->SetBounds(4, 2, 28, 26);
    b_DesmarcarTodos->SetBounds(34, 2, 28, 26);
    b_InverterSelecao->SetBounds(64, 2, 28, 26);
}

TWinControl* TF_PesquisaGlobal5Report::Grade() const
{
    return cxGrid1;
}

void TF_PesquisaGlobal5Report::LimpaParametros()
{
    // A fresh value resets every member: an empty SELECT, ResultField 1, DefaultField 2,
    // DefaultOperator 3, no active column and single mode.
    parametrosPesquisa = TParametrosPesquisa{};
}

void TF_PesquisaGlobal5Report::AbreConsulta()
{
    Query->Close();
    Query->SQL().Assign(sql_markers::WrapAliased(parametrosPesquisa.Sql));
    Query->Open();
}

std::unique_ptr<TStringList> TF_PesquisaGlobal5Report::Open()
{
    std::unique_ptr<TStringList> result;
    try {
        // Closes Query when the block ends, also on a failure, before the catch runs.
        CloseOnExit closeAtEnd(*Query);
        Prepara();
        // The dialog's FormShow runs the first search.
        if (ShowModal() == mrOk) {
            result = std::make_unique<TStringList>();
            LeResultado(*result);
            // The reset happens here rather than in FormCloseQuery, which keeps the parameters at
            // OK because LeResultado still reads ResultField and the mode.
            LimpaParametros();
        }
    } catch (const std::exception&) {
        LimpaParametros();
    }
    return result;
}

void TF_PesquisaGlobal5Report::Prepara()
{
    TParametrosPesquisa& p = parametrosPesquisa;
    const bool multi = p.utilizaMultiplasSelecao;
    pnlMultiplasSelecao->SetVisible(multi);
    grdColunSelecionado->SetVisible(multi);
    if (p.nomeCampoAtivo.empty() && UpperCase(p.Sql).find("ATIVO") != std::string::npos) p.nomeCampoAtivo = "ATIVO";
    // Searches and cell drawing read this copy.
    campoAtivo_ = p.nomeCampoAtivo;
    pnlAtivo->SetVisible(!campoAtivo_.empty());
    Panel1->SetHeight(campoAtivo_.empty() ? 66 : 88);
    AbreConsulta();
    B_Localiza->SetVisible(true);
    Panel1->SetVisible(true);
    Pesquisar1->SetEnabled(true);
    TStringList names = VinculaColunas(multi);
    ComboBox1->SetItems(names);
    // DefaultField and DefaultOperator count from 1, so the default 2 selects the second search
    // column, item index 1.
    ComboBox1->SetItemIndex(p.DefaultField.AsInteger() - 1);
    ComboBox2->SetItemIndex(p.DefaultOperator.AsInteger() - 1);
    SetTag(1);
}

TStringList TF_PesquisaGlobal5Report::VinculaColunas(bool multi)
{
    TStringList names;
    Query->GetFieldNames(names);
    // In multi-selection mode, query field 0 (SEL) goes into the check column at position 0. In
    // single mode, field 0 goes to position 1 and position 0 stays unbound.
    const int first = multi ? 0 : 1;
    // Example: single mode with 11 fields gives 12 > 11 and raises "List index out of bounds
    // (11)"; 10 fields fill positions 1 to 10.
    if (first + names.Count() > kGridColumns)
        throw EListError("List index out of bounds (" + std::to_string(first + names.Count() - 1) + ")");
    for (int position = 0; position < kGridColumns; ++position) {
        const int field = position - first;
        const bool bound = field >= 0 && field < names.Count();
        // Positions past the query's fields get no field, except position 10, which gets the
        // active column. Example, single mode with CODIGO, NOME, ATIVO: positions 1 to 3 are
        // bound, 4 to 9 are empty, and 10 is ATIVO.
        const std::string name = bound ? names[field] : position == kAtivo ? campoAtivo_ : std::string();
        cxGrid1DBTableView1->Columns(position)->SetFieldName(name);
    }
    // SEL is found by name in any case, and its index is into the query's fields, as Marcada and
    // MarcaTodas use it.
    posicaoSel_ = multi ? IndexOfUpper(names, "SEL") : -1;
    const int ativo = campoAtivo_.empty() ? -1 : IndexOfUpper(names, UpperCase(campoAtivo_));
    // Dropped so the active column is neither offered as a search column nor counted as shown.
    if (ativo >= 0) names.Delete(ativo);
    const int shown = names.Count();
    for (int position = 1; position <= kLastShown; ++position)
        cxGrid1DBTableView1->Columns(position)->SetVisible(position - first < shown);
    AjustaLarguras(shown);
    if (multi) {
        grdColunSelecionado->SetCaption({});
        // Raised after the columns are bound; Open's catch then ends the run with no list.
        if (posicaoSel_ < 0) throw EDatabaseError("Field 'SEL' not found");
        // SEL is dropped so the returned names, the search columns, are the data columns only.
        names.Delete(IndexOfUpper(names, "SEL"));
    }
    return names;
}

void TF_PesquisaGlobal5Report::AjustaLarguras(int shown)
{
    // Up to three columns stretch to the grid's width; more columns get the width their contents
    // need.
    if (shown <= 3)
        cxGrid1DBTableView1->SetColumnAutoWidth(true);
    else
        cxGrid1DBTableView1->ApplyBestFit();
}

void TF_PesquisaGlobal5Report::LeResultado(TStringList& list)
{
    const int field = parametrosPesquisa.ResultField.AsInteger();
    if (!parametrosPesquisa.utilizaMultiplasSelecao) {
        // In single mode, ResultField counts from 1 over the query's fields, so 1 reads field 0 of
        // the current row.
        list.Add(Texto(Query->Fields(field - 1)));
        return;
    }
    Query->First();
    if (Query->RecordCount() == 1) {
        // This uses Fields(field), not field - 1: SEL takes field 0, so ResultField 1 reads field
        // 1, the first column after SEL.
        list.Add(Texto(Query->Fields(field)));
        return;
    }
    // The walk leaves the query past its last row; the grid follows the data set again once quiet
    // is destroyed.
    const ControlsDisabled quiet(*Query);
    for (Query->First(); !Query->Eof(); Query->Next())
        if (Marcada()) list.Add(Texto(Query->Fields(field)));
}

bool TF_PesquisaGlobal5Report::Marcada() const
{
    return Query->Fields(posicaoSel_).AsString() == "1";
}

void TF_PesquisaGlobal5Report::FormCreate(TComponent*)
{
    LimpaParametros();
}

void TF_PesquisaGlobal5Report::FormShow(TComponent*)
{
    FocusByTag();
    // Each show starts with active rows only, whatever the last run left.
    chkInativos->SetChecked(false);
    chkAtivos->SetChecked(true);
    B_LocalizaClick(this);
}

void TF_PesquisaGlobal5Report::FormCloseQuery(TComponent*, bool&)
{
    // At OK the parameters stay for LeResultado, and Open resets them afterwards.
    if (ModalResult() != mrOk) LimpaParametros();
}

void TF_PesquisaGlobal5Report::B_LocalizaClick(TComponent*)
{
    // With the active-flag boxes shown, clearing both boxes is refused before any search.
    if (pnlAtivo->Visible() && !chkAtivos->Checked() && !chkInativos->Checked()) {
        MessageDlg("Informe uma das situações, \"Ativo\" ou \"Inativo\" !", TMsgDlgType::mtInformation, mbOK);
        return;
    }
    // Built afresh from the caller's SELECT, so reopening the query drops the marks made before.
    sql_markers::Lines lines = sql_markers::WrapAliased(parametrosPesquisa.Sql);
    sql_markers::ApplySearch(lines, SearchLine());
    // Appended after the search; LinhaAtivo gives an empty line when both boxes are checked.
    if (pnlAtivo->Visible()) lines.push_back(LinhaAtivo());
    Reopen(lines);
    SingleHit();
}

std::string TF_PesquisaGlobal5Report::LinhaAtivo() const
{
    // Example with ATIVO: only Ativos gives " AND ATIVO = 1 ", only Inativos gives " AND ATIVO = 0
    // ", and both give no restriction.
    if (chkAtivos->Checked() && !chkInativos->Checked()) return " AND " + campoAtivo_ + " = 1 ";
    if (chkInativos->Checked() && !chkAtivos->Checked()) return " AND " + campoAtivo_ + " = 0 ";
    return {};
}

void TF_PesquisaGlobal5Report::chkAtivosClick(TComponent* Sender)
{
    B_LocalizaClick(Sender);
}

void TF_PesquisaGlobal5Report::chkInativosClick(TComponent* Sender)
{
    B_LocalizaClick(Sender);
}

void TF_PesquisaGlobal5Report::Localizar1Click(TComponent*)
{
    SearchThenFocusGrid();
}

void TF_PesquisaGlobal5Report::MarcaTodas(int (*mark)(const TField& sel))
{
    // A closed or empty query has no rows to mark.
    if (!Query->Active() || Query->IsEmpty()) return;
    const TBookmark current = Query->GetBookmark();
    {
        const ControlsDisabled quiet(*Query);
        TField& sel = Query->Fields(posicaoSel_);
        for (Query->First(); !Query->Eof(); Query->Next()) {
            Query->Edit();
            sel.SetAsInteger(mark(sel));
            Query->Post();
        }
        // Returns while controls are still off, so the grid shows the old current row once quiet
        // re-enables them.
        Query->GotoBookmark(current);
    }
}

void TF_PesquisaGlobal5Report::b_SelecionarTodosClick(TComponent*)
{
    MarcaTodas([](const TField&) { return 1; });
}

void TF_PesquisaGlobal5Report::b_DesmarcarTodosClick(TComponent*)
{
    MarcaTodas([](const TField&) { return 0; });
}

void TF_PesquisaGlobal5Report::b_InverterSelecaoClick(TComponent*)
{
    // 0 becomes 1, while 1, any other number or NULL becomes 0. Example: 0, 1, NULL give 1, 0, 0.
    MarcaTodas([](const TField& sel) { return !sel.IsNull() && sel.AsFloat() == 0 ? 1 : 0; });
}

void TF_PesquisaGlobal5Report::cxGrid1DBTableView1DblClick(TComponent*)
{
    if (!Query->Active() || Query->IsEmpty()) return;
    if (parametrosPesquisa.utilizaMultiplasSelecao) {
        // The double-clicked row is marked, so it is among the values returned at OK.
        Query->Edit();
        Query->Fields(posicaoSel_).SetAsInteger(1);
        Query->Post();
    }
    B_OK->Click();
}

void TF_PesquisaGlobal5Report::cxGrid1DBTableView1CustomDrawCell(TcxGridDBTableView*, TcxCustomDrawCellInfo& Info,
                                                                  bool&)
{
    if (Info.Selected) {
        Info.TextColor = clWhite;
        Info.BrushColor = kSelectedRow;
    } else {
        // With the active-flag boxes shown, a row whose hidden grdAtivo text is not "1" is drawn
        // in red.
        Info.TextColor = pnlAtivo->Visible() && Info.DisplayText(grdAtivo) != "1" ? clRed : clBlack;
    }
    Info.FillRect();
}
