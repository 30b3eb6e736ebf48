#pragma once
// The library's string entries of the break-character, graphics library, stroke-order,
// arithmetic, formula-style and table dialogs.

#include <vector>

struct StringTableEntry;

void AppendHostDialogStrings(std::vector<StringTableEntry>& arrEntries);
