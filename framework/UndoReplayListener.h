#pragma once
// Work that runs on its own while the user edits (a geometry board's motions) and must end
// before Undo or Redo replays an entry under it. The owner of such work hands the journal a
// listener when the work first runs; the journal calls every listener before it replays.

class CUndoReplayListener {
public:
    virtual ~CUndoReplayListener() = default;
    virtual void OnBeforeReplay() = 0;
};

// A listener is added once however often it is handed over, and must stay alive until it is
// removed.
void AddUndoReplayListener(CUndoReplayListener* pListener);
void RemoveUndoReplayListener(CUndoReplayListener* pListener);
// Calls the listeners in the order they came.
void NotifyUndoReplayListeners();
