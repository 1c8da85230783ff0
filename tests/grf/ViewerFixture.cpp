#include "ViewerFixture.h"

#include "database/DatabaseCredentials.h"
#include "database/KorvaDatabase.h"
#include "session/LibrarySettings.h"
#include "framework/ModuleLibrary.h"
#include "framework/U_Datamodule_Library.h"
#include "platform/data/TQuery.h"
#include "platform/image/TPngImage.h"
#include "platform/ui/TImage.h"
#include "platform/ui/UiTestSupport.h"
#include "services/zpl-render/ZplRenderServer.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <ostream>
#include <memory>

namespace fs = std::filesystem;

namespace {

std::unique_ptr<ZplRenderServer>& ServicoLocal()
{
    static std::unique_ptr<ZplRenderServer> servico;
    return servico;
}

std::string& PastaConfiguracao()
{
    static std::string pasta;
    return pasta;
}

// A settings file with the demo's logins and this rendering service.
std::string Configuracao(const std::string& servico)
{
    const DatabaseCredentials credenciais = DatabaseCredentials::Shipped();
    static int numero = 0;
    const std::string arquivo = PastaConfiguracao() + "/modgrf-" + std::to_string(++numero) + ".conf";
    std::ofstream(arquivo) << "USER NAME=" << credenciais.user << "\nPASSWORD=" << credenciais.password
                           << "\nROLE PASSWORD=" << credenciais.rolePassword << "\nRENDER SERVICE=" << servico << "\n";
    return arquivo;
}

}  // namespace

void StartGrfLibrary()
{
    ServicoLocal() = std::make_unique<ZplRenderServer>();
    ServicoLocal()->Start("127.0.0.1", 0);
    PastaConfiguracao() = NewTempFolder("korva-grf-settings");
    setenv("KORVA_SETTINGS", Configuracao(LocalRenderService()).c_str(), 1);
    ModuleLibrary::InicializaModulo({"modgrf", true});
}

void StopGrfLibrary()
{
    ModuleLibrary::LibExit();
    ServicoLocal().reset();
    std::error_code ignorado;
    fs::remove_all(PastaConfiguracao(), ignorado);
}

std::string LocalRenderService()
{
    return "http://127.0.0.1:" + std::to_string(ServicoLocal()->Port());
}

FakeRenderService::FakeRenderService()
{
    server_.server.Post(".*", [this](const httplib::Request& req, httplib::Response& res) {
        std::unique_lock lock(mutex_);
        requests_.push_back(Request{req.path, req.get_header_value("Content-Type"), req.get_header_value("Content-Length"),
                                    req.get_header_value("Accept"), req.get_header_value("User-Agent"), req.body});
        released_.wait(lock, [this] { return !holding_; });
        res.status = status_;
        res.set_content(body_, contentType_);
    });
    server_.Start();
}

FakeRenderService::~FakeRenderService()
{
    Release();
    server_.Stop();
}

std::vector<FakeRenderService::Request> FakeRenderService::Requests() const
{
    const std::lock_guard lock(mutex_);
    return requests_;
}

void FakeRenderService::AnswerPicture(const TBitmap& picture)
{
    TPngImage png;
    png.Assign(picture);
    const Bytes bytes = png.SaveToBytes();
    AnswerText(200, "image/png", std::string(bytes.begin(), bytes.end()));
}

void FakeRenderService::AnswerText(int status, const std::string& contentType, const std::string& body)
{
    const std::lock_guard lock(mutex_);
    status_ = status;
    contentType_ = contentType;
    body_ = body;
}

void FakeRenderService::Hold()
{
    const std::lock_guard lock(mutex_);
    holding_ = true;
}

void FakeRenderService::Release()
{
    {
        const std::lock_guard lock(mutex_);
        holding_ = false;
    }
    released_.notify_all();
}

void ViewerTest::SetUp()
{
    responder.Clear();
    pasta_ = NewTempFolder("korva-grf");
    const std::string banco = Banco();
    KorvaDatabase::CreateDemo(banco);
    TDatabase& database = DataModule_Library->Database1;
    database.Close();
    database.Params().SetValue("SERVER NAME", banco);
    Servico(LocalRenderService());
}

void ViewerTest::TearDown()
{
    if (janela_) {
        janela_->Free();
        janela_ = nullptr;
    }
    Pump();
    DataModule_Library->Database1.Close();
    std::error_code ignorado;
    fs::remove_all(pasta_, ignorado);
}

TF_PacoteArquivosGRFVisualizador& ViewerTest::Abre(double id)
{
    janela_ = TForm::Create<TF_PacoteArquivosGRFVisualizador>(nullptr);
    janela_->vIdArquivoGRF = id;
    janela_->Show();
    Pump();
    return *janela_;
}

void ViewerTest::Servico(const std::string& baseUrl)
{
    LibrarySettings::Current() = LibrarySettings::LoadFile(Configuracao(baseUrl));
}

double ViewerTest::GuardaGRF(const std::string& texto)
{
    const double id = ++proximoId_;
    TQuery insere("Data_Base");
    insere.SQL().Add("INSERT INTO KORVA_PCP.ARQUIVOS_GRF (ID_ARQUIVOS_GRF, ID_PACOTE_GRF, NOME_ARQUIVO, ARQUIVO) "
                     "VALUES (:ID, 1, 'TESTE', :ARQUIVO)");
    insere.ParamByName("ID").SetAsFloat(id);
    insere.ParamByName("ARQUIVO").SetAsString(texto);
    insere.ExecSQL();
    return id;
}

TBitmap ViewerTest::Exibida()
{
    return TBitmap::FromQImage(janela_->ImageEtiqueta->Picture());
}

void PrintTo(const TBitmap& bitmap, std::ostream* out)
{
    *out << "bitmap " << bitmap.Width() << " x " << bitmap.Height();
}

TBitmap Padrao(int width, int height)
{
    TBitmap b(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool black = (x * 7 + y * 3) % 5 == 0 || (x < 5 && y < 3);
            b.SetPixel(x, y, black ? MakePixel(0, 0, 0) : MakePixel(255, 255, 255));
        }
    }
    return b;
}
