// korva-host with the shipped settings files on a demo database made by korva-db's library.

#include "database/KorvaDatabase.h"
#include "support/EnvironmentGuard.h"

#include <QImage>

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

// Each test gets its own temporary folder holding a fresh demo database, with KORVA_SETTINGS
// removed through the guard so that no settings file from the environment is used.
class DemoDatabase : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "korva-demo-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in the buffer in place and returns null on failure; the
        // ASSERT then ends SetUp before folder is set.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        KorvaDatabase::CreateDemo(folder + "/korva.db");
        settings.Remove();
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    int Host(const std::string& arguments, std::string& output) const
    {
        const std::string log = folder + "/host.log";
        // Running from the folder makes the relative "korva.db" resolve there; timeout stops a
        // hung host after 60 s. The arguments are pasted in as given, so callers quote their own
        // paths.
        const std::string command = "cd '" + folder + "' && timeout 60 '" KORVA_HOST_PROGRAM "' --database korva.db " +
                                    arguments + " > '" + log + "' 2>&1";
        const int raw = std::system(command.c_str());
        std::ifstream in(log);
        output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // The exit status of the host, or -1 when it did not exit normally, for instance when a
        // signal ended it.
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }

    EnvironmentGuard settings{"KORVA_SETTINGS"};
    std::string folder;
};

TEST_F(DemoDatabase, ModsuprStartsAndExitsCleanlyWithItsShippedSettings)
{
    std::string output;
    EXPECT_EQ(Host("--plugin '" KORVA_MODSUPR_LIBRARY "' --exit --verbose", output), 0) << output;
    // The relative --database argument must reach the plug-in as folder + "/korva.db".
    EXPECT_NE(output.find("*BDE*SERVER NAME=" + folder + "/korva.db\n"), std::string::npos)
        << "the database file goes over as an absolute path\n" << output;
}

TEST_F(DemoDatabase, BothPluginsTogetherShowTheHostWindow)
{
    std::string output;
    const std::string png = folder + "/host.png";
    EXPECT_EQ(Host("--plugin '" KORVA_MODGRF_LIBRARY "' --plugin '" KORVA_MODSUPR_LIBRARY "' --screenshot '" + png + "'", output), 0)
        << output;
    EXPECT_FALSE(QImage(QString::fromStdString(png)).isNull());
}

}  // namespace
