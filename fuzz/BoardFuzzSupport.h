#pragma once
// What the geometry board's fuzz target and its seed maker share: one document with a journal,
// new boards in it, and the undo stream the undo form reads.

#include <vector>

#include "platform/base/WinTypes.h"

class CPgCollect;
class CQLDoc;
class CUndoRedo;

CQLDoc& BoardFuzzDocument();
// The journal of the document; it replays nothing itself.
CUndoRedo& BoardFuzzJournal();
// A new board of the document, not on any page.
CPgCollect* NewFuzzBoard();
// The board restores a board change (undo kind 11) from the bytes.
void RestoreBoardChange(CPgCollect& board, const BYTE* pData, UINT nSize);
// The undo record of a board change, as the board writes it.
std::vector<BYTE> BoardChangeRecord(CPgCollect& board);
