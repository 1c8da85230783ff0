// Older text layouts as a person at korva-host prints them: the built libmodsupr.so loaded by
// korva-host, company 2 (whose materials parameters name the demo layouts 4 and 5) typed in
// the label window, a receipt note of that company, one label per material.

#include "database/KorvaDatabase.h"
#include "platform/core/CodePage.h"
#include "support/HostRun.h"
#include "support/TempFolder.h"

#include <QDate>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The lines of a Windows-1252 file with CR LF, as UTF-8 texts.
std::vector<std::string> Linhas(const std::string& arquivo)
{
    std::ifstream in(arquivo, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string texto = Cp1252ToUtf8(bytes.str());
    std::vector<std::string> linhas;
    for (size_t inicio = 0, fim; inicio < texto.size(); inicio = fim + 2) {
        fim = texto.find("\r\n", inicio);
        if (fim == std::string::npos) {
            linhas.push_back("<no CR LF>" + texto.substr(inicio));
            break;
        }
        linhas.push_back(texto.substr(inicio, fim - inicio));
    }
    return linhas;
}

std::string Hoje()
{
    return QDate::currentDate().toString("dd/MM/yyyy").toStdString();
}

class TextLayoutPrintingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = NewTempFolder("korva-text-layouts");
        KorvaDatabase::CreateDemo(Banco());
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    std::string Banco() const { return folder_ + "/korva.db"; }
    std::string Porta(const std::string& arquivo) const { return KorvaDatabase::PortsFolder(Banco()) + "/" + arquivo; }

    // Company 2, its note 5001 (materials 1001 and 1009), one label each, `impressora` picked
    // in the printer list unless empty; the run is confirmed and waited for.
    HostRunResult Imprime(const std::string& impressora)
    {
        HostRun run;
        run.folder = folder_;
        run.database = Banco();
        run.plugins = {KORVA_MODSUPR};
        run.open = "Ex_F_EtiquetaCodigoBarraSuprimentos";
        // Each step's wait: korva-host alone takes some 15 s of CPU to show the window under
        // the sanitizers, and a shared machine may stretch that past the driver's 30 s.
        run.environment["KORVA_DRIVER_TIMEOUT"] = "120";
        run.script = "window F_EtiquetaCodigoBarraSuprimentos\n"
                     "set EdEmpresa 2\n"
                     "set EdNotaEntrada 5001\n"
                     "set ed_quantidade 1\n" +
                     (impressora.empty() ? "" : "pick DBLookupComboBox1 " + impressora + "\n") +
                     "print lblNomeFornecedor\n"
                     "print ComboBox1\n"
                     "click b_executa\n"
                     "answer Yes\n"
                     "expect lblStatus Processamento Concluído!\n"
                     "print BarEtiquetas\n"
                     "close\n";
        return RunHost(run);
    }

    // What demo layout 5 writes for material 1009 on `dia`.
    static std::vector<std::string> Layout5(const std::string& dia)
    {
        return {"MAT  001009 Saco a vácuo 25x35 cm         " + dia, "PRECO MEDIO: 0,52 / UN"};
    }

    std::string folder_;
};

TEST_F(TextLayoutPrintingTest, TheLastLayoutOfTheLastMaterialIsWrittenLineByLineToTheFilePort)
{
    const std::string antes = Hoje();
    const HostRunResult run = Imprime("");
    const std::string depois = Hoje();
    ASSERT_TRUE(run.Completed()) << run.Text() << run.output;
    EXPECT_EQ(run.exitCode, 0) << run.Text();
    // The "Nenhuma" row offers the session company's (1) default port, a file.
    const std::string porta = Porta("etiquetas-empresa-1.prn");
    EXPECT_EQ(run.Value("ComboBox1"), porta) << run.Text();
    EXPECT_EQ(run.Value("message"), "Confirma a emissão de etiquetas?") << run.Text();
    // Each layout row opens the port anew: layout 4's lines of material 1009 went first.
    const std::vector<std::string> linhas = Linhas(porta);
    EXPECT_TRUE(linhas == Layout5(antes) || linhas == Layout5(depois)) << ::testing::PrintToString(linhas);
    EXPECT_FALSE(fs::exists(folder_ + "/etiqueta.txt"));
    EXPECT_FALSE(fs::exists(folder_ + "/etiqueta.bat"));
}

TEST_F(TextLayoutPrintingTest, APrinterWithABatchCommandPrintsThroughTheCommandInterpreter)
{
    // Printer 3's batch command is a remark of the site's; a second line of its own keeps a copy
    // of every working file. Its port is a file.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(Banco().c_str(), &db), SQLITE_OK);
    const int rc = sqlite3_exec(db,
                                "UPDATE \"KORVA_MAT.IMPRESSORA\" SET COMANDO_LOTE = COMANDO_LOTE || char(13, 10) || "
                                "'cat etiqueta.txt >> copia.txt' WHERE ID_IMPRESSORA = 3",
                                nullptr, nullptr, nullptr);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK);

    const std::string antes = Hoje();
    const HostRunResult run = Imprime("Zebra ZT410 - Recebimento");
    const std::string depois = Hoje();
    ASSERT_TRUE(run.Completed()) << run.Text() << run.output;
    EXPECT_EQ(run.exitCode, 0) << run.Text();
    const std::string porta = Porta("zebra-zt410-recebimento.prn");
    EXPECT_EQ(run.Value("ComboBox1"), porta) << run.Text();
    // The command interpreter runs on its own, and may still be copying when the host is gone:
    // four label texts (layouts 4 and 5 of both materials), each a batch file's work.
    auto pronto = [&] { return Linhas(folder_ + "/copia.txt").size() >= 12 && Linhas(porta).size() >= 2; };
    for (int i = 0; i < 2000 && !pronto(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const std::vector<std::string> copia = Linhas(folder_ + "/copia.txt");
    ASSERT_EQ(copia.size(), 12u) << ::testing::PrintToString(copia);
    EXPECT_EQ(copia[0], "N");
    EXPECT_EQ(copia[1], "A30,20,0,4,1,1,N,\"Bandeja de isopor nº 5 (22x15 cm)\"");
    const std::vector<std::string> linhas = Linhas(porta);
    EXPECT_TRUE(linhas == Layout5(antes) || linhas == Layout5(depois)) << ::testing::PrintToString(linhas);
    EXPECT_EQ(std::vector<std::string>(copia.end() - 2, copia.end()), linhas);
}

}  // namespace
