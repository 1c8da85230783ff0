#pragma once

#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

// The Oracle-dialect bridge: rewrites the statements the modules send (Oracle SQL and short
// PL/SQL blocks) into SQLite statements, and sets a connection up as the KORVA server would.
namespace oracle_bridge {

struct Translation {
    // SQLite statements to run in order, as one unit; `:name` markers are kept as they stood.
    std::vector<std::string> statements;
    // For the last statement's result columns: true where the column holds a date although
    // SQLite cannot tell (SYSDATE, TO_DATE(...), TRUNC of a date, a date literal). May be
    // shorter than the column list; a missing entry means "not known to be a date".
    std::vector<bool> dateColumns;
};

// Raises EDatabaseError naming the cause for SQL it cannot read (malformed, unknown schema).
Translation Translate(std::string_view oracleSql);

// Registers the built-in Oracle functions and the package routine caller, sets the pragmas
// (busy time-out, foreign keys, WAL, case-sensitive LIKE) and fresh session state.
void SetUpConnection(sqlite3* db);

// Checks a login against the database's users and makes it the session user. Raises
// EDatabaseError for an unknown user or a wrong password; the password is never echoed.
void Logon(sqlite3* db, const std::string& user, const std::string& password);

}  // namespace oracle_bridge
