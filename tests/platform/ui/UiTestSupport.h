#pragma once

#include "platform/ui/TApplication.h"
#include "platform/ui/TForm.h"

#include <QString>
#include <Qt>

#include <memory>
#include <string>
#include <vector>

class QWidget;

// Helpers shared by the widget tests.

// A form owned by the test; freed (OnDestroy included) when the pointer goes.
template <class T>
using FormPtr = std::unique_ptr<T, ComponentDeleter>;

template <class T, class... Args>
FormPtr<T> MakeForm(Args&&... args)
{
    return FormPtr<T>(TForm::Create<T>(nullptr, std::forward<Args>(args)...));
}

// Shows the form and waits until it is the active window (focus events need that).
bool ShowActive(TForm& form);
// Types the text into the widget one key at a time, accented letters included.
void TypeText(QWidget* widget, const QString& text);
// Runs the pending events a few times.
void Pump();
// Presses a key (with modifiers) on the widget, as the user does, through the window layer's
// key routing; the events it causes are handled before it returns.
void Press(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Whether each control or menu item named is enabled, as "name=0|1 ..." in the order given.
std::string EnabledStates(const TComponent& form, const std::vector<std::string>& names);
