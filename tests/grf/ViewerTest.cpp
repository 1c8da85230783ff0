// The viewer's render: the request it sends, what it shows, and its failures.

#include "ViewerFixture.h"

#include "platform/core/CodePage.h"
#include "platform/core/Exceptions.h"
#include "platform/data/TQuery.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TImage.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TSpinEdit.h"
#include "platform/ui/UiTestSupport.h"
#include "support/ClosedPort.h"

#include <QTimer>

#include <zlib.h>

#include <chrono>
#include <functional>
#include <string>

namespace {

using Viewer = TF_PacoteArquivosGRFVisualizador;

constexpr const char* kErroGeracao = "Erro na geração da Imagem.Verifique possíveis falhas no código ZPL.";
constexpr const char* kRotuloErro = "^XA ^CF0,50 ^FO20,20^FDFalha ao Desenhar a Imagem. Por favor verifique.^FS ^XZ";

// A complete PNG of side x side white pixels (1-bit grey), as a service would answer it:
// its rows are deflated a slice at a time, so the whole picture is never held.
std::string ImensoPng(std::uint32_t side)
{
    const auto chunk = [](const char* type, const std::string& data) {
        std::string out;
        for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(data.size() >> shift));
        const std::string typed = type + data;
        out += typed;
        const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()));
        for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(crc >> shift));
        return out;
    };
    std::string header;
    for (int shift = 24; shift >= 0; shift -= 8) header.push_back(static_cast<char>(side >> shift));
    header += header;
    header += std::string("\x01\x00\x00\x00\x00", 5);  // 1 bit, grey, deflate, no filter, no interlace
    std::string row(1 + (side + 7) / 8, '\xFF');
    row[0] = 0;  // each row's filter byte
    z_stream z{};
    deflateInit(&z, Z_BEST_SPEED);
    std::string idat;
    char buffer[1 << 16];
    for (std::uint32_t y = 0; y < side; ++y) {
        z.next_in = reinterpret_cast<Bytef*>(row.data());
        z.avail_in = static_cast<uInt>(row.size());
        const int flush = y + 1 == side ? Z_FINISH : Z_NO_FLUSH;
        do {
            z.next_out = reinterpret_cast<Bytef*>(buffer);
            z.avail_out = sizeof buffer;
            deflate(&z, flush);
            idat.append(buffer, sizeof buffer - z.avail_out);
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", idat) + chunk("IEND", "");
}

int Pretos(const TBitmap& b)
{
    int n = 0;
    for (int y = 0; y < b.Height(); ++y) {
        for (int x = 0; x < b.Width(); ++x) n += PixelRgb(b.Pixel(x, y)) == 0 ? 1 : 0;
    }
    return n;
}

TEST(ViewerTexts, InchesOfTheAddress)
{
    const struct {
        double cm;
        const char* inches;
    } cases[] = {
        {7, "2.75590551181102"}, {5, "1.96850393700787"}, {127, "50"},     {2.54, "1"},
        {1, "0.393700787401575"}, {254, "100"},            {0.00254, "0.001"}, {1e6, "393700.787401575"},
        {2540000000000000.0, "1000000000000000"},          {0, "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(Viewer::Polegadas(c.cm), c.inches) << c.cm;
}

TEST(ViewerTexts, DensitySegments)
{
    const struct {
        const char* item;
        const char* segment;
    } cases[] = {
        {"6 dpmm (153 dpi)", "6dpmm"},  {"8 dpmm (203 dpi)", "8dpmm"}, {"12 dpmm (300 dpi)", "12dpmm"},
        {"24 dpmm (600 dpi)", "24dpmm"}, {"", "6dpmm"},                {"8 DPMM (203 DPI)", "6dpmm"},
        {"8 dpmm (203 dpi) ", "6dpmm"},
    };
    for (const auto& c : cases) EXPECT_EQ(Viewer::SegmentoDensidade(c.item), c.segment) << c.item;
}

TEST(ViewerTexts, ZplOfAStoredFile)
{
    const struct {
        const char* stored;
        const char* zpl;
    } cases[] = {
        {"~DGR:LOGO.GRF,2,1,FF00", "^XA ^FO0,0^GFA,LOGO.GRF,2,1,FF00^FS^XZ"},
        {"~dgr:logo.grf,2,1,ff00", "^XA ^FO0,0^GFA,logo.grf,2,1,ff00^FS^XZ"},
        {"\r\n  ~DgE:A.GRF,1,1,F0\r\n\t ", "^XA ^FO0,0^GFA,A.GRF,1,1,F0^FS^XZ"},
        {"~DGE:A.GRF,1,1,F0~DGR:B.GRF,1,1,0F", "^XA ^FO0,0^GFA,A.GRF,1,1,F0^GFA,B.GRF,1,1,0F^FS^XZ"},
        {"^GB10,10,10", "^XA ^FO0,0^GB10,10,10^FS^XZ"},
        {"", "^XA ^FO0,0^FS^XZ"},
    };
    for (const auto& c : cases) EXPECT_EQ(Viewer::ZPLDoArquivo(c.stored), c.zpl) << c.stored;
}

TEST_F(ViewerTest, ShowingRendersTheFileAt8DpmmOnA7By5CmLabel)
{
    FakeRenderService service;
    service.AnswerPicture(Padrao(30, 20));
    Servico(service.BaseUrl() + "/");
    const double id = GuardaGRF("\r\n~dgr:LOGO.GRF,2,1,FF00  Opção\r\n");
    Viewer& v = Abre(id);

    EXPECT_EQ(v.objectName().toStdString(), "F_PacoteArquivosGRFVisualizador");
    EXPECT_EQ(v.Caption(), "Visualização Arquivo GRF - ");
    EXPECT_EQ(v.cmbDesensidade->Text(), "8 dpmm (203 dpi)");
    EXPECT_EQ(v.edtLargura->Value(), 7);
    EXPECT_EQ(v.edtAltura->Value(), 5);
    const auto requests = service.Requests();
    ASSERT_EQ(requests.size(), 1u);
    const FakeRenderService::Request& r = requests[0];
    EXPECT_EQ(r.path, "/v1/printers/8dpmm/labels/2.75590551181102x1.96850393700787/0/");
    EXPECT_EQ(r.contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(r.accept, "text/html, */*");
    EXPECT_EQ(r.userAgent, "Mozilla/3.0 (compatible; Indy Library)");
    // The body in Windows-1252, not form-encoded, with "^GFA," in place of "~dgr:".
    EXPECT_EQ(r.body, Utf8ToCp1252("^XA ^FO0,0^GFA,LOGO.GRF,2,1,FF00  Opção^FS^XZ"));
    EXPECT_EQ(r.contentLength, std::to_string(r.body.size()));

    EXPECT_EQ(Exibida(), TBitmap::FromQImage(Padrao(30, 20).ToQImage()));
    EXPECT_EQ(v.ImageEtiqueta->Width(), 30);
    EXPECT_EQ(v.ImageEtiqueta->Height(), 20);
    EXPECT_EQ(v.ZoomImagem(), 100);
    EXPECT_EQ(v.LarguraDefault(), 30);
    EXPECT_EQ(v.AlturaDefault(), 20);
    EXPECT_TRUE(Mensagens().empty());
}

TEST_F(ViewerTest, RedrawTakesTheDensityAndSizeNowChosen)
{
    FakeRenderService service;
    service.AnswerPicture(Padrao(10, 10));
    Servico(service.BaseUrl());
    Viewer& v = Abre(1);
    const struct {
        const char* density;
        int width;
        int height;
        const char* path;
    } cases[] = {
        {"12 dpmm (300 dpi)", 127, 5, "/v1/printers/12dpmm/labels/50x1.96850393700787/0/"},
        {"24 dpmm (600 dpi)", 1, 254, "/v1/printers/24dpmm/labels/0.393700787401575x100/0/"},
        {"6 dpmm (153 dpi)", 10, 15, "/v1/printers/6dpmm/labels/3.93700787401575x5.90551181102362/0/"},
    };
    for (const auto& c : cases) {
        v.cmbDesensidade->SetText(c.density);
        v.edtLargura->SetValue(c.width);
        v.edtAltura->SetValue(c.height);
        v.B_Redesenhar->Click();
        EXPECT_EQ(service.Requests().back().path, c.path);
        EXPECT_EQ(v.MontaURLRenderizacao(), service.BaseUrl() + c.path);
    }
    // Whole centimetres from 1 up.
    v.edtLargura->SetValue(0);
    EXPECT_EQ(v.edtLargura->Value(), 1);
}

TEST_F(ViewerTest, AFileIdWithoutARowRendersTheErrorLabel)
{
    FakeRenderService service;
    service.AnswerPicture(Padrao(10, 10));
    Servico(service.BaseUrl());
    Abre(987654);
    ASSERT_EQ(service.Requests().size(), 1u);
    EXPECT_EQ(service.Requests()[0].body, kRotuloErro);
    // Through zpl-render the error label shows its text.
    Servico(LocalRenderService());
    Janela().B_Redesenhar->Click();
    const TBitmap shown = Exibida();
    EXPECT_EQ(shown.Width(), 560);
    EXPECT_EQ(shown.Height(), 400);
    EXPECT_GT(Pretos(shown), 500);
    EXPECT_TRUE(Mensagens().empty());
}

TEST_F(ViewerTest, AFailedRenderSaysSoAndKeepsThePicture)
{
    FakeRenderService service;
    service.AnswerPicture(Padrao(40, 30));
    Servico(service.BaseUrl());
    Viewer& v = Abre(1);
    v.btnMaisZoom->Click();
    const TBitmap before = Exibida();
    ASSERT_EQ(before.Width(), 44);

    const std::string closed = "http://127.0.0.1:" + std::to_string(ClosedPort());
    const struct {
        const char* name;
        std::string base;
        int status;
        const char* contentType;
        std::string body;
    } cases[] = {
        {"service down", closed, 200, "", ""},
        {"a password in the address", "http://korva:secret@127.0.0.1:" + std::to_string(ClosedPort()), 200, "", ""},
        {"500", service.BaseUrl(), 500, "text/plain", "internal error"},
        {"404", service.BaseUrl(), 404, "text/plain", "no such address"},
        {"no PNG", service.BaseUrl(), 200, "text/html", "<html>label</html>"},
        {"a truncated PNG", service.BaseUrl(), 200, "image/png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
        {"nothing", service.BaseUrl(), 200, "image/png", ""},
        {"a PNG of 30,000 x 30,000 pixels", service.BaseUrl(), 200, "image/png", ImensoPng(30000)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        responder.Clear();
        service.AnswerText(c.status, c.contentType, c.body);
        Servico(c.base);
        v.B_Redesenhar->Click();
        ASSERT_EQ(responder.Messages().size(), 1u);
        EXPECT_EQ(responder.Messages()[0].text, kErroGeracao);
        EXPECT_EQ(responder.Messages()[0].kind, TMsgDlgType::mtError);
        EXPECT_EQ(responder.Messages()[0].buttons, mbOK);
        EXPECT_EQ(Exibida(), before);
        EXPECT_EQ(v.ZoomImagem(), 110);
        EXPECT_EQ(v.LarguraDefault(), 40);
    }
}

TEST_F(ViewerTest, ASlowServiceEndsAtTheTimeOut)
{
    FakeRenderService service;
    service.Hold();
    Servico(service.BaseUrl());
    auto* v = TForm::Create<Viewer>(nullptr);
    v->vIdArquivoGRF = 1;
    v->IdHTTP1.SetTotalTimeout(std::chrono::milliseconds(300));
    v->Show();
    service.Release();
    ASSERT_EQ(Mensagens(), std::vector<std::string>{kErroGeracao});
    EXPECT_FALSE(v->ImageEtiqueta->HasPicture());
    EXPECT_TRUE(v->Original().Empty());
    v->Free();
}

TEST_F(ViewerTest, ADatabaseFailureReadingTheFileIsRaisedAndThePictureStays)
{
    Viewer& v = Abre(1);
    const TBitmap before = Exibida();
    ASSERT_FALSE(before.Empty());
    TQuery drop("Data_Base");
    drop.SQL().Add("DROP TABLE KORVA_PCP.ARQUIVOS_GRF");
    drop.ExecSQL();
    EXPECT_THROW(v.B_Redesenhar->Click(), EDatabaseError);
    EXPECT_EQ(Exibida(), before);
    EXPECT_TRUE(Mensagens().empty());
}

// As the package editor opens it: owned by the editor, shown modally, released after.
TEST_F(ViewerTest, OpenedModallyByItsOwnerAndReleased)
{
    auto* editor = TForm::Create<TForm>(nullptr, "F_Editor");
    F_PacoteArquivosGRFVisualizador = TForm::Create<Viewer>(editor);
    F_PacoteArquivosGRFVisualizador->vIdArquivoGRF = 3;
    int shownWidth = 0;
    // From the modal loop, once the render on showing has put up its picture.
    std::function<void()> close = [&] {
        if (!F_PacoteArquivosGRFVisualizador->ImageEtiqueta->HasPicture()) {
            QTimer::singleShot(1, close);
            return;
        }
        shownWidth = F_PacoteArquivosGRFVisualizador->ImageEtiqueta->Picture().width();
        F_PacoteArquivosGRFVisualizador->B_Sair->Click();
    };
    QTimer::singleShot(0, close);
    EXPECT_EQ(F_PacoteArquivosGRFVisualizador->ShowModal(), mrCancel);
    F_PacoteArquivosGRFVisualizador->Release();
    Pump();
    EXPECT_EQ(F_PacoteArquivosGRFVisualizador.Get(), nullptr);
    EXPECT_EQ(shownWidth, 560);
    editor->Free();
}

}  // namespace
