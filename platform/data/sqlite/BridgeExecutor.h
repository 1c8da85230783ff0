#pragma once

#include "platform/core/Variant.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;

namespace oracle_bridge {

// Runs Oracle statements through the bridge on a connection set up by SetUpConnection,
// without the data layer: for the database tools, for routine tests and for benchmarks.
// Parameters bind by name, ignoring case; an empty text binds as NULL, as Oracle has it.
// The statements of one translation run as one unit. Failures raise EDatabaseError.
class BridgeExecutor {
public:
    using Params = std::vector<std::pair<std::string, Variant>>;
    struct Result {
        std::vector<std::string> columns;
        std::vector<std::vector<Variant>> rows;  // DATE columns as TDateTime
        std::int64_t rowsAffected = 0;
    };

    static Result Run(sqlite3* db, std::string_view oracleSql, const Params& params = {});
    // Runs a script of statements separated by ';' (blocks and string literals may hold ';').
    static void RunScript(sqlite3* db, std::string_view script);
    // The statements of a script, each without its ';'.
    static std::vector<std::string> SplitScript(std::string_view script);
};

}  // namespace oracle_bridge
