/*
 * The folder-taking constructor saves the current folder before entering the new one, and the
 * destructor goes back there, ignoring failure.
 */
#include "support/WorkingFolderGuard.h"

#include <filesystem>
#include <system_error>

WorkingFolderGuard::WorkingFolderGuard() : saved_(std::filesystem::current_path().string()) {}

WorkingFolderGuard::WorkingFolderGuard(const std::string& folder) : WorkingFolderGuard()
{
    std::filesystem::current_path(folder);
}

WorkingFolderGuard::~WorkingFolderGuard()
{
    std::error_code ignored;
    std::filesystem::current_path(saved_, ignored);
}
