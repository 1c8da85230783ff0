// The label window's lookups as a person at korva-host uses them: the built libmodsupr.so
// loaded by korva-host, every lookup opened from the window, searched in each case mode and
// accepted with Enter.

#include "database/KorvaDatabase.h"
#include "support/HostRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

class LabelWindowLookupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "korva-lookups-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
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
        run.plugins = {KORVA_MODSUPR};
        run.open = "Ex_F_EtiquetaCodigoBarraSuprimentos";
        run.script = script;
        return RunHost(run);
    }

    std::string folder_;
};

// One search in the lookup dialog: the case mode, the word, Enter in the word box (search, then
// the grid), the rows listed, then `row` made current and Enter in the grid (accept).
std::string Search(const std::string& mode, const std::string& word, int row = 0)
{
    return "window F_PesquisaGlobal2\n"
           "print ComboBox2\n"
           "check " + mode + " on\n"
           "set Word_Search " + word + "\n"
           "key Word_Search Return\n"
           "expect DBGrid1:focus 1\n"
           "rows DBGrid1 5\n"
           "cell DBGrid1 " + std::to_string(row) + " 0\n"
           "key DBGrid1 Return\n"
           "wait-gone F_PesquisaGlobal2\n"
           "window F_EtiquetaCodigoBarraSuprimentos\n";
}

TEST_F(LabelWindowLookupTest, EveryLookupSearchesInEachCaseModeAndTakesTheRowAcceptedWithEnter)
{
    const std::string script =
        "window F_EtiquetaCodigoBarraSuprimentos\n"
        // Company: upper case, lower case (three companies are "Ltda."; the second is taken)
        // and as typed.
        "key EdEmpresa F3\n" + Search("RadioMaiuscula", "carnes") +
        "expect EdEmpresa 2\nprint lblNomeEmpresa\n"
        "key EdEmpresa F3\n" + Search("RadioMinuscula", "LTDA", 1) +
        "expect EdEmpresa 4\nprint lblNomeEmpresa\n"
        "key EdEmpresa F3\n" + Search("RadioIdentico", "Frigorífico") +
        "expect EdEmpresa 1\nprint lblNomeEmpresa\n"
        // Receipt note through its lookup, by the supplier's name.
        "key EdNotaEntrada F3\n" + Search("RadioMaiuscula", "embalagens") +
        "expect EdNotaEntrada 1001\nprint lblNomeFornecedor\n"
        // Note 2040 belongs to two notes: leaving the box opens the lookup over both.
        "set EdNotaEntrada 2040\n"
        "key EdNotaEntrada Tab\n" + Search("RadioMinuscula", "UNIFORMES") +
        "expect EdNotaEntrada 2040\nprint lblNomeFornecedor\n"
        "set EdNotaEntrada 2040\n"
        "key EdNotaEntrada Tab\n" + Search("RadioIdentico", "Cartonagem") +
        "expect lblNomeFornecedor Cartonagem Ipiranga S.A.\n"
        // Material, among the items of the note taken last.
        "check chMaterial on\n"
        "key EdMaterial F3\n" + Search("RadioMaiuscula", "detergente") +
        "expect EdMaterial 1006\nprint lblNomeMaterial\n"
        "key EdMaterial F3\n" + Search("RadioMinuscula", "ETIQUETA") +
        "expect EdMaterial 1007\nprint lblNomeMaterial\n"
        "key EdMaterial F3\n" + Search("RadioIdentico", "Detergente") +
        "expect EdMaterial 1006\n"
        "close\n";
    const HostRunResult run = Run(script);
    ASSERT_TRUE(run.Completed()) << run.Text();
    EXPECT_EQ(run.exitCode, 0) << run.Text();
    EXPECT_EQ(run.Value("ComboBox2"), "Contendo") << run.Text();
    EXPECT_TRUE(run.Has("DBGrid1 row 0=2|Indústria de Carnes Paraná S.A.")) << run.Text();
    EXPECT_TRUE(run.Has("lblNomeEmpresa=Indústria de Carnes Paraná S.A.")) << run.Text();
    EXPECT_TRUE(run.Has("lblNomeEmpresa=Açougue e Distribuidora Ribeirão Ltda.")) << run.Text();
    EXPECT_TRUE(run.Has("lblNomeEmpresa=Frigorífico São João Ltda.")) << run.Text();
    EXPECT_TRUE(run.Has("lblNomeFornecedor=Embalagens Paulista Ltda.")) << run.Text();
    EXPECT_TRUE(run.Has("DBGrid1 row 0=2040|NFE|2|Uniformes & EPIs Maringá Ltda.|4")) << run.Text();
    EXPECT_TRUE(run.Has("lblNomeMaterial=Detergente alcalino clorado 5 L")) << run.Text();
    EXPECT_TRUE(run.Has("lblNomeMaterial=Etiqueta térmica 100x50 mm (rolo c/ 1.000)")) << run.Text();
}

}  // namespace
