#pragma once

#include "platform/data/sqlite/SqlNode.h"

namespace oracle_bridge {

// Oracle spellings that SQLite writes otherwise: the not-equal operators ^= and ~= become <>,
// and the set operator MINUS becomes EXCEPT.
class OperatorSpelling {
public:
    static void Apply(SqlNodes& nodes);
};

}  // namespace oracle_bridge
