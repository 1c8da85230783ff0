/*
 * Implements the per-library application object: a function-local static made on first use. A
 * plain QObject stands in as its Qt object and receives queued calls. It keeps the set of
 * registered form windows that FormOf maps widgets to, and the exception path that Dispatch and
 * HandleException give every event handler.
 */
#include "platform/ui/TApplication.h"

#include "platform/ui/DialogService.h"
#include "platform/ui/KeyRouter.h"

#include <QApplication>
#include <QFileInfo>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <cstdio>
#include <new>

TApplication& Application()
{
    static TApplication application;
    return application;
}

TApplication::TApplication() : TComponent(nullptr), anchor_(std::make_unique<QObject>())
{
    anchor_->setObjectName("Application");
}

TApplication::~TApplication()
{
    // Owned components are freed only while a Qt application object still exists.
    if (QCoreApplication::instance())
        FreeOwned();
    router_.reset();
}

std::string TApplication::Title() const
{
    if (!title_.empty())
        return title_;
    if (QCoreApplication::instance())
        return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName().toStdString();
    return {};
}

std::string TApplication::ExeName() const
{
    return QCoreApplication::instance() ? QCoreApplication::applicationFilePath().toStdString() : std::string();
}

bool TApplication::Dispatch(TComponent* sender, const std::function<void()>& handler) noexcept
{
    try {
        handler();
        return true;
    } catch (const Exception& error) {
        HandleException(sender, error);
    } catch (const std::bad_alloc&) {
        HandleException(sender, Exception("Out of memory"));
    } catch (const std::exception& error) {
        HandleException(sender, Exception(error.what()));
    } catch (...) {
        HandleException(sender, Exception("Unknown exception"));
    }
    return false;
}

void TApplication::HandleException(TComponent* sender, const Exception& error) noexcept
{
    // EAbort is a silent cancel: it is dropped here, and also when OnException raises it.
    if (dynamic_cast<const EAbort*>(&error))
        return;
    try {
        if (OnException)
            OnException(sender, error);
        else
            ShowException(error);
        return;
    } catch (const EAbort&) {
        return;
    } catch (const std::exception& inner) {
        try {
            ShowException(Exception(inner.what()));
        } catch (...) {
            std::fprintf(stderr, "unhandled exception: %s\n", inner.what());
        }
    } catch (...) {
        std::fprintf(stderr, "unhandled exception\n");
    }
}

void TApplication::ShowException(const Exception& error)
{
    std::string message = error.Message();
    // A last byte above '.' gets a full stop, so "Disk full" becomes "Disk full.", while "Done!"
    // and "Done." stay as they are.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        message += '.';
    MessageDlg(message, TMsgDlgType::mtError, mbOK, Title());
}

void TApplication::ProcessMessages()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void TApplication::FreeOwned()
{
    // Frees from the end and reads the count again on each pass, so the loop runs until the owned
    // list is empty.
    while (ComponentCount() > 0)
        Components(ComponentCount() - 1)->Free();
}

void TApplication::ReleaseForm(TForm* form)
{
    // The QPointer becomes null if the widget is destroyed before the queued call runs.
    QPointer<QWidget> target(form);
    // The call is queued on the anchor, so the form is freed after the current event has finished.
    QMetaObject::invokeMethod(
        anchor_.get(),
        [this, target] {
            // FormOf also checks that the window is still registered, and a form that has left the
            // set is skipped.
            if (TForm* released = target ? FormOf(target.data()) : nullptr)
                Dispatch(released, [released] { released->Free(); });
        },
        Qt::QueuedConnection);
}

void TApplication::RegisterForm(TForm* form)
{
    forms_.insert(form);
    // The key router is made once, with the first form, and only under a QApplication, not a bare
    // QCoreApplication.
    if (!router_ && qobject_cast<QApplication*>(QCoreApplication::instance()))
        router_ = std::make_unique<KeyRouter>(*this);
}

void TApplication::UnregisterForm(TForm* form)
{
    forms_.erase(form);
}

TForm* TApplication::FormOf(const QWidget* widget) const
{
    if (!widget)
        return nullptr;
    const QWidget* window = widget->window();
    // Only registered windows pass, which is what the static_cast below depends on.
    if (forms_.count(window) == 0)
        return nullptr;
    return static_cast<TForm*>(const_cast<QWidget*>(window));
}
