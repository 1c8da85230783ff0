/*
 * Builds a tree of menu items on QActions: each item registers in its popup menu's or parent
 * item's items_ list and adds its action to the matching QMenu, creating a sub-menu on demand.
 * Triggered actions dispatch Click through the application; shortcuts are found by walking the
 * tree with FindShortCut. The destructor unlinks the item from its holder and detaches its
 * children, so items_ lists never hold freed items.
 */
#include "platform/ui/TMenuItem.h"

#include "platform/core/Exceptions.h"
#include "platform/ui/ShortCut.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TPopupMenu.h"

#include <QMenu>

#include <algorithm>

TMenuItem::TMenuItem(TPopupMenu* menu, std::string_view name, std::string_view caption, TShortCut shortcut)
    : QAction(menu), TComponent(menu ? menu->Owner() : nullptr), menu_(menu)
{
    if (menu_) {
        menu_->items_.push_back(this);
        menu_->addAction(this);
    }
    Init(name, caption, shortcut);
}

TMenuItem::TMenuItem(TMenuItem* parentItem, std::string_view name, std::string_view caption, TShortCut shortcut)
    : QAction(parentItem), TComponent(parentItem ? parentItem->Owner() : nullptr),
      menu_(parentItem ? parentItem->menu_ : nullptr), parentItem_(parentItem)
{
    if (parentItem_) {
        parentItem_->items_.push_back(this);
        // The parent's sub-menu is created on first use, so an item only gets one when it receives
        // a child.
        parentItem_->SubMenu()->addAction(this);
    }
    Init(name, caption, shortcut);
}

TMenuItem::~TMenuItem()
{
    // Children lose their back pointer so nothing later follows it to this freed item.
    for (TMenuItem* item : items_)
        item->parentItem_ = nullptr;
    // An item sits in exactly one list, its parent item's if it has one, otherwise the menu's.
    if (parentItem_) {
        auto& list = parentItem_->items_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    } else if (menu_) {
        auto& list = menu_->items_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
}

void TMenuItem::Init(std::string_view name, std::string_view caption, TShortCut shortcut)
{
    SetName(name);
    SetCaption(caption);
    SetShortCut(shortcut);
    // Widget-only shortcut context keeps Qt from firing the shortcut on its own; the form's key
    // routing finds it instead.
    setShortcutContext(Qt::WidgetShortcut);
    QObject::connect(this, &QAction::triggered, this, [this] {
        // Triggers arriving while the item is being destroyed are dropped.
        if (!Destroying())
            Application().Dispatch(this, [this] { Click(); });
    });
}

QMenu* TMenuItem::SubMenu()
{
    if (!menu()) {
        // The sub-menu is parented to the popup menu, so it goes with that menu.
        auto* sub = new QMenu(menu_);
        setMenu(sub);
    }
    return menu();
}

void TMenuItem::SetCaption(std::string_view caption)
{
    caption_ = std::string(caption);
    // A caption of exactly "-" turns the item into a separator with no text; any other caption
    // clears the separator state.
    setSeparator(caption_ == "-");
    setText(isSeparator() ? QString() : QString::fromStdString(caption_));
}

void TMenuItem::SetShortCut(TShortCut shortcut)
{
    shortcut_ = shortcut;
    setShortcut(ShortCutToKeySequence(shortcut));
}

void TMenuItem::SetChecked(bool checked)
{
    // Qt ignores setChecked on an action that is not checkable, so checkability is switched on
    // first.
    setCheckable(true);
    setChecked(checked);
}

void TMenuItem::SetHint(std::string_view hint)
{
    hint_ = std::string(hint);
    setStatusTip(QString::fromStdString(hint_));
}

TMenuItem* TMenuItem::Items(int index) const
{
    // Negative or too-large indices raise EListError naming the index.
    if (index < 0 || index >= Count())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return items_[static_cast<size_t>(index)];
}

TMenuItem* TMenuItem::FindShortCut(TShortCut shortcut)
{
    // scNone never matches, so items without a shortcut are not found.
    if (shortcut == scNone)
        return nullptr;
    // The item itself is tested before its children, and the first match in depth-first order
    // wins.
    if (shortcut_ == shortcut)
        return this;
    for (TMenuItem* item : items_) {
        if (TMenuItem* found = item->FindShortCut(shortcut))
            return found;
    }
    return nullptr;
}

bool TMenuItem::EnabledPath() const
{
    // Walks up through parent items only; the popup menu itself is not consulted.
    for (const TMenuItem* item = this; item; item = item->parentItem_) {
        if (!item->Enabled())
            return false;
    }
    return true;
}

void TMenuItem::Click()
{
    // A disabled item or one without a handler does nothing.
    if (Enabled() && OnClick)
        OnClick(this);
}

bool TMenuItem::SetTextProperty(std::string_view property, const std::string& value)
{
    // Only Caption and Hint are handled by name; any other property returns false.
    if (property == "Caption") {
        SetCaption(value);
        return true;
    }
    if (property == "Hint") {
        SetHint(value);
        return true;
    }
    return false;
}
