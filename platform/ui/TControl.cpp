/*
 * Implements the shared behaviour of visible controls on top of their Qt widget. Geometry,
 * visibility, enabling, hints, colour, font and cursor read and write the widget directly. Changes
 * to size, align or visibility are reported to the parent through ChildLayoutChanged. The Widget…
 * hooks turn mouse presses, releases, double clicks, context menu requests and resizes into
 * OnClick, OnDblClick and popup menus, each run through RunAsEvent and the application's
 * dispatcher. Hint and ShowHint are stored apart, so the tooltip can be switched off without
 * losing its text.
 */
#include "platform/ui/TControl.h"

#include "platform/ui/TApplication.h"
#include "platform/ui/TForm.h"
#include "platform/ui/TPopupMenu.h"
#include "platform/ui/TScreen.h"
#include "platform/ui/TWinControl.h"

#include <QMouseEvent>
#include <QPalette>
#include <QWidget>

#include <algorithm>

TControl::TControl(TComponent* owner, TWinControl* parent) : TComponent(owner), parent_(parent)
{
    // The parent lists the control from construction on; the widget is shown and laid out only in
    // InitControl.
    if (parent_)
        parent_->AddChild(this);
}

TControl::~TControl()
{
    if (parent_)
        parent_->RemoveChild(this);
}

QObject* TControl::Object()
{
    return Widget();
}

TComponent* TControl::OwnerOf(TWinControl* parent)
{
    // A control in a container belongs to the form that holds the container, and otherwise to the
    // container's owner; without a parent it has no owner.
    if (!parent)
        return nullptr;
    if (TForm* form = parent->ParentForm())
        return form;
    return parent->Owner();
}

QWidget* TControl::QtParentOf(TWinControl* parent)
{
    return parent ? parent->ClientWidget() : nullptr;
}

void TControl::InitControl(std::string_view name)
{
    SetName(name);
    if (parent_) {
        // Qt leaves a child widget hidden when it is created after its parent was shown, so it is
        // shown explicitly.
        Widget()->setVisible(true);
        parent_->ChildLayoutChanged(this);
    }
}

TForm* TControl::ParentForm() const
{
    for (TWinControl* p = parent_; p; p = p->Parent()) {
        if (auto* form = dynamic_cast<TForm*>(p))
            return form;
    }
    return nullptr;
}

int TControl::Left() const { return Widget()->x(); }
int TControl::Top() const { return Widget()->y(); }
int TControl::Width() const { return Widget()->width(); }
int TControl::Height() const { return Widget()->height(); }
// Each single setter reads the other three values from the widget and goes through SetBounds, so
// an override of SetBounds sees every geometry change.
void TControl::SetLeft(int left) { SetBounds(left, Top(), Width(), Height()); }
void TControl::SetTop(int top) { SetBounds(Left(), top, Width(), Height()); }
void TControl::SetWidth(int width) { SetBounds(Left(), Top(), width, Height()); }
void TControl::SetHeight(int height) { SetBounds(Left(), Top(), Width(), height); }

void TControl::SetBounds(int left, int top, int width, int height)
{
    // Negative sizes are clamped to 0; for example, SetWidth(-5) gives a width of 0.
    Widget()->setGeometry(left, top, std::max(0, width), std::max(0, height));
    NotifyParentLayout();
}

void TControl::SetAlign(TAlign align)
{
    align_ = align;
    NotifyParentLayout();
}

void TControl::NotifyParentLayout()
{
    if (parent_)
        parent_->ChildLayoutChanged(this);
}

bool TControl::Visible() const
{
    // isHidden is the widget's own flag, so a control in a hidden container still reports Visible
    // as true. Showing uses isVisible, which needs every ancestor to be shown.
    return !Widget()->isHidden();
}

void TControl::SetVisible(bool visible)
{
    // Returning when nothing changes spares the parent a new layout.
    if (visible == Visible())
        return;
    Widget()->setVisible(visible);
    NotifyParentLayout();
}

bool TControl::Showing() const
{
    return Widget()->isVisible();
}

bool TControl::Enabled() const
{
    // Qt sets WA_ForceDisabled only through setEnabled(false) on this widget itself, not through a
    // disabled ancestor.
    return !Widget()->testAttribute(Qt::WA_ForceDisabled);
}

void TControl::SetEnabled(bool enabled)
{
    Widget()->setEnabled(enabled);
}

void TControl::SetCaption(std::string_view caption)
{
    caption_ = std::string(caption);
    CaptionChanged();
}

void TControl::SetHint(std::string_view hint)
{
    hint_ = std::string(hint);
    Widget()->setToolTip(showHint_ ? QString::fromStdString(hint_) : QString());
}

void TControl::SetShowHint(bool show)
{
    showHint_ = show;
    Widget()->setToolTip(showHint_ ? QString::fromStdString(hint_) : QString());
}

void TControl::SetColor(TColor color)
{
    color_ = color;
    ColorChanged();
}

void TControl::ColorChanged()
{
    QWidget* widget = Widget();
    QPalette palette = widget->palette();
    // clDefault and clNone only stop the background fill; the palette keeps whatever colour it
    // last had.
    if (color_ == clDefault || color_ == clNone) {
        widget->setAutoFillBackground(false);
        return;
    }
    QColor color = ToQColor(color_);
    // Both roles are set: Window fills plain widgets and Base fills entry fields.
    palette.setColor(QPalette::Window, color);
    palette.setColor(QPalette::Base, color);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

TFont TControl::Font() const
{
    return TFont::FromWidget(Widget());
}

void TControl::SetFont(const TFont& font)
{
    font.ApplyTo(Widget());
}

void TControl::SetFontStyle(TFontStyles style)
{
    // The whole font is read, one part is changed and the font is written back, so its other
    // attributes stay as they were.
    TFont font = Font();
    font.Style = style;
    SetFont(font);
}

void TControl::SetFontColor(TColor color)
{
    TFont font = Font();
    font.Color = color;
    SetFont(font);
}

void TControl::SetCursor(TCursor cursor)
{
    cursor_ = cursor;
    if (cursor == crDefault)
        Widget()->unsetCursor();
    else
        Widget()->setCursor(TScreen::QtCursorOf(cursor));
}

void TControl::SetPopupMenu(TPopupMenu* menu)
{
    popupMenu_ = menu;
}

void TControl::Repaint()
{
    Widget()->repaint();
}

void TControl::BringToFront()
{
    Widget()->raise();
}

void TControl::Click()
{
    if (OnClick)
        OnClick(this);
}

bool TControl::SetTextProperty(std::string_view property, const std::string& value)
{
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

void TControl::RunAsEvent(const std::function<void()>& action)
{
    Application().Dispatch(this, action);
}

void TControl::WidgetMousePressed(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        pressed_ = true;
        doubleClicked_ = false;
    }
}

void TControl::WidgetMouseReleased(QMouseEvent* event)
{
    // A release counts as a click only after a left press with no double click since. A double
    // click therefore gives one OnClick, from the first release, and one OnDblClick; the release
    // after the double click is ignored.
    bool wasPressed = pressed_ && !doubleClicked_;
    pressed_ = false;
    doubleClicked_ = false;
    if (!wasPressed || event->button() != Qt::LeftButton || !ClicksOnMouseRelease() || Destroying())
        return;
    // Releasing outside the widget's rectangle cancels the click, so dragging off the control does
    // not click it.
    if (Widget()->rect().contains(event->position().toPoint()))
        RunAsEvent([this] { Click(); });
}

void TControl::WidgetDoubleClicked(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || Destroying())
        return;
    doubleClicked_ = true;
    pressed_ = false;
    // Checked twice: once to skip dispatching when there is no handler, and again when the event
    // runs, since the handler may have been cleared by then.
    if (OnDblClick)
        RunAsEvent([this] {
            if (OnDblClick)
                OnDblClick(this);
        });
}

bool TControl::WidgetContextMenu(const QPoint& globalPos)
{
    TPopupMenu* menu = PopupMenu();
    if (!menu || !menu->AutoPopup())
        return false;
    RunAsEvent([&] { menu->PopupFor(this, globalPos.x(), globalPos.y()); });
    // Returning true tells the calling hook that this control handled the request.
    return true;
}

void TControl::WidgetResized()
{
    // Not reported while the parent's aligning_ flag is set, so a resize made then does not call
    // back into ChildLayoutChanged.
    if (parent_ && !parent_->aligning_)
        parent_->ChildLayoutChanged(this);
}
