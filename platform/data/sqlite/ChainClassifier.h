#pragma once

#include "platform/data/sqlite/SqlNode.h"
#include "platform/data/sqlite/TableScope.h"

namespace oracle_bridge {

// What a dotted name in an expression stands for, as Oracle resolves it.
enum class ChainKind {
    Column,           // COL, ALIAS.COL, or a name SQLite resolves as it stands
    QualifiedColumn,  // SCHEMA.TABLE.COL of an unaliased table
    Sequence,         // [SCHEMA.]SEQ.NEXTVAL or .CURRVAL
    Routine,          // SCHEMA.[PACKAGE.]ROUTINE, or PACKAGE.ROUTINE(...)
    PseudoColumn,     // SYSDATE, USER
};

class ChainClassifier {
public:
    // `followedByArguments`: a bracket follows the name. Raises EDatabaseError naming the
    // schema of a three-part name that is neither a KORVA schema nor a table of the scope.
    static ChainKind Classify(const NameChain& chain, bool followedByArguments, const TableScope& scope);
};

}  // namespace oracle_bridge
