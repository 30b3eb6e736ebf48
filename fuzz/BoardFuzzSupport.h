#pragma once
// What the geometry board's fuzz target and its seed maker share: one document with a journal,
// new boards in it, and the undo stream the undo form reads.

#include <vector>

#include "platform/base/WinTypes.h"

class CPgBase;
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
// The board restores the undo record of the kind (9 inserted, 10 deleted, 11 changed) from the
// bytes, and the undo record of that kind as the board writes it.
void RestoreBoardUndo(CPgCollect& board, int nKind, const BYTE* pData, UINT nSize);
std::vector<BYTE> BoardUndoRecord(CPgCollect& board, int nKind);
// An element's undo state of the kind, as the journal holds it.
std::vector<BYTE> ElementUndoRecord(CPgBase& element, int nKind);
// The board restores the redo record of the kind (9 inserted, 11 changed) from the bytes, and
// the redo record of that kind as the journal leaves it: for a change, written while the
// board's undo record of the change is restored.
void RestoreBoardRedo(CPgCollect& board, int nKind, const BYTE* pData, UINT nSize);
std::vector<BYTE> BoardRedoRecord(CPgCollect& board, int nKind);
