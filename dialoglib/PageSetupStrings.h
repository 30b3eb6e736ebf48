#pragma once
// The library's string entries of the page setup, columns and picture format dialogs, and
// the pictures of the page dialogs (bitmaps 237, 228, 297 and 483, drawn by
// bitmaps/make-bitmaps).

#include <vector>

struct StringTableEntry;
struct BitmapResourceEntry;

void AppendPageSetupStrings(std::vector<StringTableEntry>& arrEntries);
void AppendPageBitmaps(std::vector<BitmapResourceEntry>& arrEntries);
