#pragma once

#include "platform/data/sqlite/SqlNode.h"
#include "platform/data/sqlite/TableScope.h"

namespace oracle_bridge {

// Rewrites every table reference of a statement: SCHEMA.TABLE and an unqualified TABLE (of the
// login schema) become their SQLite table (KorvaSchemas), DUAL becomes a one-row subquery, and
// an unaliased table keeps its own name as alias so that TABLE.COLUMN still resolves. The
// target of UPDATE and DELETE takes its alias with AS, as SQLite wants it. Table positions are
// those after FROM (of a SELECT or DELETE) and JOIN, INSERT INTO, UPDATE, CREATE/DROP TABLE,
// VIEW and INDEX, the ON of CREATE INDEX, and REFERENCES. Raises EDatabaseError naming an
// unknown schema.
class TableReferences {
public:
    static TableScope Apply(SqlNodes& nodes);
    // The scope that Apply would give, without changing the statement.
    static TableScope Collect(const SqlNodes& nodes);
};

}  // namespace oracle_bridge
