/*
 * Tests date models. Format renders a day count by a model, optionally with Portuguese names.
 * Parse reads text by a model into a day count, filling absent parts and refusing bad dates with
 * ORA- codes. Each expected value is an At encoded by EncodeDateTime.
 */
#include "platform/core/Exceptions.h"
#include "platform/core/TDateTime.h"
#include "platform/data/sqlite/DateFormat.h"

#include <gtest/gtest.h>

using namespace oracle_bridge;

namespace {

// A calendar moment; turned into days only inside the tests, after static initialisation.
struct At {
    // Hour, minute and second default to zero, so At{y, m, d} is midnight.
    int y, m, d, h = 0, mi = 0, s = 0;
    double Days() const
    {
        DateParts p;
        p.year = y;
        p.month = m;
        p.day = d;
        p.hour = h;
        p.minute = mi;
        p.second = s;
        return EncodeDateTime(p).Val;
    }
};

struct DateFormatCase {
    At date;
    const char* model;
    const char* expected;
    // Selects Portuguese month and day names instead of English.
    bool portuguese = false;
};

// Month pads the name to a fixed width, as the space after December shows, and FM drops that
// padding and leading zeros. Quoted text is copied as it stands, HH with AM gives a twelve-hour
// clock, and SSSSS counts seconds since midnight.
const DateFormatCase kDateFormatCases[] = {
    {At{2024, 12, 5, 14, 7, 9}, "DD/MM/YYYY HH24:MI:SS", "05/12/2024 14:07:09"},
    {At{2024, 12, 5}, "DD-MM-YY", "05-12-24"},
    {At{2024, 12, 5, 14, 7}, "HH:MI AM", "02:07 PM"},
    {At{2024, 12, 5}, "FMDD/MM/YYYY", "5/12/2024"},
    {At{2024, 12, 5}, "DD \"de\" Month \"de\" YYYY", "05 de December  de 2024"},
    {At{2024, 12, 5}, "FMDD \"de\" month \"de\" YYYY", "5 de dezembro de 2024", true},
    {At{2024, 3, 1}, "MON Mon mon", "MAR Mar mar"},
    {At{2024, 3, 1}, "Mon DY", "Mar SEX", true},
    {At{2024, 12, 1}, "D DAY DDD Q", "1 SUNDAY    336 4"},  // Sunday counts as 1
    {At{2024, 12, 31, 23, 59, 59}, "SSSSS", "86399"},
    {At{1899, 12, 30}, "YYYY-MM-DD", "1899-12-30"},
};

TEST(DateFormat, ModelsFormatAsOracle)
{
    for (const DateFormatCase& c : kDateFormatCases)
        EXPECT_EQ(DateFormat::Format(c.date.Days(), c.model, c.portuguese), c.expected) << c.model;
}

struct DateParseCase {
    const char* text;
    const char* model;
    At expected;
};

// Parsing accepts any punctuation in place of the model's, days and months without leading zeros,
// and month names or abbreviations in either language even with Portuguese off. It also reads
// AM/PM with HH or HH12, where 12 AM is midnight.
const DateParseCase kDateParseCases[] = {
    {"31/12/2020", "DD-MM-YYYY", At{2020, 12, 31}},  // any punctuation for any other
    {"1/2/2024", "DD/MM/YYYY", At{2024, 2, 1}},
    {"05/12/2024 14:07:09", "DD/MM/YYYY HH24:MI:SS", At{2024, 12, 5, 14, 7, 9}},
    {"2024-12-31", "YYYY-MM-DD", At{2024, 12, 31}},
    {"05-DEC-2024", "DD-MON-YYYY", At{2024, 12, 5}},
    {"05-dez-2024", "DD-MON-YYYY", At{2024, 12, 5}},
    {"5 março 2024", "DD MONTH YYYY", At{2024, 3, 5}},
    {"02:07 PM 01/01/2020", "HH:MI AM DD/MM/YYYY", At{2020, 1, 1, 14, 7}},
    {"12:00 AM 01/01/2020", "HH12:MI AM DD/MM/YYYY", At{2020, 1, 1}},
    {"29/02/2024", "DD/MM/YYYY", At{2024, 2, 29}},
};

TEST(DateFormat, TextsReadAsDates)
{
    for (const DateParseCase& c : kDateParseCases)
        EXPECT_DOUBLE_EQ(DateFormat::Parse(c.text, c.model, false), c.expected.Days()) << c.text << " " << c.model;
}

TEST(DateFormat, MissingElementsTakeCurrentYearAndMonthAndDayOne)
{
    const DateParts now = DecodeDateTime(Now());
    const DateParts p = DecodeDateTime(TDateTime(DateFormat::Parse("08:30", "HH24:MI", false)));
    EXPECT_EQ(p.year, now.year);
    EXPECT_EQ(p.month, now.month);
    EXPECT_EQ(p.day, 1);
    EXPECT_EQ(p.hour, 8);
    EXPECT_EQ(p.minute, 30);
}

struct DateErrorCase {
    const char* text;
    const char* model;
    const char* message;
};

// Each text breaks one rule and must fail with its own code. The rules are a day beyond its month,
// a day over 31, a month over 12, hour 24, minute 60, no digits, text left after the model,
// unknown model elements and an unknown month name.
const DateErrorCase kDateErrorCases[] = {
    {"31/02/2020", "DD/MM/YYYY", "ORA-01839"},
    {"32/01/2020", "DD/MM/YYYY", "ORA-01847"},
    {"01/13/2020", "DD/MM/YYYY", "ORA-01843"},
    {"01/01/2020 24:00", "DD/MM/YYYY HH24:MI", "ORA-01850"},
    {"01/01/2020 10:60", "DD/MM/YYYY HH24:MI", "ORA-01851"},
    {"abc", "DD/MM/YYYY", "ORA-01858"},
    {"01/01/2020 x", "DD/MM/YYYY", "ORA-01830"},
    {"01/01/2020", "DD/QQ/ZZ", "ORA-01821"},
    {"01-XYZ-2020", "DD-MON-YYYY", "ORA-01843"},
};

TEST(DateFormat, InvalidDatesAreRefusedWithOraclesMessage)
{
    // A text that parses adds a failure, and codes are matched as substrings of the message.
    for (const DateErrorCase& c : kDateErrorCases) {
        try {
            DateFormat::Parse(c.text, c.model, false);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const EDatabaseError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.text << " -> " << e.what();
        }
    }
}

}  // namespace
