// A plug-in built like modgrf, whose module is the test material list and its editor: the list
// window and the record editor as korva-host shows them, for the end-to-end tests.

#include "../TestWindows.h"

#include "framework/ModuleLibrary.h"

namespace {

ComponentRef<TF_ListaMateriais> F_ListaMateriais;

void Start()
{
    ModuleLibrary::EnsureStarted({"listwindow_testmodule", true});
}

__attribute__((destructor)) void LibraryUnload()
{
    ModuleLibrary::FinalizaModulo();
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void DBSync(void*, void* handle, void*)
{
    Start();
    ModuleLibrary::DBSync(handle);
}

extern "C" __attribute__((visibility("default"))) void Ex_F_ListaMateriais(void*, bool modal)
{
    Start();
    ModuleLibrary::AbreModulo(F_ListaMateriais, modal);
}

extern "C" __attribute__((visibility("default"))) void LibExit(void)
{
    Start();
    ModuleLibrary::LibExit();
}
