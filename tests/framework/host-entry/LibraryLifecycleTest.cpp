// Library start, LibExit and unload, of the test plug-in and of the two real plug-ins, loaded
// as a host loads them; and what each library exports.

#include "HostEntrySupport.h"
#include "LoadedPlugin.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>

namespace {

namespace fs = std::filesystem;

// KORVA_SETTINGS points at this test's settings file before any plug-in loads, and the guard
// restores the variable afterwards. Members are built in order: the guard, then the database, then
// a host connected to that database.
class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override { settings.Set(database.WriteSettings()); }

    EnvironmentGuard settings{"KORVA_SETTINGS"};
    KorvaTestDatabase database;
    TestHost host{database};
};

// Runs nm -D --defined-only and keeps the last space-separated field of each line, which is the
// symbol name. If the command cannot start, the set is empty and the comparisons fail.
std::set<std::string> DefinedDynamicSymbols(const std::string& library)
{
    std::set<std::string> names;
    const std::string command = "nm -D --defined-only '" + library + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return names;
    std::array<char, 512> line{};
    while (fgets(line.data(), line.size(), pipe)) {
        std::string text(line.data());
        // The line ending is stripped first, so the name carries no newline.
        text.erase(text.find_last_not_of("\r\n") + 1);
        names.insert(text.substr(text.find_last_of(' ') + 1));
    }
    pclose(pipe);
    return names;
}

TEST(PluginExports, OnlyTheProtocolIsVisible)
{
    // The sets must match exactly: an extra export or a missing protocol export fails the test.
    EXPECT_EQ(DefinedDynamicSymbols(ModgrfLibrary()),
              (std::set<std::string>{"DBSync", "LibExit", "Ex_F_PacoteArquivosGRF"}));
    EXPECT_EQ(DefinedDynamicSymbols(ModsuprLibrary()),
              (std::set<std::string>{"DBSync", "LibExit", "Ex_F_EtiquetaCodigoBarraSuprimentos"}));
    EXPECT_EQ(DefinedDynamicSymbols(TestModuleLibrary()),
              (std::set<std::string>{"DBSync", "LibExit", "Ex_F_JanelaTeste", "Ex_F_PesquisaTeste", "KorvaProbe"}));
}

// Loading alone runs the library's start-up. It creates its objects in this order and reads the
// settings without connecting. The password stays out of the params it exposes.
TEST_F(Lifecycle, LibraryStartCreatesTheLibraryObjectsInOrderAndRunsNoStatement)
{
    LoadedPlugin plugin(TestModuleLibrary());
    EXPECT_EQ(plugin.Probe("objects"),
              "F_PesquisaGlobal,F_PesquisaGlobal2,F_PesquisaGlobal5,F_PesquisaGlobal5Report,F_Erro,DataModule_Library");
    EXPECT_EQ(plugin.Probe("connected"), "0");
    EXPECT_EQ(plugin.Probe("language"), "1");
    EXPECT_NE(plugin.Probe("params").find("NET PROTOCOL=TNS\r\n"), std::string::npos);
    EXPECT_NE(plugin.Probe("params").find("DEFAULT COMPANY=1\r\n"), std::string::npos);
    EXPECT_EQ(plugin.Probe("params").find("PASSWORD"), std::string::npos) << "the password stays in the settings";
}

TEST_F(Lifecycle, LibExitFreesTheDataModuleAndLeavesTheHostConnectionOpen)
{
    LoadedPlugin plugin(TestModuleLibrary());
    plugin.DBSync(host.Handle());
    plugin.LibExit();
    // After LibExit the library's own objects are gone, but the host's connection can still write.
    EXPECT_EQ(plugin.Probe("datamodule"), "0");
    EXPECT_EQ(plugin.Probe("objects"), "");
    EXPECT_NO_THROW(host.Execute("INSERT INTO KORVA.KORVA_SESSION (NAME) VALUES ('ainda aberta')"));

    EXPECT_NO_THROW(plugin.LibExit()) << "a second LibExit frees nothing";
    // Only Unload is valid once LibExit has run: a later DBSync must throw.
    EXPECT_THROW(plugin.DBSync(host.Handle()), std::exception) << "nothing but unloading is valid after LibExit";
    plugin.Unload();
    EXPECT_FALSE(LoadedPlugin::IsLoaded(TestModuleLibrary()));
}

TEST_F(Lifecycle, UnloadWithoutLibExitFreesTheDataModuleAndItsOwnConnection)
{
    {
        LoadedPlugin plugin(TestModuleLibrary());
        // With a null handle the library logs on by itself, and the session row tells it which
        // server to use.
        database.AddSessionRow("*BDE*SERVER NAME", database.Path(), 1);
        plugin.DBSync(nullptr);
        ASSERT_EQ(plugin.Probe("empresa"), "1");
        ASSERT_EQ(plugin.Probe("connected"), "1");
        plugin.Open("Ex_F_JanelaTeste", false);
    }
    EXPECT_FALSE(LoadedPlugin::IsLoaded(TestModuleLibrary()));
    // The fixture's delete works only if the library's connection released the file.
    EXPECT_NO_THROW(database.Run("DELETE FROM KORVA.LOG_SESSAO")) << "the library's connection let go of the file";
}

TEST_F(Lifecycle, WrongRolePasswordFailsTheFirstStatementWithoutShowingThePassword)
{
    // Rewritten before loading, since the library reads the settings when it starts.
    settings.Set(database.WriteSettings({{"ROLE PASSWORD", "SenhaErrada77"}}));
    LoadedPlugin plugin(TestModuleLibrary());
    try {
        plugin.DBSync(nullptr);
        ADD_FAILURE() << "the role was enabled with a wrong password";
    } catch (const std::exception& error) {
        EXPECT_EQ(std::string(error.what()).find("SenhaErrada77"), std::string::npos) << error.what();
    }
    EXPECT_EQ(database.Log(), std::vector<std::string>{}) << "the handler stopped at the role";
    EXPECT_EQ(plugin.Probe("empresa"), "0") << "the connection stayed open, without the later steps";
    EXPECT_EQ(plugin.Probe("afterconnect"), "1");
}

struct LoginCase {
    const char* name;
    // Writes what the case needs into the folder; returns the settings file to name.
    std::function<std::string(const KorvaTestDatabase&)> prepare;
    const char* message;  // a part of the failure's text
};

// make creates something at causa.db, and the settings then name that path as the server. The loop
// below removes it after each case.
std::string WithDatabaseFile(const KorvaTestDatabase& database, const std::function<void(const std::string&)>& make)
{
    const std::string file = database.Folder() + "/causa.db";
    make(file);
    return database.WriteSettings({{"SERVER NAME", file}});
}

// The first statement of a library that has no host handle logs on by itself, and a logon
// that cannot work says why: its settings or its database file, never only "logon denied".
TEST_F(Lifecycle, AnOwnLogonThatCannotWorkSaysWhy)
{
    const LoginCase cases[] = {
        {"no settings file", [](const KorvaTestDatabase& d) { return d.Folder() + "/nenhum.conf"; },
         "there is no settings file \""},
        {"empty settings file",
         [](const KorvaTestDatabase& d) {
             std::ofstream(d.Folder() + "/vazio.conf");
             return d.Folder() + "/vazio.conf";
         },
         "vazio.conf\" gives no PASSWORD"},
        {"empty database file",
         [](const KorvaTestDatabase& d) { return WithDatabaseFile(d, [](const std::string& f) { std::ofstream{f}; }); },
         "the file is empty, not a KORVA database"},
        {"a folder", [](const KorvaTestDatabase& d) { return WithDatabaseFile(d, [](const std::string& f) { fs::create_directory(f); }); },
         "it is a folder, not a database file"},
        {"another database",
         [](const KorvaTestDatabase& d) {
             return WithDatabaseFile(d, [](const std::string& f) {
                 sqlite3* db = nullptr;
                 sqlite3_open(f.c_str(), &db);
                 sqlite3_exec(db, "CREATE TABLE T (A INTEGER)", nullptr, nullptr, nullptr);
                 sqlite3_close(db);
             });
         },
         "it is not a KORVA database"},
        {"a damaged file",
         [](const KorvaTestDatabase& d) {
             return WithDatabaseFile(d, [](const std::string& f) { std::ofstream(f) << std::string(4096, 'x'); });
         },
         "the file is damaged"},
    };
    // Each case writes its settings and then loads a fresh library, because the library reads the
    // settings at start. This way no case's failed logon carries into the next case.
    for (const LoginCase& c : cases) {
        SCOPED_TRACE(c.name);
        settings.Set(c.prepare(database));
        LoadedPlugin plugin(TestModuleLibrary());
        try {
            plugin.DBSync(nullptr);
            ADD_FAILURE() << "the logon worked";
        } catch (const std::exception& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
            // The reason must also replace the bare ORA-01017 logon code.
            EXPECT_EQ(std::string(error.what()).find("ORA-01017"), std::string::npos) << error.what();
        }
        std::error_code ignored;
        fs::remove_all(database.Folder() + "/causa.db", ignored);
    }
}

// Runs the same test for each real plug-in, named by its parameter.
class RealPlugins : public Lifecycle, public ::testing::WithParamInterface<std::string> {};

TEST_P(RealPlugins, TakeTheHandOverAndExitCleanly)
{
    const std::string file = GetParam() == "modgrf" ? ModgrfLibrary() : ModsuprLibrary();
    {
        LoadedPlugin plugin(file);
        database.AddSessionRow("*BDE*LANGUAGE", "2", 1);
        plugin.DBSync(nullptr);
        // DBSync consumes the pending session rows, so the count falls back to 0. The same holds
        // below when the host's handle is passed.
        EXPECT_EQ(database.SessionRowCount(), 0);
        EXPECT_EQ(database.Log(), (std::vector<std::string>{"SET_NLS=", "SET_EMPRESA=1"}))
            << "a connection of its own from the settings file";

        database.AddSessionRow("*BDE*LANGUAGE", "2", 1);
        plugin.DBSync(host.Handle());
        EXPECT_EQ(database.SessionRowCount(), 0);

        database.AddSessionRow("*BDE*LANGUAGE", "2", 1);
        // A buffer that is not a handle must be rejected, and the pending session row stays
        // unconsumed, so the count is 1.
        char forged[32] = "not a handle";
        EXPECT_THROW(plugin.DBSync(forged), std::exception);
        EXPECT_EQ(database.SessionRowCount(), 1);

        plugin.LibExit();
        // A second LibExit must not fail.
        plugin.LibExit();
    }
    EXPECT_FALSE(LoadedPlugin::IsLoaded(file));
}

INSTANTIATE_TEST_SUITE_P(Libraries, RealPlugins, ::testing::Values("modgrf", "modsupr"),
                         [](const auto& info) { return info.param; });

TEST_F(Lifecycle, PluginsLoadedTogetherKeepTheirOwnCopies)
{
    auto grf = std::make_unique<LoadedPlugin>(ModgrfLibrary());
    auto supr = std::make_unique<LoadedPlugin>(ModsuprLibrary());
    auto test = std::make_unique<LoadedPlugin>(TestModuleLibrary());
    // Each library takes only the row added just before its own DBSync. The test library therefore
    // reports the "2" added for it, not the "3" consumed by the second plug-in.
    database.AddSessionRow("*BDE*LANGUAGE", "2", 1);
    grf->DBSync(host.Handle());
    database.AddSessionRow("*BDE*LANGUAGE", "3", 1);
    supr->DBSync(host.Handle());
    database.AddSessionRow("*BDE*LANGUAGE", "2", 1);
    test->DBSync(host.Handle());
    EXPECT_EQ(test->Probe("language"), "2");
    EXPECT_EQ(test->Probe("attached"), "1");
    EXPECT_EQ(database.SessionRowCount(), 0);

    grf->LibExit();
    EXPECT_EQ(test->Probe("datamodule"), "1") << "another library's LibExit frees nothing here";
    supr->LibExit();
    test->LibExit();
    // Resetting destroys each LoadedPlugin, which unloads it. Every file must then be out of the
    // process.
    grf.reset();
    supr.reset();
    test.reset();
    for (const std::string& file : {ModgrfLibrary(), ModsuprLibrary(), TestModuleLibrary()})
        EXPECT_FALSE(LoadedPlugin::IsLoaded(file)) << file;
}

}  // namespace
