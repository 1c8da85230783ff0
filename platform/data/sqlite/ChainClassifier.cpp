/*
 * Decides what a dotted name means, in Oracle's order of resolution. An unquoted bare SYSDATE or
 * USER without a bracket is a pseudo-column. Otherwise a NEXTVAL or CURRVAL chain of up to three
 * parts is a sequence, unless its head is a qualifier. After that the name is tried as a scope
 * qualifier, then an unaliased SCHEMA.TABLE, then a schema head, and last a bracket after two
 * parts.
 */
#include "platform/data/sqlite/ChainClassifier.h"

#include "platform/data/sqlite/KorvaSchemas.h"

namespace oracle_bridge {

ChainKind ChainClassifier::Classify(const NameChain& chain, bool followedByArguments, const TableScope& scope)
{
    const auto& parts = chain.parts;
    const size_t n = parts.size();
    if (n == 1) {
        const bool pseudo = !chain.quoted[0] && !followedByArguments && (parts[0] == "SYSDATE" || parts[0] == "USER");
        return pseudo ? ChainKind::PseudoColumn : ChainKind::Column;
    }
    const bool qualifier = scope.qualifiers.count(parts[0]) > 0;
    const bool sequence = !chain.quoted.back() && (parts.back() == "NEXTVAL" || parts.back() == "CURRVAL");
    std::string written = parts[0];
    for (size_t i = 1; i < n; ++i) written += "." + parts[i];
    // A chain such as T.SEQ.NEXTVAL whose head T is a qualifier stays a column, and four or more
    // parts fall through.
    if (sequence && !qualifier) {
        if (n == 3) KorvaSchemas::RequireSchema(parts[0], written);
        if (n <= 3) return ChainKind::Sequence;
    }
    if (qualifier) return ChainKind::Column;
    if (n == 3 && scope.unaliasedTables.count(KorvaSchemas::TableName(parts[0], parts[1])))
        return ChainKind::QualifiedColumn;
    if (KorvaSchemas::IsSchema(parts[0])) return ChainKind::Routine;
    // Any three-part name still unresolved here must start with a schema.
    if (n >= 3) KorvaSchemas::RequireSchema(parts[0], written);
    return (n == 2 && followedByArguments) ? ChainKind::Routine : ChainKind::Column;
}

}  // namespace oracle_bridge
