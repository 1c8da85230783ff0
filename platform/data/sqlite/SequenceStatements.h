#pragma once

#include "platform/data/sqlite/SqlNode.h"

#include <string>

namespace oracle_bridge {

// CREATE SEQUENCE [SCHEMA.]NAME [START WITH n] [INCREMENT BY n] [other options ignored] and
// DROP SEQUENCE [SCHEMA.]NAME, kept as rows of the bridge's sequence table korva$sequence.
class SequenceStatements {
public:
    static bool IsSequenceStatement(const SqlNodes& nodes);
    static std::string Translate(const SqlNodes& nodes);
    static constexpr const char* kTableDefinition =
        "CREATE TABLE IF NOT EXISTS korva$sequence (name TEXT PRIMARY KEY, last_value INTEGER NOT NULL, "
        "increment_by INTEGER NOT NULL DEFAULT 1)";
};

}  // namespace oracle_bridge
