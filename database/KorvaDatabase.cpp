/*
 * Creates, fills and adjusts the SQLite database file through a local Connection that opens the
 * file, gives it the bridge's per-connection setup and closes it when it goes out of scope. Create
 * and FillDemo each do their writes inside one BEGIN IMMEDIATE transaction that is rolled back
 * when the work throws. When Create or CreateDemo fails, it deletes the file with its -wal, -shm
 * and -journal companions.
 */
#include "database/KorvaDatabase.h"

#include "database/DatabaseScripts.h"
#include "database/DemoData.h"
#include "platform/core/Exceptions.h"
#include "platform/data/sqlite/BridgeExecutor.h"
#include "platform/data/sqlite/OracleBridge.h"
#include "platform/data/sqlite/SqliteDriver.h"
#include "platform/data/sqlite/SqliteStatement.h"
#include "platform/data/sqlite/SystemObjects.h"
#include "platform/data/sqlite/UserStore.h"

#include <sqlite3.h>

#include <filesystem>

using oracle_bridge::BridgeExecutor;

namespace {

// A connection of the tool's own, set up as the bridge sets every connection up.
class Connection {
public:
    Connection(const std::string& path, bool create)
    {
        // Without the create flag, a missing file fails to open instead of being made empty.
        const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
        if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
            // A handle can exist even after a failed open, so it is closed before throwing.
            const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close_v2(db_);
            throw EDatabaseError("Cannot open database file '" + path + "': " + why);
        }
        oracle_bridge::SetUpConnection(db_);
    }
    ~Connection() { sqlite3_close_v2(db_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    sqlite3* Db() const { return db_; }

    // Runs `work` in one transaction, rolled back when it fails.
    template <class Work>
    void InTransaction(Work&& work)
    {
        // IMMEDIATE takes the write lock at the start, so a busy database fails here before any
        // work runs.
        oracle_bridge::ExecuteSql(db_, "BEGIN IMMEDIATE");
        try {
            work();
            oracle_bridge::ExecuteSql(db_, "COMMIT");
        } catch (...) {
            // The rollback's result is ignored, so the exception from `work` is the one rethrown.
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    }

private:
    sqlite3* db_ = nullptr;
};

void RemoveFiles(const std::string& path)
{
    std::error_code ignored;
    // The error_code overload makes a missing companion file harmless instead of throwing.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(path + suffix, ignored);
}

void Load(sqlite3* db, const DatabaseCredentials& c)
{
    oracle_bridge::SystemObjects::Create(db);
    BridgeExecutor::RunScript(db, DatabaseScripts::Schema());
    BridgeExecutor::RunScript(db, DatabaseScripts::Routines());
    // The user's permission row stores the name in upper case with all three NO_ flags at 0.
    oracle_bridge::UserStore::SetUserPassword(db, c.user, c.password);
    oracle_bridge::UserStore::SetRolePassword(db, c.role, c.rolePassword);
    BridgeExecutor::Run(db,
                        "INSERT INTO KORVA.PERMISSAO_USUARIO (USUARIO, NO_INSERT, NO_UPDATE, NO_DELETE) VALUES "
                        "(UPPER(:U), 0, 0, 0)",
                        {{"U", c.user}});
}

}  // namespace

void KorvaDatabase::Create(const std::string& path, const DatabaseCredentials& credentials)
{
    // The existence check comes before the try, so the cleanup below never deletes a file this
    // call did not make.
    if (std::filesystem::exists(path))
        throw EDatabaseError("Database file '" + path + "' already exists; it is left as it is");
    try {
        Connection c(path, true);
        c.InTransaction([&] { Load(c.Db(), credentials); });
    } catch (...) {
        RemoveFiles(path);
        throw;
    }
}

void KorvaDatabase::FillDemo(const std::string& path, int scale, bool largeGrfFiles)
{
    SqliteDriver::CheckDatabaseFile(path);
    // The folder path is made absolute before the connection opens, and this is the path DemoData
    // stores.
    const std::string ports = std::filesystem::absolute(PortsFolder(path)).string();
    Connection c(path, false);
    c.InTransaction([&] { DemoData::Fill(c.Db(), ports, scale, largeGrfFiles); });
    std::error_code error;
    // The ports folder is created only after the demo transaction has committed.
    std::filesystem::create_directories(ports, error);
    if (error) throw EDatabaseError("Cannot create the printer ports folder '" + ports + "': " + error.message());
}

void KorvaDatabase::CreateDemo(const std::string& path, int scale, const DatabaseCredentials& credentials)
{
    // Create already cleans up its own failures. This catch removes the new file when filling it
    // fails.
    Create(path, credentials);
    try {
        FillDemo(path, scale);
    } catch (...) {
        RemoveFiles(path);
        throw;
    }
}

std::string KorvaDatabase::PortsFolder(const std::string& path) { return path + ".ports"; }

std::string KorvaDatabase::GrfSamplesFolder(const std::string& path) { return path + ".grf-samples"; }

void KorvaDatabase::SetServerClockOffset(const std::string& path, double days)
{
    SqliteDriver::CheckDatabaseFile(path);
    Connection c(path, false);
    // The offset is written without a surrounding transaction.
    oracle_bridge::SystemObjects::SetServerClockOffset(c.Db(), days);
}
