/*
 * Polls for idleness with a window timer instead of restarting a timer at each input. Start enters
 * the object in a map by window, because the timer procedure gets only the window handle; OnTimer
 * finds the object there and calls Check. OnInput just moves the time that Check measures from.
 * Stop, also run by the destructor, removes the map entry, so no later tick reaches a dead object.
 */
#include "platform/ui/IdlePointerHider.h"

#include <unordered_map>

#include "platform/base/Time.h"
#include "platform/ui/WinUser.h"

namespace lumora::pointerhider {
namespace {

// The hider of each window, for the timer procedure.
std::unordered_map<HWND, CIdlePointerHider*>& Hiders()
{
    static std::unordered_map<HWND, CIdlePointerHider*> map;
    return map;
}

constexpr UINT kPollInterval = 250;

bool IsInputMessage(UINT nMsg)
{
    return (nMsg >= WM_MOUSEFIRST && nMsg <= WM_MOUSELAST) || (nMsg >= WM_KEYFIRST && nMsg <= WM_KEYLAST) ||
           nMsg == WM_NCMOUSEMOVE;
}

} // namespace
} // namespace lumora::pointerhider

CIdlePointerHider::~CIdlePointerHider() { Stop(); }

void CIdlePointerHider::Start(HWND hWnd, DWORD dwDelay)
{
    Stop();
    if (!hWnd)
        return;
    m_hWnd = hWnd;
    m_dwDelay = dwDelay;
    m_dwLastInput = ::GetTickCount();
    ::GetCursorPos(&m_ptLast);
    lumora::pointerhider::Hiders()[hWnd] = this;
    ::SetTimer(hWnd, kTimerId, lumora::pointerhider::kPollInterval, &CIdlePointerHider::OnTimer);
}

void CIdlePointerHider::Stop()
{
    if (!m_hWnd)
        return;
    // A window already destroyed has no timer left to kill, but its map entry must still go.
    if (::IsWindow(m_hWnd))
        ::KillTimer(m_hWnd, kTimerId);
    lumora::pointerhider::Hiders().erase(m_hWnd);
    m_hWnd = nullptr;
    Show(true);
}

void CIdlePointerHider::OnInput(const MSG& msg)
{
    if (!m_hWnd || !lumora::pointerhider::IsInputMessage(msg.message))
        return;
    POINT pt{};
    ::GetCursorPos(&pt);
    const bool bMoved = pt.x != m_ptLast.x || pt.y != m_ptLast.y;
    // A mouse move message that did not move the pointer (one sent again) is no input.
    if (msg.message == WM_MOUSEMOVE || msg.message == WM_NCMOUSEMOVE) {
        if (!bMoved)
            return;
        Show(true);
    }
    m_ptLast = pt;
    m_dwLastInput = ::GetTickCount();
}

void CIdlePointerHider::OnTimer(HWND hWnd, UINT, UINT_PTR, DWORD)
{
    auto& map = lumora::pointerhider::Hiders();
    if (auto it = map.find(hWnd); it != map.end())
        it->second->Check();
}

void CIdlePointerHider::Check()
{
    // The unsigned difference stays right when the tick count wraps. With polling, hiding may come
    // up to about 250 ms after the delay.
    if (!m_bHidden && ::GetTickCount() - m_dwLastInput >= m_dwDelay)
        Show(false);
}

void CIdlePointerHider::Show(bool bShow)
{
    // ShowCursor counts its calls, so each hide must be matched by exactly one show.
    if (bShow == !m_bHidden)
        return;
    m_bHidden = !bShow;
    ::ShowCursor(bShow ? TRUE : FALSE);
}
