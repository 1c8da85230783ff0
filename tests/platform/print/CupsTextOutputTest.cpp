/*
 * Prints through CUPS. The first test needs a test queue and is skipped when CUPS is missing,
 * unless the queue is marked required. It writes two lines as one job and expects the queue's file
 * to receive them in Windows-1252 with LF endings, with a character that code page cannot hold
 * turned into '?'. The other two tests point the devices at a port where nothing answers. Both the
 * default printer and a named printer then fail at Open with an EPortError, and the job is left
 * closed with Close still harmless.
 */
#include "platform/print/EPortError.h"
#include "platform/print/SystemTextDevices.h"
#include "support/ClosedPort.h"
#include "support/CupsTestQueue.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CupsOutput, OneJobPerDocumentInWindows1252WithLf)
{
    const CupsTestQueue queue;
    if (!queue.Missing().empty()) {
        if (CupsTestQueue::Required()) FAIL() << "the CUPS test queue is required: " << queue.Missing();
        GTEST_SKIP() << "CUPS is missing on this machine: " << queue.Missing();
    }
    // A unique marker lets the check find this job's text among anything else the queue's file
    // holds.
    const std::string marker = UniqueMarker("korva-job");
    SystemTextDevices devices;
    auto job = devices.AssignPrinter("KORVA test");
    job->Open();
    EXPECT_EQ(job->LineEnd(), "\n");
    job->WriteLine(marker + " ação € Ω");
    job->WriteLine("second line");
    job->Close();
    const std::string expected = marker + " a\xE7\xE3o \x80 ?\nsecond line\n";
    EXPECT_TRUE(queue.EventuallyHolds(expected)) << "the queue's file never received the job";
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

// The scheduler stopped (nothing answers at its address): a named printer fails at opening too,
// and nothing is left open.
TEST(CupsOutput, AStoppedSchedulerFailsANamedPrinterAtOpening)
{
    SystemTextDevices devices("127.0.0.1:" + std::to_string(ClosedPort()));
    auto job = devices.AssignPrinter("KORVA test");
    try {
        job->Open();
        job->WriteLine("x");
        job->Close();
        FAIL() << "printed";
    } catch (const EPortError& e) {
        EXPECT_EQ(e.Step(), PortStep::Open) << e.what();
    }
    EXPECT_FALSE(job->IsOpen());
    EXPECT_NO_THROW(job->Close());
}

}  // namespace
