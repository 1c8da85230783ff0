#pragma once

#include "platform/data/sqlite/SqlNode.h"
#include "platform/data/sqlite/TableScope.h"

namespace oracle_bridge {

// Rewrites the dotted names of expressions that SQLite cannot resolve itself:
//   SEQ.NEXTVAL, SEQ.CURRVAL           -> KORVA$NEXTVAL('SCHEMA.SEQ'), KORVA$CURRVAL(...)
//   SCHEMA.PKG.FUNC, SCHEMA.PKG.FUNC(a) -> KORVA$FUNC('SCHEMA.PKG.FUNC'[, a])
//   SYSDATE, USER                       -> KORVA$SYSDATE(), KORVA$USER()
//   SCHEMA.TABLE.COL                    -> TABLE.COL (the table's own alias)
// Runs after TableReferences, whose scope tells table aliases from schemas.
class NameReferences {
public:
    static void Apply(SqlNodes& nodes, const TableScope& scope);
    // A routine call as KORVA$FUNC or KORVA$PROC with the routine's name and arguments.
    static SqlNodes RoutineCall(std::string_view function, const std::string& routine, const SqlNodes* arguments);
    static std::string JoinedName(const NameChain& chain);
};

}  // namespace oracle_bridge
