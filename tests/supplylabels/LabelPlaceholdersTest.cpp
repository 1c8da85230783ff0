/*
 * Table-driven checks of FillLabelTemplate and ReplaceAnyCase. FillLabelTemplate handles the
 * columns in list order, each searching the text left by the earlier ones. A column fills its
 * placeholders only when one appears in the column's exact case, and then it fills every case. A
 * <<UNICODE>> placeholder reads the value as four-digit hex groups, each giving one character,
 * until an invalid group. ReplaceAnyCase replaces matches left to right, comparing upper-cased
 * characters, and leaves unmatched and malformed bytes as they are.
 */
#include "supplylabels/LabelPlaceholders.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct FillCase {
    const char* name;
    const char* labelTemplate;
    std::vector<LabelColumn> columns;
    const char* expected;
};

void PrintTo(const FillCase& c, std::ostream* os)
{
    *os << c.name;
}

class FillTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillTest, FillsColumnByColumnOnTheTextEarlierColumnsLeft)
{
    const FillCase& c = GetParam();
    EXPECT_EQ(FillLabelTemplate(c.labelTemplate, c.columns), c.expected) << c.labelTemplate;
}

// Some worked cases. "<<nome>>" alone stays, yet beside "<<NOME>>" every case fills. A value
// holding "<<B>>" is filled when B comes later, but a placeholder of an earlier column stays as it
// is. "4100ZZ4200" gives "A" because reading stops at the invalid group, and "410042" gives "A"
// because the short last group is dropped.
INSTANTIATE_TEST_SUITE_P(
    Templates, FillTest,
    ::testing::Values(
        FillCase{"only_other_case_is_not_filled", "^FD<<nome>>^FS", {{"NOME", "X"}}, "^FD<<nome>>^FS"},
        FillCase{"exact_case_fills_every_case", "<<NOME>>|<<Nome>>|<<nOmE>>", {{"NOME", "X"}}, "X|X|X"},
        FillCase{"repeated_placeholder", "<<NOME>><<NOME>>-<<NOME>>", {{"NOME", "ab"}}, "abab-ab"},
        FillCase{"unknown_column_stays", "<<OUTRO>> <<NOME>>", {{"NOME", "X"}}, "<<OUTRO>> X"},
        FillCase{"value_holds_later_placeholder", "<<A>>", {{"A", "[<<B>>]"}, {"B", "b"}}, "[b]"},
        FillCase{"value_holds_earlier_placeholder", "<<B>>", {{"A", "a"}, {"B", "[<<A>>]"}}, "[<<A>>]"},
        FillCase{"value_is_not_searched_again", "<<A>>|<<a>>", {{"A", "<<a>>"}}, "<<a>>|<<a>>"},
        FillCase{"empty_value", "x<<A>>y", {{"A", ""}}, "xy"},
        FillCase{"unicode_two_characters", "<<UNICODE NOME>>", {{"NOME", "41004200"}}, "AB"},
        FillCase{"unicode_short_last_pair", "<<UNICODE NOME>>", {{"NOME", "410042"}}, "A"},
        FillCase{"unicode_invalid_digits_stop", "<<UNICODE NOME>>", {{"NOME", "4100ZZ4200"}}, "A"},
        FillCase{"unicode_lower_case_hex", "<<UNICODE NOME>>", {{"NOME", "e9004f01"}}, "\xC3\xA9\xC5\x8F"},
        FillCase{"unicode_other_case_only", "<<unicode NOME>>", {{"NOME", "4100"}}, "<<unicode NOME>>"},
        FillCase{"unicode_exact_case_fills_every_case", "<<UNICODE NOME>>/<<Unicode nome>>", {{"NOME", "4100"}},
                 "A/A"},
        FillCase{"plain_and_unicode_of_one_column", "<<NOME>> <<UNICODE NOME>>", {{"NOME", "4100"}}, "4100 A"},
        // Outside Windows-1252 a character turns into '?', which ends the digits like any other.
        FillCase{"unicode_value_outside_code_page", "<<UNICODE N>>", {{"N", "4100\xCE\xA9" "4200"}}, "A"},
        FillCase{"accented_column_any_case", "<<DESCRIÇÃO>>/<<descrição>>", {{"DESCRIÇÃO", "x"}}, "x/x"},
        FillCase{"accented_text_around", "Peça <<NOME>> ação <<nome>>", {{"NOME", "X"}}, "Peça X ação X"},
        FillCase{"empty_template", "", {{"NOME", "X"}}, ""}),
    [](const ::testing::TestParamInfo<FillCase>& info) { return std::string(info.param.name); });

struct ReplaceCase {
    const char* text;
    const char* pattern;
    const char* replacement;
    const char* expected;
};

void PrintTo(const ReplaceCase& c, std::ostream* os)
{
    *os << c.text << " / " << c.pattern;
}

class ReplaceAnyCaseTest : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceAnyCaseTest, ReplacesLeftToRightComparingUpperCases)
{
    const ReplaceCase& c = GetParam();
    EXPECT_EQ(ReplaceAnyCase(c.text, c.pattern, c.replacement), c.expected);
}

// "aaa" with "aa" gives "ba" because a match is used up and the search resumes after it. "straße"
// does not match "STRASSE" because upper-casing maps one character to one, so ß never equals SS.
// An empty pattern changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReplaceAnyCaseTest,
    ::testing::Values(ReplaceCase{"aaa", "aa", "b", "ba"},
                      ReplaceCase{"aAa", "A", "aa", "aaaaaa"},
                      ReplaceCase{"abc", "", "x", "abc"},
                      ReplaceCase{"ÀBÇ àbç", "àbç", "-", "- -"},
                      ReplaceCase{"ΣΟΦΟΣ σοφος", "σοφος", "x", "x x"},
                      ReplaceCase{"straße STRASSE", "STRASSE", "x", "straße x"},  // one character for one
                      ReplaceCase{"é<<A>>É<<a>>", "<<A>>", "1", "é1É1"},
                      ReplaceCase{"\xFF<<A>>\xC3", "<<a>>", "1", "\xFF" "1\xC3"}));  // malformed bytes stay

}  // namespace
