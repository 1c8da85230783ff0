// The modgrf plug-in: the module framework and the GRF package module in one library. Its
// visible symbols are the exports below (modgrf.map); everything else stays inside.

#include "framework/ModuleLibrary.h"

namespace {

// Library start at load, the application object's freeing at unload.
struct LibraryLifetime {
    LibraryLifetime() { ModuleLibrary::StartLibrary({"modgrf", true}); }
    ~LibraryLifetime() { ModuleLibrary::FinalizaModulo(); }
    LibraryLifetime(const LibraryLifetime&) = delete;
    LibraryLifetime& operator=(const LibraryLifetime&) = delete;
};

const LibraryLifetime lifetime;

}  // namespace

// The host's open database handle comes second; the other two arguments are ignored.
extern "C" __attribute__((visibility("default"))) void DBSync(void*, void* handle, void*)
{
    ModuleLibrary::DBSync(handle);
}

// Ex_F_PacoteArquivosGRF(void*, bool modal) goes here: ModuleLibrary::AbreModulo(F_PacoteArquivosGRF, modal).

extern "C" __attribute__((visibility("default"))) void LibExit(void)
{
    ModuleLibrary::LibExit();
}
