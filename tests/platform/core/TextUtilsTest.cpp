/*
 * Checks the string helpers on UTF-8 text: trimming, ASCII-only versus full case mapping,
 * replacement, number parsing, line splitting, lengths counted in characters, and conversion to
 * and from Windows-1252.
 */
#include "platform/core/CodePage.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TextUtils.h"

#include <gtest/gtest.h>

TEST(TextUtils, TrimAndAsciiCase)
{
    // Trim removes control characters such as \x01 and \x1f as well as spaces, from both ends.
    EXPECT_EQ(Trim("\t\r\n  abc \x01\x1f "), "abc");
    EXPECT_EQ(Trim("   "), "");
    EXPECT_EQ(TrimLeft("  a "), "a ");
    EXPECT_EQ(TrimRight("  a "), "  a");
    // Only a-z change: accented letters stay.
    EXPECT_EQ(UpperCase("razão social ç"), "RAZãO SOCIAL ç");
    EXPECT_EQ(LowerCase("ÁRVORE Ok"), "Árvore ok");
    EXPECT_TRUE(SameText("Data_Base", "data_base"));
    EXPECT_FALSE(SameText("ação", "AÇÃO"));
}

TEST(TextUtils, UnicodeCase)
{
    // The Ansi versions map accented letters too, unlike UpperCase and LowerCase above.
    EXPECT_EQ(AnsiUpperCase("razão social ç"), "RAZÃO SOCIAL Ç");
    EXPECT_EQ(AnsiLowerCase("ÁRVORE"), "árvore");
}

TEST(TextUtils, Replacement)
{
    // Matches are replaced from left to right without overlap, so "aaa" gives "b" + "a". Inserted
    // text is not searched again, so "." to ".." ends. An empty pattern leaves the text unchanged.
    EXPECT_EQ(ReplaceAll("aaa", "aa", "b"), "ba");
    EXPECT_EQ(ReplaceAll("a.b", ".", ".."), "a..b");
    EXPECT_EQ(ReplaceAll("abc", "", "x"), "abc");
    EXPECT_EQ(ReplaceAllIgnoreCase("<<Lote>> e <<LOTE>>", "<<lote>>", "7"), "7 e 7");
    // The result is a zero-based byte offset: "select * " is 9 characters long.
    EXPECT_EQ(FindIgnoreCase("select * FROM x", "from"), 9u);
}

TEST(TextUtils, NumbersAndLines)
{
    EXPECT_EQ(StrToInt(" 42 "), 42);
    EXPECT_EQ(StrToInt("-3"), -3);
    // StrToInt refuses fractions and empty text, while StrToIntDef returns its default instead.
    EXPECT_THROW(StrToInt("4.2"), EConvertError);
    EXPECT_THROW(StrToInt(""), EConvertError);
    EXPECT_THROW(StrToFloat("nan"), EConvertError);
    EXPECT_EQ(StrToIntDef("x", 1), 1);
    // A trailing CR adds no empty last line, whereas Split keeps the empty field between two
    // separators.
    EXPECT_EQ(SplitLines("a\r\nb\nc\r"), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(Split("a,,b", ','), (std::vector<std::string>{"a", "", "b"}));
    // "ação" is 6 bytes but 4 characters, and Utf8Left counts characters.
    EXPECT_EQ(Utf8Length("ação"), 4u);
    EXPECT_EQ(Utf8Left("ação", 2), "aç");
}

TEST(CodePage, Windows1252BothWays)
{
    EXPECT_EQ(Utf8ToCp1252("ação €"), "a\xE7\xE3o \x80");
    EXPECT_EQ(Cp1252ToUtf8("a\xE7\xE3o \x80"), "ação €");
    // Outside the code page: one '?' per character, whatever its UTF-8 length.
    EXPECT_EQ(Utf8ToCp1252("Ωx中😀"), "?x??");
    // A truncated UTF-8 sequence at the end is replaced, never dropped silently.
    EXPECT_EQ(Utf8ToCp1252(std::string("a\xC3", 2)), "a?");
    // 0x81 has no character in the code page and maps to U+0081, two UTF-8 bytes.
    EXPECT_EQ(Cp1252ToUtf8(std::string("\x81", 1)), "\xC2\x81");
    EXPECT_EQ(Cp1252ToUtf8(""), "");
}
