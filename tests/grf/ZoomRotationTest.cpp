// Zoom steps and quarter turns of the shown picture.

#include "ViewerFixture.h"

#include "platform/image/BitmapOps.h"
#include "platform/ui/TImage.h"
#include "platform/ui/TSpeedButton.h"

namespace {

using Viewer = TF_PacoteArquivosGRFVisualizador;

// The viewer showing a rendered picture of this size (the service answers the pattern).
class ZoomRotationTest : public ViewerTest {
protected:
    Viewer& Mostra(int width, int height)
    {
        service_.AnswerPicture(Padrao(width, height));
        Servico(service_.BaseUrl());
        return Abre(1);
    }

    struct Shown {
        int width;
        int height;
        int zoom;
        bool operator==(const Shown&) const = default;
    };
    Shown Estado()
    {
        Viewer& v = Janela();
        EXPECT_EQ(v.ImageEtiqueta->Width(), v.ImageEtiqueta->Picture().width());
        EXPECT_EQ(v.ImageEtiqueta->Height(), v.ImageEtiqueta->Picture().height());
        return Shown{v.ImageEtiqueta->Picture().width(), v.ImageEtiqueta->Picture().height(), v.ZoomImagem()};
    }

    FakeRenderService service_;
};

TEST_F(ZoomRotationTest, ZoomStepsScaleTheUnscaledImageWithTruncatedSizes)
{
    Viewer& v = Mostra(203, 406);
    const struct {
        TSpeedButton* button;
        Shown shown;
    } steps[] = {
        {v.btnMenosZoom, {182, 365, 90}},   // 203 * 90 / 100 = 182.7, 406 * 90 / 100 = 365.4
        {v.btnMaisZoom, {203, 406, 100}},
        {v.btnMaisZoom, {223, 446, 110}},
        {v.btnMaisZoom, {243, 487, 120}},
        {v.btnMaisZoom, {263, 527, 130}},
    };
    for (const auto& s : steps) {
        s.button->Click();
        EXPECT_EQ(Estado(), s.shown) << s.shown.zoom;
    }
    // Always from the unscaled image: back at 100 the picture is the rendered one.
    for (int i = 0; i < 3; ++i) v.btnMenosZoom->Click();
    EXPECT_EQ(Exibida(), v.Original());
    EXPECT_EQ(v.LarguraDefault(), 203);
    EXPECT_EQ(v.AlturaDefault(), 406);
}

TEST_F(ZoomRotationTest, ZoomStopsAtTenPercentAndAtSixteenThousandPixelsASide)
{
    Viewer& v = Mostra(20, 8000);
    for (int i = 0; i < 9; ++i) v.AlteraZoom(10);
    v.btnMaisZoom->Click();
    EXPECT_EQ(Estado(), (Shown{40, 16000, 200}));
    v.btnMaisZoom->Click();  // 210 percent would be 16,800 high
    EXPECT_EQ(Estado(), (Shown{40, 16000, 200}));
    EXPECT_EQ(v.AlteraZoom(10), 200);
    EXPECT_EQ(v.AlteraZoom(-180), 20);
    v.btnMenosZoom->Click();
    EXPECT_EQ(Estado(), (Shown{2, 800, 10}));
    v.btnMenosZoom->Click();
    EXPECT_EQ(Estado(), (Shown{2, 800, 10}));
    EXPECT_EQ(v.AlteraZoom(-10), 10);
}

TEST_F(ZoomRotationTest, ATurnIsAQuarterTurnClockwiseThatBecomesTheUnscaledImage)
{
    Viewer& v = Mostra(300, 200);
    const TBitmap before = Exibida();
    v.btnGirarImagem->Click();
    EXPECT_EQ(Estado(), (Shown{200, 300, 100}));
    EXPECT_EQ(v.LarguraDefault(), 200);
    EXPECT_EQ(v.AlturaDefault(), 300);
    const TBitmap turned = Exibida();
    for (int y = 0; y < 300; ++y) {
        for (int x = 0; x < 200; ++x) ASSERT_EQ(turned.Pixel(x, y), before.Pixel(y, 199 - x)) << x << "," << y;
    }
    EXPECT_EQ(v.Original(), turned);
    // A zoom step now scales the turned image.
    v.btnMenosZoom->Click();
    EXPECT_EQ(Estado(), (Shown{180, 270, 90}));
}

TEST_F(ZoomRotationTest, FourTurnsGiveEveryPixelBack)
{
    Viewer& v = Mostra(37, 23);
    const TBitmap before = Exibida();
    for (int i = 0; i < 4; ++i) v.btnGirarImagem->Click();
    EXPECT_EQ(Exibida(), before);
    EXPECT_EQ(v.Original(), before);
}

TEST_F(ZoomRotationTest, ATurnAtZoom150KeepsTheEnlargementAtZoom100)
{
    Viewer& v = Mostra(100, 60);
    for (int i = 0; i < 5; ++i) v.btnMaisZoom->Click();
    ASSERT_EQ(Estado(), (Shown{150, 90, 150}));
    v.btnGirarImagem->Click();
    EXPECT_EQ(Estado(), (Shown{90, 150, 100}));
    EXPECT_EQ(v.Original().Width(), 90);
    v.btnMenosZoom->Click();
    EXPECT_EQ(Estado(), (Shown{81, 135, 90}));
}

TEST_F(ZoomRotationTest, RedrawAfterATurnAndAZoomShowsTheRenderAgainAtZoom100)
{
    Viewer& v = Mostra(50, 20);
    const TBitmap rendered = Exibida();
    v.btnGirarImagem->Click();
    v.btnMaisZoom->Click();
    ASSERT_EQ(Estado(), (Shown{22, 55, 110}));
    v.B_Redesenhar->Click();
    EXPECT_EQ(Estado(), (Shown{50, 20, 100}));
    EXPECT_EQ(Exibida(), rendered);
    EXPECT_EQ(v.LarguraDefault(), 50);
}

TEST_F(ZoomRotationTest, ATurnWithNoImageLeavesAnEmptyPicture)
{
    service_.AnswerText(500, "text/plain", "down");
    Servico(service_.BaseUrl());
    Viewer& v = Abre(1);
    ASSERT_EQ(Mensagens().size(), 1u);
    v.btnGirarImagem->Click();
    EXPECT_FALSE(v.ImageEtiqueta->HasPicture());
    EXPECT_EQ(v.ImageEtiqueta->Width(), 0);
    EXPECT_EQ(v.ImageEtiqueta->Height(), 0);
    EXPECT_EQ(v.ZoomImagem(), 100);
    v.btnMaisZoom->Click();
    EXPECT_EQ(Estado(), (Shown{0, 0, 110}));
}

TEST(ViewerTurn, OtherAnglesMapEachPixelToTheNearestSource)
{
    TBitmap b = Padrao(20, 10);
    const TBitmap original = b;
    int w = 20, h = 10;
    TF_PacoteArquivosGRFVisualizador::RotacionaBitmap(b, w, h, -3.14159265358979323846 / 2);
    EXPECT_EQ(b, RotatedClockwise(original, 3));
    EXPECT_EQ(w, 10);
    TBitmap c = original;
    w = 20, h = 10;
    TF_PacoteArquivosGRFVisualizador::RotacionaBitmap(c, w, h, 0.5);
    // cos 0.5 and sin 0.5 turn the corners to (18, 10), (-5, 9) and (13, 18).
    EXPECT_EQ(w, 23);
    EXPECT_EQ(h, 18);
    EXPECT_EQ(c.Width(), 23);
}

}  // namespace
