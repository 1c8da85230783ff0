/*
 * Checks EnviaDadosImpressora, which sends a label text to a printer port. A path or a port word
 * gets the UTF-8 bytes plus CR LF, replacing what was there before; exactly "TSPRN" goes to the
 * default printer in Windows-1252 with LF. A text of blanks opens nothing, and each step that
 * fails (open, write or close) raises its own message. Some tests use real files in a per-process
 * temporary folder, others use MemoryTextDevices or SystemTextDevices to watch or force each step,
 * and one uses a real CUPS queue when it is there.
 */
#include "PrintTestSupport.h"
#include "support/ClosedPort.h"
#include "support/CupsTestQueue.h"
#include "support/EnvironmentGuard.h"
#include "support/MessageOf.h"
#include "support/WorkingFolderGuard.h"

#include "platform/core/Exceptions.h"
#include "platform/os/Environment.h"
#include "platform/print/MemoryTextDevices.h"
#include "platform/print/SystemTextDevices.h"
#include "supplylabels/U_EtiquetaZPL.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ostream>

namespace {

namespace fs = std::filesystem;

// A temporary folder, removed with what it holds.
class Folder {
public:
    // The name carries the process id, so parallel test processes do not share a folder; tests of
    // one process reuse the name one after another, each Folder removing it when destroyed.
    Folder() : path_(fs::temp_directory_path() / ("korva-porta-" + std::to_string(getpid())))
    {
        fs::create_directories(path_);
    }
    ~Folder()
    {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    // File("") gives the folder path with a trailing separator, which the 259-character test
    // builds on.
    std::string File(const std::string& name) const { return (path_ / name).string(); }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

// Holds accented, Greek and astral-plane characters, so the byte checks show that file ports pass
// the text on without recoding.
const std::string kLabel = "^XA^CI28^FDPeça Ω 😀^FS^XZ";

TEST(EnviaDadosImpressora, AFileReceivesTheUtf8BytesAndCrLfWithoutByteOrderMark)
{
    const Folder folder;
    const std::string port = folder.File("zebra.prn");
    EnviaDadosImpressora(kLabel, port);
    // The exact bytes are the text unchanged plus "\r\n", with no byte order mark in front.
    EXPECT_EQ(ReadBytes(port), kLabel + "\r\n");
}

TEST(EnviaDadosImpressora, EachCallReplacesWhatTheFileHeld)
{
    const Folder folder;
    const std::string port = folder.File("zebra.prn");
    EnviaDadosImpressora("^XA primeira etiqueta, mais longa ^XZ", port);
    EnviaDadosImpressora("^XA segunda ^XZ", port);
    EXPECT_EQ(ReadBytes(port), "^XA segunda ^XZ\r\n");
}

TEST(EnviaDadosImpressora, APortWordReachesItsDevice)
{
    const Folder folder;
    const std::string device = folder.File("lpt1");
    // The device file starts out holding one byte; afterwards it holds only the label, so the
    // output replaced its contents.
    std::ofstream(device).put('-');
    {
        // KORVA_PORT_LPT1 maps the port word LPT1 to this file only while the guard lives.
        const EnvironmentGuard port("KORVA_PORT_LPT1", device);
        EnviaDadosImpressora(kLabel, "LPT1");
    }
    EXPECT_EQ(ReadBytes(device), kLabel + "\r\n");
}

TEST(EnviaDadosImpressora, LowerCaseTsprnIsAFileInTheWorkingFolder)
{
    const Folder folder;
    {
        const WorkingFolderGuard inFolder(folder.Path().string());
        // Only upper-case TSPRN means the default printer; the lower-case name is a file relative
        // to the working folder.
        EnviaDadosImpressora(kLabel, "tsprn");
    }
    EXPECT_EQ(ReadBytes(folder.File("tsprn")), kLabel + "\r\n");
}

TEST(EnviaDadosImpressora, ATextOfBlanksOpensNothing)
{
    const Folder folder;
    const std::string port = folder.File("zebra.prn");
    EXPECT_NO_THROW(EnviaDadosImpressora(" \t\r\n ", port));
    // Blank texts return before any opening, so even a missing folder or a 300-character port name
    // raises nothing.
    EXPECT_NO_THROW(EnviaDadosImpressora("", "/pasta/que/nao/existe/zebra.prn"));
    EXPECT_NO_THROW(EnviaDadosImpressora("   ", std::string(300, 'x')));
    EXPECT_FALSE(FileExists(port));
}

TEST(EnviaDadosImpressora, APortTextOf259CharactersCanBeOpened)
{
    const Folder folder;
    std::string port = folder.File("");
    port += std::string(200, 'd') + "/";
    fs::create_directories(port);
    // Pads with 'f' until the whole text is 259 characters; for example, if the folder part came
    // to 230 characters, 29 are added.
    port += std::string(259 - port.size(), 'f');
    ASSERT_EQ(port.size(), 259u);
    EnviaDadosImpressora("^XA^XZ", port);
    EXPECT_EQ(ReadBytes(port), "^XA^XZ\r\n");
}

struct FailureCase {
    std::string port;
    std::string message;
};

// Shows only the first 60 characters of the port, so the 260-character case keeps the failure
// output short.
void PrintTo(const FailureCase& c, std::ostream* os)
{
    *os << c.port.substr(0, 60);
}

class PortFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(PortFailureTest, RaisesTheMessageOfTheStepThatFails)
{
    EXPECT_EQ(MessageOf([&] { EnviaDadosImpressora("^XA^XZ", GetParam().port); }), GetParam().message);
}

// One character more than the 259 that still open; this case expects the "abrir conexão" message
// rather than "abrir a porta".
const std::string kLong(260, 'p');

INSTANTIATE_TEST_SUITE_P(
    Ports, PortFailureTest,
    ::testing::Values(
        FailureCase{kLong, "Problemas ao abrir conexão com a porta " + kLong + " da impressora !"},
        FailureCase{"/pasta/que/nao/existe/zebra.prn",
                    "Problemas ao abrir a porta /pasta/que/nao/existe/zebra.prn da impressora !"},
        FailureCase{"\\\\servidor\\zebra", "Problemas ao abrir a porta \\\\servidor\\zebra da impressora !"},
        FailureCase{"", "Problemas ao abrir a porta  da impressora !"},
        FailureCase{"/dev/full", "Problemas ao enviar dados para a impressora !"}));

TEST(EnviaDadosImpressora, ClosesAfterAFailedWriteAndAFailedCloseOutranksIt)
{
    MemoryTextDevices devices;
    devices.FailAt(PortStep::Write);
    // The write fails, yet the record shows one close: the port is closed after a failed write.
    EXPECT_EQ(MessageOf([&] { EnviaDadosImpressora("^XA^XZ", "COM1", devices); }),
              "Problemas ao enviar dados para a impressora !");
    EXPECT_EQ(devices.Records().back().closes, 1);

    // The close message is expected both without and after ClearFailures, so a failing close
    // reports over whatever else was set.
    devices.FailAt(PortStep::Close);
    EXPECT_EQ(MessageOf([&] { EnviaDadosImpressora("^XA^XZ", "COM1", devices); }),
              "Problemas ao fechar a conexão com a impressora !");
    devices.ClearFailures();
    devices.FailAt(PortStep::Close);
    EXPECT_EQ(MessageOf([&] { EnviaDadosImpressora("^XA^XZ", "COM1", devices); }),
              "Problemas ao fechar a conexão com a impressora !");
    // With only the close failing, the whole text with its CR LF had been written before the
    // failure.
    EXPECT_EQ(devices.Records().back().bytes, "^XA^XZ\r\n");
}

TEST(EnviaDadosImpressora, TsprnIsTheDefaultPrinterInExactCaseOnly)
{
    MemoryTextDevices devices;
    // TSPRN goes to the printer in Windows-1252: ç and ã become single bytes, Ω, which lies
    // outside that code page, becomes '?', and the line ends in LF only.
    EnviaDadosImpressora("ação Ω", "TSPRN", devices);
    EnviaDadosImpressora("ação Ω", "Tsprn", devices);
    const auto records = devices.Records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].kind, MemoryTextDevices::Kind::Printer);
    EXPECT_EQ(records[0].bytes, "a\xE7\xE3o ?\n");
    EXPECT_EQ(records[1].kind, MemoryTextDevices::Kind::File);
    EXPECT_EQ(records[1].bytes, "ação Ω\r\n");
}

TEST(EnviaDadosImpressora, WithoutADefaultPrinterTsprnFailsAtOpening)
{
    // The devices are pointed at a local port with nothing open, so asking for the default printer
    // fails at the opening step.
    SystemTextDevices devices("127.0.0.1:" + std::to_string(ClosedPort()));
    EXPECT_EQ(MessageOf([&] { EnviaDadosImpressora("^XA^XZ", "TSPRN", devices); }),
              "Problemas ao abrir a porta TSPRN da impressora !");
}

TEST(EnviaDadosImpressora, TsprnPrintsOneJobPerCallInWindows1252WithLf)
{
    const CupsTestQueue queue;
    // Missing() tells what the queue lacks; the test fails only when the queue is required and is
    // skipped otherwise.
    if (!queue.Missing().empty()) {
        if (CupsTestQueue::Required()) FAIL() << "the CUPS test queue is required: " << queue.Missing();
        GTEST_SKIP() << "CUPS is missing on this machine, so no real print job is tried: " << queue.Missing();
    }
    const Folder folder;
    const std::string first = UniqueMarker("etiqueta-1") + " ação € Ω 😀";
    const std::string second = UniqueMarker("etiqueta-2") + " ok";
    EnviaDadosImpressora(first, "TSPRN");
    EnviaDadosImpressora(second, "TSPRN");
    EnviaDadosImpressora(first, folder.File("zebra.prn"));

    // The expected job is the marker, then the text in Windows-1252 (€ as 0x80, Ω and the emoji
    // each as '?'), ending in LF.
    const std::string firstJob = first.substr(0, first.find(' ')) + " a\xE7\xE3o \x80 ? ?\n";
    EXPECT_TRUE(queue.EventuallyHolds(firstJob)) << "the queue's file never received the first job";
    EXPECT_TRUE(queue.EventuallyHolds(second + "\n")) << "the queue's file never received the second job";
    // Exactly one occurrence shows that each call made a single job and that the file-port call
    // sent nothing to the queue.
    EXPECT_EQ(queue.Occurrences(firstJob), 1);
    EXPECT_EQ(ReadBytes(folder.File("zebra.prn")), first + "\r\n");  // kept whole on a file port
}

}  // namespace
