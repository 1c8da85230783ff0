#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

// A fresh folder under the system's temporary folder, removed with everything in it when the
// object goes.
class TempFolder {
public:
    // The folder's name starts with `prefix`; raises std::runtime_error when none can be made.
    explicit TempFolder(const std::string& prefix = "korva-test");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }
    // Writes `content` as the whole file `name` in the folder; returns its path.
    std::string Write(const std::string& name, const std::string& content) const;
    // The whole content of the file `name` in the folder; empty when it cannot be read.
    std::string Read(const std::string& name) const;

private:
    std::string path_;
};

// A new, empty folder in the system's temporary folder, named after `prefix`; raises
// std::runtime_error when none can be made. The caller removes it.
inline std::string NewTempFolder(const std::string& prefix)
{
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder for " + prefix);
    return pattern;
}
