#include "host/PluginLibrary.h"

#include "host/PluginExports.h"

#include <dlfcn.h>
#include <elf.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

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

// How many bytes of the file the library's headers and segments need.
std::uint64_t RequiredSize(std::ifstream& in, const Elf64_Ehdr& header)
{
    std::uint64_t required = std::max<std::uint64_t>(sizeof header, header.e_shoff + std::uint64_t{header.e_shnum} * header.e_shentsize);
    required = std::max(required, header.e_phoff + std::uint64_t{header.e_phnum} * header.e_phentsize);
    if (header.e_phentsize != sizeof(Elf64_Phdr))
        return required;
    std::vector<Elf64_Phdr> segments(header.e_phnum);
    in.seekg(static_cast<std::streamoff>(header.e_phoff));
    if (!in.read(reinterpret_cast<char*>(segments.data()), static_cast<std::streamsize>(segments.size() * sizeof(Elf64_Phdr))))
        return required;
    for (const Elf64_Phdr& segment : segments)
        required = std::max(required, segment.p_offset + segment.p_filesz);
    return required;
}

// The system loader maps the library's segments from the file and dies of a bus error on a
// page past its end, so a file shorter than its headers say is refused before it is loaded.
// A file that is no ELF file at all is left to the loader, which refuses it itself.
void CheckLibraryFile(const std::string& file)
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    std::ifstream in(file, std::ios::binary);
    Elf64_Ehdr header{};
    if (error || !in || !in.read(reinterpret_cast<char*>(&header), sizeof header))
        return;
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64)
        return;
    const std::uint64_t required = RequiredSize(in, header);
    if (size < required) {
        throw std::runtime_error("cannot load " + file + ": the library file is truncated (" + std::to_string(size) + " of " +
                                 std::to_string(required) + " bytes)");
    }
}

}  // namespace

PluginLibrary::PluginLibrary(const std::string& file) : file_(file), name_(NameOf(file))
{
    CheckLibraryFile(file);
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
