/*
 * File helpers for the print tests: ReadBytes reads a file's raw bytes, and FileExists checks
 * whether a path exists.
 */
#include "PrintTestSupport.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool FileExists(const std::string& path)
{
    return access(path.c_str(), F_OK) == 0;
}
