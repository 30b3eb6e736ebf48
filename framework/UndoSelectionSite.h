#pragma once
// What the undo journal asks of the active view's selection: the selection block of every
// entry, written when the entry opens and read back after it is replayed, and taking objects
// out of the selection before a replay removes them. The selection tool implements it.

#include "platform/base/WinTypes.h"

class CDrawableObj;
class CUndoRedo;

class CUndoSelectionSite {
public:
    virtual ~CUndoSelectionSite() = default;

    // The selection block: int32 absolute end offset, then what the selection keeps. The
    // undo side goes to the journal's current stream, the redo side to its redo stream.
    virtual void WriteUndoSelection(CUndoRedo* pJournal, int nKind) = 0;
    virtual void WriteRedoSelection(CUndoRedo* pJournal, int nKind) = 0;
    // Reads the block back and leaves the stream at the block's end offset.
    virtual void ReadUndoSelection(CUndoRedo* pJournal, int nKind) = 0;
    virtual void ReadRedoSelection(CUndoRedo* pJournal, int nKind) = 0;
    // Rebuilds what follows from the selection after a replay.
    virtual void UpdateSelectionState() = 0;
    // Adds an object to the selection while an entry replays (1 added, 0 already selected or
    // not done); the selection block read after the entry still has the last word.
    virtual int Select(CDrawableObj* /*pObject*/) { return 0; }
    // The selection tool's answers; the journal ignores them.
    virtual int Deselect(CDrawableObj* pObject) = 0;
    virtual int DeselectAll() = 0;
};
