#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

extern char** environ;

// The built zpl-render program, started as a child on a free loopback port (it prints the
// address it listens on) and stopped with SIGTERM when this goes.
class ZplRenderProcess {
public:
    ZplRenderProcess()
    {
        std::string program = ProgramPath();
        int out[2];
        if (pipe(out) != 0) throw std::runtime_error("no pipe for zpl-render");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        char portFlag[] = "--port";
        char zero[] = "0";
        char* argv[] = {program.data(), portFlag, zero, nullptr};
        const int spawned = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        char ch = 0;
        while (spawned == 0 && read(out[0], &ch, 1) == 1 && ch != '\n') line_ += ch;
        close(out[0]);
        const std::size_t colon = line_.rfind(':');
        if (spawned != 0 || colon == std::string::npos) {
            Stop();
            throw std::runtime_error("zpl-render did not start: " + program + " said '" + line_ + "'");
        }
        port_ = std::atoi(line_.c_str() + colon + 1);
    }
    ~ZplRenderProcess() { Stop(); }
    ZplRenderProcess(const ZplRenderProcess&) = delete;
    ZplRenderProcess& operator=(const ZplRenderProcess&) = delete;

    int Port() const { return port_; }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // What the program printed on starting.
    const std::string& Greeting() const { return line_; }

    // Ends the program; its exit status (a wait status), or -1 when it was not running.
    int Stop()
    {
        if (pid_ <= 0) return -1;
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = 0;
        return status;
    }

    // ctest names the build folder; run by hand, a test program lies two folders below it.
    static std::string ProgramPath()
    {
        const char* build = std::getenv("KORVA_BINARY_DIR");
        const std::filesystem::path root = build != nullptr ? std::filesystem::path(build)
                                                            : std::filesystem::read_symlink("/proc/self/exe").parent_path() / "../..";
        return (root / "services/zpl-render/zpl-render").string();
    }

private:
    pid_t pid_ = 0;
    int port_ = 0;
    std::string line_;
};
