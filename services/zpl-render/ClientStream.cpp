/*
 * Implements the library's stream over one client socket. Reads come from a 4096-byte buffer that
 * one recv refills when it is empty. Every wait for input polls in 50 ms steps, so it notices the
 * listening socket going away. A read waits until the earlier of the request deadline and now plus
 * idle. Writes wait up to writeTimeout for room and then send once.
 */
#include "services/zpl-render/ClientStream.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// The longest single poll; the check for the service stopping runs at least this often.
constexpr std::chrono::milliseconds kStep{50};

void Address(int socket, bool peer, std::string& ip, int& port)
{
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    auto* raw = reinterpret_cast<sockaddr*>(&address);
    ip.clear();
    port = 0;
    // On any failure ip stays empty and port stays 0.
    if ((peer ? getpeername(socket, raw, &length) : getsockname(socket, raw, &length)) != 0) return;
    char host[NI_MAXHOST];
    char service[NI_MAXSERV];
    if (getnameinfo(raw, length, host, sizeof host, service, sizeof service, NI_NUMERICHOST | NI_NUMERICSERV) != 0) return;
    ip = host;
    port = std::atoi(service);
}

int Poll(int socket, short events, std::chrono::milliseconds timeout)
{
    pollfd entry{socket, events, 0};
    int ready = 0;
    do {
        // A negative timeout becomes 0, an immediate check; EINTR retries with the whole timeout
        // again.
        ready = poll(&entry, 1, static_cast<int>(std::max<std::chrono::milliseconds::rep>(0, timeout.count())));
    } while (ready < 0 && errno == EINTR);
    return ready;
}

}  // namespace

ClientStream::ClientStream(int socket, const std::atomic<socket_t>& listening, std::chrono::milliseconds idle,
                           std::chrono::milliseconds writeTimeout)
    : socket_(socket), listening_(listening), idle_(idle), writeTimeout_(writeTimeout)
{
}

bool ClientStream::WaitReadable(Clock::time_point until) const
{
    for (;;) {
        // A listening socket below 0 means the server has stopped listening.
        if (listening_.load() < 0) return false;
        const Clock::time_point now = Clock::now();
        if (now >= until) return false;
        // The extra millisecond keeps the truncating cast from turning 0.4 ms left into a 0 ms
        // poll that would spin.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - now) + std::chrono::milliseconds(1);
        const int ready = Poll(socket_, POLLIN, std::min(left, kStep));
        // A hang-up or error also counts as ready; recv then reports it.
        if (ready != 0) return ready > 0;
    }
}

bool ClientStream::WaitForRequest(std::chrono::milliseconds timeout)
{
    // Bytes still buffered already belong to the next request, so there is no wait.
    return begin_ < end_ || WaitReadable(Clock::now() + timeout);
}

bool ClientStream::is_readable() const
{
    // deadline_ is max until StartRequest is called; with the deadline 3 s away and idle 5 s, the
    // wait is 3 s.
    return begin_ < end_ || WaitReadable(std::min(deadline_, Clock::now() + idle_));
}

bool ClientStream::is_writable() const
{
    return Poll(socket_, POLLOUT, writeTimeout_) > 0;
}

ssize_t ClientStream::read(char* ptr, size_t size)
{
    if (begin_ == end_) {
        if (!is_readable()) return -1;
        ssize_t got = 0;
        do {
            got = recv(socket_, buffer_, sizeof buffer_, 0);
        } while (got < 0 && errno == EINTR);
        // A closed connection (0) or an error passes through, and the buffer stays empty.
        if (got <= 0) return got;
        begin_ = 0;
        end_ = static_cast<size_t>(got);
    }
    const size_t n = std::min(size, end_ - begin_);
    std::memcpy(ptr, buffer_ + begin_, n);
    begin_ += n;
    return static_cast<ssize_t>(n);
}

ssize_t ClientStream::write(const char* ptr, size_t size)
{
    if (!is_writable()) return -1;
    ssize_t sent = 0;
    do {
        // MSG_NOSIGNAL makes a closed peer give an error instead of a SIGPIPE that ends the
        // process.
        sent = send(socket_, ptr, size, MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    return sent;
}

void ClientStream::get_remote_ip_and_port(std::string& ip, int& port) const
{
    Address(socket_, true, ip, port);
}

void ClientStream::get_local_ip_and_port(std::string& ip, int& port) const
{
    Address(socket_, false, ip, port);
}
