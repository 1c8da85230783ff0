// Parts of korva-host in this process: its menu, and the exports it reads from a library.

#include "host/HostOptions.h"
#include "host/HostSession.h"
#include "host/HostWindow.h"
#include "host/PluginExports.h"

#include <QAction>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(PluginExports, ModulesAreTheExFExportsOfTheLibrary)
{
    // Lists the library's exported names beginning with the prefix; the order is not checked for
    // the test module's two exports. A library file that does not exist throws runtime_error.
    EXPECT_THAT(PluginExports::Functions(KORVA_TEST_MODULE_LIBRARY, "Ex_F_"),
                ::testing::UnorderedElementsAre("Ex_F_JanelaTeste", "Ex_F_PesquisaTeste"));
    EXPECT_EQ(PluginExports::Functions(KORVA_MODSUPR_LIBRARY, "Ex_F_"),
              std::vector<std::string>{"Ex_F_EtiquetaCodigoBarraSuprimentos"});
    EXPECT_THROW(PluginExports::Functions(KORVA_HOST_PROGRAM ".missing", "Ex_F_"), std::runtime_error);
}

TEST(HostWindow, MenuOpensEachModuleWithTheModalSwitch)
{
    std::vector<std::string> opened;
    // The third argument gives each plug-in its export, and the callback records each opening as
    // plugin:export, with ":modal" appended when the switch is on.
    HostWindow window("korva.db", {"modgrf", "modsupr"}, {{"modgrf", "Ex_F_PacoteArquivosGRF"}, {"modsupr", "Ex_F_EtiquetaCodigoBarraSuprimentos"}},
                      [&](const HostWindow::Module& module, bool modal) {
                          opened.push_back(module.plugin + ":" + module.exportName + (modal ? ":modal" : ""));
                      });
    // The menu's actions are found by object name: one per export, plus the "Modal" switch.
    auto* grf = window.findChild<QAction*>("Ex_F_PacoteArquivosGRF");
    auto* supr = window.findChild<QAction*>("Ex_F_EtiquetaCodigoBarraSuprimentos");
    auto* modal = window.findChild<QAction*>("Modal");
    ASSERT_TRUE(grf && supr && modal);
    // The order matters: the first module opens before Modal is switched on, so only the second
    // one is recorded as modal.
    grf->trigger();
    modal->trigger();
    supr->trigger();
    EXPECT_EQ(opened, (std::vector<std::string>{"modgrf:Ex_F_PacoteArquivosGRF",
                                                "modsupr:Ex_F_EtiquetaCodigoBarraSuprimentos:modal"}));
}

TEST(HostSession, SessionRowsTakeOverridesInPlaceAndAddTheRest)
{
    // An override whose name matches an existing row in any letter case replaces that row's value
    // in place, under the upper-case name; a name without a row (NET PROTOCOL) is added after the
    // defaults.
    const HostSession::Rows rows =
        HostSession::SessionRows("/d/k.db", "KORVA", {{"language", "3"}, {"NET PROTOCOL", "TNS"}});
    EXPECT_EQ(rows, (HostSession::Rows{{"LANGUAGE", "3"}, {"DEFAULT COMPANY", "1"}, {"SERVER NAME", "/d/k.db"},
                                       {"USER NAME", "KORVA"}, {"NET PROTOCOL", "TNS"}}));
    EXPECT_EQ(HostSession::CompanyOf({{"DEFAULT COMPANY", "12"}}), 12);
    // A company value that is not a number gives company 1.
    EXPECT_EQ(HostSession::CompanyOf({{"DEFAULT COMPANY", "x"}}), 1);
}

TEST(HostOptions, ParametersNamingAPasswordAreRefusedWithoutTheirValue)
{
    // Every name holds a password word in some spelling, case or language; Parse must fail, say
    // "no password" and never repeat the value.
    for (const char* name : {"PASSWORD", "password", "ROLE PASSWORD", "*BDE*PASSWORD", "Pwd", "db_passwd", "SENHA",
                             "Senha do Banco", "Contraseña"}) {
        std::string error;
        EXPECT_FALSE(HostOptions::Parse({"--param", std::string(name) + "=Segredo42"}, error)) << name;
        EXPECT_NE(error.find("no password"), std::string::npos) << error;
        EXPECT_EQ(error.find("Segredo42"), std::string::npos) << error;
    }
    // Names that only resemble those words, such as PASSO, must still be accepted.
    for (const char* name : {"LANGUAGE", "DEFAULT COMPANY", "PASSO", "NET PROTOCOL"}) {
        std::string error;
        EXPECT_TRUE(HostOptions::Parse({"--param", std::string(name) + "=1"}, error)) << name << ": " << error;
    }
}

}  // namespace
