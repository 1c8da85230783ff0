/*
 * Helpers for tests that drive a plug-in the way a host does. TestHost opens its own TDatabase on
 * the test database, logged on as KORVA, and turns that connection into a host handle, which it
 * frees when it is destroyed. WindowWatcher polls every 20 ms for a visible top-level window by
 * name and acts on it once. AcceptMessageBox reads a message box's text and dismisses it.
 */
#include "HostEntrySupport.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <cstdlib>

TestHost::TestHost(const KorvaTestDatabase& database) : database_("TestHost")
{
    database_.Params().SetValue("SERVER NAME", database.Path());
    database_.Params().SetValue("USER NAME", KorvaTestDatabase::kUser);
    // The password is never stored in Params; the login callback supplies it only when the
    // connection logs on.
    database_.OnLogin = [](TDatabase&, TStringList& login) { login.SetValue("PASSWORD", KorvaTestDatabase::kPassword); };
    // The handle is made last, after the connection is configured, because it is built from this
    // connection.
    handle_ = database_.CreateHostHandle();
}

TestHost::~TestHost()
{
    FreeHostHandle(handle_);
}

WindowWatcher::WindowWatcher(QString name, std::function<void(QWidget*)> action) : timer_(std::make_unique<QTimer>())
{
    timer_->setInterval(20);
    // The timer fires from whichever event loop is running, so the check also runs while a modal
    // call blocks the test. Stopping the timer before running the action keeps the action from
    // running twice.
    QObject::connect(timer_.get(), &QTimer::timeout, [this, name, action] {
        if (QWidget* window = VisibleWindow(name)) {
            timer_->stop();
            seen_ = true;
            action(window);
        }
    });
    timer_->start();
}

WindowWatcher::~WindowWatcher() = default;

QWidget* VisibleWindow(const QString& name)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == name && widget->isVisible())
            return widget;
    }
    return nullptr;
}

std::string AcceptMessageBox(QWidget* box)
{
    auto* message = qobject_cast<QMessageBox*>(box);
    // Anything that is not a QMessageBox is left alone, and the result is an empty string.
    if (!message)
        return {};
    const std::string text = message->text().toStdString();
    // If the box has no child button named OK, it is closed instead.
    if (auto* ok = message->findChild<QPushButton*>("OK"))
        ok->click();
    else
        message->close();
    return text;
}
