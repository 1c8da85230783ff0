#pragma once

#include <string>

// One command of a ZPL stream: its prefix ('^' format or '~' control), its code in upper case
// ("FO", "GF"; for the font command ^A just "A") and its parameter text as it stands (for ^A
// it starts with the font's letter; for field data and graphic data it is the data).
struct ZplCommand {
    char prefix = '^';
    std::string code;
    std::string params;

    bool Is(char p, const char* c) const { return prefix == p && code == c; }
};
