// The settings file of a library: where it is, and the names the library reads.

#include "platform/core/Exceptions.h"
#include "session/LibrarySettings.h"
#include "support/EnvironmentGuard.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class Settings : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "korva-settings-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override { fs::remove_all(folder); }
    std::string Write(const std::string& name, const std::string& content)
    {
        const std::string file = (fs::path(folder) / name).string();
        std::ofstream(file, std::ios::binary) << content;
        return file;
    }

    EnvironmentGuard named{"KORVA_SETTINGS"};
    std::string folder;
};

TEST_F(Settings, TheDatabaseFileIsServerNameFromTheSettingsFolder)
{
    EXPECT_EQ(LibrarySettings::LoadFile(Write("r.conf", "SERVER NAME=dados/../korva.db\n")).DatabaseFile(),
              (fs::path(folder) / "korva.db").string());
}

TEST_F(Settings, TheFileIsBesideTheLibraryUnlessKorvaSettingsNamesOne)
{
    named.Remove();
    const std::string beside = LibrarySettings::PathFor("modgrf");
    EXPECT_EQ(beside, fs::read_symlink("/proc/self/exe").parent_path().string() + "/modgrf.conf");
    named.Set(folder + "/site.conf");
    EXPECT_EQ(LibrarySettings::PathFor("modgrf"), folder + "/site.conf");
}

}  // namespace
