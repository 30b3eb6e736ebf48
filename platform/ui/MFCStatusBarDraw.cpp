// Painting of CMFCStatusBar: the panes with the system colours, their text or progress bar.
#include "platform/ui/MFCStatusBar.h"

#include <algorithm>

#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WindowDC.h"

namespace lumora::statusbar {
namespace {

constexpr COLORREF kNoColor = static_cast<COLORREF>(-1);

COLORREF Mix(COLORREF a, COLORREF b, int nNum, int nDen)
{
    auto channel = [&](int nShift) {
        const int x = static_cast<int>((a >> nShift) & 0xFF);
        const int y = static_cast<int>((b >> nShift) & 0xFF);
        return static_cast<COLORREF>(x + (y - x) * nNum / std::max(nDen, 1)) << nShift;
    };
    return channel(0) | channel(8) | channel(16);
}

} // namespace
} // namespace lumora::statusbar

void CMFCStatusBar::DrawProgress(CDC& dc, const Pane& pane, const CRect& rcInner) const
{
    const COLORREF clrFrom = pane.clrBar == lumora::statusbar::kNoColor ? ::GetSysColor(COLOR_HIGHLIGHT) : pane.clrBar;
    const COLORREF clrTo = pane.clrBarDest == lumora::statusbar::kNoColor ? clrFrom : pane.clrBarDest;
    const long nTotal = std::max(pane.nProgressTotal, 1L);
    const int cxDone = static_cast<int>(rcInner.Width() * static_cast<long long>(pane.nProgressCurrent) / nTotal);
    // The colour runs across the whole pane, so the part shown is the start of it.
    for (int i = 0; i < cxDone; ++i)
        dc.FillSolidRect(rcInner.left + i, rcInner.top, 1, rcInner.Height(),
                         lumora::statusbar::Mix(clrFrom, clrTo, i, std::max(rcInner.Width() - 1, 1)));
    if (!pane.bProgressText)
        return;
    CString strPercent;
    strPercent.Format(u"%ld%%", static_cast<long>(pane.nProgressCurrent * 100 / nTotal));
    dc.SetTextColor(pane.clrProgressText == lumora::statusbar::kNoColor ? ::GetSysColor(COLOR_BTNTEXT) : pane.clrProgressText);
    CRect rcText = rcInner;
    dc.DrawText(strPercent, &rcText, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
}

void CMFCStatusBar::DrawPane(CDC& dc, const Pane& pane) const
{
    CRect rc = pane.rc;
    if (rc.IsRectEmpty())
        return;
    if (pane.clrBackground != lumora::statusbar::kNoColor)
        dc.FillSolidRect(&rc, pane.clrBackground);
    if (!(pane.nStyle & SBPS_NOBORDERS)) {
        // Sunk, or raised for SBPS_POPOUT.
        const COLORREF clrShadow = ::GetSysColor(COLOR_BTNSHADOW);
        const COLORREF clrLight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
        const bool bOut = (pane.nStyle & SBPS_POPOUT) != 0;
        dc.Draw3dRect(&rc, bOut ? clrLight : clrShadow, bOut ? clrShadow : clrLight);
    }
    CRect rcInner = rc;
    rcInner.DeflateRect(1, 1);
    if (pane.nProgressTotal >= 0) {
        DrawProgress(dc, pane, rcInner);
        return;
    }
    if (pane.nStyle & SBPS_DISABLED)
        return;  // a disabled indicator shows nothing
    dc.SetTextColor(pane.clrText == lumora::statusbar::kNoColor ? ::GetSysColor(COLOR_BTNTEXT) : pane.clrText);
    CRect rcText = rcInner;
    rcText.DeflateRect(kTextMargin - 1, 0);
    dc.DrawText(pane.strText, &rcText, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX | DT_END_ELLIPSIS);
}

// FIXME: the visual manager of the chosen look paints the bar's background and pane borders once
// the looks land; until then the system colours do.
void CMFCStatusBar::OnPaint()
{
    CPaintDC dc(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    dc.FillSolidRect(&rcClient, ::GetSysColor(COLOR_BTNFACE));
    HGDIOBJ hOld = ::SelectObject(dc.m_hDC, m_hFont);
    dc.SetBkMode(TRANSPARENT);
    for (const Pane& pane : m_arrPanes) {
        CRect rcClip;
        if (rcClip.IntersectRect(&pane.rc, &dc.m_ps.rcPaint))
            DrawPane(dc, pane);
    }
    ::SelectObject(dc.m_hDC, hOld);
}

