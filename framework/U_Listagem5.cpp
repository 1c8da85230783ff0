/*
 * A printed listing is built here from a grid's columns. The constructor reshapes the inherited
 * page header and footer and adds a column header band and a detail band. Each CriaRelatorio
 * overload binds the grid's data set through DefineDados, then passes the columns in grid order to
 * AdicionaColuna. AdicionaColuna puts a bold title on the header band and a data text on the
 * detail band at the same left edge and width. Positions are read back from the header band's
 * right-most item, so both bands must only be filled through AdicionaColuna for their items to
 * stay aligned.
 */
#include "framework/U_Listagem5.h"

#include "platform/data/TDataSet.h"
#include "platform/data/TDataSource.h"
#include "platform/data/TField.h"
#include "platform/report/ReportUnits.h"
#include "platform/ui/TColumn.h"
#include "platform/ui/TDBGrid.h"
#include "platform/ui/TcxGridDBBandedTableView.h"
#include "platform/ui/TcxGridDBColumn.h"
#include "platform/ui/TcxGridDBTableView.h"

#include <cmath>

namespace {

// Height of each title and data text, equal to the detail band's 17-pixel height set in the
// constructor, so a data text fills its row.
constexpr int kAlturaItem = 17;
constexpr int kEspaco = 10;
constexpr int kDeslocamentoPaisagem = 328;

// The title a grid shows for a column: its caption, else the field's display label, else the
// field's name.
std::string Titulo(bool legendaDefinida, const std::string& legenda, const TField* campo, const std::string& nome)
{
    // Table views pass whether a caption was assigned, so an assigned empty caption prints an
    // empty title. Plain grids pass false, so an empty caption falls back to the display label,
    // then to the name.
    if (legendaDefinida || !legenda.empty())
        return legenda;
    if (campo && !campo->DisplayLabel().empty())
        return campo->DisplayLabel();
    return nome;
}

}  // namespace

TF_Listagem5::TF_Listagem5()
{
    using ReportUnits::PixelsToMm;
    QRBand2->SetHeight(PixelsToMm(66));
    QRImage1->SetHeight(PixelsToMm(61));
    QRLabel1->SetTop(PixelsToMm(40));
    QRShape2->SetTop(PixelsToMm(61));
    QRShape2->SetEnabled(false);

    QRBand4->SetFrame(ReportFrame::TopOnly());
    for (ReportItem* item : {static_cast<ReportItem*>(QRLabel4), static_cast<ReportItem*>(QRLabel5),
                             static_cast<ReportItem*>(QRSysData1), static_cast<ReportItem*>(QRLabel6),
                             static_cast<ReportItem*>(QRSysData2)})
        item->SetTop(PixelsToMm(4));
    QRLabel5->SetLeft(PixelsToMm(393));
    QRSysData1->SetLeft(PixelsToMm(451));
    ShapeRodape->SetEnabled(false);

    ColumnHeaderBand1 = &AddBand(BandKind::ColumnHeader, PixelsToMm(20));
    ColumnHeaderBand1->SetBackground(QColor(Qt::lightGray));
    DetailBand1 = &AddBand(BandKind::Detail, PixelsToMm(17));
    DetailBand1->SetBackground(QColor(Qt::white));
}

TF_Listagem5::~TF_Listagem5() = default;

Qt::Alignment TF_Listagem5::Alinhamento(TFieldType tipo, TGrade grade)
{
    switch (tipo) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftFloat:
    case ftCurrency:
    case ftBCD:
    case ftLargeint:
        return Qt::AlignRight;
    case ftString:
    case ftDateTime:
        return grade == TGrade::TableView ? Qt::AlignRight : Qt::AlignLeft;
    default:
        return Qt::AlignLeft;
    }
}

TDataSet* TF_Listagem5::DefineDados(TDataSource* source)
{
    // A source without a data set clears both links rather than leaving Dados bound to it.
    TDataSet* dados = source ? source->DataSet() : nullptr;
    Dados.SetDataSource(dados ? source : nullptr);
    SetDataSource(dados ? &Dados : nullptr);
    return dados;
}

void TF_Listagem5::CriaRelatorio(TDBGrid* Grid)
{
    const TDataSet* dados = DefineDados(Grid ? Grid->DataSource() : nullptr);
    if (!dados)
        return;
    // Grid cannot be null here, because dados is non-null only when Grid had a data source.
    for (int i = 0; i < Grid->ColumnCount(); ++i) {
        const TColumn& coluna = *Grid->Columns(i);
        const TField* campo = dados->FindField(coluna.FieldName());
        AdicionaColuna({Titulo(false, coluna.Caption(), campo, coluna.FieldName()), coluna.Width(), coluna.FieldName()},
                       *dados, TGrade::DBGrid);
    }
}

void TF_Listagem5::CriaRelatorio(TcxGridDBTableView* cxGridTV)
{
    CriaRelatorioCx(cxGridTV, false);
}

void TF_Listagem5::CriaRelatorio(TcxGridDBBandedTableView* cxGridBDTV)
{
    CriaRelatorioCx(cxGridBDTV, true);
}

void TF_Listagem5::CriaRelatorioCx(TcxGridDBTableView* view, bool somenteVisiveis)
{
    const TDataSet* dados = DefineDados(view ? view->DataSource() : nullptr);
    if (!dados)
        return;
    for (int i = 0; i < view->ColumnCount(); ++i) {
        const TcxGridDBColumn& coluna = *view->Columns(i);
        if (somenteVisiveis && !coluna.Visible())
            continue;
        const TField* campo = dados->FindField(coluna.FieldName());
        AdicionaColuna({Titulo(coluna.CaptionAssigned(), coluna.Caption(), campo, coluna.FieldName()), coluna.Width(),
                        coluna.FieldName()},
                       *dados, TGrade::TableView);
    }
}

int TF_Listagem5::ProximaPosicao(const ReportBand& band)
{
    const double direita = ReportUnits::MmToPixels(band.RightmostEdge());
    // The right edge is converted to pixels and rounded. For example, an edge at 95.6 px gives 96
    // + 10 = 106. A band whose right-most edge is at most 1 pixel, as when it has no items, starts
    // at 1.
    return direita > 1 ? static_cast<int>(std::lround(direita)) + kEspaco : 1;
}

void TF_Listagem5::AdicionaColuna(const TColuna& coluna, const TDataSet& dados, TGrade grade)
{
    // A column without its field in the data set has nothing to print.
    const TField* campo = dados.FindField(coluna.campo);
    if (!campo)
        return;
    const Qt::Alignment alinhamento = Alinhamento(campo->DataType(), grade);
    // Only the header band is measured. The detail item gets the same left edge, and the two are
    // always added and removed together.
    const int esquerda = ProximaPosicao(*ColumnHeaderBand1);

    ReportLabel& titulo = ColumnHeaderBand1->AddLabel(Pixels(esquerda, 0, coluna.largura, kAlturaItem),
                                                      QString::fromStdString(coluna.titulo));
    titulo.SetAutoSize(false);
    ReportFont negrito = Font();
    negrito.bold = true;
    titulo.SetFont(negrito);
    titulo.SetAlignment(alinhamento);
    titulo.SetBackground(std::nullopt);

    ReportDataText& texto = DetailBand1->AddDataText(Pixels(esquerda, 0, coluna.largura, kAlturaItem),
                                                     QString::fromStdString(coluna.campo));
    texto.SetAutoSize(false);
    texto.SetBackground(QColor(Qt::white));
    texto.SetAlignment(alinhamento);

    const int direita = esquerda + coluna.largura;
    // LarguraBanda is read again after Paisagem, so the same column is tested once more against
    // the landscape width. Because the orientation is no longer portrait afterwards, the turn and
    // the footer shift happen at most once.
    if (direita > LarguraBanda() && Orientation() == QPageLayout::Portrait)
        Paisagem();
    if (direita > LarguraBanda()) {
        // Removing both items puts the right-most edge back where it was before this column. The
        // next column then starts 10 pixels after the last printed one, in this column's place.
        DetailBand1->RemoveItem(&texto);
        ColumnHeaderBand1->RemoveItem(&titulo);
    }
}

void TF_Listagem5::Paisagem()
{
    SetOrientation(QPageLayout::Landscape);
    // Each footer item moves 328 pixels to the right, converted to millimetres like the rest of
    // the report geometry.
    for (ReportItem* item : {static_cast<ReportItem*>(QRLabel5), static_cast<ReportItem*>(QRSysData1),
                             static_cast<ReportItem*>(QRLabel6), static_cast<ReportItem*>(QRSysData2)})
        item->SetLeft(item->Left() + ReportUnits::PixelsToMm(kDeslocamentoPaisagem));
}
