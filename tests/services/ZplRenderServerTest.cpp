/*
 * Exercises ZplRenderServer over HTTP on loopback. Each fixture test posts ZPL as a form-encoded
 * body to a server on a system-chosen port, then decodes the PNG or checks the status and short
 * text of a failure. Other tests start their own server to try the body limit, loopback-only
 * binding and a busy port. One runs the built program as a child process.
 */
#include "services/zpl-render/ZplRenderServer.h"

#include <httplib.h>

#include <QImage>

#include "support/ZplRenderProcess.h"

#include <gtest/gtest.h>

#include <future>
#include <stdexcept>

namespace {

// A complete label with a single text field, used wherever a test needs a body that renders.
const std::string kErrorLabel =
    "^XA ^CF0,50 ^FO20,20^FDFalha ao Desenhar a Imagem. Por favor verifique.^FS ^XZ";
// 2.75590551181102 x 1.96850393700787 inches is 70 x 50 mm, which at 8 dpmm is 560 x 400 dots, as
// AnswersThePngOfTheLabel expects.
const std::string kViewerPath = "/v1/printers/8dpmm/labels/2.75590551181102x1.96850393700787/0/";

QImage Decoded(const httplib::Result& r)
{
    return QImage::fromData(reinterpret_cast<const uchar*>(r->body.data()), static_cast<int>(r->body.size()), "PNG");
}

bool HasBlack(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Any pixel darker than mid gray counts, so the check holds for anything drawn on the
            // white label.
            if (qGray(image.pixel(x, y)) < 128) return true;
        }
    }
    return false;
}

class ZplRenderServerTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Port 0 lets the system pick a free port, and Start returns the one it bound, which the
        // client then uses.
        port_ = server_.Start("127.0.0.1", 0);
        client_ = std::make_unique<httplib::Client>("127.0.0.1", port_);
        client_->set_read_timeout(30, 0);
    }

    httplib::Result Post(const std::string& path, const std::string& body)
    {
        const httplib::Headers headers{{"Accept", "text/html, */*"}, {"User-Agent", "Mozilla/3.0 (compatible; Indy Library)"}};
        return client_->Post(path.c_str(), headers, body, "application/x-www-form-urlencoded");
    }

    ZplRenderServer server_;
    int port_ = 0;
    std::unique_ptr<httplib::Client> client_;
};

TEST_F(ZplRenderServerTest, AnswersThePngOfTheLabel)
{
    const auto r = Post(kViewerPath, kErrorLabel);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    EXPECT_EQ(r->get_header_value("Content-Type"), "image/png");
    const QImage image = Decoded(r);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), 560);
    EXPECT_EQ(image.height(), 400);
    EXPECT_TRUE(HasBlack(image));
}

TEST_F(ZplRenderServerTest, EveryDensity)
{
    const struct {
        const char* density;
        int dots;
    } cases[] = {{"6dpmm", 152}, {"8dpmm", 203}, {"12dpmm", 305}, {"24dpmm", 610}};
    for (const auto& c : cases) {
        const auto r = Post(std::string("/v1/printers/") + c.density + "/labels/1x0.5/0/", "^XA^FO0,0^GB10,10,10^FS^XZ");
        ASSERT_TRUE(r);
        ASSERT_EQ(r->status, 200) << c.density << ": " << r->body;
        const QImage image = Decoded(r);
        EXPECT_EQ(image.width(), c.dots) << c.density;
        // The 10 x 10 box at 0,0 covers dots 0 to 9, so (9,9) is black and (10,10) is white.
        EXPECT_EQ(qGray(image.pixel(9, 9)), 0);
        EXPECT_EQ(qGray(image.pixel(10, 10)), 255);
    }
}

TEST_F(ZplRenderServerTest, LargeGrfBodies)
{
    // A GRF of 200 x 1600 dots written out in full hexadecimal: far more than 8 KB of
    // form-encoded body.
    const int rows = 1600, perRow = 25;
    // Total 40,000 bytes at 25 per row makes 1600 rows 200 dots wide. Even rows are all F and odd
    // rows all 0, each followed by a line break the decoder must skip.
    std::string grf = "^GFA,BIG.GRF," + std::to_string(rows * perRow) + "," + std::to_string(perRow) + ",";
    for (int y = 0; y < rows; ++y) grf += (y % 2 == 0 ? std::string(2 * perRow, 'F') : std::string(2 * perRow, '0')) + "\r\n";
    const auto r = Post("/v1/printers/8dpmm/labels/1x8/0/", "^XA ^FO0,0" + grf + "^FS^XZ");
    ASSERT_TRUE(r);
    ASSERT_EQ(r->status, 200) << r->body;
    const QImage image = Decoded(r);
    // Row 1598 is even, so its last dot 199 is black; row 1599 is odd and white; dot 200 lies
    // right of the graphic.
    EXPECT_EQ(qGray(image.pixel(199, 1598)), 0);
    EXPECT_EQ(qGray(image.pixel(199, 1599)), 255);
    EXPECT_EQ(qGray(image.pixel(200, 0)), 255);
}

TEST_F(ZplRenderServerTest, FailuresAnswerAStatusAndAShortText)
{
    const struct {
        std::string path;
        std::string body;
        int status;
        const char* says;
    } cases[] = {
        {"/v1/printers/7dpmm/labels/2x1/0/", kErrorLabel, 400, "density"},
        {"/v1/printers/8dpmm/labels/0x1/0/", kErrorLabel, 400, "size"},
        {"/v1/printers/8dpmm/labels/20x1/0/", kErrorLabel, 400, "size"},
        {"/v1/printers/8dpmm/labels/2x1/0/", "", 400, "no label"},
        {"/v1/printers/8dpmm/labels/2x1/0/", "^XA^FO0,0^GFA,1,1,1,:B64:AAAA:0000^FS^XZ", 400, "CRC"},
        {"/v1/printers/8dpmm/labels/2x1/1/", kErrorLabel, 404, "index"},
        {"/v1/printers/8dpmm/labels/2x1/", kErrorLabel, 404, "no such address"},
        {"/v2/anything", kErrorLabel, 404, "no such address"},
    };
    // Every failure answers text/plain naming its cause. A bad density or size, an empty body or a
    // wrong CRC gives 400; an index past the last label gives 404, as does an unknown path.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path + " " + c.body);
        const auto r = Post(c.path, c.body);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, c.status);
        EXPECT_EQ(r->get_header_value("Content-Type").rfind("text/plain", 0), 0u);
        EXPECT_NE(r->body.find(c.says), std::string::npos) << r->body;
    }
    // GET on a label path is refused with 405, while the health path answers a single ok line.
    const auto get = client_->Get(kViewerPath.c_str());
    ASSERT_TRUE(get);
    EXPECT_EQ(get->status, 405);
    const auto health = client_->Get("/v1/health");
    ASSERT_TRUE(health);
    EXPECT_EQ(health->body, "ok\n");
}

TEST_F(ZplRenderServerTest, ParallelRequests)
{
    std::vector<std::future<int>> answers;
    for (int t = 0; t < 4; ++t) {
        // Four threads, each with its own client, post five labels in turn. Each thread counts the
        // 200 answers whose PNG holds black, so every count must be 5.
        answers.push_back(std::async(std::launch::async, [this] {
            httplib::Client client("127.0.0.1", port_);
            int ok = 0;
            for (int i = 0; i < 5; ++i) {
                const auto r = client.Post(kViewerPath.c_str(), kErrorLabel, "application/x-www-form-urlencoded");
                ok += r && r->status == 200 && HasBlack(Decoded(r)) ? 1 : 0;
            }
            return ok;
        }));
    }
    for (auto& a : answers) EXPECT_EQ(a.get(), 5);
}

TEST(ZplRenderServerStart, BodiesOverTheLimit)
{
    ZplRenderServer::Limits limits;
    limits.maxBodyBytes = 4096;
    ZplRenderServer server(limits);
    httplib::Client client("127.0.0.1", server.Start("127.0.0.1", 0));
    const std::string label = "^XA^FO0,0^GB8,8,8^FS^XZ";
    // The label is padded with spaces to exactly 4096 bytes, which passes, and then to 4097, which
    // must give 413 with the limit in the text.
    const auto fits = client.Post(kViewerPath.c_str(), label + std::string(4096 - label.size(), ' '), "application/x-www-form-urlencoded");
    ASSERT_TRUE(fits);
    EXPECT_EQ(fits->status, 200);
    const auto over = client.Post(kViewerPath.c_str(), label + std::string(4097 - label.size(), ' '), "application/x-www-form-urlencoded");
    ASSERT_TRUE(over);
    EXPECT_EQ(over->status, 413);
    EXPECT_NE(over->body.find("4096"), std::string::npos) << over->body;
}

TEST(ZplRenderServerStart, ListensOnLoopbackOnly)
{
    // Each of these hosts, none of them the loopback address, makes Start throw.
    for (const char* host : {"0.0.0.0", "192.168.1.10", "::", "example.com"}) {
        ZplRenderServer server;
        EXPECT_THROW(server.Start(host, 0), std::runtime_error) << host;
    }
    ZplRenderServer first;
    const int port = first.Start("127.0.0.1", 0);
    ZplRenderServer second;
    // Binding a port already held by the first server throws instead of sharing it.
    EXPECT_THROW(second.Start("127.0.0.1", port), std::runtime_error);
}

// The built program, started as a child on a free port and stopped with SIGTERM.
TEST(ZplRenderProgram, ServesUntilTerminated)
{
    ZplRenderProcess program;
    httplib::Client client("127.0.0.1", program.Port());
    const auto r = client.Post(kViewerPath.c_str(), kErrorLabel, "application/x-www-form-urlencoded");
    // Stopped before any assert can return early, so the exit status is always collected; Greeting
    // is printed if the post failed.
    const int status = program.Stop();
    ASSERT_TRUE(r) << program.Greeting();
    EXPECT_EQ(r->status, 200);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

}  // namespace
