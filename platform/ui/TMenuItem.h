#pragma once

#include "platform/ui/TComponent.h"
#include "platform/ui/UiTypes.h"

#include <QAction>

#include <string>
#include <string_view>
#include <vector>

class QMenu;
class TPopupMenu;

// One item of a popup menu: caption ("-" makes a separator), shortcut, enabled, visible,
// checked, OnClick, and sub-items. The item belongs to its menu's owner (the form), so it is
// one of the form's components. Its shortcut is served by the form's key routing, not by Qt:
// the key reaches it before the focused control sees it (TForm).
class TMenuItem : public QAction, public TComponent {
public:
    TMenuItem(TPopupMenu* menu, std::string_view name = {}, std::string_view caption = {}, TShortCut shortcut = scNone);
    TMenuItem(TMenuItem* parentItem, std::string_view name = {}, std::string_view caption = {},
              TShortCut shortcut = scNone);
    ~TMenuItem() override;

    const char* ClassName() const override { return "TMenuItem"; }
    QObject* Object() override { return this; }

    std::string Caption() const { return caption_; }
    void SetCaption(std::string_view caption);
    TShortCut ShortCut() const { return shortcut_; }
    void SetShortCut(TShortCut shortcut);
    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool enabled) { setEnabled(enabled); }
    bool Visible() const { return isVisible(); }
    void SetVisible(bool visible) { setVisible(visible); }
    bool Checked() const { return isChecked(); }
    void SetChecked(bool checked);
    std::string Hint() const { return hint_; }
    void SetHint(std::string_view hint);

    int Count() const { return static_cast<int>(items_.size()); }
    TMenuItem* Items(int index) const;
    TMenuItem* ParentItem() const { return parentItem_; }
    TPopupMenu* Menu() const { return menu_; }

    // The first item with this shortcut here or below, depth first, enabled or not.
    TMenuItem* FindShortCut(TShortCut shortcut);
    // Enabled, and so is every item above it.
    bool EnabledPath() const;

    TNotifyEvent OnClick;
    // Runs OnClick when the item is enabled; what it raises goes to the caller.
    void Click();

    bool SetTextProperty(std::string_view property, const std::string& value) override;

private:
    friend class TPopupMenu;
    void Init(std::string_view name, std::string_view caption, TShortCut shortcut);
    QMenu* SubMenu();

    TPopupMenu* menu_ = nullptr;
    TMenuItem* parentItem_ = nullptr;
    std::vector<TMenuItem*> items_;
    std::string caption_;
    std::string hint_;
    TShortCut shortcut_ = scNone;
};
