// The settings file reader.

#include "platform/core/Exceptions.h"
#include "platform/os/SettingsFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Each test gets a fresh TempFolder member, into which its settings files are written.
class SettingsFileTest : public ::testing::Test {
protected:
    TempFolder folder{"korva-settings"};
};

TEST_F(SettingsFileTest, LinesAreNameEqualsValueWithCommentsAndTheFirstOfANameCounting)
{
    // The text starts with a byte-order mark and uses CRLF endings. Lines starting with # or ; are
    // comments, and blank lines and lines with no '=' are skipped. Names and values are trimmed
    // and names match without case. Only the first '=' splits, so PASSWORD keeps a=b, and the
    // first line for a name beats a later one.
    const SettingsFile settings = SettingsFile::Load(folder.Write("a.conf",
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
    // A relative value is resolved against the settings file's folder and normalized, so
    // dados/../korva.db becomes korva.db in that folder; an absolute value is kept and an empty
    // one stays empty.
    EXPECT_EQ(SettingsFile::Load(folder.Write("r.conf", "SERVER NAME=dados/../korva.db\n")).PathValue("SERVER NAME"),
              folder.File("korva.db"));
    EXPECT_EQ(SettingsFile::Load(folder.Write("a.conf", "SERVER NAME=/srv/korva.db\n")).PathValue("SERVER NAME"), "/srv/korva.db");
    EXPECT_EQ(SettingsFile::Load(folder.Write("e.conf", "SERVER NAME=\n")).PathValue("SERVER NAME"), "");
}

TEST_F(SettingsFileTest, AMissingFileIsEmptyAndAnUnreadableOneRaises)
{
    // A missing file loads as empty but keeps its path; a folder in its place cannot be read and
    // raises EInOutError.
    const SettingsFile missing = SettingsFile::Load(folder.File("none.conf"));
    EXPECT_FALSE(missing.Found());
    EXPECT_EQ(missing.Path(), folder.File("none.conf"));
    EXPECT_EQ(missing.Value("USER NAME"), "");
    fs::create_directory(folder.File("folder.conf"));
    EXPECT_THROW(SettingsFile::Load(folder.File("folder.conf")), EInOutError);
}

}  // namespace
