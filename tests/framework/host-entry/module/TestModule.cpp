// A plug-in built like modgrf and modsupr, with a test window behind its Ex_F_ export and a
// probe that reports the library's inner state to the tests that load it.

#include "TF_JanelaTeste.h"
#include "TF_PesquisaTeste.h"

#include "framework/ModuleLibrary.h"
#include "framework/U_Datamodule_Library.h"
#include "framework/U_KORVA.h"
#include "platform/core/TextUtils.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TcxLocalizer.h"
#include "platform/ui/TsiLangDispatcher.h"

#include <string>

namespace {

ComponentRef<TF_JanelaTeste> F_JanelaTeste;
ComponentRef<TF_PesquisaTeste> F_PesquisaTeste;
int afterConnectRuns = 0;

// The library start at the first call, as in the real plug-ins; the probe counts the
// after-connect runs of the data module it made.
void Start()
{
    if (!ModuleLibrary::EnsureStarted({"hostentry_testmodule", true}))
        return;
    if (DataModule_Library) {
        auto inner = DataModule_Library->Database1.AfterConnect;
        DataModule_Library->Database1.AfterConnect = [inner](TDatabase& database) {
            ++afterConnectRuns;
            inner(database);
        };
    }
}

__attribute__((destructor)) void LibraryUnload()
{
    ModuleLibrary::FinalizaModulo();
}

std::string Objects()
{
    std::string names;
    for (int i = 0; i < Application().ComponentCount(); ++i)
        names += (names.empty() ? "" : ",") + Application().Components(i)->Name();
    return names;
}

std::string Answer(const std::string& question)
{
    TDataModule_Library* dm = DataModule_Library;
    if (question == "datamodule") return dm ? "1" : "0";
    if (question == "objects") return Objects();
    if (question == "events") {
        std::string events;
        for (const std::string& e : TF_JanelaTeste::Events()) events += (events.empty() ? "" : ",") + e;
        return events;
    }
    if (question == "window") return F_JanelaTeste ? "1" : "0";
    if (!dm) return "error:no data module";
    if (question == "params") return dm->Database1.Params().Text();
    if (question.rfind("value:", 0) == 0) return dm->Database1.Params().Values(question.substr(6));
    if (question == "language") return IntToStr(dm->siLangDispatcher_Main->ActiveLanguage());
    if (question == "attached") return dm->Database1.Attached() ? "1" : "0";
    if (question == "connected") return dm->Database1.Connected() ? "1" : "0";
    if (question == "afterconnect") return IntToStr(afterConnectRuns);
    if (question == "empresa") return RetornaEmpresaAtual().AsString();
    if (question == "localizer") {
        const TcxLocalizer& l = *dm->cxLocalizer;
        return std::string(l.Active() ? "active" : "inactive") + "|" + (l.Active() ? l.LanguageName(l.LanguageIndex()) : "") + "|" +
               TcxLocalizer::Text(TcxLocalizer::GridNoData);
    }
    return "error:unknown question " + question;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void DBSync(void*, void* handle, void*)
{
    Start();
    ModuleLibrary::DBSync(handle);
}

extern "C" __attribute__((visibility("default"))) void Ex_F_JanelaTeste(void*, bool modal)
{
    Start();
    ModuleLibrary::AbreModulo(F_JanelaTeste, modal);
}

// The window that opens each search dialog of the library.
extern "C" __attribute__((visibility("default"))) void Ex_F_PesquisaTeste(void*, bool modal)
{
    Start();
    ModuleLibrary::AbreModulo(F_PesquisaTeste, modal);
}

extern "C" __attribute__((visibility("default"))) void LibExit(void)
{
    Start();
    ModuleLibrary::LibExit();
}

// The answer stays valid until the next question.
extern "C" __attribute__((visibility("default"))) const char* KorvaProbe(const char* question)
{
    static std::string answer;
    Start();
    try {
        answer = Answer(question);
    } catch (const std::exception& error) {
        answer = std::string("error:") + error.what();
    }
    return answer.c_str();
}
