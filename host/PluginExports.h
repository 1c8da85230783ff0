#pragma once

#include <string>
#include <vector>

// The names a shared library exports (its dynamic symbol table), read from the file.
class PluginExports {
public:
    // The defined function symbols whose names begin with `prefix`, in table order. Raises
    // std::runtime_error when the file is not a 64-bit ELF library it can read.
    static std::vector<std::string> Functions(const std::string& file, const std::string& prefix);
};
