/*
 * Tests title_order::Reorder, which rewrites a query's text when a column title is clicked. Before
 * the first WHERE it keeps the text as is; it puts " where " plus the trimmed condition up to the
 * first ORDER BY; then it appends the field's ordering. The cases show the cycle: no ordering
 * becomes ASC, and ASC of the same field becomes DESC. DESC becomes ASC, and a bare ORDER BY of
 * exactly that field is dropped.
 */
#include "framework/TitleOrder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The trailing comments mark which direction the last click chose, and the next Reorder of the
// same field reads them.
const std::string ASC = " ASC /* ORDER ASC */";
const std::string DESC = " DESC /* ORDER DESC */";

struct ReorderCase {
    const char* name;
    std::string text;  // the query's text as sent: each line followed by CR LF
    const char* field;
    std::string expected;
};

// Gives gtest the case name to print in failure messages instead of a dump of the whole case.
void PrintTo(const ReorderCase& c, std::ostream* out)
{
    *out << c.name;
}

class ReorderTest : public ::testing::TestWithParam<ReorderCase> {};

TEST_P(ReorderTest, CutsAtTheFirstWhereAndOrderBy)
{
    const ReorderCase& c = GetParam();
    EXPECT_EQ(title_order::Reorder(c.text, c.field), c.expected);
}

const std::string kPlain = "SELECT CODIGO, NOME FROM T\r\n";
const std::string kFirst = kPlain + " order by \"NOME\"" + ASC;
const std::string kSecond = kPlain + "  order by \"NOME\"" + DESC;

// Each click keeps the blank that preceded the old "order by" and adds its own, so blanks pile up:
// one, then two, then three. WhereInsideALongerWord and AccentRightAfterWhereIsOneCharacter show
// that WHERE matches inside a word and that the one character after it, even a multibyte Á, is
// dropped.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReorderTest,
    ::testing::Values(
        ReorderCase{"FirstClickAppendsAfterTheLastLineBreak", kPlain, "NOME", kFirst},
        ReorderCase{"SecondClickTurnsDescending", kFirst + "\r\n", "NOME", kSecond},
        ReorderCase{"ThirdClickTurnsAscending", kSecond + "\r\n", "NOME", kPlain + "   order by \"NOME\"" + ASC},
        ReorderCase{"AnotherColumnStartsAscending", kFirst + "\r\n", "CODIGO", kPlain + "  order by \"CODIGO\"" + ASC},
        ReorderCase{"ConditionKeptOrderingReplaced", "SELECT * FROM T\r\nWHERE X = 1\r\nORDER BY Y\r\n", "Z",
                    "SELECT * FROM T\r\n where X = 1 order by \"Z\"" + ASC},
        ReorderCase{"ConditionToTheEnd", "SELECT * FROM T WHERE A = :P\r\n", "A",
                    "SELECT * FROM T  where A = :P order by \"A\"" + ASC},
        ReorderCase{"WhereInsideALongerWord", "SELECT NOWHERE_X FROM T\r\n", "X",
                    "SELECT NO where X FROM T order by \"X\"" + ASC},
        ReorderCase{"WhereOfASubquery", "SELECT * FROM (SELECT A FROM T WHERE A > 0) Q\r\n", "A",
                    "SELECT * FROM (SELECT A FROM T  where A > 0) Q order by \"A\"" + ASC},
        ReorderCase{"OrderedByExactlyTheColumnLosesItsOrdering", "SELECT * FROM T\r\nORDER BY \"NOME\"\r\n", "NOME",
                    "SELECT * FROM T\r\n"},
        ReorderCase{"ThenTheNextClickOrdersAscending", "SELECT * FROM T\r\n\r\n", "NOME",
                    "SELECT * FROM T\r\n\r\n order by \"NOME\"" + ASC},
        ReorderCase{"QuoteInTheNameDoubled", "SELECT X AS \"Razão \"\"S\"\"\" FROM T\r\n", "Razão \"S\"",
                    "SELECT X AS \"Razão \"\"S\"\"\" FROM T\r\n order by \"Razão \"\"S\"\"\"" + ASC},
        ReorderCase{"AccentRightAfterWhereIsOneCharacter", "SELECT * FROM T WHEREÁ A = 1\r\n", "A",
                    "SELECT * FROM T  where A = 1 order by \"A\"" + ASC},
        ReorderCase{"EmptyText", "", "X", " order by \"X\"" + ASC}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
