#pragma once

#include "platform/os/SettingsFile.h"

#include <string>
#include <string_view>
#include <utility>

// The settings of one plug-in library (or of the host program): a settings file (see
// SettingsFile) named by the environment variable KORVA_SETTINGS, else `<name>.conf` in the
// folder of the library itself.
//
// Known names: "SERVER NAME" (the database file; a relative path counts from the settings
// file's folder), "USER NAME", "PASSWORD", "ROLE PASSWORD" (the database role the library
// enables on a connection of its own) and "RENDER SERVICE" (the rendering service's base
// address). The passwords are secrets: they never go into a message, a log or an error text.
class LibrarySettings : public SettingsFile {
public:
    static constexpr std::string_view ServerName = "SERVER NAME";
    static constexpr std::string_view UserName = "USER NAME";
    static constexpr std::string_view Password = "PASSWORD";
    static constexpr std::string_view RolePassword = "ROLE PASSWORD";
    static constexpr std::string_view RenderService = "RENDER SERVICE";

    LibrarySettings() = default;
    explicit LibrarySettings(SettingsFile file) : SettingsFile(std::move(file)) {}

    // The file for the library `name` ("modgrf"): KORVA_SETTINGS when set, else beside the
    // library. A missing file gives empty settings; a file that exists but cannot be read
    // raises EInOutError naming the file.
    static LibrarySettings Load(std::string_view name);
    static LibrarySettings LoadFile(const std::string& path);
    static std::string PathFor(std::string_view name);

    // The settings of this library, as InicializaModulo loaded them.
    static LibrarySettings& Current();

    // "SERVER NAME" with a relative path made absolute from the settings file's folder.
    std::string DatabaseFile() const { return PathValue(ServerName); }
    // The "PASSWORD" a login of one's own takes from here. Raises EDatabaseError naming the
    // settings file when there is none at its path, or when it gives no password (never
    // holding the password itself).
    std::string LoginPassword() const;
};
