/*
 * Tests NumberFormat against Oracle number format models. Format renders a double through a model
 * with the given decimal and group characters, Plain gives the bare text, and Parse reads text
 * back, with or without a model. IsNumberModel tells number models from date models, and bad input
 * or an unknown model element must throw EDatabaseError.
 */
#include "platform/core/Exceptions.h"
#include "platform/data/sqlite/NumberFormat.h"

#include <gtest/gtest.h>

using namespace oracle_bridge;

namespace {

struct FormatCase {
    double value;
    const char* model;
    const char* expected;
    // Holds the decimal character first and the group character second, passed as nls[0] and
    // nls[1]; cases that omit it get '.' and ','.
    const char* nls = ".,";  // decimal, group
};

// Expected texts as Oracle gives them; the sign position is the leading blank.
const FormatCase kFormatCases[] = {
    {1234.5, "9G999D99", " 1.234,50", ",."},
    {1234.5, "9G999D99", " 1,234.50"},
    {1234.5, "9,999.99", " 1,234.50", ",."},  // ',' and '.' are literal
    {-1234.5, "9G999D99", "-1.234,50", ",."},
    {5, "9G999", "     5"},
    {-5, "9999", "   -5"},
    {5, "0999", " 0005"},
    {5, "9990", "    5"},
    {0, "999", "   0"},
    {0.5, "999D99", "    .50"},
    {0.5, "990D99", "   0.50"},
    {2.675, "9D99", " 2.68"},  // half away from zero on the decimal value
    {-2.5, "9", "-3"},
    {9.996, "9D99", "#####"},
    {12345, "999", "####"},
    {1.5, "FM990D99", "1.5"},
    {1, "FM990D99", "1."},
    {1.5, "FM990D00", "1.50"},
    {-5, "FM9999", "-5"},
    {5, "S9999", "   +5"},
    {-5, "9999S", "   5-"},
    {5, "9999MI", "   5 "},
    {-5, "9999MI", "   5-"},
    {-5, "FM9999MI", "5-"},
    {-5, "9999PR", "   <5>"},
    {5, "9999PR", "    5 "},
    {5, "$999", "   $5"},
    {-0.001, "9D99", "  .00"},
    {1234567.891, "FM9G999G999D00", "1.234.567,89", ",."},
};

// When a value rounded to the model's scale needs more integer digits than the model has, the
// whole field, sign position included, is filled with '#'. For example, 9.996 under 9D99 rounds to
// 10.00, which overflows one digit and gives five '#', and 12345 under 999 gives four.
TEST(NumberFormat, ModelsFormatAsOracle)
{
    for (const FormatCase& c : kFormatCases)
        EXPECT_EQ(NumberFormat::Format(c.value, c.model, c.nls[0], c.nls[1]), c.expected) << c.value << " " << c.model;
}

TEST(NumberFormat, PlainFormHasNoLeadingZero)
{
    // Plain drops the zero before the decimal character, so 0.5 prints ".5" and -0.5 prints "-.5",
    // and a whole number prints with no decimal part.
    EXPECT_EQ(NumberFormat::Plain(0.5, '.'), ".5");
    EXPECT_EQ(NumberFormat::Plain(-0.5, '.'), "-.5");
    EXPECT_EQ(NumberFormat::Plain(1234.5, ','), "1234,5");
    EXPECT_EQ(NumberFormat::Plain(42, '.'), "42");
}

struct ParseCase {
    const char* text;
    const char* model;
    double expected;
    const char* nls = ".,";
};

// An empty model reads free text, ignoring blanks around it. A model also lets Parse take group
// characters and the PR, MI and $ markers, so "<5>" under 999PR reads as -5.
const ParseCase kParseCases[] = {
    {"1234.5", "", 1234.5},
    {" -12 ", "", -12},
    {"1234,5", "", 1234.5, ",."},
    {"1.234,50", "9G999D99", 1234.5, ",."},
    {"1,234.50", "9,999.99", 1234.5},
    {"<5>", "999PR", -5},
    {"5-", "999MI", -5},
    {"$12", "$99", 12},
};

TEST(NumberFormat, TextsReadAsNumbers)
{
    for (const ParseCase& c : kParseCases)
        EXPECT_DOUBLE_EQ(NumberFormat::Parse(c.text, c.model, c.nls[0], c.nls[1]), c.expected) << c.text;
}

TEST(NumberFormat, InvalidNumbersAndModelsAreRefused)
{
    EXPECT_THROW(NumberFormat::Parse("abc", "", '.', ','), EDatabaseError);
    EXPECT_THROW(NumberFormat::Parse("1.5", "", ',', '.'), EDatabaseError);  // the decimal is a comma here
    EXPECT_THROW(NumberFormat::Parse("", "", '.', ','), EDatabaseError);
    EXPECT_THROW(NumberFormat::Format(1, "9X9", '.', ','), EDatabaseError);
    EXPECT_TRUE(NumberFormat::IsNumberModel("FM9G999D00"));
    // MI is also a number model element, yet HH24:MI must still be refused as a date model.
    EXPECT_FALSE(NumberFormat::IsNumberModel("DD/MM/YYYY"));
    EXPECT_FALSE(NumberFormat::IsNumberModel("HH24:MI"));
}

}  // namespace
