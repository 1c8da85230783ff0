// The modsupr plug-in: the module framework and the supplies label module in one library. Its
// visible symbols are the exports below (modsupr.map); everything else stays inside.

#include "framework/ModuleLibrary.h"

namespace {

// Library start at load. The unload's freeing runs before any static object of the library is
// destroyed, so what the application object still owns can use all of them.
__attribute__((constructor)) void LibraryLoad()
{
    ModuleLibrary::StartLibrary({"modsupr", false});
}

__attribute__((destructor)) void LibraryUnload()
{
    ModuleLibrary::FinalizaModulo();
}

}  // namespace

// The host's open database handle comes second; the other two arguments are ignored.
extern "C" __attribute__((visibility("default"))) void DBSync(void*, void* handle, void*)
{
    ModuleLibrary::DBSync(handle);
}

// Ex_F_EtiquetaCodigoBarraSuprimentos(void*, bool modal) goes here:
// ModuleLibrary::AbreModulo(F_EtiquetaCodigoBarraSuprimentos, modal).

extern "C" __attribute__((visibility("default"))) void LibExit(void)
{
    ModuleLibrary::LibExit();
}
