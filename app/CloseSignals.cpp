#include "app/CloseSignals.h"

#include <pthread.h>
#include <signal.h>

#include <thread>

#include "platform/ui/MessageQueue.h"
#include "platform/ui/WinUser.h"

namespace close_signals {

// A registered message number would need the UI thread to register it first; the watcher
// posts before the program may have done so, so the number is fixed in the application range.
constexpr UINT kCloseSignalMessage = WM_APP + 0x3F57;

sigset_t CloseSignals()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGHUP);
    return set;
}

void WaitForSignals()
{
    const sigset_t set = CloseSignals();
    int nSignal = 0;
    if (sigwait(&set, &nSignal) != 0)
        return;
    // The next one ends the program: this thread alone takes it, with the default action.
    signal(SIGTERM, SIG_DFL);
    signal(SIGINT, SIG_DFL);
    signal(SIGHUP, SIG_DFL);
    ::PostThreadMessageW(LumoraGetUiThreadId(), kCloseSignalMessage, static_cast<WPARAM>(nSignal), 0);
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    for (;;)
        pause();
}

} // namespace close_signals

void WatchCloseSignals()
{
    static bool s_bWatching = false;
    if (s_bWatching)
        return;
    s_bWatching = true;
    const sigset_t set = close_signals::CloseSignals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    std::thread(close_signals::WaitForSignals).detach();
}

unsigned int GetCloseSignalMessage() { return close_signals::kCloseSignalMessage; }

bool IsSessionEndSignal(unsigned long long nSignal) { return nSignal == SIGTERM || nSignal == SIGHUP; }
