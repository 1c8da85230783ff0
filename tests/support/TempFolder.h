#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

// A new, empty folder in the system's temporary folder, named after `prefix`; raises
// std::runtime_error when none can be made. The caller removes it.
inline std::string NewTempFolder(const std::string& prefix)
{
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder for " + prefix);
    return pattern;
}
