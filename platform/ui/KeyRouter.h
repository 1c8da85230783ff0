#pragma once

#include "platform/ui/UiTypes.h"

#include <QObject>

#include <vector>

class QKeyEvent;
class QWidget;
class TApplication;
class TForm;
class TWinControl;

// Takes every key press aimed at a form of its application and runs it in the platform's
// order (it watches the Qt application as an event filter):
//   1. the shortcuts of the popup menu of the focused control, then of each container up to
//      the form's own popup menu: the first menu with an item for the key claims it, the item
//      runs when enabled, and the key goes no further;
//   2. Tab and Shift+Tab move the focus through the tab order;
//   3. the key-down handlers: the form's (with KeyPreview), then the control's;
//   4. the key-press handlers for the typed character, in the same order; setting the
//      character to 0 consumes it, changing it types the new character;
//   5. the widget's own handling of what is left.
// It also tells each form where the focus went, for OnEnter and OnExit.
class KeyRouter : public QObject {
public:
    explicit KeyRouter(TApplication& application);
    ~KeyRouter() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool RoutePress(TForm& form, QWidget* receiver, QKeyEvent& event);
    void RouteRelease(TForm& form, QWidget* receiver, QKeyEvent& event);
    bool MenusClaim(TForm& form, TWinControl* control, TShortCut shortcut, bool run) const;
    void Deliver(QWidget* receiver, const QKeyEvent& event, char16_t typed, bool changed);
    void FocusChanged(QWidget* now);

    TApplication& application_;
    std::vector<const QEvent*> delivering_;
};
