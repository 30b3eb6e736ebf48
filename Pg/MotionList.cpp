/*
 * Keeps one shared list of pointers to running motions, which it neither owns nor deletes. Adding
 * a motion also registers the listener that empties the list through StopAll before a replay. Both
 * ways of stopping take the motions out of the list before calling Stop, so a motion that then
 * calls Remove on itself finds nothing to erase.
 */
#include "Pg/MotionList.h"

#include <algorithm>

#include "framework/UndoReplayListener.h"

namespace motion_list {

// Undo and Redo stop every motion before they replay.
class CReplayStopper : public CUndoReplayListener {
public:
    void OnBeforeReplay() override { MotionList::StopAll(); }
};

CReplayStopper g_replayStopper;

} // namespace motion_list

std::vector<CPgMotion*>& MotionList::Running()
{
    static std::vector<CPgMotion*> s_running;   // links: each motion owns itself
    return s_running;
}

void MotionList::Add(CPgMotion* pMotion)
{
    if (pMotion == nullptr)
        return;
    AddUndoReplayListener(&motion_list::g_replayStopper);
    std::vector<CPgMotion*>& running = Running();
    if (std::find(running.begin(), running.end(), pMotion) == running.end())
        running.push_back(pMotion);
}

void MotionList::Remove(CPgMotion* pMotion)
{
    std::vector<CPgMotion*>& running = Running();
    running.erase(std::remove(running.begin(), running.end(), pMotion), running.end());
}

int MotionList::GetCount()
{
    return static_cast<int>(Running().size());
}

void MotionList::StopAll()
{
    // A motion may stop others or itself leave the list while it stops.
    std::vector<CPgMotion*> stopping;
    // The swap leaves the shared list empty, so an Add or Remove made from within Stop cannot
    // disturb the loop below.
    stopping.swap(Running());
    for (CPgMotion* pMotion : stopping)
        pMotion->Stop();
}

void MotionList::RemoveMotionsOfCollection(const CPgCollect* pBoard)
{
    if (pBoard == nullptr)
        return;
    // Matches are gathered first because Remove erases from the very vector the first loop walks.
    std::vector<CPgMotion*> stopping;
    std::vector<CPgMotion*>& running = Running();
    for (CPgMotion* pMotion : running) {
        if (pMotion->GetBoard() == pBoard)
            stopping.push_back(pMotion);
    }
    for (CPgMotion* pMotion : stopping) {
        Remove(pMotion);
        pMotion->Stop();
    }
}
