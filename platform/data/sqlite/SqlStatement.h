#pragma once

#include "platform/data/sqlite/SqlNode.h"

#include <string>
#include <vector>

namespace oracle_bridge {

// Translates one SQL statement (query, DML or DDL) by running every rewrite over it, in an
// order where each sees what it needs: result names and date columns on the text as written,
// then table references, names in expressions, literals, operator spellings and identifier
// case. The statement must already have passed ReservedNames.
class SqlStatement {
public:
    struct Result {
        std::string sql;
        std::vector<bool> dateColumns;
    };
    // `nameResults`: give unaliased expressions their Oracle names (off for the bridge's own
    // statements, whose results nobody reads).
    static Result Translate(SqlNodes nodes, bool nameResults = true);
};

}  // namespace oracle_bridge
