#pragma once

#include "platform/data/sqlite/SqlNode.h"

#include <string>
#include <vector>

namespace oracle_bridge {

// CREATE GLOBAL TEMPORARY TABLE [SCHEMA.]T (columns) [ON COMMIT PRESERVE ROWS]: a table whose
// rows each session sees only for itself, as Oracle keeps them. It becomes a base table
// "korva$temp$SCHEMA.T" holding every session's rows tagged with the session id, the view
// "SCHEMA.T" showing the current session's rows, and INSTEAD OF triggers that insert, update
// and delete through the view. Rows live until deleted (ON COMMIT DELETE ROWS is not kept).
class TemporaryTableStatement {
public:
    static bool IsTemporaryTable(const SqlNodes& nodes);
    static std::vector<std::string> Translate(const SqlNodes& nodes);
};

}  // namespace oracle_bridge
