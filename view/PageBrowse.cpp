// The grid's layout, geometry and hit testing.

#include "view/PageBrowse.h"

#include <algorithm>

#include "framework/DocData.h"
#include "framework/PageSetupInfo.h"
#include "framework/UnitMapper.h"
#include "platform/gdi/DC.h"
#include "platform/ui/Wnd.h"
#include "platform/ui/WinUser.h"
#include "slides/RichTextObj.h"
#include "view/PageView.h"

namespace page_browse {

// Thumbnails at 1000 per mille are a third of the page at 100 %.
constexpr int kThumbZoomDivisor = 3;
constexpr int kMinThumbZoom = 250;
constexpr int kMaxThumbZoom = 1000;
// Room beside each thumbnail when counting columns.
constexpr int kColumnRoom = 16;
constexpr int kRowGap = 36;
constexpr int kGridTop = 7;
// Half a row gap: a point counts to the row below from half-way down the gap above it.
constexpr int kRowHitSlack = 18;
constexpr int kMinLineStep = 10;
constexpr int kLineDivisor = 10;

} // namespace page_browse

CPageBrowse::CPageBrowse() = default;

void CPageBrowse::SetOwner(CWnd* pOwner)
{
    m_pOwner = pOwner;
    m_caret.pOwner = pOwner;
}

// ---- Conversions

int CPageBrowse::GridToClientRects(RECT* pRects, int nCount)
{
    // A RECT is laid out as two POINTs, left-top and right-bottom, so nCount rectangles convert as
    // 2 x nCount points.
    GridToClientPoints(reinterpret_cast<POINT*>(pRects), nCount * 2);
    return nCount;
}

int CPageBrowse::GridToClientPoints(POINT* pPoints, int nCount)
{
    for (int i = 0; i < nCount; ++i) {
        pPoints[i].x += m_ptScrollOffset.x;
        pPoints[i].y += m_ptScrollOffset.y;
    }
    return nCount;
}

int CPageBrowse::ClientToGridRects(RECT* pRects, int nCount)
{
    ClientToGridPoints(reinterpret_cast<POINT*>(pRects), nCount * 2);
    return nCount;
}

int CPageBrowse::ClientToGridPoints(POINT* pPoints, int nCount)
{
    for (int i = 0; i < nCount; ++i) {
        pPoints[i].x -= m_ptScrollOffset.x;
        pPoints[i].y -= m_ptScrollOffset.y;
    }
    return nCount;
}

// ---- Queries

int CPageBrowse::GetItemCount() const
{
    return m_pContainer != nullptr ? m_pContainer->GetPageCount() : 0;
}

BOOL CPageBrowse::IsMasters() const
{
    return m_pContainer != nullptr && m_pContainer->GetKind() == kContainerSlideMasters ? TRUE : FALSE;
}

BOOL CPageBrowse::IsSelected(int nItem) const
{
    for (int i = 0; i < m_arrSelection.GetSize(); ++i)
        if (m_arrSelection[i] == nItem)
            return TRUE;
    return FALSE;
}

BOOL CPageBrowse::HasOwnerWindow() const
{
    return m_pOwner != nullptr && m_pOwner->GetSafeHwnd() != nullptr ? TRUE : FALSE;
}

BOOL CPageBrowse::OwnerHasFocus() const
{
    return HasOwnerWindow() && ::GetFocus() == m_pOwner->GetSafeHwnd() ? TRUE : FALSE;
}

BOOL CPageBrowse::OwnerHasCapture() const
{
    return HasOwnerWindow() && ::GetCapture() == m_pOwner->GetSafeHwnd() ? TRUE : FALSE;
}

int CPageBrowse::GetCurrentIndex() const
{
    // Item 2 has code 5 and gives 2; the gap after it, code 6, gives 2 as well. Code 0, the gap
    // before the first item, is raised to item 0.
    return std::max(0, (m_nCaretCode - 1) / 2);
}

RECT CPageBrowse::GetItemRect(int nItem) const
{
    using namespace page_browse;
    // nItem is not checked against the page count, so a cell past the last page has a rectangle
    // too; DrawMasterBracket needs that for a pair without a second page.
    const int nRow = nItem / m_nColumns;
    const int nColumn = nItem % m_nColumns;
    const int x = nColumn * (m_szThumb.cx + m_nColumnGap) + m_nLeftMargin;
    const int y = nRow * (m_szThumb.cy + kRowGap) + kGridTop;
    return RECT{x, y, x + m_szThumb.cx, y + m_szThumb.cy};
}

// ---- Layout

void CPageBrowse::ComputeThumbSize()
{
    using namespace page_browse;
    // Cleared first so that each early return leaves 0 x 0. The later divisions still have
    // non-zero divisors then, as the column room and the row gap are added to the size.
    m_szThumb = SIZE{0, 0};
    if (m_pContainer == nullptr || !HasOwnerWindow())
        return;
    const PAGESETUPINFO* pSetup = m_pContainer->GetPageSetup();
    if (pSetup == nullptr)
        return;
    CUnitMapper mapper;
    CDC* pDC = m_pOwner->GetDC();
    mapper.SetDevice(pDC, kDefaultZoom);
    m_pOwner->ReleaseDC(pDC);
    mapper.SetZoom(m_nThumbZoom / kThumbZoomDivisor);
    POINT ptSize = {pSetup->nWidth, pSetup->nHeight};
    mapper.LogicalToDevicePoints(&ptSize, 1);
    m_szThumb = SIZE{std::max<LONG>(1, ptSize.x), std::max<LONG>(1, ptSize.y)};
}

void CPageBrowse::ComputeColumns(int nClientWidth)
{
    using namespace page_browse;
    const int nCount = GetItemCount();
    // A client width of 1000 and thumbnails 200 wide give 1000 / 216 = 4 columns, and 10 pages
    // then take (10 + 3) / 4 = 3 rows. The max keeps one column in a window narrower than a
    // thumbnail.
    m_nColumns = std::max(1, nClientWidth / (static_cast<int>(m_szThumb.cx) + kColumnRoom));
    m_nRows = (nCount + m_nColumns - 1) / m_nColumns;
    int nSpare = 0;
    if (m_nColumns == 1) {
        m_nColumnGap = 0;
        nSpare = nClientWidth - m_szThumb.cx - 1;
    } else {
        // The free width is shared among the gaps and both margins, then rounded down to an even
        // number. With 4 columns of 200 in 1000 the gap is (200 / 5 - 1) / 2 * 2 = 38, the spare
        // width 86 and the left margin 43.
        m_nColumnGap = ((nClientWidth - m_nColumns * m_szThumb.cx) / (m_nColumns + 1) - 1) / 2 * 2;
        nSpare = nClientWidth - m_nColumns * (m_szThumb.cx + m_nColumnGap) + m_nColumnGap;
    }
    m_nLeftMargin = nSpare / 2;
    m_nRowGap = kRowGap;
    m_nGridWidth = m_nColumns * (m_szThumb.cx + m_nColumnGap) + (nSpare / 2) * 2 - m_nColumnGap;
    m_nGridHeight = m_nRows * (m_szThumb.cy + kRowGap) + kGridTop;
}

void CPageBrowse::WriteScrollBars(int nClientWidth, int nClientHeight)
{
    using namespace page_browse;
    m_nHorzPage = m_nGridWidth > nClientWidth ? nClientWidth * 2 / 3 : m_nGridWidth;
    m_nVertPage = std::min(m_nGridHeight, nClientHeight);
    // A tenth of the client size, but no less than 10 unless the client itself is smaller: 600
    // gives 60, 50 gives 10 and 6 gives 6.
    m_nHorzLine = std::max(std::min(nClientWidth, kMinLineStep), nClientWidth / kLineDivisor);
    m_nVertLine = std::max(std::min(nClientHeight, kMinLineStep), nClientHeight / kLineDivisor);

    struct BarSpec {
        int nBar;
        UINT fMask;
        int nMax;
        int nPage;
    };
    // The scroll range is inclusive, hence size - 1. SIF_DISABLENOSCROLL keeps the horizontal bar
    // visible but disabled when nothing can scroll; the vertical bar disappears instead.
    const BarSpec kBars[] = {
        {SB_HORZ, SIF_DISABLENOSCROLL | SIF_POS | SIF_PAGE | SIF_RANGE, m_nGridWidth - 1, m_nHorzPage},
        {SB_VERT, SIF_POS | SIF_PAGE | SIF_RANGE, m_nGridHeight - 1, m_nVertPage},
    };
    for (const BarSpec& bar : kBars) {
        SCROLLINFO current{};
        current.cbSize = sizeof(current);
        current.fMask = SIF_ALL;
        m_pOwner->GetScrollInfo(bar.nBar, &current, SIF_ALL);
        // A bar already at position 0 with this range and page is left alone. Otherwise the write
        // puts it back to 0, which is why Layout calls EnsureVisible afterwards.
        if (current.nPos == 0 && current.nMin == 0 && current.nMax == bar.nMax && static_cast<int>(current.nPage) == bar.nPage)
            continue;
        SCROLLINFO si{};
        si.cbSize = sizeof(si);
        si.fMask = bar.fMask;
        si.nMin = 0;
        si.nMax = bar.nMax;
        si.nPage = static_cast<UINT>(std::max(0, bar.nPage));
        si.nPos = 0;
        m_pOwner->SetScrollInfo(bar.nBar, &si, m_bRedraw);
    }
}

void CPageBrowse::Layout()
{
    if (!HasOwnerWindow())
        return;
    m_caret.Hide();
    m_caret.flags |= kCaretFlagRecreate | kCaretFlagMove;
    CRect rcClient;
    m_pOwner->GetClientRect(&rcClient);
    m_rcVisible = rcClient;
    CDocData* pDocData = m_pContainer != nullptr ? m_pContainer->GetDocData() : nullptr;
    m_bRedraw = pDocData != nullptr && pDocData->GetRedrawFlag() != 0 && !GetPageViewShell().IsTeachingMode();

    // The order matters: the columns need the thumbnail size, the bars need the grid size, and the
    // visible range reads the bar positions just written.
    ComputeThumbSize();
    ComputeColumns(rcClient.Width());
    WriteScrollBars(rcClient.Width(), rcClient.Height());
    UpdateVisibleRange();
    EnsureVisible(GetCurrentIndex());
    UpdateCaret();
}

void CPageBrowse::SetThumbZoom(int nZoom)
{
    using namespace page_browse;
    if (nZoom == m_nThumbZoom)
        return;
    // A value outside the range is brought to its limit, so 100 becomes 250. Without an owner
    // window the zoom is just stored, and a later Layout applies it.
    m_nThumbZoom = std::clamp(nZoom, kMinThumbZoom, kMaxThumbZoom);
    if (!HasOwnerWindow())
        return;
    m_pOwner->SetFocus();
    Layout();
    m_pOwner->Invalidate(/*bErase=*/FALSE);
}

void CPageBrowse::UpdateVisibleRange()
{
    using namespace page_browse;
    if (!HasOwnerWindow())
        return;
    m_ptScrollOffset = POINT{-::GetScrollPos(m_pOwner->GetSafeHwnd(), SB_HORZ), -::GetScrollPos(m_pOwner->GetSafeHwnd(), SB_VERT)};
    CRect rcClient;
    m_pOwner->GetClientRect(&rcClient);
    m_rcVisible = rcClient;
    ClientToGridRects(&m_rcVisible, 1);
    const int nCount = GetItemCount();
    const int nCell = std::max(1, static_cast<int>(m_szThumb.cy) + kRowGap);
    // With thumbnails 120 high, 4 columns and a client 500 high scrolled to 400, the rows are 411
    // / 156 = 2 and 911 / 156 = 5, and the range is items 7 to 23, cut to the pages there are.
    // With no pages both ends are 0, so loops over the range must also test the item count.
    const int nTopRow = (kRowHitSlack + m_rcVisible.top - kGridTop) / nCell;
    const int nBottomRow = (kRowHitSlack + m_rcVisible.bottom - kGridTop) / nCell;
    const int nLast = std::max(0, nCount - 1);
    m_nFirstVisible = std::clamp(nTopRow * m_nColumns - 1, 0, nLast);
    m_nLastVisible = std::clamp((nBottomRow + 1) * m_nColumns - 1, 0, nLast);
}

// ---- Hit testing

int CPageBrowse::HitTest(POINT ptClient)
{
    using namespace page_browse;
    const int nCount = GetItemCount();
    POINT pt = ptClient;
    ClientToGridPoints(&pt, 1);
    const int nCell = std::max(1, static_cast<int>(m_szThumb.cy) + kRowGap);
    const int nColumnWidth = std::max(1, static_cast<int>(m_szThumb.cx) + m_nColumnGap);
    // A point above the first row or left of the first column counts to them.
    const int nRow = std::max(0, (kRowHitSlack + pt.y - kGridTop) / nCell);
    const int nColumn = std::clamp((pt.x - m_nLeftMargin) / nColumnWidth, 0, m_nColumns - 1);
    const int i = nRow * m_nColumns + nColumn;
    // A cell past the last page counts as the gap after that page; with no pages the code is 0.
    if (i >= nCount)
        return 2 * nCount;
    const CRect rcItem = GetItemRect(i);
    if (rcItem.PtInRect(pt))
        return 2 * i + 1;
    // Off the thumbnail, the point belongs to the gap after the item, or to the gap before it in
    // the left margin. With 4 columns, item 5 gives 11 on the thumbnail and 12 beside it, and the
    // left margin of row 1 gives 8.
    return pt.x < m_nLeftMargin ? 2 * i : 2 * i + 2;
}

int CPageBrowse::HitTestItem(POINT ptClient)
{
    const int nCode = HitTest(ptClient);
    return (nCode & 1) != 0 ? (nCode - 1) / 2 : -1;
}
