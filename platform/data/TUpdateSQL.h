#pragma once

#include "platform/core/Variant.h"
#include "platform/data/TFieldType.h"
#include "platform/data/TSQLLines.h"

#include <vector>

class TQuery;

// The statements that write a query's cached changes: insert, modify and delete. In a
// statement, `:COLUMN` is the record's new value of that column and `:OLD_COLUMN` its value
// as read (names regardless of the case of a to z); a marker naming no column stays unbound,
// which fails the statement. A statement that is empty or holds only comments writes
// nothing, so the change lives in the query's memory only. A statement that changes another
// number of rows than one fails with "Update failed".
class TUpdateSQL {
public:
    TUpdateSQL() = default;
    ~TUpdateSQL();
    TUpdateSQL(const TUpdateSQL&) = delete;
    TUpdateSQL& operator=(const TUpdateSQL&) = delete;

    TSQLLines& ModifySQL() { return sql_[ukModify]; }
    TSQLLines& InsertSQL() { return sql_[ukInsert]; }
    TSQLLines& DeleteSQL() { return sql_[ukDelete]; }
    TSQLLines& SQL(TUpdateKind kind) { return sql_[kind]; }
    const TSQLLines& SQL(TUpdateKind kind) const { return sql_[kind]; }

    // The query whose changes this object writes (set by TQuery::SetUpdateObject).
    TQuery* DataSet() const { return dataSet_; }

    // Whether the statement of `kind` writes anything (it is not empty or comments only).
    bool Writes(TUpdateKind kind) const;
    // Runs the statement of `kind` for one record of the query, on the query's database.
    // Returns false when the statement writes nothing.
    bool Apply(TUpdateKind kind, const std::vector<Variant>& values, const std::vector<Variant>& old);

private:
    friend class TQuery;
    TQuery* dataSet_ = nullptr;
    TSQLLines sql_[3];
};
