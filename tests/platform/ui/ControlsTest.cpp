/*
 * Checks the plain controls on a 400 by 300 form. The tests show that changes made by the program
 * raise fewer events than the user's actions, and that text is converted as the control requires.
 * They also cover value limits, layout by alignment and tool-bar rows. One test measures that a
 * gauge and a status bar changed faster than the frame rate repaint at most once per frame and
 * still draw their last value. Each test logs events into log and compares the whole sequence, so
 * both extra and missing events fail it.
 */
#include "UiTestSupport.h"

#include "platform/ui/TBevel.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TDateEdit.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TGauge.h"
#include "platform/ui/TImage.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TMemo.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/RepaintThrottle.h"
#include "platform/ui/TRadioButton.h"
#include "platform/ui/TScrollBox.h"
#include "platform/ui/TSpinEdit.h"
#include "platform/ui/TStatusBar.h"
#include "platform/ui/TToolBar.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TToolButton.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class Controls : public ::testing::Test {
protected:
    // Every test starts from a fresh form with a 400 by 300 client area, which the layout checks
    // depend on.
    void SetUp() override
    {
        form = MakeForm<TForm>("ControlsForm");
        form->SetClientWidth(400);
        form->SetClientHeight(300);
    }
    FormPtr<TForm> form;
    std::vector<std::string> log;
};

}  // namespace

TEST_F(Controls, ACheckBoxChangedByTheProgramRunsOnClickOnlyWhenItsStateChanges)
{
    auto* box = new TCheckBox(form.get(), "chAtivos");
    box->OnClick = [&](TComponent*) { log.push_back(box->Checked() ? "on" : "off"); };
    // The first call changes the state and logs "on". The repeat leaves the state as it is and
    // logs nothing, and the change to false logs "off".
    box->SetChecked(true);
    box->SetChecked(true);
    box->SetChecked(false);
    ASSERT_TRUE(ShowActive(*form));
    // The click lands 5 pixels from the left, on the box itself, and toggles it back on.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
    EXPECT_EQ(log, (std::vector<std::string>{"on", "off", "on"}));
}

TEST_F(Controls, RadioButtonsOfOneContainerExcludeEachOther)
{
    auto* upper = new TRadioButton(form.get(), "RadioMaiuscula");
    auto* lower = new TRadioButton(form.get(), "RadioMinuscula");
    lower->SetTop(20);
    for (TRadioButton* radio : {upper, lower})
        radio->OnClick = [&](TComponent* s) { log.push_back(s->Name()); };
    upper->SetChecked(true);
    // Checking one radio of the same container unchecks the other.
    lower->SetChecked(true);
    EXPECT_FALSE(upper->Checked());
    EXPECT_TRUE(lower->TabStop());
    // Only the checked radio button of the group is a tab stop.
    EXPECT_FALSE(upper->TabStop());
    lower->SetChecked(false);
    EXPECT_FALSE(lower->Checked());
    // Only the two SetChecked(true) calls logged, so unchecking a radio raises no OnClick, whether
    // done directly or by checking its sibling.
    EXPECT_EQ(log, (std::vector<std::string>{"RadioMaiuscula", "RadioMinuscula"}));
}

TEST_F(Controls, AListOnlyComboChoosesItemsByTextAndReportsOnlyTheUsersChoice)
{
    auto* combo = new TComboBox(form.get(), "cmbDesensidade");
    combo->SetStyle(TComboBoxStyle::csDropDownList);
    combo->SetItems({"6 dpmm (153 dpi)", "8 dpmm (203 dpi)", "12 dpmm (300 dpi)"});
    combo->OnClick = [&](TComponent*) { log.push_back("click " + combo->Text()); };
    combo->OnChange = [&](TComponent*) { log.push_back("change " + combo->Text()); };
    // The text matches an item regardless of case, and the box then shows the item's own text.
    combo->SetText("8 DPMM (203 DPI)");
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_EQ(combo->Text(), "8 dpmm (203 dpi)");
    combo->SetText("nothing like it");
    EXPECT_EQ(combo->ItemIndex(), -1);
    // A text with no matching item clears both the index and the text in a list-only combo.
    EXPECT_EQ(combo->Text(), "");
    combo->SetItemIndex(2);
    // SetText and SetItemIndex raised neither OnClick nor OnChange.
    EXPECT_TRUE(log.empty());
    ASSERT_TRUE(ShowActive(*form));
    combo->SetFocus();
    // Up from item 2 selects item 1 and raises OnClick before OnChange, both already seeing the
    // new text.
    QTest::keyClick(combo, Qt::Key_Up);
    EXPECT_EQ(log, (std::vector<std::string>{"click 8 dpmm (203 dpi)", "change 8 dpmm (203 dpi)"}));
}

TEST_F(Controls, AnEditableComboTakesAnyTextAndASortedOneSortsItsItems)
{
    auto* combo = new TComboBox(form.get(), "ComboBox1");
    combo->SetItems({"PRN", "TSPRN", "LPT1", "COM1"});
    // No style is set, so this combo is editable and keeps a text that matches no item.
    combo->SetText(R"(\\servidor\zebra)");
    EXPECT_EQ(combo->Text(), R"(\\servidor\zebra)");
    EXPECT_EQ(combo->ItemIndex(), -1);
    combo->SetText("lpt1");
    // "lpt1" matches "LPT1" regardless of case, so the index becomes 2.
    EXPECT_EQ(combo->ItemIndex(), 2);

    // Typed text is kept as typed when the box is left, also when an item differs only in case.
    auto* next = new TEdit(form.get(), "next");
    next->SetTop(40);
    ASSERT_TRUE(ShowActive(*form));
    // "tsprn" and "Lpt1" differ from items only in case, and "prn2" matches nothing; each stays as
    // typed after focus moves on.
    for (const char* typed : {"tsprn", "Lpt1", "prn2"}) {
        combo->SetFocus();
        combo->SetText("");
        TypeText(combo, typed);
        next->SetFocus();
        EXPECT_EQ(combo->Text(), typed);
    }

    auto* sorted = new TComboBox(form.get(), "DBComboBox2");
    sorted->SetStyle(TComboBoxStyle::csDropDownList);
    sorted->SetSorted(true);
    sorted->SetItems({"MENOR", "ENTRE", "maior", "CONTENDO"});
    // Sorting ignores case: "maior" lands between "ENTRE" and "MENOR".
    EXPECT_EQ(sorted->Items(), (TStringList{"CONTENDO", "ENTRE", "maior", "MENOR"}));
}

TEST_F(Controls, AnUpperCaseEditConvertsWhatIsTypedWithinItsMaximumLength)
{
    auto* edit = new TEdit(form.get(), "edtDescricao");
    edit->SetCharCase(TEditCharCase::ecUpperCase);
    edit->SetMaxLength(6);
    int changes = 0;
    edit->OnChange = [&](TComponent*) { ++changes; };
    ASSERT_TRUE(ShowActive(*form));
    edit->SetFocus();
    // Eight characters are typed into a limit of six. "ação g" is kept and upper-cased, accented
    // letters included.
    TypeText(edit, QString::fromUtf8("ação grf"));
    EXPECT_EQ(edit->Text(), "AÇÃO G");
    EXPECT_GT(changes, 0);
    // The program's text is kept as given.
    edit->SetText("misto");
    EXPECT_EQ(edit->Text(), "misto");
}

TEST_F(Controls, AMemoKeepsItsLinesWithCrLf)
{
    auto* memo = new TMemo(form.get(), "Memo1");
    // A bare line feed becomes CR LF in Text, and Lines splits the text without line ends.
    memo->SetText("Registro em uso.\nTente de novo.");
    EXPECT_EQ(memo->Text(), "Registro em uso.\r\nTente de novo.");
    EXPECT_EQ(memo->Lines(), (TStringList{"Registro em uso.", "Tente de novo."}));
    memo->SetText("linha\r\n");
    // A trailing CR LF is kept as it is and not doubled.
    EXPECT_EQ(memo->Text(), "linha\r\n");
    memo->Clear();
    EXPECT_EQ(memo->Lines().Count(), 0);
}

TEST_F(Controls, EnterBreaksTheLineInAMemo)
{
    auto* memo = new TMemo(form.get(), "Memo");
    ASSERT_TRUE(ShowActive(*form));
    memo->SetFocus();
    QTest::keyClicks(memo, "ab");
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, "c");
    // Return breaks the line inside the memo, and the break reads back as CR LF.
    EXPECT_EQ(memo->Text(), "ab\r\nc");
}

TEST_F(Controls, SpinEditLimitsAreOptional)
{
    auto* spin = new TSpinEdit(form.get(), "edtLargura");
    // With no minimum set, a negative value is taken as given.
    spin->SetValue(-5);
    EXPECT_EQ(spin->Value(), -5);
    spin->SetMinValue(1);
    // Setting a minimum above the current value pulls the value up to it.
    EXPECT_EQ(spin->Value(), 1);
    spin->SetValue(100000);
    EXPECT_EQ(spin->Value(), 100000);
    spin->SetMaxValue(10);
    // Setting a maximum below the current value pulls it down, so 100000 becomes 10.
    EXPECT_EQ(spin->Value(), 10);
}

TEST_F(Controls, ADateEditReadsDdMmYyyyAndMayBeEmpty)
{
    auto* date = new TDateEdit(form.get(), "dtDataEntrada1");
    EXPECT_TRUE(date->IsNull());
    // An empty edit reports TDateEdit::NullDate as its date.
    EXPECT_EQ(date->Date().Val, TDateEdit::NullDate);
    // The 0.75 fraction of a day is dropped: the text shows only the day, and Date equals the day
    // at midnight.
    date->SetDate(TDateTime(EncodeDate(2024, 12, 14).Val + 0.75));
    EXPECT_EQ(date->Text(), "14/12/2024");
    EXPECT_EQ(date->Date(), EncodeDate(2024, 12, 14));
    date->Clear();
    EXPECT_TRUE(date->IsNull());
    ASSERT_TRUE(ShowActive(*form));
    date->SetFocus();
    date->setCursorPosition(0);
    // The eight digits fill dd/mm/yyyy from the start, giving 31/02/2020, which is not a real day,
    // so the date stays null.
    QTest::keyClicks(date, "31022020");
    EXPECT_TRUE(date->IsNull());  // no such day
    date->Clear();
    date->setCursorPosition(0);
    QTest::keyClicks(date, "01032020");
    EXPECT_EQ(date->Date(), EncodeDate(2020, 3, 1));
}

TEST_F(Controls, TheGaugeNeverPassesItsMaximum)
{
    auto* gauge = new TGauge(form.get(), "Gauge1");
    gauge->SetProgress(0);
    gauge->SetMaxValue(3);
    for (int i = 0; i < 5; ++i)
        gauge->AddProgress(1);
    // Five steps of 1 against a maximum of 3 stop at 3, which is 100 percent.
    EXPECT_EQ(gauge->Progress(), 3);
    EXPECT_EQ(gauge->PercentDone(), 100);
    gauge->SetMaxValue(0);
    EXPECT_EQ(gauge->Progress(), 0);
    // A maximum of 0 pulls progress down to 0 and reports 0 percent.
    EXPECT_EQ(gauge->PercentDone(), 0);
    gauge->SetMaxValue(-4);  // below the minimum: held at it
    EXPECT_EQ(gauge->MaxValue(), 0);
}

// A long run moves the gauge and the status texts once per label: they repaint at most once a
// frame, and the last change is always drawn.
TEST_F(Controls, ProgressChangesFasterThanFramesRepaintOnceAFrameAndEndDrawn)
{
    auto* gauge = new TGauge(form.get(), "Gauge1");
    gauge->SetMaxValue(10000);
    auto* bar = new TStatusBar(form.get(), "BarEtiquetas");
    bar->AddPanel("0", 200);
    ASSERT_TRUE(ShowActive(*form));
    // Waits two frames so the paints caused by showing the form are over before paints are
    // counted.
    QTest::qWait(2 * RepaintThrottle::kFrameMs);

    // Logs, at each paint event, the value the control shows at that moment. It returns false, so
    // the paint itself still happens.
    struct PaintLog : QObject {
        std::vector<int> gaugeAt;
        std::vector<std::string> barAt;
        TGauge* gauge;
        TStatusBar* bar;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Paint) {
                if (watched == gauge)
                    gaugeAt.push_back(gauge->Progress());
                else
                    barAt.push_back(bar->Panels(0).Text());
            }
            return false;
        }
    } paints;
    paints.gauge = gauge;
    paints.bar = bar;
    gauge->installEventFilter(&paints);
    bar->installEventFilter(&paints);

    QElapsedTimer clock;
    clock.start();
    // Five hundred changes, each followed by processing events, so each would repaint if nothing
    // held repaints back.
    for (int label = 1; label <= 500; ++label) {
        gauge->AddProgress(1);
        bar->Panels(0).SetText(std::to_string(label));
        QCoreApplication::processEvents();
    }
    // Frames the loop spanned; Qt's coarse timers may fire up to 5% early.
    const auto frames = static_cast<size_t>(clock.elapsed() / (0.9 * RepaintThrottle::kFrameMs)) + 2;
    EXPECT_EQ(gauge->Progress(), 500);
    EXPECT_EQ(bar->Panels(0).Text(), "500");
    // Waits up to 5 s for a paint that shows the final 500, which proves the last change is drawn.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return !paints.gaugeAt.empty() && paints.gaugeAt.back() == 500 && !paints.barAt.empty() &&
                   paints.barAt.back() == "500";
        },
        5000))
        << "the last change was not drawn";
    // At most one paint per frame plus one, and never 499 or more, so painting once per change
    // fails even when the loop runs long.
    EXPECT_LE(paints.gaugeAt.size(), std::min<size_t>(frames + 1, 499));
    EXPECT_LE(paints.barAt.size(), std::min<size_t>(frames + 1, 499));
}

TEST_F(Controls, AnImageSizesItselfToEachPicture)
{
    auto* box = new TScrollBox(form.get(), "ScrollBox1");
    box->SetBounds(0, 0, 200, 150);
    auto* image = new TImage(box, "ImageEtiqueta");
    image->SetAutoSize(true);
    image->SetBounds(0, 0, 198, 148);
    // With AutoSize, the picture's 560 by 400 replaces the bounds that were set, and the scroll
    // box's content grows to hold it.
    image->SetPicture(QImage(560, 400, QImage::Format_RGB32));
    EXPECT_EQ(image->Width(), 560);
    EXPECT_EQ(image->Height(), 400);
    EXPECT_GE(box->ClientWidget()->width(), 560);
    image->ClearPicture();
    // Clearing the picture keeps the last size.
    EXPECT_EQ(image->Width(), 560);
}

TEST_F(Controls, LabelsShowTheirCaptionAsPlainText)
{
    auto* label = new TLabel(form.get(), "lblTodas", "<Todas>");
    // The angle brackets are shown literally, not read as markup.
    EXPECT_EQ(label->DisplayText(), "<Todas>");
    EXPECT_GT(label->Width(), 10);
    auto* accel = new TLabel(form.get(), "lblCodigo", "&Código && nome");
    // A single & marks an accelerator and is dropped, while && shows one ampersand.
    EXPECT_EQ(accel->DisplayText(), "Código & nome");
    // A right-aligned label grows to the left.
    auto* right = new TLabel(form.get(), "lblDescricao");
    right->SetAlignment(TAlignment::taRightJustify);
    right->SetBounds(100, 0, 50, 13);
    right->SetCaption("Descrição longa");
    // A right-aligned label keeps its right edge at 100 + 50 = 150 when its caption grows.
    EXPECT_EQ(right->Left() + right->Width(), 150);
}

TEST_F(Controls, AlignedControlsShareTheirParentInCreationOrder)
{
    auto* top = new TPanel(form.get(), "Panel_ToolBar");
    top->SetHeight(37);
    top->SetAlign(TAlign::alTop);
    auto* strip = new TPanel(top, "Panel_TopToolBar");
    strip->SetHeight(5);
    strip->SetAlign(TAlign::alTop);
    auto* bar = new TToolBar(top, "ToolBar1");
    bar->SetHeight(30);
    bar->SetAlign(TAlign::alTop);
    auto* bevel = new TBevel(top, "Bevel_Panel");
    bevel->SetHeight(3);
    bevel->SetAlign(TAlign::alBottom);
    auto* status = new TStatusBar(form.get(), "BarEtiquetas");
    auto* client = new TPanel(form.get(), "Client");
    client->SetAlign(TAlign::alClient);
    top->SetBevelOuter(TBevelCut::bvNone);

    // Controls aligned to the top stack in creation order, so the strip takes 0 to 5 and the tool
    // bar 5 to 35. The bottom-aligned 3-pixel bevel sits at 37 - 3 = 34.
    EXPECT_EQ(top->Widget()->geometry(), QRect(0, 0, 400, 37));
    EXPECT_EQ(strip->Widget()->geometry(), QRect(0, 0, 400, 5));
    EXPECT_EQ(bar->Widget()->geometry(), QRect(0, 5, 400, 30));
    EXPECT_EQ(bevel->Widget()->geometry(), QRect(0, 34, 400, 3));
    // The status bar is given no alignment, yet it sits at the bottom: 300 - 19 = 281.
    EXPECT_EQ(status->Widget()->geometry(), QRect(0, 281, 400, 19));
    // The client panel fills what is left between the top panel and the status bar: 281 - 37 =
    // 244.
    EXPECT_EQ(client->Widget()->geometry(), QRect(0, 37, 400, 244));
    // Hiding an aligned control gives its room to the others.
    top->Hide();
    // Hiding the top panel gives its 37 pixels to the client panel.
    EXPECT_EQ(client->Widget()->geometry(), QRect(0, 0, 400, 281));
}

TEST_F(Controls, ToolBarButtonsStandInARow)
{
    auto* bar = new TToolBar(form.get(), "ToolBar1");
    bar->SetBounds(0, 0, 400, 30);
    auto* first = new TSpeedButton(bar, "B_Sair");
    first->SetBounds(0, 0, 65, 26);
    auto* divider = new TToolButton(bar, "Divider");
    auto* second = new TSpeedButton(bar, "b_executa");
    second->SetBounds(0, 0, 65, 26);
    // Each button's own Left of 0 is ignored: the bar lines them up left to right in creation
    // order.
    EXPECT_EQ(first->Left(), 0);
    EXPECT_EQ(divider->Left(), 65);
    EXPECT_EQ(second->Left(), 65 + divider->Width());
    // The tool bar sets each button's Top to 2.
    EXPECT_EQ(second->Top(), 2);
    first->Hide();
    // Hiding the first button moves the rest left to close the gap.
    EXPECT_EQ(divider->Left(), 0);
}

TEST_F(Controls, StatusBarPanelsHoldTheirTexts)
{
    auto* bar = new TStatusBar(form.get(), "BarEtiquetas");
    bar->AddPanel("Quantidade de Etiquetas à Imprimir: 0", 280);
    bar->AddPanel("Quantidade de Etiquetas Impressas: 0", 180);
    bar->Panels(1).SetText("Quantidade de Etiquetas Impressas : 3");
    EXPECT_EQ(bar->PanelCount(), 2);
    EXPECT_EQ(bar->Panels(1).Text(), "Quantidade de Etiquetas Impressas : 3");
    // Only panels 0 and 1 exist, so index 2 raises EListError.
    EXPECT_THROW(bar->Panels(2), EListError);
}
