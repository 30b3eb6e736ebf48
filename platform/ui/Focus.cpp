// Focus, activation and capture.
#include "platform/ui/Input.h"

#include "platform/ui/WindowTable.h"

using lumora::ui::Lookup;
using lumora::ui::State;
using lumora::ui::WindowData;

// ---- Focus and activation --------------------------------------------------------------------------

HWND SetFocus(HWND hWnd)
{
    auto& s = State();
    const HWND hOld = s.hFocus;
    if (hWnd == hOld)
        return hOld;
    if (hWnd != nullptr) {
        WindowData* p = Lookup(hWnd);
        if (!p || p->bDestroying)
            return nullptr;
        WindowData* pRoot = lumora::ui::RootOf(p);
        if (pRoot && pRoot->hWnd != s.hActive) {
            SetActiveWindow(pRoot->hWnd);
            if (s.hFocus == hWnd || !IsWindow(hWnd))
                return hOld;
        }
    }
    lumora::ui::DispatchScope scope;
    // Activating the window may have focused one of its controls: that one loses the focus now.
    const HWND hLosing = s.hFocus;
    s.hFocus = hWnd;
    if (hLosing && IsWindow(hLosing))
        SendMessageW(hLosing, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hWnd), 0);
    if (hWnd && s.hFocus == hWnd && IsWindow(hWnd))
        SendMessageW(hWnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(hLosing), 0);
    return IsWindow(hOld) ? hOld : nullptr;
}

HWND GetFocus() { return State().hFocus; }

HWND SetActiveWindow(HWND hWnd)
{
    auto& s = State();
    const HWND hOld = s.hActive;
    WindowData* p = Lookup(hWnd);
    if (hWnd && (!p || (p->dwStyle & WS_CHILD)))
        return nullptr;
    if (hWnd == hOld)
        return hOld;
    lumora::ui::DispatchScope scope;
    if (hOld && IsWindow(hOld)) {
        SendMessageW(hOld, WM_NCACTIVATE, FALSE, 0);
        SendMessageW(hOld, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, IsIconic(hOld)), reinterpret_cast<LPARAM>(hWnd));
    }
    s.hActive = hWnd;
    if (hWnd && IsWindow(hWnd)) {
        if (s.hFocus && !lumora::ui::IsInTree(hWnd, s.hFocus)) {
            // The focus leaves the window that lost the activation.
            const HWND hOldFocus = s.hFocus;
            s.hFocus = nullptr;
            if (IsWindow(hOldFocus))
                SendMessageW(hOldFocus, WM_KILLFOCUS, 0, 0);
        }
        SetWindowPos(hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        SendMessageW(hWnd, WM_NCACTIVATE, TRUE, 0);
        SendMessageW(hWnd, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, IsIconic(hWnd)), reinterpret_cast<LPARAM>(hOld));
    }
    return IsWindow(hOld) ? hOld : nullptr;
}

HWND GetActiveWindow() { return State().hActive; }
BOOL SetForegroundWindow(HWND hWnd) { return SetActiveWindow(hWnd) != nullptr || GetActiveWindow() == hWnd; }
HWND GetForegroundWindow() { return State().hActive; }

namespace lumora::ui {

void ActivateNextAfter(HWND hGoing)
{
    auto& s = State();
    if (!s.hActive || !IsInTree(hGoing, s.hActive))
        return;
    // The owner takes the activation back, else the frontmost visible, enabled window.
    HWND hNext = nullptr;
    if (WindowData* p = Lookup(hGoing); p && p->hOwner) {
        WindowData* pOwner = Lookup(p->hOwner);
        if (pOwner && !pOwner->bDestroying && IsReallyVisible(*pOwner) && !(pOwner->dwStyle & WS_DISABLED))
            hNext = p->hOwner;
    }
    if (!hNext) {
        for (HWND h : Desktop()->arrChildren) {
            WindowData* pw = Lookup(h);
            if (h != hGoing && pw && !pw->bDestroying && (pw->dwStyle & WS_VISIBLE) && !(pw->dwStyle & WS_DISABLED)) {
                hNext = h;
                break;
            }
        }
    }
    if (hNext) {
        SetActiveWindow(hNext);
        return;
    }
    const HWND hOld = s.hActive;
    s.hActive = nullptr;
    if (s.hFocus && IsInTree(hGoing, s.hFocus))
        s.hFocus = nullptr;
    if (IsWindow(hOld))
        SendMessageW(hOld, WM_ACTIVATE, WA_INACTIVE, 0);
}

void ForgetWindow(HWND hWnd)
{
    auto& s = State();
    if (s.hFocus == hWnd)
        s.hFocus = nullptr;
    if (s.hActive == hWnd)
        s.hActive = nullptr;
    if (s.hCapture == hWnd)
        s.hCapture = nullptr;
    if (s.hTrackLeave == hWnd)
        s.hTrackLeave = nullptr;
    if (s.hLastMouse == hWnd)
        s.hLastMouse = nullptr;
    if (s.hLastClick == hWnd)
        s.hLastClick = nullptr;
    KillWindowTimers(hWnd);
    CaretWindowDestroyed(hWnd);
}

} // namespace lumora::ui

// ---- Capture -----------------------------------------------------------------------------------------

HWND SetCapture(HWND hWnd)
{
    auto& s = State();
    const HWND hOld = s.hCapture;
    if (!IsWindow(hWnd))
        return hOld;
    s.hCapture = hWnd;
    if (hOld && hOld != hWnd && IsWindow(hOld))
        SendMessageW(hOld, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hWnd));
    return hOld;
}

BOOL ReleaseCapture()
{
    auto& s = State();
    const HWND hOld = s.hCapture;
    s.hCapture = nullptr;
    if (hOld && IsWindow(hOld))
        SendMessageW(hOld, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND GetCapture() { return State().hCapture; }

BOOL TrackMouseEvent(LPTRACKMOUSEEVENT pEventTrack)
{
    if (!pEventTrack)
        return FALSE;
    auto& s = State();
    if (pEventTrack->dwFlags & TME_CANCEL) {
        if (s.hTrackLeave == pEventTrack->hwndTrack)
            s.hTrackLeave = nullptr;
        return TRUE;
    }
    if (!(pEventTrack->dwFlags & TME_LEAVE) || !IsWindow(pEventTrack->hwndTrack))
        return TRUE;
    POINT pt = s.ptCursor;
    if (WindowFromPoint(pt) != pEventTrack->hwndTrack) {
        PostMessageW(pEventTrack->hwndTrack, WM_MOUSELEAVE, 0, 0);
        return TRUE;
    }
    s.hTrackLeave = pEventTrack->hwndTrack;
    return TRUE;
}
