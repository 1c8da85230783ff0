/*
 * Reads the defined function names out of a 64-bit ELF library's dynamic symbol tables straight
 * from the file, without loading it. Functions checks the header's magic and class, then reads the
 * section header table. For each SHT_DYNSYM section it passes that table and the string section
 * named by sh_link to AddFunctions, which appends the matching names in table order. Every read is
 * checked against the size taken at open, so a short or malformed file raises std::runtime_error.
 */
#include "host/PluginExports.h"

#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace {

// The parts of a library file that are asked for, read with pread: only the ELF header, the
// section headers and the dynamic symbol table with its strings are ever read, never the code.
class LibraryFile {
public:
    // A failed open, fstat or non-regular file closes the descriptor before raising, because the
    // destructor does not run when a constructor throws.
    explicit LibraryFile(const std::string& file) : name_(file), fd_(open(file.c_str(), O_RDONLY | O_CLOEXEC))
    {
        struct stat status {};
        if (fd_ < 0 || fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode)) {
            Close();
            throw std::runtime_error("cannot read " + file);
        }
        size_ = static_cast<std::uint64_t>(status.st_size);
    }
    ~LibraryFile() { Close(); }
    LibraryFile(const LibraryFile&) = delete;
    LibraryFile& operator=(const LibraryFile&) = delete;

    // `count` records of T from `offset`; the file must hold all of them.
    template <class T>
    std::vector<T> Read(std::uint64_t offset, std::uint64_t count = 1) const
    {
        // The bound is a division so that count * sizeof(T) cannot overflow. For example, with
        // size_ 1000, offset 960 and a 64-byte record, (1000 - 960) / 64 is 0, so even one record
        // is refused.
        if (offset > size_ || count > (size_ - offset) / sizeof(T))
            throw std::runtime_error(name_ + ": truncated library file");
        std::vector<T> records(count);
        const size_t bytes = count * sizeof(T);
        size_t done = 0;
        // pread may return fewer bytes than asked, so reading resumes where it stopped. A zero
        // return (end of file) or an error raises instead of looping forever.
        while (done < bytes) {
            const ssize_t got = pread(fd_, reinterpret_cast<char*>(records.data()) + done, bytes - done,
                                      static_cast<off_t>(offset + done));
            if (got <= 0)
                throw std::runtime_error("cannot read " + name_);
            done += static_cast<size_t>(got);
        }
        return records;
    }

private:
    void Close()
    {
        if (fd_ >= 0)
            close(fd_);
        fd_ = -1;
    }

    std::string name_;
    int fd_;
    std::uint64_t size_ = 0;
};

// The defined function names of one dynamic symbol table that begin with `prefix`.
void AddFunctions(const LibraryFile& library, const Elf64_Shdr& symbolTable, const Elf64_Shdr& stringTable,
                  const std::string& prefix, std::vector<std::string>& names)
{
    const auto symbols = library.Read<Elf64_Sym>(symbolTable.sh_offset, symbolTable.sh_size / sizeof(Elf64_Sym));
    const auto strings = library.Read<char>(stringTable.sh_offset, stringTable.sh_size);
    for (const Elf64_Sym& symbol : symbols) {
        // Undefined entries are imports rather than this library's own functions, and a name
        // offset past the string table is skipped rather than read.
        if (ELF64_ST_TYPE(symbol.st_info) != STT_FUNC || symbol.st_shndx == SHN_UNDEF || symbol.st_name >= strings.size())
            continue;
        const char* name = strings.data() + symbol.st_name;
        // strnlen stops at the end of the string table, so a name missing its final NUL still
        // ends.
        const std::string text(name, strnlen(name, strings.size() - symbol.st_name));
        if (text.rfind(prefix, 0) == 0)
            names.push_back(text);
    }
}

}  // namespace

std::vector<std::string> PluginExports::Functions(const std::string& file, const std::string& prefix)
{
    const LibraryFile library(file);
    const Elf64_Ehdr header = library.Read<Elf64_Ehdr>(0).front();
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64)
        throw std::runtime_error(file + " is not a 64-bit ELF library");
    const auto sections = library.Read<Elf64_Shdr>(header.e_shoff, header.e_shnum);
    std::vector<std::string> names;
    for (const Elf64_Shdr& section : sections) {
        if (section.sh_type == SHT_DYNSYM && section.sh_link < sections.size())
            AddFunctions(library, section, sections[section.sh_link], prefix, names);
    }
    return names;
}
