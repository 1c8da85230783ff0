#pragma once

#include <string_view>

// The SQL scripts of the KORVA database (database/sql), built into the library.
class DatabaseScripts {
public:
    static std::string_view Schema();
    static std::string_view Routines();
};
