#pragma once
// The library's string entries of the attribute exports.

#include <vector>

struct StringTableEntry;

void AppendAttribExportStrings(std::vector<StringTableEntry>& arrEntries);
// The texts of the program's shared pages, copied into the library's table once the library
// has started (the program's table cannot be read while the library is being loaded).
void CarryProgramPageStrings();
