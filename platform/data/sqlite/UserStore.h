#pragma once

#include <string>

struct sqlite3;

namespace oracle_bridge {

// Database users and password-protected roles, stored only as salted hashes
// (PBKDF2-HMAC-SHA256, a random 16-byte salt per entry, the iteration count kept with it)
// in the bridge's tables korva$user and korva$role. Names fold to upper case as Oracle's
// unquoted names do; passwords are case-sensitive. Errors never contain a password.
class UserStore {
public:
    static void CreateTables(sqlite3* db);
    static void SetUserPassword(sqlite3* db, const std::string& user, const std::string& password);
    // A role without password when `hasPassword` is false.
    static void SetRolePassword(sqlite3* db, const std::string& role, const std::string& password, bool hasPassword = true);
    // SQLITE_OK when the database holds the user table, else the engine's result code of
    // reading it (SQLITE_ERROR when there is none, SQLITE_CORRUPT or SQLITE_NOTADB for a
    // damaged file). Reads the schema only.
    static int ProbeUserTable(sqlite3* db);
    // The user's name as stored; raises ORA-01017 for an unknown user or a wrong password alike.
    static std::string CheckLogin(sqlite3* db, const std::string& user, const std::string& password);
    // Raises ORA-01919 for an unknown role, ORA-01979 for a missing or wrong password.
    static void CheckRole(sqlite3* db, const std::string& role, const std::string& password, bool hasPassword);
};

}  // namespace oracle_bridge
