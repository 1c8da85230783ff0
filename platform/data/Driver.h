#pragma once

#include "platform/core/Variant.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The engine interface under TDatabase and TQuery. A driver turns a statement text (with
// `:name` parameter markers left in it) into rows or an effect; the data layer above it knows
// nothing of the engine. Every call raises EDatabaseError with the engine's message on failure.
// A connection is not safe for concurrent use: TDatabase serialises every call on it, cursor
// calls included.

// Name without ':', and the value, which the caller keeps alive and unchanged for the call.
using DriverParams = std::vector<std::pair<std::string, const Variant*>>;

struct DriverColumn {
    std::string name;      // as the engine names the result column
    std::string declType;  // declared type ("NUMBER", "VARCHAR2(100)", "DATE", "CLOB", "BLOB"), or "" when computed
    int size = 0;          // declared text length, 0 when unknown
    bool isDate = false;   // the engine knows the column holds dates (declared DATE, or a date expression)
};

// Rows of one open statement, fetched one at a time on request. A cursor keeps giving the
// rows its statement had when it was opened: later writes, commits and rollbacks on its
// connection do not change or break it.
class DriverCursor {
public:
    virtual ~DriverCursor() = default;
    virtual const std::vector<DriverColumn>& Columns() const = 0;
    // Moves to the next row; false once past the last.
    virtual bool Fetch() = 0;
    // Values of the current row; a date column gives a TDateTime, a number an integer or a
    // double, text a string, a blob bytes, NULL a Null variant.
    virtual Variant Value(int column) const = 0;
};

class DriverConnection {
public:
    virtual ~DriverConnection() = default;

    // Runs one statement. Returns a cursor when it produces rows, else null. A statement that
    // fails leaves no partial write behind it. A parameter that the statement names and
    // `params` lacks (compared ignoring case) raises before anything runs.
    virtual std::unique_ptr<DriverCursor> Execute(const std::string& sql, const DriverParams& params) = 0;
    // Like Execute for a statement that must produce rows: one that does not is refused
    // before anything runs.
    virtual std::unique_ptr<DriverCursor> Query(const std::string& sql, const DriverParams& params) = 0;
    // Rows changed by the last statement that returned no rows.
    virtual std::int64_t RowsAffected() const = 0;

    virtual void StartTransaction() = 0;
    virtual void Commit() = 0;
    virtual void Rollback() = 0;
    virtual bool InTransaction() const = 0;

    // Nested units inside or outside a transaction: statements since the matching SavePoint
    // are kept by ReleaseSavePoint and undone by RollbackToSavePoint (which also ends it).
    // Either without an open unit raises EDatabaseError. SavePointGuard pairs them.
    virtual void SavePoint() = 0;
    virtual void ReleaseSavePoint() = 0;
    virtual void RollbackToSavePoint() = 0;

    // The engine's own handle (sqlite3*) and the driver's name ("SQLITE").
    virtual void* NativeHandle() const = 0;
    virtual const char* DriverName() const = 0;
};
