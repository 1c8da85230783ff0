/*
 * Checks TDateTime as a day count with the time of day as its fraction: the epoch and known days,
 * parsing and printing of day/month/year text, refusal of invalid or out-of-calendar values with
 * EConvertError, and rounding near midnight.
 */
#include "platform/core/Exceptions.h"
#include "platform/core/TDateTime.h"

#include <gtest/gtest.h>

#include <limits>

TEST(TDateTime, EpochAndKnownDays)
{
    // 30/12/1899 is day 0, so 1/1/1900 is day 2 and 1/1/2000 is day 36526.
    EXPECT_EQ(EncodeDate(1899, 12, 30).Val, 0.0);
    EXPECT_EQ(EncodeDate(1900, 1, 1).Val, 2.0);
    EXPECT_EQ(EncodeDate(2000, 1, 1).Val, 36526.0);
    EXPECT_EQ(EncodeDate(2020, 2, 29).Val, 43890.0);
    // A fraction of .75 of a day is 0.75 × 24 = 18 hours.
    const DateParts p = DecodeDateTime(TDateTime(36526.75));
    EXPECT_EQ(p.year, 2000);
    EXPECT_EQ(p.hour, 18);
}

TEST(TDateTime, TextBothWays)
{
    struct Case {
        const char* text;
        int y, m, d;
    } cases[] = {
        {"01/01/2000", 2000, 1, 1}, {"29/02/2024", 2024, 2, 29}, {"1/2/2021", 2021, 2, 1},
        {"31/12/99", 1999, 12, 31}, {" 15/08/2026 ", 2026, 8, 15},
    };
    // Parsing puts the day first, accepts one-digit parts and spaces around the text, and reads
    // the two-digit year 99 as 1999.
    for (const auto& c : cases) EXPECT_EQ(StrToDate(c.text), EncodeDate(c.y, c.m, c.d)) << c.text;
    EXPECT_EQ(DateToStr(EncodeDate(2026, 3, 5)), "05/03/2026");
    // The time adds 7×3600 + 8×60 + 9 = 25689 seconds, divided by 86400, to the day number.
    EXPECT_EQ(StrToDateTime("05/03/2026 07:08:09").Val, EncodeDate(2026, 3, 5).Val + (7 * 3600 + 8 * 60 + 9) / 86400.0);
}

TEST(TDateTime, InvalidDatesAreRefused)
{
    // In order: no 31st of February, no 29th of February in 2023, day 0, month 13, year-first
    // order, empty text, trailing letters, hour 25, and letters instead of digits.
    for (const char* bad : {"31/02/2020", "29/02/2023", "00/01/2020", "12/13/2020", "2020-01-01", "", "1/1/2020x",
                            "01/01/2020 25:00", "aa/bb/cccc"})
        EXPECT_THROW(StrToDateTime(bad), EConvertError) << bad;
    // StrToDate accepts a date only; a time part makes it throw.
    EXPECT_THROW(StrToDate("01/01/2020 10:00"), EConvertError);
    EXPECT_THROW(EncodeDate(2021, 2, 29), EConvertError);
}

TEST(TDateTime, DaysPastTheCalendarAreRefusedNotPrinted)
{
    const double last = EncodeDate(9999, 12, 31).Val + 0.5;
    // DateToStr ignores the fraction, so half a day past the last day still prints as that day.
    EXPECT_EQ(DateToStr(TDateTime(last)), "31/12/9999");
    EXPECT_EQ(DateToStr(TDateTime(EncodeDate(1, 1, 1).Val)), "01/01/0001");
    // Each of these is outside 1/1/0001 to the end of 31/12/9999 or is not finite. The value 1e-10
    // short of the following day counts as outside because it rounds up to that day.
    for (double days : {1e13, -1e13, last + 1, EncodeDate(1, 1, 1).Val - 1, EncodeDate(9999, 12, 31).Val + 1 - 1e-10,
                        std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()})
        EXPECT_THROW(DateTimeToStr(TDateTime(days)), EConvertError) << days;
}

TEST(TDateTime, TimeRoundsToMillisecondAndDateOf)
{
    // A hair before midnight must not print as 23:59:59 of the previous day when it rounds up.
    const TDateTime almost(EncodeDate(2026, 1, 1).Val - 1e-10);
    // The value rounds up to exactly midnight of 1/1/2026, and a zero time prints as the date
    // alone.
    EXPECT_EQ(DateTimeToStr(almost), "01/01/2026");
    // DateOf drops the fraction: 45000.9 becomes 45000.
    EXPECT_EQ(DateOf(TDateTime(45000.9)).Val, 45000.0);
    EXPECT_GT(Now().Val, EncodeDate(2020, 1, 1).Val);
    EXPECT_EQ(Date().Val, DateOf(Now()).Val);
}
