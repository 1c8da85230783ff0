#pragma once

#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_context;
struct sqlite3_value;

namespace oracle_bridge {

class SessionState;

// Helpers for the bridge's SQL functions: reading arguments as Oracle converts them, and
// giving results as Oracle gives them ('' is NULL).
class FunctionArgs {
public:
    static bool IsNull(sqlite3_value* v);
    static bool IsNumber(sqlite3_value* v);
    static double Number(sqlite3_value* v);
    // Text as Oracle converts the value: numbers in their shortest form with the session's
    // decimal character.
    static std::string Text(sqlite3_context* ctx, sqlite3_value* v);
    // The value's text as SQLite holds it, without conversion; "" for NULL.
    static std::string RawText(sqlite3_value* v);
    static SessionState& State(sqlite3_context* ctx);

    static void ResultText(sqlite3_context* ctx, const std::string& text);  // "" gives NULL
    // A whole number as an integer, anything else as a real.
    static void ResultNumber(sqlite3_context* ctx, double value);
    static void ResultError(sqlite3_context* ctx, const std::exception& e);

    // Byte offsets of each character of a UTF-8 text, with the text's size at the end.
    static std::vector<size_t> CharOffsets(std::string_view s);

    using Function = void (*)(sqlite3_context*, int, sqlite3_value**);
    // Registers `fn` under `name` for `args` arguments (-1: any), with the session as user data.
    static void Register(sqlite3* db, SessionState& state, const char* name, int args, Function fn, bool pure);
};

}  // namespace oracle_bridge
