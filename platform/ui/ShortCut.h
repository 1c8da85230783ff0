#pragma once

#include "platform/ui/UiTypes.h"

#include <string>
#include <string_view>

class QKeyEvent;
class QKeySequence;

// Menu shortcuts and key codes: a shortcut is a virtual key code plus the scShift, scCtrl and
// scAlt bits.
TShortCut ShortCut(Word key, TShiftState shift);
void ShortCutToKey(TShortCut shortcut, Word& key, TShiftState& shift);
// "Ctrl+Del", "Alt+Enter", "F3", "Ins", "Esc", "Ctrl+P": the platform's shortcut texts.
// An unknown text gives scNone.
TShortCut TextToShortCut(std::string_view text);
std::string ShortCutToText(TShortCut shortcut);
QKeySequence ShortCutToKeySequence(TShortCut shortcut);

// The virtual key and shift state of a Qt key event; key 0 for keys without a code (a lone
// modifier, for instance).
Word VirtualKeyOf(const QKeyEvent& event);
TShiftState ShiftStateOf(const QKeyEvent& event);
// The character the key event types, as the key-press handlers see it (13 for Enter, 27 for
// Esc, 8 for Backspace), or 0 when it types none.
char16_t CharOf(const QKeyEvent& event);
// The Qt key of a virtual key, or 0.
int QtKeyOf(Word key);
