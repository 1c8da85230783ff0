// The modsupr plug-in: the module framework and the supplies label module in one library. Its
// visible symbols are the exports below (modsupr.map); everything else stays inside.

#include "framework/ModuleLibrary.h"
#include "supplylabels/TMultiplasEtiquetas.h"
#include "supplylabels/U_EtiquetaCodigoBarraSuprimentos.h"

namespace {

// Library start at load, the application object's freeing at unload.
struct LibraryLifetime {
    LibraryLifetime() { ModuleLibrary::StartLibrary({"modsupr", false}); }
    ~LibraryLifetime() { ModuleLibrary::FinalizaModulo(); }
    LibraryLifetime(const LibraryLifetime&) = delete;
    LibraryLifetime& operator=(const LibraryLifetime&) = delete;
};

const LibraryLifetime lifetime;

}  // namespace

// The host's open database handle comes second; the other two arguments are ignored. The
// hand-over closes every data set on the connection, so a print run still alive ends first.
extern "C" __attribute__((visibility("default"))) void DBSync(void*, void* handle, void*)
{
    TMultiplasEtiquetas::EncerraTodas();
    ModuleLibrary::DBSync(handle);
}

// Opens the supply-label window: modal (with the server clock check) when `modal` is set,
// else without waiting. The first argument is ignored.
extern "C" __attribute__((visibility("default"))) void Ex_F_EtiquetaCodigoBarraSuprimentos(void*, bool modal)
{
    ModuleLibrary::AbreModulo(F_EtiquetaCodigoBarraSuprimentos, modal);
}

// Print runs still alive end first: they work on the data module's connection.
extern "C" __attribute__((visibility("default"))) void LibExit(void)
{
    TMultiplasEtiquetas::EncerraTodas();
    ModuleLibrary::LibExit();
}
