/*
 * Checks two literal rewrites through CheckRewrites, which parses each Oracle text, applies the
 * rewrite to the node list and compares the printed result. Day/month/year texts gain TO_DATE only
 * where they are compared, including BETWEEN and IN lists, and empty string literals become NULL.
 */
#include "RewriteCase.h"

#include "platform/data/sqlite/DateLiterals.h"
#include "platform/data/sqlite/EmptyStringLiteral.h"

using namespace oracle_bridge;

namespace {

// Bare date texts get TO_DATE with no model, while the DATE '...' form gets an explicit
// year-month-day model; an hour with minutes or seconds is accepted, but a lone hour digit such as
// '01/12/2024 8' is not.
const RewriteCase kDateCases[] = {
    {"where N.DATA_ENTRADA BETWEEN '01/12/2024' AND '31/12/2024'",
     "where N.DATA_ENTRADA BETWEEN TO_DATE('01/12/2024') AND TO_DATE('31/12/2024')"},
    {"where d = '1/2/2024'", "where d = TO_DATE('1/2/2024')"},
    {"where '01/01/2020' <= d", "where TO_DATE('01/01/2020') <= d"},
    {"where d >= '01/01/2020 08:30'", "where d >= TO_DATE('01/01/2020 08:30')"},
    {"where d in ('01/01/2020', '02/01/2020')", "where d in (TO_DATE('01/01/2020'), TO_DATE('02/01/2020'))"},
    // not compared: a text stays a text
    {"select '01/12/2024' x from dual", "select '01/12/2024' x from dual"},
    {"insert into t values ('01/12/2024')", "insert into t values ('01/12/2024')"},
    {"where d = TO_DATE('31/12/2020', 'DD-MM-YYYY')", "where d = TO_DATE('31/12/2020', 'DD-MM-YYYY')"},
    {"where a between 1 and 2 and '01/01/2020' like x", "where a between 1 and 2 and '01/01/2020' like x"},
    // not shaped like a date
    {"where d = '2024-12-01'", "where d = '2024-12-01'"},
    {"where c = '1/2'", "where c = '1/2'"},
    {"where c = '01/12/20245'", "where c = '01/12/20245'"},
    {"where c = '01/12/2024 8'", "where c = '01/12/2024 8'"},
    {"where d < '01/12/2024 08:30:15'", "where d < TO_DATE('01/12/2024 08:30:15')"},
    {"where d = DATE '2024-12-31'", "where d = TO_DATE('2024-12-31', 'YYYY-MM-DD')"},
};

TEST(DateLiterals, ComparedDateTextsAreDates)
{
    CheckRewrites(DateLiterals::Apply, kDateCases);
}

// Only a literal with nothing between its quotes becomes NULL: '''' holds one quote character and
// stays, as does '%%'.
const RewriteCase kEmptyCases[] = {
    {"WHERE Upper(\"C\") = '' ", "WHERE Upper(\"C\") = NULL "},
    {"values ('', 'x', '''')", "values (NULL, 'x', '''')"},
    {"where a like '%%'", "where a like '%%'"},
};

TEST(EmptyStringLiteral, EmptyTextIsNull)
{
    CheckRewrites(EmptyStringLiteral::Apply, kEmptyCases);
}

}  // namespace
