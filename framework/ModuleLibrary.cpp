#include "framework/ModuleLibrary.h"

#include "framework/FrameworkSql.h"
#include "framework/U_Datamodule_Library.h"
#include "framework/U_Erro.h"
#include "framework/C_PesquisaGlobal5Report.h"
#include "framework/U_KORVA.h"
#include "framework/U_PesquisaGlobal.h"
#include "framework/U_PesquisaGlobal2.h"
#include "framework/U_PesquisaGlobal5.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TextUtils.h"
#include "platform/data/TQuery.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/TForm.h"
#include "platform/ui/TsiLangDispatcher.h"
#include "session/LibrarySettings.h"

#include <memory>
#include <string>

namespace ModuleLibrary {

namespace {

ModuleLibraryConfig& Config()
{
    static ModuleLibraryConfig config;
    return config;
}

// Whether the library start has run (it runs on the user-interface thread only).
bool& Started()
{
    static bool started = false;
    return started;
}

// Clears the reference, then frees the object it held (if any).
template <class T>
void FreeAndNil(T*& reference)
{
    T* object = reference;
    reference = nullptr;
    if (object)
        object->Free();
}

TDataModule_Library& StartedDataModule()
{
    if (DataModule_Library == nullptr)
        throw EInvalidOperation("The library " + Config().name + " did not start: it has no data module");
    return *DataModule_Library;
}

void LoadSettings(const std::string& name)
{
    try {
        LibrarySettings::Current() = LibrarySettings::Load(name);
    } catch (const Exception& error) {
        LibrarySettings::Current() = LibrarySettings();
        Application().HandleException(nullptr, error);
    }
}

}  // namespace

const ModuleLibraryConfig& LibraryConfig()
{
    return Config();
}

void InicializaModulo(const ModuleLibraryConfig& config)
{
    Config() = config;
    LoadSettings(config.name);
    // 1. The grid suite keeps no global state that needs initialising here.
    // 2. The library-wide objects, in this order, each owned by the application object:
    //    the search dialogs, the error window, then the data module.
    F_PesquisaGlobal = TForm::Create<TF_PesquisaGlobal>(&Application());
    F_PesquisaGlobal2 = TForm::Create<TF_PesquisaGlobal2>(&Application());
    F_PesquisaGlobal5 = TForm::Create<TF_PesquisaGlobal5>(&Application());
    F_PesquisaGlobal5Report = TForm::Create<TF_PesquisaGlobal5Report>(&Application());
    F_Erro = TForm::Create<TF_Erro>(&Application());
    TDataModule::Create<TDataModule_Library>(&Application());
    // 3. The library's short date format is "dd/mm/yyyy": every date conversion of the
    //    platform already uses it, so there is nothing to set.
}

bool EnsureStarted(const ModuleLibraryConfig& config) noexcept
{
    if (Started())
        return false;
    Started() = true;
    try {
        InicializaModulo(config);
    } catch (const std::exception& error) {
        Application().HandleException(nullptr, Exception(error.what()));
    } catch (...) {
        Application().HandleException(nullptr, Exception("The library could not start"));
    }
    return true;
}

void FinalizaModulo() noexcept
{
    if (!Started())
        return;
    Application().OnException = nullptr;
    Application().FreeOwned();
}

void DBSync(void* handle)
{
    TDataModule_Library& dataModule = StartedDataModule();
    TDatabase& database = dataModule.Database1;
    // 1. Qt windows need no application window handle.
    // 2. From here on F_Erro's Translate handles every exception that escapes an event.
    if (F_Erro)
        Application().OnException = F_Erro->TranslateHandler();
    database.CloseDataSets();
    database.Close();
    database.AttachHandle(handle);
    const std::string lines = SincronizaParametrosSessao();
    database.DetachHandle();
    database.Params().SetText(lines);
    database.AttachHandle(handle);
    int language = 1;
    if (!TryStrToInt(database.Params().Values("LANGUAGE"), language))
        language = 1;
    dataModule.siLangDispatcher_Main->SetActiveLanguage(language);
}

std::string SincronizaParametrosSessao()
{
    std::string lines;
    {
        TQuery session("data_base");
        session.SQL().Assign(FrameworkSql::ParametrosSessao());
        session.Open();
        for (; !session.Eof(); session.Next()) {
            lines += SubstituiTexto(session.FieldByName("name").AsString(), "*BDE*", "") + "=" +
                     session.FieldByName("c_value").AsString() + "\r\n";
        }
    }
    TQuery removal("data_base");
    removal.SQL().Assign(FrameworkSql::ApagaParametrosSessao());
    removal.ExecSQL();
    return lines;
}

void AdoptModuleWindow(TForm* form)
{
    const std::string base = form->Name();
    std::string name = base;
    for (int i = 1; !name.empty() && Application().FindComponent(name) != nullptr; ++i)
        name = base + "_" + std::to_string(i);
    form->SetName(name);
    Application().InsertComponent(form);
}

bool RelogioDivergente(TDateTime servidor, TDateTime local)
{
    return servidor.Val - 0.125 > local.Val || servidor.Val + 0.125 < local.Val;
}

void ExibeForm(TForm* form, bool modal)
{
    const TDateTime servidor = RetornaDataServidor();
    const TDateTime local = Now();
    if (!modal) {
        // A window whose show handler failed is half set up: it goes, and the failure goes to
        // the host like every failure of an export.
        try {
            form->ShowRaising();
        } catch (...) {
            form->Free();
            throw;
        }
        return;
    }
    const std::unique_ptr<TForm, ComponentDeleter> owned(form);
    if (RelogioDivergente(servidor, local)) {
        MessageDlg("Data/hora do servidor é muito diferente do computador local.", TMsgDlgType::mtWarning, mbOK);
        return;
    }
    form->ShowModalRaising();
}

void LibExit()
{
    // In this order, each reference cleared before its object is freed: the search dialogs
    // (the report search dialog only when the library frees it here), F_Erro, then the data
    // module, which releases the host's handle without closing it.
    FreeAndNil(F_PesquisaGlobal);
    FreeAndNil(F_PesquisaGlobal2);
    FreeAndNil(F_PesquisaGlobal5);
    if (Config().libExitFreesReportSearch)
        FreeAndNil(F_PesquisaGlobal5Report);
    FreeAndNil(F_Erro);
    // With the error window gone, an exception of a window still open reaches the plain box.
    Application().OnException = nullptr;
    FreeAndNil(DataModule_Library);
    // The grid suite keeps no global state that needs finalising.
}

}  // namespace ModuleLibrary
