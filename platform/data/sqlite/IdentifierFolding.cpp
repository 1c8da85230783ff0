/*
 * Replaces the text of every word token with FoldIdentifier's result, descending into bracket
 * groups; other token kinds keep their text.
 */
#include "platform/data/sqlite/IdentifierFolding.h"

namespace oracle_bridge {

void IdentifierFolding::Apply(SqlNodes& nodes)
{
    for (SqlNode& n : nodes) {
        if (n.group) IdentifierFolding::Apply(n.children);
        else if (n.IsKind(SqlTokenKind::Word)) n.token.text = FoldIdentifier(n.token.text);
    }
}

}  // namespace oracle_bridge
