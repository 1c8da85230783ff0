#pragma once

#include "platform/data/Driver.h"

#include <memory>
#include <string>

struct sqlite3;

// The SQLite driver. Statements go through the Oracle-dialect bridge before they are
// prepared; a DATE is stored as REAL, days since 1899-12-30, and comes back as a TDateTime.
class SqliteDriver {
public:
    static constexpr const char* Name = "SQLITE";

    struct Login {
        std::string file;      // the database file; it must exist and be writable
        std::string user;
        std::string password;
        int busyTimeoutMs = -1;  // < 0: the bridge's setting
    };

    // Opens the file, sets the connection up as the server would, and logs on. Raises
    // EDatabaseError naming the file and the cause when the file cannot be a KORVA database
    // (see CheckDatabaseFile), is damaged, or holds no KORVA users; nothing is written to such
    // a file. A wrong login raises ORA-01017.
    static std::unique_ptr<DriverConnection> Open(const Login& login);
    // Raises EDatabaseError naming the file when it is missing, a folder (or anything but a
    // file), empty or read-only; ":memory:" passes.
    static void CheckDatabaseFile(const std::string& file);
    // Uses a connection opened elsewhere as it is: nothing is set up on it, and it is never
    // closed by the returned object.
    static std::unique_ptr<DriverConnection> Attach(sqlite3* db);
};
