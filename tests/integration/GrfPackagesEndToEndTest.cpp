// The GRF module as a plant's technician uses it from korva-host: the built libmodgrf.so opens
// its package list through Ex_F_PacoteArquivosGRF, and the scripted driver acts on the windows
// by object name. The viewer renders through a zpl-render of the test's own, named by the
// "RENDER SERVICE" setting of the settings file the host and the plug-in read.

#include "database/DatabaseCredentials.h"
#include "database/DemoGrf.h"
#include "database/KorvaDatabase.h"
#include "platform/data/sqlite/BridgeExecutor.h"
#include "support/GrfGraphic.h"
#include "support/HostRun.h"
#include "support/PdfLines.h"
#include "support/TempFolder.h"
#include "support/ZplRenderProcess.h"

#include <QImage>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;

namespace {

class GrfPackagesEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = NewTempFolder("korva-grf-e2e");
        KorvaDatabase::CreateDemo(Database());
        DemoGrf::WriteSamples(Samples());
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    std::string Database() const { return folder_ + "/korva.db"; }
    std::string Samples() const { return folder_ + "/amostras"; }

    // The rows of a query on the database file, outside korva-host, as "a|b" lines.
    std::string Rows(const std::string& sql) const
    {
        sqlite3* db = nullptr;
        if (sqlite3_open(Database().c_str(), &db) != SQLITE_OK) throw std::runtime_error("cannot open the database");
        const auto result = oracle_bridge::BridgeExecutor::Run(db, sql);
        sqlite3_close(db);
        std::string rows;
        for (const auto& row : result.rows) {
            for (size_t c = 0; c < row.size(); ++c) rows += (c ? "|" : "") + row[c].AsString();
            rows += "\n";
        }
        return rows;
    }

    HostRunResult Run(const std::string& script, const std::string& renderService = "http://127.0.0.1:1")
    {
        const DatabaseCredentials login = DatabaseCredentials::Shipped();
        const std::string settings = folder_ + "/modgrf.conf";
        std::ofstream(settings) << "USER NAME=" << login.user << "\nPASSWORD=" << login.password
                                << "\nROLE PASSWORD=" << login.rolePassword << "\nRENDER SERVICE=" << renderService << "\n";
        HostRun run;
        run.folder = folder_;
        run.database = Database();
        run.plugins = {KORVA_MODGRF};
        run.open = "Ex_F_PacoteArquivosGRF";
        run.environment = {{"KORVA_SETTINGS", settings}};
        run.script = script;
        return RunHost(run);
    }

    // Keeps a screenshot the driver saved under the build folder's screenshots/, for looking at it.
    static void Keep(const std::string& file, const std::string& name)
    {
        const char* build = std::getenv("KORVA_BINARY_DIR");
        if (!build || !fs::exists(file)) return;
        fs::create_directories(fs::path(build) / "screenshots");
        fs::copy_file(file, fs::path(build) / "screenshots" / name, fs::copy_options::overwrite_existing);
    }

    std::string folder_;
};

TEST_F(GrfPackagesEndToEndTest, ANewPackageGetsTwoFilesFromTheDialogLosesOneAndIsSavedOnClosing)
{
    const std::string script =
        "window F_PacoteArquivosGRF\n"
        "click B_Novo\n"
        "window F_PacoteArquivosGRFDetalhes\n"
        "print txtCodigo\n"
        "type edtDescricao etiquetas de teste\n"
        "click B_AdicionaGRF\n"
        "files " + Samples() + "/SELO_SIF_BOM.grf;" + Samples() + "/REFRIGERADO_UTF16.grf\n"
        // both files are stored within the one click: once the delete button is on, they are listed
        "expect B_ExcluiGRF:enabled 1\n"
        "rows cxGridArquivosGRFDBTVTable\n"
        "cell cxGridArquivosGRFDBTVTable 0 1\n"
        "click B_ExcluiGRF\n"
        "answer Yes\n"
        // the editor is the active window again once the question is gone, as a desktop makes it
        "window F_PacoteArquivosGRFDetalhes\n"
        "expect cxGridArquivosGRFDBTVTable:rows 1\n"
        "rows cxGridArquivosGRFDBTVTable\n"
        "set edtDescricao ETIQUETAS REVISADAS\n"
        "screenshot " + folder_ + "/F_PacoteArquivosGRFDetalhes.png\n"
        "key edtDescricao Escape\n"
        "answer Yes\n"
        "wait-gone F_PacoteArquivosGRFDetalhes\n"
        "window F_PacoteArquivosGRF\n"
        "rows cxGridPrincipalDBTVTable\n"
        "close\n";
    const HostRunResult run = Run(script);
    ASSERT_TRUE(run.Completed()) << run.Text();
    EXPECT_EQ(run.exitCode, 0) << run.Text();
    EXPECT_EQ(run.Value("txtCodigo"), "6") << run.Text();
    const std::vector<std::string> counts = run.Values("cxGridArquivosGRFDBTVTable rows");
    EXPECT_EQ(counts, (std::vector<std::string>{"2", "1"})) << run.Text();
    // the two files in the order the dialog gave them, keys 10 and 11; the first one deleted
    const std::vector<std::string> listed = run.Values("cxGridArquivosGRFDBTVTable row 0");
    ASSERT_EQ(listed.size(), 2u) << run.Text();
    const std::string kept = run.Value("cxGridArquivosGRFDBTVTable row 1");
    EXPECT_EQ(listed[0].substr(0, 3), "10|") << run.Text();
    EXPECT_EQ(kept.substr(0, 3), "11|") << run.Text();
    EXPECT_EQ(listed[1], kept) << run.Text();
    const std::string keptName = kept.substr(3);
    EXPECT_TRUE(keptName == "REFRIGERADO_UTF16" || keptName == "SELO_SIF_BOM") << kept;
    EXPECT_NE(listed[0].substr(3), keptName);
    EXPECT_TRUE(run.Has("message=Deseja excluir registro?")) << run.Text();
    EXPECT_TRUE(run.Has("message=Dados alterados. Deseja gravar o registro?")) << run.Text();
    // the new package stays where it was inserted, ahead of the row that was current
    EXPECT_TRUE(run.Has("cxGridPrincipalDBTVTable row 0=6|ETIQUETAS REVISADAS")) << run.Text();
    EXPECT_EQ(run.Value("cxGridPrincipalDBTVTable rows"), "6") << run.Text();

    EXPECT_EQ(Rows("SELECT DESCRICAO FROM KORVA_PCP.PACOTE_GRF WHERE ID_PACOTE_GRF = 6"), "ETIQUETAS REVISADAS\n");
    EXPECT_EQ(Rows("SELECT ID_ARQUIVOS_GRF, NOME_ARQUIVO FROM KORVA_PCP.ARQUIVOS_GRF WHERE ID_PACOTE_GRF = 6"),
              "11|" + keptName + "\n");
    // the file (UTF-16, or UTF-8 with its mark) is stored as the demo stores the same graphic:
    // decoded, CR LF line ends, trimmed
    EXPECT_EQ(Rows("SELECT ARQUIVO FROM KORVA_PCP.ARQUIVOS_GRF WHERE ID_ARQUIVOS_GRF = 11"),
              Rows("SELECT ARQUIVO FROM KORVA_PCP.ARQUIVOS_GRF WHERE ID_PACOTE_GRF = 5 AND NOME_ARQUIVO = '" + keptName + "'"));
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM KORVA_PCP.ARQUIVOS_GRF"), "10\n");
    Keep(folder_ + "/F_PacoteArquivosGRFDetalhes.png", "F_PacoteArquivosGRFDetalhes-korva-host.png");
}

// The list's text carries both marker lines, so the criteria filter narrows it; the next filter
// starts from the kept row, and cancelling it keeps the narrowed list.
TEST_F(GrfPackagesEndToEndTest, TheFilterNarrowsThePackageListByDescriptionAndKeepsItsRow)
{
    const std::string script =
        "window F_PacoteArquivosGRF\n"
        "click B_Filtro\n"
        "window F_FiltroGlobal2\n"
        "items DBComboBox1\n"
        "click Insert\n"
        "pick DBComboBox1 DESCRICAO\n"
        "pick DBComboBox2 CONTENDO\n"
        "type DBEdit1 DE\n"
        "click B_OK\n"
        "wait-gone F_FiltroGlobal2\n"
        "window F_PacoteArquivosGRF\n"
        "expect cxGridPrincipalDBTVTable:rows 3\n"
        "rows cxGridPrincipalDBTVTable\n"
        "screenshot " + folder_ + "/F_PacoteArquivosGRF-filtrado.png\n"
        "click B_Filtro\n"
        "window F_FiltroGlobal2\n"
        "print DBComboBox3\n"
        "print DBComboBox1\n"
        "print DBComboBox2\n"
        "print DBEdit1\n"
        "click B_Cancela\n"
        "wait-gone F_FiltroGlobal2\n"
        "window F_PacoteArquivosGRF\n"
        "print cxGridPrincipalDBTVTable:rows\n"
        "close\n";
    const HostRunResult run = Run(script);
    ASSERT_TRUE(run.Completed()) << run.Text();
    EXPECT_EQ(run.exitCode, 0) << run.Text();
    EXPECT_EQ(run.Value("DBComboBox1 items"), "ID_PACOTE_GRF|DESCRICAO") << run.Text();
    EXPECT_EQ(run.Value("cxGridPrincipalDBTVTable rows"), "3") << run.Text();
    EXPECT_EQ(run.Value("cxGridPrincipalDBTVTable row 0"), "2|SELOS E ÍCONES DE EMBALAGEM") << run.Text();
    EXPECT_EQ(run.Value("cxGridPrincipalDBTVTable row 1"), "4|ETIQUETAS DE CAIXA (GRANDES)") << run.Text();
    EXPECT_EQ(run.Value("cxGridPrincipalDBTVTable row 2"), "5|ARQUIVOS DE OUTROS SISTEMAS") << run.Text();
    EXPECT_EQ(run.Value("DBComboBox3"), "E") << run.Text();
    EXPECT_EQ(run.Value("DBComboBox1"), "DESCRICAO") << run.Text();
    EXPECT_EQ(run.Value("DBComboBox2"), "CONTENDO") << run.Text();
    EXPECT_EQ(run.Value("DBEdit1"), "DE") << run.Text();
    EXPECT_EQ(run.Value("cxGridPrincipalDBTVTable:rows"), "3") << run.Text();
    EXPECT_EQ(run.Text().find("message="), std::string::npos) << "no message box: " << run.Text();
    Keep(folder_ + "/F_PacoteArquivosGRF-filtrado.png", "F_PacoteArquivosGRF-filtrado-korva-host.png");
}

// "&Imprime" opens the listing of the packages in the preview, which saves it as a PDF.
TEST_F(GrfPackagesEndToEndTest, ImprimeSavesTheListingOfThePackagesAsPdf)
{
    const std::string pdf = folder_ + "/pacotes.pdf";
    const std::string script =
        "window F_PacoteArquivosGRF\n"
        "click B_Print\n"
        "window ReportPreview\n"
        "expect ReportPreview:maximized 1\n"
        "screenshot " + folder_ + "/ReportPreview.png\n"
        "click saveAction\n"
        "files " + pdf + "\n"
        "window ReportPreview\n"
        "close\n"
        "wait-gone ReportPreview\n"
        "window F_PacoteArquivosGRF\n"
        "close\n";
    const HostRunResult run = Run(script);
    ASSERT_TRUE(run.Completed()) << run.Text();
    EXPECT_EQ(run.exitCode, 0) << run.Text();
    const std::string text = PdfLines(pdf);
    EXPECT_NE(text.find("Listagem Pacote Arquivos GRF\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Código Descrição\n"), std::string::npos) << text;
    // every package, one printed line each: its key and its description, in the list's order
    const std::string packages = Rows("SELECT ID_PACOTE_GRF || ' ' || DESCRICAO FROM KORVA_PCP.PACOTE_GRF "
                                      "ORDER BY ID_PACOTE_GRF");
    ASSERT_FALSE(packages.empty());
    size_t after = 0;
    for (size_t start = 0, end; (end = packages.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = " " + packages.substr(start, end - start) + "\n";
        const size_t at = text.find(line, after);
        EXPECT_NE(at, std::string::npos) << line << text;
        if (at != std::string::npos) after = at;
    }
    Keep(folder_ + "/ReportPreview.png", "F_PacoteArquivosGRF-listagem-korva-host.png");
}

// The picture as a PNG file the driver saved.
QImage Picture(const std::string& file)
{
    QImage image(QString::fromStdString(file));
    return image.convertToFormat(QImage::Format_RGB32);
}

bool Dark(const QImage& image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 128;
}

TEST_F(GrfPackagesEndToEndTest, ADemoGrfIsViewedAsItsDotsThenZoomedAndTurned)
{
    ZplRenderProcess service;
    const std::string shots = folder_ + "/";
    const std::string script =
        "window F_PacoteArquivosGRF\n"
        "dblclick cxGridPrincipalDBTVTable 1 1\n"
        "window F_PacoteArquivosGRFDetalhes\n"
        "dblclick cxGridArquivosGRFDBTVTable 0 1\n"
        "window F_PacoteArquivosGRFVisualizador\n"
        "expect ImageEtiqueta:size 560x400\n"
        "grab ImageEtiqueta " + shots + "rendered.png\n"
        "click btnMaisZoom\n"
        "expect ImageEtiqueta:size 616x440\n"
        "click btnMaisZoom\n"
        "click btnMaisZoom\n"
        "expect ImageEtiqueta:size 728x520\n"
        "grab ImageEtiqueta " + shots + "zoomed.png\n"
        "screenshot " + shots + "viewer.png\n"
        "click btnGirarImagem\n"
        "expect ImageEtiqueta:size 520x728\n"
        "grab ImageEtiqueta " + shots + "turned.png\n"
        "close\n"
        "wait-gone F_PacoteArquivosGRFVisualizador\n"
        "window F_PacoteArquivosGRFDetalhes\n"
        "key cxGridArquivosGRFDBTVTable Escape\n"
        "wait-gone F_PacoteArquivosGRFDetalhes\n"
        "window F_PacoteArquivosGRF\n"
        "close\n";
    const HostRunResult run = Run(script, service.BaseUrl());
    ASSERT_TRUE(run.Completed()) << run.Text();
    EXPECT_EQ(run.exitCode, 0) << run.Text();

    // Rendered: every dot of the stored GRF (file 3, the SIF seal) black, every other white.
    const GrfGraphic seal = GrfGraphic::Parse(Rows("SELECT ARQUIVO FROM KORVA_PCP.ARQUIVOS_GRF WHERE ID_ARQUIVOS_GRF = 3"));
    ASSERT_GT(seal.rows, 0);
    const QImage rendered = Picture(shots + "rendered.png");
    ASSERT_EQ(rendered.size(), QSize(560, 400));
    int wrong = 0, black = 0;
    for (int y = 0; y < rendered.height(); ++y) {
        for (int x = 0; x < rendered.width(); ++x) {
            const QRgb pixel = rendered.pixel(x, y) & 0xFFFFFF;
            wrong += (pixel == 0) != seal.Black(x, y) || (pixel != 0 && pixel != 0xFFFFFF);
            black += pixel == 0;
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(black, 1000);

    // Zoomed to 130: a dot inside a black or white area of the seal keeps its colour.
    const QImage zoomed = Picture(shots + "zoomed.png");
    ASSERT_EQ(zoomed.size(), QSize(728, 520));
    int checked = 0;
    wrong = 0;
    for (int y = 0; y < zoomed.height(); ++y) {
        for (int x = 0; x < zoomed.width(); ++x) {
            const int sx = x * 100 / 130, sy = y * 100 / 130;
            const bool set = seal.Black(sx, sy);
            bool uniform = true;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) uniform = uniform && seal.Black(sx + dx, sy + dy) == set;
            if (!uniform) continue;
            ++checked;
            wrong += Dark(zoomed, x, y) != set;
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(checked, 300000);

    // Turned: the zoomed picture a quarter turn clockwise, every pixel kept.
    const QImage turned = Picture(shots + "turned.png");
    ASSERT_EQ(turned.size(), QSize(520, 728));
    wrong = 0;
    for (int y = 0; y < turned.height(); ++y)
        for (int x = 0; x < turned.width(); ++x) wrong += turned.pixel(x, y) != zoomed.pixel(y, zoomed.height() - 1 - x);
    EXPECT_EQ(wrong, 0);

    Keep(shots + "viewer.png", "F_PacoteArquivosGRFVisualizador-korva-host.png");
}

}  // namespace
