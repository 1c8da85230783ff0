/*
 * Gives a windowed control its child list, its children's tab order, focus checks, key and focus
 * events, and the docking of aligned children. tabOrder_ is filled as children are constructed and
 * left as each is destroyed. The destructor detaches the children without deleting them.
 * GetTabOrderList flattens the nested tab orders depth first. AlignControls docks the aligned
 * children inside the client widget, within ClientInsets.
 */
#include "platform/ui/TWinControl.h"

#include "platform/core/Exceptions.h"
#include "platform/ui/TForm.h"

#include <QWidget>

#include <algorithm>

TWinControl::TWinControl(TComponent* owner, TWinControl* parent) : TControl(owner, parent)
{
    // A new child goes to the end of its parent's tab order, so creation order is the default tab
    // order.
    if (parent)
        parent->tabOrder_.push_back(this);
}

TWinControl::~TWinControl()
{
    // Children are only detached: each one keeps existing with a null parent.
    DetachChildren();
    if (TWinControl* parent = Parent()) {
        auto& list = parent->tabOrder_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
}

void TWinControl::DetachChildren()
{
    for (TControl* control : controls_)
        control->parent_ = nullptr;
    controls_.clear();
    tabOrder_.clear();
}

void TWinControl::AddChild(TControl* control)
{
    controls_.push_back(control);
}

void TWinControl::RemoveChild(TControl* control)
{
    controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
}

TControl* TWinControl::Controls(int index) const
{
    if (index < 0 || index >= ControlCount())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return controls_[static_cast<size_t>(index)];
}

int TWinControl::TabOrder() const
{
    TWinControl* parent = Parent();
    if (!parent)
        return -1;
    const auto& list = parent->tabOrder_;
    auto it = std::find(list.begin(), list.end(), this);
    // A control with no parent, or one missing from its parent's list, reports -1.
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void TWinControl::SetTabOrder(int order)
{
    TWinControl* parent = Parent();
    if (!parent)
        return;
    auto& list = parent->tabOrder_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // Out-of-range orders are clamped; e.g. beside 3 other controls, -5 puts this one first and 10
    // puts it last, at index 3.
    order = std::clamp(order, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + order, this);
}

void TWinControl::GetTabOrderList(std::vector<TWinControl*>& list) const
{
    for (TWinControl* child : tabOrder_) {
        list.push_back(child);
        // Each child is followed at once by its own descendants; e.g. panel P holding A and B,
        // then button C, yields P, A, B, C.
        child->GetTabOrderList(list);
    }
}

bool TWinControl::CanFocus() const
{
    TForm* form = ParentForm();
    if (!form)
        return false;
    // Every control from this one up to, but not including, the form must be visible and enabled;
    // the form's own state is not checked.
    for (const TControl* control = this; control && control != form; control = control->Parent()) {
        if (!control->Visible() || !control->Enabled())
            return false;
    }
    return true;
}

bool TWinControl::Focused() const
{
    return Widget()->hasFocus();
}

void TWinControl::SetFocus()
{
    TForm* form = ParentForm();
    // This throws rather than doing nothing, so a caller must check CanFocus first when the
    // control may be hidden or disabled.
    if (!form || !CanFocus())
        throw EInvalidOperation("Cannot focus a disabled or invisible window");
    form->FocusControl(this);
}

void TWinControl::DoEnter()
{
    if (OnEnter)
        OnEnter(this);
}

void TWinControl::DoExit()
{
    if (OnExit)
        OnExit(this);
}

void TWinControl::KeyDown(Word& key, TShiftState shift)
{
    if (OnKeyDown)
        OnKeyDown(this, key, shift);
}

void TWinControl::KeyPress(char16_t& key)
{
    if (OnKeyPress)
        OnKeyPress(this, key);
}

void TWinControl::WidgetResized()
{
    TControl::WidgetResized();
    AlignControls();
}

void TWinControl::ChildLayoutChanged(TControl* child)
{
    // Only aligned children affect docking, so moving or resizing an alNone child does not re-lay
    // the others.
    if (child->Align() != TAlign::alNone)
        AlignControls();
}

void TWinControl::AlignControls()
{
    QWidget* client = ClientWidget();
    // aligning_ makes a nested call during a pass return at once.
    if (aligning_ || !client)
        return;
    aligning_ = true;
    QMargins insets = ClientInsets();
    int left = insets.left();
    int top = insets.top();
    int right = client->width() - insets.right();
    int bottom = client->height() - insets.bottom();
    // The docking order is fixed: top, bottom, left and right children in turn, each taking its
    // strip off the remaining rectangle, then client children. E.g. a 400 by 300 client with a
    // 30-high top, a 20-high bottom and a 100-wide left child gives top 0,0,400,30, bottom
    // 0,280,400,20, left 0,30,100,250 and client 100,30,300,250.
    for (TAlign align : {TAlign::alTop, TAlign::alBottom, TAlign::alLeft, TAlign::alRight, TAlign::alClient}) {
        // A copy of the list is walked, so the pass is not disturbed if controls_ changes during
        // it.
        std::vector<TControl*> snapshot = controls_;
        for (TControl* control : snapshot) {
            if (control->Align() != align || !control->Visible())
                continue;
            QWidget* widget = control->Widget();
            // Width and height are kept at zero or more once the docked strips overrun the client
            // area.
            int width = std::max(0, right - left);
            int height = std::max(0, bottom - top);
            switch (align) {
            case TAlign::alTop:
                widget->setGeometry(left, top, width, widget->height());
                top += widget->height();
                break;
            case TAlign::alBottom:
                widget->setGeometry(left, bottom - widget->height(), width, widget->height());
                bottom -= widget->height();
                break;
            case TAlign::alLeft:
                widget->setGeometry(left, top, widget->width(), height);
                left += widget->width();
                break;
            case TAlign::alRight:
                widget->setGeometry(right - widget->width(), top, widget->width(), height);
                right -= widget->width();
                break;
            default:
                // Every alClient child gets the whole remaining rectangle, so several of them
                // overlap.
                widget->setGeometry(left, top, width, height);
                break;
            }
        }
    }
    aligning_ = false;
}
