#pragma once
// Posting into the UI thread's queue from other threads. The queue itself belongs to one
// thread, the UI thread; PostMessage and PostThreadMessage called on any other thread put the
// message into an inbox under a lock and wake the UI thread, which moves the inbox into its
// queue the next time it looks at it. Nothing else of the window layer may be called from
// another thread.

#include "platform/base/WinTypes.h"

// The UI thread is the process's main thread unless LumoraSetUiThread names the calling one.
void LumoraSetUiThread();
DWORD LumoraGetUiThreadId();
BOOL LumoraIsUiThread();

// Whether messages posted from other threads wait in the inbox.
BOOL LumoraHasPostsFromOtherThreads();
// Blocks the UI thread until a post from another thread waits, every post source has ended,
// or dwMilliseconds passed (INFINITE waits for one of the first two). TRUE when a post waits.
BOOL LumoraWaitForPostFromOtherThread(DWORD dwMilliseconds);

// A host that blocks in an event wait of its own (SDL) is woken by this function, called on the
// posting thread after each post from another thread. It must be safe to call from any thread.
void LumoraSetPostWakeHandler(void (*pfnWake)());

// A worker that is going to post (a playing media player waiting for its end) counts itself
// as a post source while it may. A headless loop with no input left waits for the posts of a
// running source instead of ending; a source that never posts must not count itself.
void LumoraBeginPostSource();
void LumoraEndPostSource();
int LumoraCountPostSources();

namespace lumora::ui {
// Holds one post source for its lifetime.
class CPostSourceScope {
public:
    CPostSourceScope() { LumoraBeginPostSource(); }
    ~CPostSourceScope() { LumoraEndPostSource(); }
    CPostSourceScope(const CPostSourceScope&) = delete;
    CPostSourceScope& operator=(const CPostSourceScope&) = delete;
};
} // namespace lumora::ui
