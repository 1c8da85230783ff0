/*
 * Gives the program's path from the /proc/self/exe link, the folders of the program and of the
 * module holding this code with a trailing '/', and reads or changes the working folder;
 * EInOutError is raised where the system call fails.
 */
#include "platform/os/ProcessFolders.h"

#include "platform/core/Exceptions.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include <dlfcn.h>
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
    // The parent of "/usr/bin/app" is "/usr/bin", which becomes "/usr/bin/"; a parent of "/"
    // already ends in '/' and is left as it is.
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

std::string ModuleFolder()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&ModuleFolder), &info) == 0 || info.dli_fname == nullptr)
        return {};
    std::error_code error;
    std::filesystem::path path = std::filesystem::canonical(info.dli_fname, error);
    // When the path cannot be made canonical, the name the loader reported is used as it stands.
    if (error)
        path = info.dli_fname;
    std::string folder = path.parent_path().string();
    if (folder.empty() || folder.back() != '/')
        folder += '/';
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
