/*
 * Keeps a bar's range, position, step and colours in a control that answers the PBM_ messages, and
 * paints the bar from them. The messages that move the position go through SetPos, which clamps
 * and redraws, while a new range pulls the old position inside itself, so Paint can turn the
 * position into a length without checking it again. The CProgressCtrl methods hold no state:
 * Create makes the window and the others send it messages.
 */
#include "platform/ui/ProgressCtrl.h"

#include <algorithm>

#include "platform/gdi/Gdi.h"
#include "platform/ui/CommonControls.h"
#include "platform/ui/ControlBase.h"
#include "platform/ui/SystemMetrics.h"

IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)

namespace lumora::progress {
namespace {

// Means that no colour was chosen: Paint then looks up the system colour at each painting.
constexpr COLORREF kDefaultColour = 0xFF000000;  // CLR_DEFAULT

class CProgressImpl : public lumora::ctl::CControlBase {
protected:
    LRESULT Handle(UINT nMsg, WPARAM wParam, LPARAM lParam) override;
    void Paint(HDC hDC, const CRect& rcClient) override;

private:
    // Clamps rather than refuses: with 0..100, a request for 130 stores 100. The std::max keeps
    // the bounds in order for std::clamp when the high limit is below the low one; the position
    // then rests at the low limit. Returns the position before the change.
    int SetPos(int nPos)
    {
        const int nOld = m_nPos;
        m_nPos = std::clamp(nPos, m_nLow, std::max(m_nLow, m_nHigh));
        if (m_nPos != nOld)
            Redraw();
        return nOld;
    }
    // Returns the former limits packed as two 16-bit words, so a wider limit comes back cut. A
    // position of 80 becomes 50 when the range shrinks to 0..50.
    LRESULT SetRange(int nLow, int nHigh)
    {
        const LRESULT nOld = MAKELRESULT(static_cast<WORD>(m_nLow), static_cast<WORD>(m_nHigh));
        m_nLow = nLow;
        m_nHigh = nHigh;
        m_nPos = std::clamp(m_nPos, m_nLow, std::max(m_nLow, m_nHigh));
        Redraw();
        return nOld;
    }

    int m_nLow = 0;
    int m_nHigh = 100;
    int m_nPos = 0;
    int m_nStep = 10;
    COLORREF m_crBar = kDefaultColour;
    COLORREF m_crBack = kDefaultColour;
};

LRESULT CProgressImpl::Handle(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    const int n = static_cast<int>(static_cast<INT_PTR>(wParam));
    switch (nMsg) {
    // The casts to short restore the sign of a packed limit: the word 0xFFF6 is read as -10.
    case PBM_SETRANGE: return SetRange(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    case PBM_SETRANGE32: return SetRange(n, static_cast<int>(lParam));
    // The structure is optional; the return value carries one limit, the low one when wParam is
    // non-zero.
    case PBM_GETRANGE: {
        if (auto* p = reinterpret_cast<PBRANGE*>(lParam))
            *p = PBRANGE{m_nLow, m_nHigh};
        return wParam ? m_nLow : m_nHigh;
    }
    case PBM_SETPOS: return SetPos(n);
    case PBM_GETPOS: return m_nPos;
    // A delta past either end stops there, unlike PBM_STEPIT, which wraps.
    case PBM_DELTAPOS: return SetPos(m_nPos + n);
    case PBM_SETSTEP: {
        const int nOld = m_nStep;
        m_nStep = n;
        return nOld;
    }
    case PBM_GETSTEP: return m_nStep;
    case PBM_STEPIT: {
        // Passing the end starts again from the beginning.
        const int nOld = m_nPos;
        // With 0..100 and step 10, position 95 gives 105 and wraps to 5, while 90 gives exactly
        // 100 and shows a full bar. A step of -10 from 5 gives -5 and wraps to 95.
        int nNew = m_nPos + m_nStep;
        if (m_nHigh > m_nLow && nNew > m_nHigh)
            nNew = m_nLow + (nNew - m_nLow) % (m_nHigh - m_nLow);
        else if (m_nHigh > m_nLow && nNew < m_nLow)
            nNew = m_nHigh - (m_nLow - nNew) % (m_nHigh - m_nLow);
        SetPos(nNew);
        return nOld;
    }
    case PBM_SETBARCOLOR: {
        const COLORREF crOld = m_crBar;
        m_crBar = static_cast<COLORREF>(lParam);
        Redraw();
        return crOld;
    }
    case PBM_GETBARCOLOR: return m_crBar;
    case PBM_SETBKCOLOR: {
        const COLORREF crOld = m_crBack;
        m_crBack = static_cast<COLORREF>(lParam);
        Redraw();
        return crOld;
    }
    case PBM_GETBKCOLOR: return m_crBack;
    // Paint fills the background itself, so erasing first would only add flicker.
    case WM_ERASEBKGND: return 1;
    default: return CControlBase::Handle(nMsg, wParam, lParam);
    }
}

void CProgressImpl::Paint(HDC hDC, const CRect& rcClient)
{
    CRect rc = rcClient;
    ::DrawEdge(hDC, &rc, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    lumora::ctl::FillSolid(hDC, rc, m_crBack == kDefaultColour ? ::GetSysColor(COLOR_BTNFACE) : m_crBack);
    rc.DeflateRect(1, 1);
    // Also protects the division below from an empty range; the background is already drawn by
    // then.
    if (rc.IsRectEmpty() || m_nHigh <= m_nLow)
        return;
    const bool bVertical = (Style() & PBS_VERTICAL) != 0;
    const int nLength = bVertical ? rc.Height() : rc.Width();
    // Position 25 of 0..100 on a length of 200 fills 50 pixels.
    const int nFilled = MulDiv(nLength, m_nPos - m_nLow, m_nHigh - m_nLow);
    const COLORREF crBar = m_crBar == kDefaultColour ? ::GetSysColor(COLOR_HIGHLIGHT) : m_crBar;
    if (Style() & PBS_SMOOTH) {
        // A vertical bar grows upwards from the bottom edge.
        const CRect rcBar = bVertical ? CRect(rc.left, rc.bottom - nFilled, rc.right, rc.bottom)
                                      : CRect(rc.left, rc.top, rc.left + nFilled, rc.bottom);
        lumora::ctl::FillSolid(hDC, rcBar, crBar);
        return;
    }
    // Blocks two thirds of the bar's thickness wide, with a gap of two pixels.
    const int nBlock = std::max(2, (bVertical ? rc.Width() : rc.Height()) * 2 / 3);
    constexpr int kGap = 2;
    // The last block is drawn whole, cut by the bar's end and not by nFilled: a thickness of 18
    // gives blocks of 12, and 30 filled pixels give blocks at 0, 14 and 28, the last reaching 40.
    for (int n = 0; n < nFilled; n += nBlock + kGap) {
        const int nEnd = std::min(nLength, n + nBlock);
        const CRect rcBlock = bVertical ? CRect(rc.left, rc.bottom - nEnd, rc.right, rc.bottom - n)
                                        : CRect(rc.left + n, rc.top, rc.left + nEnd, rc.bottom);
        lumora::ctl::FillSolid(hDC, rcBlock, crBar);
    }
}

} // namespace
} // namespace lumora::progress

BOOL CProgressCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // The window class has to be registered before a window of it can be made.
    LumoraRegisterStandardControls();
    return CWnd::Create(PROGRESS_CLASS, nullptr, dwStyle, rect, pParentWnd, nID);
}

void CProgressCtrl::GetRange(int& nLower, int& nUpper) const
{
    PBRANGE range{};
    SendMessage(PBM_GETRANGE, 0, reinterpret_cast<LPARAM>(&range));
    nLower = range.iLow;
    nUpper = range.iHigh;
}

void LumoraRegisterProgressClass()
{
    LumoraRegisterControlClass(PROGRESS_CLASS, CS_PARENTDC, ::LoadCursorW(nullptr, IDC_ARROW), nullptr,
                               lumora::ctl::MakeControl<lumora::progress::CProgressImpl>);
}
