/*
 * Wraps the SQLite argument and result calls used by the bridge's SQL functions. Each function is
 * registered with the SessionState as its user data, which State recovers, so that Text can read
 * the session's decimal character. Results map empty text to NULL and whole numbers to integers.
 */
#include "platform/data/sqlite/FunctionArgs.h"

#include "platform/data/sqlite/NumberFormat.h"
#include "platform/data/sqlite/SessionState.h"

#include <sqlite3.h>

#include <cmath>
#include <exception>

namespace oracle_bridge {

bool FunctionArgs::IsNull(sqlite3_value* v) { return sqlite3_value_type(v) == SQLITE_NULL; }

bool FunctionArgs::IsNumber(sqlite3_value* v)
{
    const int t = sqlite3_value_type(v);
    return t == SQLITE_INTEGER || t == SQLITE_FLOAT;
}

double FunctionArgs::Number(sqlite3_value* v) { return sqlite3_value_double(v); }

std::string FunctionArgs::RawText(sqlite3_value* v)
{
    const unsigned char* t = sqlite3_value_text(v);
    // The text is fetched before the byte count, so the count refers to the UTF-8 form just
    // produced; a null pointer, as for NULL, gives an empty string.
    return t ? std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_value_bytes(v))) : std::string();
}

SessionState& FunctionArgs::State(sqlite3_context* ctx) { return *static_cast<SessionState*>(sqlite3_user_data(ctx)); }

std::string FunctionArgs::Text(sqlite3_context* ctx, sqlite3_value* v)
{
    // Numbers skip SQLite's own conversion: 0.5 with a comma decimal gives ',5' through
    // NumberFormat::Plain.
    if (IsNumber(v)) return NumberFormat::Plain(sqlite3_value_double(v), State(ctx).DecimalSeparator());
    const unsigned char* t = sqlite3_value_text(v);
    return t ? std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_value_bytes(v))) : std::string();
}

void FunctionArgs::ResultText(sqlite3_context* ctx, const std::string& text)
{
    // Empty text is NULL, as Oracle treats ''; SQLITE_TRANSIENT makes SQLite copy the bytes before
    // `text` goes away.
    if (text.empty()) sqlite3_result_null(ctx);
    else sqlite3_result_text(ctx, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void FunctionArgs::ResultNumber(sqlite3_context* ctx, double value)
{
    // Only whole values below 9e15 in magnitude become integers, well inside the range a double
    // holds exactly: 3.0 gives 3, while 3.5 and 1e16 stay reals.
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 9.0e15)
        sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(value));
    else
        sqlite3_result_double(ctx, value);
}

void FunctionArgs::ResultError(sqlite3_context* ctx, const std::exception& e) { sqlite3_result_error(ctx, e.what(), -1); }

std::vector<size_t> FunctionArgs::CharOffsets(std::string_view s)
{
    std::vector<size_t> offsets;
    for (size_t i = 0; i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) offsets.push_back(i);
    offsets.push_back(s.size());
    return offsets;
}

void FunctionArgs::Register(sqlite3* db, SessionState& state, const char* name, int args, Function fn, bool pure)
{
    // `pure` adds SQLITE_DETERMINISTIC, telling SQLite that equal arguments always give the same
    // result.
    const int flags = SQLITE_UTF8 | SQLITE_INNOCUOUS | (pure ? SQLITE_DETERMINISTIC : 0);
    sqlite3_create_function_v2(db, name, args, flags, &state, fn, nullptr, nullptr, nullptr);
}

}  // namespace oracle_bridge
