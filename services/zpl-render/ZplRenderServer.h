#pragma once

#include "services/zpl-render/ZplRenderer.h"

#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

// The rendering service over HTTP, on a loopback address only:
//   POST /v1/printers/{6,8,12,24}dpmm/labels/{w}x{h}/{index}/  body: ZPL  ->  image/png
//   GET  /v1/health                                                       ->  "ok"
// Failures answer with a status (400 bad density, size or body; 404 no such label or path;
// 405 wrong method; 413 body too large) and a short plain text.
class ZplRenderServer {
public:
    static constexpr std::size_t DefaultMaxBodyBytes = std::size_t{32} << 20;

    explicit ZplRenderServer(std::size_t maxBodyBytes = DefaultMaxBodyBytes);
    ~ZplRenderServer();
    ZplRenderServer(const ZplRenderServer&) = delete;
    ZplRenderServer& operator=(const ZplRenderServer&) = delete;

    // Binds to host ("127.0.0.1", "::1" or "localhost") and port (0: any free one) and
    // answers from a thread of its own until Stop. Returns the bound port. Raises
    // std::runtime_error for a host that is not loopback or a port that cannot be bound.
    int Start(const std::string& host, int port);
    void Stop();
    int Port() const { return port_; }

private:
    void Routes();

    std::size_t maxBodyBytes_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
};
