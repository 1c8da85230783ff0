#pragma once

#include "platform/data/sqlite/SqlNode.h"

namespace oracle_bridge {

// The bridge's own functions and tables carry the prefix korva$. A statement that names any
// of them itself, quoted or not, is refused with EDatabaseError: only the bridge's rewrites
// reach them, so that session state such as the role cannot be set around its checks.
class ReservedNames {
public:
    static void Check(const SqlNodes& nodes);
};

}  // namespace oracle_bridge
