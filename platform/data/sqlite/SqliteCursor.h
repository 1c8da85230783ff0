#pragma once

#include "platform/data/Driver.h"

#include <deque>
#include <string>
#include <vector>

struct sqlite3_stmt;
class SqliteConnection;

// The rows of one prepared SQLite statement. The statement takes its first step when the
// cursor is made, so that its errors (a lock held past the busy time-out among them) reach the
// opening. Before its connection writes or rolls back, the connection asks every open cursor
// to Buffer() its remaining rows, which keeps the rows as they were when the cursor opened.
class SqliteCursor : public DriverCursor {
public:
    // Takes ownership of `stmt` and gives it back to the connection for reuse once read to
    // its end or closed; raises EDatabaseError when the first step fails. The columns are
    // read after that step: a kept statement is prepared again by it when the schema changed
    // since, and may then have other columns.
    SqliteCursor(SqliteConnection& connection, sqlite3_stmt* stmt, const std::vector<bool>& dateColumns);
    ~SqliteCursor() override;
    SqliteCursor(const SqliteCursor&) = delete;
    SqliteCursor& operator=(const SqliteCursor&) = delete;

    const std::vector<DriverColumn>& Columns() const override { return columns_; }
    bool Fetch() override;
    Variant Value(int column) const override;

    // Reads every remaining row into memory and gives the statement back. A failure while
    // reading is kept and raised by the Fetch that reaches it.
    void Buffer();
    // The connection is going away: the statement is finalised and the cursor ends.
    void Orphan();

private:
    std::vector<Variant> ReadRow() const;
    Variant ReadValue(int column) const;
    void Finish();

    SqliteConnection* connection_;
    sqlite3_stmt* stmt_;
    std::vector<DriverColumn> columns_;
    bool onRow_ = false;  // the statement stands on a row not yet handed out
    std::deque<std::vector<Variant>> buffer_;
    std::string error_;
    std::vector<Variant> row_;
};
