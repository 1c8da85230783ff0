#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstddef>

// One client connection of the service as the HTTP library reads and writes it, with a time
// limit for receiving each request: its line, headers and body together must arrive before
// the deadline set by StartRequest, and no read waits longer than `idle` for a byte. Reading
// also ends once `listening` is no longer a socket (the service is stopping). The connection
// is not owned: the server closes it.
class ClientStream : public httplib::Stream {
public:
    using Clock = std::chrono::steady_clock;

    ClientStream(int socket, const std::atomic<socket_t>& listening, std::chrono::milliseconds idle,
                 std::chrono::milliseconds writeTimeout);

    void StartRequest(Clock::time_point deadline) { deadline_ = deadline; }
    // Waits up to `timeout` for the next request's first byte; false when none came, the client
    // closed the connection or the service is stopping.
    bool WaitForRequest(std::chrono::milliseconds timeout);

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* ptr, size_t size) override;
    ssize_t write(const char* ptr, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override { return socket_; }

private:
    // Waits for input until `until`, in short steps that watch the service stopping.
    bool WaitReadable(Clock::time_point until) const;

    int socket_;
    const std::atomic<socket_t>& listening_;
    std::chrono::milliseconds idle_;
    std::chrono::milliseconds writeTimeout_;
    Clock::time_point deadline_ = Clock::time_point::max();
    char buffer_[4096];
    size_t begin_ = 0, end_ = 0;  // the buffered bytes not yet read
};
