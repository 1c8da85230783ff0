/*
 * Serves label renders over HTTP on a loopback address through BoundedServer, a cpp-httplib
 * server. The constructor registers the routes once; Start binds and runs the listener on a thread
 * of its own, and Stop or the destructor ends it. Each render reads its body under the byte limit,
 * parses the address, then waits for one of renderSlots_ before drawing, so no more than that many
 * labels are drawn at once. A ZplError answers with its own status and text; any other exception
 * reaches the exception handler as a 500.
 */
#include "services/zpl-render/ZplRenderServer.h"

#include "services/zpl-render/BoundedServer.h"
#include "services/zpl-render/LabelRequest.h"
#include "services/zpl-render/ZplError.h"

#include <httplib.h>

#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <stdexcept>

namespace {

// Three captures, density, size and index, passed to LabelRequest::Parse in that order; the
// trailing slash is optional.
constexpr const char* kLabelRoute = R"(/v1/printers/([^/]+)/labels/([^/]+)/([^/]+)/?)";

bool IsLoopback(const std::string& host)
{
    // Any address starting with "127." counts; host names other than "localhost" are refused.
    return host == "localhost" || host == "::1" || host.rfind("127.", 0) == 0;
}

// cpp-httplib binds with SO_REUSEPORT, which would let a second service share a port in use;
// a plain bind first tells that the port is taken.
bool PortIsFree(const std::string& host, int port)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    // A host that does not resolve counts as not free.
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) return false;
    bool free = true;
    for (addrinfo* a = found; a != nullptr && free; a = a->ai_next) {
        const int fd = socket(a->ai_family, a->ai_socktype, a->ai_protocol);
        if (fd < 0) continue;
        // Only EADDRINUSE marks the port taken; any other bind failure is left for the real bind
        // to report. The loop stops at the first address found taken.
        free = bind(fd, a->ai_addr, a->ai_addrlen) == 0 || errno != EADDRINUSE;
        close(fd);
    }
    freeaddrinfo(found);
    return free;
}

void Answer(httplib::Response& res, int status, const std::string& text)
{
    res.status = status;
    res.set_content(text + "\n", "text/plain; charset=utf-8");
}

std::string TooLargeText(std::size_t limit)
{
    return "the body is larger than " + std::to_string(limit) + " bytes";
}

// The declared Content-Length, when it is a plain decimal number (no sign, no blanks).
bool DeclaredLength(const std::string& text, unsigned long long& length)
{
    // Nineteen digits at most keeps the value within unsigned long long, so strtoull cannot
    // overflow.
    if (text.empty() || text.size() > 19 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    length = std::strtoull(text.c_str(), nullptr, 10);
    return true;
}

// Reads the body, answering the failure itself; false when it did.
bool ReadBody(const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& reader,
              std::size_t limit, std::string& body)
{
    unsigned long long declared = 0;
    // Without a Content-Length header the declared size stays 0 and only the check while streaming
    // applies.
    if (req.has_header("Content-Length") && !DeclaredLength(req.get_header_value("Content-Length"), declared)) {
        Answer(res, 400, "invalid Content-Length: " + req.get_header_value("Content-Length"));
        return false;
    }
    if (declared > limit) {
        Answer(res, 413, TooLargeText(limit));
        return false;
    }
    bool tooLarge = false;
    const bool complete = reader([&](const char* data, std::size_t length) {
        // body.size() never exceeds limit, so the subtraction cannot wrap: with limit 100 and 90
        // bytes read, a 20-byte chunk is refused and stops the reader.
        tooLarge = length > limit - body.size();
        if (!tooLarge) body.append(data, length);
        return !tooLarge;
    });
    if (tooLarge) {
        Answer(res, 413, TooLargeText(limit));
        return false;
    }
    if (!complete) {
        Answer(res, 400, "the body was not received completely (the connection ended, or the request took longer "
                         "to send than the service waits)");
        return false;
    }
    return true;
}

// Holds one of the service's render slots while it lives.
class RenderSlot {
public:
    // Blocks until a slot is free; the destructor returns it even when rendering throws.
    explicit RenderSlot(std::counting_semaphore<>& pool) : pool_(pool) { pool_.acquire(); }
    ~RenderSlot() { pool_.release(); }
    RenderSlot(const RenderSlot&) = delete;
    RenderSlot& operator=(const RenderSlot&) = delete;

private:
    std::counting_semaphore<>& pool_;
};

void RenderLabel(const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& reader,
                 const ZplRenderServer::Limits& limits, std::counting_semaphore<>& renderSlots)
{
    // Read through a content reader: the library refuses a form-encoded body over 8 KB
    // otherwise, and clients send ZPL with that content type.
    std::string body;
    if (!ReadBody(req, res, reader, limits.maxBodyBytes, body)) return;
    try {
        const LabelRequest request = LabelRequest::Parse(req.matches[1], req.matches[2], req.matches[3]);
        // The slot is taken only after parsing, so a bad address is answered at once without
        // waiting for a slot.
        const RenderSlot slot(renderSlots);
        ZplRenderer renderer(request, limits.render);
        const LabelCanvas canvas = renderer.Render(body);
        res.set_content(canvas.EncodePng(), "image/png");
    } catch (const ZplError& e) {
        Answer(res, e.Status(), e.what());
    }
}

}  // namespace

// A renderSlots value below 1 is raised to 1, so the semaphore always starts with a slot.
ZplRenderServer::ZplRenderServer(Limits limits)
    : limits_(limits), server_(std::make_unique<BoundedServer>(limits.connections)), renderSlots_(std::max<std::ptrdiff_t>(1, limits.renderSlots))
{
    Routes();
}

ZplRenderServer::~ZplRenderServer()
{
    Stop();
}

void ZplRenderServer::Routes()
{
    httplib::Server& s = *server_;
    const std::size_t limit = limits_.maxBodyBytes;
    // The library refuses larger bodies itself; the error handler below gives those the same 413
    // text as ReadBody.
    s.set_payload_max_length(limit);
    // An answer goes out in several writes; without this, each would wait on the client's
    // delayed acknowledgement of the one before.
    s.set_tcp_nodelay(true);
    s.Post(kLabelRoute, [this](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& reader) {
        RenderLabel(req, res, reader, limits_, renderSlots_);
    });
    s.Get(kLabelRoute, [](const httplib::Request&, httplib::Response& res) {
        Answer(res, 405, "use POST with the ZPL as the body");
    });
    s.Get("/v1/health", [](const httplib::Request&, httplib::Response& res) { res.set_content("ok\n", "text/plain"); });
    s.set_error_handler([limit](const httplib::Request& req, httplib::Response& res) {
        // A response Answer has already filled keeps its text; only errors the library makes get
        // one here.
        if (!res.body.empty()) return;
        if (res.status == 404) {
            Answer(res, 404, "no such address: " + req.path);
        } else if (res.status == 413) {
            Answer(res, 413, TooLargeText(limit));
        } else {
            Answer(res, res.status, "HTTP error " + std::to_string(res.status));
        }
    });
    s.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr e) {
        std::string text = "internal error";
        try {
            // Rethrowing is how the stored exception's message is reached; anything not derived
            // from std::exception leaves the bare text.
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            text += std::string(": ") + ex.what();
        } catch (...) {
        }
        Answer(res, 500, text);
    });
}

int ZplRenderServer::Start(const std::string& host, int port)
{
    if (thread_.joinable()) throw std::runtime_error("the service is running already");
    if (!IsLoopback(host)) throw std::runtime_error("zpl-render listens on loopback addresses only, not " + host);
    if (port < 0 || port > 65535) throw std::runtime_error("invalid port " + std::to_string(port));
    // Port 0 lets the library choose, and the chosen port is what Start returns.
    if (port == 0) {
        port = server_->bind_to_any_port(host);
        if (port <= 0) throw std::runtime_error("cannot listen on " + host);
    } else if (!PortIsFree(host, port) || !server_->bind_to_port(host, port)) {
        throw std::runtime_error("cannot listen on " + host + " port " + std::to_string(port));
    }
    server_->WidenBacklog();
    port_ = port;
    // listen_after_bind keeps this thread busy answering until stop is called.
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    return port_;
}

void ZplRenderServer::Stop()
{
    if (!thread_.joinable()) return;
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    server_->stop();
    thread_.join();
}
