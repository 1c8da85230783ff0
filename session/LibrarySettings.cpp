#include "session/LibrarySettings.h"

#include "platform/os/Environment.h"
#include "platform/os/ProcessFolders.h"

LibrarySettings& LibrarySettings::Current()
{
    static LibrarySettings current;
    return current;
}

std::string LibrarySettings::PathFor(std::string_view name)
{
    if (auto named = FindEnvironmentVariable("KORVA_SETTINGS"); named && !named->empty())
        return *named;
    return ModuleFolder() + std::string(name) + ".conf";
}

LibrarySettings LibrarySettings::Load(std::string_view name)
{
    return LoadFile(PathFor(name));
}

LibrarySettings LibrarySettings::LoadFile(const std::string& path)
{
    return LibrarySettings(SettingsFile::Load(path));
}
