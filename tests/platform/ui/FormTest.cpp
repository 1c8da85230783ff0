/*
 * Tests form lifetime and modality. ShowModal runs a loop until a modal result, Close or Hide ends
 * it, and OnCloseQuery or OnClose can veto each attempt. A modeless Close hides or frees the form
 * according to its close action. Forms created through Application are owned, found by name and
 * freed in reverse order. WhileModal queues work on a zero-delay timer, so the work runs inside
 * the loop that ShowModal starts.
 */
#include "UiTestSupport.h"

#include "platform/ui/DialogService.h"
#include "platform/ui/ScriptedResponder.h"
#include "platform/ui/EComponentError.h"
#include "platform/ui/TButton.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TScreen.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class PlainForm : public TForm {
public:
    explicit PlainForm(TComponent* owner, std::string_view name = "PlainForm") : TForm(owner, name)
    {
        Ok = new TButton(this, "Ok");
        // A click on Ok sets the form's modal result to mrOk, which ends ShowModal.
        Ok->SetModalResult(mrOk);
        Edit = new TEdit(this, "Edit");
        Edit->SetTop(40);
        OnShow = [this](TComponent*) { Log.push_back("show"); };
        OnActivate = [this](TComponent*) { Log.push_back("activate"); };
        OnDestroy = [this](TComponent*) { Log.push_back("destroy"); };
    }
    TButton* Ok;
    TEdit* Edit;
    std::vector<std::string> Log;
};

// Runs `step` once the modal loop of `form` is running.
void WhileModal(TForm& form, std::function<void()> step)
{
    // The form is the timer's context object, so the step is dropped if the form is destroyed
    // before the timer fires.
    QTimer::singleShot(0, &form, [step = std::move(step)] { step(); });
}

}  // namespace

struct ModalCase {
    const char* name;
    std::function<void(PlainForm&)> close;
    int expected;
};

// Lets gtest print the case's name in failure output instead of the raw bytes of the struct.
void PrintTo(const ModalCase& c, std::ostream* os)
{
    *os << c.name;
}

class ModalResults : public ::testing::TestWithParam<ModalCase> {};

TEST_P(ModalResults, ShowModalReturnsHowTheFormWasClosed)
{
    auto form = MakeForm<PlainForm>();
    // The closing step runs inside the modal loop. Afterwards the form must be hidden and no
    // longer modal, whichever way it closed.
    WhileModal(*form, [&] { GetParam().close(*form); });
    EXPECT_EQ(form->ShowModal(), GetParam().expected);
    EXPECT_FALSE(form->Visible());
    EXPECT_FALSE(form->Modal());
}

INSTANTIATE_TEST_SUITE_P(
    Form, ModalResults,
    ::testing::Values(ModalCase{"ButtonWithModalResult", [](PlainForm& f) { f.Ok->Click(); }, mrOk},
                      ModalCase{"Yes", [](PlainForm& f) { f.SetModalResult(mrYes); }, mrYes},
                      ModalCase{"No", [](PlainForm& f) { f.SetModalResult(mrNo); }, mrNo},
                      ModalCase{"Close", [](PlainForm& f) { f.Close(); }, mrCancel},
                      ModalCase{"CloseBox", [](PlainForm& f) { f.close(); }, mrCancel},
                      ModalCase{"Hide", [](PlainForm& f) { f.Hide(); }, mrCancel}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Form, AModalResultSetWhileShowingClosesAtOnce)
{
    auto form = MakeForm<PlainForm>();
    // A result set before the loop starts ends ShowModal without waiting for any event.
    form->OnShow = [&](TComponent*) { form->SetModalResult(mrOk); };
    EXPECT_EQ(form->ShowModal(), mrOk);
}

TEST(Form, CloseQueryAndCloseActionCanKeepAModalFormOpen)
{
    auto form = MakeForm<PlainForm>();
    int asked = 0;
    // canClose becomes true only from the second ask on, so the first attempt stops here, with
    // asked at 1.
    form->OnCloseQuery = [&](TComponent*, bool& canClose) { canClose = ++asked > 1; };
    int closes = 0;
    // Vetoes only its own first call. That call is the second close attempt, because the first
    // never got past OnCloseQuery; by the third attempt asked is 3 and closes is 2.
    form->OnClose = [&](TComponent*, TCloseAction& action) {
        if (++closes == 1)
            action = TCloseAction::caNone;
    };
    // First try refused by the query, second by the close action, third goes through.
    WhileModal(*form, [&] {
        form->SetModalResult(mrYes);
        // Each attempt queues the next one, so all three run in sequence inside the same modal
        // loop. The final mrNo is what ShowModal returns.
        WhileModal(*form, [&] {
            EXPECT_TRUE(form->Visible());
            form->SetModalResult(mrYes);
            WhileModal(*form, [&] { form->SetModalResult(mrNo); });
        });
    });
    EXPECT_EQ(form->ShowModal(), mrNo);
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(closes, 2);
}

TEST(Form, AFailingCloseHandlerKeepsTheModalFormOpenAndIsReported)
{
    ScriptedResponder responder;
    DialogService::Scope scope(responder);
    auto form = MakeForm<PlainForm>();
    bool fail = true;
    form->OnCloseQuery = [&](TComponent*, bool&) {
        if (fail) {
            fail = false;
            // The first OnCloseQuery throws. The error is reported and the form stays open, and
            // the later mrCancel closes it normally.
            throw EDatabaseError("gravação recusada");
        }
    };
    WhileModal(*form, [&] {
        form->SetModalResult(mrOk);
        WhileModal(*form, [&] { form->SetModalResult(mrCancel); });
    });
    EXPECT_EQ(form->ShowModal(), mrCancel);
    EXPECT_EQ(responder.Texts(), std::vector<std::string>{"gravação recusada."});
}

TEST(Form, ShowRunsOnShowThenOnActivateAndModalShowsRestoreTheCursor)
{
    auto form = MakeForm<PlainForm>();
    // An hourglass is set before ShowModal. Inside the loop the cursor is expected to be
    // crDefault, and after the loop the hourglass must be back.
    Screen().SetCursor(crHourGlass);
    TCursor during = crArrow;
    WhileModal(*form, [&] {
        during = Screen().Cursor();
        form->SetModalResult(mrOk);
    });
    form->ShowModal();
    EXPECT_EQ(during, crDefault);
    EXPECT_EQ(Screen().Cursor(), crHourGlass);
    // Screen is shared by all tests, so the cursor is reset before later tests run.
    Screen().SetCursor(crDefault);
    ASSERT_GE(form->Log.size(), 2u);
    EXPECT_EQ(form->Log[0], "show");
    EXPECT_EQ(form->Log[1], "activate");
}

TEST(Form, ShowModalOfAVisibleFormIsRefused)
{
    auto form = MakeForm<PlainForm>();
    form->Show();
    // ShowModal on a form that is already shown throws EInvalidOperation.
    EXPECT_THROW(form->ShowModal(), EInvalidOperation);
}

TEST(Form, ClosingAModelessFormHidesItOrFreesItAsTheCloseActionSays)
{
    auto kept = MakeForm<PlainForm>();
    kept->Show();
    kept->Close();
    EXPECT_FALSE(kept->Visible());
    // With no close action set, Close only hides the form, and OnDestroy has not run.
    EXPECT_TRUE(std::find(kept->Log.begin(), kept->Log.end(), "destroy") == kept->Log.end());

    std::vector<std::string> log;
    // Owned by Application rather than held in a FormPtr, so only the caFree action deletes it.
    auto* freed = TForm::Create<PlainForm>(&Application(), "Freed");
    freed->OnDestroy = [&](TComponent*) { log.push_back("destroyed"); };
    freed->OnClose = [](TComponent*, TCloseAction& action) { action = TCloseAction::caFree; };
    // A QPointer becomes null once the widget is deleted, which shows whether the form is gone.
    QPointer<QWidget> alive(freed);
    freed->Show();
    freed->Close();
    // Still alive at this point; the form is deleted only when ProcessMessages runs the pending
    // events.
    EXPECT_TRUE(alive);  // released: freed once the pending events have run
    Application().ProcessMessages();
    EXPECT_FALSE(alive);
    EXPECT_EQ(log, std::vector<std::string>{"destroyed"});
}

namespace {
class FailingForm : public TForm {
public:
    FailingForm(TComponent* owner, std::vector<std::string>& log) : TForm(owner, "FailingForm")
    {
        OnCreate = [](TComponent*) { throw EDatabaseError("sequence missing"); };
        OnDestroy = [&log](TComponent*) { log.push_back("destroy"); };
    }
};
}  // namespace

TEST(Form, AFailingOnCreateFreesTheFormAndReachesTheCaller)
{
    std::vector<std::string> log;
    int before = Application().ComponentCount();
    // The exception from OnCreate reaches the caller. It leaves Application's component count
    // unchanged and no component named FailingForm, and OnDestroy never runs.
    EXPECT_THROW(Application().CreateForm<FailingForm>(log), EDatabaseError);
    EXPECT_EQ(Application().ComponentCount(), before);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Application().FindComponent("FailingForm"), nullptr);
}

TEST(Form, TheFirstFormCreatedWithoutAMainFormBecomesIt)
{
    // Relies on no earlier test leaving a main form behind; FreeOwned at the end clears it again.
    ASSERT_EQ(Application().MainForm(), nullptr);
    auto* first = Application().CreateForm<PlainForm>("First");
    auto* second = Application().CreateForm<PlainForm>("Second");
    auto* dialog = TForm::Create<PlainForm>(&Application(), "Dialog");
    EXPECT_EQ(Application().MainForm(), first);
    // The lookup is expected to ignore case: "second" finds the form named "Second".
    EXPECT_EQ(Application().FindComponent("second"), second);
    // Closing the main form only hides it.
    first->Show();
    first->Close();
    EXPECT_FALSE(first->Visible());
    EXPECT_EQ(Application().MainForm(), first);
    std::vector<std::string> order;
    for (TForm* form : {static_cast<TForm*>(first), static_cast<TForm*>(second), static_cast<TForm*>(dialog)})
        form->OnDestroy = [&order](TComponent* s) { order.push_back(s->Name()); };
    Application().FreeOwned();
    // FreeOwned destroys owned forms in reverse order of creation and clears MainForm.
    EXPECT_EQ(order, (std::vector<std::string>{"Dialog", "Second", "First"}));
    EXPECT_EQ(Application().MainForm(), nullptr);
    EXPECT_EQ(Application().ComponentCount(), 0);
}

TEST(Form, AFormOwnedByAFormGoesWithItAndComponentsAreFoundByName)
{
    std::vector<std::string> log;
    auto owner = MakeForm<PlainForm>("Owner");
    auto* child = TForm::Create<PlainForm>(owner.get(), "Child");
    child->OnDestroy = [&](TComponent*) { log.push_back("child"); };
    owner->OnDestroy = [&](TComponent*) { log.push_back("owner"); };
    EXPECT_EQ(owner->FindComponent("child"), child);
    EXPECT_EQ(owner->FindComponent("Ok"), owner->Ok);
    EXPECT_EQ(child->FindComponent("Ok"), child->Ok);
    // A second "Edit" under the same owner throws EComponentError. Names must be unique per owner,
    // yet Child may have its own "Ok".
    EXPECT_THROW(new TEdit(owner.get(), "Edit"), EComponentError);
    owner.reset();
    // Freeing the owner runs its own OnDestroy before that of the form it owns.
    EXPECT_EQ(log, (std::vector<std::string>{"owner", "child"}));
}

TEST(Form, WindowPropertiesReachTheWidget)
{
    auto form = MakeForm<PlainForm>();
    form->SetCaption("Pacote Arquivos GRF");
    form->SetClientWidth(619);
    form->SetClientHeight(323);
    form->SetBorderStyle(TFormBorderStyle::bsNone);
    EXPECT_EQ(form->windowTitle().toStdString(), "Pacote Arquivos GRF");
    EXPECT_EQ(form->ClientWidth(), 619);
    EXPECT_EQ(form->ClientHeight(), 323);
    // bsNone is expected to set FramelessWindowHint on the widget.
    EXPECT_TRUE(form->windowFlags() & Qt::FramelessWindowHint);
    // The widget's object name is the component name given at construction, not the caption.
    EXPECT_EQ(form->objectName().toStdString(), "PlainForm");
    form->SetTag(1);
    EXPECT_EQ(form->Tag(), 1);
}
