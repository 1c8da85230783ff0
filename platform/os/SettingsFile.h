#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A settings file: text lines `NAME=VALUE`. A UTF-8 byte-order mark at the start is skipped,
// and so are blank lines, lines starting with '#' or ';' and lines without '='; names and
// values are trimmed (codes 32 and below). Names match regardless of the case of a to z and
// the first line of a name counts. What the file holds is only read, never logged.
class SettingsFile {
public:
    SettingsFile() = default;

    // The settings of the file at `path`. A missing file gives empty settings that are not
    // Found(); a file that exists but cannot be read (a folder, no permission) raises
    // EInOutError naming the file.
    static SettingsFile Load(const std::string& path);

    const std::string& Path() const { return path_; }
    bool Found() const { return found_; }
    // The value, or "" when the name is not set.
    std::string Value(std::string_view name) const;
    bool Has(std::string_view name) const;
    // The value as a path: a relative one counts from the folder of the settings file; an
    // empty value stays empty.
    std::string PathValue(std::string_view name) const;

private:
    std::string path_;
    bool found_ = false;
    std::vector<std::pair<std::string, std::string>> values_;
};
