#pragma once

#include "framework/C_Form5.h"

#include <memory>
#include <string>

class DataSetReportSource;
class Report;
class TDataSource;
class TQuery;
class TToolButton;
class TcxGrid;
class TcxGridDBColumn;
class TcxGridDBTableView;

// The list of the accounting inconsistencies the database has just recorded, shown by the
// error window for an error of the online accounting posting, and printable. It lives for
// that one error: the error window creates it, shows it when there are rows and releases it.
//
// Q_Inconsistencia opens when the window is created, before FormCreate; the grid shows only
// the first 250 characters of each description (field DESCRICAO), the printed list the whole
// of it (field DESCRICAO_ERRO).
class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(TComponent* owner);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    const char* ClassName() const override { return "TF_ProcessarContabilizacaoInconsistencia"; }

    TToolButton* ToolButton1;
    TSpeedButton* B_Imprime;
    TcxGrid* cxGrid1;
    TcxGridDBTableView* cxGrid1DBTableView1;
    TcxGridDBColumn* cxGrid1DBTableView1CODIGO_EMPRESA;
    TcxGridDBColumn* cxGrid1DBTableView1DATA;
    TcxGridDBColumn* cxGrid1DBTableView1CHAVE;
    TcxGridDBColumn* cxGrid1DBTableView1ESPECIE;
    TcxGridDBColumn* cxGrid1DBTableView1DOCUMENTO;
    TcxGridDBColumn* cxGrid1DBTableView1DESCRICAO;
    std::unique_ptr<TQuery> Q_Inconsistencia;
    std::unique_ptr<TDataSource> DS_Inconsistencia;
    std::unique_ptr<DataSetReportSource> Q_Relatorio;
    std::unique_ptr<Report> Relatorio;

    // The report's company and period lines.
    std::string sEmpresaContabil;
    std::string sPeriodoContabil;

    // Fills the company line with the current company's name and the period line with the
    // server's date at both ends ("14/12/2024 a 14/12/2024").
    void FormCreate(TComponent* Sender);
    void FormShow(TComponent* Sender);
    // Prints the report on the default printer.
    void B_ImprimeClick(TComponent* Sender);
    void RelatorioBeforePrint(Report& Sender);

private:
    void CriaGrade();
};

// The window while it exists; null otherwise.
extern TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia;
