#pragma once
// The library's string entries of the structure, 3-D and small geometry exports.

#include <vector>

struct StringTableEntry;

void AppendStructExportStrings(std::vector<StringTableEntry>& arrEntries);
// The texts of the program's pages these exports show, copied into the library's table once
// the library has started.
void CarryStructPageStrings();
