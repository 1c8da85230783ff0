#pragma once

#include "platform/data/sqlite/SqlNode.h"

namespace oracle_bridge {

// DELETE table WHERE ... (Oracle's FROM is optional) becomes DELETE FROM table WHERE ...
class DeleteWithoutFrom {
public:
    static void Apply(SqlNodes& nodes);
};

}  // namespace oracle_bridge
