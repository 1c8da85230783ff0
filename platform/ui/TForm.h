#pragma once

#include "platform/ui/QtControl.h"
#include "platform/ui/TWinControl.h"

#include <QWidget>

#include <string_view>

class QEventLoop;

// A window. Forms are made with `TForm::Create<T>(owner, ...)` (or the application's
// CreateForm), which runs OnCreate once T's constructor has built the components; an exception
// there frees the form and goes to the caller. A form owned by another form is a window of its
// own above its owner and goes with it. Free (or Release, which frees once the pending events
// have been handled) runs OnDestroy while the whole form is still alive.
//
// Showing: Show and ShowModal run OnShow before the window appears, then OnActivate when it
// becomes the active window. ShowModal returns the modal result (mrOk, mrCancel, mrYes, mrNo,
// ...) through a nested event loop: setting ModalResult, also from OnShow, asks to close;
// OnCloseQuery may refuse, and OnClose may keep the window (caNone). Close on a modeless form
// asks the same handlers and then hides it (caHide), frees it (caFree) or leaves it (caNone);
// it never ends the program.
//
// Focus: the form keeps its ActiveControl. When the focus moves between two of its controls,
// the old one's OnExit runs, then the new one's OnEnter; a failing OnExit is reported and the
// new control is not entered. Setting the focus while the window is hidden or inactive
// records it; the events run when the focus arrives.
class TForm : public QtControl<QWidget, TWinControl> {
public:
    explicit TForm(TComponent* owner, std::string_view name = {});
    ~TForm() override;

    template <class T, class... Args>
    static T* Create(TComponent* owner, Args&&... args)
    {
        T* form = new T(owner, std::forward<Args>(args)...);
        TForm* base = form;
        try {
            base->AfterConstruction();
        } catch (...) {
            base->createFailed_ = true;
            base->Free();
            throw;
        }
        return form;
    }

    const char* ClassName() const override { return "TForm"; }
    TForm* ParentForm() const override { return const_cast<TForm*>(this); }

    int ClientWidth() const { return width(); }
    int ClientHeight() const { return height(); }
    void SetClientWidth(int width);
    void SetClientHeight(int height);
    void SetBounds(int left, int top, int width, int height) override;
    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TFormBorderStyle style);
    TBorderIcons BorderIcons() const { return borderIcons_; }
    void SetBorderIcons(TBorderIcons icons);
    TPosition Position() const { return position_; }
    void SetPosition(TPosition position) { position_ = position; }
    bool KeyPreview() const { return keyPreview_; }
    void SetKeyPreview(bool preview) { keyPreview_ = preview; }

    TWinControl* ActiveControl() const { return activeControl_.Get(); }
    // None clears the focus: no control of the form keeps it (the old one's OnExit runs).
    void SetActiveControl(TWinControl* control);
    void FocusControl(TWinControl* control) { SetActiveControl(control); }
    // Moves the focus to the next (or previous) control of the tab order that can take it.
    void SelectNext(TWinControl* current, bool forward, bool checkTabStop);
    TWinControl* FindNextControl(TWinControl* current, bool forward, bool checkTabStop, bool checkParent) const;
    // The control of this form that holds the widget (the nearest one), or none for the form.
    TWinControl* ControlOf(const QWidget* widget) const;

    bool Visible() const override { return visible_; }
    void SetVisible(bool visible) override;
    bool CanFocus() const override;
    bool Active() const { return active_; }
    bool Modal() const { return modal_; }

    void Show();
    void Hide();
    int ShowModal();
    // Show and ShowModal for a caller outside every event (a plug-in's export, which hands its
    // failures to the host): a failing OnShow leaves the window hidden, and its exception leaves
    // the call instead of going to the application's exception handler.
    void ShowRaising();
    int ShowModalRaising();
    void Close();
    bool CloseQuery();
    // Frees the form once the events now pending have been handled.
    void Release();

    int ModalResult() const { return modalResult_; }
    void SetModalResult(int result);

    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TNotifyEvent OnDestroy;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;

    // Called by the key router when the Qt focus has moved to `widget` of this form.
    void FocusArrived(QWidget* widget);

protected:
    void AfterConstruction();
    void BeforeDestruction() override;
    void CaptionChanged() override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void SwitchFocus(TWinControl* control, bool moveQtFocus);
    void PlaceOnScreen();
    void ApplyWindowFlags();
    void ApplyFixedSize();
    void CloseModal();
    void WindowActivated();
    void WindowDeactivated();

    ComponentRef<TWinControl> activeControl_;
    ComponentRef<TWinControl> enteredControl_;
    QEventLoop* modalLoop_ = nullptr;
    TFormBorderStyle borderStyle_ = TFormBorderStyle::bsSizeable;
    TBorderIcons borderIcons_ = biSystemMenu | biMinimize | biMaximize;
    TPosition position_ = TPosition::poDesigned;
    int modalResult_ = mrNone;
    int settingFocus_ = 0;
    bool keyPreview_ = false;
    bool visible_ = false;
    bool raiseShowFailure_ = false;
    bool active_ = false;
    bool modal_ = false;
    bool placed_ = false;
    bool closing_ = false;
    bool createFailed_ = false;
};
