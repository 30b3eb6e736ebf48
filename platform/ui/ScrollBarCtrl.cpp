/*
 * Implements the scroll bar control: a window that holds its own range, page and position, answers
 * the SBM_ messages, and reports keys and mouse presses to its parent as WM_HSCROLL or WM_VSCROLL.
 * User input does not change the position; the parent has to set it in answer to the message. A
 * press starts in OnButtonDown, goes on through the timer or, for the thumb, through mouse moves,
 * and finishes in EndPress. Layout and drawing are shared with the bars of ordinary windows.
 */
#include "platform/ui/ScrollBarCtrl.h"

#include <algorithm>

#include "platform/gdi/Gdi.h"
#include "platform/ui/CommonControls.h"
#include "platform/ui/ControlBase.h"
#include "platform/ui/ScrollBarTrack.h"

IMPLEMENT_DYNAMIC(CScrollBar, CWnd)

namespace lumora::scrollctl {
namespace {

constexpr UINT_PTR kRepeatTimer = 1;
// Both delays are in milliseconds: a held arrow waits 400 before its first repeat, then sends
// about 20 a second.
constexpr UINT kFirstDelay = 400;
constexpr UINT kRepeatDelay = 50;

class CScrollBarImpl : public lumora::ctl::CControlBase {
protected:
    LRESULT Handle(UINT nMsg, WPARAM wParam, LPARAM lParam) override;
    void Paint(HDC hDC, const CRect& rcClient) override;

private:
    bool Vertical() const { return (Style() & SBS_VERT) != 0; }
    ui::ScrollBarParts Parts() const;
    int Along(LPARAM lParam) const { return Vertical() ? GET_Y_LPARAM(lParam) : GET_X_LPARAM(lParam); }
    void Send(UINT nCode, int nPos = 0) const;
    // Takes the fields of *psi that its mask names, keeps the position in range, and returns it.
    int SetInfo(const SCROLLINFO& si, BOOL bRedraw);
    void GetInfo(SCROLLINFO* psi) const;
    void OnKey(WPARAM nKey) const;
    void OnButtonDown(LPARAM lParam);
    void OnMouseMove(LPARAM lParam);
    void EndPress(bool bSend);

    SCROLLINFO m_si{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    int m_nPressCode = -2;  // the code of the press under way; -1 for the thumb, -2 for none
    int m_nGrip = 0;        // where on the thumb the press took it
    // Last pointer coordinate along the bar, kept for the timer, whose message carries no
    // position.
    int m_nLastAlong = 0;
    bool m_bTracking = false;
};

// A new control has the range 0 to 0, so it shows no thumb until it is given a range.
ui::ScrollBarParts CScrollBarImpl::Parts() const
{
    const bool bEnabled = ::IsWindowEnabled(m_hWnd) && m_si.nMax > m_si.nMin;
    return ui::ScrollBarLayoutOf(m_si, Vertical(), bEnabled, m_bTracking ? m_si.nTrackPos : m_si.nPos, Client());
}

// The message has room for only 16 bits of position: 70000 arrives as 4464. During a drag the
// parent can get the full value through SBM_GETSCROLLINFO with SIF_TRACKPOS.
void CScrollBarImpl::Send(UINT nCode, int nPos) const
{
    const HWND hParent = Parent();
    if (hParent)
        ::SendMessageW(hParent, Vertical() ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(nCode, static_cast<WORD>(nPos)),
                       reinterpret_cast<LPARAM>(m_hWnd));
}

int CScrollBarImpl::SetInfo(const SCROLLINFO& si, BOOL bRedraw)
{
    if (si.fMask & SIF_RANGE) {
        m_si.nMin = si.nMin;
        m_si.nMax = std::max(si.nMin, si.nMax);
    }
    if (si.fMask & SIF_PAGE)
        m_si.nPage = si.nPage;
    if (si.fMask & SIF_POS)
        m_si.nPos = si.nPos;
    // Counted in 64 bits, since a range over all of int would overflow an int. For 0 to 9 with a
    // page of 4 the last position is 9 - 3 = 6, so 8 becomes 6.
    const long long nRange = static_cast<long long>(m_si.nMax) - m_si.nMin + 1;
    m_si.nPage = static_cast<UINT>(std::min<long long>(m_si.nPage, nRange));
    const long long nMaxPos = m_si.nMax - std::max<long long>(0, static_cast<long long>(m_si.nPage) - 1);
    m_si.nPos = static_cast<int>(std::clamp<long long>(m_si.nPos, m_si.nMin, std::max<long long>(m_si.nMin, nMaxPos)));
    if (bRedraw)
        Redraw();
    return m_si.nPos;
}

void CScrollBarImpl::GetInfo(SCROLLINFO* psi) const
{
    if (psi->fMask & SIF_RANGE) {
        psi->nMin = m_si.nMin;
        psi->nMax = m_si.nMax;
    }
    if (psi->fMask & SIF_PAGE)
        psi->nPage = m_si.nPage;
    if (psi->fMask & SIF_POS)
        psi->nPos = m_si.nPos;
    if (psi->fMask & SIF_TRACKPOS)
        psi->nTrackPos = m_bTracking ? m_si.nTrackPos : m_si.nPos;
}

void CScrollBarImpl::OnKey(WPARAM nKey) const
{
    int nCode = -1;
    switch (nKey) {
    case VK_UP: case VK_LEFT: nCode = SB_LINEUP; break;
    case VK_DOWN: case VK_RIGHT: nCode = SB_LINEDOWN; break;
    case VK_PRIOR: nCode = SB_PAGEUP; break;
    case VK_NEXT: nCode = SB_PAGEDOWN; break;
    case VK_HOME: nCode = SB_TOP; break;
    case VK_END: nCode = SB_BOTTOM; break;
    default: return;
    }
    // The up and left keys share one code, as do down and right, so the keys work the same in both
    // directions of bar.
    Send(static_cast<UINT>(nCode));
    if (::IsWindow(m_hWnd))
        Send(SB_ENDSCROLL);
}

void CScrollBarImpl::OnButtonDown(LPARAM lParam)
{
    const ui::ScrollBarParts parts = Parts();
    m_nLastAlong = Along(lParam);
    const int nCode = ui::ScrollCodeAt(parts, m_nLastAlong);
    if (nCode == SB_ENDSCROLL)
        return;
    m_nPressCode = nCode;
    ::SetCapture(m_hWnd);
    if (nCode < 0) {
        // Where the thumb was taken is kept so that it does not jump to the pointer: a press at
        // 100 on a thumb that starts at 96 gives a grip of 4.
        m_nGrip = m_nLastAlong - parts.nThumbStart;
        m_si.nTrackPos = m_si.nPos;
        m_bTracking = true;
        Redraw();
        return;
    }
    Send(static_cast<UINT>(nCode));
    if (::IsWindow(m_hWnd))
        ::SetTimer(m_hWnd, kRepeatTimer, kFirstDelay, nullptr);
}

void CScrollBarImpl::OnMouseMove(LPARAM lParam)
{
    m_nLastAlong = Along(lParam);
    if (!m_bTracking)
        return;
    const int nPos = ui::ScrollPosAlong(Parts(), m_si.nMin, m_nLastAlong - m_nGrip);
    // Several pixels can stand for one position, and the parent hears only of changes.
    if (nPos == m_si.nTrackPos)
        return;
    m_si.nTrackPos = nPos;
    Redraw();
    Send(SB_THUMBTRACK, nPos);
}

void CScrollBarImpl::EndPress(bool bSend)
{
    if (m_nPressCode == -2)
        return;
    // The kind of press is saved and the state cleared before capture is released and messages go
    // out, so a nested call returns at the test above. nTrackPos is left alone, as it still holds
    // the place where the thumb was dropped.
    const bool bThumb = m_bTracking;
    m_nPressCode = -2;
    m_bTracking = false;
    ::KillTimer(m_hWnd, kRepeatTimer);
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    Redraw();
    if (!bSend)
        return;
    if (bThumb)
        Send(SB_THUMBPOSITION, m_si.nTrackPos);
    if (::IsWindow(m_hWnd))
        Send(SB_ENDSCROLL);
}

void CScrollBarImpl::Paint(HDC hDC, const CRect& rcClient)
{
    ui::DrawScrollBarParts(hDC, rcClient, Vertical(), Parts());
}

LRESULT CScrollBarImpl::Handle(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    switch (nMsg) {
    case SBM_SETPOS: {
        const int nOld = m_si.nPos;
        SCROLLINFO si{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, static_cast<int>(wParam), 0};
        SetInfo(si, static_cast<BOOL>(lParam));
        return nOld;
    }
    case SBM_GETPOS: return m_si.nPos;
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW: {
        const int nOld = m_si.nPos;
        SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE, static_cast<int>(wParam), static_cast<int>(lParam), 0, 0, 0};
        SetInfo(si, nMsg == SBM_SETRANGEREDRAW);
        return nOld;
    }
    case SBM_GETRANGE:
        if (wParam)
            *reinterpret_cast<int*>(wParam) = m_si.nMin;
        if (lParam)
            *reinterpret_cast<int*>(lParam) = m_si.nMax;
        return 0;
    case SBM_SETSCROLLINFO:
        // Returns the new position after limiting, unlike SBM_SETPOS and SBM_SETRANGE, which
        // return the old one.
        return lParam ? SetInfo(*reinterpret_cast<const SCROLLINFO*>(lParam), static_cast<BOOL>(wParam)) : 0;
    case SBM_GETSCROLLINFO:
        if (!lParam)
            return FALSE;
        GetInfo(reinterpret_cast<SCROLLINFO*>(lParam));
        return TRUE;
    // In a dialog this brings the arrow keys here instead of letting them move the focus.
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_KEYDOWN: OnKey(wParam); return 0;
    case WM_LBUTTONDOWN:
    // The class has CS_DBLCLKS, so the second of two quick presses arrives as a double click and
    // must count as a press too.
    case WM_LBUTTONDBLCLK:
        if (::GetFocus() != m_hWnd && (Style() & WS_TABSTOP))
            ::SetFocus(m_hWnd);
        OnButtonDown(lParam);
        return 0;
    case WM_MOUSEMOVE: OnMouseMove(lParam); return 0;
    case WM_LBUTTONUP: EndPress(true); return 0;
        if (reinterpret_cast<HWND>(lParam) != m_hWnd)
            EndPress(true);
        return 0;
    case WM_TIMER:
        if (wParam != kRepeatTimer || m_nPressCode < 0)
            return 0;
        // Holding an arrow or a page area repeats while the pointer stays on that part.
        if (ui::ScrollCodeAt(Parts(), m_nLastAlong) == m_nPressCode)
            Send(static_cast<UINT>(m_nPressCode));
        if (::IsWindow(m_hWnd))
            ::SetTimer(m_hWnd, kRepeatTimer, kRepeatDelay, nullptr);
        return 0;
    case WM_ENABLE:
        // Disabling the control drops a press under way without telling the parent.
        if (!wParam)
            EndPress(false);
        Redraw();
        return 0;
    // Paint fills the whole client area, so erasing first would only add flicker.
    case WM_ERASEBKGND: return TRUE;
    default: return CControlBase::Handle(nMsg, wParam, lParam);
    }
}

} // namespace
} // namespace lumora::scrollctl

// Has to run before a window of class SCROLLBAR_CLASS can be created.
void LumoraRegisterScrollBarClass()
{
    LumoraRegisterControlClass(SCROLLBAR_CLASS, CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW), nullptr,
                               lumora::ctl::MakeControl<lumora::scrollctl::CScrollBarImpl>);
}
