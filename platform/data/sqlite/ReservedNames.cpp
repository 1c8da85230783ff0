/*
 * Walks every node, descending into bracketed groups, and throws on the first name whose folded
 * text holds the reserved prefix.
 */
#include "platform/data/sqlite/ReservedNames.h"

#include "platform/core/Exceptions.h"
#include "platform/data/sqlite/KorvaSchemas.h"

namespace oracle_bridge {

void ReservedNames::Check(const SqlNodes& nodes)
{
    for (const SqlNode& n : nodes) {
        if (n.group) {
            Check(n.children);
            continue;
        }
        if (!n.IsName()) continue;
        const std::string name = NameOf(n);
        const std::string folded = FoldIdentifier(name);
        // find, not a prefix test: the prefix is refused anywhere in the name, for example after a
        // schema part.
        if (folded.find(KorvaSchemas::kReservedPrefix) != std::string::npos)
            throw EDatabaseError("ORA-00904: \"" + name + "\": invalid identifier (reserved for the database)");
    }
}

}  // namespace oracle_bridge
