#pragma once
// The running motions and motion series of the geometry boards. A motion registers itself
// while it runs; StopAll ends every one of them, as Undo and Redo need before they replay.

#include <vector>

#include "platform/base/WinTypes.h"

class CPgCollect;

class CPgMotion {
public:
    virtual ~CPgMotion() = default;
    // Ends the motion and leaves its elements where they stand.
    virtual void Stop() = 0;
    // The board whose elements the motion moves; null for a motion of no board.
    virtual const CPgCollect* GetBoard() const { return nullptr; }
};

class MotionList {
public:
    static void Add(CPgMotion* pMotion);
    static void Remove(CPgMotion* pMotion);
    static int GetCount();
    // Stops every running motion and series; each stopped motion leaves the list.
    static void StopAll();
    // Stops the running motions of one board (a board that goes away takes its motions along).
    static void RemoveMotionsOfCollection(const CPgCollect* pBoard);

private:
    static std::vector<CPgMotion*>& Running();
};
