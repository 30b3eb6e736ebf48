// What part of a table lies under the mouse: its handles, edges, boundaries and cells, and the
// cursor each part shows.

#include "table/TableCollect.h"

#include <algorithm>

#include "framework/DrawableObjView.h"
#include "framework/UnitMapper.h"
#include "mathkit/ViewHitTest.h"
#include "platform/gdi/SaturatedMath.h"
#include "table/TableCell.h"
#include "table/TableCellText.h"
#include "table/TableSettings.h"

namespace table_hit {

// How far outside its bounds a table not held in a text still takes the mouse.
constexpr int kBandMargin = 50;
// How far right of its rows the end-of-row position reaches.
constexpr int kRowEndReach = 250;

// Handed to the unit mapper for both sides of a handle, so handles are square in the table's
// units.
constexpr int kAxisX = 1;
// The flag of the selection tool's hit tests that only ask for the cursor.
constexpr UINT kTableCursorQueryFlag = 0x10000000;

// Cursor indexes in the program's cursor table.
constexpr int kCursorPen = 11;
constexpr int kCursorEraser = 39;
constexpr int kCursorSelectColumn = 34;
constexpr int kCursorSizeColumn = 37;
constexpr int kCursorSizeRow = 36;
constexpr int kCursorSelectCell = 33;
constexpr int kCursorText = 24;
constexpr int kCursorSizeTable = 3;
// Zero is a real cursor index here, so a caller can't read it as "no cursor".
constexpr int kCursorMoveTable = 0;
constexpr int kTableCursorArrow = 31;

// Handles are given in pixels and converted through the current view's mapper, so their size in
// table units follows that view's scale.
int PixelsToUnits(int nPixels)
{
    return GetObjectViewLink()->GetUnitMapper().DeviceToLogicalLength(nPixels, kAxisX);
}

// The left and top sides belong to the handle, the right and bottom don't. The move handle
// therefore ends just before the table's left edge, and an empty rectangle takes no point.
BOOL IsInHandle(const RECT& rc, POINT pt)
{
    return pt.x >= rc.left && pt.x < rc.right && pt.y >= rc.top && pt.y < rc.bottom ? TRUE : FALSE;
}

} // namespace table_hit

using namespace table_hit;

// The bounds with their bottom replaced by the end of the last area; with no areas the bounds' own
// bottom stays. The top is not adjusted, which is why the callers that need it take it from the
// first area or cell.
RECT CTableCollect::GetTableRect() const
{
    RECT rc = m_rcBounds;
    if (IsSelected())
        rc.left = SaturatedSum(rc.left, m_attr.nGridOffset);
    if (!m_arrAreas.IsEmpty()) {
        const TABLEAREADATA& last = m_arrAreas.GetAt(m_arrAreas.GetSize() - 1);
        rc.bottom = SaturatedSum(last.nTop, last.nHeight);
    }
    return rc;
}

// A square outside the top left corner, touching it: with a left of 100, a top of 50 and a side of
// 10 it spans 90 to 100 and 40 to 50.
RECT CTableCollect::GetMoveHandleRect() const
{
    RECT rc = GetTableRect();
    const int nSide = PixelsToUnits(kTableMoveHandlePixels);
    const LONG nTop = m_arrAreas.IsEmpty() ? rc.top : m_arrAreas.GetAt(0).nTop;
    return RECT{SaturatedSum(rc.left, -nSide), SaturatedSum(nTop, -nSide), rc.left, nTop};
}

// A square outside the bottom right corner of the table rectangle, so it hangs below the last
// area.
RECT CTableCollect::GetSizeHandleRect() const
{
    const RECT rc = GetTableRect();
    const int nSide = PixelsToUnits(kTableSizeHandlePixels);
    return RECT{rc.right, rc.bottom, SaturatedSum(rc.right, nSide), SaturatedSum(rc.bottom, nSide)};
}

// Searches upward for the first row starting at or above the point. With tops at 0, 20 and 40, a y
// of 25 gives row 1; a point above every row gives 0 and one below them gives the last row.
int CTableCollect::RowAtY(POINT pt)
{
    for (int r = m_nRowCount - 1; r >= 0; --r) {
        if (GetCell(r, m_nColumnCount - 1)->GetRect().top <= pt.y)
            return r;
    }
    return 0;
}

// Judged by the cells of row 0 alone, in the same way as RowAtY: a point left of them all gives
// column 0.
int CTableCollect::ColumnAtX(POINT pt)
{
    for (int c = m_nColumnCount - 1; c >= 0; --c) {
        if (GetCell(0, c)->GetRect().left <= pt.x)
            return c;
    }
    return 0;
}

// Returns the first cell in list order that contains the point, or -1, in which case *pPart is
// left as the caller set it.
int CTableCollect::HitCell(POINT pt, int* pPart)
{
    for (int i = 0; i < GetCellCount(); ++i) {
        const CTableCell* pCell = GetCell(i);
        if (!pCell->ContainsPoint(pt))
            continue;
        // The strip over the left inset, both ends included, counts apart from the text, as the
        // cursor there is the one for selecting a cell. With a left of 100 and an inset of 5, x
        // from 100 to 105 is inset and 106 is text.
        const LONG nLeft = pCell->GetRect().left;
        *pPart = pt.x >= nLeft && pt.x <= nLeft + pCell->GetAttr().nLeftInset ? kTableHitCellInset : kTableHitCellText;
        return i;
    }
    return -1;
}

// Returns the index of the cell above the boundary, not a row number, or -1. Covered cells and
// cells with more than one area are passed over.
int CTableCollect::HitRowBoundary(POINT pt)
{
    const int s = GetEffectiveSpacing();
    for (int i = 0; i < GetCellCount(); ++i) {
        const CTableCell* pCell = GetCell(i);
        if (pCell->IsCovered() || pCell->GetAreaCount() > 1)
            continue;
        const RECT& rc = pCell->GetRect();
        // The line lies past the cell's bottom by the spacing: a bottom of 40 and a spacing of 4
        // put it at 44.
        if (HitTestSegment(pt, POINT{rc.left, rc.bottom + s}, POINT{rc.right + s, rc.bottom + s}))
            return i;
    }
    return -1;
}

// Returns the index of the cell left of the boundary, or -1.
int CTableCollect::HitColumnBoundary(POINT pt)
{
    const int s = GetEffectiveSpacing();
    for (int i = 0; i < GetCellCount(); ++i) {
        const CTableCell* pCell = GetCell(i);
        if (pCell->IsCovered())
            continue;
        const RECT& rc = pCell->GetRect();
        const LONG x = rc.right + s;
        if (pCell->GetAreaCount() <= 1) {
            if (HitTestSegment(pt, POINT{x, rc.top}, POINT{x, rc.bottom + s}))
                return i;
            continue;
        }
        // A cell with several areas has a boundary beside each of them, so each is tested with its
        // own top and height instead of one line through the whole cell.
        for (int a = 0; a < pCell->GetAreaCount(); ++a) {
            const TC_MULTIAREA& area = pCell->GetArea(a);
            if (HitTestSegment(pt, POINT{x, area.y}, POINT{x, area.y + area.nHeight + s}))
                return i;
        }
    }
    return -1;
}

// A quick test that the point is near the table at all, made before any edge or cell is tried.
BOOL CTableCollect::HitTableBand(POINT pt)
{
    if (m_arrAreas.IsEmpty())
        return FALSE;
    const LONG nTop = m_arrAreas.GetAt(0).nTop;
    const TABLEAREADATA& last = m_arrAreas.GetAt(m_arrAreas.GetSize() - 1);
    const LONG nBottom = SaturatedSum(last.nTop, last.nHeight);
    // Here only the height matters; x is left for HitTestParts to judge.
    if (IsSelected())
        return pt.y >= nTop && pt.y <= nBottom ? TRUE : FALSE;
    // Normalized first, because PtInRect finds no point in a rectangle whose sides are swapped.
    RECT rc = NormalizedRect(RECT{m_rcBounds.left, nTop, m_rcBounds.right, nBottom});
    ::InflateRect(&rc, kBandMargin, kBandMargin);
    return ::PtInRect(&rc, pt);
}

// The result tells only whether the table was hit and whether it is selected in the view. The part
// that was hit goes into m_nHitKind, which a miss leaves at its former value.
int CTableCollect::HitTestHandles(const POINT* pPoint, UINT nFlags, LPARAM /*lUnused*/)
{
    if (m_arrAreas.IsEmpty() || GetCellCount() == 0 || pPoint == nullptr)
        return 0;
    // While the button is down the press's part drives the drag: the cursor's hit tests on the
    // way leave it alone.
    const BOOL bCursorQuery = (nFlags & kTableCursorQueryFlag) != 0 ? TRUE : FALSE;
    // During a drag the cursor's query skips HitTestParts altogether, so every point then counts
    // as a hit.
    if (!(m_bButtonDown && bCursorQuery) && HitTestParts(*pPoint) == 0)
        return 0;
    return GetObjectViewLink()->IsObjectSelected(this) ? kTableHitSelected : kTableHitUnselected;
}

// Tries the parts from the outside in and records the first that fits. The handles come first
// because they lie outside the table rectangle, where the tests for left of the table or right of
// a row would claim them.
int CTableCollect::HitTestParts(POINT pt)
{
    if (IsInHandle(GetMoveHandleRect(), pt)) {
        SetHit(kTableHitMoveHandle, 0);
        return m_nHitKind;
    }
    if (IsInHandle(GetSizeHandleRect(), pt)) {
        SetHit(kTableHitSizeHandle, 0);
        return m_nHitKind;
    }
    if (!HitTableBand(pt))
        return 0;
    RECT rc = GetTableRect();
    rc.top = GetCell(0)->GetRect().top;
    if (pt.x < rc.left) {
        // Returns 0 without SetHit only outside the band or too far right; every other branch
        // records a part before m_nHitKind is returned.
        SetHit(kTableHitLeftOfTable, 0);
    } else if (pt.x > rc.right + kRowEndReach) {
        return 0;
    } else if (pt.x > rc.right) {
        // Records the first cell of the next row, held to the last cell. With 3 columns and 4
        // rows, the end of row 1 gives 6, and the end of row 3 gives 12, cut to 11.
        SetHit(kTableHitRightOfRow, std::min(m_nColumnCount * (RowAtY(pt) + 1), GetCellCount() - 1));
    } else if (HitTestSegment(pt, POINT{rc.left, rc.top}, POINT{rc.left, rc.bottom})) {
        // Tested before the top edge, so the corner they share belongs to the left edge.
        SetHit(kTableHitLeftEdge, 0);
    } else if (HitTestSegment(pt, POINT{rc.left, rc.top}, POINT{rc.right, rc.top})) {
        SetHit(kTableHitTopEdge, 0);
    } else {
        HitTestInside(pt);
    }
    return m_nHitKind;
}

// Boundaries are tried before cells, so a point near a line sizes instead of placing the caret.
// Where a row and a column boundary cross, the row wins.
void CTableCollect::HitTestInside(POINT pt)
{
    if (const int nRow = HitRowBoundary(pt); nRow >= 0) {
        // nRow is the index of the cell whose bottom was hit, as HitRowBoundary returns it.
        SetHit(kTableHitRowBoundary, nRow);
        return;
    }
    if (const int nColumn = HitColumnBoundary(pt); nColumn >= 0) {
        SetHit(kTableHitColumnBoundary, nColumn);
        return;
    }
    int nPart = kTableHitCellText;
    const int nCell = HitCell(pt, &nPart);
    if (nCell >= 0) {
        SetHit(nPart, nCell);
        return;
    }
    // Between the cells (in the spacing): the caret stays in the current cell.
    SetHit(kTableHitCellText, GetCurrentCell());
    if (CTableCellText* pFrame = GetCurrentCellObject()->GetTextFrame()) {
        SetActiveChild(pFrame);
        pFrame->HitTestHandles(&pt, 0);
    }
}

// Ignores its point and reads the kind left by the last hit test, so that test has to run first.
// The line drawing and erasing tools override every part.
int CTableCollect::GetCursorForPoint(POINT /*point*/)
{
    switch (GetTableToolMode()) {
    case kTableToolDrawLines:
        return kCursorPen;
    case kTableToolErase:
        return kCursorEraser;
    default:
        break;
    }
    switch (m_nHitKind) {
    case kTableHitTopEdge:
        return kCursorSelectColumn;
    case kTableHitLeftEdge:
    case kTableHitColumnBoundary:
        return kCursorSizeColumn;
    case kTableHitRowBoundary:
        return kCursorSizeRow;
    case kTableHitCellInset:
        return kCursorSelectCell;
    case kTableHitCellText:
    case kTableHitRightOfRow:
        return kCursorText;
    case kTableHitSizeHandle:
        return kCursorSizeTable;
    case kTableHitMoveHandle:
        return kCursorMoveTable;
    // Also serves the place left of the table, which has no case of its own.
    default:
        return kTableCursorArrow;
    }
}
