/*
 * Starts the framework in this process: settings first, then module start-up, then synchronising
 * with the host's handle. Teardown undoes this in reverse.
 */
#include "InProcessLibrary.h"

#include "framework/ModuleLibrary.h"

void InProcessLibrary::SetUp()
{
    settings.Set(database.WriteSettings());
    ModuleLibrary::InicializaModulo({"hostentry", true});
    ModuleLibrary::DBSync(host.Handle());
}

void InProcessLibrary::TearDown()
{
    ModuleLibrary::LibExit();
    ModuleLibrary::FinalizaModulo();
}
