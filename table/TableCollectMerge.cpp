// Merging and splitting cells, the column boundary a split or a pen stroke needs, and the
// proportional resize of the whole grid.

#include "table/TableCollect.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "table/TableCell.h"

namespace table_merge {

// The most columns and rows one split makes.
constexpr int kMaxSplitColumns = 100;
constexpr int kMaxSplitRows = 255;

// Shares nTarget out over the old extents in proportion, none below the minimum.
std::vector<LONG> ShareProportionally(const std::vector<LONG>& arrOld, std::int64_t nTarget, LONG nMinimum)
{
    // Each extent takes its share of what is still left, so rounding is carried on to the later
    // ones. Three extents of 100 shared over 301 become 100, 100 and 101.
    std::int64_t nOldLeft = 0;
    for (LONG n : arrOld)
        nOldLeft += n;
    std::vector<LONG> arrNew;
    for (LONG nOld : arrOld) {
        // If the old extents left add up to nothing there is no proportion to keep, and the
        // minimum is used, which also avoids a division by zero.
        std::int64_t nNew = nOldLeft > 0 ? nTarget * nOld / nOldLeft : nMinimum;
        // An extent raised to the minimum takes the difference from those after it. When the
        // target is smaller than all the minimums together, the result adds up to more than the
        // target.
        nNew = std::clamp<std::int64_t>(nNew, nMinimum, INT32_MAX);
        nOldLeft -= nOld;
        nTarget -= nNew;
        arrNew.push_back(static_cast<LONG>(nNew));
    }
    return arrNew;
}

} // namespace table_merge

using namespace table_merge;

// The spans count the rows and columns beyond the master, so a row span of 1 merges two rows. The
// block is cut off at the grid's end, though the master's stored spans are not.
int CTableCollect::MergeBlock(int nIndex, int nRowSpan, int nColumnSpan)
{
    CTableCell* pMaster = GetCell(nIndex);
    pMaster->GetAttr().nRowSpan = nRowSpan;
    pMaster->GetAttr().nColumnSpan = nColumnSpan;
    const int nRow = nIndex / m_nColumnCount;
    const int nColumn = nIndex % m_nColumnCount;
    for (int r = nRow; r <= nRow + nRowSpan && r < m_nRowCount; ++r) {
        for (int c = nColumn; c <= nColumn + nColumnSpan && c < m_nColumnCount; ++c) {
            CTableCell* pCell = GetCell(r, c);
            if (pCell == pMaster)
                continue;
            // A covered cell may have been a master itself. Its spans are cleared so that it no
            // longer claims cells of its own, and its text moves to the new master in row order.
            pCell->GetAttr().nRowSpan = 0;
            pCell->GetAttr().nColumnSpan = 0;
            pCell->m_nMasterIndex = nIndex;
            pMaster->AppendTextOf(pCell);
        }
    }
    return nIndex;
}

// x is measured from the grid's left edge, where the first column begins one spacing in, and the
// widths come from the first row. The result is the column that starts after the boundary, which
// equals the column count at the last column's right edge, or -1 if there is no such place or the
// insertion fails.
int CTableCollect::EnsureColumnBoundary(int x)
{
    const int s = GetEffectiveSpacing();
    int nLeft = s;
    for (int i = 0; i < m_nColumnCount; ++i) {
        const int nWidth = GetCell(0, i)->GetAttr().nWidth;
        const int nRight = nLeft + nWidth;
        if (x == nRight)
            return i + 1;
        if (x < nRight) {
            // A column no wider than the spacing has no room for two parts with a gap between
            // them, so its own start serves as the boundary.
            if (nWidth <= s)
                return i;
            if (!InsertColumn(i + 1))
                return -1;
            // A cell's index depends on the column count, so the insertion moves the indexes and
            // the links to masters must be rebuilt before IsCovered is asked below.
            RebuildMergeLinks();
            for (int r = 0; r < m_nRowCount; ++r) {
                CTableCell* pOld = GetCell(r, i);
                CTableCell* pNew = GetCell(r, i + 1);
                // The two parts and the new gap fill the old width exactly. With a spacing of 2, a
                // column from 2 to 102 cut at x = 42 gives 40 and 58, and 40 + 2 + 58 = 100.
                pOld->GetAttr().nWidth = x - nLeft;
                pNew->GetAttr().nWidth = nRight - s - x;
                // The other cells of the old column stay whole.
                if (!pNew->IsCovered())
                    ++pOld->GetAttr().nColumnSpan;
            }
            RebuildMergeLinks();
            return i + 1;
        }
        nLeft = nRight + s;
    }
    return -1;
}

// Makes the parts from left to right, inserting a column only where no boundary exists yet. On
// return pFirstColumn is the first part's column and pAfterLast the one after the last part. The
// row and column are worked out at the start, because nIndex no longer fits once a column has been
// inserted.
void CTableCollect::SplitColumns(int nIndex, int nColumns, int* pFirstColumn, int* pAfterLast)
{
    const int s = GetEffectiveSpacing();
    const int nRow = nIndex / m_nColumnCount;
    int nColumn = nIndex % m_nColumnCount;
    const LONG nRowSpan = GetCell(nIndex)->GetAttr().nRowSpan;
    *pFirstColumn = nColumn;
    // The cell's left edge from the grid's left edge.
    int nPartLeft = s;
    for (int c = 0; c < nColumn; ++c)
        nPartLeft += GetCell(0, c)->GetAttr().nWidth + s;
    const RECT& rc = GetCell(nIndex)->GetRect();
    int nWidthLeft = (rc.right - rc.left) - (nColumns - 1) * s;
    for (int k = nColumns; k > 0; --k) {
        // Dividing by the number of parts still to come spreads the rounding: 97 over three parts
        // gives 32, 32 and 33.
        const int nPart = nWidthLeft / k;
        nWidthLeft -= nPart;
        const int nBoundary = EnsureColumnBoundary(nPartLeft + nPart);
        const int nAfter = nBoundary < 0 ? m_nColumnCount : nBoundary;
        CTableCell* pFirst = GetCell(nRow, nColumn);
        pFirst->GetAttr().nRowSpan = nRowSpan;
        // A part may run over several existing columns, and its span counts those after the first.
        // The lower limit covers a boundary that falls on the part's own column.
        pFirst->GetAttr().nColumnSpan = std::max(nAfter - 1 - nColumn, 0);
        RebuildMergeLinks();
        nPartLeft += nPart + s;
        nColumn = nAfter;
    }
    *pAfterLast = nColumn;
}

// A cell of one row gets new rows below it, while a merged cell is released into the rows it
// already spans. With nRows at 1 neither happens and the parts keep their row span. The links are
// left for the caller to rebuild after the last changes.
void CTableCollect::SplitRows(int nRow, int nColumn, int nAfterLast, int nRows, int nRowSpan)
{
    const int s = GetEffectiveSpacing();
    int nReleased = 0;
    if (nRowSpan == 0 && nRows >= 2) {
        const RECT& rc = GetCell(nRow, nColumn)->GetRect();
        // The gaps between the new rows come out of the cell's height: 100 split into 3 with a
        // spacing of 2 leaves 96, or 32 for each row. The minimum height may make the rows taller
        // together than the cell was.
        int nRest = (rc.bottom - rc.top) - (nRows - 1) * s;
        const int nFirst = nRest / nRows;
        SetRowHeight(nRow, std::max(nFirst, kTableMinRowHeight));
        nRest -= nFirst;
        for (int j = 1; j < nRows; ++j) {
            InsertRow(nRow + j);
            const int nHeight = nRest / (nRows - j);
            nRest -= nHeight;
            SetRowHeight(nRow + j, std::max(nHeight, kTableMinRowHeight));
        }
        RebuildMergeLinks();
        for (int c = 0; c < m_nColumnCount; ++c) {
            CTableCell* pCell = GetCell(nRow, c);
            // Cells beside the split one are merged over the new rows so that they still look
            // whole. Covered cells and those that already span rows are passed over.
            if (c >= nColumn && c < nAfterLast)
                continue;
            if (pCell->IsCovered() || pCell->GetAttr().nRowSpan > 0)
                continue;
            pCell->GetAttr().nRowSpan = nRows - 1;
            // The block skips over the columns it already covers.
            c += pCell->GetAttr().nColumnSpan;
        }
        RebuildMergeLinks();
        nReleased = nRows - 1;
    } else if (nRowSpan > 0 && nRows == nRowSpan + 1) {
        const LONG nSpan = GetCell(nRow, nColumn)->GetAttr().nColumnSpan;
        // The cell in each released row takes over the master's column span and so becomes the
        // master of its own row.
        for (int r = nRow + 1; r <= nRow + nRowSpan; ++r)
            GetCell(r, nColumn)->GetAttr().nColumnSpan = nSpan;
        GetCell(nRow, nColumn)->GetAttr().nRowSpan = 0;
        nReleased = nRowSpan;
    }
    // Goes from the top down, so the column spans of the first row are handed on from row to row
    // and each released row is divided in the same way.
    for (int j = 1; j <= nReleased; ++j) {
        for (int c = nColumn; c < nAfterLast; ++c) {
            TABLECELLATTR& attr = GetCell(nRow + j, c)->GetAttr();
            attr.nRowSpan = 0;
            attr.nColumnSpan = GetCell(nRow + j - 1, c)->GetAttr().nColumnSpan;
        }
    }
    if (nReleased > 0) {
        for (int c = nColumn; c < nAfterLast; ++c)
            GetCell(nRow, c)->GetAttr().nRowSpan = 0;
    }
}

// A merged cell can keep its rows or fall apart into all of them, nothing between: a row span of 2
// allows 1 or 3 rows.
BOOL CTableCollect::CanSplitCell(int nIndex, int nRows, int nColumns) const
{
    // Counts outside what the split dialog offers are refused.
    if (nIndex < 0 || nIndex >= GetCellCount() || nRows < 1 || nRows > kMaxSplitRows || nColumns < 1 ||
        nColumns > kMaxSplitColumns)
        return FALSE;
    const int nRowSpan = GetCell(nIndex)->GetAttr().nRowSpan;
    return nRowSpan == 0 || nRows == 1 || nRows == nRowSpan + 1;
}

int CTableCollect::SplitAddedRows(int nIndex, int nRows) const
{
    // A merged cell splits over the rows it spans; a cell of one row gets rows of its own.
    return GetCell(nIndex)->GetAttr().nRowSpan == 0 ? std::max(nRows - 1, 0) : 0;
}

int CTableCollect::SplitCell(int nIndex, int nRows, int nColumns)
{
    // Both questions come before the first change, so a refused split leaves the table as it was.
    // CanSplitCell must be first, because SplitAddedRows uses the index unchecked. The added
    // columns are counted at their highest, though existing boundaries may be used.
    if (!CanSplitCell(nIndex, nRows, nColumns) || !CanGrow(SplitAddedRows(nIndex, nRows), nColumns - 1))
        return -1;
    const int nRowSpan = GetCell(nIndex)->GetAttr().nRowSpan;
    const int nRow = nIndex / m_nColumnCount;
    int nFirstColumn = 0;
    int nAfterLast = 0;
    SplitColumns(nIndex, nColumns, &nFirstColumn, &nAfterLast);
    SplitRows(nRow, nFirstColumn, nAfterLast, nRows, nRowSpan);
    // The index is worked out again, since the column count may have grown.
    const int nResult = nRow * m_nColumnCount + nFirstColumn;
    MakeCurrentCell(nResult);
    RebuildMergeLinks();
    return nResult;
}

// dx and dy are added to the sums of the widths in the first row and the heights in the first
// column, spacing left out. Widths of 100 and 200 with dx = 30 become 110 and 220.
void CTableCollect::ResizeProportionally(int dx, int dy)
{
    if (GetCellCount() == 0)
        return;
    std::vector<LONG> arrWidths;
    std::vector<LONG> arrHeights;
    std::int64_t nWidth = dx;
    std::int64_t nHeight = dy;
    for (int c = 0; c < m_nColumnCount; ++c) {
        arrWidths.push_back(GetCell(0, c)->GetAttr().nWidth);
        nWidth += arrWidths.back();
    }
    for (int r = 0; r < m_nRowCount; ++r) {
        arrHeights.push_back(GetCell(r, 0)->GetAttr().nHeight);
        nHeight += arrHeights.back();
    }
    arrWidths = ShareProportionally(arrWidths, nWidth, kTableMinColumnWidth);
    arrHeights = ShareProportionally(arrHeights, nHeight, kTableMinRowHeight);
    for (int r = 0; r < m_nRowCount; ++r) {
        for (int c = 0; c < m_nColumnCount; ++c) {
            TABLECELLATTR& attr = GetCell(r, c)->GetAttr();
            attr.nWidth = arrWidths[c];
            attr.nHeight = arrHeights[r];
        }
    }
    // The first layout gives the cells their new rectangles before their text is measured; the
    // second takes in content heights that the measuring has changed.
    RecalcLayout();
    RemeasureAllCells();
    RecalcLayout();
}
