#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The settings of one plug-in library: a text file of `NAME=VALUE` lines (blank lines and
// lines starting with '#' or ';' are skipped; names match regardless of the case of a to z,
// the first line of a name counts). The file is the one named by the environment variable
// KORVA_SETTINGS, else `<name>.conf` in the folder of the library itself.
//
// Known names: "SERVER NAME" (the database file; a relative path counts from the settings
// file's folder), "USER NAME", "PASSWORD", "ROLE PASSWORD" (the database role the library
// enables on a connection of its own) and "RENDER SERVICE" (the rendering service's base
// address). The passwords are secrets: they never go into a message, a log or an error text.
class LibrarySettings {
public:
    static constexpr std::string_view ServerName = "SERVER NAME";
    static constexpr std::string_view UserName = "USER NAME";
    static constexpr std::string_view Password = "PASSWORD";
    static constexpr std::string_view RolePassword = "ROLE PASSWORD";
    static constexpr std::string_view RenderService = "RENDER SERVICE";

    LibrarySettings() = default;

    // The file for the library `name` ("modgrf"): KORVA_SETTINGS when set, else beside the
    // library. A missing file gives empty settings; a file that exists but cannot be read
    // raises EInOutError naming the file.
    static LibrarySettings Load(std::string_view name);
    static LibrarySettings LoadFile(const std::string& path);
    static std::string PathFor(std::string_view name);
    // The folder of the shared library (or program) this code is linked into, ending in '/'.
    static std::string LibraryFolder();

    // The settings of this library, as InicializaModulo loaded them.
    static LibrarySettings& Current();

    const std::string& Path() const { return path_; }
    bool Found() const { return found_; }
    // The value, or "" when the name is not set.
    std::string Value(std::string_view name) const;
    bool Has(std::string_view name) const;
    // "SERVER NAME" with a relative path made absolute from the settings file's folder.
    std::string DatabaseFile() const;

private:
    std::string path_;
    bool found_ = false;
    std::vector<std::pair<std::string, std::string>> values_;
};
