#pragma once

struct sqlite3;

namespace oracle_bridge {

class SessionState;

// Oracle's string functions, counting characters (not bytes) and giving NULL for an empty
// result: RPAD, LPAD, SUBSTR (position 0 reads as 1, a negative one counts from the end),
// INSTR, UPPER, LOWER and INITCAP (every letter, accented ones included), REPLACE (with two
// or three arguments), LTRIM, RTRIM, TRIM, CONCAT (NULL joins as an empty text) and CHR.
class StringFunctions {
public:
    static void Register(sqlite3* db, SessionState& state);
};

}  // namespace oracle_bridge
