#include "platform/print/FileTextOutput.h"

#include "platform/print/EPortError.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace {

std::string Cause()
{
    return std::generic_category().message(errno);
}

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
