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
