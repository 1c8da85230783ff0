/*
 * Checks what ModuleLibrary::InicializaModulo creates and what LibExit frees for each library
 * config: the global search dialogs, owned by the application, hidden, with their lists filled.
 * ComponentRef tells a freed dialog from one whose global was only set to null. The modsupr config
 * leaves its report search dialog alive after LibExit, so a later start first frees that leftover.
 */
#include "framework/C_PesquisaGlobal5Report.h"
#include "framework/ModuleLibrary.h"
#include "framework/U_PesquisaGlobal.h"
#include "framework/U_PesquisaGlobal2.h"
#include "framework/U_PesquisaGlobal5.h"
#include "platform/ui/ComponentRef.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TRadioButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

TEST(LibraryStartTest, CreatesBothLookupDialogsHiddenAndLibExitFreesThem)
{
    ModuleLibrary::InicializaModulo({"modsupr", false});
    ASSERT_NE(F_PesquisaGlobal2, nullptr);
    ASSERT_NE(F_PesquisaGlobal5, nullptr);
    // These refs outlive the globals being set to null and turn false only when the dialog itself
    // is freed.
    const ComponentRef<TF_PesquisaGlobal2> second(F_PesquisaGlobal2);
    const ComponentRef<TF_PesquisaGlobal5> fifth(F_PesquisaGlobal5);
    for (TForm* dialog : {static_cast<TForm*>(F_PesquisaGlobal2), static_cast<TForm*>(F_PesquisaGlobal5)}) {
        EXPECT_EQ(dialog->Owner(), &Application()) << dialog->Name();
        EXPECT_FALSE(dialog->Visible()) << dialog->Name();
    }
    EXPECT_EQ(F_PesquisaGlobal2->Name(), "F_PesquisaGlobal2");
    EXPECT_EQ(F_PesquisaGlobal5->Name(), "F_PesquisaGlobal5");

    ModuleLibrary::LibExit();
    EXPECT_EQ(F_PesquisaGlobal2, nullptr);
    EXPECT_EQ(F_PesquisaGlobal5, nullptr);
    EXPECT_FALSE(second) << "freed, not only forgotten";
    EXPECT_FALSE(fifth);
}

}  // namespace

namespace {

class LibraryStartOf : public ::testing::TestWithParam<ModuleLibrary::ModuleLibraryConfig> {};

// Every list of the four dialogs is filled as the library starts; only modgrf frees the
// report search dialog in LibExit, modsupr leaves it to the application object.
TEST_P(LibraryStartOf, CreatesTheFourSearchDialogsWithTheirListsFilled)
{
    const ModuleLibrary::ModuleLibraryConfig& config = GetParam();
    // A start as modsupr before this one left its report dialog to the application object.
    if (F_PesquisaGlobal5Report) F_PesquisaGlobal5Report->Free();
    ModuleLibrary::InicializaModulo(config);
    ASSERT_NE(F_PesquisaGlobal, nullptr);
    ASSERT_NE(F_PesquisaGlobal5Report, nullptr);
    const ComponentRef<TF_PesquisaGlobal> word(F_PesquisaGlobal);
    const ComponentRef<TF_PesquisaGlobal5Report> report(F_PesquisaGlobal5Report);
    std::vector<std::string> names;
    for (int i = 0; i < Application().ComponentCount(); ++i) names.push_back(Application().Components(i)->Name());
    const std::vector<std::string> order{"F_PesquisaGlobal", "F_PesquisaGlobal2", "F_PesquisaGlobal5",
                                         "F_PesquisaGlobal5Report", "F_Erro", "DataModule_Library"};
    // std::search requires the six names to be adjacent and in this order among the application's
    // components.
    EXPECT_TRUE(std::search(names.begin(), names.end(), order.begin(), order.end()) != names.end());
    EXPECT_FALSE(F_PesquisaGlobal->Visible());
    EXPECT_FALSE(F_PesquisaGlobal5Report->Visible());
    EXPECT_EQ(F_PesquisaGlobal->RadioButton2->Caption(), "Iniciado por");
    EXPECT_EQ(F_PesquisaGlobal2->ComboBox2->Items()[0], "Contendo");
    EXPECT_EQ(F_PesquisaGlobal5->ComboBox2->Items()[0], "Iniciado");
    EXPECT_EQ(F_PesquisaGlobal5Report->ComboBox2->Items().Count(), 9);
    EXPECT_EQ(F_PesquisaGlobal5Report->parametrosPesquisa.DefaultOperator.AsInteger(), 3);

    ModuleLibrary::LibExit();
    EXPECT_FALSE(word);
    EXPECT_EQ(F_PesquisaGlobal, nullptr);
    // The report dialog survives exactly when the config does not free it in LibExit.
    EXPECT_EQ(static_cast<bool>(report), !config.libExitFreesReportSearch);
    EXPECT_EQ(F_PesquisaGlobal5Report != nullptr, !config.libExitFreesReportSearch);
    if (report) {
        EXPECT_EQ(report->Owner(), &Application()) << "freed at unload";
    }
    // A surviving dialog is freed here so later tests start without it. Free also sets the global
    // to null, as the next line checks.
    if (F_PesquisaGlobal5Report) F_PesquisaGlobal5Report->Free();
    EXPECT_EQ(F_PesquisaGlobal5Report, nullptr);
}

// Each config's name becomes the test's name.
INSTANTIATE_TEST_SUITE_P(Libraries, LibraryStartOf,
                         ::testing::Values(ModuleLibrary::ModuleLibraryConfig{"modgrf", true},
                                           ModuleLibrary::ModuleLibraryConfig{"modsupr", false}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
