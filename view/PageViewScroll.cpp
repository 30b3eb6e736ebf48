// The page view's layout and its two scroll bars. The vertical bar spans every page of the
// current container: page i owns the positions i x span .. (i + 1) x span - 1, where span is
// how far the canvas overhangs the client; a canvas that fits gives each page one position.

#include "view/PageView.h"

#include <algorithm>

#include "framework/DocData.h"
#include "framework/PageSetupInfo.h"
#include "platform/ui/WinMessages.h"

namespace page_view_scroll {

// Scroll positions count device pixels when the canvas overhangs the client, so an arrow click
// moves the picture this many pixels.
constexpr int kLineStep = 10;

// Reads range, page, position and nTrackPos in one go. The handlers take the thumb from nTrackPos
// because the position sent with a scroll message has just 16 bits.
SCROLLINFO ReadBar(CWnd* pWnd, int nBar)
{
    SCROLLINFO si{};
    si.cbSize = sizeof(SCROLLINFO);
    si.fMask = SIF_ALL;
    pWnd->GetScrollInfo(nBar, &si, SIF_ALL);
    return si;
}

// The last position the thumb can take.
int LastPosition(const SCROLLINFO& si)
{
    // A thumb nPage long stops before nMax: with nMax 1199 and nPage 300 the last position is 900.
    // The cast to int comes first because nPage is unsigned.
    return si.nPage < 2 ? si.nMax : si.nMax - (static_cast<int>(si.nPage) - 1);
}

int ClampPosition(const SCROLLINFO& si, int nPos)
{
    // The upper limit is applied first and the lower one last, so nMin wins if the page is longer
    // than the range. std::clamp would not allow limits that cross.
    return std::max(si.nMin, std::min(nPos, LastPosition(si)));
}

// Sets the bar's page to the visible span; SIF_PAGE when that changed it.
UINT SyncPage(SCROLLINFO& si, int nSpan)
{
    if (si.nPage == static_cast<UINT>(nSpan))
        return 0;
    si.nPage = static_cast<UINT>(nSpan);
    return SIF_PAGE;
}

// Sets the bar's position; SIF_POS when that moved it.
UINT SyncPosition(SCROLLINFO& si, int nPos)
{
    if (nPos == si.nPos)
        return 0;
    si.nPos = nPos;
    return SIF_POS;
}

int Width(const RECT& rc)
{
    return rc.right - rc.left;
}

int Height(const RECT& rc)
{
    return rc.bottom - rc.top;
}

} // namespace page_view_scroll

// Converts the margin through a copy of the mapper set to the default zoom, so m_unitMapper keeps
// its own zoom and unit. If the conversion fails, the margin comes back unconverted.
SIZE CPageView::GetMarginPixels() const
{
    // The margin stays the same number of pixels at every zoom.
    CUnitMapper mapper;
    mapper.Copy(m_unitMapper);
    mapper.SetZoom(kDefaultZoom);
    mapper.SetUnit(kUnitTenthMm);
    const SIZE szMargin = GetPageOuterMargin();
    POINT pt = {szMargin.cx, szMargin.cy};
    if (!mapper.UnitToLogicalPoints(&pt, 1))
        return szMargin;
    mapper.LogicalToDevicePoints(&pt, 1);
    return SIZE{pt.x, pt.y};
}

// The two members differ in kind: cx is the visible width, cy is how far the canvas overhangs the
// client in height. A canvas 1000 high in a client 700 high gives cy 300. The floor of 1 keeps the
// division in OnVScroll valid. It reads m_rcCanvas, so that must be up to date.
SIZE CPageView::GetVisibleSpan() const
{
    using namespace page_view_scroll;
    CRect rcClient;
    GetClientRect(&rcClient);
    return SIZE{std::min(Width(m_rcCanvas), rcClient.Width()), std::max(1, Height(m_rcCanvas) - rcClient.Height())};
}

// The order matters. m_rcCanvas is set first because GetVisibleSpan and GetPageScrollCentre read
// it, then the bars are set, and RecomputeOrigin comes last because it reads the bars' positions
// back. Both bars go to the middle of the current page, so a layout recentres the view.
void CPageView::UpdateScrollLayout()
{
    using namespace page_view_scroll;
    ++m_nLayoutCount;
    CRect rcClient;
    GetClientRect(&rcClient);
    const SIZE szMargin = GetMarginPixels();
    SIZE szPage;
    GetPageSize(&szPage, /*bDevice=*/TRUE);
    const int nOuterWidth = szPage.cx + 2 * szMargin.cx;
    const int nOuterHeight = szPage.cy + 2 * szMargin.cy;

    const int nZoom = m_unitMapper.GetZoom();
    int nCanvasWidth = std::max(rcClient.Width(), nOuterWidth);
    int nCanvasHeight = std::max(rcClient.Height(), nOuterHeight);
    // In this case the canvas is the client itself, even if page and margins come out larger.
    // Nothing overhangs, and the vertical bar counts one position a page.
    if ((nZoom & kZoomFlagMask) == kZoomFitFlag && (nZoom & kZoomMask) > kMinZoom) {
        nCanvasWidth = rcClient.Width();
        nCanvasHeight = rcClient.Height();
    }
    // The canvas is centred on the client, so its corner turns negative when it is larger: a
    // canvas 1000 high in a client 700 high starts at -150.
    const int nLeft = (rcClient.left + rcClient.right) / 2 - nCanvasWidth / 2;
    const int nTop = (rcClient.top + rcClient.bottom) / 2 - nCanvasHeight / 2;
    m_rcCanvas = RECT{nLeft, nTop, nLeft + nCanvasWidth, nTop + nCanvasHeight};

    const SIZE szVisible = GetVisibleSpan();
    // With the client width as the bar's page, the last position is the canvas width less the
    // client width, which is the upper end GetPageScrollRange gives.
    m_nHorzScrollRange = std::max(nCanvasWidth, rcClient.Width());
    // The extra span below makes up for the thumb's length. Three pages of span 300 give range
    // 1200, nMax 1199 and last position 900; without it the thumb would stop at 600, the top of
    // the last page.
    m_nVertScrollRange = GetPageCount() * szVisible.cy;
    if (rcClient.Height() < nCanvasHeight)
        m_nVertScrollRange += szVisible.cy;

    POINT ptTarget;
    GetPageScrollCentre(&ptTarget, GetCurrentPageIndex());
    const struct {
        int nBar;
        int nRange;
        int nPage;
        int nPos;
    } bars[] = {{SB_HORZ, m_nHorzScrollRange, static_cast<int>(szVisible.cx), ptTarget.x},
                {SB_VERT, m_nVertScrollRange, static_cast<int>(szVisible.cy), ptTarget.y}};
    for (const auto& bar : bars) {
        const SCROLLINFO held = ReadBar(this, bar.nBar);
        // A bar that already holds these values is left alone, which spares a redraw.
        if (held.nPos == bar.nPos && held.nMax + 1 == bar.nRange && held.nMin == 0 &&
            held.nPage == static_cast<UINT>(bar.nPage))
            continue;
        SCROLLINFO si{};
        si.cbSize = sizeof(SCROLLINFO);
        si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        si.nMin = 0;
        si.nMax = bar.nRange - 1;
        si.nPage = static_cast<UINT>(bar.nPage);
        si.nPos = bar.nPos;
        SetScrollInfo(bar.nBar, &si, CanRedraw());
    }
    RecomputeOrigin();
}

POINT* CPageView::GetScrollPosition(POINT* pPoint)
{
    *pPoint = POINT{GetScrollPos(SB_HORZ), GetScrollPos(SB_VERT)};
    return pPoint;
}

// The horizontal range is the same for every page. The vertical span must be worked out as in
// GetVisibleSpan, because OnVScroll takes a page's ends from here and divides by the span from
// there.
void CPageView::GetPageScrollRange(int nPage, int* pnHorzRange, int* pnVertRange)
{
    using namespace page_view_scroll;
    CRect rcClient;
    GetClientRect(&rcClient);
    pnHorzRange[0] = 0;
    pnHorzRange[1] = Width(m_rcCanvas) - rcClient.Width();
    const int nSpan = std::max(1, Height(m_rcCanvas) - rcClient.Height());
    pnVertRange[0] = nPage * nSpan;
    pnVertRange[1] = nSpan * (nPage + 1) - 1;
}

// The middle of a page's range is the position at which the page stands centred in the client. For
// page 2 with span 300 it is (600 + 899) / 2 = 749.
POINT* CPageView::GetPageScrollCentre(POINT* pPoint, int nPage)
{
    int anHorz[2];
    int anVert[2];
    GetPageScrollRange(nPage, anHorz, anVert);
    *pPoint = POINT{(anHorz[0] + anHorz[1]) / 2, (anVert[0] + anVert[1]) / 2};
    return pPoint;
}

// Places the page centred in the client, then shifts it by the distance between the page's middle
// position and the bar's. With client height 700, page height 900, middle 749 and position 600, y
// is 350 - 450 + 149 = 49. It must run again after the bars or the current page change.
void CPageView::RecomputeOrigin()
{
    CRect rcClient;
    GetClientRect(&rcClient);
    POINT ptCentre;
    GetPageScrollCentre(&ptCentre, GetCurrentPageIndex());
    POINT ptPos;
    GetScrollPosition(&ptPos);
    SIZE szPage;
    GetPageSize(&szPage, /*bDevice=*/TRUE);
    m_ptPageOrigin.x = (rcClient.left + rcClient.right) / 2 - szPage.cx / 2 + ptCentre.x - ptPos.x;
    m_ptPageOrigin.y = (rcClient.top + rcClient.bottom) / 2 - szPage.cy / 2 + ptCentre.y - ptPos.y;
}

// Decides whether a bar is drawn at once when its values are set. With FALSE the values are still
// stored.
BOOL CPageView::CanRedraw()
{
    CDocData* pDocData = GetDocData();
    if (pDocData == nullptr || pDocData->GetRedrawFlag() == 0)
        return FALSE;
    CPageViewShell& shell = GetPageViewShell();
    return !shell.IsTeachingMode() && !shell.IsShowWindowVisible();
}

// Moves the vertical bar alone; the current page and m_ptPageOrigin are not touched here.
void CPageView::ScrollToPage(int nPage)
{
    POINT ptCentre;
    GetPageScrollCentre(&ptCentre, nPage);
    SCROLLINFO si{};
    si.cbSize = sizeof(SCROLLINFO);
    si.fMask = SIF_POS;
    si.nPos = ptCentre.y;
    SetScrollInfo(SB_VERT, &si, /*bRedraw=*/TRUE);
}

// The bar is set first because RecomputeOrigin reads its position back, and OnViewportChanged then
// finds the new origin.
void CPageView::ApplyScroll(int nBar, SCROLLINFO* pInfo)
{
    SetScrollInfo(nBar, pInfo, CanRedraw());
    RecomputeOrigin();
    Invalidate(/*bErase=*/TRUE);
    OnViewportChanged();
}

// Moves by pixels and clamps to the whole bar, not to the current page. A caller that must stay on
// the page limits the delta first, as ScrollToShowPoint does.
void CPageView::ScrollBy(POINT* pDelta)
{
    using namespace page_view_scroll;
    const struct {
        int nBar;
        int nDelta;
    } axes[] = {{SB_HORZ, static_cast<int>(pDelta->x)}, {SB_VERT, static_cast<int>(pDelta->y)}};
    for (const auto& axis : axes) {
        if (axis.nDelta == 0)
            continue;
        SCROLLINFO si = ReadBar(this, axis.nBar);
        si.nPos = ClampPosition(si, si.nPos + axis.nDelta);
        si.fMask = SIF_POS;
        SetScrollInfo(axis.nBar, &si, CanRedraw());
    }
    RecomputeOrigin();
    Invalidate(/*bErase=*/TRUE);
    OnViewportChanged();
}

// Takes a point in page pixels and does nothing if it is already in view. Otherwise it aims to
// centre the point, within the current page's range: position 600, point 950 and view centre 500
// give 1050, which is cut to 899 on page 2 with span 300.
void CPageView::ScrollToShowPoint(POINT* pPoint)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    ClientToPageRects(&rcClient, 1);
    if (rcClient.PtInRect(*pPoint))
        return;
    const CPoint ptCentre = rcClient.CenterPoint();
    int anHorz[2];
    int anVert[2];
    GetPageScrollRange(GetCurrentPageIndex(), anHorz, anVert);
    POINT ptPos;
    GetScrollPosition(&ptPos);
    // The range can end below its start if the client is wider than m_rcCanvas; std::max keeps the
    // limits in the order std::clamp requires.
    const int nNewX = std::clamp(static_cast<int>(ptPos.x + pPoint->x - ptCentre.x), anHorz[0], std::max(anHorz[0], anHorz[1]));
    const int nNewY = std::clamp(static_cast<int>(ptPos.y + pPoint->y - ptCentre.y), anVert[0], std::max(anVert[0], anVert[1]));
    POINT ptDelta = {nNewX - ptPos.x, nNewY - ptPos.y};
    ScrollBy(&ptDelta);
}

// The centre alone is tested, so a rectangle whose edges are cut off still counts as shown.
void CPageView::ScrollToShowRect(RECT* pRect)
{
    POINT ptCentre = CRect(*pRect).CenterPoint();
    ScrollToShowPoint(&ptCentre);
}

void CPageView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    using namespace page_view_scroll;
    // A child scroll bar handles its own notifications.
    if (pScrollBar != nullptr)
        return;
    SCROLLINFO si = ReadBar(this, SB_HORZ);
    const int nVisible = static_cast<int>(GetVisibleSpan().cx);
    // The mask gathers just the parts that changed; if it stays 0 the handler leaves without a
    // repaint.
    UINT fMask = SyncPage(si, nVisible);
    int nNew = si.nPos;
    switch (nSBCode) {
    case SB_LINELEFT: nNew = si.nPos - kLineStep; break;
    case SB_LINERIGHT: nNew = si.nPos + kLineStep; break;
    case SB_PAGELEFT: nNew = si.nPos - nVisible; break;
    case SB_PAGERIGHT: nNew = si.nPos + nVisible; break;
    // SB_THUMBTRACK falls to the default case, so the view moves when the thumb is released and
    // not during the drag.
    case SB_THUMBPOSITION: nNew = si.nTrackPos; break;
    case SB_LEFT: nNew = si.nMin; break;
    case SB_RIGHT: nNew = si.nMax; break;
    default: break;
    }
    nNew = ClampPosition(si, nNew);
    fMask |= SyncPosition(si, nNew);
    if (fMask == 0)
        return;
    si.fMask = fMask;
    ApplyScroll(SB_HORZ, &si);
}

void CPageView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    using namespace page_view_scroll;
    if (pScrollBar != nullptr)
        return;
    SCROLLINFO si = ReadBar(this, SB_VERT);
    const int nSpan = static_cast<int>(GetVisibleSpan().cy);
    UINT fMask = SyncPage(si, nSpan);
    const int nCount = std::max(1, GetPageCount());
    const int nCurrent = GetCurrentPageIndex();
    CRect rcClient;
    GetClientRect(&rcClient);
    int nNew = si.nPos;
    int nShow = nCurrent;
    if (rcClient.Height() < Height(m_rcCanvas)) {
        int anHorz[2];
        int anVert[2];
        GetPageScrollRange(nCurrent, anHorz, anVert);
        const int lo = anVert[0];
        const int hi = anVert[1];
        // Two thirds of the client height, so a third of the old picture stays in view.
        const int nStep = rcClient.Height() * 2 / 3;
        switch (nSBCode) {
        // A step stops at the page's edge first, and a further step from the edge crosses over.
        // With lo 600, position 605 goes to 600, and the next click gives 599, the end of the
        // previous page. On the first page -1 is clamped back to 0.
        case SB_LINEUP: nNew = si.nPos == lo ? lo - 1 : std::max(si.nPos - kLineStep, lo); break;
        case SB_LINEDOWN: nNew = si.nPos == hi ? hi + 1 : std::min(si.nPos + kLineStep, hi); break;
        case SB_PAGEUP: nNew = si.nPos == lo ? lo - 1 : std::max(si.nPos - nStep, lo); break;
        case SB_PAGEDOWN: nNew = si.nPos == hi ? hi + 1 : std::min(si.nPos + nStep, hi); break;
        case SB_TOP: nNew = si.nMin; break;
        case SB_BOTTOM: nNew = si.nMax; break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: nNew = si.nTrackPos; break;
        default: break;
        }
        // The last position of the last page is the end of the bar.
        if (nNew == nSpan * nCount - 1)
            nNew = nSpan * nCount;
        nNew = ClampPosition(si, nNew);
        // The end of the bar divides to one page too many: 900 / 300 is 3 with three pages, so the
        // index is held at 2.
        nShow = std::min(nNew / nSpan, nCount - 1);
    } else {
        // Here a position is a page index, so the thumb and the steps choose pages directly.
        switch (nSBCode) {
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: nShow = si.nTrackPos; break;
        case SB_TOP: nShow = 0; break;
        case SB_BOTTOM: nShow = nCount - 1; break;
        case SB_LINEUP:
        case SB_PAGEUP: nShow = nCurrent - 1; break;
        case SB_LINEDOWN:
        case SB_PAGEDOWN: nShow = nCurrent + 1; break;
        default: break;
        }
        nShow = std::clamp(nShow, 0, nCount - 1);
        nNew = nShow;
    }
    // Sent before ApplyScroll, because RecomputeOrigin centres on whichever page is current by
    // then.
    SendSetCurrentPage(nShow);
    fMask |= SyncPosition(si, nNew);
    if (fMask == 0)
        return;
    si.fMask = fMask;
    ApplyScroll(SB_VERT, &si);
}
