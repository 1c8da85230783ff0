/*
 * Checks the dialog layer two ways. With a ScriptedResponder installed through
 * DialogService::Scope, message boxes and open-file requests are recorded and answered from its
 * script, or from a default when it has none left. With no responder, MessageDlg shows a real
 * QMessageBox, which the test finds and answers from a timer.
 */
#include "UiTestSupport.h"

#include "platform/ui/DialogService.h"
#include "platform/ui/ScriptedResponder.h"
#include "platform/ui/TOpenDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

TEST(Dialogs, TheResponderRecordsEachMessageAndAnswersFromItsScript)
{
    ScriptedResponder responder;
    DialogService::Scope scope(responder);
    // One fixed answer and one answering function are scripted. The test expects them used in
    // order, one per message: the first message gets mrYes, and the second reaches the function,
    // whose non-empty text yields mrCancel.
    responder.Answer(mrYes);
    responder.AnswerWith([](const DialogMessage& message) { return message.text.empty() ? mrNo : mrCancel; });
    EXPECT_EQ(MessageDlg("Confirma a emissão de etiquetas?", TMsgDlgType::mtConfirmation, mbYesNo), mrYes);
    EXPECT_EQ(MessageDlg("Dados alterados. Deseja gravar o registro?", TMsgDlgType::mtConfirmation, mbYesNoCancel),
              mrCancel);
    EXPECT_EQ(responder.PendingAnswers(), 0);
    ASSERT_EQ(responder.Messages().size(), 2u);
    EXPECT_EQ(responder.Messages()[0],
              (DialogMessage{TMsgDlgType::mtConfirmation, "Confirma a emissão de etiquetas?", "", mbYesNo}));
    EXPECT_EQ(responder.Messages()[1].buttons, mbYesNoCancel);
}

TEST(Dialogs, UnscriptedMessagesGetTheAnswerThatChangesNothing)
{
    struct Case {
        TMsgDlgButtons buttons;
        int answer;
    };
    for (Case c : {Case{mbOK, mrOk}, Case{mbYesNo, mrNo}, Case{mbYesNoCancel, mrCancel}, Case{mbOKCancel, mrCancel}})
        EXPECT_EQ(ScriptedResponder::DefaultAnswer(c.buttons), c.answer) << c.buttons;
    ScriptedResponder responder;
    DialogService::Scope scope(responder);
    ShowMessage("Processamento Concluído!");
    // ShowMessage takes no kind argument; its message is expected to be recorded as mtCustom.
    EXPECT_EQ(responder.Messages().at(0).kind, TMsgDlgType::mtCustom);
}

TEST(Dialogs, TheOpenDialogPassesItsSettingsAndTakesTheChosenFiles)
{
    ScriptedResponder responder;
    DialogService::Scope scope(responder);
    auto form = MakeForm<TForm>("Editor");
    auto* dialog = new TOpenDialog(form.get(), "OpenDialog1");
    dialog->SetFilter("PRN|*.prn|TXT|*.txt|GRF|*.grf|*.*|*.*");
    dialog->SetFilterIndex(3);
    dialog->SetDefaultExt("*.grf");
    dialog->SetOptions(ofHideReadOnly | ofAllowMultiSelect | ofEnableSizing);
    // The scripted answer lists the files out of name order. Files keeps that order, and FileName
    // is the first entry.
    responder.AnswerOpenFile({true, {"/tmp/b.grf", "/tmp/a.grf"}, 0});
    ASSERT_TRUE(dialog->Execute());
    EXPECT_EQ(dialog->Files(), (TStringList{"/tmp/b.grf", "/tmp/a.grf"}));
    EXPECT_EQ(dialog->FileName(), "/tmp/b.grf");
    const OpenFileRequest& request = responder.OpenFileRequests().at(0);
    EXPECT_EQ(request.filter, "PRN|*.prn|TXT|*.txt|GRF|*.grf|*.*|*.*");
    EXPECT_EQ(request.filterIndex, 3);
    EXPECT_EQ(request.defaultExt, "*.grf");
    EXPECT_TRUE(request.multiSelect);
    // Unscripted: cancelled, and no files stay from before.
    EXPECT_FALSE(dialog->Execute());
    EXPECT_EQ(dialog->Files().Count(), 0);
}

TEST(Dialogs, WithoutAResponderARealMessageBoxIsShown)
{
    // No responder may be installed here, or MessageDlg would never create a box to find.
    ASSERT_EQ(DialogService::Responder(), nullptr);
    std::string seenText;
    QStringList seenButtons;
    // A zero-delay timer fires only once MessageDlg's modal loop is processing events, so the box
    // exists by then. The box is picked by its object name "MessageDlg" and answered by clicking
    // its child button named "No".
    QTimer::singleShot(0, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (!box || box->objectName() != "MessageDlg")
                continue;
            seenText = box->text().toStdString();
            for (QAbstractButton* button : box->buttons())
                seenButtons << button->objectName();
            box->findChild<QAbstractButton*>("No")->click();
        }
    });
    int answer = MessageDlg("Deseja excluir registro?", TMsgDlgType::mtConfirmation, mbYesNo);
    EXPECT_EQ(answer, mrNo);
    EXPECT_EQ(seenText, "Deseja excluir registro?");
    // Sorted because only the set of button names is checked, not the order box->buttons()
    // returns.
    seenButtons.sort();
    EXPECT_EQ(seenButtons, (QStringList{"No", "Yes"}));
}
