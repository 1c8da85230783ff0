/*
 * Converts between TDateTime (days since 30/12/1899, with the fraction as time of day) and
 * calendar parts or dd/mm/yyyy text, for the years 1 to 9999. Encoding gets the day count from
 * DaysFromCivil minus the 1899-12-30 offset, then adds milliseconds divided by a day's length.
 * Decoding rounds to whole milliseconds, floors out the day and maps it back with CivilFromDays.
 * The throwing functions raise EConvertError on bad input, while TryStrToDateTime returns false
 * instead.
 */
#include "platform/core/TDateTime.h"

#include "platform/core/Exceptions.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace {

// Days from 1970-01-01 for a proleptic Gregorian date (H. Hinnant's algorithm).
constexpr long long DaysFromCivil(int y, int m, int d)
{
    // Counting years from March puts the leap day last. For 2024-02-29, y becomes 2023, the month
    // index becomes 11, and doy comes out as 365, the last day of the shifted year.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * static_cast<unsigned>(m + (m > 2 ? -3 : 9)) + 2) / 5 + static_cast<unsigned>(d) - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

void CivilFromDays(long long z, int& y, int& m, int& d)
{
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

// This is -25569, so TDateTime day 0 is 30/12/1899 and 01/01/1970 is day 25569.
constexpr long long kEpochOffset = DaysFromCivil(1899, 12, 30);  // 1899-12-30 relative to 1970-01-01
constexpr long long kFirstDay = DaysFromCivil(1, 1, 1) - kEpochOffset;     // 01/01/0001
constexpr long long kEndDay = DaysFromCivil(10000, 1, 1) - kEpochOffset;   // the day after 31/12/9999
constexpr long long kMsPerDay = 86400000;

[[noreturn]] void InvalidDate(const std::string& text)
{
    throw EConvertError("'" + text + "' is not a valid date");
}

bool ReadNumber(const std::string& s, size_t& pos, int maxDigits, int& value, int& digits)
{
    value = 0;
    digits = 0;
    // Reading stops at the width limit, so "123/..." with width 2 gives 12 and leaves pos on '3',
    // which the caller rejects as not '/'.
    while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9' && digits < maxDigits) {
        value = value * 10 + (s[pos] - '0');
        ++pos;
        ++digits;
    }
    return digits > 0;
}

std::string TrimSpaces(const std::string& s)
{
    size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= 32) ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= 32) --e;
    return s.substr(b, e - b);
}

bool Parse(const std::string& raw, bool allowTime, TDateTime& out)
{
    const std::string s = TrimSpaces(raw);
    size_t pos = 0;
    int day, month, year, nd, nm, ny;
    if (!ReadNumber(s, pos, 2, day, nd) || pos >= s.size() || s[pos++] != '/') return false;
    if (!ReadNumber(s, pos, 2, month, nm) || pos >= s.size() || s[pos++] != '/') return false;
    // A two-digit year below 50 becomes 20xx and any other becomes 19xx, so "05/03/49" is 2049 and
    // "05/03/50" is 1950. Three-digit years are refused.
    if (!ReadNumber(s, pos, 4, year, ny) || (ny != 2 && ny != 4)) return false;
    if (ny == 2) year += year < 50 ? 2000 : 1900;
    DateParts p;
    p.year = year;
    p.month = month;
    p.day = day;
    if (pos < s.size()) {
        // A time needs allowTime and at least one space, so StrToDate rejects "01/02/2024 10:00".
        if (!allowTime || s[pos] != ' ') return false;
        while (pos < s.size() && s[pos] == ' ') ++pos;
        int h, mi, sec = 0, nh, nmi, ns;
        if (!ReadNumber(s, pos, 2, h, nh) || pos >= s.size() || s[pos++] != ':') return false;
        if (!ReadNumber(s, pos, 2, mi, nmi)) return false;
        if (pos < s.size()) {
            if (s[pos++] != ':' || !ReadNumber(s, pos, 2, sec, ns)) return false;
        }
        // Any leftover text, such as a third colon group or trailing letters, fails the whole
        // parse, and "10:05" gets 0 seconds.
        if (pos != s.size() || h > 23 || mi > 59 || sec > 59) return false;
        p.hour = h;
        p.minute = mi;
        p.second = sec;
    }
    // The day is checked against its month here, so "31/04/2024" is refused rather than rolling
    // into May.
    if (!IsValidDate(p.year, p.month, p.day)) return false;
    out = EncodeDateTime(p);
    return true;
}

std::string Two(int v)
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

}  // namespace

bool IsValidDate(int year, int month, int day)
{
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    const int max = kDays[month - 1] + (month == 2 && leap ? 1 : 0);
    return day <= max;
}

TDateTime EncodeDateTime(const DateParts& p)
{
    if (!IsValidDate(p.year, p.month, p.day))
        throw EConvertError("Invalid argument to date encode");
    if (p.hour < 0 || p.hour > 23 || p.minute < 0 || p.minute > 59 || p.second < 0 || p.second > 59 ||
        p.msec < 0 || p.msec > 999)
        throw EConvertError("Invalid argument to time encode");
    // Example: 01/01/1900 12:00 is day 2 plus 43200000 / 86400000, giving 2.5.
    const double days = static_cast<double>(DaysFromCivil(p.year, p.month, p.day) - kEpochOffset);
    const double ms = ((p.hour * 60.0 + p.minute) * 60.0 + p.second) * 1000.0 + p.msec;
    return TDateTime(days + ms / 86400000.0);
}

TDateTime EncodeDate(int year, int month, int day)
{
    DateParts p;
    p.year = year;
    p.month = month;
    p.day = day;
    return EncodeDateTime(p);
}

bool IsCalendarDay(double days)
{
    // The negated form also rejects NaN, because every comparison with NaN is false.
    if (!(days >= static_cast<double>(kFirstDay) && days < static_cast<double>(kEndDay))) return false;
    // A value just below kEndDay can round up to midnight of 01/01/10000 in milliseconds, so the
    // rounded count is checked too.
    return std::llround(days * static_cast<double>(kMsPerDay)) < kEndDay * kMsPerDay;
}

DateParts DecodeDateTime(TDateTime value)
{
    if (!IsCalendarDay(value.Val)) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", value.Val);
        throw EConvertError(std::string("Invalid date: day ") + text + " from 30/12/1899 is outside the years 1 to 9999");
    }
    // Work in whole milliseconds so that 0.999999 of a day does not print as 23:59:59.
    const long long totalMs = std::llround(value.Val * 86400000.0);
    long long days = totalMs / 86400000;
    long long ms = totalMs % 86400000;
    // Division truncates toward zero, so negative values need correcting. For -1.25 days
    // (-108000000 ms), truncation gives day -1 and -21600000 ms. The correction makes that day -2
    // and 64800000 ms, which is 28/12/1899 18:00.
    if (ms < 0) {
        ms += 86400000;
        --days;
    }
    DateParts p;
    CivilFromDays(days + kEpochOffset, p.year, p.month, p.day);
    p.hour = static_cast<int>(ms / 3600000);
    p.minute = static_cast<int>(ms / 60000 % 60);
    p.second = static_cast<int>(ms / 1000 % 60);
    p.msec = static_cast<int>(ms % 1000);
    return p;
}

TDateTime Now()
{
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    DateParts p;
    p.year = local.tm_year + 1900;
    p.month = local.tm_mon + 1;
    p.day = local.tm_mday;
    p.hour = local.tm_hour;
    p.minute = local.tm_min;
    // A leap second (tm_sec 60) is clamped so EncodeDateTime accepts it.
    p.second = local.tm_sec > 59 ? 59 : local.tm_sec;
    p.msec = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    return EncodeDateTime(p);
}

TDateTime DateOf(TDateTime value)
{
    // Decoding and re-encoding only the date gives that day's midnight, and an out-of-range value
    // raises.
    DateParts p = DecodeDateTime(value);
    return EncodeDate(p.year, p.month, p.day);
}

TDateTime Date() { return DateOf(Now()); }

std::string DateToStr(TDateTime value)
{
    const DateParts p = DecodeDateTime(value);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", p.day, p.month, p.year);
    return buf;
}

std::string TimeToStr(TDateTime value)
{
    const DateParts p = DecodeDateTime(value);
    return Two(p.hour) + ":" + Two(p.minute) + ":" + Two(p.second);
}

std::string DateTimeToStr(TDateTime value)
{
    const DateParts p = DecodeDateTime(value);
    std::string text = DateToStr(value);
    // Only an exact midnight omits the time. Milliseconds count here, so 00:00:00.500 still prints
    // " 00:00:00".
    if (p.hour != 0 || p.minute != 0 || p.second != 0 || p.msec != 0)
        text += " " + TimeToStr(value);
    return text;
}

// Parse assigns out only on success, so a failed parse leaves it unchanged.
bool TryStrToDateTime(const std::string& text, TDateTime& out) { return Parse(text, true, out); }

TDateTime StrToDateTime(const std::string& text)
{
    TDateTime out;
    if (!Parse(text, true, out)) InvalidDate(text);
    return out;
}

TDateTime StrToDate(const std::string& text)
{
    TDateTime out;
    if (!Parse(text, false, out)) InvalidDate(text);
    return out;
}
