#pragma once

#include <memory>

class Report;
class ReportDataSource;

// The printed list of accounting inconsistencies: A4 portrait, margins 6.35 mm left, right
// and top and 19.05 mm at the bottom. The page header carries the title, the company and
// period lines (the labels "pplbEmpresa" and "pplbPeriodo", "-" until filled) and the column
// headings between two rules; one detail band per row, its height growing with the whole
// description (field DESCRICAO_ERRO, wrapped on word boundaries); the page footer the issue
// date and the page number. The rows come from `rows`, which must outlive every layout.
std::unique_ptr<Report> CriaRelatorioInconsistencia(ReportDataSource* rows);
