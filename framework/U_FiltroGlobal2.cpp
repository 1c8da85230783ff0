/*
 * Provides the filter window that edits a list of selection criteria and applies them to a
 * caller's query. The constructor builds the cached criteria query with its update statements, the
 * tool bar, the header with an insert and delete navigator, and an 8-row control grid whose combos
 * and edits bind to the criterion fields. Filtro fills the field list from the target query, saves
 * its parameter values and shows the window modally. On OK, Aplica turns the rows into conditions
 * and opens a trial copy of the rewritten text, and only after that succeeds does it replace and
 * reopen the target. OK ends true only when the target was reopened.
 */
#include "framework/U_FiltroGlobal2.h"

#include "framework/FilterCriteria.h"
#include "framework/FrameworkSql.h"
#include "framework/SqlMarkers.h"
#include "framework/ToolBarStrip.h"
#include "platform/core/TextUtils.h"
#include "platform/data/TDataSource.h"
#include "platform/data/TField.h"
#include "platform/data/TQuery.h"
#include "platform/data/TUpdateSQL.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/HourglassCursor.h"
#include "platform/ui/TDBComboBox.h"
#include "platform/ui/TDBCtrlGrid.h"
#include "platform/ui/TDBEdit.h"
#include "platform/ui/TDBNavigator.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TToolBar.h"

namespace {

constexpr const char* kErroCriterio = "Erro no Critério de Seleção!";
constexpr const char* kDataInvalida = "Data Inválida!\n\rFormato válido : DD/MM/AAAA";

// The filtered query's parameter values go back by position after every change of a text.
void AssignByPosition(TParams& params, const std::vector<TParam>& values)
{
    // Pairs values by index, not by name, up to the shorter count, so 3 saved values and 2
    // parameters copy only the first two; a saved type of ftUnknown leaves the target's type as it
    // is.
    for (int i = 0; i < params.Count() && i < static_cast<int>(values.size()); ++i) {
        const TParam& saved = values[static_cast<size_t>(i)];
        if (saved.DataType() != ftUnknown) params[i].SetDataType(saved.DataType());
        params[i].SetValue(saved.Value());
    }
}

// The saved parameter values last for one Filtro call, whichever way it ends.
class ClearOnExit {
public:
    explicit ClearOnExit(std::vector<TParam>& values) : values_(values) {}
    // Clearing in the destructor runs whether Filtro returns on Cancel, after Aplica or through an
    // exception.
    ~ClearOnExit() { values_.clear(); }
    ClearOnExit(const ClearOnExit&) = delete;
    ClearOnExit& operator=(const ClearOnExit&) = delete;

private:
    std::vector<TParam>& values_;
};

TDBComboBox* RowCombo(TDBCtrlGrid* grid, std::string_view name, TDataSource* source, std::string_view field,
                      int left, int width)
{
    auto* combo = new TDBComboBox(grid, name);
    combo->SetStyle(TComboBoxStyle::csDropDownList);
    combo->SetDataSource(source);
    combo->SetDataField(field);
    // Top 4 and height 21 fit inside the 29-pixel grid panel set in BuildRows.
    combo->SetBounds(left, 4, width, 21);
    return combo;
}

TDBEdit* RowEdit(TDBCtrlGrid* grid, std::string_view name, TDataSource* source, std::string_view field, int left)
{
    auto* edit = new TDBEdit(grid, name);
    edit->SetDataSource(source);
    edit->SetDataField(field);
    edit->SetMaxLength(40);
    edit->SetBounds(left, 4, 106, 21);
    return edit;
}

}  // namespace

TF_FiltroGlobal2::TF_FiltroGlobal2(TComponent* owner) : TForm(owner, "F_FiltroGlobal2")
{
    SetCaption("Filtro");
    SetBorderStyle(TFormBorderStyle::bsSingle);
    SetBorderIcons(biSystemMenu);
    SetPosition(TPosition::poScreenCenter);
    SetFont(TFont{});
    // BuildQueries must run first: the navigator and the grid rows bind to DS_Criterio, and
    // BindEvents needs the query, buttons and edits to exist.
    BuildQueries();
    BuildToolBar();
    BuildHeader();
    BuildRows();
    BindEvents();
    SetClientWidth(602);
    SetClientHeight(309);
}

TF_FiltroGlobal2::~TF_FiltroGlobal2() = default;

void TF_FiltroGlobal2::BuildQueries()
{
    Q_Criterio = std::make_unique<TQuery>("Data_base");
    Q_Criterio->SQL().Assign(FrameworkSql::CriteriosFiltro());
    // With cached updates on, inserts, edits and deletes go through Upd_Criterio's three
    // statements when the updates are applied.
    Q_Criterio->SetCachedUpdates(true);
    Upd_Criterio = std::make_unique<TUpdateSQL>();
    Upd_Criterio->InsertSQL().Add(FrameworkSql::InsereCriterio());
    Upd_Criterio->ModifySQL().Add(FrameworkSql::AlteraCriterio());
    Upd_Criterio->DeleteSQL().Add(FrameworkSql::ExcluiCriterio());
    Q_Criterio->SetUpdateObject(Upd_Criterio.get());
    DS_Criterio = std::make_unique<TDataSource>(Q_Criterio.get());
    // Used only as a trial target: Aplica fills it with the rewritten text, and TestaCriterio
    // opens it and closes it again.
    QryTeste = std::make_unique<TQuery>("Data_Base");
}

void TF_FiltroGlobal2::BuildToolBar()
{
    const ToolBarStrip strip = ToolBarStrip::Create(this);
    Panel_ToolBar = strip.Panel_ToolBar;
    Panel_TopToolBar = strip.Panel_TopToolBar;
    ToolBar1 = strip.ToolBar1;
    Bevel_Panel = strip.Bevel_Panel;
    // Replaces Create's 70 x 26 buttons; each button below is then given height 25 to match.
    ToolBar1->SetButtonSize(76, 25);
    B_OK = ToolBarStrip::Button(ToolBar1, "B_OK", "&OK", {}, TStockGlyph::Ok, false, 76);
    B_Cancela = ToolBarStrip::Button(ToolBar1, "B_Cancela", "&Cancela", {}, TStockGlyph::Cancel, false, 76);
    for (TSpeedButton* button : {B_OK, B_Cancela}) {
        button->SetLayout(TButtonLayout::blGlyphLeft);
        button->SetHeight(25);
    }
}

void TF_FiltroGlobal2::BuildHeader()
{
    Panel1 = new TPanel(this, "Panel1");
    Panel1->SetBevelOuter(TBevelCut::bvLowered);
    Panel1->SetAlign(TAlign::alClient);
    Panel2 = new TPanel(Panel1, "Panel2");
    Panel2->SetBevelOuter(TBevelCut::bvNone);
    Panel2->SetHeight(35);
    Panel2->SetAlign(TAlign::alTop);
    Label5 = new TLabel(Panel2, "Label5", "Critério de Seleção");
    TFont title;
    title.Size = 10;
    title.Style = fsBold;
    Label5->SetFont(title);
    Label5->SetLeft(6);
    Label5->SetTop(1);
    Label1 = new TLabel(Panel2, "Label1", "Campo");
    Label1->SetLeft(54);
    Label1->SetTop(19);
    Label2 = new TLabel(Panel2, "Label2", "Operador");
    Label2->SetLeft(248);
    Label2->SetTop(19);
    Label3 = new TLabel(Panel2, "Label3", "Valor");
    Label3->SetLeft(364);
    Label3->SetTop(19);
    DBNavigator1 = new TDBNavigator(Panel2, "DBNavigator1");
    DBNavigator1->SetDataSource(DS_Criterio.get());
    DBNavigator1->SetVisibleButtons(NavButton(TNavigateBtn::nbInsert) | NavButton(TNavigateBtn::nbDelete));
    DBNavigator1->SetConfirmDelete(false);
    DBNavigator1->SetBounds(528, 5, 54, 25);
}

void TF_FiltroGlobal2::BuildRows()
{
    DBCtrlGrid1 = new TDBCtrlGrid(Panel1, "DBCtrlGrid1");
    DBCtrlGrid1->SetAlign(TAlign::alClient);
    DBCtrlGrid1->SetRowCount(8);
    DBCtrlGrid1->SetPanelSize(583, 29);
    DBCtrlGrid1->SetDataSource(DS_Criterio.get());
    TDataSource* source = DS_Criterio.get();
    DBComboBox3 = RowCombo(DBCtrlGrid1, "DBComboBox3", source, "CONECTOR", 4, 44);
    DBComboBox3->SetItems(TStringList{"E", "OU"});
    DBComboBox1 = RowCombo(DBCtrlGrid1, "DBComboBox1", source, "CAMPO", 52, 190);
    DBComboBox2 = RowCombo(DBCtrlGrid1, "DBComboBox2", source, "OPERADOR", 246, 112);
    DBComboBox2->SetSorted(true);
    TStringList operators;
    for (const std::string& word : filter_criteria::OperatorWords()) operators.Add(word);
    DBComboBox2->SetItems(operators);
    DBEdit1 = RowEdit(DBCtrlGrid1, "DBEdit1", source, "VALOR1", 362);
    DBEdit1->SetCursor(crIBeam);
    DBEdit2 = RowEdit(DBCtrlGrid1, "DBEdit2", source, "VALOR2", 472);
    // VALOR2 starts read-only, and DBEdit2Click unlocks it only when the operator is ENTRE.
    DBEdit2->SetReadOnly(true);
    DBEdit2->SetCursor(crNo);
}

void TF_FiltroGlobal2::BindEvents()
{
    B_OK->OnClick = [this](TComponent* Sender) { B_OK1Click(Sender); };
    B_Cancela->OnClick = [this](TComponent* Sender) { B_Cancela1Click(Sender); };
    Q_Criterio->AfterInsert = [this](TDataSet& DataSet) { Q_CriterioAfterInsert(DataSet); };
    DBEdit1->OnClick = [this](TComponent* Sender) { DBEdit1Click(Sender); };
    DBEdit2->OnClick = [this](TComponent* Sender) { DBEdit2Click(Sender); };
    // Click, double click and focus entry all check the operator again, so tabbing into the second
    // value also gets the right lock.
    DBEdit2->OnDblClick = [this](TComponent* Sender) { DBEdit2Click(Sender); };
    DBEdit2->OnEnter = [this](TComponent* Sender) { DBEdit2Click(Sender); };
    DBComboBox2->OnChange = [this](TComponent* Sender) { DBComboBox2Change(Sender); };
}

void TF_FiltroGlobal2::B_OK1Click(TComponent*)
{
    SetModalResult(mrOk);
}

void TF_FiltroGlobal2::B_Cancela1Click(TComponent*)
{
    SetModalResult(mrCancel);
}

void TF_FiltroGlobal2::Q_CriterioAfterInsert(TDataSet& DataSet)
{
    // CAMPO gets the target's first field name only when the field combo has no selected item.
    DataSet.FieldByName("CONECTOR").SetAsString("E");
    DataSet.FieldByName("OPERADOR").SetAsString("IGUAL");
    if (DBComboBox1->ItemIndex() < 0) DataSet.FieldByName("CAMPO").SetAsString(CampoDefault);
}

std::string TF_FiltroGlobal2::Operador() const
{
    return Trim(DBComboBox2->Text());
}

void TF_FiltroGlobal2::DBEdit1Click(TComponent*)
{
    // With NULO the first value can't be typed, and any other operator makes it editable again.
    const bool nulo = Operador() == "NULO";
    DBEdit1->SetReadOnly(nulo);
    DBEdit1->SetCursor(nulo ? crNo : crIBeam);
}

void TF_FiltroGlobal2::DBEdit2Click(TComponent*)
{
    const bool entre = Operador() == "ENTRE";
    DBEdit2->SetReadOnly(!entre);
    DBEdit2->SetCursor(entre ? crIBeam : crNo);
}

void TF_FiltroGlobal2::DBComboBox2Change(TComponent*)
{
    const std::string operador = Operador();
    // ENTRE keeps both values, and a closed criteria query is left alone because Edit needs an
    // active data set.
    if (operador == "ENTRE" || !Q_Criterio->Active()) return;
    Q_Criterio->Edit();
    // Example: switching to NULO clears both values, while switching to IGUAL clears only VALOR2
    // and keeps VALOR1.
    if (operador == "NULO") Q_Criterio->FieldByName("VALOR1").Clear();
    Q_Criterio->FieldByName("VALOR2").Clear();
}

void TF_FiltroGlobal2::Filtro(TQuery* MTable)
{
    TStringList names;
    MTable->GetFieldNames(names);
    DBComboBox1->SetItems(names);
    CampoDefault = names.Empty() ? std::string() : names[0];
    const ClearOnExit clearAtEnd(ParametersValues);
    // Captured while the target still has its original text, then put back by position after each
    // text change in Aplica.
    ParametersValues.clear();
    for (int i = 0; i < MTable->ParamCount(); ++i) ParametersValues.push_back(MTable->Params()[i]);
    // Left open between calls, so criteria rows entered in an earlier call are shown again.
    if (!Q_Criterio->Active()) Q_Criterio->Open();
    Q_Criterio->First();
    // Reset before the window shows, so Cancel, a rejected criterion or a failed open of the
    // target all leave it false.
    OK = false;
    if (ShowModal() != mrOk) return;
    // Rewinds because the user may have left the cursor on any row, and Aplica reads from the
    // current row to the end.
    Q_Criterio->First();
    Aplica(MTable);
}

void TF_FiltroGlobal2::Aplica(TQuery* MTable)
{
    std::vector<filter_criteria::Criterion> rows;
    for (; !Q_Criterio->Eof(); Q_Criterio->Next()) {
        const TDataSet& row = *Q_Criterio;
        rows.push_back({row.FieldByName("CONECTOR").AsString(), row.FieldByName("CAMPO").AsString(),
                        row.FieldByName("OPERADOR").AsString(), row.FieldByName("VALOR1").AsString(),
                        row.FieldByName("VALOR2").AsString()});
    }
    // Field kinds come from the target's live fields; when the target is closed or lacks the name,
    // the lookup gives no kind.
    const auto kindOf = [MTable](const std::string& name) -> std::optional<filter_criteria::FieldKind> {
        const TField* field = MTable->Active() ? MTable->FindField(name) : nullptr;
        if (!field) return std::nullopt;
        return filter_criteria::KindOfClass(field->ClassName());
    };
    const filter_criteria::Conditions conditions = filter_criteria::BuildConditions(rows, kindOf);
    // A bad date gets its own message and any other failure gets the general criterion error;
    // either way the target is left untouched.
    if (conditions.failure == filter_criteria::Failure::Date) {
        MessageDlg(kDataInvalida, TMsgDlgType::mtError, mbOK);
        return;
    }
    if (conditions.failure != filter_criteria::Failure::None) {
        MessageDlg(kErroCriterio, TMsgDlgType::mtError, mbOK);
        return;
    }
    // One rewrite yields both the trial text and the final text, built from the target's current
    // lines.
    const sql_markers::FilterRewrite rewrite = sql_markers::ApplyFilter(MTable->SQL().Lines(), conditions.lines);
    QryTeste->SQL().Assign(rewrite.Trial());
    // The trial query gets the same parameter values the target will get, so it opens under the
    // same conditions.
    AssignByPosition(QryTeste->Params(), ParametersValues);
    if (!TestaCriterio(QryTeste.get())) {
        MessageDlg(kErroCriterio, TMsgDlgType::mtError, mbOK);
        return;
    }
    // Covers the assignment and the open of the target, and the cursor is restored when the
    // function ends, even on an exception.
    HourglassCursor hourglass;
    MTable->SQL().Assign(rewrite.Text());
    AssignByPosition(MTable->Params(), ParametersValues);
    MTable->Open();
    OK = true;
}

bool TF_FiltroGlobal2::TestaCriterio(TQuery* Qry)
{
    HourglassCursor hourglass;
    try {
        // Any open error is swallowed; success is judged only by whether the query became active.
        Qry->Open();
    } catch (...) {
    }
    const bool opened = Qry->Active();
    Qry->Close();
    return opened;
}
