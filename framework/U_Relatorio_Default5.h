#pragma once

#include "platform/report/Report.h"

#include <QImage>
#include <QRectF>

// The framework's base printed report: A4 portrait, one column, margins of 10 mm, the report
// font Arial of 13 pixels, the page header on the first page and the page footer on the last
// one too, printed also without rows, titled "Visualização" (the preview's caption and the
// print job's name).
//
// The page header (QRBand2) holds the company logo (QRImage1), the title (QRLabel1) and a
// line under them (QRShape2); the page footer (QRBand4) the system's name (QRLabel4), the time
// of printing (QRLabel5, QRSysData1), the page number (QRLabel6, QRSysData2) and a line
// (ShapeRodape). Positions are designed in report pixels (96 to the inch); the items belong
// to their bands. QRImage1 shows a neutral placeholder until the logo is loaded; its tag is
// the logo-loaded flag (0 until then).
class TF_Relatorio_Default5 : public Report {
public:
    TF_Relatorio_Default5();
    ~TF_Relatorio_Default5() override;

    ReportBand* QRBand2;
    ReportImage* QRImage1;
    ReportLabel* QRLabel1;
    ReportShape* QRShape2;
    ReportBand* QRBand4;
    ReportLabel* QRLabel4;
    ReportLabel* QRLabel5;
    ReportSystemData* QRSysData1;
    ReportLabel* QRLabel6;
    ReportSystemData* QRSysData2;
    ReportShape* ShapeRodape;

    // The before-print events of the report and of the page header: both load the logo and
    // leave printing on.
    void QuickRepBeforePrint(Report& Sender);
    void QRBand2BeforePrint(ReportBand& Sender, bool& PrintBand);
    // Loads the current company's logo into QRImage1, once per report object: nothing when
    // the image is disabled or its tag is not 0; else the tag becomes 1 and the picture a
    // copy of the logo, or empty when the company has none. A failure on the way leaves the
    // picture as it was and is not reported; the fetch is not tried again.
    void CarregaLogotipo();

    // Lays the report out and shows it in the print preview (maximised, the page fitted to
    // the window, saving as PDF), serving events until the preview is closed, so that other
    // windows go on working meanwhile. A failure while saving or printing from the preview
    // reaches the application's exception handler.
    void Preview();

    // The built-in picture of QRImage1: a neutral placeholder of 153 x 74 pixels.
    static QImage ImagemPadrao();
    // A box given in report pixels, in the millimetres of the report engine.
    static QRectF Pixels(double left, double top, double width, double height);
    // The band width in whole report pixels: 718 in portrait, 1046 in landscape.
    int LarguraBanda() const;

private:
    void CriaCabecalho();
    void CriaRodape();
};
