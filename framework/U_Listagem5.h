#pragma once

#include "framework/DataSetReportSource.h"
#include "framework/U_Relatorio_Default5.h"
#include "platform/data/TFieldType.h"

#include <string>

class TDBGrid;
class TDataSet;
class TcxGridDBBandedTableView;
class TcxGridDBTableView;

// The listing of a grid: the base printed report with a column header band (silver) and a
// detail band (white, one line per record of the grid's data set) that CriaRelatorio fills
// with one header label and one data text per printed column. The page header is 66 pixels
// high with the logo 61 high and the title at 40, its line off; the footer has a frame line
// along its top instead of its own line, its texts at 4.
//
// Columns go from left to right, 10 pixels apart, as wide as in the grid. The first column
// that passes the portrait band turns the page to landscape (once per report) and moves the
// footer's emission and page items 328 pixels to the right; a column that passes even the
// landscape band is left out, and the next one takes its place. A column whose field is not
// in the data set is left out as well.
class TF_Listagem5 : public TF_Relatorio_Default5 {
public:
    // The kind of grid a listing is made from; it decides how text and date columns align.
    enum class TGrade { DBGrid, TableView };

    TF_Listagem5();
    ~TF_Listagem5() override;

    ReportBand* ColumnHeaderBand1;
    ReportBand* DetailBand1;

    // Builds the listing from the grid, once per report object, before the preview: the
    // data set of the grid's data source (of the view's data controller) becomes the
    // report's; without one the column bands stay empty. A plain grid and a table view print
    // every column, hidden ones included; a banded table view only its visible columns.
    void CriaRelatorio(TDBGrid* Grid);
    void CriaRelatorio(TcxGridDBTableView* cxGridTV);
    void CriaRelatorio(TcxGridDBBandedTableView* cxGridBDTV);

    // Right-justified for the number types, and from a table view also for text and
    // date-time; left-justified otherwise.
    static Qt::Alignment Alinhamento(TFieldType tipo, TGrade grade);

private:
    struct TColuna {
        std::string titulo;
        int largura = 0;
        std::string campo;
    };

    // The data set behind `source` made the report's rows; none when there is no data set.
    TDataSet* DefineDados(TDataSource* source);
    void CriaRelatorioCx(TcxGridDBTableView* view, bool somenteVisiveis);
    void AdicionaColuna(const TColuna& coluna, const TDataSet& dados, TGrade grade);
    // Where the band puts the next item: left 1 on a band without items past 1, else 10
    // pixels right of the right-most item.
    static int ProximaPosicao(const ReportBand& band);
    void Paisagem();

    DataSetReportSource Dados{nullptr};
};
