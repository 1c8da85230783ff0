/*
 * Builds the statement that evaluates the given call only inside its WHERE clause.
 */
#include "platform/data/sqlite/CallStatement.h"

namespace oracle_bridge {

std::string CallStatement::For(const std::string& call)
{
    return "INSERT INTO korva$call (done) SELECT 1 WHERE " + call + " IS NOT NULL";
}

}  // namespace oracle_bridge
