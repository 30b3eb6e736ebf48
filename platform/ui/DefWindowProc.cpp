// What a window does with the messages its own procedure leaves.
#include <algorithm>

#include "platform/gdi/Gdi.h"
#include "platform/ui/FrameTrack.h"
#include "platform/ui/Imm.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MenuBar.h"
#include "platform/ui/ScrollBarTrack.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WindowTable.h"

using lumora::ui::Lookup;
using lumora::ui::State;
using lumora::ui::WindowData;

namespace lumora::ui {
// Paint.cpp: the classic frame, caption, menu bar and scroll-bar areas.
void PaintNonClient(HWND hWnd);
} // namespace lumora::ui

namespace lumora::defproc {
namespace {

// Alt pressed and released with no key between opens the menu bar.
bool g_bAltAlone = false;

// Carries out SC_KEYMENU. A zero character, sent for F10 or for Alt alone, opens the bar at item
// 0; any other is looked up as a mnemonic. Alt+F comes in as WM_SYSCHAR 'f', travels as the lParam
// of SC_KEYMENU and ends here as ch. A negative index means no match, and the user hears a beep.
void KeyMenu(HWND hWnd, WCHAR ch)
{
    if (!ch) {
        lumora::ui::TrackMenuBar(hWnd, 0, lumora::ui::MenuBarEntry::Keyboard);
        return;
    }
    const int nItem = lumora::ui::FindMenuBarMnemonic(hWnd, ch);
    if (nItem < 0) {
        MessageBeep(0);
        return;
    }
    lumora::ui::TrackMenuBar(hWnd, nItem, lumora::ui::MenuBarEntry::Mnemonic);
}

LRESULT OnSetText(WindowData& w, LPCWSTR psz)
{
    w.strText = psz ? CString(psz) : CString();
    // WS_CAPTION consists of two style bits, so the whole mask is compared; a window with just
    // WS_BORDER would pass a plain nonzero test and have its frame repainted for nothing.
    if ((w.dwStyle & WS_CAPTION) == WS_CAPTION)
        RedrawWindow(w.hWnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_NOERASE);
    return TRUE;
}

LRESULT OnGetText(const WindowData& w, WPARAM cchMax, LPWSTR psz)
{
    if (!psz || cchMax == 0)
        return 0;
    // cchMax counts the terminating zero, the return value does not. With the text "Hello" and
    // cchMax 4, n is min(5, 3) = 3: the buffer gets "Hel" and a zero, and 3 is returned.
    const int n = std::min<int>(w.strText.GetLength(), static_cast<int>(cchMax) - 1);
    std::copy_n(w.strText.GetString(), n, psz);
    psz[n] = 0;
    return n;
}

LRESULT OnEraseBackground(WindowData& w, HDC hDC)
{
    HBRUSH hbr = w.pClass ? LumoraResolveBrush(w.pClass->hbrBackground) : nullptr;
    if (!hbr)
        return FALSE;
    RECT rc;
    GetClientRect(w.hWnd, &rc);
    FillRect(hDC, &rc, hbr);
    return TRUE;
}

// FALSE is returned even after a cursor has been set, because TRUE would stop a child that asked
// its parent first. A parent using this default may set its own cursor, and the child then sets
// another over it.
LRESULT OnSetCursor(WindowData& w, WPARAM wParam, LPARAM lParam)
{
    // The parent decides first; then the class cursor in the client area, the arrow elsewhere.
    if ((w.dwStyle & WS_CHILD) && w.hParent) {
        if (SendMessageW(w.hParent, WM_SETCURSOR, wParam, lParam))
            return TRUE;
    }
    // The hit code is signed: HTERROR is -2 and arrives as 65534 in the low word, so without the
    // cast to short the comparison below would miss it.
    const int nHit = static_cast<short>(LOWORD(lParam));
    if (nHit == HTCLIENT) {
        if (WindowData* p = Lookup(w.hWnd); p && p->pClass && p->pClass->hCursor) {
            SetCursor(p->pClass->hCursor);
            return FALSE;
        }
    }
    if (nHit == HTERROR)
        return FALSE;
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    return FALSE;
}

// Works in screen coordinates, from the client area outwards. Later tests rely on the earlier ones
// having returned: the scroll-bar checks look beyond one side of the client rectangle only.
LRESULT OnNcHitTest(WindowData& w, LPARAM lParam)
{
    const CPoint pt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    const CRect rcWindow = lumora::ui::ScreenWindowRect(w);
    if (!rcWindow.PtInRect(pt))
        return HTNOWHERE;
    const CRect rcClient = lumora::ui::ScreenClientRect(w);
    if (rcClient.PtInRect(pt))
        return HTCLIENT;
    const CRect rcInsets = lumora::ui::NonClientInsets(w);
    if ((w.dwStyle & WS_VSCROLL) && pt.x >= rcClient.right && pt.y >= rcClient.top && pt.y < rcClient.bottom)
        return HTVSCROLL;
    if ((w.dwStyle & WS_HSCROLL) && pt.y >= rcClient.bottom && pt.x >= rcClient.left && pt.x < rcClient.right)
        return HTHSCROLL;
    if ((w.dwStyle & WS_CAPTION) == WS_CAPTION) {
        // With a frame of 4 and a caption of 20, a window spanning 0 to 300 across has its caption
        // in rows 4 to 23 from the top. With WS_SYSMENU, the columns from 300 - 4 - 20 = 276 on
        // count as the close box.
        const int nCaption = GetSystemMetrics(SM_CYCAPTION);
        const int nFrame = rcInsets.left;
        if (pt.y >= rcWindow.top + nFrame && pt.y < rcWindow.top + nFrame + nCaption) {
            if ((w.dwStyle & WS_SYSMENU) && pt.x >= rcWindow.right - nFrame - nCaption)
                return HTCLOSE;
            return HTCAPTION;
        }
        if (!(w.dwStyle & WS_CHILD) && w.hMenu && pt.y >= rcWindow.top + nFrame + nCaption && pt.y < rcClient.top)
            return HTMENU;
    }
    // The left inset is taken as the frame thickness on all four sides. Top and bottom are tested
    // before the sides so that a point on two edges gives a corner: bTop with bLeft yields
    // HTTOPLEFT.
    if (w.dwStyle & WS_THICKFRAME) {
        const bool bLeft = pt.x < rcWindow.left + rcInsets.left;
        const bool bRight = pt.x >= rcWindow.right - rcInsets.left;
        const bool bTop = pt.y < rcWindow.top + rcInsets.left;
        const bool bBottom = pt.y >= rcWindow.bottom - rcInsets.left;
        if (bTop)
            return bLeft ? HTTOPLEFT : bRight ? HTTOPRIGHT : HTTOP;
        if (bBottom)
            return bLeft ? HTBOTTOMLEFT : bRight ? HTBOTTOMRIGHT : HTBOTTOM;
        if (bLeft)
            return HTLEFT;
        if (bRight)
            return HTRIGHT;
    }
    return HTBORDER;
}

// Sets the colours for the control's text on its device context and returns the brush for the rest
// of its surface. A scroll bar gets the button face as background colour but a brush of its own.
// The brushes belong to the system, so callers must not delete them.
HBRUSH CtlColor(UINT nMsg, HDC hDC)
{
    const bool bWindowColours = nMsg == WM_CTLCOLOREDIT || nMsg == WM_CTLCOLORLISTBOX;
    SetTextColor(hDC, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(hDC, GetSysColor(bWindowColours ? COLOR_WINDOW : COLOR_BTNFACE));
    if (nMsg == WM_CTLCOLORSCROLLBAR)
        return GetSysColorBrush(COLOR_SCROLLBAR);
    return GetSysColorBrush(bWindowColours ? COLOR_WINDOW : COLOR_BTNFACE);
}

} // namespace
} // namespace lumora::defproc

// Answers a message directly or turns it into a further one sent to a window, which can step in at
// that stage: a press on the caption becomes WM_SYSCOMMAND, and SC_CLOSE becomes WM_CLOSE. A
// handle with no window record gets 0 whatever the message.
LRESULT DefWindowProcW(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    WindowData* p = Lookup(hWnd);
    if (!p)
        return 0;
    switch (nMsg) {
    case WM_NCCREATE:
        if (lParam) {
            auto* pcs = reinterpret_cast<CREATESTRUCTW*>(lParam);
            // The name may be a resource ordinal instead of a pointer; reading that as text would
            // access a meaningless address.
            if (pcs->lpszName && !IS_INTRESOURCE(pcs->lpszName))
                p->strText = pcs->lpszName;
        }
        return TRUE;
    case WM_SETTEXT:
        return lumora::defproc::OnSetText(*p, reinterpret_cast<LPCWSTR>(lParam));
    case WM_GETTEXT:
        return lumora::defproc::OnGetText(*p, wParam, reinterpret_cast<LPWSTR>(lParam));
    case WM_GETTEXTLENGTH:
        return p->strText.GetLength();
    case WM_SETFONT:
        p->hFont = reinterpret_cast<HFONT>(wParam);
        if (LOWORD(lParam))
            InvalidateRect(hWnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(p->hFont);
    case WM_SETICON: {
        HICON& hIcon = wParam ? p->hIconBig : p->hIconSmall;
        HICON hOld = hIcon;
        hIcon = reinterpret_cast<HICON>(lParam);
        return reinterpret_cast<LRESULT>(hOld);
    }
    case WM_GETICON:
        return reinterpret_cast<LRESULT>(wParam ? p->hIconBig : p->hIconSmall);
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // The empty pair is needed: BeginPaint validates the update region, and without that
        // WM_PAINT would keep coming.
        BeginPaint(hWnd, &ps);
        EndPaint(hWnd, &ps);
        return 0;
    }
    case WM_NCPAINT:
        lumora::ui::PaintNonClient(hWnd);
        return 0;
    case WM_ERASEBKGND:
        return lumora::defproc::OnEraseBackground(*p, reinterpret_cast<HDC>(wParam));
    case WM_PRINTCLIENT:
        return 0;
    case WM_CLOSE:
        DestroyWindow(hWnd);
        return 0;
    // The hit codes from HTLEFT to HTBOTTOMRIGHT run in the same order as the WMSZ_ edges, so a
    // subtraction converts them. HTTOP gives 12 - 10 + 1 = 3, which is WMSZ_TOP; SC_SIZE | 3 is
    // sent, and WM_SYSCOMMAND takes the 3 out again as nEdge.
    case WM_NCLBUTTONDOWN:
        // A press on a scroll bar becomes the system command that tracks it.
        if (wParam == HTVSCROLL || wParam == HTHSCROLL)
            SendMessageW(hWnd, WM_SYSCOMMAND, (wParam == HTVSCROLL ? SC_VSCROLL : SC_HSCROLL) | wParam, lParam);
        else if (wParam == HTMENU)
            SendMessageW(hWnd, WM_SYSCOMMAND, SC_MOUSEMENU | HTMENU, lParam);
        else if (wParam == HTCAPTION)
            SendMessageW(hWnd, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, lParam);
        else if (static_cast<int>(wParam) >= HTLEFT && static_cast<int>(wParam) <= HTBOTTOMRIGHT)
            SendMessageW(hWnd, WM_SYSCOMMAND, SC_SIZE | (wParam - HTLEFT + WMSZ_LEFT), lParam);
        else if (wParam == HTCLOSE)
            lumora::ui::TrackCloseBox(hWnd);
        return 0;
    case WM_SYSCOMMAND:
        if (((wParam & 0xFFF0) == SC_MOVE || (wParam & 0xFFF0) == SC_SIZE) && (wParam & 0x000F)) {
            // From the mouse: the low bits say which part was pressed (the edge for SC_SIZE).
            const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            const UINT nEdge = (wParam & 0xFFF0) == SC_SIZE ? static_cast<UINT>(wParam & 0x000F) : 0;
            lumora::ui::TrackMoveSize(hWnd, nEdge, pt);
        } else if ((wParam & 0xFFF0) == SC_MOUSEMENU) {
            const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            const int nItem = lumora::ui::MenuBarItemAt(hWnd, pt);
            if (nItem >= 0)
                lumora::ui::TrackMenuBar(hWnd, nItem, lumora::ui::MenuBarEntry::Mouse);
        } else if ((wParam & 0xFFF0) == SC_KEYMENU) {
            if (GetMenu(hWnd))
                lumora::defproc::KeyMenu(hWnd, static_cast<WCHAR>(lParam));
        } else if ((wParam & 0xFFF0) == SC_VSCROLL || (wParam & 0xFFF0) == SC_HSCROLL) {
            const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            lumora::ui::TrackWindowScrollBar(hWnd, (wParam & 0xFFF0) == SC_VSCROLL ? SB_VERT : SB_HORZ, pt);
        } else if ((wParam & 0xFFF0) == SC_CLOSE)
            SendMessageW(hWnd, WM_CLOSE, 0, 0);
        else if ((wParam & 0xFFF0) == SC_MAXIMIZE)
            ShowWindow(hWnd, SW_SHOWMAXIMIZED);
        else if ((wParam & 0xFFF0) == SC_MINIMIZE)
            ShowWindow(hWnd, SW_MINIMIZE);
        else if ((wParam & 0xFFF0) == SC_RESTORE)
            ShowWindow(hWnd, SW_RESTORE);
        return 0;
    case WM_SYSKEYDOWN:
        // Another key pressed while Alt is down also comes here and clears the flag, as does an
        // auto-repeat of Alt itself. Alt down, F down, Alt up therefore leaves it false, and the
        // release opens nothing.
        lumora::defproc::g_bAltAlone = wParam == VK_MENU && !(HIWORD(lParam) & KF_REPEAT);
        // These commands go to the root window, since the focus may be in a child control. F10
        // arrives as a system key even without Alt.
        if (wParam == VK_F4 && (HIWORD(lParam) & KF_ALTDOWN))
            SendMessageW(lumora::ui::RootOf(p)->hWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
        else if (wParam == VK_F10)
            SendMessageW(lumora::ui::RootOf(p)->hWnd, WM_SYSCOMMAND, SC_KEYMENU, 0);
        return 0;
    case WM_KEYDOWN:
        lumora::defproc::g_bAltAlone = false;
        return 0;
    case WM_SYSKEYUP:
        if (wParam == VK_MENU && lumora::defproc::g_bAltAlone) {
            // Cleared before the send, which may run the whole menu tracking before it returns.
            lumora::defproc::g_bAltAlone = false;
            SendMessageW(lumora::ui::RootOf(p)->hWnd, WM_SYSCOMMAND, SC_KEYMENU, 0);
        }
        return 0;
    case WM_SYSCHAR:
        // Alt with a letter: that item of the menu bar.
        if (wParam != VK_RETURN && wParam != VK_ESCAPE && wParam != ' ')
            SendMessageW(lumora::ui::RootOf(p)->hWnd, WM_SYSCOMMAND, SC_KEYMENU, static_cast<LPARAM>(wParam));
        return 0;
    case WM_SETCURSOR:
        return lumora::defproc::OnSetCursor(*p, wParam, lParam);
    case WM_MOUSEACTIVATE:
        // The question climbs from parent to parent and the first nonzero answer wins, so a parent
        // can keep a click on its child from activating the window.
        if ((p->dwStyle & WS_CHILD) && p->hParent) {
            const LRESULT lr = SendMessageW(p->hParent, WM_MOUSEACTIVATE, wParam, lParam);
            if (lr)
                return lr;
        }
        return MA_ACTIVATE;
    case WM_NCHITTEST:
        return lumora::defproc::OnNcHitTest(*p, lParam);
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE && !(p->dwStyle & WS_MINIMIZE))
            SetFocus(hWnd);
        return 0;
    case WM_NCACTIVATE:
        // The new state is stored before the frame is invalidated, so that a repaint can find it.
        // TRUE lets a deactivation go ahead; FALSE would refuse it.
        p->bNcActive = wParam != 0;
        RedrawWindow(hWnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_NOERASE);
        return TRUE;
    case WM_WINDOWPOSCHANGED: {
        const auto* pwp = reinterpret_cast<const WINDOWPOS*>(lParam);
        if (!pwp)
            return 0;
        // The casts to WORD keep negative positions intact: -8 travels as 0xFFF8, and GET_X_LPARAM
        // turns it back into -8.
        if (!(pwp->flags & SWP_NOMOVE))
            SendMessageW(hWnd, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(pwp->x), static_cast<WORD>(pwp->y)));
        // The WM_MOVE handler may have destroyed the window, hence the second check.
        if (!(pwp->flags & SWP_NOSIZE) && IsWindow(hWnd)) {
            RECT rc;
            GetClientRect(hWnd, &rc);
            const WPARAM nKind = IsZoomed(hWnd) ? SIZE_MAXIMIZED : IsIconic(hWnd) ? SIZE_MINIMIZED : SIZE_RESTORED;
            SendMessageW(hWnd, WM_SIZE, nKind, MAKELPARAM(rc.right, rc.bottom));
        }
        return 0;
    }
    case WM_GETMINMAXINFO:
        return 0;
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        return reinterpret_cast<LRESULT>(lumora::defproc::CtlColor(nMsg, reinterpret_cast<HDC>(wParam)));
    case WM_CONTEXTMENU:
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
        // Unhandled, these climb to the parent.
        if ((p->dwStyle & WS_CHILD) && p->hParent)
            return SendMessageW(p->hParent, nMsg, wParam, lParam);
        return 0;
    case WM_IME_COMPOSITION:
    case WM_IME_CHAR:
    case WM_IME_STARTCOMPOSITION:
    case WM_IME_ENDCOMPOSITION:
    case WM_IME_SETCONTEXT:
    case WM_IME_NOTIFY:
        return LumoraDefImeProc(hWnd, nMsg, wParam, lParam);
    case WM_QUERYAFXWNDPROC:
        return 0;
    case WM_NOTIFYFORMAT:
        return 2;  // NFR_UNICODE
    default:
        return 0;
    }
}
