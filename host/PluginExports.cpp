#include "host/PluginExports.h"

#include <elf.h>

#include <cstring>
#include <fstream>
#include <stdexcept>

namespace {

std::string ReadFile(const std::string& file)
{
    // Read in one piece: a library built with sanitizers and debug information runs to a
    // hundred megabytes, too many to take character by character.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in)
        throw std::runtime_error("cannot read " + file);
    std::string image(static_cast<size_t>(in.tellg()), '\0');
    in.seekg(0);
    if (!in.read(image.data(), static_cast<std::streamsize>(image.size())))
        throw std::runtime_error("cannot read " + file);
    return image;
}

template <class T>
const T* At(const std::string& image, std::uint64_t offset, std::uint64_t count = 1)
{
    if (offset > image.size() || count > (image.size() - offset) / sizeof(T))
        throw std::runtime_error("truncated library file");
    return reinterpret_cast<const T*>(image.data() + offset);
}

}  // namespace

std::vector<std::string> PluginExports::Functions(const std::string& file, const std::string& prefix)
{
    const std::string image = ReadFile(file);
    const auto* header = At<Elf64_Ehdr>(image, 0);
    if (std::memcmp(header->e_ident, ELFMAG, SELFMAG) != 0 || header->e_ident[EI_CLASS] != ELFCLASS64)
        throw std::runtime_error(file + " is not a 64-bit ELF library");
    const auto* sections = At<Elf64_Shdr>(image, header->e_shoff, header->e_shnum);
    std::vector<std::string> names;
    for (int i = 0; i < header->e_shnum; ++i) {
        if (sections[i].sh_type != SHT_DYNSYM || sections[i].sh_link >= header->e_shnum)
            continue;
        const Elf64_Shdr& strings = sections[sections[i].sh_link];
        const std::uint64_t count = sections[i].sh_size / sizeof(Elf64_Sym);
        const auto* symbols = At<Elf64_Sym>(image, sections[i].sh_offset, count);
        const char* table = At<char>(image, strings.sh_offset, strings.sh_size);
        for (std::uint64_t s = 0; s < count; ++s) {
            const Elf64_Sym& symbol = symbols[s];
            if (ELF64_ST_TYPE(symbol.st_info) != STT_FUNC || symbol.st_shndx == SHN_UNDEF ||
                symbol.st_name >= strings.sh_size)
                continue;
            const char* name = table + symbol.st_name;
            const std::string text(name, strnlen(name, strings.sh_size - symbol.st_name));
            if (text.rfind(prefix, 0) == 0)
                names.push_back(text);
        }
    }
    return names;
}
