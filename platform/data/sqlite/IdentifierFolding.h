#pragma once

#include "platform/data/sqlite/SqlNode.h"

namespace oracle_bridge {

// Unquoted words fold to upper case, so that result columns carry the names Oracle gives
// them (select codigo_empresa gives CODIGO_EMPRESA). Quoted identifiers, strings and
// parameter markers stay as written.
class IdentifierFolding {
public:
    static void Apply(SqlNodes& nodes);
};

}  // namespace oracle_bridge
