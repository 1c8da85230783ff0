/*
 * Follows the library's start, sync and exit on a connection the host owns. After each step it
 * checks who owns F_Erro, whether the application's exception handler is set, and how an exception
 * raised by a button click is reported. A ScriptedResponder in scope answers and records plain
 * message dialogs, while ModalWatch answers the modal F_Erro window, so which of them saw the
 * error tells which path handled it.
 */
#include "ModalWatch.h"

#include "database/KorvaDatabase.h"
#include "framework/ModuleLibrary.h"
#include "framework/U_Datamodule_Library.h"
#include "framework/U_Erro.h"
#include "platform/data/TDatabase.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/ScriptedResponder.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TButton.h"
#include "platform/ui/TMemo.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using Names = std::vector<std::string>;

namespace {

void ClickRaising(const std::string& message)
{
    auto* window = TForm::Create<TForm>(nullptr, "F_Evento");
    auto* button = new TButton(window, "B_Grava");
    button->OnClick = [message](TComponent*) { throw EDatabaseError(message); };
    window->Show();
    // A real mouse click makes the exception leave from event handling, where whatever the
    // application has installed at that moment deals with it.
    QTest::mouseClick(button, Qt::LeftButton);
    window->Free();
}

}  // namespace

// The library's own life on a host's connection: F_Erro is made at library start before the
// data module, handles the events' errors once DBSync has run, and LibExit frees it first.
TEST(LibraryWiring, LibraryStartMakesTheErrorWindowDBSyncInstallsItAndLibExitFreesIt)
{
    QTemporaryDir dir;
    const std::string file = dir.filePath("korva.db").toStdString();
    KorvaDatabase::CreateDemo(file);
    const DatabaseCredentials login = DatabaseCredentials::Shipped();
    TDatabase host("Host_Base");
    host.Params().Add("SERVER NAME=" + file);
    host.Params().Add("USER NAME=" + login.user);
    host.Params().Add("PASSWORD=" + login.password);
    KorvaHostHandle* handle = host.CreateHostHandle();

    ScriptedResponder responder;
    DialogService::Scope dialogs(responder);
    ModalWatch watch;
    std::string shown;
    watch.On("F_Erro", [&](TForm& form) {
        shown = F_Erro->Memo1->Text();
        form.SetModalResult(mrOk);
    });

    ModuleLibrary::InicializaModulo({"modsupr", false});
    ASSERT_NE(F_Erro, nullptr);
    ASSERT_NE(DataModule_Library, nullptr);
    EXPECT_EQ(F_Erro->Owner(), &Application());
    // F_Erro must come before the data module among the application's components.
    EXPECT_LT(F_Erro->ComponentIndex(), DataModule_Library->ComponentIndex());
    EXPECT_FALSE(Application().OnException) << "no handler of the library before DBSync";

    ModuleLibrary::DBSync(handle);
    ClickRaising("ORA-00001: unique constraint (KORVA.PK_X) violated");
    EXPECT_EQ(watch.Shown(), Names{"F_Erro"});
    EXPECT_NE(shown, "") << "the error package answered on the host's connection";
    EXPECT_EQ(shown.find("ORA-00001"), std::string::npos) << shown;
    EXPECT_TRUE(responder.Messages().empty());

    ModuleLibrary::LibExit();
    EXPECT_EQ(F_Erro, nullptr);
    EXPECT_EQ(DataModule_Library, nullptr);
    // After LibExit the error window stays unused: the list of shown forms is unchanged, and the
    // plain dialog receives the raw message with a full stop added.
    ClickRaising("ORA-00001: after LibExit");
    EXPECT_EQ(watch.Shown(), Names{"F_Erro"});
    EXPECT_EQ(responder.Texts(), Names{"ORA-00001: after LibExit."});

    ModuleLibrary::FinalizaModulo();
    // The handle is freed only after the module is finalized.
    FreeHostHandle(handle);
}
