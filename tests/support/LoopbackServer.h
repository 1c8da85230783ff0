#pragma once

#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>

// An HTTP server on 127.0.0.1 at a free port, answering from its own thread. Routes are set
// on `server` before Start().
class LoopbackServer {
public:
    httplib::Server server;

    ~LoopbackServer() { Stop(); }

    void Start()
    {
        port_ = server.bind_to_any_port("127.0.0.1");
        // The socket listens from here on: connections wait until the loop accepts them.
        thread_ = std::thread([this] { server.listen_after_bind(); });
    }

    void Stop()
    {
        if (!thread_.joinable()) return;
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        server.stop();
        thread_.join();
    }

    int Port() const { return port_; }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    int port_ = 0;
    std::thread thread_;
};
