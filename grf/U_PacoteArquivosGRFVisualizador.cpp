/*
 * The viewer reads a stored GRF file by vIdArquivoGRF and wraps it as ZPL with ZplArquivoGRF. It
 * posts that ZPL as Windows-1252 to a rendering service whose URL carries the chosen density and
 * the label size in inches, and shows the returned PNG. OrignBitmap, with alturaDefault and
 * larguraDefault, keeps the last rendered or rotated picture at full size. Zoom rescales from it
 * in steps of 10 percent, and rotation turns the shown picture and makes it the new original at
 * 100 percent. OrignBitmap is made in FormCreate, and FormShow sets the default density and size
 * before the first render.
 */
#include "grf/U_PacoteArquivosGRFVisualizador.h"

#include "session/LibrarySettings.h"
#include "grf/PacoteArquivosGRFSql.h"
#include "grf/ZplArquivoGRF.h"
#include "platform/core/CodePage.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TextUtils.h"
#include "platform/data/TField.h"
#include "platform/data/TQuery.h"
#include "platform/image/BitmapOps.h"
#include "platform/image/TPngImage.h"
#include "platform/net/EHttpError.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/HourglassCursor.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TGroupBox.h"
#include "platform/ui/TImage.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TScrollBox.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TSpinEdit.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

ComponentRef<TF_PacoteArquivosGRFVisualizador> F_PacoteArquivosGRFVisualizador;

namespace {

constexpr const char* kBanco = "Data_Base";
constexpr const char* kErroGeracao = "Erro na geração da Imagem.Verifique possíveis falhas no código ZPL.";
// The ZPL sent in place of a file when the id finds no row.
constexpr const char* kRotuloErro = "^XA ^CF0,50 ^FO20,20^FDFalha ao Desenhar a Imagem. Por favor verifique.^FS ^XZ";

struct Densidade {
    const char* item;
    const char* segmento;
};
// item is the combo's text and segmento the URL path part; SegmentoDensidade matches the item text
// exactly.
constexpr Densidade kDensidades[] = {
    {"6 dpmm (153 dpi)", "6dpmm"},
    {"8 dpmm (203 dpi)", "8dpmm"},
    {"12 dpmm (300 dpi)", "12dpmm"},
    {"24 dpmm (600 dpi)", "24dpmm"},
};
// Must equal one item exactly; otherwise SegmentoDensidade falls back to "6dpmm".
constexpr const char* kDensidadeInicial = "8 dpmm (203 dpi)";

// Width of the control panel and of what stands in its group boxes.
constexpr int kPainel = 153;
// The width of a control row: at left 6 it ends at 143 inside the 153-pixel panel.
constexpr int kLinha = 137;
constexpr int kTopo = 18;

// A side scaled by the zoom: the product in integers, the division in floating point,
// truncated toward zero.
int Escala(int lado, int zoom)
{
    // The product is taken in 64 bits so that large sides cannot overflow. For example, side 203
    // at zoom 110 gives 22330 / 100 = 223.3, which becomes 223.
    return static_cast<int>(std::trunc(static_cast<double>(std::int64_t{lado} * zoom) / 100.0));
}

}  // namespace

TF_PacoteArquivosGRFVisualizador::TF_PacoteArquivosGRFVisualizador(TComponent* owner)
    : TF_Single_Form5(owner, "F_PacoteArquivosGRFVisualizador")
{
    SetCaption("Visualização Arquivo GRF - ");
    SetBorderIcons(biSystemMenu | biMinimize | biMaximize);
    SetClientWidth(598);
    SetClientHeight(457);
    CriaImagem();
    CriaControles();
    LigaEventos();
}

void TF_PacoteArquivosGRFVisualizador::CriaImagem()
{
    gbImagem = new TGroupBox(this, "gbImagem");
    gbImagem->SetCaption("Imagem GRF");
    gbImagem->SetCaptionBold(true);
    gbImagem->SetAlign(TAlign::alClient);
    pnlControleEtiqueta = new TPanel(gbImagem, "pnlControleEtiqueta");
    pnlControleEtiqueta->SetBevelOuter(TBevelCut::bvNone);
    pnlControleEtiqueta->SetWidth(kPainel);
    pnlControleEtiqueta->SetAlign(TAlign::alRight);
    ScrollBox1 = new TScrollBox(gbImagem, "ScrollBox1");
    ScrollBox1->SetBorderStyleNone(true);
    ScrollBox1->SetAlign(TAlign::alClient);
    ImageEtiqueta = new TImage(ScrollBox1, "ImageEtiqueta");
    ImageEtiqueta->SetAutoSize(true);
}

TGroupBox* TF_PacoteArquivosGRFVisualizador::Grupo(std::string_view name, std::string_view caption, int height)
{
    auto* grupo = new TGroupBox(pnlControleEtiqueta, name);
    grupo->SetCaption(caption);
    grupo->SetHeight(height);
    grupo->SetAlign(TAlign::alTop);
    return grupo;
}

TSpeedButton* TF_PacoteArquivosGRFVisualizador::Funcao(std::string_view name, std::string_view caption,
                                                        std::string_view hint, int top)
{
    auto* botao = new TSpeedButton(GroupBox1, name);
    botao->SetBounds(6, top, kLinha, 25);
    botao->SetCaption(caption);
    botao->SetHint(hint);
    botao->SetShowHint(true);
    botao->SetFlat(true);
    return botao;
}

void TF_PacoteArquivosGRFVisualizador::CriaControles()
{
    // Controls in a group box stand below its caption, from kTopo down.
    GroupBox1 = Grupo("GroupBox1", "Funções", kTopo + 4 * 26 + 4);
    btnGirarImagem = Funcao("btnGirarImagem", "Rotacionar Imagem", "Girar Imagem", kTopo);
    B_Redesenhar = Funcao("B_Redesenhar", "Redesenhar", "Redesenhar", kTopo + 26);
    btnMaisZoom = Funcao("btnMaisZoom", "( +) Mais Zoom", "Zoom(+)", kTopo + 52);
    btnMenosZoom = Funcao("btnMenosZoom", "( - ) Menos Zoom", "Zoom(-)", kTopo + 78);

    // The height kTopo + 29 = 47 holds one 21-pixel control at kTopo with 8 pixels below it.
    GroupBox2 = Grupo("GroupBox2", "Densidade", kTopo + 29);
    cmbDesensidade = new TComboBox(GroupBox2, "cmbDesensidade");
    cmbDesensidade->SetStyle(TComboBoxStyle::csDropDownList);
    cmbDesensidade->SetBounds(6, kTopo, kLinha, 21);
    for (const Densidade& d : kDensidades) cmbDesensidade->AddItem(d.item);

    GroupBox3 = Grupo("GroupBox3", "Tamanho (cm)", kTopo + 29);
    edtLargura = new TSpinEdit(GroupBox3, "edtLargura");
    edtLargura->SetBounds(6, kTopo, 60, 21);
    Label3 = new TLabel(GroupBox3, "Label3", "X");
    Label3->SetLeft(71);
    Label3->SetTop(kTopo + 3);
    edtAltura = new TSpinEdit(GroupBox3, "edtAltura");
    edtAltura->SetBounds(83, kTopo, 60, 21);
    // A minimum of 1 keeps each side at 1 cm or more.
    for (TSpinEdit* tamanho : {edtLargura, edtAltura}) tamanho->SetMinValue(1);
    int ordem = 0;
    // Tab order is density, then width, then height.
    for (TWinControl* control : std::initializer_list<TWinControl*>{cmbDesensidade, edtLargura, edtAltura})
        control->SetTabOrder(ordem++);
}

void TF_PacoteArquivosGRFVisualizador::LigaEventos()
{
    OnCreate = [this](TComponent* Sender) { FormCreate(Sender); };
    OnShow = [this](TComponent* Sender) { FormShow(Sender); };
    OnDestroy = [this](TComponent* Sender) { FormDestroy(Sender); };
    B_Redesenhar->OnClick = [this](TComponent* Sender) { B_RedesenharClick(Sender); };
    btnGirarImagem->OnClick = [this](TComponent* Sender) { btnGirarImagemClick(Sender); };
    btnMaisZoom->OnClick = [this](TComponent* Sender) { btnMaisZoomClick(Sender); };
    btnMenosZoom->OnClick = [this](TComponent* Sender) { btnMenosZoomClick(Sender); };
}

void TF_PacoteArquivosGRFVisualizador::FormCreate(TComponent* Sender)
{
    TF_Single_Form5::FormCreate(Sender);
    // Made here and used by FormShow, zoom and rotation; FormDestroy frees it.
    OrignBitmap = std::make_unique<TBitmap>();
    Application().NormalizeTopMosts();
}

void TF_PacoteArquivosGRFVisualizador::FormShow(TComponent* Sender)
{
    TF_Single_Form5::FormShow(Sender);
    cmbDesensidade->SetText(kDensidadeInicial);
    edtAltura->SetValue(5);
    // A label of 7 x 5 cm puts "2.75590551181102x1.96850393700787" into the URL.
    edtLargura->SetValue(7);
    // The picture is sized to the scroll box less 2 pixels, and never below 0.
    ImageEtiqueta->SetBounds(ImageEtiqueta->Left(), ImageEtiqueta->Top(), std::max(0, ScrollBox1->Width() - 2),
                             std::max(0, ScrollBox1->Height() - 2));
    // Pending window messages are handled before the render, which waits on the HTTP reply.
    Application().ProcessMessages();
    OrignBitmap->Clear();
    // Both are cleared, so a render that fails leaves an empty picture.
    ImageEtiqueta->ClearPicture();
    RenderizaImagem();
}

void TF_PacoteArquivosGRFVisualizador::FormDestroy(TComponent* Sender)
{
    TF_Single_Form5::FormDestroy(Sender);
    OrignBitmap.reset();
}

void TF_PacoteArquivosGRFVisualizador::B_RedesenharClick(TComponent*)
{
    RenderizaImagem();
}

void TF_PacoteArquivosGRFVisualizador::Exibe(TBitmap&& imagem)
{
    // The sizes are read before imagem is moved into the picture.
    const int largura = imagem.Width();
    const int altura = imagem.Height();
    ImageEtiqueta->SetPicture(TBitmap::IntoQImage(std::move(imagem)));
    // An empty picture leaves an auto-sizing control as it is: it is sized here.
    ImageEtiqueta->SetBounds(ImageEtiqueta->Left(), ImageEtiqueta->Top(), largura, altura);
}

TBitmap TF_PacoteArquivosGRFVisualizador::Renderiza(const std::string& zpl)
{
    // The ZPL is sent as the raw body in Windows-1252.
    const std::string corpo = Utf8ToCp1252(zpl);
    const HttpHeaders cabecalhos{
        {"Content-Type", "application/x-www-form-urlencoded"},
        {"Accept", "text/html, */*"},
        {"User-Agent", "Mozilla/3.0 (compatible; Indy Library)"},
    };
    // Lives until Renderiza returns or throws.
    const HourglassCursor ampulheta;
    const HttpResponse resposta = IdHTTP1.Post(MontaURLRenderizacao(), corpo, cabecalhos);
    TPngImage imagem;
    imagem.LoadFromBytes(resposta.body);
    TBitmap bitmap = imagem.Bitmap();
    return bitmap;
}

void TF_PacoteArquivosGRFVisualizador::RenderizaImagem()
{
    // These fields are read from the controls here because MontaURLRenderizacao builds the URL
    // from them.
    alturaRotulo = edtAltura->Value();
    larguraRotulo = edtLargura->Value();
    densidadeImpressao = cmbDesensidade->Text();
    // Runs outside the try, so a database error goes on instead of showing kErroGeracao.
    const std::string zpl = MontaZPLArquivoGRF(vIdArquivoGRF);
    TBitmap renderizada;
    TBitmap original;
    try {
        renderizada = Renderiza(zpl);
        // A second bitmap for OrignBitmap, because renderizada is moved into the shown picture.
        original = renderizada;
    } catch (const EHttpError&) {
        MessageDlg(kErroGeracao, TMsgDlgType::mtError, mbOK);
        return;
    } catch (const EInvalidGraphic&) {
        MessageDlg(kErroGeracao, TMsgDlgType::mtError, mbOK);
        return;
    } catch (const EOutOfResources&) {
        MessageDlg(kErroGeracao, TMsgDlgType::mtError, mbOK);
        return;
    }
    *OrignBitmap = std::move(original);
    alturaDefault = OrignBitmap->Height();
    larguraDefault = OrignBitmap->Width();
    Exibe(std::move(renderizada));
    // The new picture is its own original, so the zoom restarts at 100.
    zoomImagem = 100;
}

std::string TF_PacoteArquivosGRFVisualizador::MontaZPLArquivoGRF(double idArquivoGRF)
{
    TQuery consulta(kBanco);
    consulta.SQL().Assign(PacoteArquivosGRFSql::ArquivoGRF());
    consulta.ParamByName("ID_ARQUIVOS_GRF").SetAsFloat(idArquivoGRF);
    consulta.Open();
    if (consulta.IsEmpty()) return kRotuloErro;
    return ZPLDoArquivo(consulta.FieldByName("ARQUIVO").AsString());
}

std::string TF_PacoteArquivosGRFVisualizador::ZPLDoArquivo(const std::string& arquivo)
{
    return ZplArquivoGRF(arquivo);
}

std::string TF_PacoteArquivosGRFVisualizador::SegmentoDensidade(const std::string& densidade)
{
    for (const Densidade& d : kDensidades) {
        if (densidade == d.item) return d.segmento;
    }
    // Any text not in the table falls back to the first density.
    return "6dpmm";
}

std::string TF_PacoteArquivosGRFVisualizador::Polegadas(double centimetros)
{
    const double valor = centimetros / 2.54;
    // The 15 significant digits as a digit string and a decimal exponent, then written out
    // plainly; to_chars keeps to "." whatever the locale.
    char cientifica[32];
    // Precision 14 after the point gives 15 significant digits; for example, 1 cm gives
    // "3.93700787401575e-01".
    const auto fim = std::to_chars(cientifica, cientifica + sizeof cientifica, valor, std::chars_format::scientific, 14).ptr;
    const std::string texto(cientifica, fim);
    const std::size_t e = texto.find('e');
    const bool negativo = texto[0] == '-';
    // The sign is kept apart from the digit string.
    std::string digitos = texto.substr(negativo ? 1 : 0, e - (negativo ? 1 : 0));
    digitos.erase(1, 1);  // the point after the first digit
    const int expoente = std::stoi(texto.substr(e + 1));
    while (digitos.size() > 1 && digitos.back() == '0') digitos.pop_back();
    std::string inteiro, fracao;
    if (expoente < 0) {
        inteiro = "0";
        // A negative exponent puts -exponent - 1 zeros after "0.": e-01 gives "0.393700787401575".
        fracao = std::string(static_cast<std::size_t>(-expoente - 1), '0') + digitos;
    } else {
        const auto casas = static_cast<std::size_t>(expoente) + 1;
        // Zeros are padded up to the integer places: 254 cm gives digits "1" with exponent 2,
        // which becomes "100".
        if (digitos.size() < casas) digitos.append(casas - digitos.size(), '0');
        inteiro = digitos.substr(0, casas);
        fracao = digitos.substr(casas);
    }
    // 0 and -0 both give "0".
    if (inteiro == "0" && fracao.empty()) return "0";
    return (negativo ? "-" : "") + inteiro + (fracao.empty() ? "" : "." + fracao);
}

std::string TF_PacoteArquivosGRFVisualizador::EnderecoServico()
{
    // The configured address is trimmed and its trailing slashes removed, so it joins "/v1/..."
    // with a single slash; "srv/" becomes "srv". An empty setting means ServicoPadrao.
    std::string endereco = Trim(LibrarySettings::Current().Value(LibrarySettings::RenderService));
    while (!endereco.empty() && endereco.back() == '/') endereco.pop_back();
    return endereco.empty() ? ServicoPadrao : endereco;
}

std::string TF_PacoteArquivosGRFVisualizador::MontaURLRenderizacao() const
{
    // The shape is base/v1/printers/<density>/labels/<width>x<height>/0/, with the sizes in
    // inches.
    return EnderecoServico() + "/v1/printers/" + SegmentoDensidade(densidadeImpressao) + "/labels/" +
           Polegadas(larguraRotulo) + "x" + Polegadas(alturaRotulo) + "/0/";
}

int TF_PacoteArquivosGRFVisualizador::AlteraZoom(int passo)
{
    // The sum is taken in 64 bits so that it cannot overflow.
    const std::int64_t novo = std::int64_t{zoomImagem} + passo;
    // Only a lowering below ZoomMinimo is refused; the current zoom comes back unchanged.
    if (novo < ZoomMinimo && passo < 0) return zoomImagem;
    const auto zoom = static_cast<int>(novo);
    // A raise is refused when the larger scaled side would exceed LadoMaximo.
    if (passo > 0 && std::max(Escala(alturaDefault, zoom), Escala(larguraDefault, zoom)) > LadoMaximo) return zoomImagem;
    zoomImagem = zoom;
    return zoomImagem;
}

void TF_PacoteArquivosGRFVisualizador::AplicaZoom(int zoom)
{
    // Each zoom scales from the full-size OrignBitmap with halftone stretching, never from the
    // previous zoomed picture.
    TBitmap novo(Escala(larguraDefault, zoom), Escala(alturaDefault, zoom));
    StretchBlt(novo, Bounds(0, 0, novo.Width(), novo.Height()), *OrignBitmap,
               Bounds(0, 0, OrignBitmap->Width(), OrignBitmap->Height()), StretchMode::Halftone);
    Exibe(std::move(novo));
    ImageEtiqueta->Repaint();
}

void TF_PacoteArquivosGRFVisualizador::btnMaisZoomClick(TComponent*)
{
    const int antes = zoomImagem;
    const int zoom = AlteraZoom(10);
    // At a limit the picture stays as it is shown.
    if (zoom != antes) AplicaZoom(zoom);
}

void TF_PacoteArquivosGRFVisualizador::btnMenosZoomClick(TComponent*)
{
    const int antes = zoomImagem;
    const int zoom = AlteraZoom(-10);
    if (zoom != antes) AplicaZoom(zoom);
}

void TF_PacoteArquivosGRFVisualizador::RotacionaBitmap(TBitmap& imagem, int& largura, int& altura, double angulo)
{
    // The angle is measured in quarter turns. Within 1e-9 of a whole number, the exact
    // RotatedClockwise path is taken; for example, π/2 gives one quarter.
    const long double voltas = static_cast<long double>(angulo) / (std::numbers::pi_v<long double> / 2);
    const long double inteiras = std::nearbyint(voltas);
    if (std::fabs(voltas - inteiras) < 1e-9L) {
        imagem = RotatedClockwise(imagem, static_cast<int>(std::fmod(inteiras, 4.0L)));
        largura = imagem.Width();
        altura = imagem.Height();
        return;
    }
    const long double s = std::sin(static_cast<long double>(angulo));
    const long double c = std::cos(static_cast<long double>(angulo));
    // Rotates a point by angulo and rounds it to the nearest integer.
    auto gira = [&](long double x, long double y, long& gx, long& gy) {
        gx = std::lrint(x * c - y * s);
        gy = std::lrint(x * s + y * c);
    };
    long minx = 0, maxx = 0, miny = 0, maxy = 0;
    // These corners, together with (0,0) already held by the starting minima and maxima of 0, give
    // the bounding box of the rotated picture.
    for (const auto& [x, y] : {std::pair{largura, 0}, std::pair{0, altura}, std::pair{largura, altura}}) {
        long gx = 0, gy = 0;
        gira(x, y, gx, gy);
        minx = std::min(minx, gx), maxx = std::max(maxx, gx), miny = std::min(miny, gy), maxy = std::max(maxy, gy);
    }
    TBitmap resultado(static_cast<int>(maxx - minx), static_cast<int>(maxy - miny));
    resultado.SetHasAlpha(imagem.HasAlpha());
    for (int y = 0; y < resultado.Height(); ++y) {
        TPixel* linha = resultado.ScanLine(y);
        for (int x = 0; x < resultado.Width(); ++x) {
            // Each target pixel is turned back by -angulo to find its source pixel. Targets whose
            // source falls outside keep what construction gave them.
            const long double u = x + minx, v = y + miny;
            const long sx = std::lrint(u * c + v * s);
            const long sy = std::lrint(v * c - u * s);
            // The source must lie inside both the given size and the bitmap itself.
            if (sx >= 0 && sx < largura && sy >= 0 && sy < altura && sx < imagem.Width() && sy < imagem.Height())
                linha[x] = imagem.ScanLine(static_cast<int>(sy))[sx];
        }
    }
    largura = resultado.Width();
    altura = resultado.Height();
    imagem = std::move(resultado);
}

void TF_PacoteArquivosGRFVisualizador::btnGirarImagemClick(TComponent*)
{
    // 90 degrees in radians is computed in long double, so RotacionaBitmap recognises exactly one
    // quarter turn.
    const auto angulo = static_cast<double>(90 * std::numbers::pi_v<long double> / 180);
    // Rotates the picture as shown, at its current zoom, and that picture becomes the new original
    // at 100 percent.
    TBitmap imagem = TBitmap::FromQImage(ImageEtiqueta->Picture());
    int largura = imagem.Width();
    int altura = imagem.Height();
    RotacionaBitmap(imagem, largura, altura, angulo);
    *OrignBitmap = imagem;
    alturaDefault = altura;
    larguraDefault = largura;
    zoomImagem = 100;
    Exibe(std::move(imagem));
    ImageEtiqueta->Repaint();
    Application().ProcessMessages();
}
