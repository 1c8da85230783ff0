/*
 * Tests how SQL text is scanned for bind markers and how the parameter list built from them
 * behaves. Parameters keep their first spelling and match by name in any case. Typed setters fix a
 * data type that later values are converted to. Copies are independent, and AssignValues copies by
 * name.
 */
#include "platform/core/Exceptions.h"
#include "platform/data/SqlScanner.h"
#include "platform/data/TParams.h"

#include <gtest/gtest.h>

namespace {

struct MarkerCase {
    const char* sql;
    std::vector<std::string> names;
};

// Lets gtest print a failing case as its SQL text.
void PrintTo(const MarkerCase& c, std::ostream* os)
{
    *os << c.sql;
}

class MarkerTest : public ::testing::TestWithParam<MarkerCase> {};

TEST_P(MarkerTest, FindsTheMarkersTheDatabaseWouldBind)
{
    EXPECT_EQ(SqlScanner::ParamNames(GetParam().sql), GetParam().names) << GetParam().sql;
}

// Each case lists the names expected in first-seen order. Markers inside quoted strings, quoted
// identifiers and comments are skipped, and := and :: are not markers. A colon followed by a space
// names nothing, and an unclosed quote hides the rest. A name seen again in another case is not
// repeated, and digits and accented letters can form a name.
INSTANTIATE_TEST_SUITE_P(
    Texts, MarkerTest,
    ::testing::Values(
        MarkerCase{"select * from t where a = :A and b=:b", {"A", "b"}},
        MarkerCase{"where x = ':not' and y = :yes", {"yes"}},
        MarkerCase{"where x = 'it''s :not' and y = :yes", {"yes"}},
        MarkerCase{"select \"col:umn\" from t where a = :a", {"a"}},
        MarkerCase{"select 1 -- :comment\r\n from t where a = :a", {"a"}},
        // A lone carriage return does not end a line comment, for the bridge nor SQLite.
        MarkerCase{"select 1 -- :comment\r :still\n from t where a = :a", {"a"}},
        MarkerCase{"select /* :block\n :still */ :a from dual", {"a"}},
        MarkerCase{"begin x := 1; y := :v; end;", {"v"}},
        MarkerCase{"select a::text, :b from t", {"b"}},
        MarkerCase{"select korva.pkg_erro.mensagem_erro(:1) mensagem from dual", {"1"}},
        MarkerCase{"where a = :empresa or b = :EMPRESA or c = :Outro", {"empresa", "Outro"}},
        MarkerCase{"values (:ID_PACOTE_GRF, :DESCRICAO)\r\n", {"ID_PACOTE_GRF", "DESCRICAO"}},
        MarkerCase{"where d between :DATA_INICIAL and :DATA_FINAL)", {"DATA_INICIAL", "DATA_FINAL"}},
        MarkerCase{"where a = : b and c = 'unclosed :x", {}},
        MarkerCase{"select :código from dual", {"código"}}),
    [](const ::testing::TestParamInfo<MarkerCase>& info) { return "Text" + std::to_string(info.index); });

// Blank text is empty or holds only whitespace and comments; any other token, before or after a
// comment, makes it not blank.
TEST(SqlScannerTest, BlankMeansOnlyCommentsAndSpace)
{
    EXPECT_TRUE(SqlScanner::IsBlank(""));
    EXPECT_TRUE(SqlScanner::IsBlank("/* inserido para permitir inserir */"));
    EXPECT_TRUE(SqlScanner::IsBlank("  \r\n/* a */ -- b\r\n"));
    EXPECT_FALSE(SqlScanner::IsBlank("/* a */ delete from t"));
    EXPECT_FALSE(SqlScanner::IsBlank("x /* a */"));
}

TEST(TParamsTest, ParsedParametersKeepFirstSpellingAndMatchAnyCase)
{
    TParams params;
    params.ParseSQL("select :Empresa, :EMPRESA, :nota from dual");
    ASSERT_EQ(params.Count(), 2);
    EXPECT_EQ(params[0].Name(), "Empresa");
    EXPECT_EQ(&params.ParamByName("empresa"), &params[0]);
    // A parameter found by parsing has no type and no value until one is set.
    EXPECT_EQ(params[1].DataType(), ftUnknown);
    EXPECT_FALSE(params[1].Bound());
    try {
        params.ParamByName("WordSearch");
        FAIL() << "no error for a missing parameter";
    } catch (const EDatabaseError& e) {
        EXPECT_STREQ(e.what(), "Parameter 'WordSearch' not found");
    }
    EXPECT_THROW(params[2], EListError);
}

TEST(TParamsTest, TypedSettersFixTheTypeAndValueFollows)
{
    TParam p("empresa");
    p.SetAsFloat(12);
    EXPECT_EQ(p.DataType(), ftFloat);
    // Pins the numeric value of ftFloat, so reordering TFieldType breaks this test.
    EXPECT_EQ(static_cast<int>(p.DataType()), 6);
    p.SetValue(Variant("7.5"));
    EXPECT_EQ(p.Value().Type(), VarType::Double);
    EXPECT_DOUBLE_EQ(p.AsFloat(), 7.5);
    // A Null value still counts as bound and keeps the type set before.
    p.SetValue(Variant());
    EXPECT_TRUE(p.IsNull());
    EXPECT_TRUE(p.Bound());
    EXPECT_EQ(p.DataType(), ftFloat);

    TParam q("x");
    q.SetValue(Variant(3));
    EXPECT_EQ(q.DataType(), ftInteger);
    // Changing the type converts the value already held, here integer 3 to the text "3".
    q.SetDataType(ftString);
    EXPECT_EQ(q.Value(), Variant("3"));
}

TEST(TParamsTest, AValueThatCannotTakeTheTypeIsRefused)
{
    TParam p("CODIGO_MATERIAL");
    p.SetDataType(ftFloat);
    EXPECT_THROW(p.SetValue(Variant("abc")), EConvertError);
    TParam d("DATA");
    d.SetDataType(ftDateTime);
    // 31/02/2020 names no real day and throws, while the day-first 31/12/2020 below is accepted.
    EXPECT_THROW(d.SetValue(Variant("31/02/2020")), EConvertError);
    d.SetValue(Variant("31/12/2020"));
    EXPECT_EQ(d.AsDateTime(), EncodeDate(2020, 12, 31));
}

TEST(TParamsTest, DateTypeDropsTheTimeForTheEngine)
{
    TParam p("d");
    p.SetDataType(ftDate);
    p.SetValue(Variant(TDateTime(45000.75)));
    // With ftDate the value sent to the engine keeps only the day: 45000.75 becomes 45000.0.
    EXPECT_EQ(p.EngineValue(), Variant(TDateTime(45000.0)));
}

TEST(TParamsTest, CopiesAreIndependentAndAssignValuesGoesByName)
{
    TParams a;
    a.ParseSQL(":x :y");
    a.ParamByName("x").SetAsInteger(1);
    a.ParamByName("y").SetAsString("s");
    TParams saved = a;
    a.ParamByName("x").SetAsInteger(2);
    EXPECT_EQ(saved.ParamByName("x").AsInteger(), 1);

    TParams b;
    b.ParseSQL(":Y :z");
    // Names match in any case, so Y takes y's string value and its type; z, absent from saved,
    // stays unbound.
    b.AssignValues(saved);
    EXPECT_EQ(b.ParamByName("y").AsString(), "s");
    EXPECT_EQ(b.ParamByName("y").DataType(), ftString);
    EXPECT_FALSE(b.ParamByName("z").Bound());
}

}  // namespace
