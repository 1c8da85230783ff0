/*
 * Serves the rows of one prepared statement, turning columns marked as dates into TDateTime
 * values. The constructor takes the first step and describes the columns, and it registers with
 * the connection only while a statement is still live. Fetch hands out buffered rows first, then
 * any error saved while buffering, and only then steps the live statement. Buffer reads every
 * remaining row into memory and finishes the statement. The statement goes back to the
 * connection's cache, or is finalized once Orphan has cut the cursor loose from its connection.
 */
#include "platform/data/sqlite/SqliteCursor.h"

#include "platform/core/Exceptions.h"
#include "platform/core/TDateTime.h"
#include "platform/data/sqlite/DateFormat.h"
#include "platform/data/sqlite/SqliteConnection.h"

#include <sqlite3.h>

#include <cstdio>

namespace {

// "yyyy-mm-dd", optionally followed by " hh:mm" or " hh:mm:ss" (or 'T' in place of the
// blank), as SQLite's own date functions write a date.
bool ParseIsoDate(const std::string& text, TDateTime& out)
{
    DateParts p;
    char sep = 0;
    int n = 0;
    // got counts the filled fields. "yyyy-mm-dd" gives 3, and "yyyy-mm-dd hh:mm" gives 6 (the
    // separator counts), with the seconds left as DateParts holds them.
    const int got = std::sscanf(text.c_str(), "%4d-%2d-%2d%n%c%2d:%2d:%2d", &p.year, &p.month, &p.day, &n, &sep,
                                &p.hour, &p.minute, &p.second);
    if (got < 3) return false;
    if (got > 3 && sep != ' ' && sep != 'T') return false;
    try {
        // EncodeDateTime raises for an impossible date such as month 13; the text is then not
        // taken as an ISO date.
        out = EncodeDateTime(p);
        return true;
    } catch (const Exception&) {
        return false;
    }
}

// A date column's value; one past the calendar fails the fetch as Oracle fails the statement.
Variant DateValue(double days)
{
    oracle_bridge::DateFormat::RequireCalendarDay(days);
    return Variant(TDateTime(days));
}

}  // namespace

SqliteCursor::SqliteCursor(SqliteConnection& connection, sqlite3_stmt* stmt, const std::vector<bool>& dateColumns)
    : connection_(&connection), stmt_(stmt)
{
    // Column types are described after the first step. On an error the statement is recycled
    // before the throw, so a failed cursor leaves nothing registered.
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) columns_ = SqliteConnection::Describe(stmt_, dateColumns);
    if (rc == SQLITE_ROW) {
        onRow_ = true;
    } else if (rc != SQLITE_DONE) {
        const EDatabaseError error = connection_->Error(rc);
        connection_->Recycle(stmt_);
        stmt_ = nullptr;
        throw error;
    } else {
        // With no rows the statement is returned at once; the cursor keeps its columns and Fetch
        // gives false.
        connection_->Recycle(stmt_);
        stmt_ = nullptr;
    }
    // Only cursors holding a live statement are registered, so BufferCursors and Orphan reach only
    // those.
    if (stmt_ != nullptr) connection_->AddCursor(this);
}

SqliteCursor::~SqliteCursor()
{
    Finish();
}

void SqliteCursor::Finish()
{
    if (stmt_ == nullptr) return;
    if (connection_ != nullptr) connection_->Recycle(stmt_);
    else sqlite3_finalize(stmt_);
    stmt_ = nullptr;
    onRow_ = false;
    if (connection_ != nullptr) connection_->RemoveCursor(this);
}

void SqliteCursor::Orphan()
{
    Finish();
    // connection_ is cleared after Finish so that Finish can still recycle through the cache and
    // unregister.
    connection_ = nullptr;
}

bool SqliteCursor::Fetch()
{
    // Buffered rows come before the saved error, so rows read before a failure are still
    // delivered. The error is then raised once, and after it Fetch gives false.
    if (!buffer_.empty()) {
        row_ = std::move(buffer_.front());
        buffer_.pop_front();
        return true;
    }
    if (!error_.empty()) {
        const std::string message = error_;
        error_.clear();
        throw EDatabaseError(message);
    }
    if (stmt_ == nullptr) return false;
    // onRow_ means the statement already stands on a row that has not been read, left by the
    // constructor.
    if (!onRow_) {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_DONE) {
            Finish();
            return false;
        }
        if (rc != SQLITE_ROW) {
            const EDatabaseError error = connection_->Error(rc);
            Finish();
            throw error;
        }
    }
    onRow_ = false;
    // The row is copied into Variants, so Value keeps working after the statement moves on or is
    // finished.
    row_ = ReadRow();
    return true;
}

void SqliteCursor::Buffer()
{
    if (stmt_ == nullptr) return;
    try {
        if (onRow_) buffer_.push_back(ReadRow());
        onRow_ = false;
        for (;;) {
            const int rc = sqlite3_step(stmt_);
            if (rc == SQLITE_DONE) break;
            // Fail throws; the catch keeps only the message, and rows read before it stay in
            // buffer_.
            if (rc != SQLITE_ROW) connection_->Fail(rc);
            buffer_.push_back(ReadRow());
        }
    } catch (const EDatabaseError& e) {
        error_ = e.Message();
    }
    // The statement is always finished here, which removes the cursor from the connection's list.
    Finish();
}

Variant SqliteCursor::Value(int column) const
{
    // Before the first Fetch, row_ is empty, so every index fails.
    if (column < 0 || column >= static_cast<int>(row_.size())) throw EDatabaseError("Column index out of range");
    return row_[static_cast<size_t>(column)];
}

std::vector<Variant> SqliteCursor::ReadRow() const
{
    std::vector<Variant> row;
    row.reserve(columns_.size());
    for (int i = 0; i < static_cast<int>(columns_.size()); ++i) row.push_back(ReadValue(i));
    return row;
}

Variant SqliteCursor::ReadValue(int column) const
{
    const bool isDate = columns_[static_cast<size_t>(column)].isDate;
    switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_INTEGER:
        // An integer in a date column is read as a day number, the same as a float.
        if (isDate) return DateValue(sqlite3_column_double(stmt_, column));
        return Variant(static_cast<long long>(sqlite3_column_int64(stmt_, column)));
    case SQLITE_FLOAT:
        if (isDate) return DateValue(sqlite3_column_double(stmt_, column));
        return Variant(sqlite3_column_double(stmt_, column));
    case SQLITE_TEXT: {
        const char* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        std::string text(p, static_cast<size_t>(sqlite3_column_bytes(stmt_, column)));
        TDateTime date;
        // The ISO form is tried first, then TryStrToDateTime. A text neither can read stays a
        // string.
        if (isDate && (ParseIsoDate(text, date) || TryStrToDateTime(text, date))) return Variant(date);
        return Variant(std::move(text));
    }
    case SQLITE_BLOB: {
        const auto* p = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt_, column));
        const int n = sqlite3_column_bytes(stmt_, column);
        return Variant(Bytes(p, p + n));
    }
    default:
        // SQLITE_NULL, and any other type, gives an empty Variant.
        return Variant();
    }
}
