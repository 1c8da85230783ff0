/*
 * Builds a demonstration window that shows the window layer's controls side by side, fed by a
 * small database it creates in the given file. The constructor opens the data first and then
 * builds each area as a child of the form: a toolbar with a popup menu, a status bar, three group
 * boxes of unbound editors, choices and a picture, a group of data-aware controls, and two grids.
 * The text controls and both grids share one data source over the package query. The criteria
 * query feeds the repeated row panels and their navigator.
 */
#include "platform/ui/gallery/GalleryForm.h"

#include "platform/core/TDateTime.h"
#include "platform/ui/StockGlyphs.h"
#include "platform/ui/TBevel.h"
#include "platform/ui/TButton.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TDBComboBox.h"
#include "platform/ui/TDBCtrlGrid.h"
#include "platform/ui/TDBEdit.h"
#include "platform/ui/TDBGrid.h"
#include "platform/ui/TDBLookupComboBox.h"
#include "platform/ui/TDBNavigator.h"
#include "platform/ui/TDBText.h"
#include "platform/ui/TDateEdit.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TGauge.h"
#include "platform/ui/TGroupBox.h"
#include "platform/ui/TImage.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TMemo.h"
#include "platform/ui/TMenuItem.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TPopupMenu.h"
#include "platform/ui/TRadioButton.h"
#include "platform/ui/TScrollBox.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TSpinEdit.h"
#include "platform/ui/TStatusBar.h"
#include "platform/ui/TToolBar.h"
#include "platform/ui/TToolButton.h"
#include "platform/ui/TcxGrid.h"
#include "platform/ui/TcxGridDBTableView.h"
#include "platform/ui/ShortCut.h"

#include <QFile>
#include <QImage>
#include <QPainter>

namespace {

TLabel* AddLabel(TWinControl* parent, const char* name, const char* text, int left, int top)
{
    auto* label = new TLabel(parent, name, text);
    label->SetLeft(left);
    label->SetTop(top);
    return label;
}

TSpeedButton* ToolButton(TWinControl* bar, const char* name, const char* caption, const char* hint, TStockGlyph glyph)
{
    auto* button = new TSpeedButton(bar, name);
    button->SetBounds(0, 0, 65, 26);
    button->SetCaption(caption);
    button->SetHint(hint);
    button->SetShowHint(true);
    button->SetFlat(true);
    button->SetGlyph(StockGlyphs::Get(glyph));
    button->SetFont({"MS Sans Serif", 8, clNavy, fsBold});
    return button;
}

// A label picture: a barcode-like pattern and a caption.
QImage LabelPicture()
{
    // 360 by 150 pixels, which is 30 pixels wider than the scroll box that shows it.
    QImage image(360, 150, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, 359, 149);
    // Bars alternate with gaps. Item i is 1 + (7i mod 4) pixels wide, giving widths 1, 4, 3, 2 in
    // a repeating cycle, and only even items are painted. Starting at x 20, that gives a 1-pixel
    // bar, then an unpainted 4-pixel item, then a 3-pixel bar at x 27, and so on, with one spacing
    // pixel after each item. The last bar starts before x 330 and is at most 4 pixels wide, so it
    // stays inside the frame.
    for (int x = 20, i = 0; x < 330; ++i) {
        int width = 1 + (i * 7) % 4;
        if (i % 2 == 0)
            painter.fillRect(x, 20, width, 70, Qt::black);
        x += width + 1;
    }
    painter.setFont(QFont("DejaVu Sans", 12, QFont::Bold));
    painter.drawText(QRect(0, 100, 360, 40), Qt::AlignCenter, "MATERIAL 004711");
    return image;
}

}  // namespace

GalleryForm::GalleryForm(TComponent* owner, const std::string& databaseFile) : TForm(owner, "F_Gallery")
{
    SetCaption("Galeria de Controles");
    SetClientWidth(1000);
    SetClientHeight(720);
    // Must run first: BuildDataControls and BuildGrids bind to the data sources that OpenData
    // creates, and those pointers are empty before it runs.
    OpenData(databaseFile);
    BuildToolBar();
    BuildStatus();
    BuildEditors();
    BuildChoices();
    BuildPictures();
    BuildDataControls();
    BuildGrids();
}

GalleryForm::~GalleryForm() = default;

void GalleryForm::OpenData(const std::string& databaseFile)
{
    // Opening for writing creates the file or truncates an existing one, and the temporary closes
    // it at once. This way the CREATE TABLE statements below do not meet tables left from an
    // earlier run.
    QFile(QString::fromStdString(databaseFile)).open(QIODevice::WriteOnly);
    database_ = std::make_unique<TDatabase>("Data_Base");
    // SERVER NAME points the connection at the file just prepared.
    database_->Params().Add("SERVER NAME=" + databaseFile);
    database_->Execute("CREATE TABLE PACOTE (ID NUMBER, DESCRICAO VARCHAR2(40), ATIVO NUMBER, SEL NUMBER)");
    database_->Execute("INSERT INTO PACOTE VALUES (1, 'ETIQUETAS DOCA', 1, 1), (2, 'LOGOTIPOS', 1, 0),"
                       " (3, 'SELOS SIF', 0, 0), (4, 'EMBALAGEM PRIMARIA', 1, 1), (5, 'CAIXAS', 1, 0)");
    database_->Execute("CREATE TABLE IMPRESSORA (ID_IMPRESSORA NUMBER, NOME VARCHAR2(40))");
    database_->Execute("INSERT INTO IMPRESSORA VALUES (0, 'Nenhuma'), (7, 'Zebra Doca'), (9, 'Zebra Almoxarifado')");
    // Each query names its database by the same "Data_Base" string that the TDatabase was created
    // with.
    packages_ = std::make_unique<TQuery>("Data_Base");
    packages_->SQL().SetText("SELECT ID, DESCRICAO, ATIVO, SEL FROM PACOTE ORDER BY ID");
    // Cached updates are set on packages and criteria, the two queries bound to editable controls.
    // Printers only feeds the lookup's list.
    packages_->SetCachedUpdates(true);
    packages_->Open();
    printers_ = std::make_unique<TQuery>("Data_Base");
    printers_->SQL().SetText("SELECT ID_IMPRESSORA, NOME FROM IMPRESSORA ORDER BY ID_IMPRESSORA");
    printers_->Open();
    criteria_ = std::make_unique<TQuery>("Data_Base");
    // Two literal rows joined with UNION ALL, with no table behind them, give the row panels of
    // BuildDataControls their two criteria.
    criteria_->SQL().SetText("SELECT 'E ' CONECTOR, 'DESCRICAO' CAMPO, 'CONTENDO' OPERADOR, 'GRF' VALOR1"
                             " UNION ALL SELECT 'OU', 'ID', 'MAIOR', '2'");
    criteria_->SetCachedUpdates(true);
    criteria_->Open();
    // Each data source wraps one query that is already open. The controls below bind to these
    // sources, not to the queries.
    packagesSource_ = std::make_unique<TDataSource>(packages_.get());
    printersSource_ = std::make_unique<TDataSource>(printers_.get());
    criteriaSource_ = std::make_unique<TDataSource>(criteria_.get());
}

void GalleryForm::BuildToolBar()
{
    // The top panel holds a 5-pixel white strip and the 30-pixel toolbar, both aligned to the top,
    // plus a 3-pixel bottom-line bevel aligned to its lower edge.
    auto* top = new TPanel(this, "Panel_ToolBar");
    top->SetHeight(37);
    top->SetAlign(TAlign::alTop);
    top->SetBevelOuter(TBevelCut::bvNone);
    top->SetColor(clWhite);
    auto* strip = new TPanel(top, "Panel_TopToolBar");
    strip->SetHeight(5);
    strip->SetAlign(TAlign::alTop);
    strip->SetBevelOuter(TBevelCut::bvNone);
    strip->SetColor(clWhite);
    auto* bar = new TToolBar(top, "ToolBar1");
    bar->SetHeight(30);
    bar->SetAlign(TAlign::alTop);
    bar->SetColor(clWhite);
    // A 5-pixel separator leads the bar. The two dividers below are created with the constructor's
    // defaults.
    new TToolButton(bar, "Separator1", TToolButtonStyle::tbsSeparator, 5);
    ToolButton(bar, "B_Novo", "&Novo", "Cria um novo registro", TStockGlyph::New);
    ToolButton(bar, "B_Altera", "&Altera", "Altera o registro corrente", TStockGlyph::Edit);
    // Exclui starts disabled here and also in the popup menu below, so the button and its menu
    // item open in the same state.
    ToolButton(bar, "B_Exclui", "&Exclui", "Exclui o registro corrente", TStockGlyph::Delete)->SetEnabled(false);
    new TToolButton(bar, "Divider1");
    ToolButton(bar, "B_Filtro", "&Filtro", "Filtra os dados", TStockGlyph::Filter);
    ToolButton(bar, "B_Print", "&Imprime", "Imprime relatório de conferência", TStockGlyph::Print);
    new TToolButton(bar, "Divider2");
    ToolButton(bar, "B_Sair", "&Sair", "Fechar a janela", TStockGlyph::Exit);
    auto* line = new TBevel(top, "Bevel_Panel");
    line->SetHeight(3);
    line->SetShape(TBevelShape::bsBottomLine);
    line->SetAlign(TAlign::alBottom);

    menu_ = new TPopupMenu(this, "PopupMenu1");
    // The menu repeats the toolbar's commands with shortcuts that TextToShortCut builds from key
    // names. Oculto1 is hidden but still carries F9.
    menu_->Add("Novo1", "&Novo", TextToShortCut("Ins"));
    menu_->Add("Altera1", "&Altera", TextToShortCut("Alt+Enter"));
    menu_->Add("Exclui1", "&Exclui", TextToShortCut("Ctrl+Del"))->SetEnabled(false);
    menu_->Add("N1", "-");
    menu_->Add("Filtro1", "&Filtro", TextToShortCut("Ctrl+F"));
    menu_->Add("Oculto1", "Oculto", TextToShortCut("F9"))->SetVisible(false);
    menu_->Add("Sair1", "&Sair", TextToShortCut("Esc"));
    // Set on the form itself rather than on a single control.
    SetPopupMenu(menu_);
}

void GalleryForm::BuildEditors()
{
    auto* box = new TGroupBox(this, "GroupEditors");
    box->SetBounds(8, 44, 320, 250);
    box->SetCaption("Edição");
    box->SetCaptionBold(true);
    AddLabel(box, "lblEmpresa", "Empresa", 10, 24)->SetFont({"MS Sans Serif", 8, clNavy, fsBold});
    auto* edit = new TEdit(box, "EdEmpresa");
    edit->SetBounds(100, 20, 60, 21);
    edit->SetText("1");
    auto* upper = new TEdit(box, "edtDescricao");
    upper->SetBounds(100, 46, 200, 21);
    // Upper-case character case. The sample text is already upper case, so it reads the same
    // either way.
    upper->SetCharCase(TEditCharCase::ecUpperCase);
    upper->SetText("PACOTE DE LOGOTIPOS");
    AddLabel(box, "lblDescricao", "Descrição", 10, 50);
    AddLabel(box, "lblQuantidade", "Quantidade Etiquetas", 10, 76);
    auto* spin = new TSpinEdit(box, "ed_quantidade");
    // The spin edit spans x 140 to 210, so the <Todas> label at x 218 sits just to its right.
    spin->SetBounds(140, 72, 70, 22);
    spin->SetValue(0);
    AddLabel(box, "lblTodas", "<Todas>", 218, 76)->SetFont({"MS Sans Serif", 8, clNavy, fsBold});
    AddLabel(box, "lblData", "Data Entrada", 10, 102);
    // Two date edits side by side. Only the first gets a date, and the second starts disabled.
    auto* date1 = new TDateEdit(box, "dtDataEntrada1");
    date1->SetBounds(100, 98, 95, 21);
    date1->SetDate(EncodeDate(2024, 12, 14));
    auto* date2 = new TDateEdit(box, "dtDataEntrada2");
    date2->SetBounds(205, 98, 95, 21);
    date2->SetEnabled(false);
    auto* memo = new TMemo(box, "Memo1");
    memo->SetBounds(10, 128, 290, 74);
    // The CR LF pair splits the message into two lines in the read-only memo.
    memo->SetText("Registro em uso por outro usuário.\r\nTente novamente em instantes.");
    memo->SetReadOnly(true);
    memo->SetFont({"MS Sans Serif", 8, clNavy, 0});
    auto* button = new TButton(box, "SpeedButton1");
    button->SetBounds(100, 210, 100, 25);
    button->SetCaption("&OK");
    button->SetFont({"MS Sans Serif", 8, clNavy, fsBold});
}

void GalleryForm::BuildChoices()
{
    auto* box = new TGroupBox(this, "GroupChoices");
    box->SetBounds(336, 44, 300, 250);
    box->SetCaption("Opções");
    auto* list = new TComboBox(box, "cmbDesensidade");
    list->SetBounds(10, 20, 170, 21);
    list->SetStyle(TComboBoxStyle::csDropDownList);
    // The text set next is the exact second item of this list.
    list->SetItems({"6 dpmm (153 dpi)", "8 dpmm (203 dpi)", "12 dpmm (300 dpi)", "24 dpmm (600 dpi)"});
    list->SetText("8 dpmm (203 dpi)");
    // No style is set, so this combo box keeps its constructor's style. Its text, LPT1, is one of
    // its items.
    auto* port = new TComboBox(box, "ComboBox1");
    port->SetBounds(190, 20, 100, 21);
    port->SetItems({"PRN", "TSPRN", "LPT1", "LPT2", "COM1"});
    port->SetText("LPT1");
    auto* sorted = new TComboBox(box, "ComboBox2");
    sorted->SetBounds(10, 48, 170, 21);
    sorted->SetStyle(TComboBoxStyle::csDropDownList);
    sorted->SetSorted(true);
    sorted->SetItems({"MENOR", "CONTENDO", "ENTRE", "IGUAL"});
    sorted->SetItemIndex(0);
    sorted->SetFontStyle(fsBold);
    auto* notes = new TCheckBox(box, "chNotaEntrada");
    notes->SetBounds(10, 80, 110, 17);
    notes->SetCaption("Nota Entrada");
    notes->SetChecked(true);
    auto* dates = new TCheckBox(box, "chDataEntrada");
    dates->SetBounds(10, 100, 110, 17);
    dates->SetCaption("Data Entrada");
    auto* material = new TCheckBox(box, "chMaterial");
    material->SetBounds(10, 120, 110, 17);
    material->SetCaption("Material");
    material->SetEnabled(false);
    // The three radio buttons share the group box as their parent, and only the first starts
    // checked.
    auto* upper = new TRadioButton(box, "RadioMaiuscula");
    upper->SetBounds(150, 80, 120, 17);
    upper->SetCaption("&Maiúsculas");
    upper->SetChecked(true);
    auto* lower = new TRadioButton(box, "RadioMinuscula");
    lower->SetBounds(150, 100, 120, 17);
    lower->SetCaption("Mi&núsculas");
    auto* same = new TRadioButton(box, "RadioIdentico");
    same->SetBounds(150, 120, 120, 17);
    same->SetCaption("&Idêntico");
    auto* panel = new TPanel(box, "pnlAtivo");
    panel->SetBounds(10, 148, 280, 40);
    panel->SetBevelOuter(TBevelCut::bvLowered);
    panel->SetCaption("painel rebaixado");
    auto* raised = new TPanel(box, "Panel2");
    raised->SetBounds(10, 194, 280, 40);
    raised->SetCaption("painel em relevo");
    // The frame bevel sits inside the raised panel, at x 200 to 270 of its 280-pixel width.
    auto* bevel = new TBevel(raised, "Bevel1");
    bevel->SetBounds(200, 6, 70, 28);
    bevel->SetShape(TBevelShape::bsFrame);
}

void GalleryForm::BuildPictures()
{
    auto* box = new TGroupBox(this, "gbImagem");
    box->SetBounds(644, 44, 348, 250);
    box->SetCaption("Imagem GRF");
    box->SetCaptionBold(true);
    auto* scroll = new TScrollBox(box, "ScrollBox1");
    scroll->SetBounds(8, 20, 330, 150);
    scroll->SetBorderStyleNone(true);
    auto* image = new TImage(scroll, "ImageEtiqueta");
    image->SetAutoSize(true);
    // The picture is 360 pixels wide against the scroll box's 330.
    image->SetPicture(LabelPicture());
    AddLabel(box, "lblStatus", "Processando Impressão de Etiquetas...", 8, 180)->SetFont({"MS Sans Serif", 8, clMaroon, fsBold});
    auto* gauge = new TGauge(box, "Gauge1");
    gauge->SetBounds(8, 200, 330, 20);
    gauge->SetForeColor(clNavy);
    gauge->SetFont({"MS Sans Serif", 8, clBlack, fsBold});
    // A maximum of 8 with progress 5 agrees with the status bar's 3 labels still to print and 5
    // printed.
    gauge->SetMaxValue(8);
    gauge->SetProgress(5);
    // edtLargura and edtAltura sit on either side of the X label at x 74, and each has a minimum
    // of 1.
    auto* spin = new TSpinEdit(box, "edtLargura");
    spin->SetBounds(8, 224, 60, 22);
    spin->SetMinValue(1);
    spin->SetValue(7);
    AddLabel(box, "Label3", "X", 74, 228);
    auto* height = new TSpinEdit(box, "edtAltura");
    height->SetBounds(86, 224, 60, 22);
    height->SetMinValue(1);
    height->SetValue(5);
}

void GalleryForm::BuildDataControls()
{
    auto* box = new TGroupBox(this, "GroupData");
    box->SetBounds(8, 300, 400, 380);
    box->SetCaption("Controles de dados");
    AddLabel(box, "lblCodigo", "Código", 10, 24)->SetAlignment(TAlignment::taRightJustify);
    // Shows the ID field of the package query's current record, read through the shared source.
    auto* code = new TDBText(box, "txtCodigo");
    code->SetBounds(80, 24, 60, 15);
    code->SetDataSource(packagesSource_.get());
    code->SetDataField("ID");
    code->SetFont({"MS Sans Serif", 8, clNavy, fsBold});
    AddLabel(box, "lblDescricao2", "Descrição", 10, 48);
    auto* edit = new TDBEdit(box, "edtDescricaoData");
    edit->SetBounds(80, 44, 300, 21);
    edit->SetCharCase(TEditCharCase::ecUpperCase);
    edit->SetDataSource(packagesSource_.get());
    edit->SetDataField("DESCRICAO");
    AddLabel(box, "lblImpressora", "Impressora", 10, 76);
    // The lookup draws its list from the printer query, matches on ID_IMPRESSORA and shows NOME.
    // SetKeyValue(7) selects the row inserted with ID 7. No data source or data field is set, so
    // the choice is not stored in any record.
    auto* lookup = new TDBLookupComboBox(box, "DBLookupComboBox1");
    lookup->SetBounds(80, 72, 200, 21);
    lookup->SetListSource(printersSource_.get());
    lookup->SetKeyField("ID_IMPRESSORA");
    lookup->SetListField("NOME");
    lookup->SetKeyValue(7);
    AddLabel(box, "Label5", "Critério de Seleção", 10, 104)->SetFont({"MS Sans Serif", 10, clBlack, fsBold});
    auto* navigator = new TDBNavigator(box, "DBNavigator1");
    navigator->SetBounds(300, 100, 60, 24);
    // Shows only the insert and delete buttons, combined as NavButton bits, with delete
    // confirmation switched off.
    navigator->SetVisibleButtons(NavButton(TNavigateBtn::nbInsert) | NavButton(TNavigateBtn::nbDelete));
    navigator->SetConfirmDelete(false);
    navigator->SetDataSource(criteriaSource_.get());
    // The panels are 360 by 29 pixels, eight rows, over the criteria query. The controls below are
    // its children: the combo box spans x 4 to 54 and the edits 58 to 158, 162 to 252 and 256 to
    // 352, so there are 4 pixels between neighbours and all stay inside the panel.
    auto* rows = new TDBCtrlGrid(box, "DBCtrlGrid1");
    rows->SetLeft(10);
    rows->SetTop(130);
    rows->SetPanelSize(360, 29);
    rows->SetRowCount(8);
    rows->SetDataSource(criteriaSource_.get());
    struct Cell {
        const char* name;
        const char* field;
        int left, width;
    };
    auto* connector = new TDBComboBox(rows, "DBComboBox3");
    connector->SetBounds(4, 4, 50, 21);
    connector->SetStyle(TComboBoxStyle::csDropDownList);
    // E and OU are the values this combo box offers for CONECTOR.
    connector->SetItems({"E", "OU"});
    connector->SetDataSource(criteriaSource_.get());
    connector->SetDataField("CONECTOR");
    // Each Cell is copied from the braced list and makes one DBEdit bound to its criteria field.
    for (Cell cell : {Cell{"DBEdit3", "CAMPO", 58, 100}, Cell{"DBEdit4", "OPERADOR", 162, 90}, Cell{"DBEdit1", "VALOR1", 256, 96}}) {
        auto* field = new TDBEdit(rows, cell.name);
        field->SetBounds(cell.left, 4, cell.width, 21);
        field->SetDataSource(criteriaSource_.get());
        field->SetDataField(cell.field);
    }
}

void GalleryForm::BuildGrids()
{
    auto* plain = new TDBGrid(this, "DBGrid1");
    plain->SetBounds(416, 300, 576, 150);
    plain->SetDataSource(packagesSource_.get());
    // The three widths total 370 of the grid's 576 pixels.
    plain->AddColumn("ID")->SetWidth(60);
    plain->AddColumn("DESCRICAO")->SetWidth(250);
    plain->AddColumn("ATIVO")->SetWidth(60);
    auto* grid = new TcxGrid(this, "cxGrid1");
    grid->SetBounds(416, 458, 576, 222);
    auto* view = new TcxGridDBTableView(grid, "cxGrid1DBTableView1");
    view->SetDataSource(packagesSource_.get());
    // The SEL column is drawn as a check box whose two states are the texts 1 and 0. Packages 1
    // and 4 were inserted with SEL 1.
    auto* mark = view->CreateColumn("grdColunSelecionado", "SEL");
    mark->SetCheckBox("1", "0");
    mark->SetWidth(41);
    mark->SetHeaderAlignmentHorz(TAlignment::taCenter);
    auto* code = view->CreateColumn("cxGrid1DBTableView1ID", "ID");
    code->SetCaption("Código");
    code->SetWidth(80);
    code->SetHeaderAlignmentHorz(TAlignment::taCenter);
    // Código and Descrição are closed to editing. The SEL column keeps the default, so it is the
    // only visible column open to edits.
    code->SetEditing(false);
    auto* description = view->CreateColumn("cxGrid1DBTableView1DESCRICAO", "DESCRICAO");
    description->SetCaption("Descrição");
    description->SetWidth(300);
    description->SetHeaderAlignmentHorz(TAlignment::taCenter);
    description->SetEditing(false);
    auto* active = view->CreateColumn("grdAtivo", "ATIVO");
    // Hidden but kept, because the drawing handler below reads its display text to choose the text
    // colour.
    active->SetVisible(false);
    view->SetColumnAutoWidth(true);
    view->SetFooter(true);
    view->AddFooterSummary(code, TcxSummaryKind::skCount, "Total:,0");
    // Captures the hidden ATIVO column by pointer. Selected cells get white text on a dark blue
    // brush. Other cells are red when ATIVO's display text is anything but "1", so with the rows
    // inserted above only package 3 (ATIVO 0) draws in red. FillRect is called on both paths, and
    // Done is left as it came in.
    view->OnCustomDrawCell = [active](TcxGridDBTableView*, TcxCustomDrawCellInfo& info, bool&) {
        if (info.Selected) {
            info.TextColor = clWhite;
            info.BrushColor = RGB(10, 36, 106);
        } else {
            info.TextColor = info.DisplayText(active) != "1" ? clRed : clBlack;
        }
        info.FillRect();
    };
    // Moves the package query from package 1 to package 2. The grid's focused record is the data
    // set's current record, so package 2 is focused when the window opens. This runs after every
    // bound control exists.
    packages_->Next();
}

void GalleryForm::BuildStatus()
{
    auto* bar = new TStatusBar(this, "BarEtiquetas");
    // No size grip. The two panels are 280 and 180 pixels wide.
    bar->SetSizeGrip(false);
    bar->AddPanel("Quantidade de Etiquetas à Imprimir: 3", 280);
    bar->AddPanel("Quantidade de Etiquetas Impressas : 5", 180);
}
