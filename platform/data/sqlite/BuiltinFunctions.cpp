/*
 * Implements Oracle-style scalar functions as SQLite user functions and registers them on a
 * connection, together with the string and conversion sets. Each function reads its arguments
 * through FunctionArgs. Those that can throw catch the exception and report it with ResultError,
 * so no C++ exception crosses back into SQLite. Dates are day counts in doubles, decoded with
 * DateFormat and rebuilt with EncodeDate, and the fraction holding the time of day is kept.
 */
#include "platform/data/sqlite/BuiltinFunctions.h"

#include "platform/core/Exceptions.h"
#include "platform/core/TDateTime.h"
#include "platform/core/TextUtils.h"
#include "platform/data/sqlite/ConversionFunctions.h"
#include "platform/data/sqlite/DateFormat.h"
#include "platform/data/sqlite/FunctionArgs.h"
#include "platform/data/sqlite/SessionFunctions.h"
#include "platform/data/sqlite/StringFunctions.h"

#include <sqlite3.h>

#include <cmath>

namespace oracle_bridge {
namespace {

using A = FunctionArgs;

void Nvl(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // The chosen argument is returned as it is, keeping its SQLite type.
    sqlite3_result_value(ctx, A::IsNull(argv[0]) ? argv[1] : argv[0]);
}

void Nvl2(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3_result_value(ctx, A::IsNull(argv[0]) ? argv[2] : argv[1]);
}

bool SameValue(sqlite3_context* ctx, sqlite3_value* a, sqlite3_value* b)
{
    // Two nulls count as equal, unlike '=' in SQL, so DECODE(NULL, NULL, 'x') gives 'x'.
    if (A::IsNull(a) || A::IsNull(b)) return A::IsNull(a) && A::IsNull(b);
    // Two numbers compare as numbers, so 1 and 1.0 match; any other pair compares as text.
    if (A::IsNumber(a) && A::IsNumber(b)) return A::Number(a) == A::Number(b);
    return A::Text(ctx, a) == A::Text(ctx, b);
}

// DECODE(expr, search1, result1, ..., [default])
void Decode(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (argc < 3) return sqlite3_result_error(ctx, "ORA-00938: not enough arguments for function DECODE", -1);
    // Pairs start at argument 1, and with an even count the last argument is the default.
    // DECODE(x, 1, 'a', 2, 'b', 'z') has 6 arguments: the pairs (1,'a') and (2,'b') and the
    // default 'z'. With an odd count and no match the result is null.
    for (int i = 1; i + 1 < argc; i += 2)
        if (SameValue(ctx, argv[0], argv[i])) return sqlite3_result_value(ctx, argv[i + 1]);
    if (argc % 2 == 0) return sqlite3_result_value(ctx, argv[argc - 1]);
    sqlite3_result_null(ctx);
}

double TruncateDate(double days, const std::string& unit)
{
    DateParts p = DateFormat::Decode(days);
    const double day = std::floor(days);
    if (unit == "DD" || unit == "DDD" || unit == "J") return day;
    if (unit == "MM" || unit == "MON" || unit == "MONTH" || unit == "RM") return EncodeDate(p.year, p.month, 1).Val;
    if (unit == "Y" || unit == "YY" || unit == "YYY" || unit == "YYYY" || unit == "YEAR" || unit == "SYYYY")
        return EncodeDate(p.year, 1, 1).Val;
    // Gives the first day of the quarter: month 5 gives (4 / 3) * 3 + 1 = 4, so April 1.
    if (unit == "Q") return EncodeDate(p.year, (p.month - 1) / 3 * 3 + 1, 1).Val;
    if (unit == "HH" || unit == "HH12" || unit == "HH24") return day + p.hour / 24.0;
    if (unit == "MI") return day + (p.hour * 60 + p.minute) / 1440.0;
    // Steps back to the nearest day whose number plus 6 is a multiple of 7: day 10 gives 16 mod 7
    // = 2, so day 8. The second fmod keeps the offset within 0 to 6 for negative days.
    if (unit == "D" || unit == "DY" || unit == "DAY") return day - std::fmod(std::fmod(day + 6, 7) + 7, 7);
    throw EDatabaseError("ORA-01899: bad precision specifier");
}

void Trunc(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    try {
        // A null value or a null format gives null.
        if (A::IsNull(argv[0]) || (argc > 1 && A::IsNull(argv[1]))) return sqlite3_result_null(ctx);
        const double v = A::IsNumber(argv[0]) ? A::Number(argv[0]) : StrToFloat(A::Text(ctx, argv[0]));
        // A text second argument is a date format, so the value is taken as a day count and
        // truncated by unit.
        if (argc > 1 && !A::IsNumber(argv[1]))
            return sqlite3_result_double(ctx, TruncateDate(v, UpperCase(Trim(A::Text(ctx, argv[1])))));
        // Places may be negative: TRUNC(1234.5, -2) scales by 0.01 to 12.345, truncates to 12 and
        // divides back to 1200.
        const double places = argc > 1 ? std::trunc(A::Number(argv[1])) : 0;
        if (places == 0) return A::ResultNumber(ctx, std::trunc(v));
        const double scale = std::pow(10.0, places);
        // Shortest decimal form first, so that 2.3 * 10 is 23, not 22.999...
        const double scaled = StrToFloat(FloatToStr(v * scale));
        A::ResultNumber(ctx, std::trunc(scaled) / scale);
    } catch (const std::exception& e) {
        A::ResultError(ctx, e);
    }
}

int DaysInMonth(int year, int month)
{
    // Tries 31, 30 and 29 in turn, and the first valid date gives the month's length.
    for (int d = 31; d > 28; --d)
        if (IsValidDate(year, month, d)) return d;
    return 28;
}

void AddMonths(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    try {
        if (A::IsNull(argv[0]) || A::IsNull(argv[1])) return sqlite3_result_null(ctx);
        const double days = A::Number(argv[0]);
        const DateParts p = DateFormat::Decode(days);
        const double months = std::trunc(A::Number(argv[1]));
        // This check runs before the long arithmetic, and the negated comparison also rejects NaN.
        if (!(std::fabs(months) < 12.0 * 10000)) throw EDatabaseError(DateFormat::kYearOutOfRange);
        // Months are counted from year 0. For 2024-01-31 plus 1 the total is 2024 * 12 + 0 + 1,
        // which gives year 2024, month 2.
        const long total = p.year * 12L + (p.month - 1) + static_cast<long>(months);
        const int year = static_cast<int>(total / 12), month = static_cast<int>(total % 12) + 1;
        // A total below 12 means a year below 1.
        if (total < 12 || year > 9999) throw EDatabaseError(DateFormat::kYearOutOfRange);
        // The last day of a month maps to the last day of the target month, so January 31 plus 1
        // gives February 29 in 2024 and April 30 plus 1 gives May 31. Other days are capped at the
        // target month's length.
        const bool lastDay = p.day == DaysInMonth(p.year, p.month);
        const int day = lastDay ? DaysInMonth(year, month) : std::min(p.day, DaysInMonth(year, month));
        sqlite3_result_double(ctx, EncodeDate(year, month, day).Val + (days - std::floor(days)));
    } catch (const std::exception& e) {
        A::ResultError(ctx, e);
    }
}

void LastDay(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    try {
        if (A::IsNull(argv[0])) return sqlite3_result_null(ctx);
        const double days = A::Number(argv[0]);
        const DateParts p = DateFormat::Decode(days);
        // The time-of-day fraction of the input is carried over to the month's last day.
        sqlite3_result_double(ctx, EncodeDate(p.year, p.month, DaysInMonth(p.year, p.month)).Val + (days - std::floor(days)));
    } catch (const std::exception& e) {
        A::ResultError(ctx, e);
    }
}

void Extreme(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool greatest)
{
    int best = 0;
    for (int i = 0; i < argc; ++i) {
        // A null argument makes the result null as soon as it is reached.
        if (A::IsNull(argv[i])) return sqlite3_result_null(ctx);
        if (i == 0) continue;
        // Numbers compare numerically only when both the candidate and the best so far are
        // numbers, and any other pair compares as text. On a tie the earlier argument stays.
        const bool numbers = A::IsNumber(argv[i]) && A::IsNumber(argv[best]);
        const bool more = numbers ? A::Number(argv[i]) > A::Number(argv[best]) : A::Text(ctx, argv[i]) > A::Text(ctx, argv[best]);
        const bool less = numbers ? A::Number(argv[i]) < A::Number(argv[best]) : A::Text(ctx, argv[i]) < A::Text(ctx, argv[best]);
        if (greatest ? more : less) best = i;
    }
    sqlite3_result_value(ctx, argv[best]);
}

void Greatest(sqlite3_context* ctx, int argc, sqlite3_value** argv) { Extreme(ctx, argc, argv, true); }
void Least(sqlite3_context* ctx, int argc, sqlite3_value** argv) { Extreme(ctx, argc, argv, false); }

void Mod(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (A::IsNull(argv[0]) || A::IsNull(argv[1])) return sqlite3_result_null(ctx);
    const double a = A::Number(argv[0]), b = A::Number(argv[1]);
    // A zero divisor returns the dividend. The sign follows the dividend: MOD(-7, 3) is -7 - 3 *
    // trunc(-2.33) = -7 + 6 = -1.
    A::ResultNumber(ctx, b == 0 ? a : a - b * std::trunc(a / b));
}

// The divisor of a '/' (see DivisorCheck): a zero, as a number or as a text Oracle reads as
// one, is Oracle's error. A whole number comes back as a real, so that the division is exact
// as Oracle's (1/2 is .5, where SQLite would divide whole numbers to 0); anything else comes
// back unchanged.
void Divisor(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    double number = 1;
    // Text is trimmed before parsing, so ' 0 ' counts as zero; a null is never zero and passes
    // through.
    const bool zero = A::IsNumber(argv[0]) ? A::Number(argv[0]) == 0
                                           : !A::IsNull(argv[0]) && TryStrToFloat(Trim(A::Text(ctx, argv[0])), number) &&
                                                 number == 0;
    if (zero) return sqlite3_result_error(ctx, "ORA-01476: divisor is equal to zero", -1);
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER) return sqlite3_result_double(ctx, A::Number(argv[0]));
    sqlite3_result_value(ctx, argv[0]);
}

}  // namespace

void BuiltinFunctions::Register(sqlite3* db)
{
    // The session state of the connection is shared by every registration here.
    SessionState& state = SessionFunctions::State(db);
    A::Register(db, state, "NVL", 2, Nvl, true);
    A::Register(db, state, "NVL2", 3, Nvl2, true);
    // DECODE, GREATEST and LEAST take any number of arguments (-1), so their own code reads argc.
    A::Register(db, state, "DECODE", -1, Decode, false);
    // TRUNC is registered once for each argument count, both times on the same handler, which
    // branches on argc.
    A::Register(db, state, "TRUNC", 1, Trunc, true);
    A::Register(db, state, "TRUNC", 2, Trunc, true);
    A::Register(db, state, "ADD_MONTHS", 2, AddMonths, true);
    A::Register(db, state, "LAST_DAY", 1, LastDay, true);
    A::Register(db, state, "GREATEST", -1, Greatest, false);
    A::Register(db, state, "LEAST", -1, Least, false);
    A::Register(db, state, "MOD", 2, Mod, true);
    A::Register(db, state, "KORVA$DIVISOR", 1, Divisor, true);
    StringFunctions::Register(db, state);
    ConversionFunctions::Register(db, state);
}

}  // namespace oracle_bridge
