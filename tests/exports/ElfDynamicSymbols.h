#pragma once

#include <optional>
#include <set>
#include <string>

/** The names a 64-bit ELF shared object exports: the defined global, weak and unique symbols of
    its dynamic symbol table, read from the file itself. Nothing when the file cannot be read or
    is not such an object.
*/
std::optional<std::set<std::string>> readExportedSymbols (const std::string& path);
