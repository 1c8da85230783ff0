/*
 * Prints labels from the demo database's layouts and checks what lands in a file port. It also
 * checks that a layout with no SQL and a layout that is not found are refused, each with its own
 * message. SetUp creates the demo database in a fresh folder and points the "Data_Base" TDatabase
 * at it, selecting company 1 on each connect. TearDown closes that connection before removing the
 * folder. Text runs a query through that alias and returns its first field.
 */
#include "PrintTestSupport.h"
#include "support/EnvironmentGuard.h"

#include "database/DatabaseCredentials.h"
#include "database/KorvaDatabase.h"
#include "platform/core/Exceptions.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TQuery.h"
#include "platform/os/Environment.h"
#include "supplylabels/U_EtiquetaZPL.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

// The shipped demo database in a temporary folder, "Data_Base" on it with company 1.
class DemoLayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "korva-demo-label-XXXXXX").string();
        // mkdtemp replaces the trailing XXXXXX in the buffer itself, which is why pattern's data
        // is passed and then kept as the folder path; a null return stops the test before anything
        // is created.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        KorvaDatabase::CreateDemo(folder_ + "/korva.db");
        const DatabaseCredentials login = DatabaseCredentials::Shipped();
        database_.Params().Add("SERVER NAME=" + folder_ + "/korva.db");
        database_.Params().Add("USER NAME=" + login.user);
        database_.Params().Add("PASSWORD=" + login.password);
        // Runs on every connect, so each query of the test and of the code under test sees company
        // 1 as its session company.
        database_.AfterConnect = [](TDatabase& db) { db.Execute("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(1); END;"); };
    }
    void TearDown() override
    {
        // Closed before the folder goes, so the database file is no longer open while it is
        // removed.
        database_.Close();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    std::string Text(const std::string& sql)
    {
        // Goes through the alias name, so it uses the connection set up in SetUp; only the first
        // column of the first row is returned.
        TQuery query("Data_Base");
        query.SQL().SetText(sql);
        query.Open();
        return query.Fields(0).AsString();
    }

    EnvironmentGuard clientName_{"ClientName"};
    std::string folder_;
    TDatabase database_{"Data_Base"};
};

TEST_F(DemoLayoutTest, PrintsAMaterialsLabelAtTheResolutionOfTheStation)
{
    // The station name is read from ClientName; this station is expected to select the 600 dpi
    // template, which the ^PW2400 check below tells apart from the others.
    SetEnvironmentVariable("ClientName", "ESTACAO-600");
    const std::string material = Text("SELECT MIN(CODIGO_MATERIAL) FROM KORVA_MAT.MATERIAL");
    const std::string nome = Text("SELECT NOME FROM KORVA_MAT.MATERIAL WHERE CODIGO_MATERIAL = " + material);
    TParametrosEtiquetaList list;
    list.Add(new TParametrosEtiqueta{"CODIGO_MATERIAL", std::stoi(material), ftFloat});
    const std::string port = folder_ + "/zebra.prn";

    EXPECT_TRUE(ImprimeEtiquetaZPL(list, port, "", "", 1));

    const std::string label = ReadBytes(port);
    EXPECT_NE(label.find("^PW2400"), std::string::npos) << "not the 600 dpi template:\n" << label;
    EXPECT_NE(label.find("^FD" + nome + "^FS"), std::string::npos) << label;
    EXPECT_NE(label.find("Cód. " + material + " "), std::string::npos) << label;
    // No "<<" left means every placeholder of the chosen template was filled.
    EXPECT_EQ(label.find("<<"), std::string::npos) << label;
    EXPECT_EQ(label.substr(label.size() - 5), "^XZ\r\n");
    // Printing the one material records one use of layout 1.
    EXPECT_EQ(Text("SELECT COUNT(*) FROM KORVA_VEN.LAYOUT_EXP_UTILIZACAO WHERE ID_LAYOUT_EXP = 1"), "1");
}

TEST_F(DemoLayoutTest, TheLayoutWithoutSqlAndTheOlderLayoutAreRefused)
{
    TParametrosEtiquetaList list;
    try {
        ImprimeEtiquetaZPL(list, folder_ + "/zebra.prn", "", "", 3);
        ADD_FAILURE() << "layout 3 printed";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "O campo Comando SQL do Layout Etiqueta (3) está vazio. Por favor verifique.");
    }
    try {
        ImprimeEtiquetaZPL(list, folder_ + "/zebra.prn", "", "", 4);
        ADD_FAILURE() << "layout 4 printed";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Layout Etiqueta (4) não localizado. Por favor verifique.");
    }
    // Neither refusal opened the port, so no file was created.
    EXPECT_FALSE(FileExists(folder_ + "/zebra.prn"));
}

}  // namespace
