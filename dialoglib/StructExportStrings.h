#pragma once
// The library's string entries of the structure, 3-D and small geometry exports.

#include <vector>

struct StringTableEntry;

void AppendStructExportStrings(std::vector<StringTableEntry>& arrEntries);
