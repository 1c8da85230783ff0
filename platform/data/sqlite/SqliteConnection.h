#pragma once

#include "platform/core/Exceptions.h"
#include "platform/data/Driver.h"
#include "platform/data/sqlite/StatementCache.h"

#include <memory>
#include <string>
#include <vector>

namespace oracle_bridge {
struct Translation;
class SessionState;
}

struct sqlite3;
struct sqlite3_stmt;
class SqliteCursor;

// One SQLite connection. Each statement runs inside a savepoint of its own, so that a
// statement made of several SQLite statements is written whole or not at all. An owned
// connection is closed with this object; an attached one is only used. Prepared statements
// are kept for reuse by their text, the bridge's own ones included, while this object lives.
// Once the database file has been removed or replaced, every statement and commit fails
// (what went on would reach only the lost file).
class SqliteConnection : public DriverConnection {
public:
    SqliteConnection(sqlite3* db, bool owned, std::string file);
    ~SqliteConnection() override;
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    std::unique_ptr<DriverCursor> Execute(const std::string& sql, const DriverParams& params) override;
    std::unique_ptr<DriverCursor> Query(const std::string& sql, const DriverParams& params) override;
    std::int64_t RowsAffected() const override { return changes_; }

    void StartTransaction() override;
    void Commit() override;
    void Rollback() override;
    bool InTransaction() const override;

    // Reads the open cursors to their end first: the unit is meant for writes.
    void SavePoint() override;
    void ReleaseSavePoint() override;
    void RollbackToSavePoint() override;

    void* NativeHandle() const override { return db_; }
    const char* DriverName() const override;

    // Used by the cursors.
    void AddCursor(SqliteCursor* cursor);
    void RemoveCursor(SqliteCursor* cursor);
    // Takes back a cursor's statement for reuse.
    void Recycle(sqlite3_stmt* stmt) { cache_.Release(stmt); }
    // The error for the result code `rc`, with the engine's message; Fail raises it.
    EDatabaseError Error(int rc) const;
    [[noreturn]] void Fail(int rc) const;
    // A savepoint without touching the open cursors, for a unit that only reads or has
    // read them already.
    void OpenUnit();
    // The result columns of `stmt`; `dateColumns` marks those known to hold dates (see
    // oracle_bridge::Translation).
    static std::vector<DriverColumn> Describe(sqlite3_stmt* stmt, const std::vector<bool>& dateColumns);

private:
    struct StatementDeleter {
        oracle_bridge::StatementCache* cache;
        void operator()(sqlite3_stmt* stmt) const { cache->Release(stmt); }
    };
    using StatementPtr = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

    // Prepares every statement of the translation before any runs, so that a statement that
    // cannot be read fails with nothing done.
    std::vector<StatementPtr> Prepare(const oracle_bridge::Translation& t);
    std::unique_ptr<DriverCursor> Run(const std::string& sql, const DriverParams& params, bool needRows);
    std::unique_ptr<DriverCursor> RunStatement(sqlite3_stmt* stmt, const DriverParams& params, bool last,
                                               const std::vector<bool>& dateColumns);
    bool RunControl(const std::string& statement);
    // Raises EDatabaseError when the file has been removed or replaced since it was opened.
    void RequireFileInPlace() const;
    // Binds every marker by name; with `inPlace` texts and bytes are read where `params` holds
    // them, which must then stay until the statement has been stepped to its end.
    void Bind(sqlite3_stmt* stmt, const DriverParams& params, bool inPlace) const;
    void BufferCursors();
    void Exec(const std::string& sql);

    sqlite3* db_;
    oracle_bridge::StatementCache cache_;
    oracle_bridge::SessionState* state_ = nullptr;
    bool owned_;
    std::string file_;
    std::int64_t changes_ = 0;
    int savePoints_ = 0;
    bool unitStartedTransaction_ = false;    // the outermost savepoint began the transaction
    std::vector<std::int64_t> unitChanges_;  // total changes when each open savepoint began
    std::vector<SqliteCursor*> cursors_;
};
