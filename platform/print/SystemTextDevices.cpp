/*
 * Classes each output name as a Windows port word, a network share or a plain file path, resolves
 * it to a path and hands that to a file output, while print jobs go to a CUPS output. ResolvePath
 * checks the SetPortPath map first, then, for port words only, the environment and the built-in
 * device paths. A share with no mapping gets an output whose opening always fails.
 */
#include "platform/print/SystemTextDevices.h"

#include "platform/core/TextUtils.h"
#include "platform/os/Environment.h"
#include "platform/print/CupsTextOutput.h"
#include "platform/print/EPortError.h"
#include "platform/print/FileTextOutput.h"

#include <cups/cups.h>

namespace {

bool IsShare(const std::string& name)
{
    // A bare "\\" is too short to count as a share.
    return name.size() > 2 && name[0] == '\\' && name[1] == '\\';
}

// The upper-case port word without its ':'; empty when the name is no port word.
std::string PortWord(const std::string& name)
{
    std::string word = UpperCase(name);
    if (!word.empty() && word.back() == ':') word.pop_back();
    if (word == "PRN" || word == "AUX" || word == "NUL") return word;
    // "COM0" and "LPT10" fall through to the empty result, so they stay file names.
    if (word.size() == 4 && (word.rfind("LPT", 0) == 0 || word.rfind("COM", 0) == 0) && word[3] >= '1' &&
        word[3] <= '9') {
        return word;
    }
    return {};
}

std::string DefaultDevice(const std::string& word)
{
    if (word == "NUL") return "/dev/null";
    if (word == "PRN") return "/dev/lp0";
    if (word == "AUX") return "/dev/ttyS0";
    // LPT3 gives index 2 and so /dev/lp2, and COM1 gives /dev/ttyS0.
    const std::string index = std::to_string(word[3] - '1');
    return word.rfind("LPT", 0) == 0 ? "/dev/lp" + index : "/dev/ttyS" + index;
}

// Opening a share that no path stands for fails at the open step, naming the share.
class UnreachableShare : public TextOutput {
public:
    // Uses the same CR LF line end as other file outputs; because DoOpen always raises, the output
    // never becomes open, so DoWrite and DoClose are never called.
    UnreachableShare(std::string name, TextEncoding encoding) : TextOutput(std::move(name), encoding, "\r\n") {}

protected:
    void DoOpen() override
    {
        throw EPortError(PortStep::Open, "The network share " + Name() + " cannot be reached from this computer");
    }
    void DoWrite(std::string_view) override {}
    void DoClose() override {}
};

}  // namespace

SystemTextDevices::SystemTextDevices(std::string printServer)
    : printServer_(std::move(printServer)), printerFormat_(CUPS_FORMAT_RAW)
{
}

void SystemTextDevices::SetPortPath(const std::string& port, const std::string& path)
{
    const std::string word = PortWord(port);
    // Plain names are stored under their upper case too, so ResolvePath matches them without
    // regard to letter case.
    portPaths_[word.empty() ? UpperCase(port) : word] = path;
}

std::string SystemTextDevices::ResolvePath(const std::string& name) const
{
    const std::string word = PortWord(name);
    const std::string key = word.empty() ? UpperCase(name) : word;
    // The map is checked first, so a mapping wins over the environment and the default device;
    // "lpt2:" without a mapping reads KORVA_PORT_LPT2, else gets /dev/lp1.
    if (const auto it = portPaths_.find(key); it != portPaths_.end()) return it->second;
    if (IsShare(name)) return {};
    if (word.empty()) return name;
    const std::string fromEnvironment = GetEnvironmentVariable("KORVA_PORT_" + word);
    return fromEnvironment.empty() ? DefaultDevice(word) : fromEnvironment;
}

std::unique_ptr<TextOutput> SystemTextDevices::MakeFileOutput(const std::string& name, TextEncoding encoding)
{
    const std::string path = ResolvePath(name);
    // A share mapped to an empty path also ends up here.
    if (path.empty() && IsShare(name)) return std::make_unique<UnreachableShare>(name, encoding);
    // A port word or a share stands for a device: opening never makes a file in its place.
    const FileKind kind = PortWord(name).empty() && !IsShare(name) ? FileKind::File : FileKind::Device;
    return std::make_unique<FileTextOutput>(name, path, encoding, kind);
}

std::unique_ptr<TextOutput> SystemTextDevices::MakePrinterOutput(const std::string& jobTitle)
{
    return std::make_unique<CupsTextOutput>(jobTitle, printServer_, printerFormat_);
}
