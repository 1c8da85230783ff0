/*
 * Registers the session's SQL functions on a connection. All of them share one heap-allocated
 * SessionState, passed as user data and read back through sqlite3_user_data. Only the
 * KORVA$SESSION_ID registration has a destroy callback, so it alone frees the state with the
 * connection. A mutex-guarded global map from connection handle to state lets State(db) reach it
 * outside a function call, and DestroyState removes the entry. Functions that change the session
 * or draw sequence values are SQLITE_DIRECTONLY, so SQLite refuses them inside triggers and views.
 * Exceptions inside them become SQL errors through sqlite3_result_error.
 */
#include "platform/data/sqlite/SessionFunctions.h"

#include "platform/data/sqlite/FunctionArgs.h"

#include "platform/core/Exceptions.h"
#include "platform/core/TDateTime.h"
#include "platform/core/TextUtils.h"
#include "platform/data/sqlite/RoutineCaller.h"

#include "platform/data/sqlite/FunctionArgs.h"
#include "platform/data/sqlite/SqliteStatement.h"
#include "platform/data/sqlite/UserStore.h"

#include <sqlite3.h>

#include <cmath>
#include <mutex>
#include <unordered_map>

namespace oracle_bridge {
namespace {

std::mutex gRegistryMutex;
// Shared by every connection, possibly on different threads, so every access holds gRegistryMutex.
std::unordered_map<sqlite3*, SessionState*> gRegistry;

// SQLite passes only the state pointer, so the entry is found by value rather than by key.
void DestroyState(void* p)
{
    auto* state = static_cast<SessionState*>(p);
    {
        std::lock_guard<std::mutex> lock(gRegistryMutex);
        for (auto it = gRegistry.begin(); it != gRegistry.end(); ++it) {
            if (it->second == state) {
                gRegistry.erase(it);
                break;
            }
        }
    }
    delete state;
}

// The pointer given as user data when Register created the function.
SessionState& StateOf(sqlite3_context* ctx) { return *static_cast<SessionState*>(sqlite3_user_data(ctx)); }

// The offset in days kept in korva$setting; 0 when unset or unreadable.
double ClockOffset(sqlite3* db, StatementCache* cache)
{
    try {
        SqliteStatement st(db, "SELECT value FROM korva$setting WHERE name = ?1", cache);
        st.BindText(1, SessionFunctions::kClockOffsetSetting);
        // No row gives 0, and a NULL value reads as 0.0 through sqlite3_column_double.
        return st.Step() ? sqlite3_column_double(st.Handle(), 0) : 0;
    } catch (const EDatabaseError&) {
        return 0;
    }
}

void Sysdate(sqlite3_context* ctx, int, sqlite3_value**)
{
    const double now = Now().Val + ClockOffset(sqlite3_context_db_handle(ctx), StateOf(ctx).Statements());
    // The time in days becomes seconds, is cut to a whole second and is turned back into days. The
    // 1e-6 keeps a value such as 59.9999999 seconds, which is 60 lost to floating-point error,
    // from dropping a second.
    sqlite3_result_double(ctx, std::floor(now * 86400.0 + 1e-6) / 86400.0);
}

void User(sqlite3_context* ctx, int, sqlite3_value**)
{
    const std::string& user = StateOf(ctx).User();
    // A session with no logged-on user returns NULL, not an empty string.
    if (user.empty()) sqlite3_result_null(ctx);
    else sqlite3_result_text(ctx, user.c_str(), -1, SQLITE_TRANSIENT);
}

void SessionId(sqlite3_context* ctx, int, sqlite3_value**) { sqlite3_result_int64(ctx, StateOf(ctx).SessionId()); }

void SysContext(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    SessionState& s = StateOf(ctx);
    const std::string space = UpperCase(FunctionArgs::RawText(argv[0]));
    const std::string attribute = UpperCase(FunctionArgs::RawText(argv[1]));
    // USERENV is answered from the session itself; an unknown USERENV attribute gives NULL. Every
    // other namespace reads the contexts stored by SetContext.
    if (space == "USERENV") {
        if (attribute == "SESSION_USER" || attribute == "CURRENT_USER") return User(ctx, 0, nullptr);
        if (attribute == "CURRENT_SCHEMA") return sqlite3_result_text(ctx, "KORVA", -1, SQLITE_STATIC);
        if (attribute == "SESSIONID") return sqlite3_result_int64(ctx, s.SessionId());
        return sqlite3_result_null(ctx);
    }
    sqlite3_value* v = s.Context(space, attribute);
    // The value stays owned by the state; sqlite3_result_value copies it into the result.
    if (v) sqlite3_result_value(ctx, v);
    else sqlite3_result_null(ctx);
}

void NextVal(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3* db = sqlite3_context_db_handle(ctx);
    const std::string name = FunctionArgs::RawText(argv[0]);
    try {
        // Increments and reads the sequence in one statement. No returned row means no row has
        // that name.
        SqliteStatement st(db, "UPDATE korva$sequence SET last_value = last_value + increment_by WHERE name = ?1 "
                               "RETURNING last_value",
                          StateOf(ctx).Statements());
        st.BindText(1, name);
        if (!st.Step()) throw EDatabaseError("ORA-02289: sequence " + name + " does not exist");
        const sqlite3_int64 v = sqlite3_column_int64(st.Handle(), 0);
        st.Run();
        // Recorded only after a successful draw, so CURRVAL reflects this session's draws alone.
        StateOf(ctx).SetCurrentValue(name, v);
        sqlite3_result_int64(ctx, v);
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

void CurrVal(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const std::string name = FunctionArgs::RawText(argv[0]);
    std::int64_t v = 0;
    // Before this session's first NEXTVAL on the sequence, this raises ORA-08002 even if other
    // sessions drew values.
    if (StateOf(ctx).CurrentValue(name, v)) return sqlite3_result_int64(ctx, v);
    const std::string message = "ORA-08002: sequence " + name + ".CURRVAL is not yet defined in this session";
    sqlite3_result_error(ctx, message.c_str(), -1);
}

void SetRole(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    try {
        const std::string role = FunctionArgs::RawText(argv[0]);
        // The exact text NONE clears the role; TranslateSetRole upper-cases an unquoted name, so
        // "SET ROLE none" arrives here as NONE.
        if (role == "NONE") {
            StateOf(ctx).SetRole({});
        } else {
            // A NULL second argument means no IDENTIFIED BY was written. The role is stored only
            // after CheckRole returns.
            const bool hasPassword = sqlite3_value_type(argv[1]) != SQLITE_NULL;
            UserStore::CheckRole(sqlite3_context_db_handle(ctx), role, hasPassword ? FunctionArgs::RawText(argv[1]) : std::string(),
                                 hasPassword);
            StateOf(ctx).SetRole(role);
        }
        sqlite3_result_null(ctx);
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

void SetNls(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    try {
        // The parameter name is upper-cased and the value is kept as given; SetNls validates both.
        StateOf(ctx).SetNls(UpperCase(FunctionArgs::RawText(argv[0])), FunctionArgs::RawText(argv[1]));
        sqlite3_result_null(ctx);
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

// One row of the registration table: the SQL name, the argument count (-1 for any) and the SQLite
// flags.
struct Entry {
    const char* name;
    int args;
    int flags;
    void (*fn)(sqlite3_context*, int, sqlite3_value**);
};

}  // namespace

void SessionFunctions::Register(sqlite3* db)
{
    auto* state = new SessionState();
    // The first registration owns the state: SQLite frees it with the connection, or when
    // a later set-up replaces the function.
    const int owner = sqlite3_create_function_v2(db, "KORVA$SESSION_ID", 0, SQLITE_UTF8 | SQLITE_INNOCUOUS, state,
                                                 SessionId, nullptr, nullptr, DestroyState);
    if (owner != SQLITE_OK) {
        delete state;
        throw EDatabaseError(sqlite3_errmsg(db));
    }
    {
        std::lock_guard<std::mutex> lock(gRegistryMutex);
        // A second Register on the same handle replaces this entry with the new state.
        gRegistry[db] = state;
    }
    constexpr int kDirect = SQLITE_UTF8 | SQLITE_DIRECTONLY;
    static constexpr Entry kEntries[] = {
        {"KORVA$SYSDATE", 0, SQLITE_UTF8 | SQLITE_DETERMINISTIC, Sysdate},
        {"KORVA$USER", 0, SQLITE_UTF8, User},
        {"SYS_CONTEXT", 2, SQLITE_UTF8, SysContext},
        {"KORVA$NEXTVAL", 1, kDirect, NextVal},
        {"KORVA$CURRVAL", 1, kDirect, CurrVal},
        {"KORVA$SET_ROLE", 2, kDirect, SetRole},
        {"KORVA$SET_NLS", 2, kDirect, SetNls},
        {"KORVA$FUNC", -1, SQLITE_UTF8, RoutineCaller::CallFunction},
        {"KORVA$PROC", -1, SQLITE_UTF8, RoutineCaller::CallProcedure},
    };
    for (const Entry& e : kEntries)
        sqlite3_create_function_v2(db, e.name, e.args, e.flags, state, e.fn, nullptr, nullptr, nullptr);
}

// The lock covers only the lookup; the reference stays valid until the connection's
// KORVA$SESSION_ID is destroyed.
SessionState& SessionFunctions::State(sqlite3* db)
{
    std::lock_guard<std::mutex> lock(gRegistryMutex);
    const auto it = gRegistry.find(db);
    if (it == gRegistry.end()) throw EDatabaseError("the connection was not set up for the KORVA database");
    return *it->second;
}

}  // namespace oracle_bridge
