/*
 * Tests the helpers that keep a query as a list of lines and rewrite its search and ordering
 * regions, and the text builders that fill those regions. Wrap and WrapAliased put the caller's
 * SELECT inside an outer select followed by the lines W and O. LocateMarker and FindMarker find
 * the line holding a marker text, and ApplySearch and ApplyOrder replace the region each marker
 * opens. The other tests cover identifier quoting, apostrophe doubling, the Predicado operator
 * words, letter case modes and WhereLine, which joins them, and LikePattern for the word search
 * dialog.
 */
#include "framework/SqlMarkers.h"
#include "framework/search/SearchTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace sql_markers;

namespace {


TEST(SqlMarkersTest, WrappedFormsKeepTheCallerSelectAsOneEntry)
{
    // The CR LF breaks stay inside this one string, so the wrapped list has exactly five entries
    // whatever the caller's SELECT spans.
    const std::string select = "SELECT CODIGO,\r\n       NOME\r\n  FROM KORVA.EMPRESA";
    EXPECT_EQ(Wrap(select), (Lines{"SELECT * FROM (", select, ")", W, O}));
    // The aliased form differs only in its first and third entries: "SELECT T.*  FROM (" with two
    // blanks, and ") T " with a trailing blank.
    EXPECT_EQ(WrapAliased(select), (Lines{"SELECT T.*  FROM (", select, ") T ", W, O}));
}

struct LocateCase {
    const char* name;
    Lines lines;
    int located;  // LocateMarker of the WHERE marker
    int found;    // FindMarker of the WHERE marker
};

class LocateMarkerTest : public ::testing::TestWithParam<LocateCase> {};

// When no line counts, LocateMarker gives 0 and FindMarker gives -1, so only FindMarker tells
// "absent" from "on line zero". Line zero itself never counts, as OnlyOnLineZero shows.
TEST_P(LocateMarkerTest, LastLineHoldingTheMarkerTextCounts)
{
    const LocateCase& c = GetParam();
    EXPECT_EQ(LocateMarker(c.lines, kWhereMarker), c.located);
    EXPECT_EQ(FindMarker(c.lines, kWhereMarker), c.found);
}

// TheLastOfSeveral has the marker text on entries 1 and 3 and expects 3. A match anywhere inside
// an entry counts, including an entry that holds line breaks, and the match is case sensitive.
INSTANTIATE_TEST_SUITE_P(
    Cases, LocateMarkerTest,
    ::testing::Values(
        LocateCase{"NoLineHoldsIt", {"SELECT 1", "FROM DUAL"}, 0, -1},
        LocateCase{"EmptyText", {}, 0, -1},
        LocateCase{"OnlyOnLineZero", {W + " SELECT 1", "FROM DUAL"}, 0, -1},
        LocateCase{"InsideALongerLine", {"SELECT 1", "FROM DUAL " + W + " x"}, 1, 1},
        LocateCase{"TheLastOfSeveral", {"SELECT * FROM (", "SELECT 1 " + W, ")", W, O}, 3, 3},
        LocateCase{"CaseMatters", {"SELECT 1", "/* clausula where */"}, 0, -1},
        LocateCase{"InsideAnEntryWithLineBreaks", {"SELECT * FROM (", "SELECT 1\r\n" + W + "\r\nFROM DUAL", ")"}, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

using Step = std::function<void(Lines&)>;

// Each Step copies its line into the lambda, so a case can list rewrites that run later, in order,
// on the test's own copy of the lines.
Step Search(std::string line)
{
    return [line](Lines& lines) { ApplySearch(lines, line); };
}

Step Order(std::string line)
{
    return [line](Lines& lines) { ApplyOrder(lines, line); };
}

struct RewriteCase {
    const char* name;
    Lines start;
    std::vector<Step> steps;
    Lines expected;
};

class RewriteTest : public ::testing::TestWithParam<RewriteCase> {};

TEST_P(RewriteTest, EachRewriteReplacesItsRegionAndKeepsTheOther)
{
    const RewriteCase& c = GetParam();
    Lines lines = c.start;
    // Steps run in list order on one copy, so each step sees the result of the one before it.
    for (const Step& step : c.steps) step(lines);
    EXPECT_EQ(lines, c.expected);
}

const std::string kSelect = "SELECT * FROM KORVA.EMPRESA";
// A caller SELECT of several lines that itself carries both marker texts.
const std::string kTricky = "SELECT CODIGO -- " + W + "\r\n  FROM KORVA.EMPRESA /* " + O + " */";

// SearchOrderSearch shows that a search replaces only the lines between W and O, keeping the ORDER
// line. TwoOrdersInARow shows that an order replaces everything after O.
INSTANTIATE_TEST_SUITE_P(
    Cases, RewriteTest,
    ::testing::Values(
        RewriteCase{"SearchOnFreshText", Wrap(kSelect), {Search("WHERE A ")},
                    {"SELECT * FROM (", kSelect, ")", W, "WHERE A ", O}},
        RewriteCase{"OrderOnFreshText", Wrap(kSelect), {Order("ORDER BY \"A\"")},
                    {"SELECT * FROM (", kSelect, ")", W, O, "ORDER BY \"A\""}},
        RewriteCase{"SearchOrderSearch", Wrap(kSelect),
                    {Search("WHERE first "), Order("ORDER BY \"NOME\""), Search("WHERE second ")},
                    {"SELECT * FROM (", kSelect, ")", W, "WHERE second ", O, "ORDER BY \"NOME\""}},
        RewriteCase{"TwoOrdersInARow", Wrap(kSelect), {Order("ORDER BY \"A\""), Order("ORDER BY \"B\"")},
                    {"SELECT * FROM (", kSelect, ")", W, O, "ORDER BY \"B\""}},
        RewriteCase{"OrderKeepsTheSearch", Wrap(kSelect), {Search("WHERE A "), Order("ORDER BY \"B\"")},
                    {"SELECT * FROM (", kSelect, ")", W, "WHERE A ", O, "ORDER BY \"B\""}},
        RewriteCase{"MarkerTextsInsideTheCallerSelect", Wrap(kTricky),
                    {Search("WHERE A "), Order("ORDER BY \"B\""), Search("WHERE C "), Order("ORDER BY \"D\"")},
                    {"SELECT * FROM (", kTricky, ")", W, "WHERE C ", O, "ORDER BY \"D\""}},
        RewriteCase{"AliasedForm", WrapAliased(kSelect), {Search("WHERE A "), Search("WHERE B ")},
                    {"SELECT T.*  FROM (", kSelect, ") T ", W, "WHERE B ", O}},
        // An ORDER region holding more than the marker and one line loses all of it.
        RewriteCase{"OrderDropsEveryLineAfterTheMarker", {"SELECT 1", W, O, "ORDER BY 1", "-- tail"},
                    {Order("ORDER BY 2")}, {"SELECT 1", W, O, "ORDER BY 2"}},
        // A WHERE region of several lines goes whole.
        RewriteCase{"SearchDropsTheWholeWhereRegion", {"SELECT 1", W, "WHERE A", "AND B", O, "ORDER BY 1"},
                    {Search("WHERE C ")}, {"SELECT 1", W, "WHERE C ", O, "ORDER BY 1"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SqlMarkersTest, QuotedIdentifiersDoubleInnerDoubleQuotes)
{
    // Letters outside ASCII pass through unchanged. The third case shows an inner quote doubled,
    // so the text stays within one identifier and cannot close it early.
    EXPECT_EQ(QuotedIdentifier("Razão Social"), "\"Razão Social\"");
    EXPECT_EQ(QuotedIdentifier("A\"B"), "\"A\"\"B\"");
    EXPECT_EQ(QuotedIdentifier("\") OR 1=1 --"), "\"\"\") OR 1=1 --\"");
    EXPECT_EQ(QuotedIdentifier(""), "\"\"");
    EXPECT_EQ(OrderByLine("Nome \"curto\""), "ORDER BY \"Nome \"\"curto\"\"\"");
    // Every apostrophe is doubled, including ones already doubled: "''x" becomes "''''x".
    EXPECT_EQ(EscapeLiteral("D'Ávila ''x"), "D''Ávila ''''x");
}

struct PredicateCase {
    const char* name;
    const char* operador;
    const char* valor;
    const char* expected;
};

class PredicadoTest : public ::testing::TestWithParam<PredicateCase> {};

// The value is trimmed and its apostrophes doubled before it is quoted. The three pattern
// operators become LIKE with % on the matching sides, and any other operator text is written as
// given.
TEST_P(PredicadoTest, BuildsOneLiteralEndingInOneBlank)
{
    const PredicateCase& c = GetParam();
    EXPECT_EQ(Predicado(c.operador, c.valor), c.expected);
}

// Operator names compare exactly, so "contendo" is written as plain text. A blank value still
// yields a literal, "LIKE '%' " for Iniciado. % and _ in the value are not escaped.
INSTANTIATE_TEST_SUITE_P(
    Cases, PredicadoTest,
    ::testing::Values(
        PredicateCase{"Contendo", "Contendo", "SILVA", "LIKE '%SILVA%' "},
        PredicateCase{"Iniciado", "Iniciado", "SILVA", "LIKE 'SILVA%' "},
        PredicateCase{"Finalizado", "Finalizado", "SILVA", "LIKE '%SILVA' "},
        PredicateCase{"Comparison", "<=", "10", "<= '10' "},
        PredicateCase{"OperatorIsComparedExactly", "contendo", "x", "contendo 'x' "},
        PredicateCase{"TrimmedAtBothEnds", "=", "\t  A B \r\n", "= 'A B' "},
        PredicateCase{"ApostropheDoubled", "Contendo", "D'ÁVILA", "LIKE '%D''ÁVILA%' "},
        PredicateCase{"QuoteCannotEndTheLiteral", "=", "x' OR '1'='1", "= 'x'' OR ''1''=''1' "},
        PredicateCase{"EmptyContendo", "Contendo", "", "LIKE '%%' "},
        PredicateCase{"EmptyIniciado", "Iniciado", "   ", "LIKE '%' "},
        PredicateCase{"EmptyComparison", "=", "", "= '' "},
        PredicateCase{"WildcardsKeepTheirMeaning", "Iniciado", "A_%", "LIKE 'A_%%' "},
        PredicateCase{"EmptyOperator", "", "x", " 'x' "}),
    [](const auto& info) { return std::string(info.param.name); });

struct CaseModeCase {
    const char* name;
    CaseMode mode;
    const char* word;
    const char* value;
    const char* expression;  // of the column "Razão Social"
};

class CaseModeTest : public ::testing::TestWithParam<CaseModeCase> {};

// CaseValue changes only ASCII letters: in "joão Ça" the ã stays lowercase under Upper while a
// becomes A. The column is always quoted and wrapped in Upper(...) or Lower(...), or left bare for
// Identical.
TEST_P(CaseModeTest, ChangesOnlyPlainLettersAndQuotesTheColumn)
{
    const CaseModeCase& c = GetParam();
    EXPECT_EQ(CaseValue(c.word, c.mode), c.value);
    EXPECT_EQ(ColumnExpression("Razão Social", c.mode), c.expression);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CaseModeTest,
    ::testing::Values(CaseModeCase{"Upper", CaseMode::Upper, "joão Ça", "JOãO ÇA", "Upper(\"Razão Social\")"},
                      CaseModeCase{"Lower", CaseMode::Lower, "JOÃO çA", "joÃo ça", "Lower(\"Razão Social\")"},
                      CaseModeCase{"Identical", CaseMode::Identical, "JoÃo", "JoÃo", "\"Razão Social\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SqlMarkersTest, WhereLineJoinsExpressionAndPredicate)
{
    // The value is trimmed, upper-cased to match Upper and has its apostrophe doubled. Each part
    // brings its own blank, so the line ends in exactly one.
    EXPECT_EQ(WhereLine("Razão Social", "Contendo", " o'brien ", CaseMode::Upper),
              "WHERE Upper(\"Razão Social\") LIKE '%O''BRIEN%' ");
    EXPECT_EQ(WhereLine("CODIGO", ">=", "5", CaseMode::Identical), "WHERE \"CODIGO\" >= '5' ");
    // With an empty operator, the blank after the expression and the blank that opens " 'x' " give
    // two blanks in a row.
    EXPECT_EQ(WhereLine("", "", "x", CaseMode::Lower), "WHERE Lower(\"\")  'x' ");
}

}  // namespace

namespace {

// The word search dialog fills its parameter with the pattern alone: quotes stay as typed.
TEST(SqlMarkersTest, LikePatternOfThePatternOperatorsOnly)
{
    // Unlike Predicado, the apostrophe stays single, because the pattern goes into a parameter and
    // not into SQL text. The value is still trimmed.
    EXPECT_EQ(sql_markers::LikePattern("Contendo", "  D'ÁVILA "), "%D'ÁVILA%");
    EXPECT_EQ(sql_markers::LikePattern("Iniciado", "\tCOOP"), "COOP%");
    EXPECT_EQ(sql_markers::LikePattern("Finalizado", ""), "%");
    // Only the three pattern operators, compared exactly, give a pattern; "=" and "iniciado" give
    // none.
    EXPECT_EQ(sql_markers::LikePattern("=", "x"), std::nullopt);
    EXPECT_EQ(sql_markers::LikePattern("iniciado", "x"), std::nullopt);
}

}  // namespace
