#pragma once
// The running motions and motion series of the geometry boards. A motion registers itself
// while it runs; StopAll ends every one of them, as Undo and Redo need before they replay.

#include <vector>

#include "platform/base/WinTypes.h"

class CPgMotion {
public:
    virtual ~CPgMotion() = default;
    // Ends the motion and leaves its elements where they stand.
    virtual void Stop() = 0;
};

class MotionList {
public:
    static void Add(CPgMotion* pMotion);
    static void Remove(CPgMotion* pMotion);
    static int GetCount();
    // Stops every running motion and series; each stopped motion leaves the list.
    static void StopAll();

private:
    static std::vector<CPgMotion*>& Running();
};
