/*
 * Drives Qt widgets for tests: shows and activates a form, flushes pending events, sends keys and
 * reports which named components are enabled. ShowActive and Press end with Pump, so the events
 * they cause are handled before the caller checks anything.
 */
#include "UiTestSupport.h"

#include "platform/ui/TControl.h"
#include "platform/ui/TMenuItem.h"

#include <QApplication>
#include <QTest>

bool ShowActive(TForm& form)
{
    form.Show();
    form.activateWindow();
    bool active = QTest::qWaitForWindowActive(&form);
    Pump();
    return active;
}

void Pump()
{
    // Three passes let events that are posted while earlier ones are handled run as well.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void TypeText(QWidget* widget, const QString& text)
{
    for (QChar c : text) {
        QChar upper = c.toUpper();
        // ASCII letters and digits map to their key codes through their upper case, so 'a' becomes
        // Qt::Key_A (0x41). A space becomes Key_Space. Anything else, accented letters included,
        // is sent as Key_unknown and carries the character only as text.
        Qt::Key key = upper.unicode() < 0x80 && upper.isLetterOrNumber() ? static_cast<Qt::Key>(upper.unicode())
                      : c == ' '                                          ? Qt::Key_Space
                                                                          : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, widget, key, QString(c), Qt::NoModifier);
    }
}

void Press(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(widget, key, modifiers);
    Pump();
}

std::string EnabledStates(const TComponent& form, const std::vector<std::string>& names)
{
    std::string states;
    for (const std::string& name : names) {
        TComponent* component = form.FindComponent(name);
        bool enabled = false;
        if (auto* control = dynamic_cast<TControl*>(component))
            enabled = control->Enabled();
        else if (auto* item = dynamic_cast<TMenuItem*>(component))
            enabled = item->Enabled();
        // Entries are joined by single spaces with none leading, e.g. "ok=1 cancel=0". A name that
        // is not found, or that is neither a control nor a menu item, reports 0.
        states += (states.empty() ? "" : " ") + name + "=" + (enabled ? "1" : "0");
    }
    return states;
}
