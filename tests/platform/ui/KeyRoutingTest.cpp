/*
 * Drives key presses through a form built to expose routing order, then compares the names its
 * handlers log against the expected sequence. Every popup item and every key handler appends to
 * the form's Log, so one vector records which menu claimed a key, and in what order the form and
 * the control saw KeyDown and KeyPress. The fixture shows the form active before each test. Focus
 * moves focus, pumps events and clears Log, so each expectation covers only the keys sent after
 * it. Shared shortcuts on the edit, panel and form menus make the precedence between them
 * observable.
 */
#include "UiTestSupport.h"

#include "platform/ui/ShortCut.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TMemo.h"
#include "platform/ui/TMenuItem.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TPopupMenu.h"

#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A form with a panel holding two edits; the first edit, the panel and the form each carry a
// popup menu, and the first edit's and the form's menus both claim Enter.
class KeyForm : public TForm {
public:
    // First and Second are parented to Panel while Outside sits directly on the form, so a key in
    // Outside can only be claimed by the form's menu.
    explicit KeyForm(TComponent* owner) : TForm(owner, "KeyForm")
    {
        Panel = new TPanel(this, "Panel");
        Panel->SetBounds(0, 0, 300, 100);
        First = new TEdit(Panel, "First");
        First->SetBounds(10, 10, 100, 21);
        Second = new TEdit(Panel, "Second");
        Second->SetBounds(10, 40, 100, 21);
        Outside = new TEdit(this, "Outside");
        Outside->SetBounds(10, 120, 100, 21);

        // EditEnter and FormEnter both use Enter, and PanelF3 and FormF3 both use F3, so which
        // item fires shows which menu was asked first.
        EditMenu = new TPopupMenu(this, "EditMenu");
        EditEnter = EditMenu->Add("EditEnter", "Localizar", ShortCut(VK_RETURN, 0));
        First->SetPopupMenu(EditMenu);
        PanelMenu = new TPopupMenu(this, "PanelMenu");
        PanelF3 = PanelMenu->Add("PanelF3", "Pesquisar", ShortCut(VK_F3, 0));
        Panel->SetPopupMenu(PanelMenu);
        FormMenu = new TPopupMenu(this, "FormMenu");
        FormEnter = FormMenu->Add("FormEnter", "OK", ShortCut(VK_RETURN, 0));
        FormF3 = FormMenu->Add("FormF3", "Outro F3", ShortCut(VK_F3, 0));
        FormEsc = FormMenu->Add("FormEsc", "Cancela", ShortCut(VK_ESCAPE, 0));
        SetPopupMenu(FormMenu);

        // Items log their bare name, which tells a menu claim apart from the "Name.KeyDown n" and
        // "Name.KeyPress n" entries written by key handlers.
        for (TMenuItem* item : {EditEnter, PanelF3, FormEnter, FormF3, FormEsc})
            item->OnClick = [this](TComponent* sender) { Log.push_back(sender->Name()); };
        OnKeyDown = [this](TComponent* sender, Word& key, TShiftState) {
            Log.push_back(sender->Name() + ".KeyDown " + std::to_string(key));
        };
        // The tests expect the form's handlers to run only with key preview on or with no focused
        // control; clearing key to 0 is what keeps the character away from the control, and
        // turning 'a' into 'A' changes what gets typed.
        OnKeyPress = [this](TComponent* sender, char16_t& key) {
            Log.push_back(sender->Name() + ".KeyPress " + std::to_string(int(key)));
            if (key == ConsumeInPreview)
                key = 0;
            if (key == 'a')
                key = 'A';
        };
        // The edits only log and never alter the key, so any change to the typed text comes from
        // the form's preview.
        for (TEdit* edit : {First, Second, Outside}) {
            edit->OnKeyDown = [this](TComponent* sender, Word& key, TShiftState) {
                Log.push_back(sender->Name() + ".KeyDown " + std::to_string(key));
            };
            edit->OnKeyPress = [this](TComponent* sender, char16_t& key) {
                Log.push_back(sender->Name() + ".KeyPress " + std::to_string(int(key)));
            };
        }
        SetClientWidth(320);
        SetClientHeight(160);
    }

    TPanel* Panel;
    TEdit* First;
    TEdit* Second;
    TEdit* Outside;
    TPopupMenu* EditMenu;
    TPopupMenu* PanelMenu;
    TPopupMenu* FormMenu;
    TMenuItem* EditEnter;
    TMenuItem* PanelF3;
    TMenuItem* FormEnter;
    TMenuItem* FormF3;
    TMenuItem* FormEsc;
    std::vector<std::string> Log;
    // Tests set this to the character the form's KeyPress swallows.
    char16_t ConsumeInPreview = 0;
};

class KeyRouting : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal assertion in SetUp skips the test body, so no test runs against a form that
        // could not be made active.
        form = MakeForm<KeyForm>();
        ASSERT_TRUE(ShowActive(*form));
    }
    void Focus(TEdit* edit)
    {
        // Pumping before the clear lets the focus change settle, so Log holds only what the
        // following key clicks produce.
        edit->SetFocus();
        Pump();
        form->Log.clear();
    }
    FormPtr<KeyForm> form;
};

}  // namespace

// Key preview is on, yet only "EditEnter" is logged: a menu claim runs before the preview and
// nothing else sees the key.
TEST_F(KeyRouting, EnterGoesToTheFocusedControlsMenuBeforeTheFormsAndNoFurther)
{
    form->SetKeyPreview(true);
    Focus(form->First);
    QTest::keyClick(form->First, Qt::Key_Return);
    EXPECT_EQ(form->Log, std::vector<std::string>{"EditEnter"});

    // The second edit has no menu of its own and the panel's has no Enter: the form's claims it.
    Focus(form->Second);
    QTest::keyClick(form->Second, Qt::Key_Return);
    EXPECT_EQ(form->Log, std::vector<std::string>{"FormEnter"});
}

// Second sits inside Panel, so Panel's F3 item is found before the form's F3 item.
TEST_F(KeyRouting, ContainersMenusComeBetweenTheControlAndTheForm)
{
    Focus(form->Second);
    QTest::keyClick(form->Second, Qt::Key_F3);
    EXPECT_EQ(form->Log, std::vector<std::string>{"PanelF3"});

    // Outside the panel the form's own F3 item answers, and Esc reaches the form from anywhere.
    Focus(form->Outside);
    QTest::keyClick(form->Outside, Qt::Key_F3);
    QTest::keyClick(form->Outside, Qt::Key_Escape);
    EXPECT_EQ(form->Log, (std::vector<std::string>{"FormF3", "FormEsc"}));
}

// An empty Log means the disabled item still stopped the key: FormEnter did not run and no KeyDown
// reached the edit.
TEST_F(KeyRouting, ADisabledItemClaimsItsKeyWithoutRunning)
{
    form->EditEnter->SetEnabled(false);
    Focus(form->First);
    QTest::keyClick(form->First, Qt::Key_Return);
    EXPECT_TRUE(form->Log.empty());
}

// 66 is the key code of B and 98 the character 'b', so KeyDown carries the key and KeyPress the
// typed character, each reaching the form first.
TEST_F(KeyRouting, KeyPreviewSeesKeysBeforeTheControl)
{
    form->SetKeyPreview(true);
    Focus(form->Outside);
    QTest::keyClick(form->Outside, Qt::Key_B);
    EXPECT_EQ(form->Log, (std::vector<std::string>{"KeyForm.KeyDown 66", "Outside.KeyDown 66", "KeyForm.KeyPress 98",
                                                   "Outside.KeyPress 98"}));
    EXPECT_EQ(form->Outside->Text(), "b");

    // Without key preview only the control sees the key.
    form->SetKeyPreview(false);
    form->Log.clear();
    QTest::keyClick(form->Outside, Qt::Key_C);
    EXPECT_EQ(form->Log, (std::vector<std::string>{"Outside.KeyDown 67", "Outside.KeyPress 99"}));
}

// Typing "xax" with 'x' consumed leaves "A" in the edit; only KeyPress entries whose text starts
// with "Outside.KeyPress" are kept, because the form also logs every press.
TEST_F(KeyRouting, APreviewThatConsumesOrChangesTheCharacterDecidesWhatIsTyped)
{
    form->SetKeyPreview(true);
    form->ConsumeInPreview = 'x';
    Focus(form->Outside);
    QTest::keyClicks(form->Outside, "xax");
    // 'x' never reaches the control; 'a' arrives changed to 'A' and is typed as such.
    EXPECT_EQ(form->Outside->Text(), "A");
    std::vector<std::string> controlPresses;
    for (const std::string& entry : form->Log)
        if (entry.rfind("Outside.KeyPress", 0) == 0)
            controlPresses.push_back(entry);
    EXPECT_EQ(controlPresses, std::vector<std::string>{"Outside.KeyPress 65"});
}

// The form's menu is removed so FormEnter cannot claim Enter; the key then reaches KeyDown and
// KeyPress as 13.
TEST_F(KeyRouting, EnterArrivesAsCharacter13)
{
    form->SetKeyPreview(true);
    form->SetPopupMenu(nullptr);
    Focus(form->Outside);
    QTest::keyClick(form->Outside, Qt::Key_Return);
    EXPECT_EQ(form->Log, (std::vector<std::string>{"KeyForm.KeyDown 13", "Outside.KeyDown 13", "KeyForm.KeyPress 13",
                                                   "Outside.KeyPress 13"}));
}

// With no active control, keys sent to the form itself are routed there even though key preview is
// off: Enter is still claimed by FormEnter, and Q arrives as KeyDown 81 and KeyPress 113.
TEST_F(KeyRouting, WithoutAFocusedControlTheFormGetsTheKeysItself)
{
    form->SetKeyPreview(false);
    Focus(form->Outside);
    form->SetActiveControl(nullptr);
    Pump();
    form->Log.clear();
    QTest::keyClick(form.get(), Qt::Key_Return);
    QTest::keyClick(form.get(), Qt::Key_Q);
    EXPECT_EQ(form->Log, (std::vector<std::string>{"FormEnter", "KeyForm.KeyDown 81", "KeyForm.KeyPress 113"}));
}

TEST_F(KeyRouting, MenuShortcutsWithModifiers)
{
    // The new items log through form->Log, just like the items built in the constructor.
    TMenuItem* ctrlDel = form->FormMenu->Add("CtrlDel", "Exclui", TextToShortCut("Ctrl+Del"));
    TMenuItem* altEnter = form->FormMenu->Add("AltEnter", "Altera", TextToShortCut("Alt+Enter"));
    for (TMenuItem* item : {ctrlDel, altEnter})
        item->OnClick = [this](TComponent* sender) { form->Log.push_back(sender->Name()); };
    Focus(form->Outside);
    QTest::keyClick(form->Outside, Qt::Key_Delete, Qt::ControlModifier);
    QTest::keyClick(form->Outside, Qt::Key_Return, Qt::AltModifier);
    // Plain Delete matches neither modified shortcut, so it falls through to the edit as key 46;
    // the Ctrl and Alt clicks are claimed only by the items whose modifiers match.
    QTest::keyClick(form->Outside, Qt::Key_Delete);
    EXPECT_EQ(form->Log, (std::vector<std::string>{"CtrlDel", "AltEnter", "Outside.KeyDown 46"}));
}
