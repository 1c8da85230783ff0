/*
 * Loads a settings file into an ordered list of trimmed name and value pairs and answers lookups
 * by a linear search with SameText, so the first pair for a name wins over later ones. Load reads
 * the whole file as bytes, and PathValue resolves relative values against the folder of the file
 * itself.
 */
#include "platform/os/SettingsFile.h"

#include "platform/core/Exceptions.h"
#include "platform/core/TextUtils.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace {

std::vector<std::pair<std::string, std::string>> ParseLines(std::string_view text)
{
    // The UTF-8 byte-order mark is dropped so that the first line's name compares equal to the
    // same name written without it.
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    std::vector<std::pair<std::string, std::string>> values;
    for (const std::string& raw : SplitLines(text)) {
        const std::string line = Trim(raw);
        if (line.empty() || line[0] == '#' || line[0] == ';')
            continue;
        const size_t eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        // Only the first '=' splits the line: "a = b=c" gives the name "a" and the value "b=c".
        values.emplace_back(Trim(line.substr(0, eq)), Trim(line.substr(eq + 1)));
    }
    return values;
}

}  // namespace

SettingsFile SettingsFile::Load(const std::string& path)
{
    SettingsFile settings;
    settings.path_ = path;
    std::error_code error;
    // A missing file, or one whose existence cannot be checked, yields empty settings with Found()
    // false.
    if (!std::filesystem::exists(path, error))
        return settings;
    std::ifstream file(path, std::ios::binary);
    if (!std::filesystem::is_regular_file(path, error) || !file)
        throw EInOutError("Cannot read the settings file \"" + path + "\"");
    const std::string content{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad())
        throw EInOutError("Cannot read the settings file \"" + path + "\"");
    settings.values_ = ParseLines(content);
    settings.found_ = true;
    return settings;
}

std::string SettingsFile::Value(std::string_view name) const
{
    for (const auto& [key, value] : values_) {
        if (SameText(key, name))
            return value;
    }
    return {};
}

bool SettingsFile::Has(std::string_view name) const
{
    for (const auto& entry : values_) {
        if (SameText(entry.first, name))
            return true;
    }
    return false;
}

std::string SettingsFile::PathValue(std::string_view name) const
{
    const std::string file = Value(name);
    if (file.empty() || std::filesystem::path(file).is_absolute() || path_.empty())
        return file;
    // Example: the value "../data" in "/etc/app/app.ini" gives "/etc/data".
    return (std::filesystem::path(path_).parent_path() / file).lexically_normal().string();
}
