// The settings file of a library.

#include "framework/LibrarySettings.h"
#include "platform/core/Exceptions.h"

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
    void TearDown() override
    {
        unsetenv("KORVA_SETTINGS");
        fs::remove_all(folder);
    }
    std::string Write(const std::string& name, const std::string& content)
    {
        const std::string file = (fs::path(folder) / name).string();
        std::ofstream(file, std::ios::binary) << content;
        return file;
    }

    std::string folder;
};

TEST_F(Settings, LinesAreNameEqualsValueWithCommentsAndTheFirstOfANameCounting)
{
    const LibrarySettings settings = LibrarySettings::LoadFile(Write("a.conf",
        "\xEF\xBB\xBF# comment\r\n; another=1\r\n\r\n  user name =  KORVA \r\nUSER NAME=second\r\n"
        "PASSWORD=a=b\r\nRENDER SERVICE=http://127.0.0.1:9180\r\nno equals sign\r\nEMPTY=\r\n"));
    EXPECT_TRUE(settings.Found());
    EXPECT_EQ(settings.Value(LibrarySettings::UserName), "KORVA");
    EXPECT_EQ(settings.Value(LibrarySettings::Password), "a=b");
    EXPECT_EQ(settings.Value(LibrarySettings::RenderService), "http://127.0.0.1:9180");
    EXPECT_EQ(settings.Value("another"), "");
    EXPECT_TRUE(settings.Has("EMPTY"));
    EXPECT_FALSE(settings.Has(LibrarySettings::RolePassword));
}

TEST_F(Settings, ARelativeDatabaseFileCountsFromTheSettingsFolder)
{
    EXPECT_EQ(LibrarySettings::LoadFile(Write("r.conf", "SERVER NAME=dados/../korva.db\n")).DatabaseFile(),
              (fs::path(folder) / "korva.db").string());
    EXPECT_EQ(LibrarySettings::LoadFile(Write("a.conf", "SERVER NAME=/srv/korva.db\n")).DatabaseFile(), "/srv/korva.db");
    EXPECT_EQ(LibrarySettings::LoadFile(Write("e.conf", "SERVER NAME=\n")).DatabaseFile(), "");
}

TEST_F(Settings, AMissingFileIsEmptyAndAnUnreadableOneRaises)
{
    const LibrarySettings missing = LibrarySettings::LoadFile(folder + "/none.conf");
    EXPECT_FALSE(missing.Found());
    EXPECT_EQ(missing.Value(LibrarySettings::UserName), "");
    fs::create_directory(folder + "/folder.conf");
    EXPECT_THROW(LibrarySettings::LoadFile(folder + "/folder.conf"), EInOutError);
}

TEST_F(Settings, TheFileIsBesideTheLibraryUnlessKorvaSettingsNamesOne)
{
    unsetenv("KORVA_SETTINGS");
    const std::string beside = LibrarySettings::PathFor("modgrf");
    EXPECT_EQ(beside, fs::read_symlink("/proc/self/exe").parent_path().string() + "/modgrf.conf");
    setenv("KORVA_SETTINGS", (folder + "/site.conf").c_str(), 1);
    EXPECT_EQ(LibrarySettings::PathFor("modgrf"), folder + "/site.conf");
}

}  // namespace
