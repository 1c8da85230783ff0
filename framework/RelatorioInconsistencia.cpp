/*
 * Builds the layout of the accounting-inconsistency report in code: page setup, then a page
 * header, a detail band and a page footer, added in that order. One column table drives both the
 * header titles and the detail fields, so each title sits at the same left edge and width as its
 * field. Detail must run before its FindItem lookup, because that looks up an item the same
 * function has just named.
 */
#include "framework/RelatorioInconsistencia.h"

#include "platform/report/Report.h"

namespace {

// One report column: the data field it shows (also used as the detail item's name), its title, its
// left edge and width, and its alignment.
struct Coluna {
    const char* campo;
    const char* titulo;
    double esquerda;
    double largura;
    Qt::Alignment alinhamento;
};

// Positions in millimetres from the left margin.
const Coluna kColunas[] = {
    {"CODIGO_EMPRESA", "Empresa", 0.5, 11.1, Qt::AlignRight},
    {"DATA", "Data", 13.2, 16.9, Qt::AlignLeft},
    {"CHAVE", "Chave", 31.0, 17.5, Qt::AlignRight},
    {"ESPECIE", "Espécie", 49.2, 36.0, Qt::AlignLeft},
    {"DOCUMENTO", "Documento", 86.5, 20.6, Qt::AlignLeft},
    {"DESCRICAO_ERRO", "Descrição", 108.0, 85.5, Qt::AlignLeft},
};

void Regua(ReportBand& banda, double topo, double largura)
{
    banda.AddShape(QRectF(0, topo - 0.5, largura, 1.0), ShapeKind::HorizontalLine);
}

void Cabecalho(Report& relatorio)
{
    const double largura = relatorio.BandWidth();
    // The title is right-aligned in a box from 60 to two units short of the band's width.
    ReportBand& banda = relatorio.AddBand(BandKind::PageHeader, 38.1);
    ReportLabel& titulo =
        banda.AddLabel(QRectF(60, 3, largura - 62, 7), QStringLiteral("Relação Inconsistências Contabilização"));
    titulo.SetFont(ReportFont::Arial(14, true));
    titulo.SetAlignment(Qt::AlignRight);
    Regua(banda, 12, largura);

    const ReportFont info = ReportFont::Arial(9, false, true);
    const struct {
        const char* rotulo;
        const char* nome;
        double topo;
    } linhas[] = {{"Empresa:", "pplbEmpresa", 14.5}, {"Período:", "pplbPeriodo", 20}};
    for (const auto& linha : linhas) {
        // Labels go through fromUtf8 because texts such as "Período" are not ASCII; field names
        // are ASCII, so fromLatin1 serves them.
        banda.AddLabel(QRectF(0.5, linha.topo, 16, 4.5), QString::fromUtf8(linha.rotulo)).SetFont(info);
        ReportLabel& valor = banda.AddLabel(QRectF(17, linha.topo, 150, 4.5), QStringLiteral("-"));
        valor.SetName(QString::fromLatin1(linha.nome));
        valor.SetFont(info);
    }

    Regua(banda, 28, largura);
    // The column titles sit at 29.8 with height 4, between the rulers at 28 and 35.
    for (const Coluna& coluna : kColunas) {
        ReportLabel& titulo =
            banda.AddLabel(QRectF(coluna.esquerda, 29.8, coluna.largura, 4), QString::fromUtf8(coluna.titulo));
        titulo.SetFont(ReportFont::Arial(8));
        titulo.SetAlignment(coluna.alinhamento);
    }
    Regua(banda, 35, largura);
}

void Detalhe(Report& relatorio)
{
    ReportBand& banda = relatorio.AddBand(BandKind::Detail, 4.6);
    for (const Coluna& coluna : kColunas) {
        // In the 4.6-tall detail band, each field text starts at 0.5 and is 3.6 tall.
        ReportDataText& texto =
            banda.AddDataText(QRectF(coluna.esquerda, 0.5, coluna.largura, 3.6), QString::fromLatin1(coluna.campo));
        texto.SetName(QString::fromLatin1(coluna.campo));
        texto.SetFont(ReportFont::Arial(8));
        texto.SetAlignment(coluna.alinhamento);
    }
    // Finds the description item by the name set in the loop above, so it must come after the
    // loop; stretch lets a long description grow its row.
    relatorio.FindItem<ReportDataText>(QStringLiteral("DESCRICAO_ERRO"))->SetStretch(true);
}

void Rodape(Report& relatorio)
{
    const double largura = relatorio.BandWidth();
    ReportBand& banda = relatorio.AddBand(BandKind::PageFooter, 9);
    Regua(banda, 1, largura);
    const ReportFont fonte = ReportFont::Arial(9);
    // The footer's texts share one 9-point font and sit on a single line at 3, under the ruler at
    // 1.
    banda.AddLabel(QRectF(0.5, 3, 80, 4.5), QStringLiteral("Korva - Sistemas Corporativos - RB")).SetFont(fonte);
    banda.AddLabel(QRectF(118, 3, 15, 4.5), QStringLiteral("Emissão:")).SetFont(fonte);
    banda.AddSystemData(QRectF(133, 3, 22, 4.5), SystemDataKind::Date).SetFont(fonte);
    banda.AddLabel(QRectF(170, 3, 10, 4.5), QStringLiteral("Pag.:")).SetFont(fonte);
    // The page-number item is named, so it can be looked up like the header's value labels.
    ReportSystemData& pagina = banda.AddSystemData(QRectF(180, 3, 17, 4.5), SystemDataKind::PageNumber);
    pagina.SetName(QStringLiteral("ppSystemVariablePagina"));
    pagina.SetFont(fonte);
}

}  // namespace

std::unique_ptr<Report> CriaRelatorioInconsistencia(ReportDataSource* rows)
{
    auto relatorio = std::make_unique<Report>();
    relatorio->SetTitle(QStringLiteral("Relação Inconsistências Contabilização"));
    relatorio->SetPageSize(QPageSize(QPageSize::A4));
    relatorio->SetOrientation(QPageLayout::Portrait);
    // 6.35 is a quarter of 25.4 and 19.05 three quarters of it, with the larger value on the
    // bottom margin.
    relatorio->SetMargins(QMarginsF(6.35, 6.35, 6.35, 19.05));
    relatorio->SetFont(ReportFont::Arial(8));
    // The source is set before the bands are built, and each detail text names one of its fields.
    relatorio->SetDataSource(rows);
    Cabecalho(*relatorio);
    Detalhe(*relatorio);
    Rodape(*relatorio);
    return relatorio;
}
