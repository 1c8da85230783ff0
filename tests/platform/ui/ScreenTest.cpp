/*
 * HourglassCursor sets the screen cursor to the hourglass and installs Qt's wait override cursor;
 * leaving its scope, even by exception or from a nested copy, restores the default. The clipboard
 * returns text with its CRLF breaks intact.
 */
#include "UiTestSupport.h"

#include "platform/core/Exceptions.h"
#include "platform/ui/HourglassCursor.h"
#include "platform/ui/TClipboard.h"
#include "platform/ui/TScreen.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

TEST(Screen, TheHourglassGoesAwayOnEveryPath)
{
    ASSERT_EQ(Screen().Cursor(), crDefault);
    try {
        HourglassCursor hourglass;
        EXPECT_EQ(Screen().Cursor(), crHourGlass);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        throw EDatabaseError("ORA-00942");
    } catch (const EDatabaseError&) {
    }
    EXPECT_EQ(Screen().Cursor(), crDefault);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    {
        HourglassCursor outer;
        { HourglassCursor inner; }
        EXPECT_EQ(Screen().Cursor(), crHourGlass);
    }
    EXPECT_EQ(Screen().Cursor(), crDefault);
}

TEST(Screen, TheClipboardHoldsTextWithItsLineBreaks)
{
    std::string text = "****** Mensagem Exibida ******\r\nRegistro em uso\r\n\r\n****** Mensagem Técnica ******\r\n";
    Clipboard().SetAsText(text);
    EXPECT_EQ(Clipboard().AsText(), text);
}
