/*
 * Rewrites token text in place and recurses into each bracketed group, so nested subqueries get
 * the same spellings.
 */
#include "platform/data/sqlite/OperatorSpelling.h"

namespace oracle_bridge {

void OperatorSpelling::Apply(SqlNodes& nodes)
{
    for (SqlNode& n : nodes) {
        if (n.group) OperatorSpelling::Apply(n.children);
        else if (n.IsSymbol("^=") || n.IsSymbol("~=")) n.token.text = "<>";
        else if (n.IsWord("MINUS")) n.token.text = "EXCEPT";
    }
}

}  // namespace oracle_bridge
