#pragma once

#include "platform/data/sqlite/SqlNode.h"

#include <string>
#include <vector>

namespace oracle_bridge {

// An anonymous block BEGIN stmt; stmt; ... END; of procedure calls and DML, in any letter case
// and spacing, becomes one SQLite statement per inner statement, in order. A procedure call
// ([SCHEMA.][PACKAGE.]PROC[(args)]) becomes a CallStatement of KORVA$PROC('NAME'[, args]); NULL; does
// nothing. Anything else PL/SQL (declarations, assignments, control flow, nested blocks,
// COMMIT) is refused with EDatabaseError.
class PlSqlBlock {
public:
    static bool IsBlock(const SqlNodes& nodes);
    static std::vector<std::string> Translate(const SqlNodes& nodes);
    // CALL name(args), Oracle's statement form of one procedure call.
    static std::string TranslateCall(const SqlNodes& nodes, size_t begin, size_t end);
};

}  // namespace oracle_bridge
