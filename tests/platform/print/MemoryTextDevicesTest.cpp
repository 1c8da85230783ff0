/*
 * Checks that MemoryTextDevices keeps one record per assigned output. Each record holds the
 * output's kind, the bytes it received, its close count, its open state and the step that failed.
 * File outputs get UTF-8 with CRLF, and printer outputs get LF with '?' for a character they
 * cannot hold. FailAt makes one step fail for one name with a given message, while other names
 * keep working.
 */
#include "platform/print/MemoryTextDevices.h"

#include <gtest/gtest.h>

namespace {

TEST(MemoryDevices, RecordsWhatEachOutputReceived)
{
    MemoryTextDevices devices;
    {
        auto port = devices.AssignFile("LPT1");
        port->Open();
        port->WriteLine("Ωx");
        // Left open: the destructor closes it.
    }
    auto printer = devices.AssignPrinter("job");
    printer->Open();
    printer->WriteLine("Ωx");
    printer->Close();
    const auto records = devices.Records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].kind, MemoryTextDevices::Kind::File);
    EXPECT_EQ(records[0].bytes, "\xCE\xA9x\r\n");
    EXPECT_EQ(records[0].closes, 1);
    EXPECT_FALSE(records[0].open);
    EXPECT_EQ(records[1].kind, MemoryTextDevices::Kind::Printer);
    EXPECT_EQ(records[1].bytes, "?x\n");
    EXPECT_EQ(devices.LastBytes("LPT1"), "\xCE\xA9x\r\n");
    // LastBytes gives nullopt for a name never assigned.
    EXPECT_EQ(devices.LastBytes("COM1"), std::nullopt);
}

TEST(MemoryDevices, FailuresAtEachStep)
{
    // Each pass uses fresh devices with one failing step. The inner catch closes the output after
    // a failed write, so the record ends closed whichever step failed, even Assign.
    for (PortStep step : {PortStep::Assign, PortStep::Open, PortStep::Write, PortStep::Close}) {
        SCOPED_TRACE(PortStepName(step));
        MemoryTextDevices devices;
        devices.FailAt(step, "no paper", "LPT1");
        std::optional<PortStep> failed;
        try {
            auto out = devices.AssignFile("LPT1");
            out->Open();
            try {
                out->WriteLine("label");
            } catch (...) {
                out->Close();
                throw;
            }
            out->Close();
        } catch (const EPortError& e) {
            failed = e.Step();
            EXPECT_STREQ(e.what(), "no paper");
        }
        EXPECT_EQ(failed, step);
        EXPECT_EQ(devices.Records().at(0).failedAt, step);
        EXPECT_FALSE(devices.Records().at(0).open);
        // Other names are not affected.
        auto other = devices.AssignFile("COM1");
        other->Open();
        other->Write("ok");
        other->Close();
        EXPECT_EQ(devices.LastBytes("COM1"), "ok");
    }
}

}  // namespace
