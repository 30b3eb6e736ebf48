// The inbox of posts from other threads: the one part of the message queue that other threads
// touch, kept behind its own lock so the queue stays the UI thread's alone.
#include "platform/ui/MessageQueue.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

#include "platform/base/System.h"
#include "platform/ui/WinUser.h"

namespace lumora::msgqueue {
namespace {

struct Inbox {
    std::mutex mutex;
    std::condition_variable cvChanged;  // a post arrived or a source ended
    std::deque<MSG> queMessages;
    int nSources = 0;
};

Inbox& TheInbox()
{
    static auto* pInbox = new Inbox;
    return *pInbox;
}

std::atomic<DWORD> g_dwUiThread{0};  // 0: the process's main thread
std::atomic<void (*)()> g_pfnWake{nullptr};

} // namespace

// Called by PostMessage and PostThreadMessage on a thread other than the UI thread. The window
// is not checked here (the window table is the UI thread's): a message for a window that is
// gone by then is dropped when the queue takes it.
void PostFromOtherThread(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    auto& inbox = TheInbox();
    {
        std::lock_guard<std::mutex> lock(inbox.mutex);
        inbox.queMessages.push_back(MSG{hWnd, nMsg, wParam, lParam, 0, {}});
    }
    inbox.cvChanged.notify_all();
    if (auto pfnWake = g_pfnWake.load())
        pfnWake();
}

// Moves the inbox, in arrival order, to the end of the UI thread's messages.
void TakeInbox(std::deque<MSG>& queInto)
{
    auto& inbox = TheInbox();
    std::deque<MSG> queTaken;
    {
        std::lock_guard<std::mutex> lock(inbox.mutex);
        if (inbox.queMessages.empty())
            return;
        queTaken.swap(inbox.queMessages);
    }
    for (MSG& msg : queTaken)
        queInto.push_back(msg);
}

void ClearInbox()
{
    auto& inbox = TheInbox();
    std::lock_guard<std::mutex> lock(inbox.mutex);
    inbox.queMessages.clear();
}

} // namespace lumora::msgqueue

void LumoraSetUiThread() { lumora::msgqueue::g_dwUiThread = GetCurrentThreadId(); }

DWORD LumoraGetUiThreadId()
{
    const DWORD dw = lumora::msgqueue::g_dwUiThread.load();
    return dw ? dw : static_cast<DWORD>(getpid());
}

BOOL LumoraIsUiThread() { return GetCurrentThreadId() == LumoraGetUiThreadId() ? TRUE : FALSE; }

BOOL LumoraHasPostsFromOtherThreads()
{
    auto& inbox = lumora::msgqueue::TheInbox();
    std::lock_guard<std::mutex> lock(inbox.mutex);
    return inbox.queMessages.empty() ? FALSE : TRUE;
}

BOOL LumoraWaitForPostFromOtherThread(DWORD dwMilliseconds)
{
    auto& inbox = lumora::msgqueue::TheInbox();
    std::unique_lock<std::mutex> lock(inbox.mutex);
    auto ready = [&] { return !inbox.queMessages.empty() || inbox.nSources == 0; };
    if (dwMilliseconds == INFINITE)
        inbox.cvChanged.wait(lock, ready);
    else
        inbox.cvChanged.wait_for(lock, std::chrono::milliseconds(dwMilliseconds), ready);
    return inbox.queMessages.empty() ? FALSE : TRUE;
}

void LumoraSetPostWakeHandler(void (*pfnWake)()) { lumora::msgqueue::g_pfnWake = pfnWake; }

void LumoraBeginPostSource()
{
    auto& inbox = lumora::msgqueue::TheInbox();
    std::lock_guard<std::mutex> lock(inbox.mutex);
    ++inbox.nSources;
}

void LumoraEndPostSource()
{
    auto& inbox = lumora::msgqueue::TheInbox();
    {
        std::lock_guard<std::mutex> lock(inbox.mutex);
        if (inbox.nSources > 0)
            --inbox.nSources;
    }
    inbox.cvChanged.notify_all();
    if (auto pfnWake = lumora::msgqueue::g_pfnWake.load())
        pfnWake();
}

int LumoraCountPostSources()
{
    auto& inbox = lumora::msgqueue::TheInbox();
    std::lock_guard<std::mutex> lock(inbox.mutex);
    return inbox.nSources;
}
