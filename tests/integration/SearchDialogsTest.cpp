// The four search dialogs of the framework as a person at korva-host uses them: the built test
// plug-in (built as modgrf and modsupr are) loaded by korva-host, each dialog opened from the
// plug-in's search window, its lists read, a search made and a row accepted.

#include "database/KorvaDatabase.h"
#include "support/HostRun.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// A file for a window's picture, kept under the build folder to be looked at.
std::string Shot(const std::string& name)
{
    const char* binary = std::getenv("KORVA_BINARY_DIR");
    const fs::path folder = fs::path(binary ? binary : fs::temp_directory_path().string()) / "screenshots";
    fs::create_directories(folder);
    return (folder / (name + ".png")).string();
}

const char* const kOperators2 = "Contendo|Iniciado|Finalizado|=|<|<=|>|>=|<>";
const char* const kOperators5 = "Iniciado|Finalizado|Contendo|=|<|<=|>|>=|<>";

class SearchDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = NewTempFolder("korva-searches");
        KorvaDatabase::CreateDemo(folder_ + "/korva.db");
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    HostRunResult Run(const std::string& script)
    {
        HostRun run;
        run.folder = folder_;
        run.database = folder_ + "/korva.db";
        run.plugins = {KORVA_TEST_MODULE};
        run.open = "Ex_F_PesquisaTeste";
        // The host logs on as modsupr's settings say; the test plug-in has no settings file.
        run.arguments = {"--settings", (fs::path(KORVA_MODSUPR).parent_path() / "modsupr.conf").string()};
        run.script = script;
        return RunHost(run);
    }

    std::string folder_;
};

TEST_F(SearchDialogsTest, EachDialogOpensWithItsListsFilledAndReturnsTheRowAccepted)
{
    const std::string script =
        "window F_PesquisaTeste\n"
        // The word search over the caller's own query: "Iniciado por".
        "click b_PesquisaGlobal\n"
        "window F_PesquisaGlobal\n"
        "print RadioButton2\n"
        "check RadioButton2 on\n"
        "set Word_Search coop\n"
        "key Word_Search Return\n"
        "expect DBGrid1:focus 1\n"
        "rows DBGrid1 5\n"
        "screenshot " + Shot("host-PesquisaGlobal") + "\n"
        "key DBGrid1 Return\n"
        "wait-gone F_PesquisaGlobal\n"
        "window F_PesquisaTeste\n"
        "expect EdResultado 3,Cooperativa Agroindustrial Três Fronteiras\n"
        // The lookup dialogs over a wrapped SELECT.
        "click b_PesquisaGlobal2\n"
        "window F_PesquisaGlobal2\n"
        "items ComboBox1\n"
        "items ComboBox2\n"
        "pick ComboBox2 Iniciado\n"
        "set Word_Search ind\n"
        "key Word_Search Return\n"
        "expect DBGrid1:focus 1\n"
        "key DBGrid1 Return\n"
        "wait-gone F_PesquisaGlobal2\n"
        "window F_PesquisaTeste\n"
        "expect EdResultado 2\n"
        "click b_PesquisaGlobal5\n"
        "window F_PesquisaGlobal5\n"
        "items ComboBox2\n"
        "rows DBGrid1 5\n"
        "set Word_Search lat\n"
        "key Word_Search Return\n"
        "wait-gone F_PesquisaGlobal5\n"
        "window F_PesquisaTeste\n"
        "expect EdResultado 5\n"
        // The multi-selection dialog: one row marked with Space, then the marks inverted.
        "click b_PesquisaGlobal5Report\n"
        "window F_PesquisaGlobal5Report\n"
        "items ComboBox1\n"
        "items ComboBox2\n"
        "rows cxGrid1DBTableView1Table 6\n"
        "cell cxGrid1DBTableView1Table 1 0\n"
        "key . Space\n"
        "click b_InverterSelecao\n"
        "screenshot " + Shot("host-PesquisaGlobal5Report") + "\n"
        "click B_OK\n"
        "wait-gone F_PesquisaGlobal5Report\n"
        "window F_PesquisaTeste\n"
        "expect EdResultado 1,3,4,5\n";
    const HostRunResult run = Run(script);
    ASSERT_TRUE(run.Completed()) << run.Text();
    EXPECT_EQ(run.exitCode, 0) << run.Text();
    EXPECT_EQ(run.Value("RadioButton2"), "Iniciado por") << run.Text();
    EXPECT_TRUE(run.Has("DBGrid1 rows=1")) << run.Text();
    EXPECT_TRUE(run.Has("DBGrid1 row 0=3|Cooperativa Agroindustrial Três Fronteiras")) << run.Text();
    EXPECT_TRUE(run.Has("ComboBox1 items=CODIGO_EMPRESA|RAZAO_SOCIAL")) << run.Text();
    EXPECT_TRUE(run.Has(std::string("ComboBox2 items=") + kOperators2)) << run.Text();
    EXPECT_TRUE(run.Has(std::string("ComboBox2 items=") + kOperators5)) << run.Text();
    EXPECT_TRUE(run.Has("DBGrid1 row 0=4|Açougue e Distribuidora Ribeirão Ltda.")) << run.Text()
        << "TF_PesquisaGlobal5 ordered by its OrderField";
    EXPECT_TRUE(run.Has("cxGrid1DBTableView1Table rows=5")) << run.Text();
    EXPECT_TRUE(run.Has("cxGrid1DBTableView1Table titles=|CODIGO_EMPRESA|RAZAO_SOCIAL")) << run.Text();
}

}  // namespace
