#include "support/LoopbackServer.h"
#include "support/ClosedPort.h"
#include "support/EnvironmentGuard.h"

#include "platform/net/EHttpError.h"
#include "platform/net/HttpClient.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using namespace std::chrono_literals;

// The request as the server saw it, sent back: body unchanged, headers as X-Got-<name>.
void Echo(const httplib::Request& req, httplib::Response& res, const std::string& body)
{
    for (const char* name : {"Content-Type", "Content-Length", "Accept", "User-Agent", "Expect"}) {
        if (req.has_header(name)) res.set_header(std::string("X-Got-") + name, req.get_header_value(name));
    }
    res.set_header("X-Method", req.method);
    res.set_content(body, "application/octet-stream");
}

class HttpClientTest : public testing::Test {
protected:
    void SetUp() override
    {
        server_.server.set_payload_max_length(std::size_t{16} << 20);
        // Read through a content reader: cpp-httplib refuses a form-encoded body over 8 KB
        // otherwise, and the bodies here are sent as form-encoded.
        server_.server.Post("/echo", [](const httplib::Request& req, httplib::Response& res,
                                        const httplib::ContentReader& reader) {
            std::string body;
            reader([&](const char* data, std::size_t length) {
                body.append(data, length);
                return true;
            });
            Echo(req, res, body);
        });
        server_.server.Get("/echo", [](const httplib::Request& req, httplib::Response& res) { Echo(req, res, {}); });
        server_.server.Post("/status/(\\d+)", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::atoi(req.matches[1].str().c_str());
            res.set_content("bad density: 7dpmm\n", "text/plain");
        });
        server_.server.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(800ms);
            res.set_content("late", "text/plain");
        });
        server_.server.Get("/sized/(\\d+)", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::string(std::stoul(req.matches[1].str()), 'x'), "application/octet-stream");
        });
        server_.server.Get("/chunked/(\\d+)", [](const httplib::Request& req, httplib::Response& res) {
            const std::size_t total = std::stoul(req.matches[1].str());
            res.set_chunked_content_provider("application/octet-stream", [total](std::size_t offset, httplib::DataSink& sink) {
                if (offset >= total) {
                    sink.done();
                    return true;
                }
                const std::string piece(std::min<std::size_t>(1000, total - offset), 'y');
                return sink.write(piece.data(), piece.size());
            });
        });
        server_.server.Get("/redirect", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/echo"); });
        server_.Start();
    }

    LoopbackServer server_;
    HttpClient client_;
};

// Runs the request and returns the cause of the EHttpError it raised.
template <typename F>
std::optional<HttpFailure> Failure(F&& request, std::string* message = nullptr)
{
    try {
        request();
    } catch (const EHttpError& e) {
        if (message != nullptr) *message = e.what();
        return e.Cause();
    }
    return std::nullopt;
}

TEST_F(HttpClientTest, PostsTheBodyUnchangedWithTheGivenHeaders)
{
    const std::string body("^XA ^FO0,0^GFA,4,4,1,F0F0F0F0^FS^XZ\0\xFF+%20", 41);
    const HttpResponse r = client_.Post(server_.Url("/echo"), body,
                                        {{"Content-Type", "application/x-www-form-urlencoded"},
                                         {"Accept", "text/html, */*"},
                                         {"User-Agent", "Mozilla/3.0 (compatible; Indy Library)"},
                                         {"Content-Length", "999"}});
    EXPECT_EQ(r.statusCode, 200);
    EXPECT_EQ(r.reason, "OK");
    EXPECT_EQ(r.body, body);
    EXPECT_EQ(r.Header("x-got-content-type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(r.Header("X-Got-Content-Length"), std::to_string(body.size()));
    EXPECT_EQ(r.Header("X-Got-Accept"), "text/html, */*");
    EXPECT_EQ(r.Header("X-Got-User-Agent"), "Mozilla/3.0 (compatible; Indy Library)");
    EXPECT_EQ(r.Header("X-Got-Expect"), std::nullopt);
    EXPECT_EQ(r.Header("Content-Type"), "application/octet-stream");
    EXPECT_EQ(r.Header("X-Method"), "POST");
    EXPECT_EQ(r.Header("No-Such-Header"), std::nullopt);
}

TEST_F(HttpClientTest, LargeBodiesAndEmptyOnes)
{
    const std::string big(3 << 20, 'Z');  // past the size at which libcurl would ask to continue
    const HttpResponse r = client_.Post(server_.Url("/echo"), big, {{"Content-Type", "application/x-www-form-urlencoded"}});
    EXPECT_EQ(r.body, big);
    const HttpResponse empty = client_.Post(server_.Url("/echo"), "");
    EXPECT_EQ(empty.body, "");
    EXPECT_EQ(empty.Header("X-Got-Content-Length"), "0");
    EXPECT_EQ(client_.Get(server_.Url("/echo")).Header("X-Method"), "GET");
}

TEST_F(HttpClientTest, ErrorStatusesCarryTheirCodeAndShortText)
{
    for (int status : {400, 404, 500, 503}) {
        try {
            client_.Post(server_.Url("/status/" + std::to_string(status)), "x");
            FAIL() << "no exception for " << status;
        } catch (const EHttpError& e) {
            EXPECT_EQ(e.Cause(), HttpFailure::HttpStatus);
            EXPECT_EQ(e.StatusCode(), status);
            EXPECT_EQ(e.ResponseBody(), "bad density: 7dpmm\n");
            const std::string text = e.what();
            EXPECT_NE(text.find(std::to_string(status)), std::string::npos) << text;
            EXPECT_NE(text.find("bad density: 7dpmm"), std::string::npos) << text;
        }
    }
    // A redirect is not followed: it is an answer that is not 2xx.
    std::string message;
    EXPECT_EQ(Failure([&] { client_.Get(server_.Url("/redirect")); }, &message), HttpFailure::HttpStatus) << message;
}

TEST_F(HttpClientTest, AnswerSizeLimit)
{
    client_.SetMaxResponseSize(5000);
    EXPECT_EQ(client_.Get(server_.Url("/sized/5000")).body.size(), 5000u);
    EXPECT_EQ(Failure([&] { client_.Get(server_.Url("/sized/5001")); }), HttpFailure::TooLarge);
    EXPECT_EQ(client_.Get(server_.Url("/chunked/5000")).body.size(), 5000u);
    std::string message;
    EXPECT_EQ(Failure([&] { client_.Get(server_.Url("/chunked/20000")); }, &message), HttpFailure::TooLarge);
    EXPECT_NE(message.find("5000 bytes"), std::string::npos) << message;
}

TEST_F(HttpClientTest, TotalTimeout)
{
    client_.SetTotalTimeout(200ms);
    std::string message;
    EXPECT_EQ(Failure([&] { client_.Get(server_.Url("/slow")); }, &message), HttpFailure::Timeout);
    EXPECT_NE(message.find("200 ms"), std::string::npos) << message;
    client_.SetTotalTimeout(5s);
    EXPECT_EQ(client_.Get(server_.Url("/slow")).body, "late");
}

TEST(HttpClientFailures, ConnectionRefused)
{
    HttpClient client;
    const std::string url = "http://korva:secret@127.0.0.1:" + std::to_string(ClosedPort()) + "/v1/printers/";
    std::string message;
    EXPECT_EQ(Failure([&] { client.Post(url, "x"); }, &message), HttpFailure::ConnectionRefused);
    EXPECT_NE(message.find("Connection refused"), std::string::npos) << message;
    EXPECT_EQ(message.find("secret"), std::string::npos) << message;
    EXPECT_NE(message.find("127.0.0.1"), std::string::npos) << message;
}

TEST(HttpClientFailures, ConnectTimeoutOnAFullListenQueue)
{
    // A listener that never accepts, with its queue filled: further connections get no answer.
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(listen(listener, 0), 0);
    socklen_t len = sizeof addr;
    getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
    std::vector<int> fillers;
    for (int i = 0; i < 8; ++i) {
        const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        fillers.push_back(fd);
    }
    std::this_thread::sleep_for(50ms);
    HttpClient client;
    client.SetConnectTimeout(300ms);
    client.SetTotalTimeout(5s);
    const auto start = std::chrono::steady_clock::now();
    const auto cause = Failure([&] { client.Get("http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/"); });
    const auto elapsed = std::chrono::steady_clock::now() - start;
    for (int fd : fillers) close(fd);
    close(listener);
    EXPECT_EQ(cause, HttpFailure::ConnectTimeout);
    EXPECT_LT(elapsed, 4s);
}

TEST(HttpClientFailures, RequestsThatCannotBeSent)
{
    HttpClient client;
    EXPECT_EQ(Failure([&] { client.Get("ftp://127.0.0.1/file"); }), HttpFailure::InvalidRequest);
    EXPECT_EQ(Failure([&] { client.Get("file:///etc/passwd"); }), HttpFailure::InvalidRequest);
    EXPECT_EQ(Failure([&] { client.Get("not a url"); }), HttpFailure::InvalidRequest);
    EXPECT_EQ(Failure([&] { client.Post("http://127.0.0.1:1/", "x", {{"X-Evil", "a\r\nHost: other"}}); }),
              HttpFailure::InvalidRequest);
    EXPECT_EQ(Failure([&] { client.Post("http://127.0.0.1:1/", "x", {{"Bad Name:", "v"}}); }),
              HttpFailure::InvalidRequest);
}

TEST_F(HttpClientTest, TheEnvironmentsProxyIsNotUsed)
{
    const std::string proxy = "http://127.0.0.1:" + std::to_string(ClosedPort());
    const EnvironmentGuard lower("http_proxy", proxy);
    const EnvironmentGuard upper("HTTP_PROXY", proxy);
    EXPECT_EQ(client_.Get(server_.Url("/echo")).statusCode, 200);
}

}  // namespace
