// Laying out again after one row's content changed: the row is measured and placed anew, the
// rows below move by its change of height, and the table's size follows. The result is the one
// the full layout gives; a table whose row cannot be laid out alone gets the full layout. The
// rows below are moved when one of their cells is next asked for, so that keys typed into a
// row cost that row whatever lies below it.

#include "table/TableCollect.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "platform/gdi/SaturatedMath.h"
#include "table/TableCell.h"
#include "table/TableLayoutDepth.h"

namespace table_row_layout {

// Below this reach from the origin a row's growth cannot make the layout's sums saturate, so
// moving the rows below by the growth places them where the full layout would.
constexpr long long kShiftReach = 1LL << 29;

} // namespace table_row_layout


long long CTableCollect::UsedHeightAbove(int nRow) const
{
    const long long s = GetEffectiveSpacing();
    long long nUsed = 0;
    for (int r = 0; r < nRow; ++r)
        nUsed += m_arrRowHeights.GetAt(r) + s;
    return nUsed;
}

int CTableCollect::PlacedRowTop(int nRow) const
{
    const int s = GetEffectiveSpacing();
    const TABLEAREADATA& area = m_arrAreas.GetAt(0);
    int y = area.nTop;
    y = SaturatedSum(y, area.nHeadingHeight);
    for (int r = 0; r < nRow; ++r)
        y = SaturatedSum(SaturatedSum(y, s), m_arrRowHeights.GetAt(r));
    y = SaturatedSum(y, s);
    return y;
}

int CTableCollect::PlacedGridLeft() const
{
    return SaturatedSum(m_rcBounds.left, IsSelected() ? m_attr.nGridOffset : 0);
}

BOOL CTableCollect::CanRelayoutRowAlone(int nRow) const
{
    if (GetCellCount() == 0 || GetCellCount() != m_nRowCount * m_nColumnCount || nRow < 0 || nRow >= m_nRowCount)
        return FALSE;
    // One area holding every row whole, as the last layout left it.
    if (m_arrAreas.GetSize() != 1 || m_arrRowHeights.GetSize() != m_nRowCount ||
        m_arrRowSizes.GetSize() < m_nRowCount)
        return FALSE;
    const TABLEAREADATA& area = m_arrAreas.GetAt(0);
    if (area.nFirstRow != 0 || area.nLastRow != m_nRowCount - 1 || area.nHeadingHeight != 0)
        return FALSE;
    if (!IsSelected() && (area.nLeft != m_rcBounds.left || area.nTop != m_rcBounds.top || area.nPage != GetPageIndex()))
        return FALSE;
    if (std::llabs(area.nTop) + std::llabs(m_rcBounds.left) + UsedHeightAbove(m_nRowCount) > table_row_layout::kShiftReach)
        return FALSE;
    for (int c = 0; c < m_nColumnCount; ++c) {
        const CTableCell* pCell = GetCell(nRow, c);
        if (pCell->IsMerged() || pCell->IsCovered() || pCell->HasAreas())
            return FALSE;
    }
    // The row stands where the last layout put it: the table has not moved since.
    const RECT& rcFirst = GetCell(nRow, 0)->GetRect();
    return rcFirst.top == PlacedRowTop(nRow) && rcFirst.left == SaturatedSum(PlacedGridLeft(), GetEffectiveSpacing());
}

void CTableCollect::ShiftRowsBelow(int nRow, int dy)
{
    if (dy == 0 || nRow + 1 >= m_nRowCount)
        return;
    if (m_nLaggingRow >= 0 && m_nLaggingRow != nRow + 1)
        CatchUpLaggingRows();
    m_nLaggingRow = nRow + 1;
    m_nLag += dy;
}

void CTableCollect::CatchUpLaggingRows() const
{
    if (m_nLaggingRow < 0)
        return;
    const int nFirst = std::min<int>(m_nLaggingRow * m_nColumnCount, GetCellCount());
    const int dy = m_nLag;
    m_nLaggingRow = -1;
    m_nLag = 0;
    for (int i = nFirst; i < GetCellCount(); ++i) {
        CTableCell* pCell = m_arrCells.GetAt(i);
        // A cell whose first piece has a place keeps it, as the placing of its row keeps it.
        if (pCell->HasAreas() && pCell->GetArea(0).y != 0)
            continue;
        pCell->OffsetBy(0, dy);
        if (pCell->HasAreas())
            pCell->GetArea(0).y = pCell->GetRect().top;
    }
}

void CTableCollect::MeasurePlacedRows(int* pWidest, int* pTotalHeight) const
{
    for (int r = 0; r < m_nRowCount; ++r) {
        *pWidest = std::max<int>(*pWidest, m_arrRowSizes.GetAt(r).cx);
        *pTotalHeight = SaturatedSum(*pTotalHeight, m_arrRowHeights.GetAt(r));
    }
}

void CTableCollect::RelayoutRow(int nRow, int nChangedCell)
{
    if (!CanRelayoutRowAlone(nRow)) {
        RecalcLayout();
        return;
    }
    CTableLayoutDepth depth(m_nLayoutDepth);
    const int s = GetEffectiveSpacing();
    const LONG nOld = m_arrRowHeights.GetAt(nRow);
    // While the row keeps its height, only the cell whose text changed moves.
    const BOOL bCellOfRow = nChangedCell >= 0 && nChangedCell / m_nColumnCount == nRow;
    const int nOnlyCell = bCellOfRow && GetRowSize(nRow).cy == nOld ? nChangedCell : -1;
    if (!IsSelected()) {
        // The area is built anew for this row, as the full layout builds it for every row; the
        // pieces of cells whose text did not change would come out as they are.
        const long long nUsed = UsedHeightAbove(nRow);
        BOOL bMultiple = FALSE;
        m_bLayoutStale = TRUE;
        if (!BuildRowAreas(nRow, nUsed, INT_MAX, INT_MAX, 0, GetPageIndex(), bCellOfRow ? nChangedCell : -1,
                           &bMultiple) ||
            GetRowPieceCount(nRow) > 1 || nUsed + GetRowSize(nRow).cy + s >= INT_MAX) {
            RecalcLayout();
            return;
        }
        FitRowPieces(nRow, nOnlyCell);
    }
    const int nPage = m_arrAreas.GetAt(0).nPage;
    if (nOnlyCell >= 0) {
        TC_MULTIAREA minimum;
        minimum.nHeight = nOld;
        (void)PlaceRowCell(nOnlyCell, GetCell(nOnlyCell)->GetRect().left - s, PlacedRowTop(nRow), nPage, minimum);
    } else {
        PlaceRow(nRow, PlacedGridLeft(), PlacedRowTop(nRow), nPage);
    }
    const LONG nNow = GetRowSize(nRow).cy;
    m_arrRowHeights.SetAt(nRow, nNow);
    ShiftRowsBelow(nRow, nNow - nOld);
    if (!IsSelected()) {
        TABLEAREADATA& area = m_arrAreas.ElementAt(0);
        area.nHeight = static_cast<LONG>(std::min<long long>(UsedHeightAbove(m_nRowCount) + s, INT_MAX));
    }
    int nWidest = 0;
    int nTotalHeight = 0;
    MeasurePlacedRows(&nWidest, &nTotalHeight);
    // The bounds follow the size; laying out once more, as UpdateBounds does, would change
    // nothing.
    if (StoreTableSize(nWidest, nTotalHeight)) {
        RECT rc{};
        GetBounds(&rc);
        CDrawableObj::SetBounds(rc.left, rc.top, rc.right, rc.bottom);
    }
}
