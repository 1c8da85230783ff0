#pragma once

#include "platform/ui/TControl.h"

#include <QMargins>

#include <vector>

// A control that can hold the keyboard focus and contain other controls. Its children sit in
// `ClientWidget()`; those with an Align are laid out as the platform does it: the top, bottom,
// left and right edges in turn, each in the children's creation order, then the client.
//
// Focus: the tab order is each container's TabOrder list, depth first. OnEnter and OnExit run
// when the focus moves between controls of one form (see TForm); OnKeyDown and OnKeyPress
// after the form's menus and key preview have seen the key.
class TWinControl : public TControl {
public:
    ~TWinControl() override;

    const char* ClassName() const override { return "TWinControl"; }
    virtual QWidget* ClientWidget() { return Widget(); }

    int ControlCount() const { return static_cast<int>(controls_.size()); }
    TControl* Controls(int index) const;

    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool tabStop) { tabStop_ = tabStop; }
    int TabOrder() const;
    void SetTabOrder(int order);
    // Visible and enabled, and so is every container up to its form.
    virtual bool CanFocus() const;
    bool Focused() const;
    // Raises EInvalidOperation when the control cannot take the focus.
    void SetFocus();

    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TKeyPressEvent OnKeyPress;

    // What runs when the focus arrives or leaves; a data edit hands its text to its field in
    // DoExit before OnExit.
    virtual void DoEnter();
    virtual void DoExit();
    // The control's own key handlers.
    virtual void KeyDown(Word& key, TShiftState shift);
    virtual void KeyPress(char16_t& key);
    // Whether Tab is typed into the control rather than moving the focus.
    virtual bool WantsTab() const { return false; }

    virtual void AlignControls();
    // A child was added, moved, resized, shown or hidden.
    virtual void ChildLayoutChanged(TControl* child);
    // This control and, depth first, its descendants in tab order.
    void GetTabOrderList(std::vector<TWinControl*>& list) const;

protected:
    TWinControl(TComponent* owner, TWinControl* parent);
    // Space of the client widget that aligned children leave free (a frame, a caption).
    virtual QMargins ClientInsets() const { return {}; }
    void WidgetResized() override;

private:
    friend class TControl;
    void AddChild(TControl* control);
    void RemoveChild(TControl* control);
    void DetachChildren();

    std::vector<TControl*> controls_;
    std::vector<TWinControl*> tabOrder_;
    bool tabStop_ = false;
    bool aligning_ = false;
};
