// The label window as a person at korva-host uses it: the built libmodsupr.so loaded by
// korva-host and its window driven by object name.

#include "database/KorvaDatabase.h"
#include "support/HostRun.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string Read(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class LabelWindowAtHost : public ::testing::Test {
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

    HostRunResult Run(const std::string& script, std::vector<std::string> arguments = {})
    {
        HostRun run;
        run.folder = folder_;
        run.database = folder_ + "/korva.db";
        run.plugins = {KORVA_MODSUPR};
        run.open = "Ex_F_EtiquetaCodigoBarraSuprimentos";
        run.script = script;
        run.arguments = std::move(arguments);
        return RunHost(run);
    }

    void Execute(const std::string& sql)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((folder_ + "/korva.db").c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        const int status = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
        const std::string message = error ? error : "";
        sqlite3_free(error);
        sqlite3_close(db);
        ASSERT_EQ(status, SQLITE_OK) << message;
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
           "print DBGrid1:widths\n"
           "cell DBGrid1 " + std::to_string(row) + " 0\n"
           "key DBGrid1 Return\n"
           "wait-gone F_PesquisaGlobal2\n"
           "window F_EtiquetaCodigoBarraSuprimentos\n";
}

TEST_F(LabelWindowAtHost, EveryLookupSearchesInEachCaseModeAndTakesTheRowAcceptedWithEnter)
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
    // The columns are as wide as their values: a company's name is not cut at 64 pixels.
    const std::string widths = run.Values("DBGrid1:widths").front();
    EXPECT_GT(std::stoi(widths.substr(widths.find('|') + 1)), 150) << widths;
    EXPECT_TRUE(run.Has("lblNomeEmpresa=Indústria de Carnes Paraná S.A.")) << run.Text();
    EXPECT_TRUE(run.Has("lblNomeEmpresa=Açougue e Distribuidora Ribeirão Ltda.")) << run.Text();
    EXPECT_TRUE(run.Has("lblNomeEmpresa=Frigorífico São João Ltda.")) << run.Text();
    EXPECT_TRUE(run.Has("lblNomeFornecedor=Embalagens Paulista Ltda.")) << run.Text();
    EXPECT_TRUE(run.Has("DBGrid1 row 0=2040|NFE|2|Uniformes & EPIs Maringá Ltda.|4")) << run.Text();
    EXPECT_TRUE(run.Has("lblNomeMaterial=Detergente alcalino clorado 5 L")) << run.Text();
    EXPECT_TRUE(run.Has("lblNomeMaterial=Etiqueta térmica 100x50 mm (rolo c/ 1.000)")) << run.Text();
}

// A show handler that fails (the printer table cannot be read) leaves no half set-up window:
// the failure reaches korva-host, which reports it like any failing export.
TEST_F(LabelWindowAtHost, AFailingShowReachesTheHostAndLeavesNoWindow)
{
    Execute("PRAGMA legacy_alter_table=ON; ALTER TABLE \"KORVA_MAT.IMPRESSORA\" RENAME TO \"KORVA_MAT.IMPRESSORA_FORA\"");
    const HostRunResult exiting = Run("", {"--exit"});
    EXPECT_EQ(exiting.exitCode, 1) << exiting.Text();
    EXPECT_NE(exiting.output.find("Ex_F_EtiquetaCodigoBarraSuprimentos: "), std::string::npos) << exiting.Text();

    const HostRunResult interactive = Run("answer OK\n"
                                          "wait-gone F_EtiquetaCodigoBarraSuprimentos\n"
                                          "window KorvaHost\n");
    ASSERT_TRUE(interactive.Completed()) << interactive.Text();
    EXPECT_NE(interactive.Value("message").find("Ex_F_EtiquetaCodigoBarraSuprimentos:"), std::string::npos)
        << interactive.Text();
}

// A port typed in another letter case than a list item stays as typed: "tsprn" is a file in the
// working folder, not the default printer that "TSPRN" stands for.
TEST_F(LabelWindowAtHost, ATypedPortIsKeptAsTypedAndTheLabelsGoThere)
{
    const HostRunResult run = Run("window F_EtiquetaCodigoBarraSuprimentos\n"
                                  "set EdNotaEntrada 1001\n"
                                  "key EdNotaEntrada Tab\n"
                                  "expect lblNomeFornecedor Embalagens Paulista Ltda.\n"
                                  "set ed_quantidade 1\n"
                                  "key ComboBox1 Ctrl+A\n"
                                  "type ComboBox1 tsprn\n"
                                  "key ComboBox1 Tab\n"
                                  "print ComboBox1\n"
                                  "click b_executa\n"
                                  "answer Sim\n"
                                  "expect lblStatus Processamento Concluído!\n"
                                  "print ComboBox1\n"
                                  "close\n");
    ASSERT_TRUE(run.Completed()) << run.Text();
    EXPECT_EQ(run.Value("ComboBox1"), "tsprn") << run.Text();
    EXPECT_FALSE(run.Has("ComboBox1=TSPRN")) << run.Text();
    EXPECT_NE(Read(folder_ + "/tsprn").find("^XA"), std::string::npos) << run.Text();
}

}  // namespace
