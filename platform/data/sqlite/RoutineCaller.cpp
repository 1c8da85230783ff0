/*
 * Runs a stored routine for SQLite: the first argument names it and the rest are its arguments.
 * Call reads the routine from KORVA_ROTINA, checks its kind and argument count, maps parameter
 * names to argument values and runs the translated body with its :NAME markers bound. A function
 * returns the first column of its last statement's first row. The two DBMS_SESSION procedures act
 * directly on the session state taken from the function's user data. The call depth is capped, and
 * every exception becomes an SQLite error.
 */
#include "platform/data/sqlite/RoutineCaller.h"

#include "platform/data/sqlite/FunctionArgs.h"

#include "platform/core/Exceptions.h"
#include "platform/core/TextUtils.h"
#include "platform/data/sqlite/KorvaSchemas.h"
#include "platform/data/sqlite/SessionState.h"
#include "platform/data/sqlite/SqliteStatement.h"

#include <sqlite3.h>

#include <map>
#include <vector>

namespace oracle_bridge {
namespace {

// Routine bodies may call routines, re-entering SQLite each time; the cap stops runaway recursion.
constexpr int kMaxDepth = 32;

// One KORVA_ROTINA row: TIPO FUNCTION marks a function, PARAMETROS is a comma list of names, CORPO
// the body text.
struct Routine {
    std::string name;
    bool function = false;
    std::vector<std::string> parameters;
    std::string body;
};

std::string ColumnText(sqlite3_stmt* st, int col)
{
    const unsigned char* t = sqlite3_column_text(st, col);
    // A NULL column reads as an empty string.
    return t ? reinterpret_cast<const char*>(t) : "";
}

bool Find(sqlite3* db, StatementCache* cache, const std::string& name, Routine& out)
{
    SqliteStatement st(db, "SELECT TIPO, PARAMETROS, CORPO FROM KORVA_ROTINA WHERE NOME = ?1", cache);
    st.BindText(1, name);
    if (!st.Step()) return false;
    out.name = name;
    out.function = UpperCase(Trim(ColumnText(st.Handle(), 0))) == "FUNCTION";
    // Blank entries such as the middle one of "A,,B" are dropped; names are upper-cased to match
    // the upper-cased markers in Bind.
    for (const std::string& p : Split(ColumnText(st.Handle(), 1), ',')) {
        const std::string trimmed = UpperCase(Trim(p));
        if (!trimmed.empty()) out.parameters.push_back(trimmed);
    }
    out.body = ColumnText(st.Handle(), 2);
    return true;
}

Routine Lookup(sqlite3* db, StatementCache* cache, const std::string& name)
{
    Routine r;
    if (Find(db, cache, name, r)) return r;
    const size_t dot = name.find('.');
    const std::string first = name.substr(0, dot);
    // When the first part is no known schema, the name is tried again under the default schema;
    // with no dot, substr takes the whole name.
    if (!KorvaSchemas::IsSchema(first) && Find(db, cache, std::string(KorvaSchemas::kDefaultSchema) + "." + name, r)) return r;
    throw EDatabaseError("PLS-00201: identifier '" + name + "' must be declared");
}

// Binds each :NAME of the statement to the argument of the parameter of that name.
void Bind(sqlite3_stmt* st, const std::map<std::string, sqlite3_value*>& args)
{
    for (int i = 1; i <= sqlite3_bind_parameter_count(st); ++i) {
        const char* marker = sqlite3_bind_parameter_name(st, i);
        if (!marker) continue;
        // marker + 1 skips the marker's lead character. A marker with no parameter of that name
        // stays unbound, which SQLite reads as NULL.
        const auto it = args.find(UpperCase(marker + 1));
        if (it != args.end()) sqlite3_bind_value(st, i, it->second);
    }
}

// Runs the body; for a function, hands its first value to `ctx`.
void RunBody(sqlite3_context* ctx, SessionState& state, const Routine& r, const std::map<std::string, sqlite3_value*>& args)
{
    sqlite3* db = sqlite3_context_db_handle(ctx);
    const Translation& t = state.BodyTranslation(r.body);
    bool resultSet = false;
    for (size_t i = 0; i < t.statements.size(); ++i) {
        SqliteStatement st(db, t.statements[i], state.Statements());
        Bind(st.Handle(), args);
        const bool last = i + 1 == t.statements.size();
        // Only the first row of the last statement counts; a function whose last statement yields
        // no row returns NULL.
        if (r.function && last && st.Step()) {
            sqlite3_result_value(ctx, sqlite3_column_value(st.Handle(), 0));
            resultSet = true;
        }
        st.Run();
    }
    if (!resultSet) sqlite3_result_null(ctx);
}

void Builtin(sqlite3_context* ctx, SessionState& state, const std::string& name, int argc, sqlite3_value** argv)
{
    // argc here no longer counts the routine name. Namespace and attribute are upper-cased, and
    // the value is kept as given.
    if (name == "DBMS_SESSION.SET_CONTEXT" && argc == 3) {
        state.SetContext(UpperCase(FunctionArgs::RawText(argv[0])), UpperCase(FunctionArgs::RawText(argv[1])), argv[2]);
    } else if (name == "DBMS_SESSION.SET_NLS" && argc == 2) {
        std::string value = FunctionArgs::RawText(argv[1]);
        // A value wrapped in single quotes loses them and has doubled quotes halved: 'O''X'
        // becomes O'X.
        if (value.size() >= 2 && value.front() == '\'' && value.back() == '\'')
            value = ReplaceAll(value.substr(1, value.size() - 2), "''", "'");
        state.SetNls(UpperCase(FunctionArgs::RawText(argv[0])), value);
    } else {
        throw EDatabaseError("PLS-00306: wrong number or types of arguments in call to '" + name + "'");
    }
    sqlite3_result_null(ctx);
}

bool IsBuiltin(const std::string& name)
{
    return name == "DBMS_SESSION.SET_CONTEXT" || name == "DBMS_SESSION.SET_NLS";
}

void Call(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool asFunction)
{
    sqlite3* db = sqlite3_context_db_handle(ctx);
    SessionState& state = *static_cast<SessionState*>(sqlite3_user_data(ctx));
    const std::string name = argc > 0 ? FunctionArgs::RawText(argv[0]) : std::string();
    // Builtins are checked first, and only for procedure calls, so a stored procedure of the same
    // name is never reached.
    if (!asFunction && IsBuiltin(name)) return Builtin(ctx, state, name, argc - 1, argv + 1);
    const Routine r = Lookup(db, state.Statements(), name);
    if (r.function != asFunction) {
        throw EDatabaseError(asFunction ? "ORA-06553: PLS-222: no function with name '" + name + "' exists"
                                        : "PLS-00221: '" + name + "' is not a procedure or is undefined");
    }
    // argc - 1 leaves out the routine name.
    if (static_cast<size_t>(argc - 1) != r.parameters.size())
        throw EDatabaseError("PLS-00306: wrong number or types of arguments in call to '" + name + "'");
    std::map<std::string, sqlite3_value*> args;
    // If a parameter name repeats, the later argument wins.
    for (size_t i = 0; i < r.parameters.size(); ++i) args[r.parameters[i]] = argv[i + 1];
    if (state.CallDepth() >= kMaxDepth)
        throw EDatabaseError("ORA-00036: maximum number of recursive SQL levels (32) exceeded in '" + name + "'");
    ++state.CallDepth();
    // The guard lowers the depth however RunBody leaves, an exception included, so a failed call
    // does not leave the count raised.
    struct DepthGuard {
        int& d;
        ~DepthGuard() { --d; }
    } guard{state.CallDepth()};
    RunBody(ctx, state, r, args);
}

void Guarded(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool asFunction)
{
    // Exceptions must not cross SQLite's C callbacks, so each one becomes the function's error
    // text, for example the PLS-00201 message.
    try {
        Call(ctx, argc, argv, asFunction);
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

}  // namespace

void RoutineCaller::CallFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) { Guarded(ctx, argc, argv, true); }

void RoutineCaller::CallProcedure(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    Guarded(ctx, argc, argv, false);
}

}  // namespace oracle_bridge
