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

using DriverParams = std::vector<std::pair<std::string, Variant>>;  // name without ':', value

struct DriverColumn {
    std::string name;      // as the engine names the result column
    std::string declType;  // declared type ("NUMBER", "VARCHAR2(100)", "DATE", "CLOB", "BLOB"), or "" when computed
    int size = 0;          // declared text length, 0 when unknown
};

// Rows of one open statement, fetched one at a time on request. A cursor stays usable after
// a commit or a rollback on its connection.
class DriverCursor {
public:
    virtual ~DriverCursor() = default;
    virtual const std::vector<DriverColumn>& Columns() const = 0;
    // Moves to the next row; false once past the last.
    virtual bool Fetch() = 0;
    // Values of the current row; a DATE column gives a TDateTime, NUMBER an integer or a double.
    virtual Variant Value(int column) const = 0;
};

class DriverConnection {
public:
    virtual ~DriverConnection() = default;

    // Runs one statement. Returns a cursor when it produces rows, else null. A statement that
    // fails leaves no partial write behind it.
    virtual std::unique_ptr<DriverCursor> Execute(const std::string& sql, const DriverParams& params) = 0;
    // Rows changed by the last statement that returned no rows.
    virtual std::int64_t RowsAffected() const = 0;

    virtual void StartTransaction() = 0;
    virtual void Commit() = 0;
    virtual void Rollback() = 0;
    virtual bool InTransaction() const = 0;
};
