/*
 * Implements the LabelWindowTest fixture and a global environment for the window tests. The
 * environment writes a settings file with the shipped demo logins and points KORVA_SETTINGS at it.
 * It then starts the module library once for the whole program and shuts it down after the last
 * test. Each test gets its own demo database file in a fresh folder, with Database1 closed and
 * redirected to it. Helpers drive the window through real focus changes, mouse clicks and scripted
 * dialog answers.
 */
#include "LabelWindowFixture.h"

#include "platform/ui/UiTestSupport.h"
#include "database/DatabaseCredentials.h"
#include "database/KorvaDatabase.h"
#include "framework/ModuleLibrary.h"
#include "framework/U_Datamodule_Library.h"
#include "platform/data/TQuery.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TSpinEdit.h"
#include "platform/ui/TStatusBar.h"
#include "supplylabels/TMultiplasEtiquetas.h"
#include "support/EnvironmentGuard.h"
#include "support/TempFolder.h"

#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// The library starts once per test program, as the plug-in's load starts it: settings with
// the demo database's logins, then the library-wide objects. At the end of the run it exits
// as LibExit and the unload leave it.
class LabelLibrary : public ::testing::Environment {
public:
    void SetUp() override
    {
        // The library reads its logins from its settings file; this one names the demo's.
        const DatabaseCredentials credenciais = DatabaseCredentials::Shipped();
        pasta_ = NewTempFolder("korva-window-settings");
        const std::string arquivo = pasta_ + "/modsupr.conf";
        std::ofstream(arquivo) << "USER NAME=" << credenciais.user << "\nPASSWORD=" << credenciais.password
                               << "\nROLE PASSWORD=" << credenciais.rolePassword << "\n";
        // The variable points at the written file before InicializaModulo runs, which reads the
        // logins from it.
        settings_.Set(arquivo);
        ModuleLibrary::InicializaModulo({"modsupr", false});
    }
    void TearDown() override
    {
        // Ends every run, lets the library exit and frees what the application object owns, all
        // before the settings folder is deleted; a failed removal is ignored through the error
        // code.
        TMultiplasEtiquetas::EncerraTodas();
        ModuleLibrary::LibExit();
        Application().FreeOwned();
        std::error_code ignorado;
        fs::remove_all(pasta_, ignorado);
    }

private:
    EnvironmentGuard settings_{"KORVA_SETTINGS"};
    std::string pasta_;
};

::testing::Environment* const kLabelLibrary = ::testing::AddGlobalTestEnvironment(new LabelLibrary);

}  // namespace

void LabelWindowTest::SetUp()
{
    // Starts the test with no scripted answers or recorded messages.
    responder.Clear();
    pasta_ = NewTempFolder("korva-window");
    banco_ = pasta_ + "/korva.db";
    KorvaDatabase::CreateDemo(banco_);
    TDatabase& database = DataModule_Library->Database1;
    // Database1 is closed before its server name changes, so its next open goes to this test's
    // file.
    database.Close();
    database.Params().SetValue("SERVER NAME", banco_);
    // The working folder changes only after the database file exists; the guard is reset in
    // TearDown to put the previous folder back.
    pastaDeTrabalho_.emplace(pasta_);
}

void LabelWindowTest::TearDown()
{
    if (janela_) {
        janela_->Free();
        janela_ = nullptr;
    }
    // Events are pumped once more after the window is freed, before the database is closed and the
    // folder removed.
    Pump();
    DataModule_Library->Database1.Close();
    // The previous working folder is restored before the removal, so the folder being deleted is
    // no longer the current one.
    pastaDeTrabalho_.reset();
    std::error_code ignorado;
    fs::remove_all(pasta_, ignorado);
}

TF_EtiquetaCodigoBarraSuprimentos* LabelWindowTest::NovaJanela()
{
    // Created without an owner and then handed to the module library, in the same steps the export
    // takes.
    auto* janela = TForm::Create<TF_EtiquetaCodigoBarraSuprimentos>(nullptr);
    ModuleLibrary::AdoptModuleWindow(janela);
    return janela;
}

TF_EtiquetaCodigoBarraSuprimentos& LabelWindowTest::Abre()
{
    janela_ = NovaJanela();
    F_EtiquetaCodigoBarraSuprimentos = janela_;
    EXPECT_TRUE(ShowActive(*janela_));
    return *janela_;
}

void LabelWindowTest::AbreModal(const std::function<void(TF_EtiquetaCodigoBarraSuprimentos&)>& passo)
{
    auto* janela = NovaJanela();
    F_EtiquetaCodigoBarraSuprimentos = janela;
    janela_ = janela;
    // The timer fires only once ExibeForm's modal loop processes events, so `passo` acts on the
    // shown window. Because the window is the timer's context, the call is dropped if the window
    // is destroyed first.
    QTimer::singleShot(0, janela, [this, janela, passo] {
        Ativa();
        passo(*janela);
    });
    // ExibeForm blocks until the modal window has closed, so janela_ is cleared afterwards because
    // the window no longer exists.
    ModuleLibrary::ExibeForm(janela, true);
    janela_ = nullptr;
}

void LabelWindowTest::EmpresaDaSessao(int empresa)
{
    DataModule_Library->SetEmpresa(empresa);
}

Variant LabelWindowTest::Valor(const std::string& sql)
{
    TQuery consulta("Data_Base");
    consulta.SQL().Add(sql);
    consulta.Open();
    // An empty result gives a null Variant; otherwise only the first field of the first row is
    // returned.
    return consulta.IsEmpty() ? Variant() : consulta.Fields(0).Value();
}

int LabelWindowTest::Usos(int idLayout)
{
    // The number of usage rows for the layout, e.g. 2 after two recorded uses of layout 15.
    return Valor("SELECT COUNT(*) FROM KORVA_VEN.LAYOUT_EXP_UTILIZACAO WHERE ID_LAYOUT_EXP = " +
                 std::to_string(idLayout))
        .AsInteger();
}

void LabelWindowTest::Ativa()
{
    // A modal dialog that closed leaves the offscreen platform without an active window.
    if (janela_ && !janela_->Active()) {
        janela_->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(janela_));
        Pump();
    }
}

void LabelWindowTest::DigitaESai(TWinControl* campo, const std::string& texto)
{
    Ativa();
    campo->SetFocus();
    // Only TEdit and TSpinEdit receive the text; any other control just gains and loses focus. A
    // spin value goes through std::stoi, which throws on non-numeric text.
    if (auto* edit = dynamic_cast<TEdit*>(campo))
        edit->SetText(texto);
    else if (auto* spin = dynamic_cast<TSpinEdit*>(campo))
        spin->SetValue(std::stoi(texto));
    // Focus moves to ed_quantidade when the field is EdEmpresa and to EdEmpresa otherwise, so it
    // always leaves `campo`.
    TWinControl* outro = campo == janela_->EdEmpresa ? static_cast<TWinControl*>(janela_->ed_quantidade)
                                                     : static_cast<TWinControl*>(janela_->EdEmpresa);
    outro->SetFocus();
    Pump();
}

void LabelWindowTest::Clica(QWidget* widget)
{
    Ativa();
    QTest::mouseClick(widget, Qt::LeftButton);
    Pump();
}

void LabelWindowTest::Imprime()
{
    // The answer is queued before the click because the confirmation dialog opens during the
    // click.
    responder.Answer(mrYes);
    Clica(janela_->b_executa);
}

void LabelWindowTest::AguardaExecucao()
{
    // When no run was started, only the event pump runs.
    if (TMultiplasEtiquetas* execucao = janela_->Execucao())
        execucao->WaitFor();
    Pump();
}

std::string LabelWindowTest::PortaDaEmpresa(int empresa) const
{
    // For company 1 this is the demo ports folder plus "/etiquetas-empresa-1.prn".
    return KorvaDatabase::PortsFolder(banco_) + "/etiquetas-empresa-" + std::to_string(empresa) + ".prn";
}

std::string LabelWindowTest::Conteudo(const std::string& arquivo)
{
    // Reads the whole file in binary mode, so bytes, line endings included, come back unchanged; a
    // file that cannot be opened gives an empty string.
    std::ifstream in(arquivo, std::ios::binary);
    std::ostringstream texto;
    texto << in.rdbuf();
    return texto.str();
}

std::vector<std::string> Paineis(TF_EtiquetaCodigoBarraSuprimentos& janela)
{
    return {janela.BarEtiquetas->Panels(0).Text(), janela.BarEtiquetas->Panels(1).Text()};
}
