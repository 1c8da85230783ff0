// The viewer on the built zpl-render program over loopback, on the demo database's GRF files:
// every dot the GRF sets is black in the picture, every other dot white.

#include "ViewerFixture.h"

#include "platform/data/TField.h"
#include "platform/data/TQuery.h"
#include "platform/ui/TImage.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/UiTestSupport.h"
#include "support/ZplRenderProcess.h"

#include <cstdlib>

namespace {

struct Grafico {
    int bytesPorLinha = 0;
    int linhas = 0;
    std::vector<bool> pontos;
    bool Preto(int x, int y) const
    {
        return pontos[static_cast<std::size_t>(y) * static_cast<std::size_t>(bytesPorLinha) * 8 + static_cast<std::size_t>(x)];
    }
};

// "~DGR:NAME.GRF,total,bytes a row,hexadecimal" read the plain way.
Grafico Le(const std::string& grf)
{
    Grafico g;
    const std::size_t a = grf.find(',');
    const std::size_t b = grf.find(',', a + 1);
    const std::size_t c = grf.find(',', b + 1);
    const int total = std::atoi(grf.substr(a + 1, b - a - 1).c_str());
    g.bytesPorLinha = std::atoi(grf.substr(b + 1, c - b - 1).c_str());
    g.linhas = total / g.bytesPorLinha;
    for (std::size_t i = c + 1; i + 1 < grf.size() && g.pontos.size() < static_cast<std::size_t>(total) * 8; i += 2) {
        const int byte = std::stoi(grf.substr(i, 2), nullptr, 16);
        for (int bit = 7; bit >= 0; --bit) g.pontos.push_back(((byte >> bit) & 1) != 0);
    }
    return g;
}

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
    for (int id = 1; id <= 5; ++id) {
        SCOPED_TRACE(id);
        const Grafico g = Le(Armazenado(id));
        ASSERT_GT(g.linhas, 0);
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
                const bool noGrafico = x < g.bytesPorLinha * 8 && y < g.linhas && g.Preto(x, y);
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
