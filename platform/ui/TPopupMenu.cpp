/*
 * Holds a window's menu items and finds them by shortcut. Add only constructs an item with this
 * menu as its parent, so placing it in items_ is left to the TMenuItem constructor. Popup runs
 * OnPopup before showing the menu, and PopupFor first records the control the menu was shown for.
 */
#include "platform/ui/TPopupMenu.h"

#include "platform/core/Exceptions.h"
#include "platform/ui/TControl.h"
#include "platform/ui/TMenuItem.h"

#include <QWidget>

namespace {

QWidget* MenuParentOf(TComponent* owner)
{
    // A null owner, or one whose object is not a widget, gives a menu with no Qt parent.
    if (!owner)
        return nullptr;
    return dynamic_cast<QWidget*>(owner->Object());
}

}  // namespace

TPopupMenu::TPopupMenu(TComponent* owner, std::string_view name) : QMenu(MenuParentOf(owner)), TComponent(owner)
{
    SetName(name);
}

TPopupMenu::~TPopupMenu()
{
    // The items are not deleted here; each only loses its pointer back to this menu.
    for (TMenuItem* item : items_)
        item->menu_ = nullptr;
}

TMenuItem* TPopupMenu::Items(int index) const
{
    if (index < 0 || index >= Count())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return items_[static_cast<size_t>(index)];
}

TMenuItem* TPopupMenu::Add(std::string_view name, std::string_view caption, TShortCut shortcut)
{
    return new TMenuItem(this, name, caption, shortcut);
}

TMenuItem* TPopupMenu::FindShortCut(TShortCut shortcut) const
{
    for (TMenuItem* item : items_) {
        // Items are searched in list order, and the first one whose search finds the shortcut
        // wins.
        if (TMenuItem* found = item->FindShortCut(shortcut))
            return found;
    }
    return nullptr;
}

bool TPopupMenu::IsShortCut(TShortCut shortcut)
{
    TMenuItem* item = FindShortCut(shortcut);
    if (!item)
        return false;
    if (item->EnabledPath())
        item->Click();
    return true;
}

void TPopupMenu::Popup(int x, int y)
{
    if (OnPopup)
        OnPopup(this);
    popup(QPoint(x, y));
}

void TPopupMenu::PopupFor(TControl* component, int x, int y)
{
    popupComponent_ = component;
    Popup(x, y);
}
