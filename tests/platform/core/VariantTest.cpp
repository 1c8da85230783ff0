/*
 * Checks Variant's conversions: its text form for each type, numbers read from text with rounding
 * and range checks, how null reads, equality across types, bytes and dates. It also checks that
 * the exception classes derive from std::exception and report their own names.
 */
#include "platform/core/Exceptions.h"
#include "platform/core/Variant.h"

#include <gtest/gtest.h>

struct TextCase {
    Variant value;
    const char* text;
};

TEST(Variant, TextForms)
{
    // Floats print with at most 15 significant digits, so 0.1 + 0.2 gives "0.3". From 1e15 up and
    // below 1e-4 they use exponent form, and a whole float prints without a decimal point.
    const TextCase cases[] = {
        {Variant(), ""},
        {Variant(true), "True"},
        {Variant(42), "42"},
        {Variant(-7L), "-7"},
        {Variant(1234.5), "1234.5"},
        {Variant(0.1 + 0.2), "0.3"},
        {Variant(1.0 / 3.0), "0.333333333333333"},
        {Variant(100000000000000.0), "100000000000000"},
        {Variant(1e15), "1E15"},
        {Variant(0.0001), "0.0001"},
        {Variant(0.00001), "1E-5"},
        {Variant(-2.5), "-2.5"},
        {Variant(3.0), "3"},
        {Variant(EncodeDate(2020, 2, 29)), "29/02/2020"},
        {Variant(TDateTime(EncodeDate(2021, 12, 1).Val + 0.5)), "01/12/2021 12:00:00"},
        {Variant("texto"), "texto"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.value.AsString(), c.text);
}

TEST(Variant, NumbersFromText)
{
    EXPECT_EQ(Variant(" 12 ").AsInteger(), 12);
    EXPECT_DOUBLE_EQ(Variant("2.7").AsFloat(), 2.7);
    // AsInteger rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
    EXPECT_EQ(Variant("2.5").AsInteger(), 3);
    EXPECT_EQ(Variant(-2.5).AsInteger(), -3);
    EXPECT_THROW(Variant("abc").AsInteger(), EConvertError);
    EXPECT_THROW(Variant("abc").AsFloat(), EConvertError);
    EXPECT_THROW(Variant("").AsFloat(), EConvertError);
    // Only '.' is read as the decimal separator.
    EXPECT_THROW(Variant("1,5").AsFloat(), EConvertError);
    // 9999999999 is too large for AsInteger but fits AsInt64.
    EXPECT_THROW(Variant("9999999999").AsInteger(), EConvertError);
    EXPECT_EQ(Variant("9999999999").AsInt64(), 9999999999LL);
}

TEST(Variant, NullAndEquality)
{
    const Variant null;
    EXPECT_TRUE(null.IsNull());
    // Null reads as 0, 0.0 and false rather than throwing.
    EXPECT_EQ(null.AsInteger(), 0);
    EXPECT_EQ(null.AsFloat(), 0.0);
    EXPECT_FALSE(null.AsBoolean());
    // Equality compares numbers by value across int and float, but a number never equals its text.
    EXPECT_EQ(Variant(3), Variant(3.0));
    EXPECT_FALSE(Variant(3) == Variant("3"));
    EXPECT_FALSE(Variant(0).AsBoolean());
    EXPECT_TRUE(Variant("true").AsBoolean());
    // Text that is not a boolean throws EVariantError, not EConvertError.
    EXPECT_THROW(Variant("talvez").AsBoolean(), EVariantError);
}

TEST(Variant, BytesAndDates)
{
    const Bytes raw{0x42, 0x4D, 0x00, 0xFF};
    EXPECT_EQ(Variant(raw).AsBytes(), raw);
    EXPECT_EQ(Variant(raw).Type(), VarType::Bytes);
    EXPECT_EQ(Variant("31/12/1999").AsDateTime(), EncodeDate(1999, 12, 31));
    EXPECT_THROW(Variant("31/02/2020").AsDateTime(), EConvertError);
}

TEST(Exceptions, ClassNamesAndStdBase)
{
    try {
        // The exception is caught as std::exception, so the library's classes derive from it.
        // ClassName reports the most-derived class, which is also an EDatabaseError.
        throw EDBEngineError("ORA-00942: table or view does not exist");
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "ORA-00942: table or view does not exist");
        EXPECT_STREQ(dynamic_cast<const Exception&>(e).ClassName(), "EDBEngineError");
        EXPECT_NE(dynamic_cast<const EDatabaseError*>(&e), nullptr);
    }
    EXPECT_THROW(Abort(), EAbort);
}
