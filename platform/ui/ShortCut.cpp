/*
 * Converts between shortcut codes, their texts, Qt key sequences and Qt key events through one
 * table that pairs each virtual key with a Qt key and a name. Letters and digits have the same
 * code in both systems and map straight through. Lookups by virtual key or by Qt key take the
 * first matching row, so the later rows only add names that text parsing accepts.
 */
#include "platform/ui/ShortCut.h"

#include "platform/core/TextUtils.h"

#include <QKeyEvent>
#include <QKeySequence>

#include <array>
#include <utility>

namespace {

// One row of the key table: the virtual key code, the matching Qt key and a name for display and
// parsing.
struct NamedKey {
    Word vk;
    int qt;
    const char* name;
};

// Keys with a name of their own; letters and digits map directly.
constexpr std::array<NamedKey, 35> kNamedKeys{{
    {VK_BACK, Qt::Key_Backspace, "BkSp"}, {VK_TAB, Qt::Key_Tab, "Tab"},
    {VK_RETURN, Qt::Key_Return, "Enter"}, {VK_ESCAPE, Qt::Key_Escape, "Esc"},
    {VK_SPACE, Qt::Key_Space, "Space"}, {VK_PRIOR, Qt::Key_PageUp, "PgUp"},
    {VK_NEXT, Qt::Key_PageDown, "PgDn"}, {VK_END, Qt::Key_End, "End"},
    {VK_HOME, Qt::Key_Home, "Home"}, {VK_LEFT, Qt::Key_Left, "Left"},
    {VK_UP, Qt::Key_Up, "Up"}, {VK_RIGHT, Qt::Key_Right, "Right"},
    {VK_DOWN, Qt::Key_Down, "Down"}, {VK_INSERT, Qt::Key_Insert, "Ins"},
    {VK_DELETE, Qt::Key_Delete, "Del"}, {VK_F1, Qt::Key_F1, "F1"},
    {VK_F2, Qt::Key_F2, "F2"}, {VK_F3, Qt::Key_F3, "F3"}, {VK_F4, Qt::Key_F4, "F4"},
    {VK_F5, Qt::Key_F5, "F5"}, {VK_F6, Qt::Key_F6, "F6"}, {VK_F7, Qt::Key_F7, "F7"},
    {VK_F8, Qt::Key_F8, "F8"}, {VK_F9, Qt::Key_F9, "F9"}, {VK_F10, Qt::Key_F10, "F10"},
    {VK_F11, Qt::Key_F11, "F11"}, {VK_F12, Qt::Key_F12, "F12"},
    {VK_SHIFT, Qt::Key_Shift, "Shift"}, {VK_CONTROL, Qt::Key_Control, "Ctrl"},
    {VK_MENU, Qt::Key_Alt, "Alt"}, {VK_RETURN, Qt::Key_Enter, "Enter"},
    {VK_DELETE, Qt::Key_Delete, "Delete"}, {VK_INSERT, Qt::Key_Insert, "Insert"},
    {VK_ESCAPE, Qt::Key_Escape, "Escape"}, {VK_RETURN, Qt::Key_Return, "Return"},
}};

// Tries the table first, then takes a single letter or digit in either case as its own code, so
// "p" gives 'P'; anything else gives 0.
Word KeyFromName(std::string_view name)
{
    for (const NamedKey& key : kNamedKeys) {
        if (SameText(name, key.name))
            return key.vk;
    }
    if (name.size() == 1) {
        char c = UpperCase(name)[0];
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
            return static_cast<Word>(c);
    }
    return 0;
}

}  // namespace

TShortCut ShortCut(Word key, TShiftState shift)
{
    // A key with any of its top four bits set gives scNone; ShortCutToKey reads back only the low
    // 12 bits.
    if (key & 0xF000)
        return scNone;
    TShortCut result = key;
    if (shift & ssShift)
        result |= scShift;
    if (shift & ssCtrl)
        result |= scCtrl;
    if (shift & ssAlt)
        result |= scAlt;
    return result;
}

void ShortCutToKey(TShortCut shortcut, Word& key, TShiftState& shift)
{
    key = shortcut & 0x0FFF;
    shift = 0;
    if (shortcut & scShift)
        shift |= ssShift;
    if (shortcut & scCtrl)
        shift |= ssCtrl;
    if (shortcut & scAlt)
        shift |= ssAlt;
}

TShortCut TextToShortCut(std::string_view text)
{
    TShiftState shift = 0;
    std::string_view rest = text;
    // Peels off one modifier per pass, so "Ctrl+Del" gives Ctrl and the name "Del". A '+' that is
    // the last character stays with the key name, and an unknown modifier such as "Win+A" gives
    // scNone at once.
    for (;;) {
        size_t plus = rest.find('+');
        if (plus == std::string_view::npos || plus + 1 >= rest.size())
            break;
        std::string_view modifier = rest.substr(0, plus);
        if (SameText(modifier, "Ctrl"))
            shift |= ssCtrl;
        else if (SameText(modifier, "Shift"))
            shift |= ssShift;
        else if (SameText(modifier, "Alt"))
            shift |= ssAlt;
        else
            return scNone;
        rest = rest.substr(plus + 1);
    }
    Word key = KeyFromName(rest);
    // An unknown key name gives scNone even when the modifiers are valid.
    return key ? ShortCut(key, shift) : scNone;
}

std::string ShortCutToText(TShortCut shortcut)
{
    Word key;
    TShiftState shift;
    ShortCutToKey(shortcut, key, shift);
    std::string name;
    // The first row for a key names it, so VK_DELETE is written "Del" and VK_RETURN "Enter", and
    // TextToShortCut reads both back.
    for (const NamedKey& named : kNamedKeys) {
        if (named.vk == key) {
            name = named.name;
            break;
        }
    }
    if (name.empty() && ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')))
        name = std::string(1, static_cast<char>(key));
    if (name.empty())
        return {};
    // Modifiers are always written in the order Shift, Ctrl, Alt, so Ctrl and Shift with F3 give
    // "Shift+Ctrl+F3"; TextToShortCut accepts any order.
    std::string result;
    if (shift & ssShift)
        result += "Shift+";
    if (shift & ssCtrl)
        result += "Ctrl+";
    if (shift & ssAlt)
        result += "Alt+";
    return result + name;
}

int QtKeyOf(Word key)
{
    // A key with several rows takes its first one, so VK_RETURN maps to Qt::Key_Return and not to
    // Key_Enter.
    for (const NamedKey& named : kNamedKeys) {
        if (named.vk == key)
            return named.qt;
    }
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))
        return key;
    return 0;
}

QKeySequence ShortCutToKeySequence(TShortCut shortcut)
{
    Word key;
    TShiftState shift;
    ShortCutToKey(shortcut, key, shift);
    int qt = QtKeyOf(key);
    // A key with no Qt counterpart gives an empty sequence, not a sequence of modifiers alone.
    if (!qt)
        return QKeySequence();
    Qt::KeyboardModifiers modifiers;
    if (shift & ssShift)
        modifiers |= Qt::ShiftModifier;
    if (shift & ssCtrl)
        modifiers |= Qt::ControlModifier;
    if (shift & ssAlt)
        modifiers |= Qt::AltModifier;
    return QKeySequence(QKeyCombination(modifiers, static_cast<Qt::Key>(qt)));
}

Word VirtualKeyOf(const QKeyEvent& event)
{
    int qt = event.key();
    // Shift+Tab arrives as Key_Backtab; mapping it to VK_TAB leaves ShiftStateOf to report the
    // Shift.
    if (qt == Qt::Key_Backtab)
        return VK_TAB;
    // Both Key_Return and Key_Enter lead to VK_RETURN here.
    for (const NamedKey& named : kNamedKeys) {
        if (named.qt == qt)
            return named.vk;
    }
    if ((qt >= 'A' && qt <= 'Z') || (qt >= '0' && qt <= '9'))
        return static_cast<Word>(qt);
    return 0;
}

TShiftState ShiftStateOf(const QKeyEvent& event)
{
    TShiftState shift = 0;
    Qt::KeyboardModifiers modifiers = event.modifiers();
    if (modifiers & Qt::ShiftModifier)
        shift |= ssShift;
    if (modifiers & Qt::ControlModifier)
        shift |= ssCtrl;
    if (modifiers & Qt::AltModifier)
        shift |= ssAlt;
    return shift;
}

char16_t CharOf(const QKeyEvent& event)
{
    // These keys give their control code from the key itself and not from the event text.
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return 9;
    default:
        break;
    }
    QString text = event.text();
    if (text.isEmpty())
        return 0;
    char16_t c = text.at(0).unicode();
    if (c == 0x7F)  // Delete types nothing
        return 0;
    return c;
}
