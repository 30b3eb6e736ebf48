// Window rectangles, coordinates, position, z-order, showing and enabling.
#include <algorithm>
#include <vector>

#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WindowTable.h"

using lumora::ui::Lookup;
using lumora::ui::State;
using lumora::ui::WindowData;

namespace lumora::wndgeom {
namespace {

// Owners own owners in chains of a few; the bound only guards against a cycle.
constexpr int kMaxOwnerChain = 64;

// An owned window stays above its owner, as the display stacks them: the windows that hOwner
// owns (and theirs) that stand below it come up to just above it, in their order.
void KeepOwnedAbove(WindowData& desktop, HWND hOwner, int nDepth = 0)
{
    if (nDepth > kMaxOwnerChain)
        return;
    // The front of arrChildren is the top of the z-order, so "below the owner" means after it in
    // the list.
    auto& arr = desktop.arrChildren;
    const auto itOwner = std::find(arr.begin(), arr.end(), hOwner);
    if (itOwner == arr.end())
        return;
    // The owned windows are gathered before the list is touched, because erasing inside the walk
    // would invalidate its iterator.
    std::vector<HWND> arrBelow;
    for (auto it = itOwner + 1; it != arr.end(); ++it)
        if (const WindowData* p = Lookup(*it); p && p->hOwner == hOwner)
            arrBelow.push_back(*it);
    for (HWND h : arrBelow)
        arr.erase(std::remove(arr.begin(), arr.end(), h), arr.end());
    // Inserting at the owner's place puts them directly above it: with B and C owned by O, [A, O,
    // B, C] becomes [A, B, C, O].
    arr.insert(std::find(arr.begin(), arr.end(), hOwner), arrBelow.begin(), arrBelow.end());
    // A window that has just moved up may have left its own owned windows behind, so each one gets
    // the same pass.
    for (HWND h : arrBelow)
        KeepOwnedAbove(desktop, h, nDepth + 1);
}

// Takes w out of its parent's list and puts it back where hInsertAfter says. A top-level window
// may also gain or lose WS_EX_TOPMOST on the way, and the windows it owns follow it up.
void MoveInZOrder(WindowData& w, HWND hInsertAfter)
{
    WindowData* pParent = Lookup(w.hParent);
    if (!pParent)
        return;
    auto& arr = pParent->arrChildren;
    // The removal comes first, so that the window stands in the list once whichever branch below
    // inserts it.
    arr.erase(std::remove(arr.begin(), arr.end(), w.hWnd), arr.end());
    if (!(w.dwStyle & WS_CHILD)) {
        // Top-level windows keep the topmost ones in a band of their own above the rest.
        if (hInsertAfter == HWND_TOPMOST)
            w.dwExStyle |= WS_EX_TOPMOST;
        else if (hInsertAfter == HWND_NOTOPMOST)
            w.dwExStyle &= ~WS_EX_TOPMOST;
        if (hInsertAfter == HWND_TOP || hInsertAfter == HWND_TOPMOST || hInsertAfter == HWND_NOTOPMOST) {
            // HWND_TOP leaves the topmost bit as it was, so a plain window raised this way still
            // lands below the topmost band.
            lumora::ui::InsertTopLevel(*pParent, w);
            KeepOwnedAbove(*pParent, w.hWnd);
            return;
        }
    }
    // Top-level windows have returned by now, so this is for children, which have no topmost band:
    // the three values all mean the front.
    if (hInsertAfter == HWND_TOP || hInsertAfter == HWND_TOPMOST || hInsertAfter == HWND_NOTOPMOST) {
        arr.insert(arr.begin(), w.hWnd);
        return;
    }
    // Nothing stands below the last place, so no window owned by w needs lifting here.
    if (hInsertAfter == HWND_BOTTOM) {
        arr.push_back(w.hWnd);
        return;
    }
    // The window goes directly below hInsertAfter: in [A, B, C], moving C after A gives [A, C, B].
    // A handle that is not among the siblings sends it to the bottom.
    auto it = std::find(arr.begin(), arr.end(), hInsertAfter);
    arr.insert(it == arr.end() ? arr.end() : it + 1, w.hWnd);
    if (!(w.dwStyle & WS_CHILD))
        KeepOwnedAbove(*pParent, w.hWnd);
}

// Flips WS_VISIBLE and carries out what follows from it: repainting, and handing on focus or
// activation. A call that changes nothing returns early, so it causes no repaint. The window may
// be gone when this returns.
void SetVisibleBit(HWND hWnd, bool bShow)
{
    WindowData* p = Lookup(hWnd);
    if (!p)
        return;
    const bool bWas = (p->dwStyle & WS_VISIBLE) != 0;
    if (bWas == bShow)
        return;
    if (bShow) {
        p->dwStyle |= WS_VISIBLE;
        RedrawWindow(hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
        return;
    }
    // This covers focus on the child itself or anywhere beneath it. The bit is cleared before
    // SetFocus, so code that runs during the focus change already finds the window hidden.
    if (HWND hFocus = State().hFocus; hFocus && lumora::ui::IsInTree(hWnd, hFocus) && (p->dwStyle & WS_CHILD)) {
        // A hidden child gives the focus back to its parent.
        p->dwStyle &= ~WS_VISIBLE;
        SetFocus(p->hParent);
        // The focus change can run window procedures that destroy this window, so the old pointer
        // must not be used after it.
        p = Lookup(hWnd);
        if (!p)
            return;
    }
    p->dwStyle &= ~WS_VISIBLE;
    // A child that disappears uncovers its parent, which has to repaint the rectangle the child
    // held.
    if (WindowData* pParent = Lookup(p->hParent); pParent && (p->dwStyle & WS_CHILD))
        lumora::ui::InvalidateScreenArea(*pParent, p->rcWindow);
    // A hidden top-level window must not stay the active one, so activation passes on.
    if (!(p->dwStyle & WS_CHILD) && State().hActive == hWnd)
        lumora::ui::ActivateNextAfter(hWnd);
}

// Grows the work area by the frame width so that the frame of a maximized window falls outside it.
// With a work area of (0, 0, 1920, 1040) and a frame of 4 the result is (-4, -4, 1924, 1044). A
// window without a frame has an inset of 0 and fills the work area exactly.
CRect MaximizedRect(const WindowData& w)
{
    RECT rcWork;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &rcWork, 0);
    CRect rc(rcWork);
    const CRect rcInsets = lumora::ui::NonClientInsets(w);
    // The left inset can also hold a client edge, so it is capped at the sizing frame's width.
    const int nFrame = std::min(rcInsets.left, static_cast<LONG>(GetSystemMetrics(SM_CXFRAME)));
    rc.InflateRect(nFrame, nFrame);
    return rc;
}

} // namespace
} // namespace lumora::wndgeom

// Inserts w at the top of its band and relies on the topmost windows standing first in the list.
// With T1 and T2 topmost, a plain w turns [T1, T2, A] into [T1, T2, w, A], and a topmost w goes to
// the front. It does not look for an older entry, so the caller must have removed w beforehand.
void lumora::ui::InsertTopLevel(WindowData& desktop, WindowData& w)
{
    auto& arr = desktop.arrChildren;
    auto itBandEnd = arr.begin();
    if (!(w.dwExStyle & WS_EX_TOPMOST)) {
        while (itBandEnd != arr.end()) {
            const WindowData* p = Lookup(*itBandEnd);
            if (!p || !(p->dwExStyle & WS_EX_TOPMOST))
                break;
            ++itBandEnd;
        }
    }
    arr.insert(itBandEnd, w.hWnd);
}

// A child's stored rectangle is relative to its parent's client area, so the screen rectangle is
// worked out through the parent chain instead of being copied from the record.
BOOL GetWindowRect(HWND hWnd, LPRECT prc)
{
    WindowData* p = Lookup(hWnd);
    if (!p || !prc)
        return FALSE;
    *prc = lumora::ui::ScreenWindowRect(*p);
    return TRUE;
}

BOOL GetClientRect(HWND hWnd, LPRECT prc)
{
    WindowData* p = Lookup(hWnd);
    if (!p || !prc)
        return FALSE;
    // Only the size survives from the screen rectangle, since client coordinates start at (0, 0)
    // by definition.
    const CRect rc = lumora::ui::ScreenClientRect(*p);
    *prc = RECT{0, 0, rc.Width(), rc.Height()};
    return TRUE;
}

BOOL ClientToScreen(HWND hWnd, LPPOINT ppt)
{
    WindowData* p = Lookup(hWnd);
    if (!p || !ppt)
        return FALSE;
    const CRect rc = lumora::ui::ScreenClientRect(*p);
    ppt->x += rc.left;
    ppt->y += rc.top;
    return TRUE;
}

BOOL ScreenToClient(HWND hWnd, LPPOINT ppt)
{
    WindowData* p = Lookup(hWnd);
    if (!p || !ppt)
        return FALSE;
    const CRect rc = lumora::ui::ScreenClientRect(*p);
    ppt->x -= rc.left;
    ppt->y -= rc.top;
    return TRUE;
}

// Shifts the points by the distance between the two client origins; a null window stands for the
// screen, with origin (0, 0). From an origin of (100, 80) to one of (30, 50) the shift is (70,
// 30), so (5, 5) becomes (75, 35). An unknown window leaves the points untouched and returns 0,
// which is also the result for a zero shift.
int MapWindowPoints(HWND hWndFrom, HWND hWndTo, LPPOINT ppt, UINT cPoints)
{
    CPoint ptFrom(0, 0), ptTo(0, 0);
    if (hWndFrom && !ClientToScreen(hWndFrom, &ptFrom))
        return 0;
    if (hWndTo && !ClientToScreen(hWndTo, &ptTo))
        return 0;
    const int dx = ptFrom.x - ptTo.x;
    const int dy = ptFrom.y - ptTo.y;
    for (UINT i = 0; ppt && i < cPoints; ++i) {
        ppt[i].x += dx;
        ppt[i].y += dy;
    }
    return MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy));
}

// Grows a client rectangle to the window rectangle around it, using a temporary record that
// carries just the styles. With insets of 8, 31, 8 and 8, (0, 0, 200, 100) becomes (-8, -31, 208,
// 108).
BOOL AdjustWindowRectEx(LPRECT prc, DWORD dwStyle, BOOL bMenu, DWORD dwExStyle)
{
    if (!prc)
        return FALSE;
    WindowData w;
    // Scroll bars are masked out because this API leaves their space to the caller.
    w.dwStyle = dwStyle & ~(WS_VSCROLL | WS_HSCROLL);
    w.dwExStyle = dwExStyle;
    // NonClientInsets merely compares the menu with null, so this made-up handle is never used as
    // a menu.
    w.hMenu = bMenu ? reinterpret_cast<HMENU>(1) : nullptr;
    const CRect rcInsets = lumora::ui::NonClientInsets(w);
    prc->left -= rcInsets.left;
    prc->top -= rcInsets.top;
    prc->right += rcInsets.right;
    prc->bottom += rcInsets.bottom;
    return TRUE;
}

BOOL AdjustWindowRect(LPRECT prc, DWORD dwStyle, BOOL bMenu) { return AdjustWindowRectEx(prc, dwStyle, bMenu, 0); }

// Other calls here that move, size, show or hide a window come through this one. The order is: ask
// the window, apply the rectangle, then the z-order, the frame and visibility, and finally report.
// The messages sent on the way can destroy the window, hence the repeated checks.
BOOL SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int x, int y, int cx, int cy, UINT uFlags)
{
    WindowData* p = Lookup(hWnd);
    if (!p || hWnd == GetDesktopWindow())
        return FALSE;
    lumora::ui::DispatchScope scope;
    WINDOWPOS wp{hWnd, hWndInsertAfter, x, y, cx, cy, uFlags};
    // The current values stand in for the ignored arguments, so the later comparison finds no move
    // or no resize.
    if (uFlags & SWP_NOMOVE) {
        wp.x = p->rcWindow.left;
        wp.y = p->rcWindow.top;
    }
    if (uFlags & SWP_NOSIZE) {
        wp.cx = p->rcWindow.Width();
        wp.cy = p->rcWindow.Height();
    }
    wp.cx = std::max(0, wp.cx);
    wp.cy = std::max(0, wp.cy);
    // The handler may edit wp, and the position, size and insertion point are taken from it
    // afterwards. A call that just shows or hides does not ask.
    if (!(uFlags & SWP_NOSENDCHANGING) && (uFlags & (SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER)) != (SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER))
        SendMessageW(hWnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp));
    p = Lookup(hWnd);
    if (!p)
        return FALSE;
    // Read after the message, since the handler may itself have moved the window.
    const CRect rcOld = p->rcWindow;
    const CRect rcNew(wp.x, wp.y, wp.x + wp.cx, wp.y + wp.cy);
    const bool bMoved = rcNew.TopLeft() != rcOld.TopLeft();
    const bool bSized = rcNew.Size() != rcOld.Size();
    const bool bChild = (p->dwStyle & WS_CHILD) != 0;
    if (bMoved || bSized) {
        // The parent has to repaint the place the child leaves, so this happens while the old
        // rectangle is still known.
        if (bChild && (p->dwStyle & WS_VISIBLE) && !(uFlags & SWP_NOREDRAW))
            if (WindowData* pParent = Lookup(p->hParent))
                lumora::ui::InvalidateScreenArea(*pParent, rcOld);
        p->rcWindow = rcNew;
        if (!bChild)
            lumora::ui::EnsureBackBuffer(*p);
        // SWP_NOREDRAW is honoured for children alone; a resized top-level window has a new buffer
        // that lacks the old pixels.
        if (!(uFlags & SWP_NOREDRAW) || !bChild)
            RedrawWindow(hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    }
    if (!(uFlags & SWP_NOZORDER)) {
        WindowData* pParent = Lookup(p->hParent);
        // A copy of the order shows whether the move changed anything, so raising a child that is
        // already on top costs no repaint.
        const std::vector<HWND> arrBefore = pParent ? pParent->arrChildren : std::vector<HWND>();
        lumora::wndgeom::MoveInZOrder(*p, wp.hwndInsertAfter);
        // A child raised over its siblings shows again what they covered of it and its children.
        if (bChild && pParent && (p->dwStyle & WS_VISIBLE) && !(uFlags & SWP_NOREDRAW) && pParent->arrChildren != arrBefore)
            RedrawWindow(hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    }
    if (uFlags & SWP_FRAMECHANGED) {
        if (!(p->dwStyle & WS_CHILD))
            lumora::ui::EnsureBackBuffer(*p);
        RedrawWindow(hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    }
    // Visibility comes after the geometry, so a window appears at its final place and size.
    if (uFlags & SWP_SHOWWINDOW)
        lumora::wndgeom::SetVisibleBit(hWnd, true);
    else if (uFlags & SWP_HIDEWINDOW)
        lumora::wndgeom::SetVisibleBit(hWnd, false);
    // Hiding can run code that destroys the window, so p is not used from here on. The call still
    // counts as done.
    if (!IsWindow(hWnd))
        return TRUE;
    if (!(uFlags & SWP_NOACTIVATE) && !bChild && (uFlags & SWP_SHOWWINDOW))
        SetActiveWindow(hWnd);
    // The flags report what really happened: a move to the same position goes out with SWP_NOMOVE.
    wp.flags = uFlags | (bMoved ? 0 : SWP_NOMOVE) | (bSized ? 0 : SWP_NOSIZE);
    if (bMoved || bSized || (uFlags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW | SWP_FRAMECHANGED)) || !(uFlags & SWP_NOZORDER))
        SendMessageW(hWnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&wp));
    return TRUE;
}

BOOL MoveWindow(HWND hWnd, int x, int y, int nWidth, int nHeight, BOOL bRepaint)
{
    return SetWindowPos(hWnd, nullptr, x, y, nWidth, nHeight,
                        SWP_NOZORDER | SWP_NOACTIVATE | (bRepaint ? 0 : SWP_NOREDRAW));
}

BOOL BringWindowToTop(HWND hWnd) { return SetWindowPos(hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

// Turns a show command into style bits and SetWindowPos calls. The result tells whether the window
// was visible before, not whether the call succeeded.
BOOL ShowWindow(HWND hWnd, int nCmdShow)
{
    WindowData* p = Lookup(hWnd);
    if (!p)
        return FALSE;
    lumora::ui::DispatchScope scope;
    const BOOL bWasVisible = (p->dwStyle & WS_VISIBLE) != 0;
    const bool bChild = (p->dwStyle & WS_CHILD) != 0;
    if (nCmdShow == SW_HIDE) {
        if (!bWasVisible)
            return FALSE;
        SendMessageW(hWnd, WM_SHOWWINDOW, FALSE, 0);
        SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return bWasVisible;
    }
    UINT nSize = SIZE_RESTORED;
    if (nCmdShow == SW_SHOWMAXIMIZED && !bChild) {
        // The normal rectangle is saved only on the way into the maximized state; a second
        // maximize would otherwise overwrite it with the maximized one.
        if (!(p->dwStyle & WS_MAXIMIZE))
            p->rcNormal = p->rcWindow;
        p->dwStyle = (p->dwStyle | WS_MAXIMIZE) & ~WS_MINIMIZE;
        const CRect rc = lumora::wndgeom::MaximizedRect(*p);
        SetWindowPos(hWnd, nullptr, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        nSize = SIZE_MAXIMIZED;
    } else if (nCmdShow == SW_MINIMIZE || nCmdShow == SW_SHOWMINIMIZED || nCmdShow == SW_SHOWMINNOACTIVE) {
        p->dwStyle = (p->dwStyle | WS_MINIMIZE) & ~WS_MAXIMIZE;
        nSize = SIZE_MINIMIZED;
    } else if (nCmdShow == SW_RESTORE && (p->dwStyle & (WS_MAXIMIZE | WS_MINIMIZE))) {
        // Read before the bits are cleared. A window that was merely minimized kept its rectangle,
        // so there is nothing to move back.
        const bool bWasMax = (p->dwStyle & WS_MAXIMIZE) != 0;
        p->dwStyle &= ~(WS_MAXIMIZE | WS_MINIMIZE);
        if (bWasMax) {
            const CRect rc = p->rcNormal;
            SetWindowPos(hWnd, nullptr, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    if (!IsWindow(hWnd))
        return bWasVisible;
    if (!bWasVisible)
        SendMessageW(hWnd, WM_SHOWWINDOW, TRUE, 0);
    // Without activation the window keeps its place in the z-order too. With it, the null
    // insertion handle equals HWND_TOP, and the window is raised.
    const bool bActivate = !bChild && nCmdShow != SW_SHOWNA && nCmdShow != SW_SHOWNOACTIVATE &&
                           nCmdShow != SW_SHOWMINNOACTIVE && nCmdShow != SW_MINIMIZE;
    SetWindowPos(hWnd, nullptr, 0, 0, 0, 0,
                 SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | (bActivate ? 0 : SWP_NOACTIVATE | SWP_NOZORDER));
    // Sent last, so the client size is that of the final rectangle.
    if (nSize != SIZE_RESTORED && IsWindow(hWnd)) {
        CRect rc;
        GetClientRect(hWnd, &rc);
        SendMessageW(hWnd, WM_SIZE, nSize, MAKELPARAM(rc.Width(), rc.Height()));
    }
    return bWasVisible;
}

// Returns whether the window was disabled before the call, so 0 can mean that it was already
// enabled.
BOOL EnableWindow(HWND hWnd, BOOL bEnable)
{
    WindowData* p = Lookup(hWnd);
    if (!p)
        return FALSE;
    const BOOL bWasDisabled = (p->dwStyle & WS_DISABLED) != 0;
    // Both sides say "enabled", so equality means there is nothing to change and no message to
    // send.
    if (bool(bEnable) == !bWasDisabled)
        return bWasDisabled;
    lumora::ui::DispatchScope scope;
    if (!bEnable) {
        // Sent while the window is still enabled, so that a drag or similar mode can end first.
        // The handler may destroy the window.
        SendMessageW(hWnd, WM_CANCELMODE, 0, 0);
        p = Lookup(hWnd);
        if (!p)
            return bWasDisabled;
        p->dwStyle |= WS_DISABLED;
        // Neither focus nor capture may stay in a disabled window, and that includes its
        // descendants.
        if (State().hFocus && lumora::ui::IsInTree(hWnd, State().hFocus))
            SetFocus(nullptr);
        if (State().hCapture && lumora::ui::IsInTree(hWnd, State().hCapture))
            ReleaseCapture();
    } else {
        p->dwStyle &= ~WS_DISABLED;
    }
    SendMessageW(hWnd, WM_ENABLE, bEnable ? TRUE : FALSE, 0);
    // A control shows its disabled look; a top-level window looks the same either way, and a
    // modal dialog's owner keeps its pixels while the dialog runs.
    p = Lookup(hWnd);
    if (p && (p->dwStyle & WS_CHILD))
        InvalidateRect(hWnd, nullptr, TRUE);
    return bWasDisabled;
}

BOOL GetWindowPlacement(HWND hWnd, WINDOWPLACEMENT* pwndpl)
{
    WindowData* p = Lookup(hWnd);
    if (!p || !pwndpl)
        return FALSE;
    pwndpl->flags = 0;
    // Maximized wins over minimized, and both win over visibility, so a hidden maximized window
    // still reports SW_SHOWMAXIMIZED.
    pwndpl->showCmd = (p->dwStyle & WS_MAXIMIZE)   ? SW_SHOWMAXIMIZED
                      : (p->dwStyle & WS_MINIMIZE) ? SW_SHOWMINIMIZED
                      : (p->dwStyle & WS_VISIBLE)  ? SW_SHOWNORMAL
                                                   : SW_HIDE;
    pwndpl->ptMinPosition = POINT{-1, -1};
    pwndpl->ptMaxPosition = POINT{-1, -1};
    pwndpl->rcNormalPosition = (p->dwStyle & (WS_MAXIMIZE | WS_MINIMIZE)) ? p->rcNormal : p->rcWindow;
    return TRUE;
}

BOOL SetWindowPlacement(HWND hWnd, const WINDOWPLACEMENT* pwndpl)
{
    WindowData* p = Lookup(hWnd);
    if (!p || !pwndpl)
        return FALSE;
    const CRect rc(pwndpl->rcNormalPosition);
    // A maximized or minimized window just remembers the rectangle for later. A normal one moves
    // at once, so if ShowWindow then maximizes it, the rectangle saved there is this same one.
    p->rcNormal = rc;
    if (!(p->dwStyle & (WS_MAXIMIZE | WS_MINIMIZE)))
        SetWindowPos(hWnd, nullptr, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(hWnd, static_cast<int>(pwndpl->showCmd));
    return TRUE;
}
