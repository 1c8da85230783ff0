#include "platform/data/sqlite/StatementCache.h"

#include <sqlite3.h>

#include <mutex>

namespace oracle_bridge {
namespace {

// The connection's mutex as a lockable; a connection opened without one locks nothing.
class ConnectionLock {
public:
    explicit ConnectionLock(sqlite3* db) : mutex_(sqlite3_db_mutex(db)) { sqlite3_mutex_enter(mutex_); }
    ~ConnectionLock() { sqlite3_mutex_leave(mutex_); }
    ConnectionLock(const ConnectionLock&) = delete;
    ConnectionLock& operator=(const ConnectionLock&) = delete;

private:
    sqlite3_mutex* mutex_;
};

}  // namespace

StatementCache::StatementCache(sqlite3* db) : db_(db) {}

StatementCache::~StatementCache()
{
    // Its connection clears the cache before it closes the handle, which is gone by now: an
    // empty cache must not touch it (not even its mutex).
    if (!idle_.empty()) Clear();
}

int StatementCache::Acquire(std::string_view sql, sqlite3_stmt** out, const char** tail)
{
    *out = nullptr;
    {
        ConnectionLock lock(db_);
        const auto it = idle_.find(std::string(sql));
        if (it != idle_.end() && !it->second.empty()) {
            // A statement is kept under its whole text, so it covers all of `sql`.
            *out = it->second.back();
            it->second.pop_back();
            --kept_;
            if (tail != nullptr) *tail = sql.data() + sql.size();
            return SQLITE_OK;
        }
    }
    const int rc = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), out, tail);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(*out);
        *out = nullptr;
    }
    return rc;
}

void StatementCache::Release(sqlite3_stmt* stmt)
{
    if (stmt == nullptr) return;
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    const char* text = sqlite3_sql(stmt);
    ConnectionLock lock(db_);
    if (text == nullptr) {
        sqlite3_finalize(stmt);
        return;
    }
    // Full: start afresh rather than keep the texts of long ago for good.
    if (kept_ >= kCapacity) ClearLocked();
    idle_[text].push_back(stmt);
    ++kept_;
}

void StatementCache::Clear()
{
    ConnectionLock lock(db_);
    ClearLocked();
}

void StatementCache::ClearLocked()
{
    for (auto& [text, statements] : idle_) {
        for (sqlite3_stmt* stmt : statements) sqlite3_finalize(stmt);
    }
    idle_.clear();
    kept_ = 0;
}

}  // namespace oracle_bridge
