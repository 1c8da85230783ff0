#pragma once

#include "platform/data/sqlite/SqlNode.h"
#include "platform/data/sqlite/TableScope.h"

namespace oracle_bridge {

// Gives every select-list expression without an alias the name Oracle gives it: its text in
// upper case without blanks (SYSDATE, NVL(A,0), KORVA.PKG_KORVA.GET_EMPRESA; NEXTVAL for a
// sequence). Column references and * keep the names SQLite gives them, which are the same.
// Runs on the statement as written, before the rewrites change the expressions. Only the
// queries whose columns can be seen are named: the statement's own, tables of FROM clauses,
// WITH entries; scalar, EXISTS and IN subqueries keep their columns unnamed.
class ResultColumnNames {
public:
    static void Apply(SqlNodes& nodes, const TableScope& scope);
    static std::string OracleName(const SqlNodes& level, const std::vector<size_t>& significant, size_t count);
};

}  // namespace oracle_bridge
