/*
 * Starts command lines through /bin/sh with posix_spawn, without waiting, and wraps the child's
 * pid in a StartedCommand. SpawnSetup holds the spawn attributes and file actions for one start.
 * Run first turns a Windows command line into a shell script with CommandScript.
 */
#include "platform/os/CommandInterpreter.h"

#include "platform/core/TextUtils.h"
#include "platform/os/StartedCommand_p.h"

#include <unistd.h>  // environ
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>

#include <memory>

namespace {

// posix_spawn's attribute and file-action objects, released on every path.
struct SpawnSetup {
    posix_spawnattr_t attr;
    posix_spawn_file_actions_t actions;
    // True only when both objects were initialised, so the destructor never destroys one that was
    // not.
    bool ready = false;

    SpawnSetup()
    {
        if (posix_spawnattr_init(&attr) != 0) return;
        if (posix_spawn_file_actions_init(&actions) != 0) {
            posix_spawnattr_destroy(&attr);
            return;
        }
        ready = true;
    }
    ~SpawnSetup()
    {
        if (!ready) return;
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attr);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    // No input, default dispositions and nothing blocked, whatever the caller set for itself.
    bool Configure(const std::string& folder)
    {
        sigset_t none;
        sigset_t defaults;
        sigemptyset(&none);
        sigemptyset(&defaults);
        // Signals the caller ignores would stay ignored across exec; resetting these to default
        // handling undoes that.
        for (int s : {SIGPIPE, SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGCHLD, SIGALRM, SIGUSR1, SIGUSR2}) sigaddset(&defaults, s);
        return posix_spawnattr_setsigmask(&attr, &none) == 0 && posix_spawnattr_setsigdefault(&attr, &defaults) == 0 &&
               posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF) == 0 &&
               posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0) == 0 &&
               (folder.empty() || posix_spawn_file_actions_addchdir_np(&actions, folder.c_str()) == 0);
    }
};

}  // namespace

StartedCommand CommandInterpreter::Start(const std::string& commandLine, const std::string& folder)
{
    // Reaps earlier children first, even when this start is then refused.
    CollectEnded();
    if (Trim(commandLine).empty() || commandLine.find('\0') != std::string::npos ||
        folder.find('\0') != std::string::npos) {
        return StartedCommand();
    }
    SpawnSetup setup;
    if (!setup.ready || !setup.Configure(folder)) return StartedCommand();
    char shell[] = "/bin/sh";
    char dashC[] = "-c";
    // argv needs writable char pointers, so the line is copied rather than cast.
    std::string line = commandLine;
    char* argv[] = {shell, dashC, line.data(), nullptr};
    pid_t pid = 0;
    // The child gets this process's environment. A folder that cannot be entered makes posix_spawn
    // fail, which gives a result that did not start.
    if (posix_spawn(&pid, shell, &setup.actions, &setup.attr, argv, environ) != 0) return StartedCommand();
    auto state = std::make_unique<StartedCommand::State>();
    state->pid = pid;
    return StartedCommand(std::move(state));
}

StartedCommand CommandInterpreter::Run(const std::string& commandLine, const CommandScript::DevicePaths& devices,
                                       const std::string& folder)
{
    // An empty script from For, such as for "command.com" without /c, is blank and is refused by
    // Start.
    return Start(CommandScript::For(commandLine, devices, folder), folder);
}
