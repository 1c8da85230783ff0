/*
 * Covers the path of exceptions thrown by event handlers. Under user input or
 * Application().Dispatch, an exception goes to OnException with its sender. Aborts are dropped
 * silently. With no handler, or when the handler itself throws, the error shows as a plain mtError
 * box through the responder. Calls made from code, such as Click(), let the exception reach the
 * caller. TearDown clears OnException so a test's lambda, which captures its locals, cannot
 * outlive the test.
 */
#include "UiTestSupport.h"

#include "platform/ui/DialogService.h"
#include "platform/ui/ScriptedResponder.h"
#include "platform/ui/TMenuItem.h"
#include "platform/ui/TPopupMenu.h"
#include "platform/ui/TSpeedButton.h"

#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

class ButtonForm : public TForm {
public:
    explicit ButtonForm(TComponent* owner) : TForm(owner, "ButtonForm")
    {
        Button = new TSpeedButton(this, "B_Exclui");
        // Given a real size so that QTest's click, aimed at the widget's centre, lands on the
        // button.
        Button->SetBounds(0, 0, 65, 26);
    }
    TSpeedButton* Button;
};

// Installs a handler for the test and removes it afterwards.
class Dispatch : public ::testing::Test {
protected:
    void TearDown() override { Application().OnException = nullptr; }
    ScriptedResponder responder;
    // Declared after responder, so the scope is built once the responder exists and ends before
    // the responder is destroyed.
    DialogService::Scope scope{responder};
};

}  // namespace

TEST_F(Dispatch, ExceptionsOfUserEventsGoToTheInstalledHandlerWithTheirSender)
{
    auto form = MakeForm<ButtonForm>();
    std::vector<std::pair<TComponent*, std::string>> handled;
    Application().OnException = [&](TComponent* sender, const Exception& e) {
        handled.emplace_back(sender, e.Message());
    };
    form->Button->OnClick = [](TComponent*) { throw EDatabaseError("ORA-02292: integrity constraint violated"); };
    ASSERT_TRUE(ShowActive(*form));
    // A mouse click is user input, so the exception goes to OnException instead of escaping from
    // QTest::mouseClick.
    QTest::mouseClick(form->Button, Qt::LeftButton);
    ASSERT_EQ(handled.size(), 1u);
    EXPECT_EQ(handled[0].first, form->Button);
    EXPECT_EQ(handled[0].second, "ORA-02292: integrity constraint violated");
    // The installed handler took the error, so no message box was shown.
    EXPECT_TRUE(responder.Messages().empty());
}

TEST_F(Dispatch, SilentAbortsAreDropped)
{
    int handled = 0;
    Application().OnException = [&](TComponent*, const Exception&) { ++handled; };
    // Dispatch returns false when the action did not finish. Both Abort() and a thrown EAbort are
    // dropped, with and without a handler installed.
    EXPECT_FALSE(Application().Dispatch(nullptr, [] { Abort(); }));
    Application().OnException = nullptr;
    EXPECT_FALSE(Application().Dispatch(nullptr, [] { throw EAbort(); }));
    EXPECT_EQ(handled, 0);
    EXPECT_TRUE(responder.Messages().empty());
}

TEST_F(Dispatch, WithoutAHandlerAPlainErrorBoxShowsTheMessage)
{
    EXPECT_FALSE(Application().Dispatch(nullptr, [] { throw EConvertError("'abc' is not a valid integer value"); }));
    EXPECT_FALSE(Application().Dispatch(nullptr, [] { throw std::runtime_error("disk full"); }));
    EXPECT_FALSE(Application().Dispatch(nullptr, [] { throw Exception("Pronto!"); }));
    ASSERT_EQ(responder.Messages().size(), 3u);
    EXPECT_EQ(responder.Messages()[0].kind, TMsgDlgType::mtError);
    EXPECT_EQ(responder.Messages()[0].buttons, mbOK);
    // A full stop is added to the shown text, including for a std::runtime_error's message.
    // "Pronto!", which already ends in '!', is shown unchanged.
    EXPECT_EQ(responder.Texts(),
              (std::vector<std::string>{"'abc' is not a valid integer value.", "disk full.", "Pronto!"}));
}

TEST_F(Dispatch, AnExceptionLeavingTheHandlerIsShownPlainly)
{
    Application().OnException = [](TComponent*, const Exception&) { throw EDatabaseError("pkg_erro missing"); };
    EXPECT_FALSE(Application().Dispatch(nullptr, [] { throw Exception("first"); }));
    // Only the handler's own error is shown; the original "first" never reaches a box.
    EXPECT_EQ(responder.Texts(), std::vector<std::string>{"pkg_erro missing."});
}

TEST_F(Dispatch, ProgramCallsLetExceptionsReachTheCaller)
{
    auto form = MakeForm<ButtonForm>();
    form->Button->OnClick = [](TComponent*) { throw EConvertError("bad"); };
    // Click() called from code is not user input, so the exception reaches the caller and no box
    // is shown.
    EXPECT_THROW(form->Button->Click(), EConvertError);
    auto* menu = new TPopupMenu(form.get(), "Menu");
    TMenuItem* item = menu->Add("Item", "Item");
    item->OnClick = [](TComponent*) { throw EConvertError("bad"); };
    EXPECT_THROW(item->Click(), EConvertError);
    EXPECT_TRUE(responder.Messages().empty());
}

TEST_F(Dispatch, ClickRunsTheActionOfADisabledSpeedButtonButTheMouseCannot)
{
    auto form = MakeForm<ButtonForm>();
    int clicks = 0;
    form->Button->OnClick = [&](TComponent*) { ++clicks; };
    form->Button->SetEnabled(false);
    ASSERT_TRUE(ShowActive(*form));
    // A disabled speed button ignores the mouse, yet Click() from code still runs OnClick.
    QTest::mouseClick(form->Button, Qt::LeftButton);
    EXPECT_EQ(clicks, 0);
    form->Button->Click();
    EXPECT_EQ(clicks, 1);
    // A disabled menu item's Click does nothing, as its shortcut does.
    auto* menu = new TPopupMenu(form.get(), "Menu");
    TMenuItem* item = menu->Add("Item", "Item");
    item->OnClick = [&](TComponent*) { ++clicks; };
    item->SetEnabled(false);
    item->Click();
    EXPECT_EQ(clicks, 1);
}
