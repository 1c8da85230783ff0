// The viewer on the built zpl-render program over loopback, on the demo database's GRF files
// (a row of dots a line, "~dgr:" in lower case, a whole label larger than the picture among
// them): every dot the GRF sets is black in the picture, every other dot white.

#include "ViewerFixture.h"

#include "platform/data/TField.h"
#include "platform/data/TQuery.h"
#include "platform/ui/TImage.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/UiTestSupport.h"
#include "support/GrfGraphic.h"
#include "support/ZplRenderProcess.h"

#include <cstdlib>

namespace {

std::string Armazenado(int id)
{
    TQuery q("Data_Base");
    q.SQL().Add("SELECT ARQUIVO FROM KORVA_PCP.ARQUIVOS_GRF WHERE ID_ARQUIVOS_GRF = " + std::to_string(id));
    q.Open();
    return q.FieldByName("ARQUIVO").AsString();
}

TEST_F(ViewerTest, DemoGrfFilesRenderedByZplRenderShowTheirDots)
{
    ZplRenderProcess program;
    Servico(program.BaseUrl());
    for (int id = 1; id <= 9; ++id) {
        SCOPED_TRACE(id);
        const GrfGraphic g = GrfGraphic::Parse(Armazenado(id));
        ASSERT_GT(g.rows, 0);
        auto* v = TForm::Create<TF_PacoteArquivosGRFVisualizador>(nullptr);
        v->vIdArquivoGRF = id;
        v->Show();
        const TBitmap shown = TBitmap::FromQImage(v->ImageEtiqueta->Picture());
        v->Free();
        ASSERT_EQ(shown.Width(), 560);  // 7 x 5 cm at 8 dpmm
        ASSERT_EQ(shown.Height(), 400);
        int pretos = 0;
        for (int y = 0; y < shown.Height(); ++y) {
            for (int x = 0; x < shown.Width(); ++x) {
                const bool noGrafico = g.Black(x, y);
                const bool preto = PixelRgb(shown.Pixel(x, y)) == 0;
                ASSERT_TRUE(preto || PixelRgb(shown.Pixel(x, y)) == 0xFFFFFF) << x << "," << y;
                ASSERT_EQ(preto, noGrafico) << x << "," << y;
                pretos += preto ? 1 : 0;
            }
        }
        EXPECT_GT(pretos, 100);
    }
    EXPECT_TRUE(Mensagens().empty());
}

}  // namespace

namespace {

// With KORVA_SCREENSHOT=FILE.png, the viewer on a demo GRF as a user sees it, saved there.
TEST_F(ViewerTest, Screenshot)
{
    const char* file = std::getenv("KORVA_SCREENSHOT");
    if (file == nullptr) GTEST_SKIP() << "KORVA_SCREENSHOT not set";
    ZplRenderProcess program;
    Servico(program.BaseUrl());
    TF_PacoteArquivosGRFVisualizador& v = Abre(3);
    for (int i = 0; i < 3; ++i) v.btnMaisZoom->Click();
    Pump();
    EXPECT_TRUE(v.grab().save(QString::fromStdString(file)));
}

}  // namespace
