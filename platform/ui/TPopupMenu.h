#pragma once

#include "platform/ui/TComponent.h"
#include "platform/ui/UiTypes.h"

#include <QMenu>

#include <string_view>
#include <vector>

class TControl;
class TMenuItem;

// A popup menu: shown by a right click on a control that carries it, and the holder of the
// keyboard commands of a window (its items' shortcuts).
class TPopupMenu : public QMenu, public TComponent {
public:
    explicit TPopupMenu(TComponent* owner, std::string_view name = {});
    ~TPopupMenu() override;

    const char* ClassName() const override { return "TPopupMenu"; }
    QObject* Object() override { return this; }

    int Count() const { return static_cast<int>(items_.size()); }
    TMenuItem* Items(int index) const;
    // Adds an item at the end: `new TMenuItem(menu, ...)` does the same.
    TMenuItem* Add(std::string_view name, std::string_view caption, TShortCut shortcut = scNone);

    // The first item with this shortcut, depth first, enabled or not; none when absent.
    TMenuItem* FindShortCut(TShortCut shortcut) const;
    // When an item carries the shortcut, the menu claims the key: the item runs if it and its
    // parents are enabled, and true is returned either way.
    bool IsShortCut(TShortCut shortcut);

    bool AutoPopup() const { return autoPopup_; }
    void SetAutoPopup(bool autoPopup) { autoPopup_ = autoPopup; }
    // Runs OnPopup, then shows the menu at the screen position.
    void Popup(int x, int y);
    void PopupFor(TControl* component, int x, int y);
    TControl* PopupComponent() const { return popupComponent_.Get(); }

    TNotifyEvent OnPopup;

private:
    friend class TMenuItem;
    std::vector<TMenuItem*> items_;
    ComponentRef<TControl> popupComponent_;
    bool autoPopup_ = true;
};
