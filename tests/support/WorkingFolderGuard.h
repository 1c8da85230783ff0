#pragma once

#include <string>

// The working folder of the process, changed for the guard's lifetime: when the guard goes
// (a failed assertion included) the process is back in the folder the guard found.
class WorkingFolderGuard {
public:
    WorkingFolderGuard();
    // Enters `folder` at once; raises std::filesystem::filesystem_error when it cannot.
    explicit WorkingFolderGuard(const std::string& folder);
    ~WorkingFolderGuard();
    WorkingFolderGuard(const WorkingFolderGuard&) = delete;
    WorkingFolderGuard& operator=(const WorkingFolderGuard&) = delete;

    const std::string& Saved() const { return saved_; }

private:
    std::string saved_;
};
