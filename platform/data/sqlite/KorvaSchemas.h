#pragma once

#include <string>
#include <string_view>

namespace oracle_bridge {

// The five schemas of the KORVA database and how their objects are named in the one SQLite
// file: a table T of the login schema KORVA is the SQLite table T, a table T of another schema
// S is the SQLite table "S.T"; an unqualified name belongs to KORVA. Sequences are named
// S.SEQ whatever the schema. The bridge's own objects carry the prefix korva$, which
// statements sent to the bridge may not use.
class KorvaSchemas {
public:
    static bool IsSchema(std::string_view upperName);
    static constexpr std::string_view kDefaultSchema = "KORVA";
    static constexpr std::string_view kReservedPrefix = "KORVA$";

    // The SQLite table for a schema and a table as Oracle resolves them (unquoted names in
    // upper case): T for KORVA, "S.T" otherwise.
    static std::string TableName(std::string_view schema, std::string_view name);
    // "S.NAME", for sequences.
    static std::string QualifiedName(std::string_view schema, std::string_view name);
    // Raises EDatabaseError naming the schema when it is none of the five.
    static void RequireSchema(std::string_view schema, std::string_view object);
};

}  // namespace oracle_bridge
