/*
 * Exercises focus handling on FocusForm: which control a first show focuses, and the order of
 * OnExit and OnEnter as focus moves by SetFocus, Tab, mouse or SelectNext. It also checks how
 * disabled, hidden and non-tab-stop controls are skipped, and what happens when an OnExit throws.
 * Every edit appends "enter X" or "exit X" to the form's Log. Tests clear the Log just before the
 * step they check.
 */
#include "UiTestSupport.h"

#include "platform/ui/DialogService.h"
#include "platform/ui/ScriptedResponder.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TMemo.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TToolBar.h"

#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Four edits, the third inside a panel, in a tab order that differs from their creation
// order, and a tool bar with a speed button.
class FocusForm : public TForm {
public:
    explicit FocusForm(TComponent* owner) : TForm(owner, "FocusForm")
    {
        Bar = new TToolBar(this, "Bar");
        Bar->SetAlign(TAlign::alTop);
        Button = new TSpeedButton(Bar, "Button");
        Button->SetBounds(0, 0, 60, 24);
        Button->SetCaption("&Botão");
        A = new TEdit(this, "A");
        A->SetBounds(10, 40, 80, 21);
        B = new TEdit(this, "B");
        B->SetBounds(10, 70, 80, 21);
        Box = new TPanel(this, "Box");
        Box->SetBounds(120, 40, 150, 60);
        C = new TEdit(Box, "C");
        C->SetBounds(5, 5, 80, 21);
        D = new TEdit(this, "D");
        D->SetBounds(10, 100, 80, 21);
        // Tab order of the form's children: B, A, Box (C inside), D.
        B->SetTabOrder(0);
        for (TEdit* edit : {A, B, C, D}) {
            // The lambdas capture this, so entries go to the Log of the form they belong to.
            edit->OnEnter = [this](TComponent* s) { Log.push_back("enter " + s->Name()); };
            edit->OnExit = [this](TComponent* s) { Log.push_back("exit " + s->Name()); };
        }
        SetClientWidth(300);
        SetClientHeight(140);
    }

    TToolBar* Bar;
    TSpeedButton* Button;
    TEdit *A, *B, *C, *D;
    TPanel* Box;
    std::vector<std::string> Log;
};

using Log = std::vector<std::string>;

}  // namespace

TEST(Focus, FirstShowFocusesTheFirstControlOfTheTabOrder)
{
    auto form = MakeForm<FocusForm>();
    ASSERT_TRUE(ShowActive(*form));
    // B, created after A but first in the tab order, takes the focus on show, with a single enter
    // event.
    EXPECT_EQ(form->ActiveControl(), form->B);
    EXPECT_TRUE(form->B->Focused());
    EXPECT_EQ(form->Log, Log{"enter B"});
}

TEST(Focus, ExitAndEnterRunWhenTheFocusMovesBetweenControls)
{
    auto form = MakeForm<FocusForm>();
    ASSERT_TRUE(ShowActive(*form));
    form->Log.clear();
    form->C->SetFocus();
    EXPECT_EQ(form->Log, (Log{"exit B", "enter C"}));
    EXPECT_TRUE(form->C->Focused());

    // The user's Tab follows the tab order, into and out of the panel.
    form->Log.clear();
    // Each key goes to the control focused at that moment. Tab from C enters D, Tab from D wraps
    // round to B, and Shift+Tab from B wraps back to D.
    QTest::keyClick(form->C, Qt::Key_Tab);
    QTest::keyClick(form->D, Qt::Key_Tab);
    QTest::keyClick(form->B, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(form->Log, (Log{"exit C", "enter D", "exit D", "enter B", "exit B", "enter D"}));

    // A mouse click moves the focus too, with the same events.
    form->Log.clear();
    QTest::mouseClick(form->A, Qt::LeftButton);
    // Pump lets the focus events caused by the click run before the log is read.
    Pump();
    EXPECT_EQ(form->Log, (Log{"exit D", "enter A"}));
    EXPECT_EQ(form->ActiveControl(), form->A);
}

TEST(Focus, SelectNextSkipsWhatCannotTakeTheFocus)
{
    auto form = MakeForm<FocusForm>();
    ASSERT_TRUE(ShowActive(*form));
    form->A->SetEnabled(false);
    form->Box->SetVisible(false);
    // With A disabled and Box hidden, the control after B is D; C is skipped because its panel is
    // hidden.
    form->SelectNext(form->B, true, true);
    EXPECT_EQ(form->ActiveControl(), form->D);
    EXPECT_FALSE(form->C->CanFocus());
    // Past the last control the order starts again.
    form->SelectNext(form->D, true, true);
    EXPECT_EQ(form->ActiveControl(), form->B);
    form->D->SetTabStop(false);
    // With D no longer a tab stop, B is the only stop left, so moving on from B lands on B again.
    form->SelectNext(form->B, true, true);
    EXPECT_EQ(form->ActiveControl(), form->B);
    // SetFocus on a control that cannot take focus throws; it is not silently ignored.
    EXPECT_THROW(form->C->SetFocus(), EInvalidOperation);
}

TEST(Focus, ClearingTheActiveControlLeavesNoControlFocused)
{
    auto form = MakeForm<FocusForm>();
    ASSERT_TRUE(ShowActive(*form));
    form->Log.clear();
    // A null active control runs B's exit but enters nothing.
    form->SetActiveControl(nullptr);
    Pump();
    EXPECT_EQ(form->ActiveControl(), nullptr);
    EXPECT_EQ(form->Log, Log{"exit B"});
    EXPECT_FALSE(form->B->Focused());
}

TEST(Focus, SpeedButtonsNeverTakeTheFocus)
{
    auto form = MakeForm<FocusForm>();
    ASSERT_TRUE(ShowActive(*form));
    int clicks = 0;
    form->Button->OnClick = [&](TComponent*) { ++clicks; };
    form->Log.clear();
    // The click runs OnClick without any exit or enter, and B stays the active control.
    QTest::mouseClick(form->Button, Qt::LeftButton);
    Pump();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(form->Log.empty());
    EXPECT_EQ(form->ActiveControl(), form->B);
}

TEST(Focus, FocusSetBeforeShowingIsEnteredWhenTheWindowIsActive)
{
    auto form = MakeForm<FocusForm>();
    // SetFocus inside OnShow comes before the window is active. Only D's enter runs once the
    // window is active; B is never entered.
    form->OnShow = [&](TComponent*) { form->D->SetFocus(); };
    ASSERT_TRUE(ShowActive(*form));
    EXPECT_EQ(form->ActiveControl(), form->D);
    EXPECT_EQ(form->Log, Log{"enter D"});
}

TEST(Focus, AFailingExitIsReportedAndTheNewControlIsNotEntered)
{
    ScriptedResponder responder;
    DialogService::Scope scope(responder);
    auto form = MakeForm<FocusForm>();
    ASSERT_TRUE(ShowActive(*form));
    form->B->OnExit = [](TComponent*) { throw EConvertError("'x' is not a valid integer value"); };
    form->Log.clear();
    // B's exit throws. The error is shown through the responder, and A becomes the active control,
    // but A's OnEnter does not run, so the log stays empty.
    form->A->SetFocus();
    EXPECT_EQ(responder.Texts(), std::vector<std::string>{"'x' is not a valid integer value."});
    EXPECT_EQ(form->ActiveControl(), form->A);
    EXPECT_TRUE(form->Log.empty());
    // A was never entered, so leaving it runs no exit.
    form->D->SetFocus();
    EXPECT_EQ(form->Log, Log{"enter D"});
}

TEST(Focus, TabInAMemoMovesOnUnlessTheMemoWantsTabs)
{
    auto form = MakeForm<FocusForm>();
    auto* memo = new TMemo(form.get(), "Memo");
    memo->SetBounds(150, 100, 100, 30);
    ASSERT_TRUE(ShowActive(*form));
    memo->SetFocus();
    // The memo, created last, comes after D in tab order. Without WantTabs, Tab moves on and wraps
    // to B.
    QTest::keyClick(memo, Qt::Key_Tab);
    EXPECT_EQ(form->ActiveControl(), form->B);
    memo->SetWantTabs(true);
    memo->SetFocus();
    QTest::keyClick(memo, Qt::Key_Tab);
    EXPECT_EQ(form->ActiveControl(), memo);
    // With WantTabs, the memo keeps the focus and the Tab is typed into its text.
    EXPECT_EQ(memo->Text(), "\t");
}
