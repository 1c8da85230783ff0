/*
 * Runs built-in functions through the bridge on a fresh database and compares each result as text.
 * It then checks conversion error codes, session NLS settings, the SYSDATE clock offset and window
 * functions over grouped rows. Each expression is wrapped as SELECT ... V FROM DUAL and read with
 * Text, which gives the first column of the first row.
 */
#include "BridgeTestDatabase.h"

#include "platform/core/TDateTime.h"

#include <cmath>

namespace {

struct FunctionCase {
    const char* expression;
    const char* expected;  // the value as text: dates as dd/mm/yyyy, NULL as ""
};

// Empty strings count as NULL throughout. TRUNC of a date with 'D' goes back to the week's first
// day, here Sunday 1 December. ADD_MONTHS clamps to the last day of a shorter month, and MOD by
// zero returns the dividend while a negative dividend keeps its sign. TO_CHAR with a number model
// leaves a leading space for the sign, and with no model drops a leading zero.
const FunctionCase kFunctionCases[] = {
    // NVL, NVL2, DECODE: '' is NULL
    {"NVL('', 'x')", "x"}, {"NVL(1, 2)", "1"}, {"NVL2(NULL, 1, 2)", "2"},
    {"DECODE(NULL, NULL, 'a', 'b')", "a"}, {"DECODE(2, 1, 'a', 'b')", "b"}, {"DECODE(3, 1, 'a')", ""},
    // TRUNC of numbers and dates
    {"TRUNC(2.7)", "2"}, {"TRUNC(-2.7)", "-2"}, {"TRUNC(2.345, 2)", "2.34"}, {"TRUNC(2.3, 1)", "2.3"},
    {"TRUNC(TO_DATE('05/12/2024 14:30', 'DD/MM/YYYY HH24:MI'))", "05/12/2024"},
    {"TRUNC(TO_DATE('05/12/2024', 'DD/MM/YYYY'), 'MM')", "01/12/2024"},
    {"TRUNC(TO_DATE('05/12/2024', 'DD/MM/YYYY'), 'YYYY')", "01/01/2024"},
    {"TRUNC(TO_DATE('05/12/2024', 'DD/MM/YYYY'), 'D')", "01/12/2024"},
    {"TO_DATE('05/12/2024', 'DD/MM/YYYY') + 1", "06/12/2024"},
    {"TO_DATE('05/12/2024', 'DD/MM/YYYY') - TO_DATE('01/12/2024', 'DD/MM/YYYY')", "4"},
    // RPAD, LPAD and SUBSTR count characters; an empty result is NULL
    {"RPAD('AB', 5) || '|'", "AB   |"}, {"RPAD('ABCDEFG', 3)", "ABC"}, {"RPAD('é', 3, '*')", "é**"},
    {"LPAD('5', 3, '0')", "005"}, {"RPAD('x', 0)", ""}, {"RPAD(NULL, 3)", ""}, {"RPAD(12, 4, '.')", "12.."},
    {"SUBSTR('abcdef', 0, 2)", "ab"}, {"SUBSTR('abcdef', -2)", "ef"}, {"SUBSTR('abc', 5)", ""},
    {"SUBSTR('ação', 2, 2)", "çã"}, {"SUBSTR('abc', 2, 0)", ""},
    {"INSTR('banana', 'an')", "2"}, {"INSTR('banana', 'an', 1, 2)", "4"}, {"INSTR('banana', 'an', -1)", "4"},
    {"INSTR('banana', 'x')", "0"},
    // UPPER and LOWER change accented letters too
    {"UPPER('ação')", "AÇÃO"}, {"LOWER('ÁGUA')", "água"}, {"INITCAP('são joão da silva')", "São João Da Silva"},
    {"REPLACE('abc', 'b')", "ac"}, {"REPLACE('aaa', 'a', 'b')", "bbb"}, {"LTRIM('xxabc', 'x')", "abc"},
    {"TRIM('  a ')", "a"}, {"RTRIM('   ')", ""}, {"CONCAT('a', NULL)", "a"},
    {"CHR(65) || CHR(231)", "Aç"},
    // conversions
    {"TO_CHAR(1234.5, '9G999D99', 'NLS_NUMERIC_CHARACTERS='',.''')", " 1.234,50"},
    {"TO_CHAR(1234.5, '9G999D99')", " 1,234.50"}, {"TO_CHAR(1234.5)", "1234.5"}, {"TO_CHAR(0.5)", ".5"},
    {"TO_CHAR(TO_DATE('05/12/2024', 'DD/MM/YYYY'), 'DD/MM/YYYY')", "05/12/2024"},
    {"TO_CHAR(TO_DATE('05/12/2024', 'DD/MM/YYYY'), 'FMDD \"de\" Month', 'NLS_DATE_LANGUAGE=''BRAZILIAN PORTUGUESE''')",
     "5 de Dezembro"},
    {"TO_CHAR('abc')", "abc"}, {"TO_CHAR(NULL, '999')", ""},
    {"TO_NUMBER('1.234,5', '9G999D9', 'NLS_NUMERIC_CHARACTERS='',.''')", "1234.5"}, {"TO_NUMBER(' 42 ')", "42"},
    {"TO_DATE('31/12/2020', 'DD-MM-YYYY')", "31/12/2020"}, {"TO_DATE('31/12/2020')", "31/12/2020"},
    // date arithmetic
    {"ADD_MONTHS(TO_DATE('31/01/2024', 'DD/MM/YYYY'), 1)", "29/02/2024"},
    {"ADD_MONTHS(TO_DATE('29/02/2024', 'DD/MM/YYYY'), 12)", "28/02/2025"},
    {"ADD_MONTHS(TO_DATE('15/01/2024', 'DD/MM/YYYY'), -2)", "15/11/2023"},
    {"LAST_DAY(TO_DATE('10/02/2023', 'DD/MM/YYYY'))", "28/02/2023"},
    {"GREATEST(1, 3, 2)", "3"}, {"LEAST('b', 'a')", "a"}, {"GREATEST(1, NULL)", ""},
    {"MOD(7, 3)", "1"}, {"MOD(7, 0)", "7"}, {"MOD(-7, 3)", "-1"},
    // LIKE is case-sensitive, as Oracle's
    {"CASE WHEN 'ABC' LIKE 'a%' THEN 1 ELSE 0 END", "0"}, {"CASE WHEN 'ABC' LIKE 'A%' THEN 1 ELSE 0 END", "1"},
    // a compared date text is a date
    {"CASE WHEN TO_DATE('05/12/2024', 'DD/MM/YYYY') BETWEEN '01/12/2024' AND '31/12/2024' THEN 1 END", "1"},
};

TEST(BridgeFunctions, OracleBuiltInsAnswerAsOracle)
{
    BridgeTestDatabase db;
    for (const FunctionCase& c : kFunctionCases) {
        try {
            // A throwing expression is recorded as a failure and the loop goes on to the next.
            EXPECT_EQ(db.Text(std::string("SELECT ") + c.expression + " V FROM DUAL"), c.expected) << c.expression;
        } catch (const std::exception& e) {
            ADD_FAILURE() << c.expression << " -> " << e.what();
        }
    }
}

TEST(BridgeFunctions, ConversionErrorsCarryOraclesMessage)
{
    BridgeTestDatabase db;
    // Each check looks for the ORA- code inside the message, not the whole text.
    EXPECT_NE(ErrorOf([&] { db.Run("SELECT TO_DATE('31/02/2020', 'DD/MM/YYYY') FROM DUAL"); }).find("ORA-01839"), std::string::npos);
    EXPECT_NE(ErrorOf([&] { db.Run("SELECT TO_NUMBER('abc') FROM DUAL"); }).find("ORA-01722"), std::string::npos);
    EXPECT_NE(ErrorOf([&] { db.Run("SELECT TO_CHAR(1, '9X') FROM DUAL"); }).find("ORA-01481"), std::string::npos);
}

TEST(BridgeFunctions, SessionNlsSettingsApply)
{
    BridgeTestDatabase db;
    // NLS_NUMERIC_CHARACTERS gives the decimal mark first and the group mark second; once set,
    // TO_NUMBER refuses a dot as decimal.
    db.Run("ALTER SESSION SET NLS_NUMERIC_CHARACTERS = ',.'");
    EXPECT_EQ(db.Text("SELECT TO_CHAR(1234.5, '9G999D99') FROM DUAL"), " 1.234,50");
    EXPECT_EQ(db.Text("SELECT TO_CHAR(1234.5) FROM DUAL"), "1234,5");
    EXPECT_NE(ErrorOf([&] { db.Run("SELECT TO_NUMBER('1.5') FROM DUAL"); }).find("ORA-01722"), std::string::npos);
    // NLS_DATE_FORMAT becomes the model TO_DATE uses when none is given.
    db.Run("ALTER SESSION SET NLS_DATE_FORMAT = 'YYYY-MM-DD'");
    EXPECT_EQ(db.Value("SELECT TO_DATE('2024-12-05') FROM DUAL").AsDateTime(), EncodeDate(2024, 12, 5));
    // An unknown setting and a pair using the same mark twice are refused with their own codes.
    EXPECT_NE(ErrorOf([&] { db.Run("ALTER SESSION SET NLS_FOO = 'x'"); }).find("ORA-02248"), std::string::npos);
    EXPECT_NE(ErrorOf([&] { db.Run("ALTER SESSION SET NLS_NUMERIC_CHARACTERS = '..'"); }).find("ORA-12705"),
              std::string::npos);
}

TEST(BridgeFunctions, SysdateIsTheServerClockWithItsOffset)
{
    BridgeTestDatabase db;
    // A quoted alias keeps its case, and the value comes back as a DateTime Variant.
    const Variant sysdate = db.Value("SELECT SYSDATE \"Data\" FROM DUAL");
    ASSERT_EQ(sysdate.Type(), VarType::DateTime);
    EXPECT_NEAR(sysdate.AsFloat(), Now().Val, 2.0 / 86400);
    // Multiplying by the seconds in a day gives a whole number, so SYSDATE carries no fraction of
    // a second.
    EXPECT_DOUBLE_EQ(sysdate.AsFloat() * 86400, std::round(sysdate.AsFloat() * 86400));  // whole seconds
    // An eighth of a day plus one second is added, and the check allows two seconds either way.
    oracle_bridge::SystemObjects::SetServerClockOffset(db.Db(), 0.125 + 1.0 / 86400);
    EXPECT_NEAR(db.Value("SELECT SYSDATE FROM DUAL").AsFloat() - Now().Val, 0.125 + 1.0 / 86400, 2.0 / 86400);
}

TEST(BridgeFunctions, WindowFunctionsOverGroups)
{
    BridgeTestDatabase db;
    db.Script("CREATE TABLE KORVA_MAT.ITEM (MAT NUMBER, QUANTIDADE NUMBER(15,4));"
              "INSERT INTO KORVA_MAT.ITEM VALUES (1, 2.7); INSERT INTO KORVA_MAT.ITEM VALUES (1, 0.5);"
              "INSERT INTO KORVA_MAT.ITEM VALUES (2, 5); INSERT INTO KORVA_MAT.ITEM VALUES (3, 1)");
    // SUM(SUM(...)) OVER() totals the per-group sums over all groups, and COUNT(1) OVER() counts
    // groups, not rows. MAT 1 gives TRUNC 2 + 0 = 2, MAT 2 gives 5 and MAT 3 gives 1, so every row
    // shows 8 and 3.
    const auto r = db.Run("SELECT I.MAT, SUM(TRUNC(I.QUANTIDADE)) QUANTIDADE, SUM(SUM(TRUNC(I.QUANTIDADE))) OVER()  TOTAL, "
                          "COUNT(1) OVER() N FROM KORVA_MAT.ITEM I GROUP BY I.MAT ORDER BY I.MAT");
    ASSERT_EQ(r.rows.size(), 3u);
    // Column names come back as the aliases, with the unaliased I.MAT as MAT.
    EXPECT_EQ(r.columns, (std::vector<std::string>{"MAT", "QUANTIDADE", "TOTAL", "N"}));
    EXPECT_EQ(r.rows[0][1].AsString(), "2");
    EXPECT_EQ(r.rows[1][1].AsString(), "5");
    for (const auto& row : r.rows) {
        EXPECT_EQ(row[2].AsString(), "8");
        EXPECT_EQ(row[3].AsString(), "3");
    }
}

}  // namespace
