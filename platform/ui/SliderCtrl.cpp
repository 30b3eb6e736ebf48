/*
 * Implements the trackbar: a window object that keeps the range, position, ticks and sizes, and a
 * thin wrapper class that creates such a window. Messages arrive in Handle, which reads or changes
 * that state; key and mouse moves also go on to the parent through Notify. Offset and
 * PosFromOffset translate between positions and pixels along the axis, and painting, hit testing
 * and dragging share them so that they agree. The window class has to be registered before a
 * control is created.
 */
#include "platform/ui/SliderCtrl.h"

#include <algorithm>

#include "platform/gdi/Gdi.h"
#include "platform/ui/CommonControls.h"
#include "platform/ui/ControlBase.h"
#include "platform/ui/SystemMetrics.h"

IMPLEMENT_DYNAMIC(CSliderCtrl, CWnd)

namespace lumora::slider {
namespace {

// Leaves room at both ends of the channel for the thumb, which reaches 5 pixels to either side of
// its centre.
constexpr int kChannelMargin = 8;
constexpr int kThumbWidth = 11;
constexpr int kDefaultThumbLength = 20;
constexpr int kTickLength = 3;

class CSliderImpl : public lumora::ctl::CControlBase {
protected:
    LRESULT Handle(UINT nMsg, WPARAM wParam, LPARAM lParam) override;
    void Paint(HDC hDC, const CRect& rcClient) override;

private:
    bool IsVertical() const { return (Style() & TBS_VERT) != 0; }
    // An inverted range, with the maximum below the minimum, gives the minimum; std::clamp itself
    // needs its bounds in order.
    int Clamp(int nPos) const { return std::clamp(nPos, m_nMin, std::max(m_nMin, m_nMax)); }
    // Along the slider's axis: the channel's first and last pixel position.
    int ChannelStart() const { return kChannelMargin; }
    int ChannelEnd() const { return std::max(ChannelStart() + 1, (IsVertical() ? Client().Height() : Client().Width()) - kChannelMargin); }
    // Maps a position to a pixel by proportion, rounded to the nearest. In a client 216 pixels
    // long the channel runs from 8 to 208, so with range 0 to 100 position 25 lands at 8 + 200 *
    // 25 / 100 = 58. An empty or inverted range has no proportion to take, so everything sits at
    // the start.
    int Offset(int nPos) const
    {
        if (m_nMax <= m_nMin)
            return ChannelStart();
        return ChannelStart() + MulDiv(ChannelEnd() - ChannelStart(), nPos - m_nMin, m_nMax - m_nMin);
    }
    // The inverse of Offset: pixel 58 in that example gives 100 * 50 / 200 = 25. Pixels beyond the
    // channel are clamped to the ends of the range.
    int PosFromOffset(int n) const
    {
        if (ChannelEnd() <= ChannelStart())
            return m_nMin;
        return Clamp(m_nMin + MulDiv(n - ChannelStart(), m_nMax - m_nMin, ChannelEnd() - ChannelStart()));
    }
    CRect ChannelRect() const;
    CRect ThumbRect() const;
    void Notify(UINT nCode) const;
    void MoveBy(UINT nCode, int nDelta);
    bool IsOwnKey(UINT nVirtKey) const;
    void OnKey(UINT nVirtKey);

    int m_nMin = 0;
    int m_nMax = 100;
    int m_nPos = 0;
    int m_nLine = 1;
    int m_nPage = 20;
    int m_nSelStart = 0;
    int m_nSelEnd = 0;
    int m_nTicFreq = 1;
    int m_nThumbLength = kDefaultThumbLength;
    // Holds the ticks set by TBM_SETTIC, in ascending order; the two at the ends of the range are
    // added when counting and painting.
    std::vector<int> m_arrTics;
    // Set between button press and release: m_bDragging when the thumb was hit, m_bPaging when the
    // press was beside it.
    bool m_bDragging = false;
    bool m_bPaging = false;
};

CRect CSliderImpl::ChannelRect() const
{
    // Centres the four-pixel channel on the thumb, which starts 2 pixels in: a thumb length of 20
    // gives centre 12 and a channel from 10 to 14.
    const int nCentre = 2 + m_nThumbLength / 2;
    if (IsVertical())
        return CRect(nCentre - 2, ChannelStart(), nCentre + 2, ChannelEnd());
    return CRect(ChannelStart(), nCentre - 2, ChannelEnd(), nCentre + 2);
}

CRect CSliderImpl::ThumbRect() const
{
    const int n = Offset(m_nPos);
    if (IsVertical())
        return CRect(2, n - kThumbWidth / 2, 2 + m_nThumbLength, n - kThumbWidth / 2 + kThumbWidth);
    return CRect(n - kThumbWidth / 2, 2, n - kThumbWidth / 2 + kThumbWidth, 2 + m_nThumbLength);
}

// Only the two thumb codes carry the position, cut to 16 bits; for the other codes, or a wider
// range, the parent has to ask with TBM_GETPOS.
void CSliderImpl::Notify(UINT nCode) const
{
    const bool bWithPos = nCode == TB_THUMBTRACK || nCode == TB_THUMBPOSITION;
    ::SendMessageW(Parent(), IsVertical() ? WM_VSCROLL : WM_HSCROLL,
                   MAKEWPARAM(nCode, bWithPos ? static_cast<WORD>(m_nPos) : 0), reinterpret_cast<LPARAM>(m_hWnd));
}

void CSliderImpl::MoveBy(UINT nCode, int nDelta)
{
    // TB_TOP and TB_BOTTOM jump to the ends and ignore nDelta. The new position is stored before
    // the parent is told, so a TBM_GETPOS from its handler already sees it. The parent is told
    // even when the position did not change.
    const int nNew = nCode == TB_TOP ? m_nMin : nCode == TB_BOTTOM ? m_nMax : Clamp(m_nPos + nDelta);
    m_nPos = nNew;
    Redraw();
    Notify(nCode);
}

// Has to list the same keys as OnKey, so that a key that moves the thumb also ends its move on
// release.
bool CSliderImpl::IsOwnKey(UINT n) const
{
    return n == VK_LEFT || n == VK_RIGHT || n == VK_UP || n == VK_DOWN || n == VK_PRIOR || n == VK_NEXT ||
           n == VK_HOME || n == VK_END;
}

void CSliderImpl::OnKey(UINT nVirtKey)
{
    switch (nVirtKey) {
    case VK_LEFT: case VK_UP: MoveBy(TB_LINEUP, -m_nLine); break;
    case VK_RIGHT: case VK_DOWN: MoveBy(TB_LINEDOWN, m_nLine); break;
    case VK_PRIOR: MoveBy(TB_PAGEUP, -m_nPage); break;
    case VK_NEXT: MoveBy(TB_PAGEDOWN, m_nPage); break;
    case VK_HOME: MoveBy(TB_TOP, 0); break;
    case VK_END: MoveBy(TB_BOTTOM, 0); break;
    default: break;
    }
}

LRESULT CSliderImpl::Handle(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    const int nValue = static_cast<int>(lParam);
    // The coordinates are signed, as a captured mouse can be left of or above the client area.
    const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (nMsg) {
    case TBM_GETPOS: return m_nPos;
    case TBM_SETPOS: m_nPos = Clamp(nValue); if (wParam) Redraw(); return 0;
    case TBM_GETRANGEMIN: return m_nMin;
    case TBM_GETRANGEMAX: return m_nMax;
    // Both limits come packed as signed 16-bit halves; the separate minimum and maximum messages
    // take full ints.
    case TBM_SETRANGE:
        m_nMin = static_cast<short>(LOWORD(lParam));
        m_nMax = static_cast<short>(HIWORD(lParam));
        m_nPos = Clamp(m_nPos);
        if (wParam) Redraw();
        return 0;
    case TBM_SETRANGEMIN: m_nMin = nValue; m_nPos = Clamp(m_nPos); if (wParam) Redraw(); return 0;
    case TBM_SETRANGEMAX: m_nMax = nValue; m_nPos = Clamp(m_nPos); if (wParam) Redraw(); return 0;
    case TBM_SETLINESIZE: { const int n = m_nLine; m_nLine = nValue; return n; }
    case TBM_GETLINESIZE: return m_nLine;
    case TBM_SETPAGESIZE: { const int n = m_nPage; m_nPage = nValue; return n; }
    case TBM_GETPAGESIZE: return m_nPage;
    case TBM_SETTIC:
        if (nValue < m_nMin || nValue > m_nMax)
            return FALSE;
        m_arrTics.push_back(nValue);
        std::sort(m_arrTics.begin(), m_arrTics.end());
        return TRUE;
    case TBM_GETTIC: return static_cast<size_t>(wParam) < m_arrTics.size() ? m_arrTics[wParam] : -1;
    case TBM_CLEARTICS: m_arrTics.clear(); if (wParam) Redraw(); return 0;
    // Kept at 1 or more, since the tick count divides by it and the painting loop steps by it.
    case TBM_SETTICFREQ: m_nTicFreq = std::max(1, static_cast<int>(wParam)); Redraw(); return 0;
    case TBM_GETNUMTICS:
        if (Style() & TBS_NOTICKS)
            return 0;
        // Counts both ends. Range 0 to 100 at frequency 30 has ticks at 0, 30, 60, 90 and 100: 100
        // / 30 + 1 = 4, plus 1 because the last full step falls short of the end.
        if (Style() & TBS_AUTOTICKS)
            return (m_nMax - m_nMin) / m_nTicFreq + 1 + (((m_nMax - m_nMin) % m_nTicFreq) ? 1 : 0);
        return static_cast<LRESULT>(m_arrTics.size()) + 2;
    case TBM_GETTICPOS:
        return static_cast<size_t>(wParam) < m_arrTics.size() ? Offset(m_arrTics[wParam]) : -1;
    case TBM_SETSEL: m_nSelStart = static_cast<short>(LOWORD(lParam)); m_nSelEnd = static_cast<short>(HIWORD(lParam)); if (wParam) Redraw(); return 0;
    case TBM_SETSELSTART: m_nSelStart = nValue; if (wParam) Redraw(); return 0;
    case TBM_SETSELEND: m_nSelEnd = nValue; if (wParam) Redraw(); return 0;
    case TBM_GETSELSTART: return m_nSelStart;
    case TBM_GETSELEND: return m_nSelEnd;
    case TBM_CLEARSEL: m_nSelStart = m_nSelEnd = 0; if (wParam) Redraw(); return 0;
    case TBM_GETTHUMBRECT: if (lParam) *reinterpret_cast<RECT*>(lParam) = ThumbRect(); return 0;
    case TBM_GETCHANNELRECT: if (lParam) *reinterpret_cast<RECT*>(lParam) = ChannelRect(); return 0;
    case TBM_SETTHUMBLENGTH: m_nThumbLength = std::max(4, static_cast<int>(wParam)); Redraw(); return 0;
    case TBM_GETTHUMBLENGTH: return m_nThumbLength;
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_KEYDOWN: OnKey(static_cast<UINT>(wParam)); return 0;
    case WM_KEYUP:
        if (IsOwnKey(static_cast<UINT>(wParam)))
            Notify(TB_ENDTRACK);
        return 0;
    case WM_LBUTTONDOWN: {
        // A focus handler may destroy this window, so its handle is copied first and checked
        // before any member is used again.
        HWND hWnd = m_hWnd;
        ::SetFocus(hWnd);
        if (!::IsWindow(hWnd))
            return 0;
        ::SetCapture(hWnd);
        if (ThumbRect().PtInRect(pt)) {
            m_bDragging = true;
            return 0;
        }
        const int nAt = IsVertical() ? pt.y : pt.x;
        m_bPaging = true;
        if (nAt < Offset(m_nPos))
            MoveBy(TB_PAGEUP, -m_nPage);
        else
            MoveBy(TB_PAGEDOWN, m_nPage);
        return 0;
    }
    case WM_MOUSEMOVE:
        if (m_bDragging) {
            const int nNew = PosFromOffset(IsVertical() ? pt.y : pt.x);
            if (nNew != m_nPos) {
                m_nPos = nNew;
                Redraw();
                Notify(TB_THUMBTRACK);
            }
        }
        return 0;
    case WM_LBUTTONUP: {
        // Remembered now, because the flags are cleared before ReleaseCapture, whose
        // WM_CAPTURECHANGED would clear them too.
        const bool bTracking = m_bDragging || m_bPaging;
        if (m_bDragging)
            Notify(TB_THUMBPOSITION);
        if (bTracking)
            Notify(TB_ENDTRACK);
        m_bDragging = m_bPaging = false;
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        // The end of a drag or click is told once the capture is gone.
        if (bTracking) {
            NMHDR nm{m_hWnd, static_cast<UINT_PTR>(::GetDlgCtrlID(m_hWnd)), NM_RELEASEDCAPTURE};
            ::SendMessageW(Parent(), WM_NOTIFY, nm.idFrom, reinterpret_cast<LPARAM>(&nm));
        }
        return 0;
    }
    // Losing the capture ends the drag, so later mouse moves leave the thumb alone.
    case WM_CAPTURECHANGED: m_bDragging = m_bPaging = false; return 0;
    case WM_SETFOCUS: case WM_KILLFOCUS: Redraw(); return 0;
    case WM_ERASEBKGND: return 1;
    default: return CControlBase::Handle(nMsg, wParam, lParam);
    }
}

void CSliderImpl::Paint(HDC hDC, const CRect& rcClient)
{
    const RECT r = rcClient;
    ::FillRect(hDC, &r, ParentColours(hDC, WM_CTLCOLORSTATIC));
    CRect rcChannel = ChannelRect();
    ::DrawEdge(hDC, &rcChannel, EDGE_SUNKEN, BF_RECT);
    if ((Style() & TBS_ENABLESELRANGE) && m_nSelEnd > m_nSelStart) {
        CRect rcSel = rcChannel;
        rcSel.DeflateRect(2, 2);
        if (IsVertical()) {
            rcSel.top = Offset(m_nSelStart);
            rcSel.bottom = Offset(m_nSelEnd);
        } else {
            rcSel.left = Offset(m_nSelStart);
            rcSel.right = Offset(m_nSelEnd);
        }
        lumora::ctl::FillSolid(hDC, rcSel, ::GetSysColor(COLOR_HIGHLIGHT));
    }
    if (!(Style() & TBS_NOTICKS)) {
        std::vector<int> arrTics = {m_nMin, m_nMax};
        if (Style() & TBS_AUTOTICKS)
            for (int n = m_nMin + m_nTicFreq; n < m_nMax; n += m_nTicFreq)
                arrTics.push_back(n);
        arrTics.insert(arrTics.end(), m_arrTics.begin(), m_arrTics.end());
        // Ticks start one pixel beyond the thumb: for length 20 the thumb covers pixels 2 to 21
        // and the ticks 23 to 25.
        const int nBase = 2 + m_nThumbLength + 1;
        const COLORREF crTick = ::GetSysColor(COLOR_BTNTEXT);
        for (int nTic : arrTics) {
            const int n = Offset(nTic);
            const CRect rcTick = IsVertical() ? CRect(nBase, n, nBase + kTickLength, n + 1)
                                              : CRect(n, nBase, n + 1, nBase + kTickLength);
            lumora::ctl::FillSolid(hDC, rcTick, crTick);
        }
    }
    if (Style() & TBS_NOTHUMB)
        return;
    CRect rcThumb = ThumbRect();
    lumora::ctl::FillSolid(hDC, rcThumb, ::GetSysColor(COLOR_BTNFACE));
    ::DrawEdge(hDC, &rcThumb, EDGE_RAISED, BF_RECT);
    if (::GetFocus() == m_hWnd) {
        const RECT rFocus = rcClient;
        ::DrawFocusRect(hDC, &rFocus);
    }
}

} // namespace
} // namespace lumora::slider

BOOL CSliderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    LumoraRegisterStandardControls();
    return CWnd::Create(TRACKBAR_CLASS, nullptr, dwStyle, rect, pParentWnd, nID);
}

void LumoraRegisterSliderClass()
{
    LumoraRegisterControlClass(TRACKBAR_CLASS, CS_PARENTDC, ::LoadCursorW(nullptr, IDC_ARROW), nullptr,
                               lumora::ctl::MakeControl<lumora::slider::CSliderImpl>);
}
