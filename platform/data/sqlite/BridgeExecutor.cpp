/*
 * Runs Oracle-dialect text on an SQLite connection. Translate turns it into one or more SQLite
 * statements; each is prepared, bound by parameter name and stepped, and the rows of the last one
 * are collected when the translation returns rows. Writes and multi-statement translations run
 * inside a savepoint that is rolled back on any failure. SplitScript cuts a script into statements
 * token by token, and RunScript hands each of them to Run.
 */
#include "platform/data/sqlite/BridgeExecutor.h"

#include "platform/core/Exceptions.h"
#include "platform/core/TextUtils.h"
#include "platform/data/sqlite/DateFormat.h"
#include "platform/data/sqlite/OracleBridge.h"
#include "platform/data/sqlite/SqlNode.h"
#include "platform/data/sqlite/SqlTokenizer.h"
#include "platform/data/sqlite/SqliteStatement.h"

#include <sqlite3.h>

namespace oracle_bridge {
namespace {

void Bind(sqlite3_stmt* st, const BridgeExecutor::Params& params)
{
    // SQLite numbers parameters from 1. A marker with no match in params is left unbound, which
    // SQLite treats as NULL.
    for (int i = 1; i <= sqlite3_bind_parameter_count(st); ++i) {
        const char* marker = sqlite3_bind_parameter_name(st, i);
        // A nameless marker (a plain '?') cannot be matched and is skipped.
        if (!marker) continue;
        for (const auto& [name, value] : params) {
            // marker + 1 skips the marker's prefix character, so ':ID' matches a param named 'id'.
            if (!SameText(name, marker + 1)) continue;
            switch (value.Type()) {
            case VarType::Null: sqlite3_bind_null(st, i); break;
            // Booleans and integers bind as 64-bit integers; date-times bind as their day count, a
            // double.
            case VarType::Boolean: case VarType::Int32: case VarType::Int64: sqlite3_bind_int64(st, i, value.AsInt64()); break;
            case VarType::Double: case VarType::DateTime: sqlite3_bind_double(st, i, value.AsFloat()); break;
            case VarType::String: {
                const std::string text = value.AsString();
                if (text.empty()) sqlite3_bind_null(st, i);
                else sqlite3_bind_text(st, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
                break;
            }
            case VarType::Bytes: {
                const Bytes b = value.AsBytes();
                sqlite3_bind_blob(st, i, b.data(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
                break;
            }
            }
            // The first param with the name binds, and later ones with the same name are ignored.
            break;
        }
    }
}

Variant ColumnValue(sqlite3_stmt* st, int col, bool date)
{
    switch (sqlite3_column_type(st, col)) {
    case SQLITE_NULL: return Variant::Null();
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        // In a date column a number becomes a TDateTime, once RequireCalendarDay has checked the
        // day count.
        if (date) {
            const double days = sqlite3_column_double(st, col);
            DateFormat::RequireCalendarDay(days);
            return TDateTime(days);
        }
        if (sqlite3_column_type(st, col) == SQLITE_FLOAT) return sqlite3_column_double(st, col);
        return Variant(static_cast<long long>(sqlite3_column_int64(st, col)));
    case SQLITE_BLOB: {
        const auto* p = static_cast<const std::uint8_t*>(sqlite3_column_blob(st, col));
        return Bytes(p, p + sqlite3_column_bytes(st, col));
    }
    default:
        return std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, col)),
                           static_cast<size_t>(sqlite3_column_bytes(st, col)));
    }
}

void Collect(sqlite3_stmt* st, const Translation& t, BridgeExecutor::Result& result, SqliteStatement& stmt)
{
    const int n = sqlite3_column_count(st);
    std::vector<bool> dates(static_cast<size_t>(n));
    for (int c = 0; c < n; ++c) {
        result.columns.emplace_back(sqlite3_column_name(st, c));
        const char* decl = sqlite3_column_decltype(st, c);
        // A column is a date when SQLite declares it DATE or when the translation marked its
        // position, which covers expressions that have no declared type.
        dates[static_cast<size_t>(c)] = (decl && SameText(decl, "DATE")) ||
                                        (static_cast<size_t>(c) < t.dateColumns.size() && t.dateColumns[static_cast<size_t>(c)]);
    }
    // Every row is stepped into memory before Run returns.
    while (stmt.Step()) {
        std::vector<Variant> row;
        for (int c = 0; c < n; ++c) row.push_back(ColumnValue(st, c, dates[static_cast<size_t>(c)]));
        result.rows.push_back(std::move(row));
    }
}

}  // namespace

BridgeExecutor::Result BridgeExecutor::Run(sqlite3* db, std::string_view oracleSql, const Params& params)
{
    const Translation t = Translate(oracleSql);
    Result result;
    // Everything but a plain query runs as one unit, as the data layer runs it; transaction
    // control statements stand alone.
    const std::string first = UpperCase(TrimLeft(t.statements.empty() ? std::string() : t.statements[0]).substr(0, 8));
    const bool control = first.rfind("COMMIT", 0) == 0 || first.rfind("ROLLBACK", 0) == 0 ||
                         first.rfind("BEGIN", 0) == 0 || first.rfind("SAVEPOINT", 0) == 0 || first.rfind("RELEASE", 0) == 0;
    // A single statement that returns rows runs without a savepoint; every other translation that
    // is not transaction control runs inside one.
    const bool unit = !control && (!t.returnsRows || t.statements.size() > 1);
    if (unit) ExecuteSql(db, "SAVEPOINT korva$run");
    try {
        for (size_t i = 0; i < t.statements.size(); ++i) {
            SqliteStatement stmt(db, t.statements[i]);
            // The same params are bound to every statement of the translation.
            Bind(stmt.Handle(), params);
            // Only the last statement's rows are collected; the earlier statements are stepped
            // only for their effect.
            if (t.returnsRows && i + 1 == t.statements.size()) Collect(stmt.Handle(), t, result, stmt);
            else stmt.Run();
        }
    } catch (...) {
        // The result of the rollback is not checked, so the original exception is the one
        // rethrown.
        if (unit) sqlite3_exec(db, "ROLLBACK TO korva$run; RELEASE korva$run;", nullptr, nullptr, nullptr);
        throw;
    }
    if (unit) ExecuteSql(db, "RELEASE korva$run");
    // sqlite3_changes64 counts the rows of the most recent INSERT, UPDATE or DELETE completed on
    // this connection.
    result.rowsAffected = sqlite3_changes64(db);
    return result;
}

std::vector<std::string> BridgeExecutor::SplitScript(std::string_view script)
{
    const std::vector<SqlToken> tokens = SqlTokenizer::Tokenize(script);
    std::vector<std::string> statements;
    std::string current;
    // Depth counts open parentheses, so a ';' inside them never ends a statement.
    int depth = 0;
    bool block = false, significant = false;
    for (const SqlToken& t : tokens) {
        // Only the first significant word can open a block, because significant is true after it.
        if (!significant && t.kind == SqlTokenKind::Word && (SameText(t.text, "BEGIN") || SameText(t.text, "DECLARE")))
            block = true;
        if (t.IsSymbol("(")) ++depth;
        if (t.IsSymbol(")")) --depth;
        bool ends = t.IsSymbol(";") && depth == 0;
        if (ends && block) {
            const std::string soFar = TrimRight(current);
            // Inside a block, a ';' ends the statement only when the text before it ends with END.
            // In 'BEGIN x := 1; END;' the first ';' stays in the text and the second one ends it.
            ends = soFar.size() >= 3 && SameText(soFar.substr(soFar.size() - 3), "END");
        }
        if (ends) {
            // A block keeps its closing ';' and other statements lose theirs. Text with no
            // significant token, such as blanks or comments, is dropped.
            if (significant) statements.push_back(block ? current + ";" : current);
            current.clear();
            block = significant = false;
            continue;
        }
        current += t.text;
        significant = significant || t.IsSignificant();
    }
    // A last statement with no ';' is kept too.
    if (significant) statements.push_back(current);
    return statements;
}

void BridgeExecutor::RunScript(sqlite3* db, std::string_view script)
{
    // Each statement gets its own Run with no parameters. A failure stops the script, and this
    // code does not undo the statements already run.
    for (const std::string& statement : SplitScript(script)) Run(db, statement);
}

}  // namespace oracle_bridge
