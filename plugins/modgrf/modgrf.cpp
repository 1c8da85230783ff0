// The modgrf plug-in: the module framework and the GRF package module in one library. Its
// visible symbols are the exports below (modgrf.map); everything else stays inside.

#include "framework/ModuleLibrary.h"
#include "grf/U_PacoteArquivosGRF.h"

namespace {

// The library start, at the first call into the library (every export begins with it).
void Start()
{
    ModuleLibrary::EnsureStarted({"modgrf", true});
}

// The unload's freeing runs before any static object of the library is destroyed, so what the
// application object still owns can use all of them.
__attribute__((destructor)) void LibraryUnload()
{
    ModuleLibrary::FinalizaModulo();
}

}  // namespace

// The host's open database handle comes second; the other two arguments are ignored.
extern "C" __attribute__((visibility("default"))) void DBSync(void*, void* handle, void*)
{
    Start();
    ModuleLibrary::DBSync(handle);
}

// Opens the GRF package list: modal (with the server clock check) when `modal` is set, else
// without waiting. The first argument is ignored.
extern "C" __attribute__((visibility("default"))) void Ex_F_PacoteArquivosGRF(void*, bool modal)
{
    Start();
    ModuleLibrary::AbreModulo(F_PacoteArquivosGRF, modal);
}

extern "C" __attribute__((visibility("default"))) void LibExit(void)
{
    Start();
    ModuleLibrary::LibExit();
}
