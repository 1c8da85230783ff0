#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace oracle_bridge {

// Prepared statements of one connection kept for reuse, by their SQL text. A statement is
// handed out to one user at a time: while a cursor or a running routine holds it, another
// request for the same text gets a statement of its own. A statement given back is reset and
// its bindings cleared, so it holds no lock and no bound value. SQLite prepares a kept
// statement again by itself when the schema changes, and every run reads the data anew.
// Guarded by the connection's own mutex; must be emptied before the connection closes.
class StatementCache {
public:
    explicit StatementCache(sqlite3* db);
    ~StatementCache();
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    // A statement for the first statement of `sql`; `tail` (when given) receives where the
    // rest of the text starts, as sqlite3_prepare_v2 has it. Null for a text of blanks and
    // comments. Returns the SQLite result code; on failure nothing is handed out.
    int Acquire(std::string_view sql, sqlite3_stmt** out, const char** tail);
    // Takes back a statement from Acquire; a full cache is emptied first.
    void Release(sqlite3_stmt* stmt);
    // Finalises every kept statement.
    void Clear();

    static constexpr std::size_t kCapacity = 128;

private:
    void ClearLocked();

    sqlite3* db_;
    std::unordered_map<std::string, std::vector<sqlite3_stmt*>> idle_;
    std::size_t kept_ = 0;
};

}  // namespace oracle_bridge
