#pragma once
// What the library item reader's fuzz target and its seed maker share: a document with one
// slide whose container receives the items, and the layout of an item file around its data.
// The first byte of an input picks the item's extension (qvh, kvh, lqh).

#include <vector>

#include "platform/base/WinTypes.h"

class CDocData;
class CQLDoc;
class CRichTextObj;

constexpr int kLibraryItemFuzzExtensions = 3;

// Registers the types and clipboard formats once; the document and container live as long as
// the process.
CRichTextObj* PrepareLibraryItemFuzzContainer();
CQLDoc& GetLibraryItemFuzzDocument();
UINT LibraryItemFuzzFormat(BYTE byPick);
// An item file: a picture stand-in, the tag, the information block for the type and the data,
// and the trailer that points at the tag.
std::vector<BYTE> BuildLibraryItemFile(WORD wTypeId, BOOL bHasTables, const std::vector<BYTE>& arrData);
