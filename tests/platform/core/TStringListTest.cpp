/*
 * Checks that TStringList splits text on CRLF, LF or CR, looks up name=value lines
 * case-insensitively, rejoins lines with CRLF and throws EListError for a bad index.
 */
#include "platform/core/Exceptions.h"
#include "platform/core/TStringList.h"

#include <gtest/gtest.h>

TEST(TStringList, TextAndValues)
{
    TStringList l;
    l.SetText("USER NAME=abc\r\nLANGUAGE=2\nLANGUAGE=3\rEMPTY=\r\n");
    // The three kinds of line ending are mixed, and the final CRLF adds no empty fifth line, so
    // there are 4 lines.
    ASSERT_EQ(l.Count(), 4);
    EXPECT_EQ(l.Values("language"), "2");  // the first of two lines with one name
    EXPECT_EQ(l.Values("USER NAME"), "abc");
    EXPECT_EQ(l.Values("EMPTY"), "");
    EXPECT_EQ(l.IndexOfName("missing"), -1);
    EXPECT_EQ(l.Text(), "USER NAME=abc\r\nLANGUAGE=2\r\nLANGUAGE=3\r\nEMPTY=\r\n");
    l.SetValue("Language", "1");
    EXPECT_EQ(l[1], "Language=1");
    EXPECT_EQ(l.Join(" "), "USER NAME=abc Language=1 LANGUAGE=3 EMPTY=");
    EXPECT_THROW(l[9], EListError);
    l.SetText("");
    EXPECT_TRUE(l.Empty());
}
