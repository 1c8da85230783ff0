#include "platform/print/EPortError.h"
#include "platform/print/SystemTextDevices.h"
#include "support/ClosedPort.h"

#include <cups/cups.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

// What is missing for the CUPS test queue of scripts/test, or the empty text.
std::string MissingQueue()
{
    const char* output = std::getenv("KORVA_CUPS_OUTPUT");
    if (output == nullptr || *output == '\0') return "KORVA_CUPS_OUTPUT is not set (scripts/test sets up the queue)";
    if (!std::ifstream(output)) return std::string("the queue's output file ") + output + " does not exist";
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
    if (dest == nullptr) return std::string("CUPS has no default destination: ") + cupsLastErrorString();
    cupsFreeDests(1, dest);
    return {};
}

bool CupsRequired()
{
    const char* require = std::getenv("KORVA_REQUIRE_CUPS");
    return require != nullptr && std::string(require) == "1";
}

std::string ReadOutput()
{
    std::ifstream in(std::getenv("KORVA_CUPS_OUTPUT"), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Waits until the queue's file holds `text`; the backend appends each job when it runs.
bool OutputEventuallyHolds(const std::string& text)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
        if (ReadOutput().find(text) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

TEST(CupsOutput, OneJobPerDocumentInWindows1252WithLf)
{
    const std::string missing = MissingQueue();
    if (!missing.empty()) {
        if (CupsRequired()) FAIL() << "the CUPS test queue is required: " << missing;
        GTEST_SKIP() << "CUPS is missing on this machine: " << missing;
    }
    const std::string marker = "korva-job-" + std::to_string(getpid()) + "-" +
                               std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
    SystemTextDevices devices;
    auto job = devices.AssignPrinter("KORVA test");
    job->Open();
    EXPECT_EQ(job->LineEnd(), "\n");
    job->WriteLine(marker + " ação € Ω");
    job->WriteLine("second line");
    job->Close();
    const std::string expected = marker + " a\xE7\xE3o \x80 ?\nsecond line\n";
    EXPECT_TRUE(OutputEventuallyHolds(expected)) << "the queue's file never received the job";
}

TEST(CupsOutput, NoDefaultPrinterFailsAtOpening)
{
    SystemTextDevices devices("127.0.0.1:" + std::to_string(ClosedPort()));
    auto job = devices.AssignPrinter();
    try {
        job->Open();
        FAIL() << "opened";
    } catch (const EPortError& e) {
        EXPECT_EQ(e.Step(), PortStep::Open);
        EXPECT_NE(std::string(e.what()).find("no default printer"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(job->IsOpen());
    EXPECT_NO_THROW(job->Close());
}

}  // namespace
