#include "platform/os/ProcessFolders.h"

#include "platform/core/Exceptions.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include <unistd.h>

std::string ExecutablePath()
{
    std::error_code error;
    const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) throw EInOutError("The program's path cannot be read: " + error.message());
    return path.string();
}

std::string HostProgramFolder()
{
    std::string folder = std::filesystem::path(ExecutablePath()).parent_path().string();
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

std::string GetCurrentFolder()
{
    std::error_code error;
    const std::filesystem::path path = std::filesystem::current_path(error);
    if (error) throw EInOutError("The working folder cannot be read: " + error.message());
    return path.string();
}

void SetCurrentFolder(const std::string& folder)
{
    if (chdir(folder.c_str()) != 0) {
        throw EInOutError("Cannot change to the folder " + folder + ": " + std::generic_category().message(errno));
    }
}
