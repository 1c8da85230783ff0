// The condition lines of the criteria filter: the line of each operator, the literal forms by
// field kind, the "DENTRO" list, and what no typed value, operator, connector or field name can
// do to the structure of the line.

#include "framework/FilterCriteria.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using filter_criteria::BuildConditions;
using filter_criteria::ConditionLine;
using filter_criteria::Criterion;
using filter_criteria::Failure;
using filter_criteria::FieldKind;

// Short names for the three outcomes, to keep the case table narrow.
constexpr Failure kOk = Failure::None;
constexpr Failure kCriteria = Failure::Criteria;
constexpr Failure kDate = Failure::Date;

// Failures are compared as words so a mismatch prints readably; any value other than None and
// Criteria prints as "date".
std::string Name(Failure failure)
{
    return failure == kOk ? "none" : failure == kCriteria ? "criteria" : "date";
}

// One row of the table: the criterion, whether it is the filter's first row (no connector), the
// field's kind, and the expected failure and line, the line being empty when the row fails.
struct LineCase {
    Criterion row;
    bool first;
    FieldKind kind;
    Failure failure;
    std::string line;
};

TEST(FilterCriteriaTest, EachRowWritesItsExactConditionLine)
{
    const std::vector<LineCase> cases = {
        // text literals: quotes doubled, the LIKE patterns built around the trimmed value
        {{"E", "NOME", "IGUAL", "D'Ávila", ""}, true, FieldKind::Text, kOk, "  \"NOME\" = 'D''Ávila'"},
        {{"E", "NOME", "INICIADO", "AB", ""}, true, FieldKind::Text, kOk, "  \"NOME\" LIKE 'AB%'"},
        {{"E", "NOME", "CONTENDO", "azul", ""}, true, FieldKind::Text, kOk, "  \"NOME\" LIKE '%azul%'"},
        {{"E", "NOME", "FINALIZADO", "cm", ""}, true, FieldKind::Text, kOk, "  \"NOME\" LIKE '%cm'"},
        {{"E", "NOME", "DIFERENTE", "x", ""}, true, FieldKind::Text, kOk, "  \"NOME\" <> 'x'"},
        {{"E", "NOME", "MAIOR", "M", ""}, true, FieldKind::Text, kOk, "  \"NOME\" > 'M'"},
        {{"E", "NOME", "MAIOR IGUAL", "M", ""}, true, FieldKind::Text, kOk, "  \"NOME\" >= 'M'"},
        {{"E", "NOME", "MENOR", "M", ""}, true, FieldKind::Text, kOk, "  \"NOME\" < 'M'"},
        {{"E", "NOME", "MENOR IGUAL", "M", ""}, true, FieldKind::Text, kOk, "  \"NOME\" <= 'M'"},
        {{"E", "NOME", "IGUAL", "", ""}, true, FieldKind::Text, kOk, "  \"NOME\" = ''"},
        {{"E", "NOME", "ENTRE", "A", "C"}, true, FieldKind::Text, kOk, "  \"NOME\" BETWEEN 'A' AND 'C'"},
        // blanks and control characters around field and values are dropped
        {{"E", "  NOME\t", "IGUAL", "  Luva \r\n", ""}, true, FieldKind::Text, kOk, "  \"NOME\" = 'Luva'"},
        {{"E", "NOME", "IGUAL ", "x", ""}, true, FieldKind::Text, kOk, "  \"NOME\" = 'x'"},
        // NULO: no value part, the line ends with the blank after the operator
        {{"E", "NOME", "NULO", "left over", "too"}, true, FieldKind::Text, kOk, "  \"NOME\" IS NULL "},
        {{"E", "CODIGO", "NULO", "abc", ""}, true, FieldKind::Number, kOk, "  \"CODIGO\" IS NULL "},
        // the connector: nothing on the first row whatever it holds, AND / OR after it
        {{"OU", "NOME", "IGUAL", "x", ""}, true, FieldKind::Text, kOk, "  \"NOME\" = 'x'"},
        {{"xyz", "NOME", "IGUAL", "x", ""}, true, FieldKind::Text, kOk, "  \"NOME\" = 'x'"},
        {{"E", "NOME", "IGUAL", "x", ""}, false, FieldKind::Text, kOk, "AND  \"NOME\" = 'x'"},
        {{"OU ", "NOME", "IGUAL", "x", ""}, false, FieldKind::Text, kOk, "OR  \"NOME\" = 'x'"},
        // numbers: decimal only, written as typed
        {{"E", "CODIGO", "IGUAL", "1001", ""}, true, FieldKind::Number, kOk, "  \"CODIGO\" = 1001"},
        {{"E", "CODIGO", "MAIOR", "-5", ""}, true, FieldKind::Number, kOk, "  \"CODIGO\" > -5"},
        {{"E", "CODIGO", "MENOR", "+0.25", ""}, true, FieldKind::Number, kOk, "  \"CODIGO\" < +0.25"},
        {{"E", "CODIGO", "ENTRE", "1001", "1003"}, true, FieldKind::Number, kOk, "  \"CODIGO\" BETWEEN 1001 AND 1003"},
        {{"E", "CODIGO", "ENTRE", "1001", ""}, true, FieldKind::Number, kCriteria, ""},
        {{"E", "CODIGO", "INICIADO", "10", ""}, true, FieldKind::Number, kCriteria, ""},
        {{"E", "CODIGO", "IGUAL", "", ""}, true, FieldKind::Number, kCriteria, ""},
        {{"E", "CODIGO", "IGUAL", ".5", ""}, true, FieldKind::Number, kCriteria, ""},
        {{"E", "CODIGO", "IGUAL", "5.", ""}, true, FieldKind::Number, kCriteria, ""},
        {{"E", "CODIGO", "IGUAL", "1,5", ""}, true, FieldKind::Number, kCriteria, ""},
        {{"E", "CODIGO", "IGUAL", "1e3", ""}, true, FieldKind::Number, kCriteria, ""},
        {{"E", "CODIGO", "IGUAL", "--5", ""}, true, FieldKind::Number, kCriteria, ""},
        // dates: read as dd/mm/yyyy, written through TO_DATE with the four-digit year
        {{"E", "DATA", "IGUAL", "31/12/2020", ""}, true, FieldKind::Date, kOk,
         "  \"DATA\" = TO_DATE('31/12/2020', 'DD-MM-YYYY')"},
        {{"E", "DATA", "MAIOR", "1/2/2021", ""}, true, FieldKind::Date, kOk,
         "  \"DATA\" > TO_DATE('01/02/2021', 'DD-MM-YYYY')"},
        {{"E", "DATA", "ENTRE", "01/01/2020", "31/01/2020"}, true, FieldKind::Date, kOk,
         "  \"DATA\" BETWEEN TO_DATE('01/01/2020', 'DD-MM-YYYY') AND TO_DATE('31/01/2020', 'DD-MM-YYYY')"},
        {{"E", "DATA", "IGUAL", "31/02/2020", ""}, true, FieldKind::Date, kDate, ""},
        {{"E", "DATA", "IGUAL", "abc", ""}, true, FieldKind::Date, kDate, ""},
        {{"E", "DATA", "IGUAL", "", ""}, true, FieldKind::Date, kDate, ""},
        {{"E", "DATA", "CONTENDO", "12/2020", ""}, true, FieldKind::Date, kDate, ""},
        {{"E", "DATA", "ENTRE", "01/01/2020", "32/01/2020"}, true, FieldKind::Date, kDate, ""},
        {{"E", "DATA", "IGUAL", "31/12/2020 10:30", ""}, true, FieldKind::Date, kDate, ""},
        // DENTRO: numbers and quoted texts separated by commas, written as typed
        {{"E", "CODIGO", "DENTRO", "1001, 1003 ,1005", ""}, true, FieldKind::Number, kOk,
         "  \"CODIGO\" IN (1001, 1003 ,1005)"},
        {{"E", "NOME", "DENTRO", "'a', 'O''Brien', -2.5", ""}, true, FieldKind::Text, kOk,
         "  \"NOME\" IN ('a', 'O''Brien', -2.5)"},
        {{"E", "NOME", "DENTRO", "''", ""}, true, FieldKind::Text, kOk, "  \"NOME\" IN ('')"},
        {{"E", "DATA", "DENTRO", "1", ""}, true, FieldKind::Date, kOk, "  \"DATA\" IN (1)"},
        {{"E", "CODIGO", "DENTRO", "", ""}, true, FieldKind::Number, kCriteria, ""},
        {{"E", "CODIGO", "DENTRO", "1,,2", ""}, true, FieldKind::Number, kCriteria, ""},
        {{"E", "CODIGO", "DENTRO", "1,", ""}, true, FieldKind::Number, kCriteria, ""},
        {{"E", "CODIGO", "DENTRO", "1 2", ""}, true, FieldKind::Number, kCriteria, ""},
        {{"E", "NOME", "DENTRO", "abc", ""}, true, FieldKind::Text, kCriteria, ""},
        {{"E", "NOME", "DENTRO", "'abc", ""}, true, FieldKind::Text, kCriteria, ""},
        // the field name is a quoted identifier
        {{"E", "Razão Social", "IGUAL", "x", ""}, true, FieldKind::Text, kOk, "  \"Razão Social\" = 'x'"},
        {{"E", "Faca 6\"", "IGUAL", "x", ""}, true, FieldKind::Text, kOk, "  \"Faca 6\"\"\" = 'x'"},
    };
    // Each case checks both outcome and text, so a failing row must also produce no text.
    for (const LineCase& c : cases) {
        const auto piece = ConditionLine(c.row, c.first, c.kind);
        const std::string what = c.row.operador + " [" + c.row.valor1 + "][" + c.row.valor2 + "]";
        EXPECT_EQ(Name(piece.failure), Name(c.failure)) << what;
        EXPECT_EQ(piece.text, c.line) << what;
    }
}

TEST(FilterCriteriaTest, ARowFailsOnAFieldTheQueryLacksOrAWordOutsideItsList)
{
    // A kind of nullopt means the query has no such field, which fails even NULO, though NULO
    // needs no value.
    EXPECT_EQ(ConditionLine({"E", "NOPE", "IGUAL", "x", ""}, true, std::nullopt).failure, kCriteria);
    EXPECT_EQ(ConditionLine({"E", "NOPE", "NULO", "", ""}, true, std::nullopt).failure, kCriteria);
    // Operator words match case-sensitively: lower case or empty fails.
    EXPECT_EQ(ConditionLine({"E", "NOME", "igual", "x", ""}, true, FieldKind::Text).failure, kCriteria);
    EXPECT_EQ(ConditionLine({"E", "NOME", "", "x", ""}, true, FieldKind::Text).failure, kCriteria);
    // After the first row only E and OU are connectors, so an empty or lower-case one fails.
    EXPECT_EQ(ConditionLine({"", "NOME", "IGUAL", "x", ""}, false, FieldKind::Text).failure, kCriteria);
    EXPECT_EQ(ConditionLine({"e", "NOME", "IGUAL", "x", ""}, false, FieldKind::Text).failure, kCriteria);
    // The operator list comes back in alphabetical order.
    EXPECT_EQ(filter_criteria::OperatorWords(),
              (std::vector<std::string>{"CONTENDO", "DENTRO", "DIFERENTE", "ENTRE", "FINALIZADO", "IGUAL",
                                        "INICIADO", "MAIOR", "MAIOR IGUAL", "MENOR", "MENOR IGUAL", "NULO"}));
    EXPECT_EQ(filter_criteria::KindOfClass("TStringField"), FieldKind::Text);
    EXPECT_EQ(filter_criteria::KindOfClass("TDateTimeField"), FieldKind::Date);
    // Every field class other than string and date-time, memo and blob included, is treated as a
    // number.
    for (const char* other : {"TFloatField", "TIntegerField", "TMemoField", "TBlobField"})
        EXPECT_EQ(filter_criteria::KindOfClass(other), FieldKind::Number) << other;
}

TEST(FilterCriteriaTest, RowsJoinInOrderAndAnUnreadableDateWinsOverEveryOtherFailure)
{
    // Maps the three known names to their kinds and any other name to none.
    const auto kinds = [](const std::string& name) -> std::optional<FieldKind> {
        if (name == "NOME") return FieldKind::Text;
        if (name == "CODIGO") return FieldKind::Number;
        if (name == "DATA") return FieldKind::Date;
        return std::nullopt;
    };
    // The first row's OU is dropped, the second's E becomes AND and the third's OU becomes OR; the
    // blanks around DATA are trimmed before lookup.
    auto joined = BuildConditions({{"OU", "NOME", "INICIADO", "Luva", ""},
                                   {"E", "CODIGO", "MAIOR", "1001", ""},
                                   {"OU", " DATA ", "IGUAL", "31/12/2020", ""}},
                                  kinds);
    EXPECT_EQ(joined.failure, kOk);
    EXPECT_EQ(joined.lines, (std::vector<std::string>{"  \"NOME\" LIKE 'Luva%'", "AND  \"CODIGO\" > 1001",
                                                       "OR  \"DATA\" = TO_DATE('31/12/2020', 'DD-MM-YYYY')"}));
    // No rows give no lines.
    EXPECT_TRUE(BuildConditions({}, kinds).lines.empty());

    // One failing row empties the whole result, even though the second row alone would pass.
    auto failed = BuildConditions({{"E", "CODIGO", "INICIADO", "10", ""}, {"E", "NOME", "IGUAL", "x", ""}}, kinds);
    EXPECT_EQ(failed.failure, kCriteria);
    EXPECT_TRUE(failed.lines.empty());
    // Rows after a failure are still read, and a date failure there replaces the earlier criteria
    // failure.
    auto dated = BuildConditions({{"E", "CODIGO", "INICIADO", "10", ""}, {"E", "DATA", "IGUAL", "abc", ""}}, kinds);
    EXPECT_EQ(dated.failure, kDate) << "the date message comes whatever failed before it";
    auto unknown = BuildConditions({{"E", "OUTRO", "NULO", "", ""}}, kinds);
    EXPECT_EQ(unknown.failure, kCriteria);
}

// The line with every text literal and quoted identifier emptied: what the statement does,
// whatever the quoted parts hold. An unterminated quote leaves its rest in place.
std::string Skeleton(const std::string& line)
{
    std::string out;
    for (size_t i = 0; i < line.size(); ++i) {
        const char quote = line[i];
        if (quote != '\'' && quote != '"') {
            out += quote;
            continue;
        }
        size_t j = i + 1;
        for (; j < line.size(); ++j) {
            if (line[j] != quote) continue;
            // A doubled quote is an escaped quote inside the literal, so both characters are
            // skipped and the scan goes on.
            if (j + 1 < line.size() && line[j + 1] == quote) {
                ++j;
                continue;
            }
            break;
        }
        // No closing quote was found, so the rest is kept as it is and the scan ends.
        if (j >= line.size()) {
            out += line.substr(i);
            break;
        }
        out += std::string(2, quote);
        // The loop's increment then moves past the closing quote.
        i = j;
    }
    return out;
}

TEST(FilterCriteriaTest, NoTypedValueOperatorConnectorOrFieldChangesTheStructureOfTheLine)
{
    const std::vector<std::string> hostile = {
        "x' OR '1'='1",
        "'; DELETE FROM KORVA_MAT.MATERIAL; --",
        "x' --",
        "x'/*",
        "*/ OR 1=1 /*",
        "1; DROP TABLE KORVA_MAT.MATERIAL",
        "1 OR 1=1",
        "1)",
        "a\nOR 1=1",
        "a'\r\n--",
        "\"NOME\" OR \"NOME\"",
        "1001' || '",
        "(SELECT CODIGO_MATERIAL FROM KORVA_MAT.MATERIAL)",
        ":CODIGO",
        "%' OR '%'='",
    };
    // For each operator, the line of a plain value of each kind: the hostile values must give
    // the same skeleton or fail.
    const std::vector<std::pair<FieldKind, std::string>> kinds = {
        {FieldKind::Text, "x"}, {FieldKind::Number, "1"}, {FieldKind::Date, "01/01/2020"}};
    // For each operator and kind, a reference line is built from the plain value. Each hostile
    // value, put first in valor1 and then in valor2, must either fail or leave a line with the
    // reference's skeleton.
    for (const std::string& op : filter_criteria::OperatorWords()) {
        if (op == "DENTRO") continue;  // its list is checked below
        for (const auto& [kind, plain] : kinds) {
            // (a LIKE pattern is no number and no date: those lines fail however plain the value)
            const auto reference = ConditionLine({"E", "F", op, plain, plain}, false, kind);
            for (const std::string& value : hostile) {
                for (const auto& row : {Criterion{"E", "F", op, value, plain}, Criterion{"E", "F", op, plain, value}}) {
                    const auto line = ConditionLine(row, false, kind);
                    if (line.failure != kOk) continue;
                    // A hostile value may pass only where the plain one passes; otherwise the test
                    // stops here.
                    ASSERT_EQ(reference.failure, kOk) << op << " [" << value << "] passes where a plain value fails";
                    EXPECT_EQ(Skeleton(line.text), Skeleton(reference.text)) << op << " [" << value << "]";
                    // For numbers and dates, a passing hostile value would have to produce the
                    // reference's exact text, so in effect each one must fail.
                    if (kind != FieldKind::Text) {
                        EXPECT_EQ(line.text, reference.text) << "only a text literal takes such a value";
                    }
                }
            }
        }
    }
    // A "DENTRO" list never takes anything but numbers and complete text literals.
    for (const std::string& value : hostile) {
        // Checked with the number kind, where each hostile value must be refused as a list.
        const auto line = ConditionLine({"E", "F", "DENTRO", value, ""}, false, FieldKind::Number);
        EXPECT_EQ(line.failure, kCriteria) << value;
    }
    // Subqueries, comments, concatenation, statement ends, line breaks between items and closing
    // brackets inside the list all fail.
    for (const char* list : {"1, (SELECT 1 FROM DUAL)", "1) OR (1=1", "'a' || 'b'", "'a' -- x", "1 /* x */",
                             "'a'; DELETE FROM X", "'a'\n, 'b'", "1,2)--"}) {
        EXPECT_EQ(ConditionLine({"E", "F", "DENTRO", list, ""}, false, FieldKind::Text).failure, kCriteria) << list;
    }
    // Every quote inside is doubled, so the whole value is one text literal and its skeleton shows
    // a single pair of quotes.
    const auto quotedList = ConditionLine({"E", "F", "DENTRO", "'a'', ''b'') OR (''1''=''1'", ""}, false, FieldKind::Text);
    EXPECT_EQ(quotedList.text, "AND  \"F\" IN ('a'', ''b'') OR (''1''=''1')") << "one text, however it reads";
    EXPECT_EQ(Skeleton(quotedList.text), "AND  \"\" IN ('')");

    // Operators and connectors come from their lists only; a field name stays one identifier.
    for (const char* op : {"= 1 OR 1=1 --", "IGUAL; DELETE FROM X", "IS NULL OR 1=1", "IGUAL--"})
        EXPECT_EQ(ConditionLine({"E", "F", op, "x", ""}, false, FieldKind::Text).failure, kCriteria) << op;
    // The connector must be E or OU, so the SQL words AND and OR themselves fail, as does anything
    // added to a listed word.
    for (const char* connector : {"OR 1=1 OR", "E;", "AND", "OR"})
        EXPECT_EQ(ConditionLine({connector, "F", "IGUAL", "x", ""}, false, FieldKind::Text).failure, kCriteria)
            << connector;
    // Quotes in a field name are doubled, keeping the name one quoted identifier whose skeleton is
    // empty.
    const auto field = ConditionLine({"E", "NOME\" = 'x' OR \"1\"=\"1", "IGUAL", "x", ""}, false, FieldKind::Text);
    EXPECT_EQ(field.text, "AND  \"NOME\"\" = 'x' OR \"\"1\"\"=\"\"1\" = 'x'");
    EXPECT_EQ(Skeleton(field.text), "AND  \"\" = ''");
}

TEST(FilterCriteriaTest, AValueHoldingAMarkerTextFailsSoTheNextFilterStillFindsItsMarkers)
{
    // The two marker comments are refused both as a plain value and inside a DENTRO text literal.
    for (const char* value : {"/* Clausula WHERE */", "x /* Clausula ORDER BY */ y"}) {
        EXPECT_EQ(ConditionLine({"E", "NOME", "IGUAL", value, ""}, true, FieldKind::Text).failure, kCriteria);
        EXPECT_EQ(ConditionLine({"E", "NOME", "DENTRO", std::string("'") + value + "'", ""}, true, FieldKind::Text)
                      .failure,
                  kCriteria);
    }
    // A field name holding a marker fails too.
    EXPECT_EQ(ConditionLine({"E", "/* Clausula WHERE */", "NULO", "", ""}, true, FieldKind::Text).failure, kCriteria);
    // Only the full marker texts are refused; a comment that is not one of them passes as an
    // ordinary value.
    EXPECT_EQ(ConditionLine({"E", "NOME", "IGUAL", "/* Clausula */", ""}, true, FieldKind::Text).failure, kOk);
}

}  // namespace
