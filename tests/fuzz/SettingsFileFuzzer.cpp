// A plug-in's settings file of any content, read as korva-host and the plug-ins read it.
// Beyond not crashing: every NAME=VALUE line (not blank, not a comment) is found by its
// trimmed name, whose value comes back trimmed, and the first line of a name counts.

#include "FuzzInput.h"

#include "platform/core/TextUtils.h"
#include "platform/os/SettingsFile.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// One file for every input, removed when the fuzzer ends.
const char* SettingsPath()
{
    static char name[] = "/tmp/korva-fuzz-settings-XXXXXX";
    static const bool made = [] {
        const int fd = mkstemp(name);
        if (fd < 0) return false;
        close(fd);
        std::atexit([] { std::remove(name); });
        return true;
    }();
    return made ? name : "";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::FILE* file = std::fopen(SettingsPath(), "wb");
    if (file == nullptr) return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    const SettingsFile settings = SettingsFile::Load(SettingsPath());
    FuzzCheck(settings.Found(), "an existing file is found");

    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::vector<std::string> seen;
    for (const std::string& raw : SplitLines(text)) {
        const std::string line = Trim(raw);
        const std::size_t eq = line.find('=');
        if (line.empty() || line[0] == '#' || line[0] == ';' || eq == std::string::npos) continue;
        const std::string name = Trim(line.substr(0, eq));
        FuzzCheck(settings.Has(name), "a set name is found", name);
        const std::string value = settings.Value(name);
        FuzzCheck(value == Trim(value), "a value comes back trimmed", value);
        bool first = true;
        for (const std::string& s : seen) first = first && !SameText(s, name);
        if (first) FuzzCheck(value == Trim(line.substr(eq + 1)), "the first line of a name counts", name);
        seen.push_back(name);
    }
    return 0;
}
