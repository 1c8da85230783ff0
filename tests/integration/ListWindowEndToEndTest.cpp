// The framework's list window and record editor as a person at korva-host uses them: a test
// plug-in whose module is a material list derived from the list window, with its editor
// derived from the record editor, loaded by korva-host and driven by object name.

#include "database/KorvaDatabase.h"
#include "platform/data/sqlite/BridgeExecutor.h"
#include "support/HostRun.h"
#include "support/PdfLines.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;

namespace {

// Each test gets a fresh temporary folder with the demo database and a sequence, and Run starts
// korva-host on that file; Exec and Material open the same file after the host has exited, so they
// see exactly what the host's run left in it.
class ListWindowEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "korva-listwindow-XXXXXX").string();
        // mkdtemp rewrites the XXXXXX in place through data(), so pattern then holds the name of
        // the folder it created.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        KorvaDatabase::CreateDemo(Database());
        // The sequence starts at 2001, so the first material saved from the editor gets code 2001,
        // which the first test checks both in txtCodigo and with Material(2001).
        Exec("CREATE SEQUENCE KORVA_MAT.SQ_MATERIAL_TESTE START WITH 2001 NOCACHE");
    }
    void TearDown() override
    {
        std::error_code ignored;
        // The error_code overload keeps a failed removal from throwing out of TearDown.
        fs::remove_all(folder_, ignored);
    }

    std::string Database() const { return folder_ + "/korva.db"; }

    // Statements through the bridge on the database file, outside korva-host.
    void Exec(const std::string& sql) const
    {
        sqlite3* db = nullptr;
        if (sqlite3_open(Database().c_str(), &db) != SQLITE_OK) throw std::runtime_error("cannot open the database");
        // Statements go through the bridge rather than sqlite3_exec, which the CREATE SEQUENCE
        // statement in SetUp needs, since SQLite has no sequences of its own.
        oracle_bridge::BridgeExecutor::Run(db, sql);
        sqlite3_close(db);
    }
    std::string Material(int code) const
    {
        sqlite3* db = nullptr;
        if (sqlite3_open(Database().c_str(), &db) != SQLITE_OK) throw std::runtime_error("cannot open the database");
        const auto result = oracle_bridge::BridgeExecutor::Run(
            db, "SELECT NOME || '|' || UNIDADE FROM KORVA_MAT.MATERIAL WHERE CODIGO_MATERIAL = :C", {{"C", code}});
        sqlite3_close(db);
        return result.rows.empty() ? "<none>" : result.rows.front().front().AsString();
    }

    HostRunResult Run(const std::string& script)
    {
        HostRun run;
        run.folder = folder_;
        run.database = Database();
        run.plugins = {KORVA_LISTWINDOW_MODULE};
        // The settings file goes to the host as an ordinary argument, together with the plug-in
        // and the export to open.
        run.arguments = {"--settings", KORVA_MODGRF_SETTINGS};
        run.open = "Ex_F_ListaMateriais";
        run.script = script;
        return RunHost(run);
    }

    std::string folder_;
};

// The list holds 12 rows, so cell 11 is the last one by name; the test expects that row to be
// material 1010, deleted with Ctrl+Delete and Yes, then an insert saved with Grava, then an
// alteration saved by answering Yes after Escape.
TEST_F(ListWindowEndToEndTest, OrderDeleteInsertAndAlterThroughTheListAndItsEditor)
{
    const std::string script =
        "window F_ListaMateriais\n"
        "title cxGridPrincipalDBTVTable 1\n"
        "rows cxGridPrincipalDBTVTable 2\n"
        // the last row by name is the one material no receipt uses: Ctrl+Del, Yes
        "cell cxGridPrincipalDBTVTable 11 0\n"
        "key cxGridPrincipalDBTVTable Ctrl+Delete\n"
        "answer Yes\n"
        // Ins opens the editor on a new row; it is saved and closed with Grava
        "key cxGridPrincipalDBTVTable Insert\n"
        "window F_MaterialDetalhes\n"
        "print txtCodigo\n"
        "type edtNome Luva de raspa\n"
        "type edtUnidade PR\n"
        "screenshot " + folder_ + "/F_MaterialDetalhes.png\n"
        "click B_Grava\n"
        "wait-gone F_MaterialDetalhes\n"
        "window F_ListaMateriais\n"
        // a double click alters the first row; closing asks the save question, Yes saves
        "dblclick cxGridPrincipalDBTVTable 0 1\n"
        "window F_MaterialDetalhes\n"
        "set edtNome Avental de PVC descartável\n"
        "key edtNome Escape\n"
        "answer Yes\n"
        "wait-gone F_MaterialDetalhes\n"
        "window F_ListaMateriais\n"
        "rows cxGridPrincipalDBTVTable 20\n"
        "screenshot " + folder_ + "/F_ListaMateriais.png\n"
        "close\n";
    const HostRunResult run = Run(script);
    ASSERT_TRUE(run.Completed()) << run.Text();
    EXPECT_EQ(run.exitCode, 0) << run.Text();
    // Row 0 is printed before the alteration ("rows ... 2") and again after it ("rows ... 20"), so
    // the same row 1005 must appear with the old name and with the new one.
    EXPECT_TRUE(run.Has("cxGridPrincipalDBTVTable row 0=1005|Avental de PVC branco|UN")) << run.Text();
    EXPECT_TRUE(run.Has("message=Deseja excluir registro?")) << run.Text();
    // Taken from the first code the sequence created in SetUp hands out.
    EXPECT_EQ(run.Value("txtCodigo"), "2001") << run.Text();
    EXPECT_TRUE(run.Has("message=Dados alterados. Deseja gravar o registro?")) << run.Text();
    EXPECT_TRUE(run.Has("cxGridPrincipalDBTVTable row 0=1005|Avental de PVC descartável|UN")) << run.Text();
    // These checks read the database file after the host has closed, so they show what was
    // committed, not only what the grid displayed.
    EXPECT_EQ(Material(1010), "<none>");
    EXPECT_EQ(Material(2001), "Luva de raspa|PR");
    EXPECT_EQ(Material(1005), "Avental de PVC descartável|UN");
}

TEST_F(ListWindowEndToEndTest, WithoutTheUpdateRightTheEditorIsAViewThatDiscardsTyping)
{
    // Every user row loses the update right before the host starts; B_Altera still opens the
    // editor, but its save, new and items buttons are disabled.
    Exec("UPDATE KORVA.PERMISSAO_USUARIO SET NO_UPDATE = 1");
    const std::string script =
        "window F_ListaMateriais\n"
        "expect B_Altera:enabled 1\n"
        "dblclick cxGridPrincipalDBTVTable 0 1\n"
        "window F_MaterialDetalhes\n"
        "expect B_Grava:enabled 0\n"
        "expect B_Novo:enabled 0\n"
        "expect B_Itens:enabled 0\n"
        "expect B_Sair:enabled 1\n"
        "set edtNome Bandeja trocada\n"
        "key edtNome Escape\n"
        "wait-gone F_MaterialDetalhes\n"
        "window F_ListaMateriais\n"
        "rows cxGridPrincipalDBTVTable 1\n"
        "close\n";
    const HostRunResult run = Run(script);
    ASSERT_TRUE(run.Completed()) << run.Text();
    EXPECT_EQ(run.exitCode, 0) << run.Text();
    EXPECT_TRUE(run.Has("cxGridPrincipalDBTVTable row 0=1001|Bandeja de isopor nº 5 (22x15 cm)|UN")) << run.Text();
    EXPECT_EQ(Material(1001), "Bandeja de isopor nº 5 (22x15 cm)|UN");
}

// The preview must open maximized with one page; saveAction is followed by a files step that
// supplies the PDF path, and the PDF's text is then searched for the title, the header, the first
// and last rows and the footer.
TEST_F(ListWindowEndToEndTest, ThePrintButtonPreviewsTheListingAndSavesItAsPdf)
{
    const std::string pdf = folder_ + "/materiais.pdf";
    const std::string script =
        "window F_ListaMateriais\n"
        "click B_Print\n"
        "window ReportPreview\n"
        "print ReportPreview\n"
        "expect ReportPreview:maximized 1\n"
        "print pageLabel\n"
        "screenshot " + folder_ + "/ReportPreview.png\n"
        "click saveAction\n"
        "files " + pdf + "\n"
        "window ReportPreview\n"
        "close\n"
        "wait-gone ReportPreview\n"
        // Ctrl+P from the grid prints as well; the list goes on working after the preview closes
        "window F_ListaMateriais\n"
        "key cxGridPrincipalDBTVTable Ctrl+P\n"
        "window ReportPreview\n"
        "close\n"
        "wait-gone ReportPreview\n"
        "window F_ListaMateriais\n"
        "rows cxGridPrincipalDBTVTable 1\n"
        "close\n";
    const HostRunResult run = Run(script);
    ASSERT_TRUE(run.Completed()) << run.Text();
    EXPECT_EQ(run.exitCode, 0) << run.Text();
    EXPECT_EQ(run.Value("ReportPreview"), "Visualização") << run.Text();
    EXPECT_EQ(run.Value("pageLabel"), "Página 1 de 1") << run.Text();
    // Twelve rows matches the single page and the row 11 used by the deletion test.
    EXPECT_TRUE(run.Has("cxGridPrincipalDBTVTable rows=12")) << run.Text();
    // Each expected line is searched in the extracted text with its own trailing newline or
    // leading space, so it must appear as a whole line in the same layout.
    const std::string text = PdfLines(pdf);
    for (const char* line : {"Listagem Materiais\n", "Código Nome Unidade\n",
                             " 1001 Bandeja de isopor nº 5 (22x15 cm) UN\n", " 1012 Gelo seco (kg) KG\n",
                             "KORVA - Sistemas Corporativos Emissão:"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
}

// The filter NOME CONTENDO azul leaves two rows; reopening the filter window must show the row
// that was applied, and cancelling it must leave the list and B_Altera as they were.
TEST_F(ListWindowEndToEndTest, TheFilterNarrowsTheListByATextColumnAndOffersItsRowAgain)
{
    const std::string script =
        "window F_ListaMateriais\n"
        "click B_Filtro\n"
        "window F_FiltroGlobal2\n"
        "click Insert\n"
        "pick DBComboBox1 NOME\n"
        "pick DBComboBox2 CONTENDO\n"
        "type DBEdit1 azul\n"
        "screenshot " + folder_ + "/F_FiltroGlobal2.png\n"
        "click B_OK\n"
        "wait-gone F_FiltroGlobal2\n"
        "window F_ListaMateriais\n"
        "rows cxGridPrincipalDBTVTable 5\n"
        // the next filter starts from the row that applied; cancelling it changes nothing
        "click B_Filtro\n"
        "window F_FiltroGlobal2\n"
        "print DBComboBox3\n"
        "print DBComboBox1\n"
        "print DBComboBox2\n"
        "print DBEdit1\n"
        "click B_Cancela\n"
        "wait-gone F_FiltroGlobal2\n"
        "window F_ListaMateriais\n"
        "print B_Altera:enabled\n"
        "close\n";
    const HostRunResult run = Run(script);
    ASSERT_TRUE(run.Completed()) << run.Text();
    EXPECT_EQ(run.exitCode, 0) << run.Text();
    EXPECT_TRUE(run.Has("cxGridPrincipalDBTVTable rows=2")) << run.Text();
    EXPECT_TRUE(run.Has("cxGridPrincipalDBTVTable row 0=1004|Luva nitrílica azul tamanho M (par)|PR")) << run.Text();
    EXPECT_TRUE(run.Has("cxGridPrincipalDBTVTable row 1=1011|Faca de desossa 6\" cabo azul|UN")) << run.Text();
    // The first column was never picked, so "E" is the value the inserted filter row started with.
    EXPECT_EQ(run.Value("DBComboBox3"), "E") << run.Text();
    EXPECT_EQ(run.Value("DBComboBox1"), "NOME") << run.Text();
    EXPECT_EQ(run.Value("DBComboBox2"), "CONTENDO") << run.Text();
    EXPECT_EQ(run.Value("DBEdit1"), "azul") << run.Text();
    EXPECT_EQ(run.Value("B_Altera:enabled"), "1") << run.Text();
}

}  // namespace
