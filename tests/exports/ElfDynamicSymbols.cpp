/*
 * Reads a whole file into memory and returns the names that a 64-bit ELF object exports from its
 * first dynamic symbol table. After checking the ELF header, readExportedSymbols walks the section
 * headers through sectionAt until it finds an SHT_DYNSYM section and that section's linked string
 * table. For each symbol that isExported accepts, it looks up the name with nameAt. Each read
 * checks its bounds against the file's size, so a truncated or malformed file gives nullopt.
 */
#include "ElfDynamicSymbols.h"

#include <elf.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace
{
    using Bytes = std::vector<char>;

    // A copy of the record at the offset when it lies wholly inside the file.
    template <typename Record>
    std::optional<Record> recordAt (const Bytes& file, std::uint64_t offset)
    {
        // The check uses subtraction so offset plus size cannot overflow: with a 100-byte file,
        // offset 90 and a 16-byte record, 10 < 16 rejects the read.
        if (offset > file.size() || file.size() - offset < sizeof (Record))
            return std::nullopt;

        Record record;
        std::memcpy (&record, file.data() + offset, sizeof (Record));
        return record;
    }

    std::optional<Elf64_Shdr> sectionAt (const Bytes& file, const Elf64_Ehdr& header, std::uint64_t index)
    {
        if (index >= header.e_shnum)
            return std::nullopt;

        // The caller has already required e_shentsize to equal sizeof (Elf64_Shdr), so this fixed
        // stride matches the file's layout.
        return recordAt<Elf64_Shdr> (file, header.e_shoff + index * sizeof (Elf64_Shdr));
    }

    std::optional<std::string> nameAt (const Bytes& file, const Elf64_Shdr& strings, std::uint64_t offset)
    {
        if (strings.sh_offset > file.size() || strings.sh_size > file.size() - strings.sh_offset
            || offset >= strings.sh_size)
            return std::nullopt;

        const auto* begin = file.data() + strings.sh_offset + offset;
        // The name must end with a NUL inside the string table, otherwise the result is nullopt.
        const auto* end = static_cast<const char*> (std::memchr (begin, 0, strings.sh_size - offset));

        if (end == nullptr)
            return std::nullopt;

        return std::string (begin, end);
    }

    bool isExported (const Elf64_Sym& symbol)
    {
        const auto binding = ELF64_ST_BIND (symbol.st_info);
        // Undefined entries are imports, and local bindings are not visible outside the object.
        return symbol.st_shndx != SHN_UNDEF
               && (binding == STB_GLOBAL || binding == STB_WEAK || binding == STB_GNU_UNIQUE);
    }
}

std::optional<std::set<std::string>> readExportedSymbols (const std::string& path)
{
    std::ifstream stream (path, std::ios::binary);

    if (! stream)
        return std::nullopt;

    const Bytes file { std::istreambuf_iterator<char> (stream), std::istreambuf_iterator<char>() };
    const auto header = recordAt<Elf64_Ehdr> (file, 0);

    if (! header || std::memcmp (header->e_ident, ELFMAG, SELFMAG) != 0
        || header->e_ident[EI_CLASS] != ELFCLASS64 || header->e_shentsize != sizeof (Elf64_Shdr))
        return std::nullopt;

    for (std::uint64_t index = 0; index < header->e_shnum; ++index)
    {
        const auto section = sectionAt (file, *header, index);

        if (! section)
            return std::nullopt;

        if (section->sh_type != SHT_DYNSYM)
            continue;

        const auto strings = sectionAt (file, *header, section->sh_link);

        if (! strings || section->sh_entsize != sizeof (Elf64_Sym))
            return std::nullopt;

        std::set<std::string> names;

        // The loop stops at the last whole entry, so a partial entry at the end of the section is
        // skipped.
        for (std::uint64_t offset = 0; offset + sizeof (Elf64_Sym) <= section->sh_size; offset += sizeof (Elf64_Sym))
        {
            const auto symbol = recordAt<Elf64_Sym> (file, section->sh_offset + offset);

            if (! symbol)
                return std::nullopt;

            if (! isExported (*symbol))
                continue;

            const auto name = nameAt (file, *strings, symbol->st_name);

            if (! name)
                return std::nullopt;

            names.insert (*name);
        }

        // Only the first dynamic symbol table is read; a file with none gives nullopt at the end.
        return names;
    }

    return std::nullopt;
}
