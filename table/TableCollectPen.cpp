// The table pen and eraser: what a stroke over the table means and its inverted feedback. A
// stroke along a border gives it the current table line, one across cells cuts a new row or
// column boundary, one from corner to corner gives a cell a diagonal; the eraser merges.

#include "table/TableCollect.h"

#include <algorithm>
#include <cstdlib>

#include "framework/DrawableObjView.h"
#include "mathkit/ViewHitTest.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "table/TableCell.h"
#include "table/TableSettings.h"

namespace table_pen {

// How near a stroke must start to an existing boundary to mean it.
constexpr int kBoundaryReach = 200;
// Half the thickness of a boundary's feedback band, in pixels.
constexpr int kBandHalf = 2;
constexpr UINT kAllEdges = kCellEdgeLeft | kCellEdgeTop | kCellEdgeRight | kCellEdgeBottom;
// While this bit is clear in the table's flags, ClassifyStroke drops the side, and a line then
// goes to the cells on both sides of its boundary.
constexpr DWORD kSpacingAllowed = 0x1;

void Order(int& a, int& b)
{
    if (a > b)
        std::swap(a, b);
}

} // namespace table_pen

using namespace table_pen;

// Cells are numbered row by row: with 4 columns, row 2 and column 1 give index 9, and if cell 5
// covers it the result is 5. Nothing is range-checked here, so callers must pass a row and column
// inside the table.
int CTableCollect::MasterIndexAt(int nRow, int nColumn) const
{
    const int nIndex = nRow * m_nColumnCount + nColumn;
    const CTableCell* pCell = GetCell(nIndex);
    return pCell->IsCovered() ? pCell->m_nMasterIndex : nIndex;
}

BOOL CTableCollect::IsErasing() const
{
    return GetTableToolMode() == kTableToolErase || m_nHitKind == kTableHitEraser;
}

// Boundary i lies above row i, and m_nRowCount is the table's bottom edge. With spacing 100 and a
// row top at 1000 the line is at 950, so y from 750 to 1150 matches. The lowest index wins when
// two lines are in reach; -1 means none.
int CTableCollect::RowLineAt(POINT pt)
{
    if (m_nRowCount <= 0 || m_nColumnCount <= 0)
        return -1;
    const int s = GetEffectiveSpacing();
    for (int i = 0; i <= m_nRowCount; ++i) {
        const RECT& rc = GetCell(std::min(i, m_nRowCount - 1), 0)->GetRect();
        const int y = i < m_nRowCount ? rc.top - s / 2 : rc.bottom + s / 2;
        if (std::abs(pt.y - y) <= kBoundaryReach)
            return i;
    }
    return -1;
}

// The counterpart of RowLineAt, measured along row 0: boundary i is left of column i, and
// m_nColumnCount is the table's right edge.
int CTableCollect::ColumnLineAt(POINT pt)
{
    if (m_nRowCount <= 0 || m_nColumnCount <= 0)
        return -1;
    const int s = GetEffectiveSpacing();
    for (int i = 0; i <= m_nColumnCount; ++i) {
        const RECT& rc = GetCell(0, std::min(i, m_nColumnCount - 1))->GetRect();
        const int x = i < m_nColumnCount ? rc.left - s / 2 : rc.right + s / 2;
        if (std::abs(pt.x - x) <= kBoundaryReach)
            return i;
    }
    return -1;
}

// Side 1 means that the line belongs to the cell above or left of it, side 2 to the cell below or
// right. The far end of the range is exclusive.
TABLESTROKE CTableCollect::ClassifyClick(POINT pt)
{
    TABLESTROKE stroke;
    for (int i = 0; i < GetCellCount(); ++i) {
        const CTableCell* pCell = GetCell(i);
        if (pCell->IsCovered())
            continue;
        const int nEdge = pCell->HitTestEdge(pt, kAllEdges);
        if (nEdge == 0)
            continue;
        const int r = i / m_nColumnCount, c = i % m_nColumnCount;
        const int cs = pCell->GetAttr().nColumnSpan, rs = pCell->GetAttr().nRowSpan;
        switch (nEdge) {
        case 2:  // top
            stroke = {kStrokeRowLine, i, c, r, c + 1, r, 2, 0};
            break;
        case 3:  // right
            // Spans count extra cells, so a cell in column 1 with column span 1 has its right edge
            // at boundary 1 + 1 + 1 = 3.
            stroke = {kStrokeColumnLine, i, c + cs + 1, r, c + cs + 1, r + rs + 1, 1, 0};
            break;
        case 4:  // bottom
            stroke = {kStrokeRowLine, i, c, r + rs + 1, c + cs + 1, r + rs + 1, 1, 0};
            break;
        default:  // left
            stroke = {kStrokeColumnLine, i, c, r, c, r + 1, 2, 0};
            break;
        }
        return stroke;
    }
    return stroke;
}

// The start point decides the kind: on a top or bottom edge the stroke is a line along that edge,
// anywhere else it cuts a new row. The end point only sets how far the stroke reaches, and its y
// is ignored.
TABLESTROKE CTableCollect::ClassifyAlongRows(POINT ptStart, POINT ptEnd)
{
    TABLESTROKE stroke;
    for (int i = 0; i < GetCellCount(); ++i) {
        const CTableCell* pCell = GetCell(i);
        if (pCell->IsCovered())
            continue;
        const int nEdge = pCell->HitTestEdge(ptStart, kCellEdgeTop | kCellEdgeBottom);
        if (nEdge == 0)
            continue;
        const int r = i / m_nColumnCount, c = i % m_nColumnCount;
        const int nEndColumn = MasterIndexAt(r, ColumnAtX(ptEnd)) % m_nColumnCount;
        const BOOL bTop = nEdge == 2;
        const int nRow = bTop ? r : r + pCell->GetAttr().nRowSpan + 1;
        // The end column is exclusive: a stroke from column 2 back to column 0 gives the range 0
        // to 3.
        return {kStrokeRowLine, i, std::min(c, nEndColumn), nRow, std::max(c, nEndColumn) + 1, nRow,
                static_cast<BYTE>(bTop ? 2 : 1), 0};
    }
    // Across the cells: a new row boundary over the columns the stroke covers.
    stroke.nKind = kStrokeNewRow;
    stroke.nRow0 = stroke.nRow1 = RowAtY(ptStart);
    int c0 = MasterIndexAt(stroke.nRow0, ColumnAtX(ptStart)) % m_nColumnCount;
    const int nEndMaster = MasterIndexAt(stroke.nRow0, ColumnAtX(ptEnd));
    // The last column is inclusive here, unlike in a line stroke, so code that applies a new-row
    // stroke adds 1. An end block at column 2 with span 1 gives 3.
    int c1 = nEndMaster % m_nColumnCount + GetCell(nEndMaster)->GetAttr().nColumnSpan;
    // The stroke ran leftwards, so the two ends change roles: the start block now gives the last
    // column and the end block the first.
    if (c0 > c1) {
        const int nStartMaster = MasterIndexAt(stroke.nRow0, ColumnAtX(ptStart));
        c1 = nStartMaster % m_nColumnCount + GetCell(nStartMaster)->GetAttr().nColumnSpan;
        c0 = nEndMaster % m_nColumnCount;
    }
    stroke.nColumn0 = c0;
    stroke.nColumn1 = c1;
    return stroke;
}

// Works like ClassifyAlongRows with the axes exchanged: the end point's x is ignored, and a
// new-column stroke has an inclusive last row.
TABLESTROKE CTableCollect::ClassifyAlongColumns(POINT ptStart, POINT ptEnd)
{
    TABLESTROKE stroke;
    for (int i = 0; i < GetCellCount(); ++i) {
        const CTableCell* pCell = GetCell(i);
        if (pCell->IsCovered())
            continue;
        const int nEdge = pCell->HitTestEdge(ptStart, kCellEdgeLeft | kCellEdgeRight);
        if (nEdge == 0)
            continue;
        const int r = i / m_nColumnCount, c = i % m_nColumnCount;
        const int nEndRow = MasterIndexAt(RowAtY(ptEnd), c) / m_nColumnCount;
        const BOOL bLeft = nEdge == 1;
        const int nColumn = bLeft ? c : c + pCell->GetAttr().nColumnSpan + 1;
        return {kStrokeColumnLine, i, nColumn, std::min(r, nEndRow), nColumn, std::max(r, nEndRow) + 1,
                static_cast<BYTE>(bLeft ? 2 : 1), 0};
    }
    stroke.nKind = kStrokeNewColumn;
    stroke.nColumn0 = stroke.nColumn1 = ColumnAtX(ptStart);
    int r0 = MasterIndexAt(RowAtY(ptStart), stroke.nColumn0) / m_nColumnCount;
    const int nEndMaster = MasterIndexAt(RowAtY(ptEnd), stroke.nColumn0);
    int r1 = nEndMaster / m_nColumnCount + GetCell(nEndMaster)->GetAttr().nRowSpan;
    if (r0 > r1) {
        const int nStartMaster = MasterIndexAt(RowAtY(ptStart), stroke.nColumn0);
        r1 = nStartMaster / m_nColumnCount + GetCell(nStartMaster)->GetAttr().nRowSpan;
        r0 = nEndMaster / m_nColumnCount;
    }
    stroke.nRow0 = r0;
    stroke.nRow1 = r1;
    return stroke;
}

// Tries a corner-to-corner diagonal first, then a click, then the longer direction; equal extents
// count as a stroke along the columns. The feedback and the release both classify through here, so
// they follow the same rules.
TABLESTROKE CTableCollect::ClassifyStroke(POINT ptStart, POINT ptEnd)
{
    TABLESTROKE stroke;
    if (m_nRowCount <= 0 || m_nColumnCount <= 0)
        return stroke;
    for (int i = 0; i < GetCellCount() && stroke.nKind == kStrokeNone; ++i) {
        const CTableCell* pCell = GetCell(i);
        if (pCell->IsCovered())
            continue;
        if (const int nDiagonal = pCell->HitTestDiagonal(ptStart, ptEnd); nDiagonal != 0)
            stroke = {kStrokeDiagonal, i, 0, 0, 0, 0, 0, static_cast<BYTE>(nDiagonal)};
    }
    if (stroke.nKind == kStrokeNone) {
        if (IsNearPoint(ptStart, ptEnd))
            stroke = ClassifyClick(ptStart);
        else if (std::abs(ptEnd.y - ptStart.y) < std::abs(ptEnd.x - ptStart.x))
            stroke = ClassifyAlongRows(ptStart, ptEnd);
        else
            stroke = ClassifyAlongColumns(ptStart, ptEnd);
    }
    // The eraser cuts nothing, so a stroke that would cut, or that meant nothing, becomes a
    // rectangle of cells whose bounds are all inclusive.
    if (IsErasing() && (stroke.nKind == kStrokeNone || stroke.nKind == kStrokeNewRow || stroke.nKind == kStrokeNewColumn)) {
        stroke.nKind = kStrokeEraseRect;
        stroke.nRow0 = RowAtY(ptStart);
        stroke.nColumn0 = ColumnAtX(ptStart);
        stroke.nRow1 = RowAtY(ptEnd);
        stroke.nColumn1 = ColumnAtX(ptEnd);
        Order(stroke.nRow0, stroke.nRow1);
        Order(stroke.nColumn0, stroke.nColumn1);
    }
    if ((m_attr.dwFlags & kSpacingAllowed) == 0)
        stroke.bySide = 0;
    return stroke;
}

// ---- Feedback: drawn on the view's inverting tracking DC, so drawing it twice removes it.

void CTableCollect::DrawStrokeFeedback(POINT ptStart, POINT ptEnd)
{
    CDC* pDC = GetObjectViewLink()->GetTrackingDC();
    if (pDC == nullptr || m_nRowCount <= 0 || m_nColumnCount <= 0)
        return;
    // The stroke is worked out anew on each call, so removing the feedback needs the same two
    // points and an unchanged table. PenStroke and EraserStroke therefore call this before they
    // change anything.
    const TABLESTROKE stroke = ClassifyStroke(ptStart, ptEnd);
    CDCSaver saved(*pDC);
    pDC->SetROP2(R2_NOT);
    pDC->SelectStockObject(NULL_BRUSH);
    pDC->SelectStockObject(BLACK_PEN);
    const int nPage = GetPageIndex();
    auto toDevice = [&](RECT rc) {
        GetObjectViewLink()->PageToDeviceRects(&rc, 1, nPage);
        return rc;
    };
    // Converts to device units before adding the thickness, so the band stays 2 * 2 + 1 = 5 pixels
    // thick at any zoom.
    auto band = [&](RECT rc, BOOL bHorizontal) {
        rc = toDevice(rc);
        if (bHorizontal)
            pDC->PatBlt(rc.left, rc.top - kBandHalf, rc.right - rc.left, 2 * kBandHalf + 1, DSTINVERT);
        else
            pDC->PatBlt(rc.left - kBandHalf, rc.top, 2 * kBandHalf + 1, rc.bottom - rc.top, DSTINVERT);
    };
    switch (stroke.nKind) {
    case kStrokeRowLine: {
        int c0 = stroke.nColumn0, c1 = stroke.nColumn1;
        Order(c0, c1);
        for (int c = c0; c < c1 && c < m_nColumnCount; ++c) {
            // The bottom boundary has no row below it, so the cell above supplies the line: with 3
            // rows, boundary 3 uses row 2. Side 1 also takes the cell above, whose edge lies apart
            // from the lower cell's when there is spacing. The test against 0 keeps the top
            // boundary from reading row -1.
            const BOOL bAbove = stroke.nRow0 >= m_nRowCount || (stroke.bySide == 1 && stroke.nRow0 > 0);
            const RECT& rc = GetCell(bAbove ? stroke.nRow0 - 1 : stroke.nRow0, c)->GetRect();
            const LONG y = bAbove ? rc.bottom : rc.top;
            band(RECT{rc.left, y, rc.right, y}, TRUE);
        }
        break;
    }
    case kStrokeColumnLine: {
        int r0 = stroke.nRow0, r1 = stroke.nRow1;
        Order(r0, r1);
        for (int r = r0; r < r1 && r < m_nRowCount; ++r) {
            // The same choice between the left and right cell, with the right edge of the table
            // taken from the last column.
            const BOOL bLeft = stroke.nColumn0 >= m_nColumnCount || (stroke.bySide == 1 && stroke.nColumn0 > 0);
            const RECT& rc = GetCell(r, bLeft ? stroke.nColumn0 - 1 : stroke.nColumn0)->GetRect();
            const LONG x = bLeft ? rc.right : rc.left;
            band(RECT{x, rc.top, x, rc.bottom}, FALSE);
        }
        break;
    }
    case kStrokeDiagonal: {
        RECT rc = toDevice(GetCell(stroke.nCell)->GetRect());
        // Diagonal 1 runs from top left to bottom right, matching lineDiagonalDown in PenStroke
        // and EraserStroke.
        if (stroke.byDiagonal == 1) {
            pDC->MoveTo(rc.left, rc.top);
            pDC->LineTo(rc.right, rc.bottom);
        } else {
            pDC->MoveTo(rc.right, rc.top);
            pDC->LineTo(rc.left, rc.bottom);
        }
        break;
    }
    case kStrokeNewRow: {
        // Both ends take the start point's y, so the line shown is level even when the stroke
        // slopes; CutNewRow also cuts by the start point.
        const RECT rc = toDevice(RECT{GetCell(stroke.nRow0, stroke.nColumn0)->GetRect().left, ptStart.y,
                                      GetCell(stroke.nRow0, std::min(stroke.nColumn1, m_nColumnCount - 1))->GetRect().right,
                                      ptStart.y});
        pDC->MoveTo(rc.left, rc.top);
        pDC->LineTo(rc.right, rc.top);
        break;
    }
    case kStrokeNewColumn: {
        const RECT rc = toDevice(RECT{ptStart.x, GetCell(stroke.nRow0, stroke.nColumn0)->GetRect().top, ptStart.x,
                                      GetCell(std::min(stroke.nRow1, m_nRowCount - 1), stroke.nColumn0)->GetRect().bottom});
        pDC->MoveTo(rc.left, rc.top);
        pDC->LineTo(rc.left, rc.bottom);
        break;
    }
    case kStrokeEraseRect: {
        RECT rc{std::min(ptStart.x, ptEnd.x), std::min(ptStart.y, ptEnd.y), std::max(ptStart.x, ptEnd.x),
                std::max(ptStart.y, ptEnd.y)};
        rc = toDevice(rc);
        pDC->Rectangle(&rc);
        break;
    }
    default:
        break;
    }
}
