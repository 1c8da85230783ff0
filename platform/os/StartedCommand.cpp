/*
 * Tracks processes started by the command interpreter through a State that reaps its child with a
 * non-blocking waitpid. A handle dropped while its process still runs moves its State to a
 * process-wide orphan list, and CommandInterpreter::CollectEnded, called by each HasEnded, sweeps
 * that list so that ended orphans are reaped and freed.
 */
#include "platform/os/StartedCommand.h"

#include "platform/os/CommandInterpreter.h"
#include "platform/os/StartedCommand_p.h"

#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <thread>
#include <vector>

bool StartedCommand::State::TryCollect()
{
    if (ended) return true;
    int status = 0;
    pid_t r;
    do {
        r = waitpid(pid, &status, WNOHANG);
    } while (r < 0 && errno == EINTR);
    if (r == 0) return false;
    ended = true;
    // A normal exit gives its status, so exit(3) gives 3; a signal gives 128 plus its number, so
    // SIGKILL (9) gives 137; any other result leaves exitCode empty.
    if (r == pid && WIFEXITED(status)) exitCode = WEXITSTATUS(status);
    if (r == pid && WIFSIGNALED(status)) exitCode = 128 + WTERMSIG(status);
    return true;  // r < 0: someone else collected it (ECHILD); it has ended all the same
}

namespace {

// Commands whose handles were dropped while they still ran.
std::mutex& OrphanMutex()
{
    static std::mutex m;
    return m;
}

std::vector<std::unique_ptr<StartedCommand::State>>& Orphans()
{
    static std::vector<std::unique_ptr<StartedCommand::State>> orphans;
    return orphans;
}

}  // namespace

void CommandInterpreter::CollectEnded()
{
    const std::lock_guard lock(OrphanMutex());
    auto& orphans = Orphans();
    orphans.erase(std::remove_if(orphans.begin(), orphans.end(), [](const auto& s) { return s->TryCollect(); }),
                  orphans.end());
}

StartedCommand::StartedCommand() = default;

StartedCommand::StartedCommand(std::unique_ptr<State> state) : state_(std::move(state)) {}

StartedCommand::StartedCommand(StartedCommand&&) noexcept = default;

StartedCommand& StartedCommand::operator=(StartedCommand&& other) noexcept
{
    if (this != &other) {
        // The old state goes into a temporary whose destructor reaps or orphans it, so a process
        // still running is not lost.
        StartedCommand dropped(std::move(*this));
        state_ = std::move(other.state_);
    }
    return *this;
}

StartedCommand::~StartedCommand()
{
    if (state_ == nullptr || state_->TryCollect()) return;
    try {
        const std::lock_guard lock(OrphanMutex());
        Orphans().push_back(std::move(state_));
    } catch (...) {
        // Out of memory: the process is left to be collected when this process ends.
    }
}

int StartedCommand::ProcessId() const
{
    return state_ != nullptr ? state_->pid : 0;
}

bool StartedCommand::HasEnded()
{
    CommandInterpreter::CollectEnded();
    return state_ == nullptr || state_->TryCollect();
}

bool StartedCommand::WaitFor(std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + std::max(timeout, std::chrono::milliseconds(0));
    auto step = std::chrono::milliseconds(1);
    while (!HasEnded()) {
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) return false;
        // The sleep doubles from 1 ms up to 50 ms (1, 2, 4, 8, 16, 32, 50, 50, ...) and never runs
        // past the deadline.
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(step, deadline - now));
        step = std::min(step * 2, std::chrono::milliseconds(50));
    }
    return true;
}

std::optional<int> StartedCommand::ExitCode() const
{
    return state_ != nullptr && state_->ended ? state_->exitCode : std::nullopt;
}
