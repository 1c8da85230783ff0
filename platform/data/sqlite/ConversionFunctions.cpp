/*
 * Implements TO_CHAR, TO_DATE and TO_NUMBER as SQLite callbacks. Each callback returns NULL for a
 * NULL first argument and passes numbers through wherever no conversion is needed. Otherwise it
 * builds its NLS settings from the session and the optional third argument, then hands the value
 * to DateFormat or NumberFormat. Any exception from parsing or formatting becomes an SQLite error
 * for the statement instead of leaving the callback.
 */
#include "platform/data/sqlite/ConversionFunctions.h"

#include "platform/core/TextUtils.h"
#include "platform/data/sqlite/DateFormat.h"
#include "platform/data/sqlite/FunctionArgs.h"
#include "platform/data/sqlite/NumberFormat.h"
#include "platform/data/sqlite/SessionState.h"

#include <sqlite3.h>

#include <exception>

namespace oracle_bridge {
namespace {

using A = FunctionArgs;

// Decimal and group characters and the date language for one call, filled from the session and
// then overridden by the NLS argument.
struct Nls {
    char decimal = '.';
    char group = ',';
    bool portuguese = false;
};

// The session's settings, overridden by the function's NLS argument, e.g.
// NLS_NUMERIC_CHARACTERS=',.' or NLS_DATE_LANGUAGE=PORTUGUESE.
Nls SettingsFor(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    const SessionState& s = A::State(ctx);
    Nls nls{s.DecimalSeparator(), s.GroupSeparator(), s.PortugueseDates()};
    // With fewer than three arguments, or a NULL third one, the session's settings stand.
    if (argc < 3 || A::IsNull(argv[2])) return nls;
    const std::string text = A::Text(ctx, argv[2]);
    const std::string upper = UpperCase(text);
    const size_t numeric = upper.find("NLS_NUMERIC_CHARACTERS");
    if (numeric != std::string::npos) {
        size_t p = upper.find('=', numeric);
        if (p != std::string::npos) {
            // Skips the '=' and then any spaces and quotes, so with NLS_NUMERIC_CHARACTERS = ',.'
            // the next two characters, ',' and '.', become the decimal and group characters. With
            // fewer than two characters left, the session's characters stay.
            ++p;
            while (p < text.size() && (text[p] == ' ' || text[p] == '\'' || text[p] == '"')) ++p;
            if (p + 1 < text.size()) {
                nls.decimal = text[p];
                nls.group = text[p + 1];
            }
        }
    }
    // Naming NLS_DATE_LANGUAGE turns Portuguese on only when PORTUGUESE appears anywhere in the
    // argument, and off for any other language.
    if (upper.find("NLS_DATE_LANGUAGE") != std::string::npos) nls.portuguese = upper.find("PORTUGUESE") != std::string::npos;
    return nls;
}

void ToChar(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    try {
        if (A::IsNull(argv[0])) return sqlite3_result_null(ctx);
        const Nls nls = SettingsFor(ctx, argc, argv);
        const bool hasModel = argc > 1 && !A::IsNull(argv[1]);
        if (!hasModel) {
            // Without a model, text comes back unchanged and a number comes back in its plain form
            // with the call's decimal character.
            if (!A::IsNumber(argv[0])) return A::ResultText(ctx, A::Text(ctx, argv[0]));
            return A::ResultText(ctx, NumberFormat::Plain(A::Number(argv[0]), nls.decimal));
        }
        const std::string model = A::Text(ctx, argv[1]);
        // Date models hold no 9 or 0, so a model with them is a number model, readable or not.
        const bool numberModel = model.find_first_of("09") != std::string::npos;
        // A numeric value is used as it is, whether it holds a number or a day count. Text is read
        // as a number when the model is a number model, and otherwise as a date in the session's
        // NLS_DATE_FORMAT.
        double value = 0;
        if (A::IsNumber(argv[0])) value = A::Number(argv[0]);
        else if (numberModel) value = NumberFormat::Parse(A::Text(ctx, argv[0]), "", nls.decimal, nls.group);
        else value = DateFormat::Parse(A::Text(ctx, argv[0]), A::State(ctx).DateFormat(), nls.portuguese);
        // E.g. the model '990D00' holds 9 and 0, so it formats a number, while 'DD/MM/YYYY' holds
        // neither, so it formats a date.
        if (numberModel) return A::ResultText(ctx, NumberFormat::Format(value, model, nls.decimal, nls.group));
        A::ResultText(ctx, DateFormat::Format(value, model, nls.portuguese));
    } catch (const std::exception& e) {
        A::ResultError(ctx, e);
    }
}

void ToDate(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    try {
        if (A::IsNull(argv[0])) return sqlite3_result_null(ctx);
        // A number already is a day count, so it is returned unchanged as the date.
        if (A::IsNumber(argv[0])) return sqlite3_result_double(ctx, A::Number(argv[0]));
        const Nls nls = SettingsFor(ctx, argc, argv);
        const std::string model = argc > 1 && !A::IsNull(argv[1]) ? A::Text(ctx, argv[1]) : A::State(ctx).DateFormat();
        sqlite3_result_double(ctx, DateFormat::Parse(A::Text(ctx, argv[0]), model, nls.portuguese));
    } catch (const std::exception& e) {
        A::ResultError(ctx, e);
    }
}

void ToNumber(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    try {
        if (A::IsNull(argv[0])) return sqlite3_result_null(ctx);
        // A number is returned as the same SQLite value, keeping its integer or real type.
        if (A::IsNumber(argv[0])) return sqlite3_result_value(ctx, argv[0]);
        const Nls nls = SettingsFor(ctx, argc, argv);
        // An empty model stands for no model.
        const std::string model = argc > 1 && !A::IsNull(argv[1]) ? A::Text(ctx, argv[1]) : std::string();
        A::ResultNumber(ctx, NumberFormat::Parse(A::Text(ctx, argv[0]), model, nls.decimal, nls.group));
    } catch (const std::exception& e) {
        A::ResultError(ctx, e);
    }
}

}  // namespace

void ConversionFunctions::Register(sqlite3* db, SessionState& state)
{
    // Each name is registered for one, two and three arguments with the same callback, which reads
    // argc to see which arguments were given.
    for (int n : {1, 2, 3}) {
        A::Register(db, state, "TO_CHAR", n, ToChar, false);
        A::Register(db, state, "TO_DATE", n, ToDate, false);
        A::Register(db, state, "TO_NUMBER", n, ToNumber, false);
    }
}

}  // namespace oracle_bridge
