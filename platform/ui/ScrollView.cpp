/*
 * Scrolls a view over a document whose size is kept both in logical units and in pixels. The pixel
 * position lives in the window's scroll bars, not in members: a scroll request reads the bars, is
 * clamped to the range in OnScrollBy, written back and followed by a shift of the window's pixels.
 * Painting picks up the same position in OnPrepareDC, which offsets the DC's origin. The bars stay
 * untouched until SetScrollSizes has set a mapping mode, and a resize works them out again.
 * Scale-to-fit mode bypasses them and stretches the document instead.
 */
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cstdlib>

IMPLEMENT_DYNAMIC(CScrollView, CView)

BEGIN_MESSAGE_MAP(CScrollView, CView)
    ON_WM_SIZE()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

const SIZE CScrollView::sizeDefault = {0, 0};

namespace lumora::scrollview {
namespace {

constexpr int kWheelLines = 3;

} // namespace
} // namespace lumora::scrollview

CSize CScrollView::ToDevice(SIZE sizeLogical) const
{
    if (m_nMapMode == MM_TEXT || m_nMapMode == 0)
        return CSize(std::abs(sizeLogical.cx), std::abs(sizeLogical.cy));
    // A fresh screen DC has its origin at zero, so LPtoDP scales without an offset. The absolute
    // values below remove the sign that modes with y growing upwards put on heights.
    HDC hDC = ::GetDC(nullptr);
    ::SetMapMode(hDC, m_nMapMode);
    POINT pts[2] = {{0, 0}, {sizeLogical.cx, sizeLogical.cy}};
    ::LPtoDP(hDC, pts, 2);
    ::ReleaseDC(nullptr, hDC);
    return CSize(std::abs(pts[1].x - pts[0].x), std::abs(pts[1].y - pts[0].y));
}

void CScrollView::SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage, const SIZE& sizeLine)
{
    // ToDevice reads the mapping mode, so it is stored before the conversions.
    m_nMapMode = nMapMode;
    m_bScaleToFit = FALSE;
    m_totalLog = sizeTotal;
    m_totalDev = ToDevice(sizeTotal);
    m_pageDev = ToDevice(sizePage);
    m_lineDev = ToDevice(sizeLine);
    // A zero step is derived per axis: a total of 2000 pixels gives a page of 200 and a line of
    // 20. The line follows the page, so a given page of 300 makes it 30, and it is at least 1 so
    // that an arrow still moves a small document.
    if (m_pageDev.cx == 0)
        m_pageDev.cx = m_totalDev.cx / 10;
    if (m_pageDev.cy == 0)
        m_pageDev.cy = m_totalDev.cy / 10;
    if (m_lineDev.cx == 0)
        m_lineDev.cx = std::max(m_pageDev.cx / 10, 1);
    if (m_lineDev.cy == 0)
        m_lineDev.cy = std::max(m_pageDev.cy / 10, 1);
    if (m_hWnd) {
        UpdateBars();
        Invalidate(TRUE);
    }
}

void CScrollView::SetScaleToFitSize(SIZE sizeTotal)
{
    m_nMapMode = MM_ANISOTROPIC;
    m_bScaleToFit = TRUE;
    m_totalLog = sizeTotal;
    m_totalDev = CSize(sizeTotal);
    if (m_hWnd) {
        ShowScrollBar(SB_BOTH, FALSE);
        Invalidate(TRUE);
    }
}

CPoint CScrollView::GetDeviceScrollPosition() const
{
    if (m_bScaleToFit)
        return CPoint(0, 0);
    return CPoint(GetScrollPos(SB_HORZ), GetScrollPos(SB_VERT));
}

CPoint CScrollView::GetScrollPosition() const
{
    CPoint pt = GetDeviceScrollPosition();
    // In modes with y growing upwards a positive pixel position comes back as a negative logical
    // y, which ScrollToPosition accepts.
    if (m_nMapMode != MM_TEXT && m_nMapMode != 0 && !m_bScaleToFit) {
        HDC hDC = ::GetDC(nullptr);
        ::SetMapMode(hDC, m_nMapMode);
        ::DPtoLP(hDC, &pt, 1);
        ::ReleaseDC(nullptr, hDC);
    }
    return pt;
}

void CScrollView::ScrollToPosition(POINT pt)
{
    CPoint ptDev = pt;
    if (m_nMapMode != MM_TEXT && m_nMapMode != 0) {
        HDC hDC = ::GetDC(nullptr);
        ::SetMapMode(hDC, m_nMapMode);
        ::LPtoDP(hDC, &ptDev, 1);
        ::ReleaseDC(nullptr, hDC);
        // In the modes whose y grows upwards the document runs along negative y.
        ptDev = CPoint(std::abs(ptDev.x), std::abs(ptDev.y));
    }
    const CPoint ptOld = GetDeviceScrollPosition();
    OnScrollBy(CSize(ptDev.x - ptOld.x, ptDev.y - ptOld.y));
}

void CScrollView::GetDeviceScrollSizes(int& nMapMode, SIZE& sizeTotal, SIZE& sizePage, SIZE& sizeLine) const
{
    nMapMode = m_nMapMode;
    sizeTotal = m_totalDev;
    sizePage = m_pageDev;
    sizeLine = m_lineDev;
}

int CScrollView::ScrollLimit(int nBar) const
{
    CRect rc;
    GetClientRect(&rc);
    const int nTotal = nBar == SB_HORZ ? m_totalDev.cx : m_totalDev.cy;
    const int nClient = nBar == SB_HORZ ? rc.Width() : rc.Height();
    return std::max(nTotal - nClient, 0);
}

BOOL CScrollView::OnScrollBy(CSize sizeScroll, BOOL bDoScroll)
{
    if (m_bScaleToFit)
        return FALSE;
    const CPoint ptOld = GetDeviceScrollPosition();
    // With a limit of 700, a position of 690 and a request of 50, x becomes 700; the same request
    // again changes nothing and returns FALSE. With bDoScroll FALSE the result tells whether a
    // move is possible, and nothing moves.
    const int x = std::clamp(ptOld.x + static_cast<int>(sizeScroll.cx), 0, ScrollLimit(SB_HORZ));
    const int y = std::clamp(ptOld.y + static_cast<int>(sizeScroll.cy), 0, ScrollLimit(SB_VERT));
    if (x == ptOld.x && y == ptOld.y)
        return FALSE;
    if (bDoScroll) {
        SetScrollPos(SB_HORZ, x);
        SetScrollPos(SB_VERT, y);
        ScrollWindow(ptOld.x - x, ptOld.y - y);
    }
    return TRUE;
}

void CScrollView::UpdateBars()
{
    // Showing or hiding a bar changes the client size and can bring WM_SIZE, and with it OnSize,
    // back into this method; the flag stops that recursion.
    if (m_bInsideUpdate || m_bScaleToFit || m_nMapMode == 0 || !m_hWnd)
        return;
    m_bInsideUpdate = TRUE;
    // Showing one bar narrows the client and may call for the other, so settle twice.
    for (int nPass = 0; nPass < 2; ++nPass) {
        CRect rc;
        GetClientRect(&rc);
        const CPoint ptOld = GetDeviceScrollPosition();
        const struct {
            int nBar;
            int nTotal;
            int nClient;
            int nPos;
        } axes[] = {{SB_HORZ, m_totalDev.cx, rc.Width(), ptOld.x}, {SB_VERT, m_totalDev.cy, rc.Height(), ptOld.y}};
        for (const auto& axis : axes) {
            const bool bNeeded = axis.nTotal > axis.nClient;
            ShowScrollBar(axis.nBar, bNeeded);
            SCROLLINFO si{};
            si.cbSize = sizeof(si);
            si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
            si.nMin = 0;
            // nMax is inclusive: for a total of 1000 and a client of 300, the range 0 to 999 with
            // page 300 gives a last position of 999 - 300 + 1 = 700, the same as ScrollLimit.
            si.nMax = bNeeded ? axis.nTotal - 1 : 0;
            si.nPage = bNeeded ? static_cast<UINT>(axis.nClient) : 0;
            si.nPos = bNeeded ? std::clamp(axis.nPos, 0, axis.nTotal - axis.nClient) : 0;
            SetScrollInfo(axis.nBar, &si, TRUE);
        }
    }
    m_bInsideUpdate = FALSE;
}

void CScrollView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    CView::OnPrepareDC(pDC, pInfo);
    if (m_bScaleToFit) {
        CRect rc;
        GetClientRect(&rc);
        pDC->SetMapMode(MM_ANISOTROPIC);
        // The whole logical size maps onto the whole client, each axis by its own factor, so the
        // proportions follow the window.
        pDC->SetWindowExt(m_totalLog);
        pDC->SetViewportExt(rc.Width(), rc.Height());
        return;
    }
    if (m_nMapMode != 0)
        pDC->SetMapMode(m_nMapMode);
    if (pDC->IsPrinting())
        return;  // a printed page starts at the document's origin
    CPoint ptOrigin = -GetDeviceScrollPosition();
    if (m_bCenter) {
        CRect rc;
        GetClientRect(&rc);
        // Each axis is centred by itself: 100 pixels in a client of 300 start at 100, while an
        // axis that overflows keeps its scroll offset.
        if (m_totalDev.cx < rc.Width())
            ptOrigin.x = (rc.Width() - m_totalDev.cx) / 2;
        if (m_totalDev.cy < rc.Height())
            ptOrigin.y = (rc.Height() - m_totalDev.cy) / 2;
    }
    pDC->SetViewportOrg(ptOrigin);
}

void CScrollView::FillOutsideRect(CDC* pDC, CBrush* pBrush)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    const CPoint ptScroll = GetDeviceScrollPosition();
    const int xEdge = m_totalDev.cx - ptScroll.x;
    const int yEdge = m_totalDev.cy - ptScroll.y;
    // In device units, whatever the mapping mode.
    CDCSaver saved(*pDC);
    pDC->SetMapMode(MM_TEXT);
    pDC->SetViewportOrg(0, 0);
    if (xEdge < rcClient.right)
        pDC->FillRect(CRect(xEdge, 0, rcClient.right, rcClient.bottom), pBrush);
    // The bottom strip ends where the right strip begins, so the corner is filled once.
    if (yEdge < rcClient.bottom)
        pDC->FillRect(CRect(0, yEdge, std::min(xEdge, static_cast<int>(rcClient.right)), rcClient.bottom), pBrush);
}

void CScrollView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    if (m_bScaleToFit)
        Invalidate(TRUE);
    else
        UpdateBars();
}

void CScrollView::ScrollAxis(int nBar, UINT nSBCode)
{
    const bool bHorz = nBar == SB_HORZ;
    const int nLine = bHorz ? m_lineDev.cx : m_lineDev.cy;
    const int nPage = bHorz ? m_pageDev.cx : m_pageDev.cy;
    const int nPos = GetScrollPos(nBar);
    int nNew = nPos;
    switch (nSBCode) {
    case SB_LINEUP: nNew = nPos - nLine; break;
    case SB_LINEDOWN: nNew = nPos + nLine; break;
    case SB_PAGEUP: nNew = nPos - nPage; break;
    case SB_PAGEDOWN: nNew = nPos + nPage; break;
    case SB_TOP: nNew = 0; break;
    case SB_BOTTOM: nNew = ScrollLimit(nBar); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
        SCROLLINFO si{};
        si.cbSize = sizeof(si);
        si.fMask = SIF_TRACKPOS;
        // The tracking position is read from the bar because the one in the message has just 16
        // bits.
        GetScrollInfo(nBar, &si, SIF_TRACKPOS);
        nNew = si.nTrackPos;
        break;
    }
    // SB_ENDSCROLL lands here, as it moves nothing.
    default:
        return;
    }
    OnScrollBy(bHorz ? CSize(nNew - nPos, 0) : CSize(0, nNew - nPos));
}

void CScrollView::OnHScroll(UINT nSBCode, UINT, CScrollBar* pScrollBar)
{
    if (pScrollBar)
        return;  // a scroll bar control of the view handles itself
    ScrollAxis(SB_HORZ, nSBCode);
}

void CScrollView::OnVScroll(UINT nSBCode, UINT, CScrollBar* pScrollBar)
{
    if (pScrollBar)
        return;
    ScrollAxis(SB_VERT, nSBCode);
}

BOOL CScrollView::OnMouseWheel(UINT, short zDelta, CPoint)
{
    // The division drops part notches: a delta of 60 gives 0 and returns FALSE. A delta of 120
    // with a line step of 20 scrolls by -60, towards the top.
    const int nNotches = zDelta / WHEEL_DELTA;
    if (nNotches == 0 || m_bScaleToFit)
        return FALSE;
    return OnScrollBy(CSize(0, -nNotches * lumora::scrollview::kWheelLines * m_lineDev.cy));
}
