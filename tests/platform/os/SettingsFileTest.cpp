// The settings file reader.

#include "platform/core/Exceptions.h"
#include "platform/os/SettingsFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class SettingsFileTest : public ::testing::Test {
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

    std::string folder;
};

TEST_F(SettingsFileTest, LinesAreNameEqualsValueWithCommentsAndTheFirstOfANameCounting)
{
    const SettingsFile settings = SettingsFile::Load(Write("a.conf",
        "\xEF\xBB\xBF# comment\r\n; another=1\r\n\r\n  user name =  KORVA \r\nUSER NAME=second\r\n"
        "PASSWORD=a=b\r\nRENDER SERVICE=http://127.0.0.1:9180\r\nno equals sign\r\nEMPTY=\r\n"));
    EXPECT_TRUE(settings.Found());
    EXPECT_EQ(settings.Value("USER NAME"), "KORVA");
    EXPECT_EQ(settings.Value("password"), "a=b");
    EXPECT_EQ(settings.Value("RENDER SERVICE"), "http://127.0.0.1:9180");
    EXPECT_EQ(settings.Value("another"), "");
    EXPECT_TRUE(settings.Has("EMPTY"));
    EXPECT_FALSE(settings.Has("ROLE PASSWORD"));
}

TEST_F(SettingsFileTest, ARelativePathCountsFromTheSettingsFolder)
{
    EXPECT_EQ(SettingsFile::Load(Write("r.conf", "SERVER NAME=dados/../korva.db\n")).PathValue("SERVER NAME"),
              (fs::path(folder) / "korva.db").string());
    EXPECT_EQ(SettingsFile::Load(Write("a.conf", "SERVER NAME=/srv/korva.db\n")).PathValue("SERVER NAME"), "/srv/korva.db");
    EXPECT_EQ(SettingsFile::Load(Write("e.conf", "SERVER NAME=\n")).PathValue("SERVER NAME"), "");
}

TEST_F(SettingsFileTest, AMissingFileIsEmptyAndAnUnreadableOneRaises)
{
    const SettingsFile missing = SettingsFile::Load(folder + "/none.conf");
    EXPECT_FALSE(missing.Found());
    EXPECT_EQ(missing.Path(), folder + "/none.conf");
    EXPECT_EQ(missing.Value("USER NAME"), "");
    fs::create_directory(folder + "/folder.conf");
    EXPECT_THROW(SettingsFile::Load(folder + "/folder.conf"), EInOutError);
}

}  // namespace
