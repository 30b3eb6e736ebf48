// The table's layout: cell rectangles from the cells' sizes, row heights, the table size and
// which of two neighbouring cells draws their shared edge.

#include "table/TableCollect.h"

#include <algorithm>
#include <climits>

#include "platform/gdi/SaturatedMath.h"
#include "table/TableCell.h"
#include "table/TableCellText.h"
#include "table/TableLayoutDepth.h"

namespace table_layout {

// A line counts as present by its dash type alone. Its width is not looked at, so a line of zero
// width still takes part when IsEdgeDrawn compares two neighbours.
BOOL IsPresent(const LineAttr& line)
{
    return line.byDashType != kDashNone;
}

// A place or total moved on by n, held within the int range: a damaged table may name places
// and sizes at the ends of the range.
void AddSaturated(int& nTotal, long long n)
{
    // nTotal is widened to long long before the sum, so the addition is done outside the int range
    // and only the result is clamped. INT_MAX - 5 moved on by 20 stays at INT_MAX instead of
    // wrapping to a negative place.
    nTotal = static_cast<int>(std::clamp<long long>(nTotal + n, INT_MIN, INT_MAX));
}

} // namespace table_layout

using namespace table_layout;

// The width is the stored one, but the height gives way to the content: a cell stored at 40 whose
// content needs 55 counts as 55. The stored height is not changed, so the row can shrink again
// when the content does.
SIZE CTableCollect::GetCellSize(int nIndex)
{
    const CTableCell* pCell = GetCell(nIndex);
    const TABLECELLATTR& attr = pCell->GetAttr();
    return SIZE{attr.nWidth, std::max<LONG>(attr.nHeight, pCell->GetContentSize().cy)};
}

// A row inside m_arrRowSizes is answered from there as last measured, even if its cells have
// changed since. Call GetRowSize to measure afresh; it also renews the stored entry.
int CTableCollect::GetRowHeight(int nRow)
{
    if (nRow >= 0 && nRow < m_arrRowSizes.GetSize())
        return m_arrRowSizes.GetAt(nRow).cy;
    return GetRowSize(nRow).cy;
}

// The width is the plain sum of the cell widths; StoreTableSize adds the spacing later. The height
// is the largest height any cell counts for, and a cell merged over several rows is charged to the
// last row of its block.
SIZE CTableCollect::GetRowSize(int nRow)
{
    const int s = GetEffectiveSpacing();
    LONG nWidth = 0;
    LONG nHeight = 0;
    for (int c = 0; c < m_nColumnCount; ++c) {
        const int nIndex = nRow * m_nColumnCount + c;
        const CTableCell* pCell = GetCell(nIndex);
        const SIZE size = GetCellSize(nIndex);
        nWidth += size.cx;
        LONG nCounted = size.cy;
        // The master of a block of several rows asks only for the minimum here. Counting its full
        // height would stretch its first row to the height of the whole block.
        if (pCell->IsMerged() && pCell->GetAttr().nRowSpan > 0) {
            nCounted = kTableMinRowHeight;
        } else if (pCell->IsCovered()) {
            const int nMaster = pCell->m_nMasterIndex;
            const int nMasterRow = nMaster / m_nColumnCount;
            const LONG nSpan = GetCell(nMaster)->GetAttr().nRowSpan;
            // In the block's last row the covered cell stands for what the rows above leave over.
            // With a master 100 high, rows of 30 and 20 above and a spacing of 2, it counts 100 -
            // 32 - 22 = 46. A negative rest has no effect, because nHeight starts at 0.
            if (nSpan > 0 && nMasterRow + nSpan == nRow) {
                nCounted = GetCellSize(nMaster).cy;
                // GetRowHeight may measure a row that has no entry yet and so come back into
                // GetRowSize. It is asked only about rows above nRow, which ends the recursion.
                for (int r = nMasterRow; r < nRow; ++r)
                    nCounted -= GetRowHeight(r) + s;
            }
        }
        nHeight = std::max(nHeight, nCounted);
    }
    const SIZE size{nWidth, nHeight};
    m_arrRowSizes.SetAtGrow(nRow, size);
    return size;
}

// The tallest cell decides, insets included: a piece of 30 with insets of 2 and 2 needs 34. Merged
// cells and cells that have no such piece count with their insets alone.
int CTableCollect::GetRowPieceHeight(int nRow, int nPiece)
{
    int nHeight = 0;
    for (int c = 0; c < m_nColumnCount; ++c) {
        const CTableCell* pCell = GetCell(nRow, c);
        const TABLECELLATTR& attr = pCell->GetAttr();
        const int nArea = !pCell->IsMerged() && nPiece < pCell->GetAreaCount() ? pCell->GetArea(nPiece).nHeight : 0;
        nHeight = std::max<int>(nHeight, nArea + attr.nTopInset + attr.nBottomInset);
    }
    return nHeight;
}

// PlaceAreaRows takes a result above 1 as a row broken into pieces. Masters over several rows are
// left out, since their areas may come from the block's other rows and say nothing about this one.
int CTableCollect::GetRowPieceCount(int nRow)
{
    int nCount = 0;
    for (int c = 0; c < m_nColumnCount; ++c) {
        const CTableCell* pCell = GetCell(nRow, c);
        if (pCell->IsMerged() && pCell->GetAttr().nRowSpan > 0)
            continue;
        nCount = std::max(nCount, pCell->GetAreaCount());
    }
    return nCount;
}

void CTableCollect::SetRowHeight(int nRow, int nHeight)
{
    for (int c = 0; c < m_nColumnCount; ++c)
        GetCell(nRow, c)->GetAttr().nHeight = nHeight;
}

// The text rows are invalidated before the cell measures its text, so that no old row is reused.
// Nothing is placed here: the caller has to run RecalcLayout afterwards, as ResizeProportionally
// does.
void CTableCollect::RemeasureAllCells()
{
    for (int i = 0; i < GetCellCount(); ++i) {
        CTableCell* pCell = GetCell(i);
        if (CTableCellText* pFrame = pCell->GetTextFrame())
            pFrame->InvalidateAllRows();
        pCell->RemeasureText();
    }
    m_bLayoutStale = TRUE;
}

void CTableCollect::RecalcLayout()
{
    // The code below reaches cells by row and column, so a cell count that doesn't match the grid
    // would lead to wrong or missing cells. Such a table keeps its old layout.
    if (GetCellCount() == 0 || GetCellCount() != m_nRowCount * m_nColumnCount)
        return;
    CTableLayoutDepth depth(m_nLayoutDepth);
    CatchUpLaggingRows();
    // A selected table keeps its areas while it is edited; one just read has none yet.
    if (!IsSelected() || m_arrAreas.IsEmpty()) {
        m_arrAreas.RemoveAll();
        for (int i = 0; i < GetCellCount(); ++i)
            GetCell(i)->ClearAreas();
        BuildArea(INT_MAX, GetPageIndex(), INT_MAX);
        if (!m_arrAreas.IsEmpty()) {
            // PlaceAreaRows starts from the area's own top, so the last area built is tied to the
            // table's bounds before any row is placed.
            TABLEAREADATA& area = m_arrAreas.ElementAt(m_arrAreas.GetSize() - 1);
            area.nLeft = m_rcBounds.left;
            area.nTop = m_rcBounds.top;
        }
    }
    // A damaged record may put the bounds next to the end of the range: the sums saturate.
    const int x0 = PlacedGridLeft();
    // PlaceAreaRows only appends to this list, so it has to be emptied before each layout.
    m_arrRowHeights.RemoveAll();
    int nWidest = 0;
    int nTotalHeight = 0;
    for (int i = 0; i < GetAreaCount(); ++i)
        PlaceAreaRows(m_arrAreas.GetAt(i), x0, &nWidest, &nTotalHeight);
    AlignMergedPieces();
    // Without areas no row was placed, and the table size comes from the row sizes alone.
    if (m_arrAreas.IsEmpty()) {
        for (int r = 0; r < m_nRowCount; ++r) {
            const SIZE size = GetRowSize(r);
            nWidest = std::max<int>(nWidest, size.cx);
            table_layout::AddSaturated(nTotalHeight, size.cy);
        }
    }
    if (StoreTableSize(nWidest, nTotalHeight))
        UpdateBounds();
    ComputeEdgeOwnership();
}

// Spacing lies around the cells as well as between them, hence one more than the count: three
// columns 300 wide in total with a spacing of 2 give 300 + 4 * 2 = 308. The result is TRUE only if
// the size changed, which spares RecalcLayout a needless UpdateBounds.
BOOL CTableCollect::StoreTableSize(int nWidest, int nTotalHeight)
{
    const int s = GetEffectiveSpacing();
    const LONG nWidth = SaturatedSum(nWidest, (m_nColumnCount + 1LL) * s);
    const LONG nHeight = SaturatedSum(nTotalHeight, (m_nRowCount + 1LL) * s);
    if (nWidth == m_attr.nWidth && nHeight == m_attr.nHeight)
        return FALSE;
    m_attr.nWidth = nWidth;
    m_attr.nHeight = nHeight;
    return TRUE;
}

// Walks down from the area's top, below the heading, with one spacing before each row. The widest
// row and the total height are gathered through the pointers, so they run on from area to area.
void CTableCollect::PlaceAreaRows(const TABLEAREADATA& area, int x0, int* pWidest, int* pTotalHeight)
{
    const int s = GetEffectiveSpacing();
    int y = area.nTop;
    table_layout::AddSaturated(y, area.nHeadingHeight);
    for (int r = area.nFirstRow; r <= area.nLastRow && r < m_nRowCount; ++r) {
        // A broken row at either end of the area shows just the piece that belongs to this area.
        // If the area holds a single row, the first row's piece is taken. Such a row adds nothing
        // to m_arrRowHeights, so positions in that list need not match row numbers.
        if (GetRowPieceCount(r) > 1 && (r == area.nFirstRow || r == area.nLastRow)) {
            const int nPiece = r == area.nFirstRow ? area.nFirstRowPiece : area.nLastRowPiece;
            table_layout::AddSaturated(y, s);
            PlacePieceRow(r, std::max(nPiece, 0), x0, y);
            table_layout::AddSaturated(y, GetRowPieceHeight(r, std::max(nPiece, 0)));
            continue;
        }
        table_layout::AddSaturated(y, s);
        const int nRowHeight = GetRowSize(r).cy;
        PlaceRow(r, x0, y, area.nPage);
        const SIZE size = GetRowSize(r);
        m_arrRowHeights.Add(size.cy);
        *pWidest = std::max<int>(*pWidest, size.cx);
        table_layout::AddSaturated(*pTotalHeight, size.cy);
        table_layout::AddSaturated(y, nRowHeight);
    }
}

void CTableCollect::PlacePieceRow(int nRow, int nPiece, int x0, int y)
{
    const int s = GetEffectiveSpacing();
    int x = x0;
    for (int c = 0; c < m_nColumnCount; ++c) {
        CTableCell* pCell = GetCell(nRow, c);
        int nLeft = x;
        table_layout::AddSaturated(nLeft, s);
        const POINT origin{nLeft, y};
        // Every piece gets its own place, but only piece 0 moves the cell itself. The cell's
        // rectangle thus stays with the first piece when later ones are placed in other areas.
        if (nPiece < pCell->GetAreaCount()) {
            TC_MULTIAREA& area = pCell->GetArea(nPiece);
            area.x = origin.x;
            area.y = origin.y;
        }
        if (nPiece == 0)
            pCell->PlaceAt(origin, nullptr);
        table_layout::AddSaturated(x, static_cast<long long>(s) + pCell->GetSizeRect().right);
    }
}

// x is handed from cell to cell. With x0 at 0, a spacing of 2 and placed widths of 50 and 60, the
// cells start at 2 and 54 and the last call returns 114.
void CTableCollect::PlaceRow(int nRow, int x0, int y, int nPage)
{
    TC_MULTIAREA minimum;
    minimum.nHeight = GetRowSize(nRow).cy;
    int x = x0;
    for (int c = 0; c < m_nColumnCount; ++c)
        x = PlaceRowCell(nRow * m_nColumnCount + c, x, y, nPage, minimum);
}

int CTableCollect::PlaceRowCell(int nIndex, int x, int y, int nPage, const TC_MULTIAREA& minimum)
{
    const int s = GetEffectiveSpacing();
    CTableCell* pCell = GetCell(nIndex);
    int nLeft = x;
    table_layout::AddSaturated(nLeft, s);
    POINT origin{nLeft, y};
    if (pCell->HasAreas()) {
        TC_MULTIAREA& first = pCell->GetArea(0);
        // A y of 0 in the first area means that it has no place yet, and the row's y is used. Any
        // other value is kept.
        origin.y = first.y != 0 ? first.y : y;
        first.x = origin.x;
        first.y = origin.y;
    }
    pCell->PlaceAt(origin, &minimum);
    const RECT& rc = pCell->GetRect();
    table_layout::AddSaturated(x, static_cast<long long>(s) + rc.right - rc.left);
    if (pCell->IsCovered()) {
        CTableCell* pMaster = GetCell(pCell->m_nMasterIndex);
        const TABLECELLATTR& master = pMaster->GetAttr();
        // A covered cell stretches its master to take it in, but only in a direction the master
        // spans. Cells are placed row by row from the left, so the master at the block's top left
        // already has its place. A master from 2 to 52 with a covered cell ending at 114 becomes
        // 112 wide.
        const LONG nRight = master.nColumnSpan > 0 ? std::max(master.rc.right, rc.right) : master.rc.right;
        const LONG nBottom = master.nRowSpan > 0 ? std::max(master.rc.bottom, rc.bottom) : master.rc.bottom;
        if (nRight != master.rc.right || nBottom != master.rc.bottom)
            pMaster->ResizeTo(nRight - master.rc.left, nBottom - master.rc.top);
    }
    if (CTableCellText* pFrame = pCell->GetTextFrame())
        pFrame->SetPageIndex(nPage);
    return x;
}

// Asked once from each side of a shared edge, this gives exactly one owner. With widths 2 and 2
// the left or upper cell draws, with 2 and 3 the other one does; if neither has a line, the right
// or lower cell owns the edge.
BOOL CTableCollect::IsEdgeDrawn(const LineAttr& own, const LineAttr& neighbour, BOOL bAtTableEdge, BOOL bLeftOrUpper) const
{
    if (bAtTableEdge)
        return TRUE;
    if (!IsPresent(neighbour))
        return bLeftOrUpper ? IsPresent(own) : TRUE;
    if (!IsPresent(own))
        return FALSE;
    // Of two equally wide lines the left or upper cell's is drawn; a wider line always wins.
    return bLeftOrUpper ? own.nWidth >= neighbour.nWidth : own.nWidth > neighbour.nWidth;
}

void CTableCollect::ComputeEdgeOwnership()
{
    const BOOL bSpacing = (m_attr.dwFlags & kTableSpacingAllowed) != 0;
    for (int i = 0; i < GetCellCount(); ++i) {
        CTableCell* pCell = GetCell(i);
        // With spacing, neighbours have no edge in common, so each cell draws all four of its own.
        if (bSpacing) {
            pCell->m_bDrawLeft = pCell->m_bDrawTop = pCell->m_bDrawRight = pCell->m_bDrawBottom = TRUE;
            continue;
        }
        const TABLECELLATTR& attr = pCell->GetAttr();
        const int r = i / m_nColumnCount;
        const int c = i % m_nColumnCount;
        // Spans count the further columns and rows, not the cell itself: column 1 with a span of 2
        // ends at column 3. A merged cell is therefore compared with the neighbour beyond its
        // block.
        const int nLastColumn = c + attr.nColumnSpan;
        const int nLastRow = r + attr.nRowSpan;
        const BOOL bRightEdge = nLastColumn >= m_nColumnCount - 1;
        const BOOL bBottomEdge = nLastRow >= m_nRowCount - 1;
        // At the table's border the table's own line stands in for a neighbour, which also keeps
        // the index inside the grid.
        const LineAttr& left = c == 0 ? m_attr.lineLeft : GetCell(i - 1)->GetAttr().lineRight;
        const LineAttr& top = r == 0 ? m_attr.lineTop : GetCell(i - m_nColumnCount)->GetAttr().lineBottom;
        const LineAttr& right = bRightEdge ? m_attr.lineRight : GetCell(r, nLastColumn + 1)->GetAttr().lineLeft;
        const LineAttr& bottom = bBottomEdge ? m_attr.lineBottom : GetCell(nLastRow + 1, c)->GetAttr().lineTop;
        pCell->m_bDrawLeft = IsEdgeDrawn(attr.lineLeft, left, c == 0, /*bLeftOrUpper=*/FALSE);
        pCell->m_bDrawTop = IsEdgeDrawn(attr.lineTop, top, r == 0, /*bLeftOrUpper=*/FALSE);
        pCell->m_bDrawRight = IsEdgeDrawn(attr.lineRight, right, bRightEdge, /*bLeftOrUpper=*/TRUE);
        pCell->m_bDrawBottom = IsEdgeDrawn(attr.lineBottom, bottom, bBottomEdge, /*bLeftOrUpper=*/TRUE);
    }
}
