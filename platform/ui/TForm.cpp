/*
 * Maps a top-level Qt window onto the form model: showing and hiding with OnShow and OnHide,
 * border styles turned into window flags and fixed sizes, a modal loop driven by modalResult_,
 * closing through CloseQuery and OnClose, and focus tracking. visible_ is the form's own notion of
 * being shown. It is set before Qt shows the window and cleared before Qt hides it, so handlers
 * already see the new state. activeControl_ is where focus should be, and enteredControl_ is the
 * control whose DoEnter last ran. SwitchFocus moves both and runs DoExit and DoEnter.
 * settingFocus_ counts the form's own focus moves so that FocusArrived ignores the Qt
 * notifications they cause.
 */
#include "platform/ui/TForm.h"

#include "platform/core/Exceptions.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TScreen.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QPointer>
#include <QScreen>

#include <utility>

namespace {

// Fails early when the host application has no QApplication. An owner that is a form becomes the
// Qt parent; any other owner gives a window with no parent.
QWidget* WindowParentOf(TComponent* owner)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        throw EInvalidOperation("A window needs the host's QApplication");
    return dynamic_cast<TForm*>(owner);
}

// Counts a focus change made by the form itself, so that the router does not report it again.
class FocusGuard {
public:
    explicit FocusGuard(int& counter) : counter_(counter) { ++counter_; }
    ~FocusGuard() { --counter_; }
    FocusGuard(const FocusGuard&) = delete;
    FocusGuard& operator=(const FocusGuard&) = delete;

private:
    int& counter_;
};

// Brings the window to the front; the offscreen platform has no stacking to change.
void BringWindowToFront(QWidget* window)
{
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        window->raise();
    window->activateWindow();
}

bool IsFixedBorder(TFormBorderStyle style)
{
    // Only the two sizeable styles let the user resize; every other style gets a fixed size.
    return style != TFormBorderStyle::bsSizeable && style != TFormBorderStyle::bsSizeToolWin;
}

}  // namespace

TForm::TForm(TComponent* owner, std::string_view name) : QtControl(owner, WindowParentOf(owner), Qt::Window, name)
{
    Application().RegisterForm(this);
    TFont().ApplyTo(this);
    SetColor(clBtnFace);
    resize(320, 240);
    ApplyWindowFlags();
}

TForm::~TForm()
{
    // Ends a running modal loop so that ShowModal can return; ShowModal sees the form is gone and
    // returns mrCancel.
    closing_ = true;
    if (modalLoop_)
        modalLoop_->quit();
    Application().UnregisterForm(this);
}

void TForm::AfterConstruction()
{
    if (OnCreate)
        OnCreate(this);
}

void TForm::BeforeDestruction()
{
    closing_ = true;
    if (modalLoop_)
        modalLoop_->quit();
    // OnDestroy is skipped when createFailed_ is set. It runs through the dispatcher, so a
    // handler's exception is reported there instead of stopping the teardown.
    if (!createFailed_)
        Application().Dispatch(this, [this] {
            if (OnDestroy)
                OnDestroy(this);
        });
    if (isVisible())
        QWidget::hide();
    TWinControl::BeforeDestruction();
}

void TForm::CaptionChanged()
{
    setWindowTitle(QString::fromStdString(Caption()));
}

void TForm::SetClientWidth(int width)
{
    SetBounds(Left(), Top(), width, ClientHeight());
}

void TForm::SetClientHeight(int height)
{
    SetBounds(Left(), Top(), ClientWidth(), height);
}

void TForm::SetBounds(int left, int top, int width, int height)
{
    // The size limits are lifted first so a fixed-size form can be moved and resized;
    // ApplyFixedSize then locks the new size again.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    move(left, top);
    resize(std::max(0, width), std::max(0, height));
    ApplyFixedSize();
}

void TForm::ApplyFixedSize()
{
    // setFixedSize sets both the minimum and the maximum to the current size, which stops the user
    // from resizing.
    if (IsFixedBorder(borderStyle_))
        setFixedSize(size());
    else {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
}

void TForm::SetBorderStyle(TFormBorderStyle style)
{
    borderStyle_ = style;
    ApplyWindowFlags();
    ApplyFixedSize();
}

void TForm::SetBorderIcons(TBorderIcons icons)
{
    borderIcons_ = icons;
    ApplyWindowFlags();
}

void TForm::ApplyWindowFlags()
{
    // The flags are rebuilt from scratch each time. With CustomizeWindowHint only the buttons
    // asked for appear, and dialogs never get minimise or maximise buttons.
    Qt::WindowFlags flags = Qt::Window;
    if (borderStyle_ == TFormBorderStyle::bsNone) {
        flags |= Qt::FramelessWindowHint;
    } else {
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        bool dialog = borderStyle_ == TFormBorderStyle::bsDialog;
        if (borderIcons_ & biSystemMenu)
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if ((borderIcons_ & biMinimize) && !dialog)
            flags |= Qt::WindowMinimizeButtonHint;
        if ((borderIcons_ & biMaximize) && !dialog)
            flags |= Qt::WindowMaximizeButtonHint;
    }
    // setWindowFlags hides a visible window, so the window is shown again afterwards.
    bool shown = isVisible();
    setWindowFlags(flags);
    if (shown)
        QWidget::show();
}

void TForm::PlaceOnScreen()
{
    // Runs once per form. placed_ stays set even for poDesigned and poDefault, which keep the
    // position already given.
    placed_ = true;
    QWidget* around = nullptr;
    if (position_ == TPosition::poMainFormCenter)
        around = Application().MainForm();
    else if (position_ == TPosition::poOwnerFormCenter)
        around = dynamic_cast<TForm*>(Owner());
    // Centring on itself or on a hidden form falls back to the primary screen's available area.
    if (around == this || (around && !around->isVisible()))
        around = nullptr;
    if (position_ == TPosition::poDesigned || position_ == TPosition::poDefault)
        return;
    QRect area;
    if (around)
        area = around->frameGeometry();
    else if (QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    if (area.isValid())
        move(area.center() - QPoint(width() / 2, height() / 2));
}

bool TForm::CanFocus() const
{
    // Uses visible_ rather than isVisible(), so a form counts as focusable from the start of Show,
    // before Qt shows it.
    return visible_ && Enabled();
}

void TForm::SetVisible(bool visible)
{
    if (visible)
        Show();
    else
        Hide();
}

void TForm::Show()
{
    // The raising flag is read and cleared on entry, so it applies to this call only.
    const bool raising = std::exchange(raiseShowFailure_, false);
    // Showing a form that is already shown only brings it to the front; OnShow does not run again.
    if (visible_) {
        BringWindowToFront(this);
        return;
    }
    QPointer<QWidget> alive(this);
    visible_ = true;
    if (!placed_)
        PlaceOnScreen();
    // From ShowRaising, an OnShow exception reaches the caller and the form stays hidden.
    // Otherwise the handler runs through RunAsEvent.
    if (raising) {
        try {
            if (OnShow)
                OnShow(this);
        } catch (...) {
            if (alive)
                visible_ = false;
            throw;
        }
    } else {
        RunAsEvent([this] {
            if (OnShow)
                OnShow(this);
        });
    }
    // OnShow may free, hide or close the form. The Qt window appears only if the form is still
    // alive, still meant to be visible and not closing.
    if (!alive || !visible_ || closing_)
        return;
    QWidget::show();
    BringWindowToFront(this);
}

void TForm::Hide()
{
    if (!visible_)
        return;
    visible_ = false;
    // Hiding a modal form that has no result cancels it, which ends ShowModal's loop.
    if (modal_ && modalResult_ == mrNone)
        SetModalResult(mrCancel);
    QPointer<QWidget> alive(this);
    RunAsEvent([this] {
        if (OnHide)
            OnHide(this);
    });
    if (alive)
        QWidget::hide();
}

void TForm::ShowRaising()
{
    raiseShowFailure_ = true;
    Show();
}

int TForm::ShowModalRaising()
{
    QPointer<QWidget> alive(this);
    raiseShowFailure_ = true;
    try {
        return ShowModal();
    } catch (...) {
        if (alive)
            raiseShowFailure_ = false;
        throw;
    }
}

void TForm::SetModalResult(int result)
{
    modalResult_ = result;
    if (result != mrNone && modalLoop_)
        modalLoop_->quit();
}

int TForm::ShowModal()
{
    // Modal showing needs a hidden, enabled form that is not already modal.
    if (visible_ || modal_ || !Enabled())
        throw EInvalidOperation("Cannot make a visible window modal");
    QPointer<QWidget> alive(this);
    // The screen cursor is reset for the dialog and restored on every way out, including a
    // throwing Show.
    TCursor savedCursor = Screen().Cursor();
    Screen().SetCursor(crDefault);
    modal_ = true;
    modalResult_ = mrNone;
    setWindowModality(Qt::ApplicationModal);
    try {
        Show();
    } catch (...) {
        if (alive) {
            modal_ = false;
            setWindowModality(Qt::NonModal);
        }
        Screen().SetCursor(savedCursor);
        throw;
    }
    // Activates the form at once. WindowActivated returns early if the form is already active.
    if (alive && visible_)
        WindowActivated();
    // Waits in a nested event loop until a result is set, then asks CloseModal. A refusal there
    // resets the result to mrNone and the wait starts again. alive guards every access because a
    // handler can free the form.
    while (alive && modal_) {
        if (modalResult_ == mrNone) {
            QEventLoop loop;
            modalLoop_ = &loop;
            loop.exec(QEventLoop::DialogExec);
            // modalLoop_ is cleared only if the form survived; the destructor quits the loop
            // through this pointer.
            if (alive)
                modalLoop_ = nullptr;
            continue;
        }
        CloseModal();
        if (modalResult_ != mrNone)
            break;
    }
    // A freed form returns mrCancel.
    int result = alive ? modalResult_ : mrCancel;
    if (alive) {
        modal_ = false;
        Hide();
        setWindowModality(Qt::NonModal);
    }
    Screen().SetCursor(savedCursor);
    return result;
}

void TForm::CloseModal()
{
    // CloseQuery and OnClose run through the dispatcher. A refusal, caNone or a failed dispatch
    // keeps the dialog open by clearing the result. caFree releases the form.
    bool ok = Application().Dispatch(this, [this] {
        TCloseAction action = TCloseAction::caNone;
        if (CloseQuery()) {
            action = TCloseAction::caHide;
            if (OnClose)
                OnClose(this, action);
        }
        if (action == TCloseAction::caNone)
            modalResult_ = mrNone;
        else if (action == TCloseAction::caFree)
            Release();
    });
    if (!ok)
        modalResult_ = mrNone;
}

bool TForm::CloseQuery()
{
    bool canClose = true;
    if (OnCloseQuery)
        OnCloseQuery(this, canClose);
    return canClose;
}

void TForm::Close()
{
    // A modal form closes by ending its loop; ShowModal then runs the close query.
    if (modal_) {
        SetModalResult(mrCancel);
        return;
    }
    if (!CloseQuery())
        return;
    TCloseAction action = TCloseAction::caHide;
    if (OnClose)
        OnClose(this, action);
    switch (action) {
    case TCloseAction::caNone:
        break;
    case TCloseAction::caHide:
        Hide();
        break;
    case TCloseAction::caMinimize:
        showMinimized();
        break;
    case TCloseAction::caFree:
        Release();
        break;
    }
}

void TForm::Release()
{
    Application().ReleaseForm(this);
}

void TForm::closeEvent(QCloseEvent* event)
{
    // The window system's close request is always refused here and replayed as Close, so
    // CloseQuery and OnClose decide what happens.
    event->ignore();
    if (closing_ || Destroying())
        return;
    RunAsEvent([this] { Close(); });
}

bool TForm::event(QEvent* event)
{
    // Activation changes are not reported once the form is closing.
    if (!closing_) {
        if (event->type() == QEvent::WindowActivate)
            WindowActivated();
        else if (event->type() == QEvent::WindowDeactivate)
            WindowDeactivated();
    }
    return QWidget::event(event);
}

void TForm::WindowActivated()
{
    // active_ limits OnActivate to once per activation, whether the call comes from event() or
    // from ShowModal.
    if (active_ || !visible_)
        return;
    active_ = true;
    RunAsEvent([this] {
        // Focus goes back to activeControl_. If that control cannot take focus, it goes to the
        // first focusable tab stop in tab order.
        TWinControl* target = activeControl_.Get();
        if (!target || !target->CanFocus())
            target = FindNextControl(nullptr, true, true, false);
        if (target && target != enteredControl_.Get())
            SwitchFocus(target, true);
        else if (target) {
            // When the target is already entered, only Qt's focus is restored and DoExit and
            // DoEnter do not run.
            FocusGuard guard(settingFocus_);
            target->Widget()->setFocus(Qt::ActiveWindowFocusReason);
        }
        if (OnActivate)
            OnActivate(this);
    });
}

void TForm::WindowDeactivated()
{
    if (!active_)
        return;
    active_ = false;
    RunAsEvent([this] {
        if (OnDeactivate)
            OnDeactivate(this);
    });
}

TWinControl* TForm::ControlOf(const QWidget* widget) const
{
    for (const QWidget* w = widget; w && w != this; w = w->parentWidget()) {
        auto* control = dynamic_cast<TWinControl*>(const_cast<QWidget*>(w));
        if (control && control->ParentForm() == this)
            return control;
    }
    return nullptr;
}

void TForm::SetActiveControl(TWinControl* control)
{
    // Throws for a control on another form or one that cannot focus; a null control clears the
    // focus.
    if (control && (control->ParentForm() != this || !control->CanFocus()))
        throw EInvalidOperation("Cannot focus a disabled or invisible window");
    // While the form is inactive or hidden, only the target is recorded and Qt's focus is set.
    // DoEnter waits for WindowActivated, which finds the control not yet entered.
    if (!active_ || !visible_) {
        activeControl_ = control;
        FocusGuard guard(settingFocus_);
        if (control)
            control->Widget()->setFocus(Qt::OtherFocusReason);
        else if (QWidget* focused = focusWidget())
            focused->clearFocus();
        return;
    }
    if (control && control == enteredControl_.Get()) {
        activeControl_ = control;
        FocusGuard guard(settingFocus_);
        control->Widget()->setFocus(Qt::OtherFocusReason);
        return;
    }
    RunAsEvent([&] { SwitchFocus(control, true); });
}

void TForm::FocusArrived(QWidget* widget)
{
    // Ignores focus moves the form made itself and any that arrive while it closes.
    if (settingFocus_ || closing_ || Destroying())
        return;
    TWinControl* control = ControlOf(widget);
    if (!control)
        return;
    if (control == enteredControl_.Get()) {
        activeControl_ = control;
        return;
    }
    // The user moved the focus, so Qt's focus is already in place and only DoExit and DoEnter need
    // to run.
    Application().Dispatch(control, [&] { SwitchFocus(control, false); });
}

void TForm::SwitchFocus(TWinControl* control, bool moveQtFocus)
{
    activeControl_ = control;
    TWinControl* old = enteredControl_.Get();
    // enteredControl_ is cleared before DoExit, so a focus change made inside DoExit finds no
    // entered control.
    enteredControl_ = nullptr;
    if (moveQtFocus) {
        FocusGuard guard(settingFocus_);
        if (control)
            control->Widget()->setFocus(Qt::OtherFocusReason);
        else if (QWidget* focused = focusWidget())
            focused->clearFocus();
    }
    if (old && old != control)
        old->DoExit();
    // DoExit may move the focus elsewhere. In that case activeControl_ no longer matches and this
    // switch stops without entering the control.
    if (activeControl_.Get() != control)
        return;
    enteredControl_ = control;
    if (control && old != control)
        control->DoEnter();
}

void TForm::SelectNext(TWinControl* current, bool forward, bool checkTabStop)
{
    // Without tab-stop checking, only the form's direct children are candidates.
    if (TWinControl* next = FindNextControl(current, forward, checkTabStop, !checkTabStop))
        next->SetFocus();
}

TWinControl* TForm::FindNextControl(TWinControl* current, bool forward, bool checkTabStop, bool checkParent) const
{
    std::vector<TWinControl*> list;
    GetTabOrderList(list);
    int count = static_cast<int>(list.size());
    if (count == 0)
        return nullptr;
    auto it = std::find(list.begin(), list.end(), current);
    // A null or unknown current control makes a forward search begin at the first control and a
    // backward search begin at the last. For example, with 4 controls, forward start is 3 and the
    // first candidate is 0. The start index is checked last, so the current control itself comes
    // back when no other control qualifies.
    int start = it == list.end() ? (forward ? count - 1 : 0) : static_cast<int>(it - list.begin());
    int i = start;
    do {
        i = forward ? (i + 1) % count : (i == 0 ? count - 1 : i - 1);
        TWinControl* candidate = list[static_cast<size_t>(i)];
        if (candidate->CanFocus() && (!checkTabStop || candidate->TabStop()) &&
            (!checkParent || candidate->Parent() == this))
            return candidate;
    } while (i != start);
    return nullptr;
}
