/*
 * Opens SQLite database files for the driver. Before anything is written, it checks in order that
 * the path names an existing, non-empty, writable regular file, that SQLite can read its schema,
 * and that the file holds the bridge's user table. An OpenGuard owns the handle through every
 * check and closes it on any throw. Only after logon succeeds is the handle handed to a
 * SqliteConnection, with true as the second argument where Attach passes false. Damage codes met
 * at any step become a message that names the file as damaged.
 */
#include "platform/data/sqlite/SqliteDriver.h"

#include "platform/core/Exceptions.h"
#include "platform/data/sqlite/OracleBridge.h"
#include "platform/data/sqlite/SqliteConnection.h"
#include "platform/data/sqlite/UserStore.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Every open failure comes through here so the message always names the file, e.g. "Cannot open
// database file 'a.db': the file is read-only".
[[noreturn]] void CannotOpen(const std::string& file, const std::string& why)
{
    throw EDatabaseError("Cannot open database file '" + file + "': " + why);
}

bool IsDamage(int rc)
{
    // Extended result codes keep the primary code in the low byte, so masking with 0xff lets the
    // extended variants of CORRUPT and NOTADB count as damage too.
    rc &= 0xff;
    return rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB;
}

// A file whose header is not SQLite's may be some other file as well as a damaged one.
[[noreturn]] void Damaged(const std::string& file, int rc, const std::string& why)
{
    CannotOpen(file, ((rc & 0xff) == SQLITE_NOTADB ? "the file is damaged or is no database (" : "the file is damaged (") +
                         why + ")");
}

// Before anything is written to it: a file without the bridge's user table is some other
// database, and a damaged one says so.
void RequireKorvaDatabase(sqlite3* db, const std::string& file)
{
    // Any result other than SQLITE_OK that is not damage means the file is some other database,
    // not that it is damaged.
    const int rc = oracle_bridge::UserStore::ProbeUserTable(db);
    if (rc == SQLITE_OK) return;
    if (IsDamage(rc)) Damaged(file, rc, sqlite3_errstr(rc));
    CannotOpen(file, "it is not a KORVA database (it holds no KORVA users)");
}

// Closes the connection unless released.
struct OpenGuard {
    // Null once ownership has passed to the connection, so the destructor then closes nothing.
    sqlite3* db = nullptr;
    ~OpenGuard()
    {
        // A handle can exist even after a failed sqlite3_open_v2, and it is closed here too.
        if (db != nullptr) sqlite3_close_v2(db);
    }
};

}  // namespace

void SqliteDriver::CheckDatabaseFile(const std::string& file)
{
    // An empty path would make SQLite open a private temporary database, so it is refused before
    // opening.
    if (file.empty()) throw EDatabaseError("Cannot open the database: no database file is given (parameter SERVER NAME)");
    // The in-memory name has no file behind it, so every file test is skipped.
    if (file == ":memory:") return;
    struct stat st {};
    // ENOENT and ENOTDIR both mean part of the path is missing, so both read as a missing file;
    // other errors pass on strerror's text.
    if (stat(file.c_str(), &st) != 0)
        CannotOpen(file, errno == ENOENT || errno == ENOTDIR ? "the file does not exist" : std::strerror(errno));
    if (S_ISDIR(st.st_mode)) CannotOpen(file, "it is a folder, not a database file");
    if (!S_ISREG(st.st_mode)) CannotOpen(file, "it is not a file");
    // SQLite would take an empty file for a new database and write one into it.
    if (st.st_size == 0) CannotOpen(file, "the file is empty, not a KORVA database");
    // AT_EACCESS tests write access with the effective user id, the one the process opens the file
    // with.
    if (faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) != 0) CannotOpen(file, "the file is read-only");
}

std::unique_ptr<DriverConnection> SqliteDriver::Open(const Login& login)
{
    CheckDatabaseFile(login.file);
    OpenGuard guard;
    // READWRITE without SQLITE_OPEN_CREATE makes a file that vanished after the check fail here
    // rather than be created; FULLMUTEX gives the handle the mutex that the statement cache locks.
    const int rc = sqlite3_open_v2(login.file.c_str(), &guard.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr);
    // When a handle exists it carries the fuller message; otherwise only the code's generic text
    // is available.
    if (rc != SQLITE_OK) CannotOpen(login.file, guard.db != nullptr ? sqlite3_errmsg(guard.db) : sqlite3_errstr(rc));
    // SQLite can open a file read-only even when READWRITE was asked for, and reports this per
    // database.
    if (sqlite3_db_readonly(guard.db, "main") == 1) CannotOpen(login.file, "the file is read-only");
    char* error = nullptr;
    // The open itself reads nothing, so reading the schema version is where a damaged file, or a
    // file of another kind, first fails.
    if (sqlite3_exec(guard.db, "PRAGMA schema_version", nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string why = error != nullptr ? error : "unreadable";
        sqlite3_free(error);
        if (IsDamage(sqlite3_errcode(guard.db))) Damaged(login.file, sqlite3_errcode(guard.db), why);
        CannotOpen(login.file, why);
    }
    RequireKorvaDatabase(guard.db, login.file);
    oracle_bridge::SetUpConnection(guard.db);
    // A negative time-out keeps whatever SetUpConnection set.
    if (login.busyTimeoutMs >= 0) sqlite3_busy_timeout(guard.db, login.busyTimeoutMs);
    try {
        oracle_bridge::Logon(guard.db, login.user, login.password);
    } catch (const EDatabaseError& error) {
        // A logon that fails because the file is damaged partway through is reported as damage;
        // any other logon error, a wrong login among them, is rethrown unchanged.
        if (IsDamage(sqlite3_errcode(guard.db))) Damaged(login.file, sqlite3_errcode(guard.db), error.what());
        throw;
    }
    auto connection = std::make_unique<SqliteConnection>(guard.db, true, login.file);
    // The guard is released only after make_unique succeeds, so the handle is still closed if
    // construction throws.
    guard.db = nullptr;
    return connection;
}

std::unique_ptr<DriverConnection> SqliteDriver::Attach(sqlite3* db)
{
    if (db == nullptr) throw EDatabaseError("Cannot attach to a database handle that holds no connection");
    return std::make_unique<SqliteConnection>(db, false, std::string());
}
