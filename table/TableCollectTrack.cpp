// Dragging a table's left edge, column and row boundaries, the whole table by its move handle
// and its size by the size handle. The feedback goes to the view's inverting tracking DC, so a
// line or outline drawn twice disappears.

#include "table/TableCollect.h"

#include <algorithm>
#include <cstdlib>

#include "framework/DocData.h"
#include "framework/DocPageContainer.h"
#include "framework/PageSetupInfo.h"
#include "framework/DocumentSite.h"
#include "framework/DrawableObjView.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/SaturatedMath.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/WinUser.h"
#include "table/TableCell.h"
#include "text/TextDocSite.h"

namespace table_track {

// A left edge moved less than this stays where it was.
constexpr int kLeastLeftEdgeDrag = 100;
// How far right of the page's left edge a moved table's left edge must stay.
constexpr int kPageLeftMargin = 100;
// A table held in a text moves no further down than this with its handle.
constexpr int kMostInlineDrop = 1000;

CDC* TrackingDC()
{
    // With no tracking DC, both drawing helpers return without feedback, and the drag itself goes
    // on working.
    return GetObjectViewLink()->GetTrackingDC();
}

// Draws the rectangles' outlines, inverting, on the tracking DC.
void InvertOutlines(const std::vector<RECT>& arrRects, int nPage)
{
    CDC* pDC = TrackingDC();
    if (pDC == nullptr)
        return;
    CDCSaver saved(*pDC);
    pDC->SetROP2(R2_NOT);
    // The hollow brush keeps Rectangle from inverting the interior, so only the border changes.
    pDC->SelectStockObject(NULL_BRUSH);
    pDC->SelectStockObject(BLACK_PEN);
    // Each rectangle is copied because the conversion to device coordinates writes into it, while
    // the caller's list stays in page coordinates.
    for (RECT rc : arrRects) {
        GetObjectViewLink()->PageToDeviceRects(&rc, 1, nPage);
        pDC->Rectangle(&rc);
    }
}

// The remeasure after a column width change runs with the document's redraw flag cleared, and
// the table lays out again with the texts' new heights.
void RemeasureQuietly(CTableCollect& table)
{
    CDocumentSite* pDoc = table.GetDocument();
    CDocData* pData = pDoc != nullptr ? pDoc->GetDocData() : nullptr;
    // The flag's earlier value is put back rather than a fixed one, so a caller that had already
    // cleared it finds it still cleared. Without document data the remeasure still runs, just with
    // no flag to save.
    const int nSaved = pData != nullptr ? pData->GetRedrawFlag() : 0;
    if (pData != nullptr)
        pData->SetRedrawFlag(0);
    table.RemeasureAllCells();
    if (pData != nullptr)
        pData->SetRedrawFlag(nSaved);
    table.RecalcLayout();
}

} // namespace table_track

using namespace table_track;

// ---- Column widths

int CTableCollect::GetColumnWidth(int nColumn) const
{
    // Row 0 speaks for the whole column, which holds because SetColumnWidth writes one width into
    // the cells of all rows. The table must have at least one row.
    return GetCell(0, nColumn)->GetAttr().nWidth;
}

void CTableCollect::SetColumnWidth(int nColumn, int nWidth)
{
    for (int r = 0; r < m_nRowCount; ++r)
        GetCell(r, nColumn)->GetAttr().nWidth = nWidth;
}

// ---- Line feedback

void CTableCollect::InvertTrackLine(POINT pt, TrackLine line)
{
    CDC* pDC = TrackingDC();
    HWND hWnd = GetObjectViewLink()->GetViewWindow();
    if (pDC == nullptr || hWnd == nullptr)
        return;
    RECT rcClient{};
    ::GetClientRect(hWnd, &rcClient);
    // The client rectangle counts from the window's corner, the DC from its viewport origin. With
    // an origin at x = 30, a client width of 0 to 800 becomes -30 to 770, and the line still
    // crosses the whole window.
    const CPoint ptOrigin = pDC->GetViewportOrg();
    ::OffsetRect(&rcClient, -ptOrigin.x, -ptOrigin.y);
    GetObjectViewLink()->PageToDevicePoints(&pt, 1, GetPageIndex());
    CDCSaver saved(*pDC);
    pDC->SetROP2(R2_NOT);
    pDC->SelectStockObject(BLACK_PEN);
    if (line == TrackLine::Vertical) {
        pDC->MoveTo(pt.x, rcClient.top);
        pDC->LineTo(pt.x, rcClient.bottom);
    } else {
        pDC->MoveTo(rcClient.left, pt.y);
        pDC->LineTo(rcClient.right, pt.y);
    }
}

// Puts the first line on the screen. From here on exactly one line is visible, at m_ptTrackLast:
// TrackLineTo moves it and the matching End method takes it away, so each begun drag needs its End
// call, with the same line direction throughout.
void CTableCollect::BeginLineTrack(POINT pt, TrackLine line)
{
    m_ptTrackStart = m_ptTrackLast = pt;
    InvertTrackLine(pt, line);
}

void CTableCollect::TrackLineTo(POINT pt, TrackLine line)
{
    // The old line has to be inverted while m_ptTrackLast still names its place; storing the new
    // point first would leave the old line standing.
    InvertTrackLine(m_ptTrackLast, line);
    InvertTrackLine(pt, line);
    m_ptTrackLast = pt;
}

// ---- Releases of the line drags

BOOL CTableCollect::EndLeftEdgeDrag(POINT pt)
{
    // The line goes before any test, so a refused drag leaves no trace either.
    InvertTrackLine(m_ptTrackLast, TrackLine::Vertical);
    if (std::abs(pt.x - m_ptTrackStart.x) < kLeastLeftEdgeDrag)
        return FALSE;
    // d is how much the first column widens: positive for a drag to the left. From x = 500 to x =
    // 300 it is 200, the column gains 200 and the left edge moves 200 to the left, so the other
    // columns stay where they are.
    int d = m_ptTrackStart.x - pt.x;
    const int nWidth = GetColumnWidth(0);
    // A drag too far to the right is cut down to what leaves the minimum width. A column already
    // at the minimum gives d = 0, and nothing is recorded.
    if (nWidth + d < kTableMinColumnWidth)
        d = kTableMinColumnWidth - nWidth;
    if (d == 0)
        return FALSE;
    WriteModifyRecord();
    SetColumnWidth(0, nWidth + d);
    // A table held in a text keeps its place there and moves its grid; a table on the page
    // moves its left edge.
    if (IsSelected())
        m_attr.nGridOffset -= d;
    else
        ::OffsetRect(&m_rcBounds, -d, 0);
    RecalcLayout();
    RemeasureQuietly(*this);
    return TRUE;
}

BOOL CTableCollect::EndColumnBoundaryDrag(POINT pt)
{
    InvertTrackLine(m_ptTrackLast, TrackLine::Vertical);
    if (pt.x == m_ptTrackStart.x || m_nHitCell < 0 || m_nHitCell >= GetCellCount())
        return FALSE;
    // nColumnSpan counts the extra columns a cell covers, so c is the last column under the hit
    // cell and the dragged boundary is its right edge. With 4 columns, cell 5 and a span of 1, c
    // is 1 + 1 = 2.
    const int c = m_nHitCell % m_nColumnCount + GetCell(m_nHitCell)->GetAttr().nColumnSpan;
    if (c >= m_nColumnCount)
        return FALSE;
    // The last column has no neighbour to trade width with, so there the table itself grows or
    // shrinks; elsewhere the two columns keep their sum.
    const BOOL bLast = c == m_nColumnCount - 1;
    const int nWidth = GetColumnWidth(c);
    const int nNext = bLast ? 0 : GetColumnWidth(c + 1);
    int g = pt.x - m_ptTrackStart.x;
    int nNewWidth = nWidth;
    int nNewNext = nNext;
    if (bLast) {
        nNewWidth = std::max(kTableMinColumnWidth, nWidth + g);
    } else if (g <= 0) {
        nNewWidth = std::max(kTableMinColumnWidth, nWidth + g);
        // The neighbour gets what the column really lost, not the whole drag. If the minimum were
        // 200, widths 500 and 300 dragged by -400 would become 200 and 600, still 800 together.
        nNewNext = nNext + (nWidth - nNewWidth);
    } else {
        // To the right, the neighbour gives only what it has above the minimum. If it has nothing
        // to give, g is zero or less and the drag is refused.
        g = std::min(g, nNext - kTableMinColumnWidth);
        if (g <= 0 || nWidth + g < kTableMinColumnWidth)
            return FALSE;
        nNewWidth = nWidth + g;
        nNewNext = nNext - g;
    }
    // The limits can swallow the whole movement; then there is no record and no new layout.
    if (nNewWidth == nWidth && nNewNext == nNext)
        return FALSE;
    WriteModifyRecord();
    SetColumnWidth(c, nNewWidth);
    if (!bLast)
        SetColumnWidth(c + 1, nNewNext);
    RecalcLayout();
    RemeasureQuietly(*this);
    return TRUE;
}

BOOL CTableCollect::EndRowBoundaryDrag(POINT pt)
{
    InvertTrackLine(m_ptTrackLast, TrackLine::Horizontal);
    if (pt.y == m_ptTrackStart.y || m_nHitCell < 0 || m_nHitCell >= GetCellCount())
        return FALSE;
    // As with columns, this is the last row the hit cell covers, and the boundary is its lower
    // edge.
    const int r = m_nHitCell / m_nColumnCount + GetCell(m_nHitCell)->GetAttr().nRowSpan;
    if (r >= m_nRowCount)
        return FALSE;
    WriteModifyRecord();
    const int nHeight = GetCell(m_nHitCell)->GetAttr().nHeight + pt.y - m_ptTrackStart.y;
    // All cells of the row get the same height, held at the minimum row height. Column widths are
    // untouched, so no remeasure follows.
    for (int c = 0; c < m_nColumnCount; ++c)
        GetCell(r, c)->GetAttr().nHeight = std::max(kTableMinRowHeight, nHeight);
    RecalcLayout();
    return TRUE;
}

// ---- Moving by the move handle

std::vector<RECT> CTableCollect::OutlineRects(int dx, int dy) const
{
    // A table laid out in several areas gets one rectangle for each, with the table's left and
    // right edges and the area's own top and height. The result depends on the current layout, so
    // an outline can be erased only while that layout is unchanged.
    std::vector<RECT> arrRects;
    if (m_arrAreas.GetSize() <= 1) {
        arrRects.push_back(GetTableRect());
    } else {
        for (INT_PTR i = 0; i < m_arrAreas.GetSize(); ++i) {
            const TABLEAREADATA& area = m_arrAreas.GetAt(i);
            const RECT rc = GetTableRect();
            arrRects.push_back(RECT{rc.left, area.nTop, rc.right, SaturatedSum(area.nTop, area.nHeight)});
        }
    }
    for (RECT& rc : arrRects)
        ::OffsetRect(&rc, dx, dy);
    return arrRects;
}

int CTableCollect::GetPageWidth() const
{
    // Zero means that no width is known, as when the owner is no page container, and LimitMove
    // then sets no right-hand limit.
    const auto* pPages = dynamic_cast<const CDocPageContainer*>(GetOwner());
    CDocumentSite* pDoc = GetDocument();
    CDocData* pData = pDoc != nullptr ? pDoc->GetDocData() : nullptr;
    if (pPages == nullptr || pData == nullptr)
        return 0;
    const PAGESETUPINFO* pLayout = pData->GetPageLayout(pPages->GetContainerKind());
    return pLayout != nullptr ? pLayout->nWidth : 0;
}

POINT CTableCollect::LimitMove(POINT pt) const
{
    const RECT rc = GetTableRect();
    int dx = pt.x - m_ptTrackStart.x;
    if (const int nPageWidth = GetPageWidth(); nPageWidth > 0)
        dx = std::min<int>(dx, nPageWidth - rc.right);
    // The left limit comes last and so wins when a table is too wide for both. On a page 1000
    // wide, a table from 50 to 1200 is first held to dx = -200, then raised to 50. The vertical
    // position is not limited here.
    dx = std::max<int>(dx, kPageLeftMargin - rc.left);
    return POINT{m_ptTrackStart.x + dx, pt.y};
}

void CTableCollect::BeginMoving(POINT pt)
{
    m_ptTrackStart = m_ptTrackLast = pt;
    SelectTable();
    InvertOutlines(OutlineRects(0, 0), GetPageIndex());
}

void CTableCollect::TrackMoving(POINT pt)
{
    // The limited point is what gets drawn and stored, so the next call can rebuild the same
    // outline to erase it.
    pt = LimitMove(pt);
    InvertOutlines(OutlineRects(m_ptTrackLast.x - m_ptTrackStart.x, m_ptTrackLast.y - m_ptTrackStart.y), GetPageIndex());
    InvertOutlines(OutlineRects(pt.x - m_ptTrackStart.x, pt.y - m_ptTrackStart.y), GetPageIndex());
    m_ptTrackLast = pt;
}

BOOL CTableCollect::EndMoving(POINT pt)
{
    InvertOutlines(OutlineRects(m_ptTrackLast.x - m_ptTrackStart.x, m_ptTrackLast.y - m_ptTrackStart.y), GetPageIndex());
    pt = LimitMove(pt);
    const int dx = pt.x - m_ptTrackStart.x;
    const int dy = pt.y - m_ptTrackStart.y;
    // The distance counts upwards as well as downwards, and a table in several areas is exempt.
    if (IsSelected() && m_arrAreas.GetSize() <= 1 && std::abs(dy) > kMostInlineDrop)
        return FALSE;
    // A handle released where it was pressed still counts as success, but writes no record.
    if (dx == 0 && dy == 0)
        return TRUE;
    WriteModifyRecord();
    if (!IsSelected())
        OffsetBy(dx, dy);
    return TRUE;
}

// ---- Resizing by the size handle

void CTableCollect::BeginResizing(POINT pt)
{
    m_ptTrackStart = m_ptTrackLast = pt;
    const int s = GetEffectiveSpacing();
    const RECT rc = GetTableRect();
    // The smallest allowed right edge, as an offset from the present one: a spacing, then a
    // minimum column and a spacing for each column. With left 0, right 1000, spacing 10, three
    // columns and a minimum of 100, it would be 340 - 1000 = -660, so the pointer may go 660 to
    // the left.
    m_nTrackMinX = rc.left + s + m_nColumnCount * (s + kTableMinColumnWidth) - rc.right;
    m_nTrackMinY = rc.top + s + m_nRowCount * (s + kTableMinRowHeight) - rc.bottom;
    InvertOutlines(ResizeOutline(), GetPageIndex());
}

std::vector<RECT> CTableCollect::ResizeOutline() const
{
    // The size is read from m_ptTrackLast alone, so that member may change only between the
    // inversion that erases and the one that draws.
    RECT rc = GetTableRect();
    rc.right += m_ptTrackLast.x - m_ptTrackStart.x;
    rc.bottom += m_ptTrackLast.y - m_ptTrackStart.y;
    return {rc};
}

POINT CTableCollect::LimitResize(POINT pt) const
{
    // Only shrinking is limited; growth to the right and downwards is free.
    return POINT{std::max<LONG>(pt.x, m_ptTrackStart.x + m_nTrackMinX), std::max<LONG>(pt.y, m_ptTrackStart.y + m_nTrackMinY)};
}

void CTableCollect::TrackResizing(POINT pt)
{
    InvertOutlines(ResizeOutline(), GetPageIndex());
    m_ptTrackLast = LimitResize(pt);
    InvertOutlines(ResizeOutline(), GetPageIndex());
}

void CTableCollect::EndResizing(POINT pt)
{
    InvertOutlines(ResizeOutline(), GetPageIndex());
    pt = LimitResize(pt);
    // The release point is limited like the tracked ones, so the table takes a size the outline
    // could have shown.
    m_ptTrackLast = pt;
    const int dx = pt.x - m_ptTrackStart.x;
    const int dy = pt.y - m_ptTrackStart.y;
    if (dx == 0 && dy == 0)
        return;
    WriteModifyRecord();
    ResizeProportionally(dx, dy);
}
