/*
 * Builds the framework's base A4 report. The constructor sets the page, the font and the print
 * flags, then creates the header and footer bands with their items placed in report pixels through
 * Pixels. Both the report's and the header band's before-print events call CarregaLogotipo, and
 * the image tag makes that load happen only once. Preview shows the laid-out report and routes
 * failures from the preview to the application's exception handler.
 */
#include "framework/U_Relatorio_Default5.h"

#include "framework/U_KORVA.h"
#include "platform/image/TBitmap.h"
#include "platform/report/ReportUnits.h"
#include "platform/ui/ReportPreview.h"
#include "platform/ui/TApplication.h"

#include <QPainter>

#include <cmath>

namespace {

// A footer text of 10 points, as wide as its text.
template <class Item>
Item& TextoRodape(Item& item, const char* name)
{
    // Returns the same item, so a new item can be created, styled and stored in one expression.
    item.SetName(QString::fromLatin1(name));
    item.SetFont(ReportFont::Arial(10));
    item.SetAutoSize(true);
    return item;
}

// An Exception is passed on as it is; any other std::exception is wrapped in an Exception carrying
// its what() text.
void ReportaFalha(QWidget*, const std::exception& error)
{
    if (const auto* known = dynamic_cast<const Exception*>(&error))
        Application().HandleException(nullptr, *known);
    else
        Application().HandleException(nullptr, Exception(error.what()));
}

}  // namespace

TF_Relatorio_Default5::TF_Relatorio_Default5()
{
    SetTitle(QStringLiteral("Visualização"));
    SetPageSize(QPageSize(QPageSize::A4));
    SetOrientation(QPageLayout::Portrait);
    SetMargins(QMarginsF(10, 10, 10, 10));
    // The 13-pixel font height is converted to the points the report font takes.
    SetFont(ReportFont::Arial(ReportUnits::PixelHeightToPoints(13)));
    SetPrintPageHeaderOnFirstPage(true);
    SetPrintPageFooterOnLastPage(true);
    SetPrintIfEmpty(true);
    CriaCabecalho();
    CriaRodape();
    SetBeforePrint([this](Report& Sender) { QuickRepBeforePrint(Sender); });
}

TF_Relatorio_Default5::~TF_Relatorio_Default5() = default;

QRectF TF_Relatorio_Default5::Pixels(double left, double top, double width, double height)
{
    using ReportUnits::PixelsToMm;
    // Each of the four values is converted on its own, so 718 pixels wide gives the band width in
    // millimetres.
    return QRectF(PixelsToMm(left), PixelsToMm(top), PixelsToMm(width), PixelsToMm(height));
}

int TF_Relatorio_Default5::LarguraBanda() const
{
    // Whole pixels inside the band: an item may end on the last one, never beyond the paper's
    // printable width.
    return static_cast<int>(std::floor(ReportUnits::MmToPixels(BandWidth()) + 1e-6));
}

QImage TF_Relatorio_Default5::ImagemPadrao()
{
    // A light grey 153 x 74 image with a darker one-pixel frame; the frame uses width-1 and
    // height-1 so it stays inside the image.
    QImage picture(153, 74, QImage::Format_RGB32);
    picture.fill(QColor(0xE6, 0xE6, 0xE6));
    QPainter painter(&picture);
    painter.setPen(QColor(0xA0, 0xA0, 0xA0));
    painter.drawRect(0, 0, picture.width() - 1, picture.height() - 1);
    return picture;
}

void TF_Relatorio_Default5::CriaCabecalho()
{
    // The header band is 56 pixels high, enough for the 47-pixel logo and the line at 49.
    QRBand2 = &AddBand(BandKind::PageHeader, ReportUnits::PixelsToMm(56));
    QRBand2->SetBeforePrint([this](ReportBand& Sender, bool& PrintBand) { QRBand2BeforePrint(Sender, PrintBand); });

    QRImage1 = &QRBand2->AddImage(Pixels(4, 2, 145, 47), ImagemPadrao());
    QRImage1->SetName(QStringLiteral("QRImage1"));
    QRImage1->SetFit(ImageFit::Stretch);

    // The title is right-aligned and tied to the band, so it follows the band's right edge; the
    // white background hides whatever lies beneath it.
    QRLabel1 = &QRBand2->AddLabel(Pixels(561, 26, 157, 23), QStringLiteral("Título do Relatório"));
    QRLabel1->SetName(QStringLiteral("QRLabel1"));
    QRLabel1->SetFont(ReportFont::Arial(14));
    QRLabel1->SetAlignment(Qt::AlignRight);
    QRLabel1->SetAlignToBand(true);
    QRLabel1->SetAutoSize(true);
    QRLabel1->SetBackground(QColor(Qt::white));

    // The line under the header spans 718 pixels, the portrait band width.
    QRShape2 = &QRBand2->AddShape(Pixels(0, 49, 718, 5), ShapeKind::HorizontalLine);
    QRShape2->SetName(QStringLiteral("QRShape2"));
}

void TF_Relatorio_Default5::CriaRodape()
{
    // The footer band is 33 pixels high; its texts sit at y 8 under the line at y 4.
    QRBand4 = &AddBand(BandKind::PageFooter, ReportUnits::PixelsToMm(33));

    QRLabel4 = &TextoRodape(QRBand4->AddLabel(Pixels(0, 8, 200, 16), QStringLiteral(" KORVA - Sistemas Corporativos")),
                            "QRLabel4");
    QRLabel4->SetAlignToBand(true);
    QRLabel5 = &TextoRodape(QRBand4->AddLabel(Pixels(388, 8, 52, 16), QStringLiteral("Emissão:")), "QRLabel5");
    // The date-time and page-number fields are filled in by the report engine while printing.
    QRSysData1 = &TextoRodape(QRBand4->AddSystemData(Pixels(446, 8, 120, 16), SystemDataKind::DateTime), "QRSysData1");
    QRLabel6 = &TextoRodape(QRBand4->AddLabel(Pixels(624, 8, 45, 16), QStringLiteral("Página:")), "QRLabel6");
    QRSysData2 = &TextoRodape(QRBand4->AddSystemData(Pixels(672, 8, 46, 16), SystemDataKind::PageNumber), "QRSysData2");
    QRSysData2->SetAlignment(Qt::AlignRight);
    QRSysData2->SetAlignToBand(true);

    ShapeRodape = &QRBand4->AddShape(Pixels(0, 4, 718, 3), ShapeKind::HorizontalLine);
    ShapeRodape->SetName(QStringLiteral("ShapeRodape"));
}

void TF_Relatorio_Default5::QuickRepBeforePrint(Report&)
{
    CarregaLogotipo();
}

void TF_Relatorio_Default5::QRBand2BeforePrint(ReportBand&, bool&)
{
    CarregaLogotipo();
}

void TF_Relatorio_Default5::CarregaLogotipo()
{
    // A disabled image, or one already tried (tag not 0), is left untouched.
    if (!QRImage1->Enabled() || QRImage1->Tag() != 0)
        return;
    // The tag is set before the fetch, so a fetch that throws is not repeated by the next event.
    QRImage1->SetTag(1);
    try {
        const std::unique_ptr<TBitmap> logotipo = RetornaLogotipoEmpresa();
        // With no logo for the company, the placeholder is replaced by an empty picture.
        QRImage1->SetPicture(logotipo ? logotipo->ToQImage() : QImage());
    } catch (...) {
        // The picture stays as it was; printing goes on.
    }
}

void TF_Relatorio_Default5::Preview()
{
    // The preview shows the current layout and waits until it is closed.
    ReportPreview preview(Layout());
    preview.SetErrorHandler(ReportaFalha);
    preview.ShowAndWait();
}
