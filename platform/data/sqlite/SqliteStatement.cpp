/*
 * Wraps one prepared statement. It is either prepared directly and finalized on destruction, or
 * taken from a StatementCache and released back to it. Every SQLite failure becomes an
 * EDatabaseError carrying the connection's message. ExecuteSql runs whole texts that need no
 * bindings through sqlite3_exec.
 */
#include "platform/data/sqlite/SqliteStatement.h"

#include "platform/core/Exceptions.h"
#include "platform/data/sqlite/StatementCache.h"

#include <sqlite3.h>

namespace oracle_bridge {

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql, StatementCache* cache) : db_(db), cache_(cache)
{
    const int rc = cache_ != nullptr ? cache_->Acquire(sql, &stmt_, nullptr)
                                     : sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr);
    if (rc != SQLITE_OK) {
        const std::string message = sqlite3_errmsg(db);
        // After a failed prepare or Acquire, stmt_ is null, and sqlite3_finalize does nothing with
        // null.
        sqlite3_finalize(stmt_);
        throw EDatabaseError(message);
    }
}

SqliteStatement::~SqliteStatement()
{
    if (cache_ != nullptr) cache_->Release(stmt_);
    else sqlite3_finalize(stmt_);
}

bool SqliteStatement::Step()
{
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // Any code other than ROW or DONE is a failure, with the connection's latest message.
    throw EDatabaseError(sqlite3_errmsg(db_));
}

void SqliteStatement::Run()
{
    while (Step()) {
    }
}

void SqliteStatement::BindText(int index, std::string_view text)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes at once, so the caller's string_view need not
    // outlive the binding.
    sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void SqliteStatement::BindInt(int index, long long value) { sqlite3_bind_int64(stmt_, index, value); }

void SqliteStatement::BindBlob(int index, const void* data, int size)
{
    sqlite3_bind_blob(stmt_, index, data, size, SQLITE_TRANSIENT);
}

void ExecuteSql(sqlite3* db, const std::string& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        // sqlite3_exec may leave the error string null; the handle's message is used then.
        const std::string message = error ? error : sqlite3_errmsg(db);
        sqlite3_free(error);
        throw EDatabaseError(message);
    }
}

}  // namespace oracle_bridge
