#pragma once

#include <string>

// A date and time as the platform counts it: days since 1899-12-30 00:00 as a double, the
// time of day as the fraction. Only dates on or after that day are produced by this code.
struct TDateTime {
    double Val = 0.0;

    constexpr TDateTime() = default;
    constexpr explicit TDateTime(double days) : Val(days) {}

    friend constexpr bool operator==(TDateTime a, TDateTime b) { return a.Val == b.Val; }
    friend constexpr auto operator<=>(TDateTime a, TDateTime b) { return a.Val <=> b.Val; }
};

struct DateParts {
    int year = 1899, month = 12, day = 30;
    int hour = 0, minute = 0, second = 0, msec = 0;
};

// Raises EConvertError for a day that does not exist (31/02/2020) or a time out of range.
TDateTime EncodeDateTime(const DateParts& parts);
TDateTime EncodeDate(int year, int month, int day);
// Whether the day, rounded to the millisecond, falls in the years 1 to 9999.
bool IsCalendarDay(double days);
// Splits into calendar parts, rounded to the millisecond. Raises EConvertError for a value
// outside the years 1 to 9999 (an infinite or NaN one included).
DateParts DecodeDateTime(TDateTime value);
bool IsValidDate(int year, int month, int day);

TDateTime Now();           // local clock, to the millisecond
TDateTime Date();          // today at midnight, local clock
TDateTime DateOf(TDateTime value);

// "dd/mm/yyyy".
std::string DateToStr(TDateTime value);
// "hh:nn:ss".
std::string TimeToStr(TDateTime value);
// "dd/mm/yyyy", followed by " hh:nn:ss" when the time is not midnight.
std::string DateTimeToStr(TDateTime value);
// Reads "dd/mm/yyyy" (day and month of one or two digits, a year of two or four digits),
// optionally followed by " hh:nn" or " hh:nn:ss". Raises EConvertError on anything else.
TDateTime StrToDate(const std::string& text);
TDateTime StrToDateTime(const std::string& text);
bool TryStrToDateTime(const std::string& text, TDateTime& out);
