/*
 * These tests check Translate's ordinary path, through F_Erro as the application's exception
 * handler. An error raised in a click is sent through the error package, which turns a known ORA
 * code into the text that db.AddText registered. The result goes into F_Erro's memo, shown
 * modally, while the raw message is kept as sMensagemTecnica. The tests also cover the window's
 * look, its three ways to close with mrOk and the copy item's clipboard text. Further cases are a
 * silent Abort, a lower-case marker, a translation that itself fails, and the plain box the
 * handler falls back on once F_Erro is freed.
 */
#include "ErrorWindowFixture.h"
#include "TestOutput.h"

#include "platform/ui/TClipboard.h"
#include "platform/ui/TImage.h"
#include "platform/ui/TMemo.h"
#include "platform/ui/TMenuItem.h"
#include "platform/ui/TSpeedButton.h"

#include <QImage>

#include <string>
#include <vector>

using Names = std::vector<std::string>;

namespace {

const char* const kUniqueViolation = "ORA-00001: unique constraint (KORVA_PCP.PK_PACOTE_GRF) violated";

}  // namespace

TEST_F(ErrorWindowTest, ADatabaseErrorInAnEventShowsTheErrorPackagesTextAndCopiesBothTexts)
{
    // The registered text uses a bare \n. The memo shows it as \r\n, so the expected memo text
    // differs from the registered one.
    db.AddText("ORA-00001", "Registro já cadastrado.\nVerifique o código informado.");
    std::string shownText, clipboard;
    bool closedByEnter = false;
    watch.On("F_Erro", [&](TForm& form) {
        // A picture of the shown window is saved under the test output path, for inspection after
        // the run.
        form.grab().save(OutputPath(QStringLiteral("F_Erro.png")));
        shownText = F_Erro->Memo1->Text();
        F_Erro->Copiarinformaestcnicas1->Click();
        clipboard = Clipboard().AsText();
        QTest::keyClick(F_Erro->Memo1, Qt::Key_Return);
        // If Enter did not close the window with mrOk, mrCancel is set here so the modal loop
        // still ends and the EXPECT below reports the failure.
        closedByEnter = F_Erro->ModalResult() == mrOk;
        if (!closedByEnter)
            F_Erro->SetModalResult(mrCancel);
    });

    RunAsClick([] { throw EDatabaseError(kUniqueViolation); });

    EXPECT_EQ(watch.Shown(), Names{"F_Erro"});
    EXPECT_EQ(shownText, "Registro já cadastrado.\r\nVerifique o código informado.");
    // The clipboard holds two sections, each under its heading: the shown text, a blank line, then
    // the technical text. Every line ends in CR LF.
    EXPECT_EQ(clipboard,
              "****** Mensagem Exibida ******\r\n"
              "Registro já cadastrado.\r\nVerifique o código informado.\r\n"
              "\r\n"
              "****** Mensagem Técnica ******\r\n"
              "ORA-00001: unique constraint (KORVA_PCP.PK_PACOTE_GRF) violated\r\n");
    EXPECT_TRUE(closedByEnter) << "Enter in the memo is the shortcut of \"Fechar\"";
    EXPECT_EQ(F_Erro->sMensagemTecnica, kUniqueViolation);
    EXPECT_TRUE(responder.Messages().empty()) << "the raw message is never shown";
    EXPECT_FALSE(F_Erro->Visible());
}

TEST_F(ErrorWindowTest, TheWindowIsABorderlessMessageWithItsPicturesAndOnlyTheMemoTakesTheFocus)
{
    TWinControl* focused = nullptr;
    watch.On("F_Erro", [&](TForm& form) {
        focused = form.ActiveControl();
        form.SetModalResult(mrOk);
    });
    // A plain Exception with no registered text is shown unchanged. The rest of the test reads the
    // window's fixed look: size 479 by 208, pictures and a read-only memo.
    RunAsClick([] { throw Exception("Access violation at address 00000000"); });

    EXPECT_EQ(F_Erro->BorderStyle(), TFormBorderStyle::bsNone);
    EXPECT_TRUE(F_Erro->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(F_Erro->ClientWidth(), 479);
    EXPECT_EQ(F_Erro->ClientHeight(), 208);
    EXPECT_EQ(focused, F_Erro->Memo1);
    EXPECT_TRUE(F_Erro->Memo1->ReadOnly());
    EXPECT_EQ(F_Erro->Image1->Picture().size(), QSize(479, 208));
    EXPECT_EQ(F_Erro->Image2->Picture().size(), QSize(53, 57));
    EXPECT_EQ(F_Erro->Image2->Picture().pixelColor(0, 0).alpha(), 0) << "the icon's ground is transparent";
    EXPECT_EQ(F_Erro->Memo1->Text(), "Access violation at address 00000000")
        << "the demo error package gives an unknown message back as it came";
}

struct CloseCase {
    const char* name;
    std::function<void()> close;
};

class ErrorWindowCloses : public ErrorWindowTest, public ::testing::WithParamInterface<CloseCase> {};

// Each error replaces the memo and the technical text of the one before.
TEST_P(ErrorWindowCloses, WithOkAndEachErrorReplacesTheLastOne)
{
    db.AddText("ORA-01400", "Campo obrigatório não preenchido.");
    db.AddText("ORA-02292", "Registro possui dependentes.");
    std::vector<std::string> memo;
    std::vector<int> results;
    for (int i = 0; i < 2; ++i)
        watch.On("F_Erro", [&](TForm& form) {
            memo.push_back(F_Erro->Memo1->Text());
            GetParam().close();
            results.push_back(form.ModalResult());
            // A close that left mrNone is recorded as mrNone, which fails the results check.
            // mrCancel is then set so the loop ends.
            if (form.ModalResult() == mrNone)
                form.SetModalResult(mrCancel);
        });

    RunAsClick([] { throw EDatabaseError("ORA-01400: cannot insert NULL into (\"KORVA\".\"PACOTE\".\"NOME\")"); });
    RunAsClick([] { throw EDatabaseError("ORA-02292: integrity constraint (KORVA.FK_ARQ) violated"); });

    EXPECT_EQ(memo, (Names{"Campo obrigatório não preenchido.", "Registro possui dependentes."}));
    EXPECT_EQ(results, (std::vector<int>{mrOk, mrOk}));
    EXPECT_EQ(F_Erro->sMensagemTecnica, "ORA-02292: integrity constraint (KORVA.FK_ARQ) violated");
    EXPECT_EQ(F_Erro->Memo1->Text(), "Registro possui dependentes.");
}

INSTANTIATE_TEST_SUITE_P(
    ErrorWindow, ErrorWindowCloses,
    ::testing::Values(CloseCase{"OkButton", [] { QTest::mouseClick(F_Erro->SpeedButton1, Qt::LeftButton); }},
                      CloseCase{"FecharItem", [] { F_Erro->Fechar1->Click(); }},
                      CloseCase{"EnterInTheMemo", [] { QTest::keyClick(F_Erro->Memo1, Qt::Key_Return); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ErrorWindowTest, ASilentAbortShowsNothing)
{
    // Abort shows nothing: no window, no message box, and the technical text stays empty.
    RunAsClick([] { Abort(); });
    EXPECT_TRUE(watch.Shown().empty());
    EXPECT_TRUE(responder.Messages().empty());
    EXPECT_EQ(F_Erro->sMensagemTecnica, "");
}

TEST_F(ErrorWindowTest, TheMarkerInLowerCaseTakesTheOrdinaryPath)
{
    // The lower-case marker is not recognised. The error is shown as it came, and neither grava
    // nor zera runs.
    RunAsClick([] { throw EDatabaseError("ORA-20001: ctb_online: lançamento sem conta"); });
    EXPECT_EQ(watch.Shown(), Names{"F_Erro"});
    EXPECT_EQ(F_Erro->Memo1->Text(), "ORA-20001: ctb_online: lançamento sem conta");
    EXPECT_EQ(F_Erro->sMensagemTecnica, "ORA-20001: ctb_online: lançamento sem conta");
    EXPECT_EQ(db.Calls(), "") << "nothing was recorded";
}

// The failure of the translation leaves Translate: the window stays hidden with the last
// error's text, while the technical text already is the new one. The dispatcher then shows
// the failure in its plain box.
TEST_F(ErrorWindowTest, WhenTheErrorPackageFailsTheNewFailureIsReportedInstead)
{
    db.AddText("ORA-00942", "Tabela inexistente.");
    RunAsClick([] { throw EDatabaseError("ORA-00942: table or view does not exist"); });
    ASSERT_EQ(watch.Shown(), Names{"F_Erro"});
    // The routine is dropped only after one successful translation. That leaves the window holding
    // the earlier text "Tabela inexistente." when the second translation fails.
    db.DropRoutine("KORVA.PKG_ERRO.MENSAGEM_ERRO");

    RunAsClick([] { throw EDatabaseError("ORA-03113: end-of-file on communication channel"); });

    // The list still holds one entry, so the window was not shown for the second error. The
    // technical text was already replaced before the failure.
    EXPECT_EQ(watch.Shown(), Names{"F_Erro"});
    EXPECT_EQ(F_Erro->Memo1->Text(), "Tabela inexistente.");
    EXPECT_EQ(F_Erro->sMensagemTecnica, "ORA-03113: end-of-file on communication channel");
    ASSERT_EQ(responder.Messages().size(), 1u);
    EXPECT_EQ(responder.Messages()[0].kind, TMsgDlgType::mtError);
    EXPECT_NE(responder.Messages()[0].text.find("PKG_ERRO.MENSAGEM_ERRO"), std::string::npos)
        << responder.Messages()[0].text;
    // Calling Translate directly confirms that it raises on its own, rather than only through the
    // dispatcher's box.
    EXPECT_NE(TranslateFailure("ORA-03113: end-of-file on communication channel"), "");
}

TEST_F(ErrorWindowTest, OnceTheWindowIsGoneTheHandlerShowsThePlainBox)
{
    // Freeing the window sets the global F_Erro to null. The handler then shows the raw message in
    // a plain box, with a period added at the end.
    F_Erro->Free();
    ASSERT_EQ(F_Erro, nullptr);
    RunAsClick([] { throw EDatabaseError("ORA-00001: unique constraint violated"); });
    EXPECT_TRUE(watch.Shown().empty());
    EXPECT_EQ(responder.Texts(), Names{"ORA-00001: unique constraint violated."});
}
