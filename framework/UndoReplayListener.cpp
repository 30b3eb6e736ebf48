#include "framework/UndoReplayListener.h"

#include <algorithm>
#include <vector>

namespace undo_replay_listener {

// The user-interface thread is the only one that edits and replays.
std::vector<CUndoReplayListener*>& Listeners()
{
    static std::vector<CUndoReplayListener*> s_listeners;   // links: each owner keeps its listener
    return s_listeners;
}

} // namespace undo_replay_listener

void AddUndoReplayListener(CUndoReplayListener* pListener)
{
    std::vector<CUndoReplayListener*>& listeners = undo_replay_listener::Listeners();
    if (pListener != nullptr && std::find(listeners.begin(), listeners.end(), pListener) == listeners.end())
        listeners.push_back(pListener);
}

void RemoveUndoReplayListener(CUndoReplayListener* pListener)
{
    std::vector<CUndoReplayListener*>& listeners = undo_replay_listener::Listeners();
    listeners.erase(std::remove(listeners.begin(), listeners.end(), pListener), listeners.end());
}

void NotifyUndoReplayListeners()
{
    // A listener may add or remove listeners while it is told.
    const std::vector<CUndoReplayListener*> listeners = undo_replay_listener::Listeners();
    for (CUndoReplayListener* pListener : listeners)
        pListener->OnBeforeReplay();
}
