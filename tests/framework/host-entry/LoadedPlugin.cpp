/*
 * Wraps dlopen so a test loads a built plug-in with local symbols, as a host does, and calls its
 * exports by name. Symbol looks each export up and throws if it is missing. The typed calls cast
 * it to the protocol's signature and call it, and whatever the export raises passes on to the
 * caller. Unload is idempotent and runs in the destructor.
 */
#include "LoadedPlugin.h"

#include <dlfcn.h>

#include <stdexcept>

LoadedPlugin::LoadedPlugin(const std::string& file) : file_(file)
{
    library_ = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library_)
        throw std::runtime_error(std::string("dlopen: ") + dlerror());
}

LoadedPlugin::~LoadedPlugin()
{
    Unload();
}

void LoadedPlugin::Unload()
{
    if (library_)
        dlclose(library_);
    // Cleared even when nothing was loaded, so a second Unload or the destructor does not close
    // the library twice.
    library_ = nullptr;
}

bool LoadedPlugin::IsLoaded(const std::string& file)
{
    // With RTLD_NOLOAD nothing new is loaded: a handle comes back only if the file is already
    // resident, and that extra reference is dropped at once.
    void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
    if (library)
        dlclose(library);
    return library != nullptr;
}

void* LoadedPlugin::Symbol(const std::string& name) const
{
    // After Unload, every export lookup fails with the same "no export" error.
    void* symbol = library_ ? dlsym(library_, name.c_str()) : nullptr;
    if (!symbol)
        throw std::runtime_error("no export " + name);
    return symbol;
}

bool LoadedPlugin::HasSymbol(const std::string& name) const
{
    return library_ && dlsym(library_, name.c_str()) != nullptr;
}

void LoadedPlugin::DBSync(void* handle)
{
    // DBSync takes three pointers, and only the middle one, the host handle, is passed.
    reinterpret_cast<void (*)(void*, void*, void*)>(Symbol("DBSync"))(nullptr, handle, nullptr);
}

void LoadedPlugin::Open(const std::string& exportName, bool modal)
{
    reinterpret_cast<void (*)(void*, bool)>(Symbol(exportName))(nullptr, modal);
}

void LoadedPlugin::LibExit()
{
    reinterpret_cast<void (*)()>(Symbol("LibExit"))();
}

std::string LoadedPlugin::Probe(const std::string& question)
{
    return reinterpret_cast<const char* (*)(const char*)>(Symbol("KorvaProbe"))(question.c_str());
}

std::string ModgrfLibrary() { return KORVA_MODGRF_LIBRARY; }
std::string ModsuprLibrary() { return KORVA_MODSUPR_LIBRARY; }
std::string TestModuleLibrary() { return KORVA_TEST_MODULE_LIBRARY; }
