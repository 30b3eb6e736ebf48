#pragma once
// The library's string entries of the font, paragraph, bullet, symbol and number exports.

#include <vector>

struct StringTableEntry;

// The exports' own texts, then the program's texts of the pages they show, under the program's
// ids: while the library is the resource module the pages find nothing else.
void AppendTextFormatExportStrings(std::vector<StringTableEntry>& arrEntries);
