#pragma once
// What the table reader's fuzz target and its seed maker share: the forms the first byte of an
// input picks and the table both start from; the clipboard target pastes into the same table.

#include "platform/base/WinTypes.h"

class CQLDoc;
class CTableCollect;

constexpr BYTE kTableFuzzArchive = 0;
constexpr BYTE kTableFuzzStream = 1;
constexpr BYTE kTableFuzzState = 2;
constexpr BYTE kTableFuzzClipboard = 3;
constexpr int kTableFuzzFormCount = 4;

constexpr int kTableFuzzRows = 3;
constexpr int kTableFuzzColumns = 3;

// A new 3 x 3 table of the document, laid out, with no cell merged.
CTableCollect* NewFuzzTable(CQLDoc& doc);
// Traps unless the grid is whole, every covered cell names a master before it whose block
// holds it, and the layout placed each row in an area.
void CheckFuzzTable(CTableCollect* pTable);
