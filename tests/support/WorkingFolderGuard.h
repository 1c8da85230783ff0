#pragma once

#include <filesystem>

// Makes a folder the process's working folder for the guard's life, and goes back to the
// folder it left when it goes, on every path.
class WorkingFolderGuard {
public:
    explicit WorkingFolderGuard(const std::filesystem::path& folder) : previous_(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder);
    }
    ~WorkingFolderGuard()
    {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
    }
    WorkingFolderGuard(const WorkingFolderGuard&) = delete;
    WorkingFolderGuard& operator=(const WorkingFolderGuard&) = delete;

private:
    std::filesystem::path previous_;
};
