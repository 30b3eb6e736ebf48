#pragma once
// The library's string entries of the paper binding, drawing grid, page number and default
// settings dialogs.

#include <vector>

struct StringTableEntry;

void AppendPaperBindStrings(std::vector<StringTableEntry>& arrEntries);
// The drawing-defaults pages' texts, copied from the program's table once the library has
// started (it cannot be read while the library is being loaded).
void CarryDrawingDefaultsStrings();
