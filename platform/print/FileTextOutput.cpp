#include "platform/print/FileTextOutput.h"

#include "platform/print/EPortError.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <ctime>
#include <system_error>

namespace {

std::string Cause()
{
    return std::generic_category().message(errno);
}

// A write to a FIFO or pipe whose reader went away raises SIGPIPE, whose default action ends
// the whole program. While one lives, SIGPIPE is blocked on this thread only (the host's own
// handling of the signal stays as it is), and a SIGPIPE that the writes raised is taken away
// before the mask comes back: such a write just fails with EPIPE.
class SigPipeBlock {
public:
    SigPipeBlock()
    {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        wasPending_ = sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &pipe_, &old_);
    }
    ~SigPipeBlock()
    {
        const int saved = errno;
        if (!wasPending_) {
            const timespec now{};
            while (sigtimedwait(&pipe_, nullptr, &now) == SIGPIPE) {
            }
        }
        pthread_sigmask(SIG_SETMASK, &old_, nullptr);
        errno = saved;
    }
    SigPipeBlock(const SigPipeBlock&) = delete;
    SigPipeBlock& operator=(const SigPipeBlock&) = delete;

private:
    sigset_t pipe_;
    sigset_t old_;
    bool wasPending_ = false;
};

}  // namespace

FileTextOutput::FileTextOutput(std::string name, std::string path, TextEncoding encoding, FileKind kind)
    : TextOutput(std::move(name), encoding, "\r\n"), path_(std::move(path)), kind_(kind)
{
}

FileTextOutput::~FileTextOutput()
{
    CloseQuietly();
}

void FileTextOutput::DoOpen()
{
    if (path_.empty()) throw EPortError(PortStep::Open, "No port or file name given");
    // Opened without waiting (a serial line without carrier, a pipe without reader), then
    // written to normally.
    const int create = kind_ == FileKind::File ? O_CREAT : 0;
    int fd;
    do {
        fd = ::open(path_.c_str(), O_WRONLY | create | O_TRUNC | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) throw EPortError(PortStep::Open, "Cannot open " + Name() + ": " + Cause());
    const int flags = fcntl(fd, F_GETFL);
    if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0) {
        const std::string cause = Cause();
        ::close(fd);
        throw EPortError(PortStep::Open, "Cannot open " + Name() + ": " + cause);
    }
    fd_ = fd;
}

void FileTextOutput::DoWrite(std::string_view bytes)
{
    const SigPipeBlock block;
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw EPortError(PortStep::Write, "Cannot write to " + Name() + ": " + Cause());
        bytes.remove_prefix(static_cast<size_t>(n));
    }
}

void FileTextOutput::DoClose()
{
    const int fd = fd_;
    fd_ = -1;
    // POSIX leaves the descriptor closed even when close reports an error; it is not retried.
    if (::close(fd) != 0 && errno != EINTR) {
        throw EPortError(PortStep::Close, "Cannot close " + Name() + ": " + Cause());
    }
}
