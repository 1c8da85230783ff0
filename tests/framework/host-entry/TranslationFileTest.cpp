// The grid translation file beside the host program. The host program here is a copy of this
// test program in a folder of its own, run for one child test that loads the test plug-in.

#include "HostEntrySupport.h"
#include "LoadedPlugin.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Expected is the probe answer "active or inactive|language name|GridNoData text". reportsError
// says whether the child must see an error box.
struct TranslationCase {
    const char* name;
    const char* content;   // nullptr: no file
    const char* expected;  // the probe's "localizer" answer
    bool reportsError;
};

// Lets test output name each parameter by its case name.
void PrintTo(const TranslationCase& c, std::ostream* out)
{
    *out << c.name;
}

class TranslationFile : public ::testing::TestWithParam<TranslationCase> {};

TEST_P(TranslationFile, IsLoadedAtLibraryStartFromTheHostProgramFolder)
{
    KorvaTestDatabase database;
    // The host program is a copy of this test binary in a folder of its own, written with or
    // without traducaodevexpress.ini. The child learns what to expect through environment
    // variables.
    const fs::path folder = fs::path(database.Folder()) / "host";
    fs::create_directories(folder);
    const fs::path program = folder / "korva-host-copy";
    fs::copy_file(fs::read_symlink("/proc/self/exe"), program);
    if (GetParam().content)
        std::ofstream(folder / "traducaodevexpress.ini") << GetParam().content;

    const EnvironmentGuard settings("KORVA_SETTINGS", database.WriteSettings());
    const EnvironmentGuard localizer("KORVA_CHILD_LOCALIZER", GetParam().expected);
    const EnvironmentGuard reportsError("KORVA_CHILD_REPORTS_ERROR", GetParam().reportsError ? "1" : "0");
    // Paths are single-quoted for the shell. The filter runs only TranslationChild, with all
    // output going to child.log.
    const std::string command = "'" + program.string() + "' --gtest_filter=TranslationChild.* > '" +
                                (folder / "child.log").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream log(folder / "child.log");
    const std::string output((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_EQ(status, 0) << output;
    // Requiring "PASSED 1 test" makes sure the child test really ran rather than skipping.
    EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
}

const char* const kTwoLanguages =
    "[Languages]\nPortuguese=Português\nSpanish=Español\n\n"
    "[Portuguese]\nGridNoData=<Nenhum dado>\n[Spanish]\nGridNoData=<Ningún dato>\n";
// kOneLanguage starts with three bytes before "[Languages]". Its case expects the file to load all
// the same.
const char* const kOneLanguage = "\xEF\xBB\xBF[Languages]\nEnglish=English\n[English]\nGridNoData=<Nothing here>\n";

INSTANTIATE_TEST_SUITE_P(
    Files, TranslationFile,
    ::testing::Values(TranslationCase{"NoFile", nullptr, "inactive||<No data to display>", false},
                      TranslationCase{"TwoLanguagesTakesTheSecond", kTwoLanguages, "active|Español|<Ningún dato>", false},
                      TranslationCase{"OneLanguageTakesIt", kOneLanguage, "active|English|<Nothing here>", false},
                      TranslationCase{"NotATranslationFile", "just text\n", "inactive||<No data to display>", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TranslationChild, LoadsAsTheParentExpects)
{
    const char* expected = std::getenv("KORVA_CHILD_LOCALIZER");
    // Outside a child run the variable is unset and the test skips.
    if (!expected)
        GTEST_SKIP() << "run by TranslationFile in a copy of this program";
    std::string error;
    // Any message box the plug-in raises is accepted, and its text kept in error.
    WindowWatcher box("MessageDlg", [&](QWidget* w) { error = AcceptMessageBox(w); });
    LoadedPlugin plugin(TestModuleLibrary());
    EXPECT_EQ(plugin.Probe("localizer"), expected);
    EXPECT_EQ(plugin.Probe("datamodule"), "1") << "the data module is created all the same";
    // An error box must appear exactly when the parent's case says the file is refused.
    EXPECT_EQ(!error.empty(), std::string(std::getenv("KORVA_CHILD_REPORTS_ERROR")) == "1") << error;
}

}  // namespace
