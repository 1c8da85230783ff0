/*
 * Checks the process folder queries. The program folder ends in a slash and holds the running test
 * executable, and code linked into that executable reports it as its module folder.
 * SetCurrentFolder raises EInOutError naming a missing folder and keeps the previous working
 * folder.
 */
#include "platform/core/Exceptions.h"
#include "platform/os/ProcessFolders.h"
#include "support/WorkingFolderGuard.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

TEST(ProcessFolders, HostProgramFolderHoldsThisTest)
{
    const std::string folder = HostProgramFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    EXPECT_TRUE(fs::is_regular_file(ExecutablePath()));
    EXPECT_EQ(fs::path(ExecutablePath()).parent_path(), fs::path(folder).parent_path());
    EXPECT_EQ(fs::path(ExecutablePath()).filename(), "os_tests");
    // Code linked into the program itself: its module is the program.
    EXPECT_EQ(ModuleFolder(), folder);
}

TEST(ProcessFolders, CurrentFolder)
{
    const WorkingFolderGuard guard;
    // The canonical form is used because GetCurrentFolder is expected to return the path resolved.
    const fs::path temp = fs::canonical(fs::temp_directory_path());
    SetCurrentFolder(temp.string());
    EXPECT_EQ(GetCurrentFolder(), temp.string());
    SetCurrentFolder("/");
    EXPECT_EQ(GetCurrentFolder(), "/");
    try {
        SetCurrentFolder("/no/such/folder");
        FAIL() << "no exception";
    } catch (const EInOutError& e) {
        EXPECT_NE(std::string(e.what()).find("/no/such/folder"), std::string::npos) << e.what();
    }
    EXPECT_EQ(GetCurrentFolder(), "/");
}

}  // namespace
