/*
 * Switches the screen cursor to the hourglass and restores the saved one on destruction.
 */
#include "platform/ui/HourglassCursor.h"

#include "platform/ui/TScreen.h"

HourglassCursor::HourglassCursor() : saved_(Screen().Cursor())
{
    Screen().SetCursor(crHourGlass);
}

HourglassCursor::~HourglassCursor()
{
    Screen().SetCursor(saved_);
}
