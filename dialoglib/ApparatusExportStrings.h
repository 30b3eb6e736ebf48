#pragma once
// The library's string entries of the apparatus exports.

#include <vector>

struct StringTableEntry;

void AppendApparatusExportStrings(std::vector<StringTableEntry>& arrEntries);
