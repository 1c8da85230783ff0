#pragma once

#include "platform/core/Exceptions.h"
#include "platform/ui/TComponent.h"
#include "platform/ui/TForm.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_set>

class QObject;
class QWidget;
class KeyRouter;

// The application object of one library (each plug-in links its own copy; `Application()`
// is that copy). It uses the host's QApplication and never makes one.
//
// It owns the forms made through CreateForm (the first one while there is no main form becomes
// the main form) and frees what it still owns in FreeOwned, which the library's unload calls.
// Every event handler of its forms runs through Dispatch: an EAbort is dropped, any other
// exception goes to OnException, or to a plain error message box when OnException is empty.
// Nothing escapes into the Qt event loop.
class TApplication : public TComponent {
public:
    TApplication();
    ~TApplication() override;

    const char* ClassName() const override { return "TApplication"; }
    QObject* Object() override { return anchor_.get(); }

    template <class T, class... Args>
    T* CreateForm(Args&&... args)
    {
        T* form = TForm::Create<T>(this, std::forward<Args>(args)...);
        if (!mainForm_)
            mainForm_ = form;
        return form;
    }
    TForm* MainForm() const { return mainForm_.Get(); }

    std::string Title() const;
    void SetTitle(std::string title) { title_ = std::move(title); }
    // The program file of the process (the host's executable).
    std::string ExeName() const;

    std::function<void(TComponent* Sender, const Exception& E)> OnException;

    // Runs an event handler; returns false when it raised (the exception has been dealt with).
    bool Dispatch(TComponent* sender, const std::function<void()>& handler) noexcept;
    // What Dispatch does with an exception; an exception that leaves OnException is shown
    // in a plain error box.
    void HandleException(TComponent* sender, const Exception& error) noexcept;
    // The plain error box: the message, with a full stop added when it ends in another sign.
    void ShowException(const Exception& error);

    // Handles the events waiting in the event queue, released forms included.
    void ProcessMessages();
    // Stay-on-top windows become ordinary ones. The layer makes none, so there is nothing to do.
    void NormalizeTopMosts() {}
    // Frees every component the application still owns, last first.
    void FreeOwned();

    // Used by TForm.
    void ReleaseForm(TForm* form);
    void RegisterForm(TForm* form);
    void UnregisterForm(TForm* form);
    // The form of this application that holds the widget, or none.
    TForm* FormOf(const QWidget* widget) const;

private:
    std::unique_ptr<QObject> anchor_;
    std::unique_ptr<KeyRouter> router_;
    std::unordered_set<const QWidget*> forms_;
    ComponentRef<TForm> mainForm_;
    std::string title_;
};

// The application object of this library.
TApplication& Application();
