// CWnd: styles, the window tree, geometry, text, painting, scroll bars, menus and the
// handlers that reflect a child's messages back to it.
#include "platform/ui/Wnd.h"

#include <algorithm>
#include <vector>

#include "platform/base/MessageBox.h"
#include "platform/ui/SystemMetrics.h"

// ---- CWnd: styles, tree, geometry ----------------------------------------------------------------------

BOOL CWnd::ModifyStyle(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    // Bits are removed before others are added, so a bit named in both masks ends up set. With
    // style 0x5, removing 0x4 and adding 0x2 gives 0x3.
    const DWORD dwStyle = static_cast<DWORD>(::GetWindowLongPtrW(hWnd, GWL_STYLE));
    const DWORD dwNew = (dwStyle & ~dwRemove) | dwAdd;
    // FALSE means the style already had the wanted value, not that a call failed; nothing is
    // written or repositioned then.
    if (dwStyle == dwNew)
        return FALSE;
    ::SetWindowLongPtrW(hWnd, GWL_STYLE, static_cast<LONG_PTR>(dwNew));
    // The caller's flags, such as SWP_FRAMECHANGED, are added to a set that holds size, place,
    // order and activation still. With zero the call is skipped, so a changed border is not
    // recalculated here.
    if (nFlags)
        ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

BOOL CWnd::ModifyStyleEx(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    const DWORD dwStyle = static_cast<DWORD>(::GetWindowLongPtrW(hWnd, GWL_EXSTYLE));
    const DWORD dwNew = (dwStyle & ~dwRemove) | dwAdd;
    if (dwStyle == dwNew)
        return FALSE;
    ::SetWindowLongPtrW(hWnd, GWL_EXSTYLE, static_cast<LONG_PTR>(dwNew));
    // As in ModifyStyle, a caller that changes the window's edge must pass SWP_FRAMECHANGED for
    // the new frame to be worked out.
    if (nFlags)
        ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags) { return ModifyStyle(m_hWnd, dwRemove, dwAdd, nFlags); }
BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags) { return ModifyStyleEx(m_hWnd, dwRemove, dwAdd, nFlags); }

// A child window has no owner in the Win32 sense, so GW_OWNER gives null for it and its parent
// stands in.
CWnd* CWnd::GetOwner() const { return FromHandle(::GetWindow(m_hWnd, GW_OWNER) ? ::GetWindow(m_hWnd, GW_OWNER) : ::GetParent(m_hWnd)); }

void CWnd::SetOwner(CWnd* pOwnerWnd)
{
    // On a top-level window GWLP_HWNDPARENT sets the owner, not the parent. A child is left alone
    // without any report to the caller.
    if (!(GetStyle() & WS_CHILD))
        ::SetWindowLongPtrW(m_hWnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(SafeHwnd(pOwnerWnd)));
}

CWnd* CWnd::GetTopLevelParent() const
{
    HWND h = m_hWnd;
    // Climbs until a window lacks WS_CHILD. A window that is not a child is its own answer, and a
    // null handle ends the loop at once.
    while (h && (::GetWindowLongPtrW(h, GWL_STYLE) & WS_CHILD))
        h = ::GetParent(h);
    return FromHandle(h);
}

CWnd* CWnd::GetParentOwner() const
{
    HWND h = m_hWnd;
    while (h && (::GetWindowLongPtrW(h, GWL_STYLE) & WS_CHILD))
        h = ::GetParent(h);
    // From the top-level window one more GetParent gives the owner if that window is an owned
    // popup, and null if it has none.
    return FromHandle(h ? ::GetParent(h) : nullptr);
}

CWnd* CWnd::GetTopLevelOwner() const
{
    HWND h = GetTopLevelParent()->GetSafeHwnd();
    // Follows the owners to the end of the chain: a dialog owned by a dialog owned by a frame
    // gives the frame.
    for (HWND hOwner = ::GetWindow(h, GW_OWNER); hOwner; hOwner = ::GetWindow(h, GW_OWNER))
        h = hOwner;
    return FromHandle(h);
}

// A RECT is four LONGs in the order left, top, right, bottom, so it can be read as two POINTs;
// each corner is converted by itself.
void CWnd::ClientToScreen(LPRECT prc) const
{
    ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(prc));
    ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(prc) + 1);
}

void CWnd::ScreenToClient(LPRECT prc) const
{
    ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(prc));
    ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(prc) + 1);
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
{
    // &wndTop and friends are passed as pointers whose value is the special handle.
    HWND hAfter = reinterpret_cast<HWND>(const_cast<CWnd*>(pWndInsertAfter));
    // HWND_TOP, HWND_BOTTOM, HWND_TOPMOST and HWND_NOTOPMOST are 0, 1, -1 and -2. Values in that
    // range must not be dereferenced; a null pointer therefore means HWND_TOP.
    const auto nValue = reinterpret_cast<INT_PTR>(pWndInsertAfter);
    if (nValue > 2 || nValue < -2)
        hAfter = pWndInsertAfter->m_hWnd;
    return ::SetWindowPos(m_hWnd, hAfter, x, y, cx, cy, nFlags);
}

void CWnd::CenterWindow(CWnd* pAlternateOwner)
{
    const DWORD dwStyle = GetStyle();
    HWND hCenter = SafeHwnd(pAlternateOwner);
    CRect rcArea;
    CRect rcCenter;
    // A child is centred in its parent's client area, whatever pAlternateOwner says. Both
    // rectangles are then in the parent's client coordinates, which SetWindowPos expects for a
    // child.
    if (dwStyle & WS_CHILD) {
        HWND hParent = ::GetParent(m_hWnd);
        ::GetClientRect(hParent, &rcArea);
        ::GetClientRect(hParent, &rcCenter);
    } else {
        if (!hCenter)
            hCenter = ::GetWindow(m_hWnd, GW_OWNER);
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rcArea, 0);
        // A hidden or minimised owner gives no useful place to centre on, so the work area takes
        // its part.
        if (hCenter && ::IsWindowVisible(hCenter) && !::IsIconic(hCenter))
            ::GetWindowRect(hCenter, &rcCenter);
        else
            rcCenter = rcArea;
    }
    CRect rcDlg;
    // These are screen coordinates even for a child, but the code below uses just the width and
    // height, so they need no conversion.
    GetWindowRect(&rcDlg);
    int x = (rcCenter.left + rcCenter.right) / 2 - rcDlg.Width() / 2;
    int y = (rcCenter.top + rcCenter.bottom) / 2 - rcDlg.Height() / 2;
    // Kept inside the area where it fits.
    if (x + rcDlg.Width() > rcArea.right)
        x = rcArea.right - rcDlg.Width();
    // The left and top tests come last so that a window too big for the area keeps its top left
    // corner in view. With an area from 0 to 800 and a width of 1000, x goes from -100 to -200 and
    // then to 0.
    if (x < rcArea.left)
        x = rcArea.left;
    if (y + rcDlg.Height() > rcArea.bottom)
        y = rcArea.bottom - rcDlg.Height();
    if (y < rcArea.top)
        y = rcArea.top;
    ::SetWindowPos(m_hWnd, nullptr, x, y, -1, -1, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Grows a client rectangle in place to the window rectangle for the current styles. The FALSE says
// there is no menu, so the height of a menu bar is not counted.
void CWnd::CalcWindowRect(LPRECT pClientRect, UINT)
{
    ::AdjustWindowRectEx(pClientRect, GetStyle(), FALSE, GetExStyle());
}

// ---- CWnd: text, fonts, dialog items ---------------------------------------------------------------

void CWnd::GetWindowText(CString& rString) const
{
    const int nLength = GetWindowTextLength();
    // One more character leaves room for the terminator, and the zero fill makes the result an
    // empty string if nothing is copied.
    std::vector<WCHAR> buf(static_cast<size_t>(std::max(0, nLength)) + 1, 0);
    ::GetWindowTextW(m_hWnd, buf.data(), nLength + 1);
    rString = buf.data();
}

int CWnd::GetDlgItemText(int nID, CString& rString) const
{
    // Emptied first, so a missing control leaves an empty string and a return of 0 rather than the
    // caller's old text.
    rString.Empty();
    HWND h = ::GetDlgItem(m_hWnd, nID);
    if (!h)
        return 0;
    const int nLength = ::GetWindowTextLengthW(h);
    std::vector<WCHAR> buf(static_cast<size_t>(std::max(0, nLength)) + 1, 0);
    ::GetWindowTextW(h, buf.data(), nLength + 1);
    rString = buf.data();
    return rString.GetLength();
}

void CWnd::SetFont(CFont* pFont, BOOL bRedraw)
{
    // A null pFont sends a null handle, which tells a control to go back to the system font.
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(pFont ? pFont->m_hObject : nullptr), bRedraw);
}

CFont* CWnd::GetFont() const { return CFont::FromHandle(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT))); }

int CWnd::GetCheckedRadioButton(int nIDFirst, int nIDLast) const
{
    // Both ends of the id range are included and the lowest checked id wins; 0 means that no
    // button is checked.
    for (int n = nIDFirst; n <= nIDLast; ++n)
        if (IsDlgButtonChecked(n))
            return n;
    return 0;
}

// ---- CWnd: painting, caret, scroll bars, menus --------------------------------------------------------

int CWnd::ReleaseDC(CDC* pDC)
{
    if (!pDC)
        return 0;
    // The handle is read before Detach, which makes the object give it up. A DC from GetDC has to
    // go back through ReleaseDC with the same window.
    HDC hDC = pDC->m_hDC;
    pDC->Detach();
    return ::ReleaseDC(m_hWnd, hDC);
}

CPoint CWnd::GetCaretPos()
{
    // The point is in the client coordinates of the window that holds the caret, which need not be
    // this one.
    CPoint pt;
    ::GetCaretPos(&pt);
    return pt;
}

BOOL CWnd::GetScrollInfo(int nBar, LPSCROLLINFO psi, UINT nMask)
{
    // Win32 refuses a SCROLLINFO without its size, so size and mask are filled in here over
    // whatever the caller had put there.
    psi->cbSize = sizeof(SCROLLINFO);
    psi->fMask = nMask;
    return ::GetScrollInfo(m_hWnd, nBar, psi);
}

int CWnd::GetScrollLimit(int nBar)
{
    SCROLLINFO si{};
    if (!GetScrollInfo(nBar, &si, SIF_RANGE | SIF_PAGE))
        return 0;
    int nLimit = si.nMax;
    // The thumb's page takes up the end of the range: with a maximum of 99 and a page of 10 the
    // last position is 99 - 9 = 90. A page of 0 or 1 leaves the maximum as it is.
    if (si.nPage > 1)
        nLimit -= static_cast<int>(si.nPage) - 1;
    return nLimit;
}

CMenu* CWnd::GetMenu() const { return CMenu::FromHandle(::GetMenu(m_hWnd)); }
// A null pMenu takes the window's menu away.
BOOL CWnd::SetMenu(CMenu* pMenu) { return ::SetMenu(m_hWnd, pMenu ? pMenu->m_hMenu : nullptr); }
void CWnd::DrawMenuBar() { ::DrawMenuBar(m_hWnd); }

int CWnd::MessageBox(LPCWSTR pszText, LPCWSTR pszCaption, UINT nType)
{
    // A null caption is replaced by the application's, while an empty one is kept. The local
    // string holds the text for as long as the box is open.
    const CString strCaption = pszCaption ? CString(pszCaption) : LumoraGetMessageBoxCaption();
    return ::MessageBox(m_hWnd, pszText, strCaption, nType);
}

// ---- CWnd: reflected handlers ----------------------------------------------------------------------------

void CWnd::OnHScroll(UINT, UINT, CScrollBar* pScrollBar)
{
    // The scroll bar gets the message first, and Default runs if it does not take it. A null
    // pointer means the window's own bar, which has no control to ask.
    if (pScrollBar && ReflectLastMsg(reinterpret_cast<CWnd*>(pScrollBar)->m_hWnd))
        return;
    Default();
}

void CWnd::OnVScroll(UINT, UINT, CScrollBar* pScrollBar)
{
    if (pScrollBar && ReflectLastMsg(reinterpret_cast<CWnd*>(pScrollBar)->m_hWnd))
        return;
    Default();
}

HBRUSH CWnd::OnCtlColor(CDC*, CWnd* pWnd, UINT)
{
    // The control's answer is the background brush itself, so it has to travel back through
    // lResult and be returned in place of Default's.
    LRESULT lResult = 0;
    if (pWnd && ReflectLastMsg(pWnd->m_hWnd, &lResult))
        return reinterpret_cast<HBRUSH>(lResult);
    return reinterpret_cast<HBRUSH>(Default());
}

void CWnd::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT pDrawItemStruct)
{
    // For a menu item hwndItem holds the menu's handle, not a window's, and the control id is 0,
    // so the item is drawn by the menu object.
    if (pDrawItemStruct && pDrawItemStruct->CtlType == ODT_MENU && nIDCtl == 0) {
        if (CMenu* pMenu = CMenu::FromHandle(reinterpret_cast<HMENU>(pDrawItemStruct->hwndItem))) {
            pMenu->DrawItem(pDrawItemStruct);
            return;
        }
    }
    if (pDrawItemStruct && ReflectLastMsg(pDrawItemStruct->hwndItem))
        return;
    Default();
}

void CWnd::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT pMeasureItemStruct)
{
    // This record carries no window handle, unlike the one for drawing, so the control is looked
    // up by its id. Menu items go straight to Default.
    if (pMeasureItemStruct && pMeasureItemStruct->CtlType != ODT_MENU && nIDCtl != 0) {
        if (ReflectLastMsg(::GetDlgItem(m_hWnd, nIDCtl)))
            return;
    }
    Default();
}
