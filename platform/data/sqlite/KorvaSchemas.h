#pragma once

#include <string>
#include <string_view>

namespace oracle_bridge {

// The five schemas of the KORVA database and how their objects are named in the one SQLite
// file: a table T of schema S is the SQLite table "S.T"; an unqualified name belongs to the
// login schema KORVA. The bridge's own objects carry the prefix korva$, which statements
// sent to the bridge may not use.
class KorvaSchemas {
public:
    static bool IsSchema(std::string_view upperName);
    static constexpr std::string_view kDefaultSchema = "KORVA";
    static constexpr std::string_view kReservedPrefix = "KORVA$";

    // "S.T" for a schema and a table as Oracle resolves them (unquoted names in upper case).
    static std::string ObjectName(std::string_view schema, std::string_view name);
    // Raises EDatabaseError naming the schema when it is none of the five.
    static void RequireSchema(std::string_view schema, std::string_view object);
};

}  // namespace oracle_bridge
