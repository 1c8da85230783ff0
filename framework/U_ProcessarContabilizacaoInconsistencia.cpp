/*
 * Builds the window that lists accounting inconsistencies and prints them. The constructor adds a
 * print button to the inherited tool bar and creates the query, its data source, the grid bound to
 * that source and the report fed from the same source. The grid and the report therefore read the
 * same rows. The query opens in the creation handler, and FormCreate then fills the two strings
 * that RelatorioBeforePrint copies into the report's labels.
 */
#include "framework/U_ProcessarContabilizacaoInconsistencia.h"

#include "framework/DataSetReportSource.h"
#include "framework/FrameworkSql.h"
#include "framework/RelatorioInconsistencia.h"
#include "framework/U_KORVA.h"
#include "platform/core/TDateTime.h"
#include "platform/data/TDataSource.h"
#include "platform/data/TQuery.h"
#include "platform/report/Report.h"
#include "platform/report/ReportOutput.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TToolBar.h"
#include "platform/ui/TToolButton.h"
#include "platform/ui/TcxGrid.h"
#include "platform/ui/TcxGridDBColumn.h"
#include "platform/ui/TcxGridDBTableView.h"

TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia = nullptr;

namespace {

// One grid column: the member that receives the created column, the field, the title and a width,
// where 0 sets no width.
struct ColunaGrade {
    TcxGridDBColumn* TF_ProcessarContabilizacaoInconsistencia::*coluna;
    const char* campo;
    const char* titulo;
    int largura;
};

// The description takes whatever width the others leave.
const ColunaGrade kColunasGrade[] = {
    {&TF_ProcessarContabilizacaoInconsistencia::cxGrid1DBTableView1CODIGO_EMPRESA, "CODIGO_EMPRESA", "Empresa", 76},
    {&TF_ProcessarContabilizacaoInconsistencia::cxGrid1DBTableView1DATA, "DATA", "Data", 74},
    {&TF_ProcessarContabilizacaoInconsistencia::cxGrid1DBTableView1CHAVE, "CHAVE", "Chave", 69},
    {&TF_ProcessarContabilizacaoInconsistencia::cxGrid1DBTableView1ESPECIE, "ESPECIE", "Espécie", 126},
    {&TF_ProcessarContabilizacaoInconsistencia::cxGrid1DBTableView1DOCUMENTO, "DOCUMENTO", "Documento", 146},
    {&TF_ProcessarContabilizacaoInconsistencia::cxGrid1DBTableView1DESCRICAO, "DESCRICAO", "Descrição", 0},
};

}  // namespace

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(TComponent* owner)
    : TF_Single_Form5(owner, "F_ProcessarContabilizacaoInconsistencia")
{
    SetCaption("Inconsistências Contábeis");
    SetBorderIcons(biSystemMenu | biMinimize | biMaximize);

    // A divider of width 8 separates the inherited buttons from B_Imprime.
    ToolButton1 = new TToolButton(ToolBar1, "ToolButton1", TToolButtonStyle::tbsDivider, 8);
    B_Imprime = new TSpeedButton(ToolBar1, "B_Imprime");
    B_Imprime->SetBounds(0, 0, 65, 26);
    B_Imprime->SetCaption("&Imprime");
    B_Imprime->SetHint("Imprimir o relatório");
    B_Imprime->SetShowHint(true);
    B_Imprime->SetFlat(true);
    B_Imprime->SetFontStyle(fsBold);
    B_Imprime->SetFontColor(clNavy);

    // The query runs on the "Data_Base" connection with the statement from
    // FrameworkSql::Inconsistencias.
    Q_Inconsistencia = std::make_unique<TQuery>("Data_Base");
    Q_Inconsistencia->SQL().Assign(FrameworkSql::Inconsistencias());
    // The data source must exist before CriaGrade, which binds the view to it, and before the
    // report source that reads through it.
    DS_Inconsistencia = std::make_unique<TDataSource>(Q_Inconsistencia.get());
    CriaGrade();
    Q_Relatorio = std::make_unique<DataSetReportSource>(DS_Inconsistencia.get());
    Relatorio = CriaRelatorioInconsistencia(Q_Relatorio.get());
    // The labels are filled just before each print, so they show the strings FormCreate stored.
    Relatorio->SetBeforePrint([this](Report& Sender) { RelatorioBeforePrint(Sender); });

    SetClientWidth(885);
    SetClientHeight(560);

    // The query opens as the window is made, ahead of the creation handler.
    OnCreate = [this](TComponent* Sender) {
        Q_Inconsistencia->Open();
        FormCreate(Sender);
    };
    OnShow = [this](TComponent* Sender) { FormShow(Sender); };
    B_Imprime->OnClick = [this](TComponent* Sender) { B_ImprimeClick(Sender); };
}

TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia()
{
    if (F_ProcessarContabilizacaoInconsistencia == this)
        F_ProcessarContabilizacaoInconsistencia = nullptr;
}

void TF_ProcessarContabilizacaoInconsistencia::CriaGrade()
{
    // The grid fills the client area left by the tool bar.
    cxGrid1 = new TcxGrid(this, "cxGrid1");
    cxGrid1->SetAlign(TAlign::alClient);
    cxGrid1DBTableView1 = new TcxGridDBTableView(cxGrid1, "cxGrid1DBTableView1");
    cxGrid1DBTableView1->SetDataSource(DS_Inconsistencia.get());
    cxGrid1DBTableView1->SetEditing(false);
    cxGrid1DBTableView1->SetInserting(false);
    cxGrid1DBTableView1->SetDeleting(false);
    // Each table entry becomes a column named after the view and the field, such as
    // "cxGrid1DBTableView1DATA". The column is stored through the entry's member pointer, so the
    // public column fields follow the table.
    for (const ColunaGrade& c : kColunasGrade) {
        TcxGridDBColumn* coluna =
            cxGrid1DBTableView1->CreateColumn(std::string("cxGrid1DBTableView1") + c.campo, c.campo);
        coluna->SetCaption(c.titulo);
        if (c.largura > 0)
            coluna->SetWidth(c.largura);
        coluna->SetHeaderAlignmentHorz(TAlignment::taCenter);
        this->*c.coluna = coluna;
    }
    // Stretching the last column, the description, gives it the width the fixed columns leave.
    cxGrid1DBTableView1->SetStretchLastColumn(true);
    cxGrid1DBTableView1->SetFooter(true);
    // The footer counts the rows through the company code column, formatted as "Total:" followed
    // by the count.
    cxGrid1DBTableView1->AddFooterSummary(cxGrid1DBTableView1CODIGO_EMPRESA, TcxSummaryKind::skCount, "Total:,0");
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate(TComponent* Sender)
{
    // The inherited creation steps run first.
    TF_Single_Form5::FormCreate(Sender);
    // The current company's value is passed as a float to the name lookup.
    sEmpresaContabil = RetornaNomeEmpresa(RetornaEmpresaAtual().AsFloat());
    // The server date is read twice, once for each end of the period; both reads normally give the
    // same day.
    sPeriodoContabil = DateToStr(RetornaDataServidor());
    sPeriodoContabil += " a " + DateToStr(RetornaDataServidor());
}

void TF_ProcessarContabilizacaoInconsistencia::FormShow(TComponent* Sender)
{
    TF_Single_Form5::FormShow(Sender);
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick(TComponent*)
{
    // Prints the laid-out report directly, with no preview.
    ReportOutput::PrintToDefaultPrinter(Relatorio->Layout());
}

void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint(Report& Sender)
{
    // The labels are found by the names pplbEmpresa and pplbPeriodo, which the report made by
    // CriaRelatorioInconsistencia has to contain.
    Sender.FindItem<ReportLabel>(QStringLiteral("pplbEmpresa"))->SetCaption(QString::fromStdString(sEmpresaContabil));
    Sender.FindItem<ReportLabel>(QStringLiteral("pplbPeriodo"))->SetCaption(QString::fromStdString(sPeriodoContabil));
}
