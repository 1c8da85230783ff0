/*
 * Replaces each string token whose text is exactly two quotes with the word NULL, at every bracket
 * depth, in place.
 */
#include "platform/data/sqlite/EmptyStringLiteral.h"

namespace oracle_bridge {
namespace {

void EmptyLevel(SqlNodes& n)
{
    for (SqlNode& node : n) {
        if (node.group) EmptyLevel(node.children);
        else if (node.IsKind(SqlTokenKind::String) && node.token.text == "''") node = SqlNode::Word("NULL");
    }
}

}  // namespace

void EmptyStringLiteral::Apply(SqlNodes& nodes) { EmptyLevel(nodes); }

}  // namespace oracle_bridge
