#pragma once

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

private:
    std::string path_;
};
