#pragma once

#include "platform/core/Exceptions.h"
#include "platform/data/Driver.h"

#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
class SqliteCursor;

// One SQLite connection. Each statement runs inside a savepoint of its own, so that a
// statement made of several SQLite statements is written whole or not at all. An owned
// connection is closed with this object; an attached one is only used.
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

    void SavePoint() override;
    void ReleaseSavePoint() override;
    void RollbackToSavePoint() override;

    void* NativeHandle() const override { return db_; }
    const char* DriverName() const override;

    // Used by the cursors.
    void AddCursor(SqliteCursor* cursor);
    void RemoveCursor(SqliteCursor* cursor);
    // The error for the result code `rc`, with the engine's message; Fail raises it.
    EDatabaseError Error(int rc) const;
    [[noreturn]] void Fail(int rc) const;

private:
    std::unique_ptr<DriverCursor> Run(const std::string& sql, const DriverParams& params, bool needRows);
    std::unique_ptr<DriverCursor> RunStatement(sqlite3_stmt* stmt, const DriverParams& params, bool last,
                                               bool needRows, const std::vector<bool>& dateColumns);
    bool RunControl(const std::string& statement);
    void Bind(sqlite3_stmt* stmt, const DriverParams& params) const;
    void BufferCursors();
    void Exec(const std::string& sql);

    sqlite3* db_;
    bool owned_;
    std::string file_;
    std::int64_t changes_ = 0;
    int savePoints_ = 0;
    bool unitStartedTransaction_ = false;    // the outermost savepoint began the transaction
    std::vector<std::int64_t> unitChanges_;  // total changes when each open savepoint began
    std::vector<SqliteCursor*> cursors_;
};
