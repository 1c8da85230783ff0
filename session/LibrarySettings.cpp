/*
 * Finds, loads and reads a library's settings file, and keeps one shared instance for the process.
 */
#include "session/LibrarySettings.h"

#include "platform/core/Exceptions.h"
#include "platform/os/Environment.h"
#include "platform/os/ProcessFolders.h"

LibrarySettings& LibrarySettings::Current()
{
    // Built empty on the first call and returned by reference each time after, so its contents can
    // be replaced in place.
    static LibrarySettings current;
    return current;
}

std::string LibrarySettings::PathFor(std::string_view name)
{
    // An empty KORVA_SETTINGS counts as unset; otherwise "modgrf" gives ModuleFolder() followed by
    // "modgrf.conf".
    if (auto named = FindEnvironmentVariable("KORVA_SETTINGS"); named && !named->empty())
        return *named;
    return ModuleFolder() + std::string(name) + ".conf";
}

LibrarySettings LibrarySettings::Load(std::string_view name)
{
    return LoadFile(PathFor(name));
}

std::string LibrarySettings::LoginPassword() const
{
    // Checks in order: nothing was loaded, then the file is absent, then the value is empty; no
    // message holds the password.
    if (Path().empty())
        throw EDatabaseError("Cannot log on to the database: no settings file was read to take the password from");
    if (!Found())
        throw EDatabaseError("Cannot log on to the database: there is no settings file \"" + Path() +
                             "\" to take the password from");
    std::string password = Value(Password);
    if (password.empty())
        throw EDatabaseError("Cannot log on to the database: the settings file \"" + Path() + "\" gives no PASSWORD");
    return password;
}

LibrarySettings LibrarySettings::LoadFile(const std::string& path)
{
    return LibrarySettings(SettingsFile::Load(path));
}
