#pragma once

#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

// The Oracle-dialect bridge: rewrites the statements the modules send (Oracle SQL and short
// PL/SQL blocks) into SQLite statements, and sets a connection up as the KORVA server would.
namespace oracle_bridge {

// How to run a translated statement: prepare and run `statements` in order on one connection,
// as one unit (a failure in any of them must leave nothing of the others behind, so run them
// under one savepoint). Each is stepped to its end and its rows are dropped, except that when
// `returnsRows` is true the last statement's rows are the statement's result. `:name` markers
// stand in the statements as they stood in the Oracle text, to be bound by name; a statement
// may hold none, some or all of the caller's parameters.
struct Translation {
    std::vector<std::string> statements;
    // True for a query (SELECT or WITH); false for DML, DDL, blocks and session statements.
    bool returnsRows = false;
    // For the last statement's result columns: true where the column holds a date although
    // SQLite cannot tell (SYSDATE, TO_DATE(...), TRUNC of a date, a date literal). May be
    // shorter than the column list; a missing entry means "not known to be a date", and a
    // column declared DATE is a date whatever this says.
    std::vector<bool> dateColumns;
};

// Raises EDatabaseError naming the cause for SQL it cannot read (malformed text, an unknown
// schema, a name reserved for the bridge, a statement Oracle would not take).
Translation Translate(std::string_view oracleSql);

// Registers the built-in Oracle functions and the package routine caller, sets the pragmas
// (busy time-out, foreign keys, WAL, case-sensitive LIKE) and fresh session state: no user,
// no role, company unset, NLS_NUMERIC_CHARACTERS '.,' and NLS_DATE_FORMAT 'DD/MM/YYYY'.
// Session state lives as long as the connection.
void SetUpConnection(sqlite3* db);

// Checks a login against the database's users and makes it the session user. Raises
// EDatabaseError for an unknown user or a wrong password; the password is never echoed.
void Logon(sqlite3* db, const std::string& user, const std::string& password);

}  // namespace oracle_bridge
