/*
 * Tests the file outputs of SystemTextDevices on the real file system. Each output is assigned a
 * name, opened, written and closed, and each failure is an EPortError naming its step: Assign,
 * Open or Write. Files get UTF-8 with CRLF by default, or Windows-1252 on request. They are
 * truncated on each Open and created with mode 0666 less the umask. Port words such as LPT1, COM3
 * and NUL, and mapped shares, resolve to device paths that must already exist at Open.
 */
#include "platform/print/EPortError.h"
#include "platform/print/SystemTextDevices.h"
#include "support/EnvironmentGuard.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// A scratch folder made by mkdtemp and removed with all its contents when the test ends; Read
// returns a file's raw bytes.
struct TempFolder {
    fs::path path;
    TempFolder()
    {
        char pattern[] = "/tmp/korva-print-XXXXXX";
        path = mkdtemp(pattern);
    }
    ~TempFolder() { fs::remove_all(path); }
    std::string File(const std::string& name) const { return (path / name).string(); }
    static std::string Read(const std::string& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

// Runs one step and returns the step named by the EPortError it raised, if any.
template <typename F>
std::optional<PortStep> FailingStep(F&& step)
{
    try {
        step();
    } catch (const EPortError& e) {
        return e.Step();
    }
    return std::nullopt;
}

TEST(FileOutput, WritesUtf8LinesWithCrLfAndTruncatesOnEachOpen)
{
    TempFolder dir;
    SystemTextDevices devices;
    const std::string file = dir.File("porta.txt");
    auto out = devices.AssignFile(file);
    out->Open();
    out->WriteLine("^XA^FDAçúcar Ω^FS^XZ");
    out->Close();
    EXPECT_EQ(TempFolder::Read(file), "^XA^FDA\xC3\xA7\xC3\xBA" "car \xCE\xA9^FS^XZ\r\n");  // no byte-order mark

    // A second output on the same file truncates it, so the shorter text replaces the first
    // instead of overwriting only its start.
    auto second = devices.AssignFile(file);
    second->Open();
    second->WriteLine("short");
    second->Close();
    EXPECT_EQ(TempFolder::Read(file), "short\r\n");

    struct stat st {};
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    // The umask can only be read by setting it, so it is set to 0 and put straight back. Under a
    // mask of 022 the file must then have mode 0644.
    const mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);
}

TEST(FileOutput, Windows1252LosesWhatItCannotHold)
{
    TempFolder dir;
    SystemTextDevices devices;
    auto out = devices.AssignFile(dir.File("ansi.txt"), TextEncoding::Windows1252);
    out->Open();
    out->WriteLine("ação € Ω");
    out->Close();
    EXPECT_EQ(TempFolder::Read(dir.File("ansi.txt")), "a\xE7\xE3o \x80 ?\r\n");
}

TEST(FileOutput, EachFailingStepIsNamed)
{
    TempFolder dir;
    SystemTextDevices devices;
    fs::create_directory(dir.path / "folder");
    ASSERT_EQ(mkfifo(dir.File("pipe-without-reader").c_str(), 0600), 0);
    // A missing folder, a folder, a FIFO with no reader and an empty name all fail at Open, and
    // each output stays closed.
    for (const std::string& name :
         {std::string("/no/such/folder/label.txt"), dir.File("folder"), dir.File("pipe-without-reader"), std::string()}) {
        SCOPED_TRACE(name);
        auto out = devices.AssignFile(name);
        EXPECT_EQ(FailingStep([&] { out->Open(); }), PortStep::Open);
        EXPECT_FALSE(out->IsOpen());
    }

    // /dev/full opens but fails every write, giving a Write failure while the output stays open.
    auto full = devices.AssignFile("/dev/full");
    full->Open();
    EXPECT_EQ(FailingStep([&] { full->WriteLine("label"); }), PortStep::Write);
    EXPECT_TRUE(full->IsOpen());
    full->Close();  // still closes after the failed write
    EXPECT_FALSE(full->IsOpen());

    // Writing before Open is a Write failure, Close on a never-opened output is harmless, and no
    // file appears.
    auto unopened = devices.AssignFile(dir.File("never-opened"));
    EXPECT_EQ(FailingStep([&] { unopened->Write("x"); }), PortStep::Write);
    EXPECT_NO_THROW(unopened->Close());
    EXPECT_FALSE(fs::exists(dir.File("never-opened")));
}

// A port that is a FIFO whose reader goes away (a spooler that stopped) fails at the write
// with its message; the signal such a write raises does not end the program.
TEST(FileOutput, AFifoWhoseReaderWentAwayFailsAtTheWrite)
{
    TempFolder dir;
    SystemTextDevices devices;
    const std::string fifo = dir.File("spooler");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // The reader is opened non-blocking first, so the output's Open on the FIFO finds a reader.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    auto out = devices.AssignFile(fifo);
    out->Open();
    out->WriteLine("first label");
    char got[32] = {};
    // Thirteen bytes: the eleven characters of "first label" plus CR and LF.
    EXPECT_EQ(::read(reader, got, sizeof got), 13);
    ::close(reader);

    try {
        // With the only reader closed, this write gets EPIPE, and the message must carry the path
        // and the system's text for that error.
        out->WriteLine("second label");
        ADD_FAILURE() << "written";
    } catch (const EPortError& e) {
        EXPECT_EQ(e.Step(), PortStep::Write);
        EXPECT_EQ(std::string(e.what()), "Cannot write to " + fifo + ": Broken pipe");
    }
    out->Close();
    EXPECT_FALSE(out->IsOpen());
    // The SIGPIPE from the failed write must not be left pending for later delivery.
    sigset_t pending;
    sigpending(&pending);
    EXPECT_FALSE(sigismember(&pending, SIGPIPE)) << "the write's signal is left pending";
}

TEST(FileOutput, NamesOverTheLengthLimitFailAtAssigning)
{
    TempFolder dir;
    SystemTextDevices devices;
    // Sub-folders keep every part of the path short enough for the file system.
    std::string folder = dir.path.string();
    // Each pass adds 11 bytes, stopping at the first length of 200 or more.
    while (folder.size() < 200) {
        folder += "/abcdefghij";
        fs::create_directory(folder);
    }
    const std::string base = folder + "/";
    // All ASCII, so bytes and characters agree: exactly MaxNameLength characters fit, and one more
    // fails at Assign.
    const std::string fits = base + std::string(TextDevices::MaxNameLength - base.size(), 'x');
    auto out = devices.AssignFile(fits);
    out->Open();
    out->Close();
    EXPECT_TRUE(fs::exists(fits));

    EXPECT_EQ(FailingStep([&] { devices.AssignFile(fits + "x"); }), PortStep::Assign);
    // Characters are counted as Windows counts them, not as bytes: é is one, an emoji two.
    std::string accented = base;
    while (accented.size() - base.size() < 2 * (TextDevices::MaxNameLength - base.size())) accented += "\xC3\xA9";
    // Each two-byte accented letter counts as one character. A name with twice as many bytes as
    // the room left therefore holds exactly MaxNameLength characters and fits.
    EXPECT_EQ(FailingStep([&] { devices.AssignFile(accented); }), std::nullopt);
    // One character short of the limit plus an emoji counted as two makes one over, so Assign
    // fails.
    std::string emoji = base + std::string(TextDevices::MaxNameLength - base.size() - 1, 'x') + "\xF0\x9F\x98\x80";
    EXPECT_EQ(FailingStep([&] { devices.AssignFile(emoji); }), PortStep::Assign);
}

TEST(FileOutput, PortWordsOpenTheirDevices)
{
    TempFolder dir;
    SystemTextDevices devices;
    // LPT1 is mapped to a test file, which is created first because a port's device must exist to
    // open. The lower-case lpt1: with its colon reaches the same mapping.
    devices.SetPortPath("LPT1", dir.File("lp0"));
    std::ofstream(dir.File("lp0")).put('-');
    auto out = devices.AssignFile("lpt1:");
    out->Open();
    out->WriteLine("^XA^XZ");
    out->Close();
    EXPECT_EQ(TempFolder::Read(dir.File("lp0")), "^XA^XZ\r\n");

    EXPECT_EQ(devices.ResolvePath("LPT1"), dir.File("lp0"));
    // Unmapped port words fall back to devices: COM3 gives ttyS2, numbered from zero, and nul
    // gives /dev/null. Names that are not port words come back unchanged.
    EXPECT_EQ(devices.ResolvePath("COM3"), "/dev/ttyS2");
    EXPECT_EQ(devices.ResolvePath("nul"), "/dev/null");
    EXPECT_EQ(devices.ResolvePath("LPT10"), "LPT10");    // not a port word: a file
    EXPECT_EQ(devices.ResolvePath("TSPRN"), "TSPRN");
    EXPECT_EQ(devices.ResolvePath("etiqueta.txt"), "etiqueta.txt");
    // The port's environment variable overrides the default device, and lower-case com2 still
    // finds it.
    const EnvironmentGuard com2("KORVA_PORT_COM2", "/dev/ttyUSB0");
    EXPECT_EQ(devices.ResolvePath("com2"), "/dev/ttyUSB0");
}

// A device that is not there fails at opening; no file appears in its place.
TEST(FileOutput, AMissingDeviceFailsAtOpeningAndIsNotCreated)
{
    TempFolder dir;
    SystemTextDevices devices;
    // A port or share mapped to a path that does not exist fails at Open and does not create a
    // regular file there.
    for (const char* port : {"LPT2", "COM4", "\\\\servidor\\zebra"}) {
        SCOPED_TRACE(port);
        devices.SetPortPath(port, dir.File("missing"));
        auto out = devices.AssignFile(port);
        EXPECT_EQ(FailingStep([&] { out->Open(); }), PortStep::Open);
        EXPECT_FALSE(std::filesystem::exists(dir.File("missing")));
    }
}

TEST(FileOutput, SharesOpenOnlyWhenMapped)
{
    TempFolder dir;
    SystemTextDevices devices;
    // An unmapped share cannot open, and the error names it. Once mapped, it matches without
    // regard to case in both the server part and the share part.
    auto share = devices.AssignFile("\\\\servidor\\zebra");
    try {
        share->Open();
        FAIL() << "opened";
    } catch (const EPortError& e) {
        EXPECT_EQ(e.Step(), PortStep::Open);
        EXPECT_NE(std::string(e.what()).find("\\\\servidor\\zebra"), std::string::npos) << e.what();
    }
    devices.SetPortPath("\\\\SERVIDOR\\zebra", dir.File("share"));
    std::ofstream(dir.File("share")).put('-');
    auto mapped = devices.AssignFile("\\\\servidor\\ZEBRA");
    mapped->Open();
    mapped->Write("x");
    mapped->Close();
    EXPECT_EQ(TempFolder::Read(dir.File("share")), "x");
}

}  // namespace
