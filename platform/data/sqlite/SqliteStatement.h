#pragma once

#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace oracle_bridge {

class StatementCache;

// One prepared SQLite statement of the bridge's own, finalized when it goes out of scope, or
// taken from `cache` and given back to it when one is given. Failures raise EDatabaseError
// with SQLite's message.
class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, std::string_view sql, StatementCache* cache = nullptr);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    sqlite3_stmt* Handle() const { return stmt_; }
    // Steps once; true while a row is ready.
    bool Step();
    // Steps to the end, dropping rows.
    void Run();

    void BindText(int index, std::string_view text);
    void BindInt(int index, long long value);
    void BindBlob(int index, const void* data, int size);

private:
    sqlite3* db_;
    StatementCache* cache_;
    sqlite3_stmt* stmt_ = nullptr;
};

// Runs statements without parameters or results; raises EDatabaseError on failure.
void ExecuteSql(sqlite3* db, const std::string& sql);

}  // namespace oracle_bridge
