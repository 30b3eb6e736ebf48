// The message queue of the UI thread: sent and posted messages, quit, paint and timer
// generation, registered message names.
#include <algorithm>
#include <deque>
#include <map>

#include "platform/base/System.h"
#include "platform/base/Time.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/UiHost.h"
#include "platform/ui/WindowRender.h"
#include "platform/ui/WindowTable.h"

using lumora::ui::Lookup;
using lumora::ui::State;
using lumora::ui::WindowData;

namespace lumora::ui {
// Caret.cpp: toggles the caret when its blink is due; reports the next blink.
void UpdateCaretBlink();
BOOL NextCaretBlink(ULONGLONG* pullTick);
// Input.cpp: the key-to-character translation of TranslateMessage.
BOOL CharFromKey(UINT nVirtKey, UINT nScanFlags, WCHAR* pch);
// Paint.cpp: the frame and client paint of one window, now.
void DeliverPaint(HWND hWnd);
// Atoms shared by registered messages and clipboard formats.
UINT RegisterAtom(LPCWSTR pszName);
CString AtomName(UINT nAtom);
} // namespace lumora::ui

namespace lumora::msgqueue {
// MessageInbox.cpp: posts from other threads.
void PostFromOtherThread(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);
void TakeInbox(std::deque<MSG>& queInto);
void ClearInbox();

namespace {

struct Timer {
    HWND hWnd;
    UINT_PTR nID;
    UINT nElapse;
    ULONGLONG ullDue;
    TIMERPROC pfnTimer;
    ULONGLONG nSequence;
};

struct Queue {
    std::deque<MSG> queMessages;
    bool bQuit = false;
    int nQuitCode = 0;
    std::vector<Timer> arrTimers;
    ULONGLONG nTimerSequence = 0;
    UINT_PTR nNextTimerId = 0x7000;
    bool bInputExhausted = false;
    bool bPollingInput = false;  // the host is handing input over; a peek inside it waits for nothing
    IUiHost* pHost = nullptr;
};

Queue& TheQueue()
{
    static auto* pQueue = new Queue;
    return *pQueue;
}

ULONGLONG Now() { return GetTickCount64(); }

// Whether a message for hMsg passes a GetMessage filter window.
bool WindowMatches(HWND hFilter, HWND hMsg)
{
    if (hFilter == nullptr)
        return true;
    if (hFilter == reinterpret_cast<HWND>(-1))
        return hMsg == nullptr;
    return hMsg == hFilter || IsChild(hFilter, hMsg);
}

bool MessageMatches(UINT nMin, UINT nMax, UINT nMsg)
{
    if (nMin == 0 && nMax == 0)
        return true;
    return nMsg >= nMin && nMsg <= nMax;
}

void Stamp(MSG& msg)
{
    auto& s = State();
    s.dwMessageTime = msg.time;
    s.ptMessage = msg.pt;
}

// Takes what other threads posted into the queue. They are stamped here, on the UI thread,
// as the clock and the cursor are the UI thread's.
void TakePostsFromOtherThreads()
{
    auto& q = TheQueue();
    std::deque<MSG> queTaken;
    TakeInbox(queTaken);
    for (MSG& msg : queTaken) {
        msg.time = GetTickCount();
        msg.pt = State().ptCursor;
        if (msg.hwnd == HWND_BROADCAST)
            PostMessageW(HWND_BROADCAST, msg.message, msg.wParam, msg.lParam);
        else
            q.queMessages.push_back(msg);
    }
}

bool TakePosted(LPMSG pMsg, HWND hWnd, UINT nMin, UINT nMax, UINT wRemove)
{
    auto& q = TheQueue();
    TakePostsFromOtherThreads();
    for (auto it = q.queMessages.begin(); it != q.queMessages.end();) {
        if (it->hwnd != nullptr && !IsWindow(it->hwnd)) {
            lumora::ui::NoteKeyMessage(*it);
            it = q.queMessages.erase(it);  // its window is gone
            continue;
        }
        if (WindowMatches(hWnd, it->hwnd) && MessageMatches(nMin, nMax, it->message)) {
            *pMsg = *it;
            if (wRemove & PM_REMOVE) {
                lumora::ui::NoteKeyMessage(*it);
                q.queMessages.erase(it);
            }
            return true;
        }
        ++it;
    }
    return false;
}

// The first window (parents before children, front to back) with something to paint.
HWND FindWindowToPaint(HWND hFilter)
{
    HWND hFound = nullptr;
    const std::vector<HWND> arrTop = lumora::ui::Desktop()->arrChildren;
    for (HWND hTop : arrTop) {
        lumora::ui::ForEachInTree(hTop, [&](WindowData& w) {
            if (hFound || !(w.hUpdate || w.bInternalPaint || w.bFrameNeeded))
                return;
            if (!lumora::ui::IsReallyVisible(w) || w.bInPaint)
                return;
            if (WindowMatches(hFilter, w.hWnd))
                hFound = w.hWnd;
        });
        if (hFound)
            break;
    }
    return hFound;
}

bool TakeTimer(LPMSG pMsg, HWND hWnd, UINT wRemove)
{
    auto& q = TheQueue();
    const ULONGLONG ullNow = Now();
    Timer* pBest = nullptr;
    for (Timer& t : q.arrTimers) {
        if (t.ullDue > ullNow || !WindowMatches(hWnd, t.hWnd))
            continue;
        if (!pBest || t.ullDue < pBest->ullDue || (t.ullDue == pBest->ullDue && t.nSequence < pBest->nSequence))
            pBest = &t;
    }
    if (!pBest)
        return false;
    *pMsg = MSG{pBest->hWnd, WM_TIMER, pBest->nID, reinterpret_cast<LPARAM>(pBest->pfnTimer),
                static_cast<DWORD>(ullNow), State().ptCursor};
    if (wRemove & PM_REMOVE) {
        // A timer that fell behind fires once; its next period starts now.
        pBest->ullDue = ullNow + pBest->nElapse;
    }
    return true;
}

// How long a button message waiting in the queue holds the host's further input back.
constexpr DWORD kButtonHoldMs = 500;

// The client and the non-client button messages (each range: left, right, middle; down, up,
// double click).
bool IsButtonMessage(UINT nMsg)
{
    return (nMsg >= WM_LBUTTONDOWN && nMsg <= WM_MBUTTONDBLCLK) || (nMsg >= WM_NCLBUTTONDOWN && nMsg <= WM_NCLBUTTONDOWN + 8);
}

// A button press or release the host posted and no one has taken yet, posted at most
// kButtonHoldMs ago.
bool HasFreshButtonMessage(const Queue& q)
{
    const DWORD dwNow = GetTickCount();
    return std::any_of(q.queMessages.begin(), q.queMessages.end(), [dwNow](const MSG& msg) {
        return IsButtonMessage(msg.message) && dwNow - msg.time <= kButtonHoldMs;
    });
}

// Takes the input the host holds, once per pass; input handlers that peek meanwhile are not
// handed input again. While a button message waits, the pointer's further moves wait too: the
// window it goes to reads the pointer (GetCursorPos) where the button went, however busy the
// machine.
void PollHostInput()
{
    auto& q = TheQueue();
    if (q.bPollingInput || HasFreshButtonMessage(q))
        return;
    q.bPollingInput = true;
    LumoraGetUiHost().PollInput();
    q.bPollingInput = false;
}

} // namespace
} // namespace lumora::msgqueue

// ---- The host ------------------------------------------------------------------------------------

void LumoraSetUiHost(IUiHost* pHost) { lumora::msgqueue::TheQueue().pHost = pHost; }

IUiHost& LumoraGetUiHost()
{
    auto& q = lumora::msgqueue::TheQueue();
    return q.pHost ? *q.pHost : LumoraDefaultUiHost();
}

BOOL LumoraGetNextTimerDue(ULONGLONG* pullTick)
{
    auto& q = lumora::msgqueue::TheQueue();
    bool bAny = false;
    ULONGLONG ullBest = 0;
    for (const auto& t : q.arrTimers) {
        if (!bAny || t.ullDue < ullBest)
            ullBest = t.ullDue;
        bAny = true;
    }
    ULONGLONG ullCaret = 0;
    if (lumora::ui::NextCaretBlink(&ullCaret) && (!bAny || ullCaret < ullBest)) {
        ullBest = ullCaret;
        bAny = true;
    }
    if (bAny && pullTick)
        *pullTick = ullBest;
    return bAny;
}

void LumoraGetUiHostWindowPainted(HWND hTopLevel) { LumoraGetUiHost().WindowPainted(hTopLevel); }

BOOL LumoraIsInputExhausted() { return lumora::msgqueue::TheQueue().bInputExhausted; }
void LumoraResetInputExhausted() { lumora::msgqueue::TheQueue().bInputExhausted = false; }

void LumoraResetMessageQueue()
{
    auto& q = lumora::msgqueue::TheQueue();
    q.queMessages.clear();
    lumora::msgqueue::ClearInbox();
    q.bQuit = false;
    q.nQuitCode = 0;
    q.bInputExhausted = false;
}

// ---- Sending -------------------------------------------------------------------------------------

LRESULT CallWindowProcW(WNDPROC pfnPrevWndFunc, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    if (!pfnPrevWndFunc || !IsWindow(hWnd))
        return 0;
    lumora::ui::DispatchScope scope;
    return pfnPrevWndFunc(hWnd, nMsg, wParam, lParam);
}

LRESULT SendMessageW(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    if (hWnd == HWND_BROADCAST) {
        const std::vector<HWND> arr = lumora::ui::Desktop()->arrChildren;
        for (HWND h : arr)
            SendMessageW(h, nMsg, wParam, lParam);
        return 0;
    }
    WindowData* p = Lookup(hWnd);
    if (!p || !p->pfnWndProc)
        return 0;
    const WNDPROC pfn = p->pfnWndProc;
    lumora::ui::DispatchScope scope;
    auto& s = State();
    ++s.nSendDepth;
    const LRESULT lResult = pfn(hWnd, nMsg, wParam, lParam);
    --s.nSendDepth;
    return lResult;
}

BOOL SendNotifyMessageW(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    if (!IsWindow(hWnd) && hWnd != HWND_BROADCAST)
        return FALSE;
    SendMessageW(hWnd, nMsg, wParam, lParam);
    return TRUE;
}

BOOL InSendMessage() { return State().nSendDepth > 0; }

// ---- Posting -------------------------------------------------------------------------------------

BOOL PostMessageW(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    if (!LumoraIsUiThread()) {
        lumora::msgqueue::PostFromOtherThread(hWnd, nMsg, wParam, lParam);
        return TRUE;
    }
    auto& q = lumora::msgqueue::TheQueue();
    if (hWnd == HWND_BROADCAST) {
        for (HWND h : lumora::ui::Desktop()->arrChildren)
            PostMessageW(h, nMsg, wParam, lParam);
        return TRUE;
    }
    if (hWnd != nullptr && !IsWindow(hWnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    q.queMessages.push_back(MSG{hWnd, nMsg, wParam, lParam, GetTickCount(), State().ptCursor});
    return TRUE;
}

BOOL PostThreadMessageW(DWORD idThread, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    // Only the UI thread has a queue.
    if (idThread != LumoraGetUiThreadId())
        return FALSE;
    return PostMessageW(nullptr, nMsg, wParam, lParam);
}

void PostQuitMessage(int nExitCode)
{
    auto& q = lumora::msgqueue::TheQueue();
    q.bQuit = true;
    q.nQuitCode = nExitCode;
}

// ---- Retrieving ------------------------------------------------------------------------------------

BOOL PeekMessageW(LPMSG pMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg)
{
    if (!pMsg)
        return FALSE;
    auto& q = lumora::msgqueue::TheQueue();
    // Input first: a loop busy with posts, paints or timers still hears the user.
    lumora::msgqueue::PollHostInput();
    if (lumora::msgqueue::TakePosted(pMsg, hWnd, wMsgFilterMin, wMsgFilterMax, wRemoveMsg)) {
        lumora::msgqueue::Stamp(*pMsg);
        return TRUE;
    }
    if (q.bQuit && hWnd == nullptr && lumora::msgqueue::MessageMatches(wMsgFilterMin, wMsgFilterMax, WM_QUIT)) {
        *pMsg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(q.nQuitCode), 0, GetTickCount(), State().ptCursor};
        if (wRemoveMsg & PM_REMOVE)
            q.bQuit = false;
        return TRUE;
    }
    // Paint and timers come only when nothing else waits.
    if (lumora::msgqueue::MessageMatches(wMsgFilterMin, wMsgFilterMax, WM_PAINT)) {
        if (HWND hPaint = lumora::msgqueue::FindWindowToPaint(hWnd)) {
            *pMsg = MSG{hPaint, WM_PAINT, 0, 0, GetTickCount(), State().ptCursor};
            lumora::msgqueue::Stamp(*pMsg);
            return TRUE;
        }
    }
    lumora::ui::UpdateCaretBlink();
    // Every window has painted: what changed goes to the screen once, before the timers run.
    LumoraGetUiHost().PresentChanged();
    if (lumora::msgqueue::MessageMatches(wMsgFilterMin, wMsgFilterMax, WM_TIMER) &&
        lumora::msgqueue::TakeTimer(pMsg, hWnd, wRemoveMsg)) {
        lumora::msgqueue::Stamp(*pMsg);
        return TRUE;
    }
    return FALSE;
}

BOOL GetMessageW(LPMSG pMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax)
{
    if (!pMsg)
        return -1;
    auto& q = lumora::msgqueue::TheQueue();
    for (;;) {
        if (PeekMessageW(pMsg, hWnd, wMsgFilterMin, wMsgFilterMax, PM_REMOVE))
            return pMsg->message != WM_QUIT;
        if (!LumoraGetUiHost().WaitForInput()) {
            // Nothing will ever come: end the loop as if asked to quit, without leaving a quit behind.
            q.bInputExhausted = true;
            *pMsg = MSG{nullptr, WM_QUIT, 0, 0, GetTickCount(), State().ptCursor};
            return FALSE;
        }
    }
}

BOOL WaitMessage()
{
    MSG msg;
    if (PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE))
        return TRUE;
    return LumoraGetUiHost().WaitForInput();
}

DWORD GetQueueStatus(UINT flags)
{
    auto& q = lumora::msgqueue::TheQueue();
    lumora::msgqueue::TakePostsFromOtherThreads();
    DWORD dw = 0;
    if (!q.queMessages.empty())
        dw |= QS_POSTMESSAGE;
    if (lumora::msgqueue::FindWindowToPaint(nullptr))
        dw |= QS_PAINT;
    for (const auto& t : q.arrTimers)
        if (t.ullDue <= lumora::msgqueue::Now())
            dw |= QS_TIMER;
    dw &= flags;
    return MAKELONG(dw, dw);
}

LRESULT DispatchMessageW(const MSG* pMsg)
{
    if (!pMsg)
        return 0;
    if (pMsg->message == WM_TIMER && pMsg->lParam != 0) {
        auto pfn = reinterpret_cast<TIMERPROC>(pMsg->lParam);
        lumora::ui::DispatchScope scope;
        pfn(pMsg->hwnd, WM_TIMER, pMsg->wParam, GetTickCount());
        return 0;
    }
    if (pMsg->hwnd == nullptr)
        return 0;
    if (pMsg->message == WM_PAINT) {
        lumora::ui::DeliverPaint(pMsg->hwnd);
        return 0;
    }
    const LRESULT lResult = SendMessageW(pMsg->hwnd, pMsg->message, pMsg->wParam, pMsg->lParam);
    return lResult;
}

BOOL TranslateMessage(const MSG* pMsg)
{
    if (!pMsg || (pMsg->message != WM_KEYDOWN && pMsg->message != WM_SYSKEYDOWN))
        return FALSE;
    WCHAR ch = 0;
    if (!lumora::ui::CharFromKey(static_cast<UINT>(pMsg->wParam), HIWORD(pMsg->lParam), &ch))
        return FALSE;
    // The character comes next, before the key's release and anything else already queued.
    auto& q = lumora::msgqueue::TheQueue();
    q.queMessages.push_front(MSG{pMsg->hwnd, pMsg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR, ch, pMsg->lParam,
                                 pMsg->time, pMsg->pt});
    return TRUE;
}

DWORD GetMessageTime() { return State().dwMessageTime; }

DWORD GetMessagePos()
{
    const POINT pt = State().ptMessage;
    return MAKELONG(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y));
}

UINT RegisterWindowMessageW(LPCWSTR pszString) { return lumora::ui::RegisterAtom(pszString); }

// ---- Timers ----------------------------------------------------------------------------------------

UINT_PTR SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC pfnTimer)
{
    auto& q = lumora::msgqueue::TheQueue();
    if (hWnd != nullptr && !IsWindow(hWnd))
        return 0;
    uElapse = std::clamp(uElapse, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM);
    if (hWnd == nullptr) {
        // A timer without a window gets an id of its own unless it names one it holds.
        auto it = std::find_if(q.arrTimers.begin(), q.arrTimers.end(),
                               [&](const auto& t) { return t.hWnd == nullptr && t.nID == nIDEvent; });
        if (it == q.arrTimers.end())
            nIDEvent = q.nNextTimerId++;
    }
    const ULONGLONG ullDue = lumora::msgqueue::Now() + uElapse;
    for (auto& t : q.arrTimers) {
        if (t.hWnd == hWnd && t.nID == nIDEvent) {
            t.nElapse = uElapse;
            t.ullDue = ullDue;
            t.pfnTimer = pfnTimer;
            return hWnd ? TRUE : nIDEvent;
        }
    }
    q.arrTimers.push_back({hWnd, nIDEvent, uElapse, ullDue, pfnTimer, q.nTimerSequence++});
    return hWnd ? (nIDEvent ? nIDEvent : TRUE) : nIDEvent;
}

BOOL KillTimer(HWND hWnd, UINT_PTR uIDEvent)
{
    auto& q = lumora::msgqueue::TheQueue();
    const auto nBefore = q.arrTimers.size();
    q.arrTimers.erase(std::remove_if(q.arrTimers.begin(), q.arrTimers.end(),
                                     [&](const auto& t) { return t.hWnd == hWnd && t.nID == uIDEvent; }),
                      q.arrTimers.end());
    // A WM_TIMER already taken from the queue is not recalled; none is waiting in it.
    return q.arrTimers.size() != nBefore;
}

namespace lumora::ui {

void KillWindowTimers(HWND hWnd)
{
    auto& q = lumora::msgqueue::TheQueue();
    q.arrTimers.erase(std::remove_if(q.arrTimers.begin(), q.arrTimers.end(),
                                     [&](const auto& t) { return t.hWnd == hWnd; }),
                      q.arrTimers.end());
}

// ---- Atoms -------------------------------------------------------------------------------------------

namespace {
struct AtomTable {
    std::map<CString, UINT> mapByName;  // upper-case names
    std::map<UINT, CString> mapById;    // names as first registered
    UINT nNext = kFirstRegisteredMessage;
};
AtomTable& Atoms()
{
    static auto* pAtoms = new AtomTable;
    return *pAtoms;
}
} // namespace

UINT RegisterAtom(LPCWSTR pszName)
{
    if (pszName == nullptr || *pszName == 0)
        return 0;
    auto& a = Atoms();
    CString strKey(pszName);
    strKey.MakeUpper();
    auto it = a.mapByName.find(strKey);
    if (it != a.mapByName.end())
        return it->second;
    if (a.nNext > 0xFFFF)
        return 0;
    const UINT nAtom = a.nNext++;
    a.mapByName[strKey] = nAtom;
    a.mapById[nAtom] = pszName;
    return nAtom;
}

CString AtomName(UINT nAtom)
{
    auto& a = Atoms();
    auto it = a.mapById.find(nAtom);
    return it == a.mapById.end() ? CString() : it->second;
}

} // namespace lumora::ui
