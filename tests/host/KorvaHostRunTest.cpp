// korva-host run as a program, offscreen, against a test database.

#include "framework/host-entry/KorvaTestDatabase.h"
#include "support/EnvironmentGuard.h"

#include <QImage>

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct HostRun {
    int status = -1;  // the exit status; -1 when the program did not exit normally
    std::string output;
};

class KorvaHostRun : public ::testing::Test {
protected:
    // Each test starts with KORVA_SETTINGS naming the settings file the test database writes, so
    // the host can log on to it.
    void SetUp() override { settings.Set(database.WriteSettings()); }

    // Every argument is wrapped in single quotes, so a path with spaces reaches the host as a
    // single argument.
    HostRun Host(const std::vector<std::string>& arguments)
    {
        // A host that hangs is stopped (and fails the test) rather than holding the run.
        std::string command = "timeout 60 '" + std::string(KORVA_HOST_PROGRAM) + "' --database '" + database.Path() + "'";
        for (const std::string& argument : arguments)
            command += " '" + argument + "'";
        // The log sits in the database's folder, so each run overwrites the output of the run
        // before it.
        const std::string log = database.Folder() + "/host.log";
        command += " > '" + log + "' 2>&1";
        const int raw = std::system(command.c_str());
        HostRun run;
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        std::ifstream in(log);
        run.output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return run;
    }

    EnvironmentGuard settings{"KORVA_SETTINGS"};
    KorvaTestDatabase database;
};

TEST_F(KorvaHostRun, StartsWithModsuprHandsOverTheSessionAndExitsCleanly)
{
    const HostRun run = Host({"--plugin", KORVA_MODSUPR_LIBRARY, "--exit", "--verbose"});
    EXPECT_EQ(run.status, 0) << run.output;
    // With --verbose the host prints each session row it hands over; these four are the defaults,
    // with the test database's path as SERVER NAME.
    for (const std::string& row : std::vector<std::string>{"*BDE*LANGUAGE=1", "*BDE*DEFAULT COMPANY=1", "*BDE*SERVER NAME=" + database.Path(),
                                   std::string("*BDE*USER NAME=KORVA")})
        EXPECT_NE(run.output.find("session row " + row + "\n"), std::string::npos) << row << "\n" << run.output;
    // Neither of the passwords in the settings file may appear anywhere in the output.
    EXPECT_EQ(run.output.find(KorvaTestDatabase::kPassword), std::string::npos);
    EXPECT_EQ(run.output.find(KorvaTestDatabase::kRolePassword), std::string::npos);
    // No session rows may remain after the run, and the database log holds only the host's own
    // language and company set-up.
    EXPECT_EQ(database.SessionRowCount(), 0) << "DBSync consumed the rows";
    EXPECT_EQ(database.Log(), (std::vector<std::string>{"SET_NLS=", "SET_EMPRESA=1"})) << "the host's own session set-up only";
}

TEST_F(KorvaHostRun, ParametersReplaceOrAddRowsButNeverAPassword)
{
    // EXTRA=a=b checks that only the first '=' splits the name from the value; DEFAULT COMPANY=12
    // must reach the company set-up as SET_EMPRESA=12.
    HostRun run = Host({"--plugin", KORVA_MODGRF_LIBRARY, "--param", "LANGUAGE=2", "--param", "DEFAULT COMPANY=12",
                    "--param", "EXTRA=a=b", "--exit", "--verbose"});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("*BDE*LANGUAGE=2\n"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("*BDE*LANGUAGE=1\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("*BDE*EXTRA=a=b\n"), std::string::npos) << run.output;
    EXPECT_EQ(database.Log(), (std::vector<std::string>{"SET_NLS=", "SET_EMPRESA=12"}));

    // A name that holds a password word (HostOptions' test has the other spellings): refused
    // before anything starts, and never echoed, written as a session row or logged.
    run = Host({"--plugin", KORVA_MODGRF_LIBRARY, "--param", "ROLE PASSWORD=Segredo42", "--exit", "--verbose"});
    // Status 2 is the same status that option errors give (see RefusesWhatItCannotStart).
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("the host hands over no password"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Segredo42"), std::string::npos) << run.output;
    for (const std::string& entry : database.Log()) EXPECT_EQ(entry.find("Segredo42"), std::string::npos) << entry;
}

TEST_F(KorvaHostRun, ScreenshotOfAnOpenedModuleInBothModes)
{
    // In both modes the screenshot must have the test window's size, 320x120, which shows that the
    // opened module was captured and not the host window.
    for (bool modal : {false, true}) {
        const std::string file = database.Folder() + (modal ? "/modal.png" : "/modeless.png");
        std::vector<std::string> arguments{"--plugin", KORVA_MODGRF_LIBRARY, "--plugin", KORVA_TEST_MODULE_LIBRARY,
                                           "--open", "Ex_F_JanelaTeste", "--screenshot", file};
        if (modal)
            arguments.push_back("--modal");
        const HostRun run = Host(arguments);
        EXPECT_EQ(run.status, 0) << run.output;
        const QImage image(QString::fromStdString(file));
        EXPECT_EQ(image.width(), 320) << file;
        EXPECT_EQ(image.height(), 120) << file;
    }
}

TEST_F(KorvaHostRun, ScreenshotWithoutAModuleIsTheHostWindow)
{
    const std::string file = database.Folder() + "/host.png";
    const HostRun run = Host({"--plugin", KORVA_TEST_MODULE_LIBRARY, "--screenshot", file});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_FALSE(QImage(QString::fromStdString(file)).isNull());
}

TEST_F(KorvaHostRun, AFailingExportIsReportedAndTheHostExitsNormally)
{
    HostRun run;
    {
        // The guard's scope ends before the second run, so only the first run sees
        // KORVA_TEST_CREATE_FAILS.
        const EnvironmentGuard failing("KORVA_TEST_CREATE_FAILS", "1");
        run = Host({"--plugin", KORVA_TEST_MODULE_LIBRARY, "--open", "Ex_F_JanelaTeste", "--modal", "--exit"});
    }
    // An export whose window cannot be created, and an export that no plug-in has, both end with
    // status 1 and a message naming the export.
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("Ex_F_JanelaTeste: Falha ao criar a janela de teste"), std::string::npos) << run.output;

    run = Host({"--plugin", KORVA_MODSUPR_LIBRARY, "--open", "Ex_F_Nenhum", "--exit"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("no plug-in exports Ex_F_Nenhum"), std::string::npos) << run.output;
}

TEST_F(KorvaHostRun, RefusesWhatItCannotStart)
{
    struct Case {
        std::vector<std::string> arguments;
        int status;
        const char* message;
    };
    // A library cut short (a copy that did not finish): the system loader would die of a bus
    // error on the missing pages.
    const std::string truncated = database.Folder() + "/libtruncated.so";
    {
        // Copies at most the first 300000 bytes; writing gcount() bytes keeps the copy to what was
        // actually read.
        std::ifstream whole(KORVA_MODSUPR_LIBRARY, std::ios::binary);
        std::string start(300000, '\0');
        whole.read(start.data(), static_cast<std::streamsize>(start.size()));
        std::ofstream(truncated, std::ios::binary).write(start.data(), whole.gcount());
    }
    // Failures to load or find a file exit with 1; option errors exit with 2.
    const Case cases[] = {
        {{"--plugin", database.Folder() + "/libnone.so", "--exit"}, 1, "cannot load"},
        {{"--plugin", truncated, "--exit"}, 1, "the library file is truncated"},
        {{"--database", database.Folder() + "/none.db", "--exit"}, 1, "no database file"},
        {{"--frobnicate"}, 2, "unknown option --frobnicate"},
        {{"--plugin"}, 2, "--plugin needs a value"},
    };
    for (const Case& c : cases) {
        const HostRun run = Host(c.arguments);
        EXPECT_EQ(run.status, c.status) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
}

// Each cause of a logon that cannot work is named, the settings file or the database file.
TEST_F(KorvaHostRun, ALogonThatCannotWorkSaysWhy)
{
    const std::string empty = database.Folder() + "/vazio.db";
    // The temporary stream creates the file with zero bytes and closes it at once.
    std::ofstream{empty};
    const std::string folder = database.Folder() + "/pasta.db";
    std::filesystem::create_directory(folder);
    const std::string noPassword = database.Folder() + "/sem-senha.conf";
    std::ofstream(noPassword) << "USER NAME=KORVA\n";
    struct Case {
        std::string settings;  // "" keeps the test's own
        std::string file;
        std::string message;
    };
    const Case cases[] = {
        {"", empty, "'" + empty + "': the file is empty, not a KORVA database"},
        {"", folder, "'" + folder + "': it is a folder, not a database file"},
        {database.Folder() + "/nenhum.conf", database.Path(),
         "Cannot log on to the database: there is no settings file \"" + database.Folder() + "/nenhum.conf\""},
        {noPassword, database.Path(), "the settings file \"" + noPassword + "\" gives no PASSWORD"},
    };
    for (const Case& c : cases) {
        // A case's own settings file stays set for the cases after it, so the cases with "" must
        // come first to keep the test's own file.
        if (!c.settings.empty())
            settings.Set(c.settings);
        const HostRun run = Host({"--database", c.file, "--plugin", KORVA_MODSUPR_LIBRARY, "--exit"});
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
    // The host must leave the empty file it refused unwritten.
    EXPECT_EQ(std::filesystem::file_size(empty), 0u);
}

TEST_F(KorvaHostRun, AWrongRolePasswordStopsTheStartWithoutShowingIt)
{
    // Only the role password is wrong here; the host must stop with status 1 and never print the
    // wrong value.
    settings.Set(database.WriteSettings({{"ROLE PASSWORD", "Errada9988"}}));
    const HostRun run = Host({"--plugin", KORVA_MODSUPR_LIBRARY, "--exit"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output.find("Errada9988"), std::string::npos) << run.output;
}

}  // namespace
