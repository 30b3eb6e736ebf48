#pragma once
// What the clipboard readers' fuzz target and its seed maker share: a document with one slide
// whose container the pasted objects are read for. The first byte of an input picks the block:
// even for an objects block ("LMR_OBJ_400"), odd for a text block ("LMR_TEXT_400"); with bit 1
// set the block is pasted into a table.

#include "platform/base/WinTypes.h"

class CQLDoc;
class CRichTextObj;

constexpr BYTE kClipboardFuzzObjects = 0;
constexpr BYTE kClipboardFuzzText = 1;
constexpr BYTE kClipboardFuzzIntoTable = 2;

// Registers the types and clipboard formats once; the document and container live as long as
// the process.
CRichTextObj* PrepareClipboardFuzzContainer();
CQLDoc& GetClipboardFuzzDocument();
