#pragma once

#include "platform/core/TDateTime.h"
#include "platform/ui/ComponentRef.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TForm.h"

#include <string>

// The host entry protocol that both plug-ins carry: library start, DBSync, the session
// hand-over, the module opening routine and LibExit, in namespace ModuleLibrary (the C
// exports of the same names live in the plug-ins). Every export of a plug-in calls
// EnsureStarted first; the entry unit runs FinalizaModulo from its unload function (ELF
// destructor). Everything here runs on the host's user-interface thread; nothing is locked.
//
// Order at load: the library start runs at the first call into the library, not in a load
// constructor. The loader runs the static initialisers of a library's units in the order the
// linker laid them out, so a start from a load constructor could find namespace-scope objects
// of other units not yet built; by the first call every one of them exists. The library-wide
// objects therefore exist before any export does its work. At unload, FinalizaModulo runs
// before any static object of the library is destroyed.

namespace ModuleLibrary {

// What differs between the libraries.
struct ModuleLibraryConfig {
    // The library's name: its settings file is `<name>.conf` beside it.
    std::string name;
    // modgrf frees the report search dialog in LibExit; modsupr leaves it to the application
    // object, which frees it at unload.
    bool libExitFreesReportSearch = true;
};

const ModuleLibraryConfig& LibraryConfig();

// The library start block, run once at load: loads the settings, then creates the
// library-wide objects in their order, each owned by the application object. Runs no
// statement.
void InicializaModulo(const ModuleLibraryConfig& config);
// Runs InicializaModulo once, at the first call of any export, before that call does anything
// else; later calls do nothing. What the start raises is shown by the application object (the
// export that happened to come first is not to blame for it), and whatever it created stays.
// Returns true on the call that ran the start.
bool EnsureStarted(const ModuleLibraryConfig& config) noexcept;
// The unload: the application object frees every component it still owns (modeless module
// windows, and in modsupr the report search dialog). Nothing when the library never started.
void FinalizaModulo() noexcept;

// Attaches Database1 to the host's handle, takes the session rows as its parameter list and
// sets the language. Raises what fails (a refused handle: EDatabaseError), keeping what the
// steps before did. Raises EInvalidOperation when the library did not start.
void DBSync(void* handle);
// Reads the "*BDE*" rows of KORVA.KORVA_SESSION in n_value order and deletes them; returns
// the lines NAME=VALUE, each followed by CR LF ("" without rows). Issues no commit.
std::string SincronizaParametrosSessao();

// Whether the server clock is more than 0.125 day (three hours) from the local clock, both
// comparisons strict: exactly 0.125 day apart is no difference.
bool RelogioDivergente(TDateTime servidor, TDateTime local);
// Shows a freshly created module window. Reads the server clock in both modes (a failure
// leaves the window alive and unshown). Modal: warns "Data/hora do servidor é muito diferente
// do computador local." instead of showing it when the clocks differ, else shows it and waits;
// the window is freed before returning in both cases. Modeless: shows it without waiting; the
// application object keeps it. A failing show handler (either mode) is no event failure: the
// window is freed unseen and the exception leaves ExibeForm for the host.
void ExibeForm(TForm* form, bool modal);

// Hands a freshly created module window to the application object. A window of the same
// name that the application object already owns (an earlier modeless one) keeps its name;
// the new one is named after it with "_1", "_2", ... added, as a second instance of a form is.
void AdoptModuleWindow(TForm* form);

// The body of an Ex_F_ export: creates the module window T (its creation handlers run), owned
// by the application object, keeps it in `reference`, and shows it through ExibeForm. A
// failed creation leaves `reference` cleared and no window.
template <class T>
void AbreModulo(ComponentRef<T>& reference, bool modal)
{
    reference = nullptr;
    T* form = TForm::Create<T>(nullptr);
    AdoptModuleWindow(form);
    reference = form;
    ExibeForm(form, modal);
}

// Frees the library-wide objects in their order, then finalises the grid suite. A second call
// finds the references cleared and frees nothing.
void LibExit();

}  // namespace ModuleLibrary
