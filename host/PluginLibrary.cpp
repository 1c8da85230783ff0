#include "host/PluginLibrary.h"

#include "host/PluginExports.h"

#include <dlfcn.h>

#include <filesystem>
#include <stdexcept>

namespace {

using DBSyncFunction = void (*)(void*, void*, void*);
using ModuleFunction = void (*)(void*, bool);
using LibExitFunction = void (*)();

std::string NameOf(const std::string& file)
{
    std::string name = std::filesystem::path(file).stem().string();
    if (name.rfind("lib", 0) == 0)
        name.erase(0, 3);
    return name;
}

}  // namespace

PluginLibrary::PluginLibrary(const std::string& file) : file_(file), name_(NameOf(file))
{
    library_ = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library_ == nullptr) {
        const char* why = dlerror();
        throw std::runtime_error("cannot load " + file + ": " + (why ? why : "unknown error"));
    }
    modules_ = PluginExports::Functions(file, "Ex_F_");
}

PluginLibrary::~PluginLibrary()
{
    dlclose(library_);
}

void* PluginLibrary::Symbol(const std::string& name) const
{
    void* symbol = dlsym(library_, name.c_str());
    if (symbol == nullptr)
        throw std::runtime_error(name_ + " has no export " + name);
    return symbol;
}

bool PluginLibrary::HasExport(const std::string& name) const
{
    return dlsym(library_, name.c_str()) != nullptr;
}

void PluginLibrary::DBSync(void* handle)
{
    reinterpret_cast<DBSyncFunction>(Symbol("DBSync"))(nullptr, handle, nullptr);
}

void PluginLibrary::OpenModule(const std::string& exportName, bool modal)
{
    if (exportName.rfind("Ex_F_", 0) != 0)
        throw std::runtime_error(exportName + " is no module export (they begin with Ex_F_)");
    reinterpret_cast<ModuleFunction>(Symbol(exportName))(nullptr, modal);
}

void PluginLibrary::LibExit()
{
    reinterpret_cast<LibExitFunction>(Symbol("LibExit"))();
}
