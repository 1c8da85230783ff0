#pragma once

#include <string>

// The whole contents of a file, or nothing when it cannot be read.
std::string ReadBytes(const std::string& path);
bool FileExists(const std::string& path);
