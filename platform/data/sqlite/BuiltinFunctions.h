#pragma once

struct sqlite3;

namespace oracle_bridge {

// Registers Oracle's built-in functions that SQLite lacks or has with other rules:
// NVL, NVL2, DECODE (NULL matches NULL), TRUNC of a number (to n decimals) or of a date (to
// a unit: DD, MM, YYYY, Q, HH24, MI, D), ADD_MONTHS, LAST_DAY, GREATEST, LEAST (NULL when any
// argument is NULL), MOD, and those of StringFunctions and ConversionFunctions. Needs the
// session functions registered first.
class BuiltinFunctions {
public:
    static void Register(sqlite3* db);
};

}  // namespace oracle_bridge
