#pragma once

#include "platform/ui/TColor.h"
#include "platform/ui/TComponent.h"
#include "platform/ui/TFont.h"
#include "platform/ui/UiTypes.h"

#include <functional>
#include <string>
#include <string_view>

class QMouseEvent;
class QPoint;
class QWidget;
class TForm;
class TPopupMenu;
class TWinControl;

// A visible part of a window, carried by one Qt widget (`Widget()`), placed in its parent
// container at Left/Top/Width/Height or by its Align. Concrete controls are QtControl<QtWidget,
// TWinControl or TGraphicControl>, which supplies the widget.
//
// Events: handlers are the On... members. What the user does with the mouse and the keyboard
// reaches them through the application's dispatcher (an exception there is reported, never
// passed to Qt); calls made by the program, such as Click(), run the handler directly and let
// its exceptions go to the caller.
class TControl : public TComponent {
public:
    ~TControl() override;

    const char* ClassName() const override { return "TControl"; }
    virtual QWidget* Widget() = 0;
    const QWidget* Widget() const { return const_cast<TControl*>(this)->Widget(); }
    QObject* Object() override;

    TWinControl* Parent() const { return parent_; }
    // The form this control sits on (a form is its own), or none.
    virtual TForm* ParentForm() const;

    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetLeft(int left);
    void SetTop(int top);
    void SetWidth(int width);
    void SetHeight(int height);
    virtual void SetBounds(int left, int top, int width, int height);

    TAlign Align() const { return align_; }
    void SetAlign(TAlign align);

    // The control's own visibility and enabling; a control inside a hidden or disabled
    // container keeps its own setting.
    virtual bool Visible() const;
    virtual void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    bool Showing() const;
    bool Enabled() const;
    virtual void SetEnabled(bool enabled);

    std::string Caption() const { return caption_; }
    void SetCaption(std::string_view caption);
    std::string Hint() const { return hint_; }
    void SetHint(std::string_view hint);
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool show);

    TColor Color() const { return color_; }
    void SetColor(TColor color);
    TFont Font() const;
    void SetFont(const TFont& font);
    void SetFontStyle(TFontStyles style);
    void SetFontColor(TColor color);
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor cursor);

    TPopupMenu* PopupMenu() const { return popupMenu_.Get(); }
    void SetPopupMenu(TPopupMenu* menu);

    void Repaint();
    void BringToFront();

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    // Runs OnClick now; what it raises goes to the caller.
    virtual void Click();

    bool SetTextProperty(std::string_view property, const std::string& value) override;

    // Runs `action` through the application's dispatcher, as an event of this control.
    void RunAsEvent(const std::function<void()>& action);

    static TComponent* OwnerOf(TWinControl* parent);
    static QWidget* QtParentOf(TWinControl* parent);

protected:
    TControl(TComponent* owner, TWinControl* parent);
    // Second stage of construction, once the widget exists: name, visibility, default font.
    void InitControl(std::string_view name);

    virtual void CaptionChanged() {}
    virtual void ColorChanged();
    // Whether a mouse click on the widget is this control's OnClick (buttons report their own).
    virtual bool ClicksOnMouseRelease() const { return true; }

    // Hooks the QtControl template calls from the widget's events.
    void WidgetMousePressed(QMouseEvent* event);
    void WidgetMouseReleased(QMouseEvent* event);
    void WidgetDoubleClicked(QMouseEvent* event);
    bool WidgetContextMenu(const QPoint& globalPos);
    virtual void WidgetResized();
    void NotifyParentLayout();

private:
    friend class TWinControl;

    TWinControl* parent_ = nullptr;
    TAlign align_ = TAlign::alNone;
    std::string caption_;
    std::string hint_;
    bool showHint_ = false;
    TColor color_ = clDefault;
    TCursor cursor_ = crDefault;
    ComponentRef<TPopupMenu> popupMenu_;
    bool pressed_ = false;
    bool doubleClicked_ = false;
};
