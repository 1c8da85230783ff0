/*
 * Builds a throwaway SQLite file for one benchmark run. The constructor makes a unique temporary
 * folder. Prepare then creates the file, switches it to WAL, runs the caller's set-up SQL, adds
 * the system objects and a fixed login, and closes it. Only after that are the TDatabase
 * parameters pointed at the file and login. The destructor closes the TDatabase before deleting
 * the folder, so the file is no longer in use when it is removed.
 */
#include "BenchDatabase.h"

#include "platform/data/sqlite/SystemObjects.h"
#include "platform/data/sqlite/UserStore.h"

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace {

constexpr const char* kUser = "bench";
constexpr const char* kPassword = "bench-password";

void Prepare(const std::string& file, const std::string& setUp)
{
    sqlite3* db = nullptr;
    // sqlite3_open can return a handle even when it fails, so the handle is closed before
    // throwing.
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("cannot make the benchmark database " + file);
    }
    // The journal mode is set in the same exec and ahead of the set-up SQL, so the tables are
    // created in a file that already uses WAL.
    const std::string sql = "PRAGMA journal_mode=WAL;" + setUp;
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : sqlite3_errmsg(db);
        sqlite3_free(error);
        sqlite3_close(db);
        throw std::runtime_error("benchmark database: " + message);
    }
    oracle_bridge::SystemObjects::Create(db);
    oracle_bridge::UserStore::SetUserPassword(db, kUser, kPassword);
    sqlite3_close(db);
}

}  // namespace

BenchDatabase::BenchDatabase(const std::string& databaseName, const std::string& setUp) : database_(databaseName)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "korva-bench-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in the buffer itself, so afterwards `pattern` holds the name of
    // the folder it made.
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a temporary folder for the benchmark database");
    folder_ = pattern;
    file_ = folder_ + "/bench.db";
    Prepare(file_, setUp);
    database_.Params().Add("SERVER NAME=" + file_);
    database_.Params().Add(std::string("USER NAME=") + kUser);
    database_.Params().Add(std::string("PASSWORD=") + kPassword);
}

BenchDatabase::~BenchDatabase()
{
    database_.Close();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}
