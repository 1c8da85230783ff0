#pragma once

#include <chrono>
#include <memory>
#include <optional>

// A command that the command interpreter started and that runs on its own. The handle only
// watches it: dropping the handle neither waits for the command nor stops it, and a command
// that ends after its handle is gone is still collected (no process is left behind as a
// zombie for longer than the next call into this unit). Move-only; any thread may use it,
// one at a time.
class StartedCommand {
public:
    StartedCommand();  // a command that did not start
    ~StartedCommand();
    StartedCommand(StartedCommand&&) noexcept;
    StartedCommand& operator=(StartedCommand&&) noexcept;
    StartedCommand(const StartedCommand&) = delete;
    StartedCommand& operator=(const StartedCommand&) = delete;

    bool Started() const { return state_ != nullptr; }
    // The process id while the handle knows the command; 0 when it did not start.
    int ProcessId() const;

    // Whether the command has ended, without waiting. A command that did not start has ended.
    bool HasEnded();
    // Waits until the command ends or the time-out passes; returns whether it has ended.
    bool WaitFor(std::chrono::milliseconds timeout);
    // The exit code once ended (128 + the signal's number when a signal ended it); nothing
    // while it runs, when it did not start, or when its end could not be observed.
    std::optional<int> ExitCode() const;

    struct State;

private:
    friend class CommandInterpreter;
    explicit StartedCommand(std::unique_ptr<State> state);

    std::unique_ptr<State> state_;
};
