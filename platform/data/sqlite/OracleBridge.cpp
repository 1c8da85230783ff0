#include "platform/data/sqlite/OracleBridge.h"

#include "platform/core/Exceptions.h"
#include "platform/data/sqlite/BuiltinFunctions.h"
#include "platform/data/sqlite/PlSqlBlock.h"
#include "platform/data/sqlite/ReservedNames.h"
#include "platform/data/sqlite/SequenceStatements.h"
#include "platform/data/sqlite/SessionFunctions.h"
#include "platform/data/sqlite/SessionStatements.h"
#include "platform/data/sqlite/SqlStatement.h"
#include "platform/data/sqlite/TemporaryTableStatement.h"
#include "platform/data/sqlite/UserStore.h"

#include <sqlite3.h>

#include <mutex>
#include <unordered_map>

namespace oracle_bridge {
namespace {

// Drops one trailing ';'; any other ';' at the top level is Oracle's "invalid character".
void StripTerminator(SqlNodes& nodes)
{
    const size_t last = PrevSignificant(nodes, nodes.size());
    if (last != kNone && nodes[last].IsSymbol(";")) nodes.erase(nodes.begin() + static_cast<std::ptrdiff_t>(last));
    for (const SqlNode& n : nodes)
        if (n.IsSymbol(";")) throw EDatabaseError("ORA-00911: invalid character (one statement at a time)");
}

// PRAGMA name: a reading of the stand-in's SQLite settings, for diagnostics. A pragma that
// sets something (PRAGMA name = value, PRAGMA name(value)) is refused like any statement
// Oracle does not know.
bool IsPragmaRead(const SqlNodes& nodes)
{
    size_t words = 0;
    for (const SqlNode& n : nodes) {
        if (!n.IsSignificant()) continue;
        if (!n.IsKind(SqlTokenKind::Word)) return false;
        ++words;
    }
    return words == 2;
}

Translation Sql(SqlNodes nodes, bool query)
{
    StripTerminator(nodes);
    SqlStatement::Result r = SqlStatement::Translate(std::move(nodes));
    Translation t;
    t.statements.push_back(std::move(r.sql));
    t.returnsRows = query;
    if (query) t.dateColumns = std::move(r.dateColumns);
    return t;
}

Translation TranslateText(std::string_view oracleSql)
{
    SqlNodes nodes = ParseSql(oracleSql);
    ReservedNames::Check(nodes);
    const size_t first = NextSignificant(nodes, 0);
    if (first >= nodes.size()) throw EDatabaseError("ORA-00900: invalid SQL statement (empty)");
    const SqlNode& verb = nodes[first];
    Translation t;
    if (PlSqlBlock::IsBlock(nodes)) {
        t.statements = PlSqlBlock::Translate(nodes);
    } else if (verb.IsWord("CALL")) {
        StripTerminator(nodes);
        t.statements.push_back(PlSqlBlock::TranslateCall(nodes, NextSignificant(nodes, first + 1), nodes.size()));
    } else if (SessionStatements::IsSetRole(nodes)) {
        t.statements.push_back(SessionStatements::TranslateSetRole(nodes));
    } else if (SessionStatements::IsAlterSession(nodes)) {
        t.statements = SessionStatements::TranslateAlterSession(nodes);
    } else if (SequenceStatements::IsSequenceStatement(nodes)) {
        StripTerminator(nodes);
        t.statements.push_back(SequenceStatements::Translate(nodes));
    } else if (TemporaryTableStatement::IsTemporaryTable(nodes)) {
        StripTerminator(nodes);
        t.statements = TemporaryTableStatement::Translate(nodes);
    } else if (verb.IsWord("PRAGMA") && IsPragmaRead(nodes)) {
        t.statements.push_back(PrintSql(nodes));
        t.returnsRows = true;
    } else if (verb.IsAnyWord({"SELECT", "WITH"})) {
        return Sql(std::move(nodes), true);
    } else if (verb.IsAnyWord({"INSERT", "UPDATE", "DELETE", "CREATE", "DROP", "ALTER", "COMMIT", "ROLLBACK",
                               "SAVEPOINT"})) {
        return Sql(std::move(nodes), false);
    } else {
        throw EDatabaseError("ORA-00900: invalid SQL statement (syntax error near \"" + PrintSql({verb}) + "\")");
    }
    return t;
}

}  // namespace

// The modules send the same few hundred texts again and again (every label of a run sends the
// same statements), so translations are kept, by text, up to a bound.
Translation Translate(std::string_view oracleSql)
{
    static std::mutex mutex;
    static std::unordered_map<std::string, Translation> cache;
    constexpr size_t kMaxEntries = 1024;
    const std::string key(oracleSql);
    {
        std::lock_guard<std::mutex> lock(mutex);
        const auto it = cache.find(key);
        if (it != cache.end()) return it->second;
    }
    Translation t = TranslateText(oracleSql);
    std::lock_guard<std::mutex> lock(mutex);
    if (cache.size() >= kMaxEntries) cache.clear();
    cache.emplace(key, t);
    return t;
}

void SetUpConnection(sqlite3* db)
{
    sqlite3_busy_timeout(db, 5000);
    sqlite3_exec(db, "PRAGMA foreign_keys=ON; PRAGMA case_sensitive_like=ON;",
                 nullptr, nullptr, nullptr);
    // WAL cannot be set on a read-only or in-memory database; those keep their journal mode.
    sqlite3_exec(db, "PRAGMA journal_mode=WAL;", nullptr, nullptr, nullptr);
    SessionFunctions::Register(db);
    BuiltinFunctions::Register(db);
}

void Logon(sqlite3* db, const std::string& user, const std::string& password)
{
    const std::string name = UserStore::CheckLogin(db, user, password);
    SessionFunctions::State(db).SetUser(name);
}

}  // namespace oracle_bridge
