#pragma once

#include "services/zpl-render/ConnectionLimits.h"
#include "services/zpl-render/ZplRenderer.h"

#include <algorithm>
#include <memory>
#include <semaphore>
#include <string>
#include <thread>

class BoundedServer;

// The rendering service over HTTP, on a loopback address only:
//   POST /v1/printers/{6,8,12,24}dpmm/labels/{w}x{h}/{index}/  body: ZPL  ->  image/png
//   GET  /v1/health                                                       ->  "ok"
// Failures answer with a status (400 bad density, size, body or Content-Length, or a body not
// received whole in time; 404 no such label or path; 405 wrong method; 413 body too large, or
// a label that costs more than the renderer's limits) and a short plain text.
class ZplRenderServer {
public:
    static constexpr std::size_t DefaultMaxBodyBytes = std::size_t{32} << 20;

    struct Limits {
        std::size_t maxBodyBytes = DefaultMaxBodyBytes;
        ConnectionLimits connections;
        ZplRenderer::Limits render;
        // Labels rendered at once; the other requests wait their turn (a label may take
        // tens of megabytes while it is drawn).
        std::ptrdiff_t renderSlots = static_cast<std::ptrdiff_t>(std::max(2u, std::thread::hardware_concurrency()));
    };

    ZplRenderServer() : ZplRenderServer(Limits{}) {}
    explicit ZplRenderServer(Limits limits);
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

    Limits limits_;
    std::unique_ptr<BoundedServer> server_;
    std::counting_semaphore<> renderSlots_;
    std::thread thread_;
    int port_ = 0;
};
