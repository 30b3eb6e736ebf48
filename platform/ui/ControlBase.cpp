/*
 * Gives a window control its message flow, painting and parent notifications. WndProc sees a
 * message first and passes it to the virtual Handle, whose two paint cases call the virtual Paint
 * with the control's font selected. The font is kept by DefWindowProcW, and Font reads it back
 * from there. The helpers all depend on m_hWnd, which WndProc takes from the first message it
 * receives.
 */
#include "platform/ui/ControlBase.h"

#include "platform/gdi/Gdi.h"
#include "platform/ui/SystemMetrics.h"

namespace lumora::ctl {

LRESULT CControlBase::WndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    // Set before the switch, because OnCreate, Handle and the helpers use m_hWnd while the window
    // is still being created.
    if (m_hWnd == nullptr)
        m_hWnd = hWnd;
    switch (nMsg) {
    case WM_CREATE:
        if (OnCreate(*reinterpret_cast<const CREATESTRUCTW*>(lParam)) < 0)
            return -1;
        return Handle(nMsg, wParam, lParam);
    // DefWindowProcW stores the font before Redraw and Handle run, so code reacting to the message
    // already gets the new one from Font(). The base Handle then answers 0 rather than storing it
    // a second time.
    case WM_SETFONT:
        ::DefWindowProcW(hWnd, nMsg, wParam, lParam);
        if (LOWORD(lParam))
            Redraw();
        return Handle(nMsg, wParam, lParam);
    default:
        return Handle(nMsg, wParam, lParam);
    }
}

LRESULT CControlBase::Handle(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    switch (nMsg) {
    case WM_SETFONT:
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps{};
        HDC hDC = ::BeginPaint(m_hWnd, &ps);
        if (hDC) {
            const int nSaved = ::SaveDC(hDC);
            ::SelectObject(hDC, Font());
            Paint(hDC, Client());
            ::RestoreDC(hDC, nSaved);
        }
        ::EndPaint(m_hWnd, &ps);
        return 0;
    }
    case WM_PRINTCLIENT: {
        HDC hDC = reinterpret_cast<HDC>(wParam);
        // The sender owns this DC, so the font and whatever Paint changes are undone before
        // returning.
        const int nSaved = ::SaveDC(hDC);
        ::SelectObject(hDC, Font());
        Paint(hDC, Client());
        ::RestoreDC(hDC, nSaved);
        return 0;
    }
    default:
        return ::DefWindowProcW(m_hWnd, nMsg, wParam, lParam);
    }
}

CRect CControlBase::Client() const
{
    RECT rc{};
    ::GetClientRect(m_hWnd, &rc);
    return CRect(rc);
}

HFONT CControlBase::Font() const
{
    auto hFont = reinterpret_cast<HFONT>(::DefWindowProcW(m_hWnd, WM_GETFONT, 0, 0));
    return hFont ? hFont : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}

int CControlBase::LineHeight() const
{
    HDC hDC = ::CreateCompatibleDC(nullptr);
    ::SelectObject(hDC, Font());
    TEXTMETRICW tm{};
    ::GetTextMetricsW(hDC, &tm);
    ::DeleteDC(hDC);
    // The fallback keeps layout arithmetic from working with a zero height when no metrics come
    // back.
    return tm.tmHeight > 0 ? static_cast<int>(tm.tmHeight) : 13;
}

void CControlBase::NotifyCommand(UINT nCode) const
{
    ::SendMessageW(Parent(), WM_COMMAND, MAKEWPARAM(Id(), nCode), reinterpret_cast<LPARAM>(m_hWnd));
}

LRESULT CControlBase::Notify(UINT nCode, NMHDR* pHeader) const
{
    // The three header fields are overwritten here, so a caller passing a larger structure that
    // begins with NMHDR fills in only its own extra members.
    pHeader->hwndFrom = m_hWnd;
    pHeader->idFrom = Id();
    pHeader->code = nCode;
    return ::SendMessageW(Parent(), WM_NOTIFY, pHeader->idFrom, reinterpret_cast<LPARAM>(pHeader));
}

LRESULT CControlBase::Notify(UINT nCode) const
{
    NMHDR hdr{};
    return Notify(nCode, &hdr);
}

HBRUSH CControlBase::ParentColours(HDC hDC, UINT nCtlColorMsg) const
{
    HWND hParent = Parent();
    HBRUSH hbr = nullptr;
    if (hParent)
        hbr = reinterpret_cast<HBRUSH>(
            ::SendMessageW(hParent, nCtlColorMsg, reinterpret_cast<WPARAM>(hDC), reinterpret_cast<LPARAM>(m_hWnd)));
    if (hbr)
        return hbr;
    // Reached without a parent or when it answers no brush; list boxes and edits then get window
    // colours, other controls button colours. The system owns the returned brush, so callers must
    // not delete it.
    const bool bWindow = nCtlColorMsg == WM_CTLCOLORLISTBOX || nCtlColorMsg == WM_CTLCOLOREDIT;
    ::SetTextColor(hDC, ::GetSysColor(bWindow ? COLOR_WINDOWTEXT : COLOR_BTNTEXT));
    ::SetBkColor(hDC, ::GetSysColor(bWindow ? COLOR_WINDOW : COLOR_BTNFACE));
    return ::GetSysColorBrush(bWindow ? COLOR_WINDOW : COLOR_BTNFACE);
}

void FillSolid(HDC hDC, const RECT& rc, COLORREF cr)
{
    HBRUSH hbr = ::CreateSolidBrush(cr);
    ::FillRect(hDC, &rc, hbr);
    ::DeleteObject(hbr);
}

void FrameSolid(HDC hDC, const RECT& rc, COLORREF cr)
{
    HBRUSH hbr = ::CreateSolidBrush(cr);
    ::FrameRect(hDC, &rc, hbr);
    ::DeleteObject(hbr);
}

CRect Draw3DBorder(HDC hDC, const CRect& rc, bool bSunken)
{
    // BF_ADJUST makes DrawEdge shrink the copy: (0, 0, 100, 20) comes back as (2, 2, 98, 18).
    CRect rcEdge = rc;
    ::DrawEdge(hDC, &rcEdge, bSunken ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_ADJUST);
    return rcEdge;
}

void DrawLabel(HDC hDC, const CString& str, CRect rc, UINT nFormat, COLORREF cr)
{
    if (str.IsEmpty() || rc.IsRectEmpty())
        return;
    const int nOldMode = ::SetBkMode(hDC, TRANSPARENT);
    const COLORREF crOld = ::SetTextColor(hDC, cr);
    RECT r = rc;
    ::DrawTextW(hDC, str.GetString(), str.GetLength(), &r, nFormat);
    ::SetTextColor(hDC, crOld);
    ::SetBkMode(hDC, nOldMode);
}

int TextWidth(HDC hDC, const CString& str)
{
    SIZE sz{};
    ::GetTextExtentPoint32W(hDC, str.GetString(), str.GetLength(), &sz);
    return sz.cx;
}

} // namespace lumora::ctl
