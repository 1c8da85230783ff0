#include "platform/os/CommandInterpreter.h"

#include <signal.h>

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A fresh folder under the temporary folder, removed with its files at the end.
TEST(CommandInterpreter, RunsInTheGivenFolderWithoutWaiting)
{
    TempFolder folder{"korva-os"};
    std::ofstream(folder.File("etiqueta.txt")) << "^XA^FDx^FS^XZ\r\n";
    StartedCommand cmd = CommandInterpreter::Start("sleep 0.3; cat etiqueta.txt > port.out", folder.Path());
    ASSERT_TRUE(cmd.Started());
    EXPECT_GT(cmd.ProcessId(), 0);
    EXPECT_FALSE(cmd.HasEnded());  // Start returned while the command still runs
    EXPECT_EQ(cmd.ExitCode(), std::nullopt);
    ASSERT_TRUE(cmd.WaitFor(10s));
    EXPECT_EQ(cmd.ExitCode(), 0);
    EXPECT_EQ(folder.Read("port.out"), "^XA^FDx^FS^XZ\r\n");
}

TEST(CommandInterpreter, ExitCodesAndSignals)
{
    StartedCommand failing = CommandInterpreter::Start("exit 3");
    ASSERT_TRUE(failing.WaitFor(10s));
    EXPECT_EQ(failing.ExitCode(), 3);
    // A command that the shell cannot find still started: the shell reports it by its code.
    StartedCommand unknown = CommandInterpreter::Start("korva-no-such-command 2>/dev/null");
    ASSERT_TRUE(unknown.Started());
    ASSERT_TRUE(unknown.WaitFor(10s));
    EXPECT_EQ(unknown.ExitCode(), 127);

    StartedCommand sleeper = CommandInterpreter::Start("exec sleep 30");
    ASSERT_TRUE(sleeper.Started());
    EXPECT_FALSE(sleeper.WaitFor(50ms));
    ASSERT_EQ(kill(sleeper.ProcessId(), SIGTERM), 0);
    ASSERT_TRUE(sleeper.WaitFor(10s));
    EXPECT_EQ(sleeper.ExitCode(), 128 + SIGTERM);
}

TEST(CommandInterpreter, WhatDoesNotStart)
{
    for (const std::string& line : {std::string(""), std::string("  \t"), std::string("echo a\0b", 8)}) {
        StartedCommand cmd = CommandInterpreter::Start(line);
        EXPECT_FALSE(cmd.Started());
        EXPECT_TRUE(cmd.HasEnded());
        EXPECT_TRUE(cmd.WaitFor(0ms));
        EXPECT_EQ(cmd.ProcessId(), 0);
    }
    EXPECT_FALSE(CommandInterpreter::Start("true", "/no/such/folder").Started());
    EXPECT_FALSE(CommandInterpreter::Execute(""));
    EXPECT_TRUE(CommandInterpreter::Execute("true"));
}

TEST(CommandInterpreter, IgnoresTheCallersBlockedSignals)
{
    // A host that blocks SIGTERM for itself must not pass that on to the command.
    sigset_t term, old;
    sigemptyset(&term);
    sigaddset(&term, SIGTERM);
    ASSERT_EQ(pthread_sigmask(SIG_BLOCK, &term, &old), 0);
    StartedCommand cmd = CommandInterpreter::Start("exec sleep 30");
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    ASSERT_TRUE(cmd.Started());
    kill(cmd.ProcessId(), SIGTERM);
    ASSERT_TRUE(cmd.WaitFor(10s));
    EXPECT_EQ(cmd.ExitCode(), 128 + SIGTERM);
}

bool IsZombieOrGone(int pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    if (!stat) return true;
    std::string content((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const size_t close = content.rfind(')');
    return close != std::string::npos && content.size() > close + 2 && content[close + 2] == 'Z';
}

TEST(CommandInterpreter, DroppedHandlesLeaveNoZombie)
{
    int pid = 0;
    {
        StartedCommand cmd = CommandInterpreter::Start("sleep 0.2");
        ASSERT_TRUE(cmd.Started());
        pid = cmd.ProcessId();
    }
    // Still running after the handle is gone: not waited for, not stopped.
    EXPECT_FALSE(IsZombieOrGone(pid));
    std::this_thread::sleep_for(600ms);
    EXPECT_TRUE(IsZombieOrGone(pid));
    CommandInterpreter::CollectEnded();
    EXPECT_FALSE(fs::exists("/proc/" + std::to_string(pid))) << "the ended command was not collected";

    StartedCommand moved = CommandInterpreter::Start("exit 5");
    StartedCommand target;
    target = std::move(moved);
    ASSERT_TRUE(target.WaitFor(10s));
    EXPECT_EQ(target.ExitCode(), 5);
}

}  // namespace
