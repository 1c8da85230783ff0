// The helpers of U_KORVA that the windows share, and the clock comparison of ExibeForm.

#include "InProcessLibrary.h"

#include "framework/ModuleLibrary.h"
#include "framework/U_KORVA.h"
#include "platform/core/Exceptions.h"
#include "platform/data/TQuery.h"

namespace {

TEST(SubstituiTexto, ReplacesLeftToRightWithoutSearchingTheReplacement)
{
    struct Case {
        const char* text;
        const char* find;
        const char* replacement;
        const char* expected;
    };
    // SubstituiTexto replaces every match left to right and resumes after the inserted text. So
    // "aaa" with "aa" gives "ba", and "." into ".." does not loop. An empty search string leaves
    // the text alone, and matching is case-sensitive ("Aba" keeps its A). Back-to-back matches all
    // go, and "ç" matches as a whole character.
    const Case cases[] = {
        {"aaa", "aa", "b", "ba"},     {"a.b", ".", "..", "a..b"},  {"abc", "", "x", "abc"},
        {"Aba", "a", "x", "Abx"},     {"", "a", "b", ""},          {"*BDE**BDE*X", "*BDE*", "", "X"},
        {"abab", "ab", "", ""},       {"ção", "ç", "c", "cão"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SubstituiTexto(c.text, c.find, c.replacement), c.expected) << c.text << " / " << c.find;
}

TEST(Iif, PicksByTheConditionsTruthValue)
{
    // Iif takes the condition's truth value: zero is false and non-zero is true. The string
    // "false" converts to false. A string that is not a boolean, such as "talvez", raises
    // EVariantError.
    EXPECT_EQ(Iif(0, "sim", "não").AsString(), "não");
    EXPECT_EQ(Iif(1, "sim", "não").AsString(), "sim");
    EXPECT_EQ(Iif(true, 1.5, Variant()).AsFloat(), 1.5);
    EXPECT_TRUE(Iif("false", 1, Variant()).IsNull());
    EXPECT_THROW(Iif("talvez", 1, 2), EVariantError);
}

TEST(RelogioDivergente, ExactlyThreeHoursApartIsNoDifference)
{
    // Three hours is 0.125 of a day. A gap of exactly that either way still agrees, one second
    // more diverges, and one second less agrees.
    constexpr double second = 1.0 / 86400.0;
    const TDateTime server(45000.5);
    struct Case {
        double localMinusServer;
        bool differs;
    };
    const Case cases[] = {{0, false},     {0.125, false}, {-0.125, false},          {0.125 + second, true},
                          {-0.125 - second, true}, {3, true}, {0.125 - second, false}};
    for (const Case& c : cases)
        EXPECT_EQ(ModuleLibrary::RelogioDivergente(server, TDateTime(server.Val + c.localMinusServer)), c.differs)
            << "local - server = " << c.localMinusServer;
}

class DataSetModificadoTest : public InProcessLibrary {
protected:
    void SetUp() override
    {
        InProcessLibrary::SetUp();
        // The table has one column each of number, text, date and blob, holding one row. The query
        // reads it with cached updates on.
        database.Run("CREATE TABLE KORVA.T_EDICAO (ID NUMBER, NOME VARCHAR2(20), QUANDO DATE, FOTO BLOB)");
        database.Run("INSERT INTO KORVA.T_EDICAO VALUES (1, 'um', TO_DATE('01/02/2024', 'DD/MM/YYYY'), NULL)");
        query.SQL().Add("SELECT * FROM KORVA.T_EDICAO");
        query.SetCachedUpdates(true);
    }

    TQuery query{"Data_Base"};
};

TEST_F(DataSetModificadoTest, NoQueryClosedOrBrowsingIsNotModified)
{
    // No query, a closed query and an open one in browse all count as unmodified.
    EXPECT_FALSE(DataSetModificado(nullptr));
    EXPECT_FALSE(DataSetModificado(&query));
    query.Open();
    EXPECT_FALSE(DataSetModificado(&query));
}

TEST_F(DataSetModificadoTest, EditIsModifiedOnlyWhenATextDiffers)
{
    query.Open();
    // Fields are compared by their text. Retyping the same values, including the date typed as
    // text, counts as unchanged. A change of case counts, and so does clearing a value.
    query.Edit();
    query.FieldByName("ID").SetAsFloat(1);
    query.FieldByName("NOME").SetAsString("um");
    query.FieldByName("QUANDO").SetAsString("01/02/2024");
    EXPECT_FALSE(DataSetModificado(&query)) << "retyped with the same values";
    query.FieldByName("NOME").SetAsString("Um");
    EXPECT_TRUE(DataSetModificado(&query));
    query.FieldByName("NOME").SetAsString("um");
    query.FieldByName("QUANDO").Clear();
    EXPECT_TRUE(DataSetModificado(&query)) << "a value cleared";
}

TEST_F(DataSetModificadoTest, InsertIsModifiedOnceAFieldHoldsAValue)
{
    query.Open();
    query.Insert();
    // On insert, a record whose fields are all null is unmodified. Setting ID to 0 counts as a
    // change, so zero is a value, not emptiness.
    EXPECT_FALSE(DataSetModificado(&query)) << "every field null";
    query.FieldByName("ID").SetAsFloat(0);
    EXPECT_TRUE(DataSetModificado(&query));
}

TEST_F(DataSetModificadoTest, AWrittenBlobIsModifiedEvenWithTheSameBytes)
{
    query.Open();
    query.Edit();
    // Clearing a blob that was already null still counts as a change, since any blob written
    // counts.
    query.FieldByName("FOTO").Clear();
    EXPECT_TRUE(DataSetModificado(&query));
}

TEST_F(DataSetModificadoTest, AQueryWithoutRecordsIsNotModified)
{
    // An empty result set gives nothing to compare and is unmodified.
    database.Run("DELETE FROM KORVA.T_EDICAO");
    query.Open();
    EXPECT_FALSE(DataSetModificado(&query));
}

}  // namespace
