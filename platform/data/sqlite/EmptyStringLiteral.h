#pragma once

#include "platform/data/sqlite/SqlNode.h"

namespace oracle_bridge {

// '' is NULL in Oracle: every empty string literal becomes NULL.
class EmptyStringLiteral {
public:
    static void Apply(SqlNodes& nodes);
};

}  // namespace oracle_bridge
