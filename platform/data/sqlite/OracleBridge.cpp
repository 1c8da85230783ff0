#include "platform/data/sqlite/OracleBridge.h"

#include <sqlite3.h>

// Placeholder until the bridge is written: statements pass through unchanged.
namespace oracle_bridge {

Translation Translate(std::string_view oracleSql)
{
    Translation t;
    t.statements.emplace_back(oracleSql);
    return t;
}

void SetUpConnection(sqlite3* db)
{
    sqlite3_busy_timeout(db, 5000);
    sqlite3_exec(db, "PRAGMA foreign_keys=ON; PRAGMA case_sensitive_like=ON;", nullptr, nullptr, nullptr);
}

void Logon(sqlite3*, const std::string&, const std::string&) {}

}  // namespace oracle_bridge
