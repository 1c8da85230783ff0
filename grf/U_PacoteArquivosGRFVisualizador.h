#pragma once

#include "framework/C_Form5.h"
#include "platform/image/TBitmap.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/ComponentRef.h"

#include <memory>
#include <string>

class TComboBox;
class TGroupBox;
class TImage;
class TLabel;
class TPanel;
class TScrollBox;
class TSpeedButton;
class TSpinEdit;

// The GRF viewer: previews one GRF file stored in KORVA_PCP.ARQUIVOS_GRF as a Zebra printer
// would print it. The stored text is wrapped in a one-field ZPL label and posted to the ZPL
// rendering service at the density and label size chosen in the window; the PNG that comes
// back is shown, and can be zoomed in steps of ten percent and turned a quarter turn
// clockwise.
//
// Whoever opens it (the package editor) creates it, sets vIdArquivoGRF, shows it modally
// and releases it; the viewer needs nothing else of its caller. It renders when shown and
// on every "Redesenhar"; the request is synchronous on the user-interface thread, within the
// time-outs of IdHTTP1.
//
// OrignBitmap is the unscaled current image (the last render or its turn); the shown picture
// is ImageEtiqueta's, which the control sizes itself to. A render or a turn sets the zoom to
// 100 and records OrignBitmap's size in alturaDefault and larguraDefault, on which a zoom
// step scales OrignBitmap afresh.
class TF_PacoteArquivosGRFVisualizador : public TF_Single_Form5 {
public:
    // The zoom stays within these: from 10 percent up to a picture of 16,384 pixels a side.
    static constexpr int ZoomMinimo = 10;
    static constexpr int LadoMaximo = 16384;
    // The service's base address when the settings name none.
    static constexpr const char* ServicoPadrao = "http://127.0.0.1:9180";

    explicit TF_PacoteArquivosGRFVisualizador(TComponent* owner);

    const char* ClassName() const override { return "TF_PacoteArquivosGRFVisualizador"; }

    // Components.
    TGroupBox* gbImagem;
    TScrollBox* ScrollBox1;
    TImage* ImageEtiqueta;
    TPanel* pnlControleEtiqueta;
    TGroupBox* GroupBox1;
    TSpeedButton* btnGirarImagem;
    TSpeedButton* B_Redesenhar;
    TSpeedButton* btnMaisZoom;
    TSpeedButton* btnMenosZoom;
    TGroupBox* GroupBox2;
    TComboBox* cmbDesensidade;
    TGroupBox* GroupBox3;
    TSpinEdit* edtLargura;
    TLabel* Label3;
    TSpinEdit* edtAltura;
    // Connects within 5 s, answers within 30 s in all, refuses an answer over 64 MB.
    HttpClient IdHTTP1;

    // ID_ARQUIVOS_GRF of the file to show; set before the window is shown.
    double vIdArquivoGRF = 0;

    // Handlers.
    void FormCreate(TComponent* Sender);
    void FormShow(TComponent* Sender);
    void FormDestroy(TComponent* Sender);
    void B_RedesenharClick(TComponent* Sender);
    void btnGirarImagemClick(TComponent* Sender);
    void btnMaisZoomClick(TComponent* Sender);
    void btnMenosZoomClick(TComponent* Sender);

    // Renders vIdArquivoGRF at the chosen density and size and shows the image at zoom 100.
    // A failed request or an answer that is no PNG shows "Erro na geração da Imagem.Verifique
    // possíveis falhas no código ZPL." and leaves the window as it was; a database failure
    // while reading the file is raised.
    void RenderizaImagem();
    // The ZPL of the stored file (ZPLDoArquivo), or the error label when the id has no row.
    std::string MontaZPLArquivoGRF(double idArquivoGRF);
    // The base address followed by /v1/printers/<density>/labels/<w>x<h>/0/, from the
    // density and size the last render took.
    std::string MontaURLRenderizacao() const;

    // Adds the step to the zoom and returns the zoom, which stays unchanged when the step
    // would take it below ZoomMinimo or the picture past LadoMaximo on a side.
    int AlteraZoom(int passo);
    // Shows OrignBitmap scaled to the zoom (sizes truncated), stretched by area averaging.
    void AplicaZoom(int zoom);
    // Turns `imagem` of largura x altura pixels by `angulo` radians clockwise; on return the
    // three hold the turned image and its size. A whole number of quarter turns keeps every
    // pixel; any other angle maps each result pixel to the nearest source pixel, black where
    // none falls.
    static void RotacionaBitmap(TBitmap& imagem, int& largura, int& altura, double angulo);

    // The stored text trimmed, wrapped as "^XA ^FO0,0" ... "^FS^XZ", with every "~DGE:" and
    // then every "~DGR:" (in any letter case) turned into "^GFA,".
    static std::string ZPLDoArquivo(const std::string& arquivo);
    // The address segment of a density item; "6dpmm" for a text that is none of the four.
    static std::string SegmentoDensidade(const std::string& densidade);
    // Centimetres as inches with at most 15 significant digits, "." before the decimals,
    // neither exponent nor trailing zeros.
    static std::string Polegadas(double centimetros);
    // The setting "RENDER SERVICE" without a trailing '/', or ServicoPadrao.
    static std::string EnderecoServico();

    // What the window holds, for those who look at it.
    const TBitmap& Original() const { return *OrignBitmap; }
    int ZoomImagem() const { return zoomImagem; }
    int AlturaDefault() const { return alturaDefault; }
    int LarguraDefault() const { return larguraDefault; }

private:
    void CriaImagem();
    void CriaControles();
    TSpeedButton* Funcao(std::string_view name, std::string_view caption, std::string_view hint, int top);
    TGroupBox* Grupo(std::string_view name, std::string_view caption, int height);
    void LigaEventos();
    // The picture shown, taking the bitmap's pixels over.
    void Exibe(TBitmap&& imagem);
    // The PNG the service answers for the ZPL, or raises what failed.
    TBitmap Renderiza(const std::string& zpl);

    std::unique_ptr<TBitmap> OrignBitmap;
    int zoomImagem = 0;
    int alturaDefault = 0;
    int larguraDefault = 0;
    double alturaRotulo = 0;
    double larguraRotulo = 0;
    std::string densidadeImpressao;
};

// The viewer of the modal show under way; set by the package editor, cleared when it goes.
extern ComponentRef<TF_PacoteArquivosGRFVisualizador> F_PacoteArquivosGRFVisualizador;
