#pragma once
// What the library item reader's fuzz target and its seed maker share: a document with one
// slide whose container receives the items.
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
