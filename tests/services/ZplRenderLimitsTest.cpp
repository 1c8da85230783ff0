// What one request may cost zpl-render, tried over real HTTP on loopback.

#include "services/zpl-render/ZplRenderServer.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

const std::string kPath = "/v1/printers/8dpmm/labels/2x1/0/";

// A client that writes the request by hand, as slowly or as wrongly as a test needs.
class RawClient {
public:
    explicit RawClient(int port) : fd_(socket(AF_INET, SOCK_STREAM, 0))
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawClient() { close(fd_); }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool Connected() const { return connected_; }
    bool Send(const std::string& text) { return send(fd_, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size()); }
    // Reads what the service sent within `ms`; true once it has closed the connection.
    bool Ended(int ms)
    {
        pollfd entry{fd_, POLLIN, 0};
        while (poll(&entry, 1, ms) > 0) {
            char buffer[4096];
            const ssize_t got = recv(fd_, buffer, sizeof buffer, 0);
            if (got <= 0) return true;
            received_.append(buffer, static_cast<size_t>(got));
        }
        return false;
    }
    const std::string& Received() const { return received_; }

private:
    int fd_;
    bool connected_ = false;
    std::string received_;
};

std::string Request(const std::string& body, const std::string& length)
{
    return "POST " + kPath + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
           "Content-Type: application/x-www-form-urlencoded\r\n"
           "Content-Length: " + length + "\r\n\r\n" + body;
}

TEST(ZplRenderLimits, ARequestCostingMoreThanTheLimitsIsRefused)
{
    ZplRenderServer server;
    httplib::Client client("127.0.0.1", server.Start("127.0.0.1", 0));
    client.set_read_timeout(60, 0);
    const struct {
        std::string body;
        int status;
        const char* says;
    } cases[] = {
        {"^XA^FO0,0^FD" + std::string(3072, 'x') + "^FS^XZ", 200, ""},
        {"^XA^FO0,0^FD" + std::string(3073, 'x') + "^FS^XZ", 413, "3072"},
        // A few letters 2,000 dots high: far more dots than any label shows.
        {"^XA^FO0,0^A0N,2000,2000^FDWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW^FS^XZ", 413, "dots"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body.substr(0, 40));
        const auto r = client.Post(kPath.c_str(), c.body, "application/x-www-form-urlencoded");
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, c.status) << r->body;
        EXPECT_NE(r->body.find(c.says), std::string::npos) << r->body;
    }
}

TEST(ZplRenderLimits, ContentLengthMustBeAPlainNumber)
{
    ZplRenderServer server;
    const int port = server.Start("127.0.0.1", 0);
    for (const char* length : {"-5", "+5", "5x"}) {
        RawClient client(port);
        ASSERT_TRUE(client.Connected());
        ASSERT_TRUE(client.Send(Request("^XA^XZ", length)));
        client.Ended(2000);
        EXPECT_EQ(client.Received().rfind("HTTP/1.1 400", 0), 0u) << length << "\n" << client.Received();
        EXPECT_NE(client.Received().find("Content-Length"), std::string::npos) << client.Received();
    }
}

TEST(ZplRenderLimits, ARenderPastItsTimeIsStopped)
{
    ZplRenderServer::Limits limits;
    limits.render.maxTime = std::chrono::milliseconds(0);
    ZplRenderServer server(limits);
    httplib::Client client("127.0.0.1", server.Start("127.0.0.1", 0));
    const auto r = client.Post(kPath.c_str(), "^XA^FO0,0^GB8,8,8^FS^XZ", "application/x-www-form-urlencoded");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 413);
    EXPECT_NE(r->body.find("ms to render"), std::string::npos) << r->body;
}

// A client that keeps sending a byte now and then is cut off once its request has taken the
// time a request may take, in its headers or in its body.
TEST(ZplRenderLimits, ASlowRequestIsCutOffAtItsTime)
{
    ZplRenderServer::Limits limits;
    limits.connections.receiveTime = std::chrono::milliseconds(300);
    ZplRenderServer server(limits);
    const int port = server.Start("127.0.0.1", 0);
    const struct {
        std::string start;
        const char* answer;  // the status line the service gives, or "" when it just closes
    } cases[] = {
        {Request("", "1000"), "HTTP/1.1 400"},
        {"POST " + kPath + " HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ", ""},
    };
    for (const auto& c : cases) {
        RawClient client(port);
        ASSERT_TRUE(client.Connected());
        ASSERT_TRUE(client.Send(c.start));
        bool ended = false;
        for (int i = 0; i < 40 && !ended; ++i) ended = !client.Send("x") || client.Ended(50);
        EXPECT_TRUE(ended) << c.start;
        EXPECT_EQ(client.Received().rfind(c.answer, 0), 0u) << client.Received();
    }
}

// Sixteen clients that have started a request and send nothing more hold no worker a normal
// request needs: it is answered while they are all still connected.
TEST(ZplRenderLimits, SlowClientsDoNotHoldUpOthers)
{
    ZplRenderServer::Limits limits;
    limits.connections.receiveTime = std::chrono::seconds(30);
    ZplRenderServer server(limits);
    const int port = server.Start("127.0.0.1", 0);
    std::vector<std::unique_ptr<RawClient>> slow;
    for (int i = 0; i < 16; ++i) {
        slow.push_back(std::make_unique<RawClient>(port));
        ASSERT_TRUE(slow.back()->Connected());
        ASSERT_TRUE(slow.back()->Send("POST " + kPath + " HTTP/1.1\r\nHost: 127.0.0.1\r\n"));
    }
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(60, 0);
    const auto r = client.Post(kPath.c_str(), "^XA^FO0,0^GB8,8,8^FS^XZ", "application/x-www-form-urlencoded");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    int stillOpen = 0;
    for (const auto& c : slow) stillOpen += c->Ended(0) ? 0 : 1;
    EXPECT_EQ(stillOpen, 16);
}

}  // namespace
