#include "UiTestSupport.h"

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
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void TypeText(QWidget* widget, const QString& text)
{
    for (QChar c : text) {
        QChar upper = c.toUpper();
        Qt::Key key = upper.unicode() < 0x80 && upper.isLetterOrNumber() ? static_cast<Qt::Key>(upper.unicode())
                      : c == ' '                                          ? Qt::Key_Space
                                                                          : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, widget, key, QString(c), Qt::NoModifier);
    }
}
