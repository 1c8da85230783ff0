/*
 * Watches every key event of the application and, when the receiving widget belongs to a form that
 * is not being destroyed, runs presses and releases through that form's popup menus and key
 * handlers inside TApplication::Dispatch. For a ShortcutOverride it only asks whether a menu has
 * the key, so that Qt sends it as a press. RoutePress swallows the original press and, when the
 * handlers leave something, re-sends a copy through Deliver. Copies being sent are listed in
 * delivering_, so the filter passes them straight through instead of routing them again.
 */
#include "platform/ui/KeyRouter.h"

#include "platform/ui/ShortCut.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TForm.h"
#include "platform/ui/TPopupMenu.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include <algorithm>

namespace {

// Shift, Ctrl and Alt on their own are never routed; they only count through the shift state of
// the next key.
bool IsModifierKey(Word key)
{
    return key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU;
}

}  // namespace

KeyRouter::KeyRouter(TApplication& application) : application_(application)
{
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { FocusChanged(now); });
}

KeyRouter::~KeyRouter()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool KeyRouter::eventFilter(QObject* watched, QEvent* event)
{
    QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
        return false;
    // A copy sent by Deliver is let through; otherwise it would be routed again and every handler
    // would fire twice.
    if (std::find(delivering_.begin(), delivering_.end(), event) != delivering_.end())
        return false;
    auto* receiver = qobject_cast<QWidget*>(watched);
    TForm* form = application_.FormOf(receiver);
    if (!form || form->Destroying())
        return false;
    auto& key = static_cast<QKeyEvent&>(*event);
    if (type == QEvent::ShortcutOverride) {
        // Keys that a menu of the form claims must come to us as key presses, before any
        // Qt shortcut of the host could take them.
        TShortCut shortcut = ShortCut(VirtualKeyOf(key), ShiftStateOf(key));
        if (MenusClaim(*form, form->ControlOf(receiver), shortcut, false)) {
            event->accept();
            return true;
        }
        return false;
    }
    if (type == QEvent::KeyRelease) {
        RouteRelease(*form, receiver, key);
        // Releases only feed OnKeyUp; returning false means the widget still receives every
        // release.
        return false;
    }
    return RoutePress(*form, receiver, key);
}

// With run false this only asks whether a menu has an item for the shortcut; with run true it lets
// IsShortCut handle it. The walk starts at the focused control, or the form when there is none,
// climbs Parent() links and stops at the first menu that claims the key.
bool KeyRouter::MenusClaim(TForm& form, TWinControl* control, TShortCut shortcut, bool run) const
{
    if (shortcut == scNone)
        return false;
    for (TWinControl* c = control ? control : &form; c; c = c->Parent()) {
        TPopupMenu* menu = c->PopupMenu();
        if (!menu)
            continue;
        if (run ? menu->IsShortCut(shortcut) : menu->FindShortCut(shortcut) != nullptr)
            return true;
    }
    return false;
}

bool KeyRouter::RoutePress(TForm& form, QWidget* receiver, QKeyEvent& event)
{
    Word vk = VirtualKeyOf(event);
    char16_t typed = CharOf(event);
    // A key with neither a virtual key nor a character, or a bare modifier, is left entirely to
    // Qt.
    if ((vk == 0 && typed == 0) || IsModifierKey(vk))
        return false;
    TShiftState shift = ShiftStateOf(event);
    TWinControl* control = form.ControlOf(receiver);
    // Handlers run inside Dispatch may destroy the widget; the QPointer turns null then, and
    // Deliver is skipped.
    QPointer<QWidget> target(receiver);
    bool native = false;
    bool changed = false;
    // Every early return inside the lambda leaves native false, so the press is consumed and
    // nothing reaches the widget.
    application_.Dispatch(control ? static_cast<TComponent*>(control) : &form, [&] {
        if (MenusClaim(form, control, ShortCut(vk, shift), true))
            return;
        if (vk == VK_TAB && !(shift & (ssCtrl | ssAlt)) && !(control && control->WantsTab())) {
            form.SelectNext(control, !(shift & ssShift), true);
            return;
        }
        TWinControl* own = control ? control : &form;
        // The handlers may set key to 0: a zero from the form's preview handler skips the
        // control's KeyDown, and a zero at the end keeps a key without a character from the
        // widget.
        Word key = vk;
        if (vk != 0) {
            if (control && form.KeyPreview())
                form.KeyDown(key, shift);
            if (key != 0)
                own->KeyDown(key, shift);
        }
        if (typed == 0) {
            native = key != 0;
            return;
        }
        // A Tab that the focused control does not want (here only with Ctrl or Alt held) gets no
        // key-press handling and is consumed.
        if (vk == VK_TAB && !(control && control->WantsTab()))
            return;
        char16_t ch = typed;
        if (control && form.KeyPreview())
            form.KeyPress(ch);
        if (ch != 0)
            own->KeyPress(ch);
        native = ch != 0;
        // changed marks a character replaced by a handler, e.g. 'a' turned into 'A', so that
        // Deliver builds new text instead of reusing the event's.
        changed = ch != typed;
        typed = ch;
    });
    if (native && target)
        Deliver(target, event, typed, changed);
    return true;
}

void KeyRouter::RouteRelease(TForm& form, QWidget* receiver, QKeyEvent& event)
{
    Word vk = VirtualKeyOf(event);
    if (vk == 0 || IsModifierKey(vk))
        return;
    TShiftState shift = ShiftStateOf(event);
    TWinControl* control = form.ControlOf(receiver);
    application_.Dispatch(control ? static_cast<TComponent*>(control) : &form, [&] {
        Word key = vk;
        if (control && form.KeyPreview() && form.OnKeyUp)
            form.OnKeyUp(&form, key, shift);
        TWinControl* own = control ? control : &form;
        if (key != 0 && own->OnKeyUp)
            own->OnKeyUp(own, key, shift);
    });
}

void KeyRouter::Deliver(QWidget* receiver, const QKeyEvent& event, char16_t typed, bool changed)
{
    // A replaced printable character (0x20 and up) also becomes the Qt key as its upper-case code,
    // e.g. typed 'b' gives key 0x42; control characters keep the original key.
    QString text = changed ? QString(QChar(typed)) : event.text();
    int qtKey = event.key();
    if (changed && typed >= 0x20)
        qtKey = QChar(typed).toUpper().unicode();
    QKeyEvent copy(QEvent::KeyPress, qtKey, event.modifiers(), event.nativeScanCode(), event.nativeVirtualKey(),
                   event.nativeModifiers(), text, event.isAutoRepeat(), static_cast<quint16>(event.count()));
    // The copy's address is listed only while sendEvent runs; erasing by value leaves the entries
    // of nested deliveries intact.
    delivering_.push_back(&copy);
    QCoreApplication::sendEvent(receiver, &copy);
    delivering_.erase(std::remove(delivering_.begin(), delivering_.end(), &copy), delivering_.end());
}

void KeyRouter::FocusChanged(QWidget* now)
{
    // Focus moving to a widget outside every form is not reported.
    if (TForm* form = application_.FormOf(now))
        form->FocusArrived(now);
}
