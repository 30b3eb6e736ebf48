// Painting of CMFCStatusBar through the look in use: the bar, the panes' borders, their text
// or progress bar.
#include "platform/ui/MFCStatusBar.h"

#include <algorithm>

#include "platform/ui/MFCVisualManager.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WindowDC.h"

namespace lumora::statusbar {
namespace {

// Every bit set, which no RGB() value can be since its top byte is zero, so black and white remain
// usable pane colours. A pane field holding this value takes the look's colour instead.
constexpr COLORREF kNoColor = static_cast<COLORREF>(-1);

// Blends each 8-bit channel on its own, nNum / nDen of the way from a to b. The arithmetic is
// signed so that a channel can also fall: from 200 to 100 at 1 of 4 gives 200 + (-100 * 1) / 4 =
// 175.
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
    CMFCVisualManager* pLook = CMFCVisualManager::GetInstance();
    const COLORREF clrFrom = pane.clrBar == lumora::statusbar::kNoColor ? pLook->GetStatusBarProgressColor() : pane.clrBar;
    // Without an end colour both ends are the same, and Mix then returns one flat colour for every
    // column.
    const COLORREF clrTo = pane.clrBarDest == lumora::statusbar::kNoColor ? clrFrom : pane.clrBarDest;
    // A total of 0 still counts as a progress pane in DrawPane, so it is raised to 1 here to keep
    // both divisions below valid.
    const long nTotal = std::max(pane.nProgressTotal, 1L);
    // Widened before the multiplication so that the width times a large position does not
    // overflow. With a width of 200 and 30 of 120 done, 50 columns are filled.
    const int cxDone = static_cast<int>(rcInner.Width() * static_cast<long long>(pane.nProgressCurrent) / nTotal);
    // The colour runs across the whole pane, so the part shown is the start of it.
    for (int i = 0; i < cxDone; ++i)
        dc.FillSolidRect(rcInner.left + i, rcInner.top, 1, rcInner.Height(),
                         lumora::statusbar::Mix(clrFrom, clrTo, i, std::max(rcInner.Width() - 1, 1)));
    if (!pane.bProgressText)
        return;
    CString strPercent;
    strPercent.Format(u"%ld%%", static_cast<long>(pane.nProgressCurrent * 100 / nTotal));
    dc.SetTextColor(pane.clrProgressText == lumora::statusbar::kNoColor
                        ? pLook->GetStatusBarPaneTextColor(const_cast<CMFCStatusBar*>(this), pane.nStyle)
                        : pane.clrProgressText);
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
    CMFCVisualManager* pLook = CMFCVisualManager::GetInstance();
    auto* pThis = const_cast<CMFCStatusBar*>(this);
    pLook->OnDrawStatusBarPaneBorder(&dc, pThis, rc, pane.nID, pane.nStyle);
    CRect rcInner = rc;
    rcInner.DeflateRect(1, 1);
    // A total of zero or more makes this a progress pane and a negative one a text pane. The test
    // comes before the disabled check, so a disabled pane still draws its progress.
    if (pane.nProgressTotal >= 0) {
        DrawProgress(dc, pane, rcInner);
        return;
    }
    if (pane.nStyle & SBPS_DISABLED)
        return;  // a disabled indicator shows nothing
    dc.SetTextColor(pane.clrText == lumora::statusbar::kNoColor ? pLook->GetStatusBarPaneTextColor(pThis, pane.nStyle)
                                                                : pane.clrText);
    CRect rcText = rcInner;
    // rcInner is already one pixel inside the pane, so the text ends up kTextMargin from the
    // pane's edge.
    rcText.DeflateRect(kTextMargin - 1, 0);
    dc.DrawText(pane.strText, &rcText, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX | DT_END_ELLIPSIS);
}

void CMFCStatusBar::OnPaint()
{
    CPaintDC dc(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    CMFCVisualManager::GetInstance()->OnFillBarBackground(&dc, this, rcClient, rcClient);
    // The panes draw their text with the font selected here. The previous font goes back before dc
    // is destroyed, so m_hFont is not left selected in it.
    HGDIOBJ hOld = ::SelectObject(dc.m_hDC, m_hFont);
    dc.SetBkMode(TRANSPARENT);
    for (const Pane& pane : m_arrPanes) {
        CRect rcClip;
        // Only panes that touch the area to be repainted are drawn; an empty intersection makes
        // IntersectRect return FALSE.
        if (rcClip.IntersectRect(&pane.rc, &dc.m_ps.rcPaint))
            DrawPane(dc, pane);
    }
    ::SelectObject(dc.m_hDC, hOld);
}

