/*
 * Runs korva-host as a child process on a fresh demo database with the label window of modsupr
 * opened, while a driver library preloaded into the host plays a named scenario and writes one
 * report line per event. Each test first checks the host's exit code, then the report lines, then
 * what the run left behind: the ZPL in the printer's port file and the label uses counted in the
 * database file with SQLite, read-only. The scenarios "imprime", "sai-durante" and "apaga-durante"
 * cover a full run, quitting the host mid-run and deleting the database mid-run.
 */
#include "database/KorvaDatabase.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Reads the whole file in binary mode, so CR LF pairs reach the checks unchanged; a file that
// cannot be opened yields an empty string.
std::string Ler(const std::string& arquivo)
{
    std::ifstream in(arquivo, std::ios::binary);
    std::ostringstream texto;
    texto << in.rdbuf();
    return texto.str();
}

// A file that cannot be opened gives an empty vector, which the failure messages then print as
// such.
std::vector<std::string> Linhas(const std::string& arquivo)
{
    std::vector<std::string> linhas;
    std::ifstream in(arquivo);
    for (std::string linha; std::getline(in, linha);)
        linhas.push_back(linha);
    return linhas;
}

// A number from the database file, read with SQLite itself (tables are named SCHEMA.TABLE).
long long Numero(const std::string& banco, const std::string& sql)
{
    sqlite3* db = nullptr;
    // Stays -1 when the file cannot be opened, the statement fails to prepare or it returns no
    // row, so a count check fails visibly instead of reading 0.
    long long valor = -1;
    if (sqlite3_open_v2(banco.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
            valor = sqlite3_column_int64(stmt, 0);
        // Runs even when prepare failed, because sqlite3_finalize accepts a null statement;
        // sqlite3_close likewise runs after a failed open, which still hands back a handle.
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return valor;
}

// korva-host on a fresh demo database, opening the label window, with the driver library
// acting at the host in `cenario`.
class LabelPrintingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string modelo = (fs::temp_directory_path() / "korva-integration-XXXXXX").string();
        ASSERT_NE(mkdtemp(modelo.data()), nullptr);
        pasta_ = modelo;
        banco_ = pasta_ + "/korva.db";
        KorvaDatabase::CreateDemo(banco_);
    }
    void TearDown() override
    {
        std::error_code ignorado;
        fs::remove_all(pasta_, ignorado);
    }

    int RodaHost(const std::string& cenario)
    {
        // The child starts from this process's environment, with the driver's scenario, report
        // file and database path added.
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert("QT_QPA_PLATFORM", "offscreen");
        ambiente.insert("KORVA_DRIVER_SCENARIO", QString::fromStdString(cenario));
        ambiente.insert("KORVA_DRIVER_REPORT", QString::fromStdString(Relatorio()));
        ambiente.insert("KORVA_DRIVER_DATABASE", QString::fromStdString(banco_));
        // This station prints on 300 dpi printers for company 1.
        ambiente.insert("ClientName", "ESTACAO-300");
        // Removed so that no settings file named by the caller's environment reaches the host.
        ambiente.remove("KORVA_SETTINGS");
        QString precarga = KORVA_DRIVER;
        // In an AddressSanitizer build the ASan runtime must be loaded ahead of the driver, so it
        // goes first in LD_PRELOAD.
        if (std::string(KORVA_ASAN_RUNTIME).size() > 0)
            precarga = QString(KORVA_ASAN_RUNTIME) + ":" + precarga;
        ambiente.insert("LD_PRELOAD", precarga);
        QProcess host;
        host.setProcessEnvironment(ambiente);
        host.setWorkingDirectory(QString::fromStdString(pasta_));
        // The host's own output goes straight to the test's output instead of being captured.
        host.setProcessChannelMode(QProcess::ForwardedChannels);
        host.start(KORVA_HOST_EXE, {"--database", QString::fromStdString(banco_), "--plugin", KORVA_MODSUPR, "--open",
                                    "Ex_F_EtiquetaCodigoBarraSuprimentos"});
        // Return codes: -1 when the host did not start within 30 s, -2 when it ran past 180 s and
        // was killed, -3 when it crashed; otherwise its exit code.
        if (!host.waitForStarted(30000))
            return -1;
        if (!host.waitForFinished(180000)) {
            host.kill();
            host.waitForFinished();
            return -2;
        }
        return host.exitStatus() == QProcess::NormalExit ? host.exitCode() : -3;
    }

    std::string Relatorio() const { return pasta_ + "/relatorio.txt"; }
    std::string PortaDaImpressora() const
    {
        // The printer's port is a file in the database's ports folder, so what is printed can be
        // read back from it.
        return KorvaDatabase::PortsFolder(banco_) + "/zebra-gk420t-almoxarifado.prn";
    }
    long long Usos() const
    {
        // Each printed label adds one use row for layout 1; the table name is quoted because it
        // holds a dot.
        return Numero(banco_, "SELECT COUNT(*) FROM \"KORVA_VEN.LAYOUT_EXP_UTILIZACAO\" WHERE ID_LAYOUT_EXP = 1");
    }

    std::string pasta_;
    std::string banco_;
};

}  // namespace

TEST_F(LabelPrintingTest, ANotesLabelsReachThePrintersPortAndTheirUsesAreRecorded)
{
    ASSERT_EQ(RodaHost("imprime"), 0) << ::testing::PrintToString(Linhas(Relatorio()));
    EXPECT_EQ(Linhas(Relatorio()), (std::vector<std::string>{
                                       "fornecedor=Embalagens Paulista Ltda.",
                                       "porta=" + PortaDaImpressora(),
                                       "mensagem=Confirma a emissão de etiquetas?",
                                       "status=Processamento Concluído!",
                                       "fim",
                                   }));
    // 2, 5 and 1 whole units of the note's three materials: eight labels, one use each.
    EXPECT_EQ(Usos(), 8);
    EXPECT_EQ(Numero(banco_, "SELECT COUNT(*) FROM \"KORVA_VEN.LAYOUT_EXP\" WHERE ID_LAYOUT_EXP = 1 AND "
                             "DATA_UTILIZACAO IS NOT NULL"),
              1);
    // The port holds the last label: the 300 dpi template, filled for the last material.
    const std::string zpl = Ler(PortaDaImpressora());
    // The last label starts with the 300 dpi template's header, every line ending in CR LF.
    EXPECT_EQ(zpl.rfind("^XA\r\n^CI28\r\n^PW1200\r\n", 0), 0u) << zpl;
    EXPECT_NE(zpl.find("^FDCód. 1003  Unid. UN^FS"), std::string::npos) << zpl;
    EXPECT_NE(zpl.find("^FDFrigorífico São João Ltda.^FS"), std::string::npos) << zpl;
    // No "<<" may remain anywhere in the filled template.
    EXPECT_EQ(zpl.find("<<"), std::string::npos) << zpl;
    EXPECT_EQ(zpl.substr(zpl.size() - 5), "^XZ\r\n");
    // The label generations cleaned up after themselves.
    EXPECT_FALSE(fs::exists(pasta_ + "/etiqueta.txt"));
}

TEST_F(LabelPrintingTest, ClosingTheHostDuringARunStopsItBeforeTheLibraryGoes)
{
    ASSERT_EQ(RodaHost("sai-durante"), 0) << ::testing::PrintToString(Linhas(Relatorio()));
    const std::vector<std::string> relatorio = Linhas(Relatorio());
    ASSERT_FALSE(relatorio.empty());
    // The scenario saw the processing status twice before quitting the host, and the report still
    // ends with "fim", so the run stopped in order.
    EXPECT_EQ(std::count(relatorio.begin(), relatorio.end(), "status=Processando Impressão de Etiquetas..."), 2)
        << ::testing::PrintToString(relatorio);
    EXPECT_EQ(relatorio.back(), "fim");
    // 600 labels were asked for; the run ended at the library's exit.
    EXPECT_LT(Usos(), 600);
}

// The database file deleted while labels print: the uses of the labels after it cannot be
// recorded, so the run fails saying why instead of finishing as if they were.
TEST_F(LabelPrintingTest, ADatabaseDeletedDuringARunFailsTheRunSayingWhy)
{
    // The host itself still exits 0; the failure shows only in the report.
    ASSERT_EQ(RodaHost("apaga-durante"), 0) << ::testing::PrintToString(Linhas(Relatorio()));
    const std::vector<std::string> relatorio = Linhas(Relatorio());
    EXPECT_FALSE(fs::exists(banco_));
    const std::string causa = "Database '" + banco_ + "' was removed or replaced while it was open";
    EXPECT_TRUE(std::any_of(relatorio.begin(), relatorio.end(), [&](const std::string& linha) {
        return linha.rfind("mensagem=", 0) == 0 && linha.find(causa) != std::string::npos;
    })) << ::testing::PrintToString(relatorio);
    EXPECT_EQ(std::count(relatorio.begin(), relatorio.end(), "status=Processamento Concluído!"), 0)
        << ::testing::PrintToString(relatorio);
    ASSERT_GE(relatorio.size(), 2u);
    // The second-last line reports the cancellation, followed only by the driver's closing "fim".
    EXPECT_EQ(relatorio[relatorio.size() - 2], "status=Processo Cancelado") << ::testing::PrintToString(relatorio);
    EXPECT_EQ(relatorio.back(), "fim");
}
