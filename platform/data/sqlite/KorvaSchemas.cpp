/*
 * Holds the fixed list of schema names and builds SQLite names for schema objects from them.
 * Matching is exact and case-sensitive, so callers pass names already in upper case.
 */
#include "platform/data/sqlite/KorvaSchemas.h"

#include "platform/core/Exceptions.h"

#include <array>

namespace oracle_bridge {

bool KorvaSchemas::IsSchema(std::string_view upperName)
{
    // A linear scan over five names; a lower-case 'korva' matches none.
    static constexpr std::array<std::string_view, 5> kSchemas = {"KORVA", "KORVA_FIS", "KORVA_PCP", "KORVA_MAT",
                                                                 "KORVA_VEN"};
    for (std::string_view s : kSchemas)
        if (s == upperName) return true;
    return false;
}

std::string KorvaSchemas::TableName(std::string_view schema, std::string_view name)
{
    // ('KORVA', 'T') gives T, while ('KORVA_FIS', 'T') gives KORVA_FIS.T.
    if (schema == kDefaultSchema) return std::string(name);
    return QualifiedName(schema, name);
}

std::string KorvaSchemas::QualifiedName(std::string_view schema, std::string_view name)
{
    std::string out(schema);
    out += '.';
    out += name;
    return out;
}

void KorvaSchemas::RequireSchema(std::string_view schema, std::string_view object)
{
    if (IsSchema(schema)) return;
    // The message names both the object and the schema that was not found.
    throw EDatabaseError("ORA-00942: table or view does not exist: " + std::string(object) + " (unknown schema " +
                         std::string(schema) + ")");
}

}  // namespace oracle_bridge
