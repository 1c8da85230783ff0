// The modsupr plug-in: the module framework and the supplies label module in one library. Its
// visible symbols are the exports below (modsupr.map); everything else stays inside.

#include "framework/ModuleLibrary.h"
#include "supplylabels/TMultiplasEtiquetas.h"
#include "supplylabels/U_EtiquetaCodigoBarraSuprimentos.h"

namespace {

// The library start, at the first call into the library (every export begins with it).
void Start()
{
    ModuleLibrary::EnsureStarted({"modsupr", false});
}

// The unload's freeing runs before any static object of the library is destroyed, so what the
// application object still owns can use all of them.
__attribute__((destructor)) void LibraryUnload()
{
    ModuleLibrary::FinalizaModulo();
}

}  // namespace

// The host's open database handle comes second; the other two arguments are ignored. The
// hand-over closes every data set on the connection, so a print run still alive ends first.
extern "C" __attribute__((visibility("default"))) void DBSync(void*, void* handle, void*)
{
    Start();
    TMultiplasEtiquetas::EncerraTodas();
    ModuleLibrary::DBSync(handle);
}

// Opens the supply-label window: modal (with the server clock check) when `modal` is set,
// else without waiting. The first argument is ignored.
extern "C" __attribute__((visibility("default"))) void Ex_F_EtiquetaCodigoBarraSuprimentos(void*, bool modal)
{
    Start();
    ModuleLibrary::AbreModulo(F_EtiquetaCodigoBarraSuprimentos, modal);
}

// Print runs still alive end first: they work on the data module's connection.
extern "C" __attribute__((visibility("default"))) void LibExit(void)
{
    Start();
    TMultiplasEtiquetas::EncerraTodas();
    ModuleLibrary::LibExit();
}
