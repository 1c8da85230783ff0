/*
 * Inserts FROM after a leading DELETE whose next significant word is not already FROM; every other
 * statement stays unchanged.
 */
#include "platform/data/sqlite/DeleteWithoutFrom.h"

namespace oracle_bridge {

void DeleteWithoutFrom::Apply(SqlNodes& nodes)
{
    const size_t verb = NextSignificant(nodes, 0);
    if (verb >= nodes.size() || !nodes[verb].IsWord("DELETE")) return;
    const size_t next = NextSignificant(nodes, verb + 1);
    if (next < nodes.size() && nodes[next].IsWord("FROM")) return;
    nodes.insert(nodes.begin() + static_cast<std::ptrdiff_t>(verb) + 1, {SqlNode::Space(), SqlNode::Word("FROM")});
}

}  // namespace oracle_bridge
