// The settings file of a library: where it is, and the names the library reads.

#include "platform/core/Exceptions.h"
#include "session/LibrarySettings.h"
#include "support/EnvironmentGuard.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Each test can set or remove KORVA_SETTINGS through named, and writes its files into a temporary
// folder.
class Settings : public ::testing::Test {
protected:
    EnvironmentGuard named{"KORVA_SETTINGS"};
    TempFolder folder{"korva-settings"};
};

TEST_F(Settings, TheDatabaseFileIsServerNameFromTheSettingsFolder)
{
    // SERVER NAME is resolved against the settings file's folder and normalised:
    // "dados/../korva.db" ends as korva.db in that folder.
    EXPECT_EQ(LibrarySettings::LoadFile(folder.Write("r.conf", "SERVER NAME=dados/../korva.db\n")).DatabaseFile(),
              folder.File("korva.db"));
}

TEST_F(Settings, TheFileIsBesideTheLibraryUnlessKorvaSettingsNamesOne)
{
    // Without KORVA_SETTINGS, the path is "<name>.conf" in the folder of the running program, read
    // through /proc/self/exe. When the variable is set, its path is used as given.
    named.Remove();
    const std::string beside = LibrarySettings::PathFor("modgrf");
    EXPECT_EQ(beside, fs::read_symlink("/proc/self/exe").parent_path().string() + "/modgrf.conf");
    named.Set(folder.File("site.conf"));
    EXPECT_EQ(LibrarySettings::PathFor("modgrf"), folder.File("site.conf"));
}

struct PasswordCase {
    const char* content;  // null: no file
    const char* message;  // null: the password comes back
};

// A login of one's own says which part of the settings is missing, never the password.
TEST_F(Settings, TheLoginPasswordOrWhyThereIsNone)
{
    // Each failing case gets its own reason: no file, an empty file, only other keys (ROLE
    // PASSWORD is not PASSWORD), or an empty PASSWORD. " s3nha " comes back trimmed.
    const PasswordCase cases[] = {
        {nullptr, "there is no settings file \"{file}\" to take the password from"},
        {"", "the settings file \"{file}\" gives no PASSWORD"},
        {"USER NAME=KORVA\nROLE PASSWORD=x\n", "the settings file \"{file}\" gives no PASSWORD"},
        {"PASSWORD=\n", "the settings file \"{file}\" gives no PASSWORD"},
        {"PASSWORD= s3nha \n", nullptr},
    };
    const std::string file = folder.File("modsupr.conf");
    for (const PasswordCase& c : cases) {
        fs::remove(file);
        if (c.content)
            folder.Write("modsupr.conf", c.content);
        named.Set(file);
        const LibrarySettings settings = LibrarySettings::Load("modsupr");
        if (!c.message) {
            EXPECT_EQ(settings.LoginPassword(), "s3nha");
            continue;
        }
        std::string expected = "Cannot log on to the database: " + std::string(c.message);
        // The "{file}" mark in the table is replaced by the real path to build the message the
        // library must give.
        expected.replace(expected.find("{file}"), 6, file);
        try {
            settings.LoginPassword();
            ADD_FAILURE() << "no failure for " << expected;
        } catch (const EDatabaseError& error) {
            EXPECT_EQ(error.what(), expected);
        }
    }
    // A default-built settings object, which has no file at all, refuses too.
    EXPECT_THROW(LibrarySettings().LoginPassword(), EDatabaseError);
}

}  // namespace
