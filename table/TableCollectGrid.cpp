// The grid's rows and columns: inserting and deleting them with their merged blocks, and the
// cell list's upkeep of the selection and the current cell.

#include "table/TableCollect.h"

#include <algorithm>
#include <set>

#include "framework/DocumentSite.h"
#include "platform/base/MessageBox.h"
#include "table/TableCell.h"
#include "table/TableCellText.h"

// Changes the shape of a table whose cells lie in one flat list, row after row, so a cell's index
// is its row times the column count plus its column. New or doomed cells pass through InsertCellAt
// and RemoveCellAt, which move the selection and the current cell along with the list. A merged
// block is a span on its master cell plus a master index on the cells it covers. Inserting and
// deleting correct the spans, but RebuildMergeLinks must follow before the indexes are relied on
// again.
CTableCell* CTableCollect::NewCellLike(const CTableCell& source)
{
    CTableCell* pCell = NewCell();
    pCell->GetAttr() = source.GetAttr();
    pCell->SetFirstAreaIndex(source.GetFirstAreaIndex());
    return pCell;
}

// Only the selection and the current cell are shifted here; the master indexes in the cells keep
// their old values, so a caller has to rebuild the links once its whole row or column is in.
void CTableCollect::InsertCellAt(int nIndex, CTableCell* pCell)
{
    CatchUpLaggingRows();
    m_arrCells.InsertAt(nIndex, pCell);
    for (int i = 0; i < GetSelectedCount(); ++i) {
        if (GetAt(i) >= nIndex)
            SetAt(i, GetAt(i) + 1);
    }
    if (GetCurrentCell() >= nIndex)
        MakeCurrentCell(GetCurrentCell() + 1);
}

void CTableCollect::RemoveCellAt(int nIndex)
{
    CatchUpLaggingRows();
    CTableCell* pCell = GetCell(nIndex);
    // The active child is compared and dropped while the cell still exists, as the pointer would
    // dangle after the delete.
    if (GetActiveChild() != nullptr && GetActiveChild() == static_cast<CDrawableObj*>(pCell->GetTextFrame()))
        SetActiveChild(nullptr);
    delete pCell;
    m_arrCells.RemoveAt(nIndex);
    // Runs backwards because RemoveAt closes the gap in the selection list and a forward walk
    // would skip the entry after it.
    for (int i = GetSelectedCount() - 1; i >= 0; --i) {
        if (GetAt(i) == nIndex)
            RemoveAt(i);
        else if (GetAt(i) > nIndex)
            SetAt(i, GetAt(i) - 1);
    }
    // A current cell at or behind the removed one steps back by one: with cell 5 current, removing
    // 3 or 5 gives 4. Removing cell 0 while it is current stays at 0, and an emptied list leaves
    // the index alone.
    if (GetCurrentCell() >= nIndex && GetCellCount() > 0)
        MakeCurrentCell(std::min(std::max(GetCurrentCell() - 1, 0), GetCellCount() - 1));
}

// Counts in long long so the product can't overflow an int. A negative growth counts as none; 3
// rows by 4 columns asked for one more row are tested as 16 cells.
BOOL CTableCollect::CanGrow(int nMoreRows, int nMoreColumns) const
{
    const long long nRows = static_cast<long long>(m_nRowCount) + std::max(nMoreRows, 0);
    const long long nColumns = static_cast<long long>(m_nColumnCount) + std::max(nMoreColumns, 0);
    return nRows * nColumns <= kTableMostCells;
}

// The same test as CanGrow, with a message to the user on refusal. InsertRow and InsertColumn
// refuse silently, so commands ask here before they change anything.
BOOL CTableCollect::CheckGrowth(int nMoreRows, int nMoreColumns) const
{
    if (CanGrow(nMoreRows, nMoreColumns))
        return TRUE;
    AfxMessageBox(IDS_TABLE_TOO_MANY_CELLS, MB_ICONWARNING);
    return FALSE;
}

BOOL CTableCollect::InsertRow(int nAt)
{
    if (!CanGrow(1, 0))
        return FALSE;
    // A position outside the grid means appending at the end.
    if (nAt < 0 || nAt > m_nRowCount)
        nAt = m_nRowCount;
    // The new row takes its look from the row above it, or from row 0 when it goes in at the top.
    const int nSourceRow = nAt == 0 ? 0 : nAt - 1;
    // The whole row is built before the first insertion, while GetCell still finds the source
    // cells by the old grid. The copies also take the spans as they were before the loop below
    // raises them.
    std::vector<CTableCell*> arrNew;
    {
        CLoadModeScope mode(GetDocument(), kLoadModeNormal);
        for (int c = 0; c < m_nColumnCount; ++c)
            arrNew.push_back(NewCellLike(*GetCell(nSourceRow, c)));
    }
    for (int c = 0; c < m_nColumnCount; ++c) {
        CTableCell* pSource = GetCell(nSourceRow, c);
        if (pSource->IsMerged() && pSource->GetAttr().nRowSpan > 0) {
            ++pSource->GetAttr().nRowSpan;
        } else if (pSource->IsCovered()) {
            const int nMaster = pSource->m_nMasterIndex;
            // Only the covered cell in the master's own column raises the span, so a block three
            // columns wide grows by one row and not by three.
            if (nMaster / m_nColumnCount < nSourceRow && nMaster % m_nColumnCount == c) {
                ++GetCell(nMaster)->GetAttr().nRowSpan;
                // The master lies above the new row, so the coming insertions don't move it and
                // its index stays true.
                arrNew[c]->m_nMasterIndex = nMaster;
            }
        }
    }
    for (int c = 0; c < m_nColumnCount; ++c)
        InsertCellAt(nAt * m_nColumnCount + c, arrNew[c]);
    ++m_nRowCount;
    return TRUE;
}

BOOL CTableCollect::InsertColumn(int nAt)
{
    if (!CanGrow(0, 1))
        return FALSE;
    // As in InsertRow, a position outside the grid appends, and the look comes from the column to
    // the left or from column 0.
    if (nAt < 0 || nAt > m_nColumnCount)
        nAt = m_nColumnCount;
    const int nSourceColumn = nAt == 0 ? 0 : nAt - 1;
    std::vector<CTableCell*> arrNew;
    {
        CLoadModeScope mode(GetDocument(), kLoadModeNormal);
        for (int r = 0; r < m_nRowCount; ++r)
            arrNew.push_back(NewCellLike(*GetCell(r, nSourceColumn)));
    }
    for (int r = 0; r < m_nRowCount; ++r) {
        CTableCell* pSource = GetCell(r, nSourceColumn);
        if (pSource->IsMerged() && pSource->GetAttr().nColumnSpan > 0) {
            ++pSource->GetAttr().nColumnSpan;
        } else if (pSource->IsCovered()) {
            const int nMaster = pSource->m_nMasterIndex;
            // Only the covered cell in the master's own row counts, so a block grows once however
            // many rows it has. No master index is set on the new cells, since each row's
            // insertion shifts the rows after it.
            if (nMaster % m_nColumnCount < nSourceColumn && nMaster / m_nColumnCount == r)
                ++GetCell(nMaster)->GetAttr().nColumnSpan;
        }
    }
    // Row by row: the rows above already hold their new cell.
    for (int r = 0; r < m_nRowCount; ++r)
        InsertCellAt(r * (m_nColumnCount + 1) + nAt, arrNew[r]);
    // Raised only now: the insertion indexes above use the old count plus one. With 3 columns and
    // nAt 1 they are 1, 5 and 9.
    ++m_nColumnCount;
    return TRUE;
}

// The last row can't be deleted, and a row outside the grid is clamped to the nearest one instead
// of being refused.
BOOL CTableCollect::DeleteRow(int nRow)
{
    if (m_nRowCount <= 1)
        return FALSE;
    nRow = std::clamp(nRow, 0, m_nRowCount - 1);
    // Remembers the masters already shortened, as one block can cover several cells of the row but
    // loses only one row.
    std::set<int> shrunk;
    for (int c = m_nColumnCount - 1; c >= 0; --c) {
        const CTableCell* pCell = GetCell(nRow, c);
        const int nMaster = pCell->m_nMasterIndex;
        // Blocks headed in the deleted row itself are left out, since their master goes with it.
        if (nMaster >= 0 && nMaster / m_nColumnCount < nRow && shrunk.insert(nMaster).second) {
            LONG& nSpan = GetCell(nMaster)->GetAttr().nRowSpan;
            nSpan = std::max<LONG>(nSpan - 1, 0);
        }
    }
    // From the last column to the first, so the cells still to go keep their indexes: row 1 of 3
    // columns removes 5, 4, 3.
    for (int c = m_nColumnCount - 1; c >= 0; --c)
        RemoveCellAt(nRow * m_nColumnCount + c);
    --m_nRowCount;
    return TRUE;
}

BOOL CTableCollect::DeleteColumn(int nColumn)
{
    if (m_nColumnCount <= 1)
        return FALSE;
    nColumn = std::clamp(nColumn, 0, m_nColumnCount - 1);
    std::set<int> shrunk;
    for (int r = m_nRowCount - 1; r >= 0; --r) {
        const CTableCell* pCell = GetCell(r, nColumn);
        const int nMaster = pCell->m_nMasterIndex;
        // Mirrors DeleteRow: only masters to the left of the column survive it, and each is
        // shortened once.
        if (nMaster >= 0 && nMaster % m_nColumnCount < nColumn && shrunk.insert(nMaster).second) {
            LONG& nSpan = GetCell(nMaster)->GetAttr().nColumnSpan;
            nSpan = std::max<LONG>(nSpan - 1, 0);
        }
    }
    // Bottom up, so the rows above still have their old stride: column 1 of a 3 by 3 grid removes
    // 7, 4, 1.
    for (int r = m_nRowCount - 1; r >= 0; --r)
        RemoveCellAt(r * m_nColumnCount + nColumn);
    --m_nColumnCount;
    return TRUE;
}

// Drops each column in which every cell is covered by a block starting further left, so no cell
// shows there by itself. Column 0 has nothing to its left and is never tested.
void CTableCollect::RemoveRedundantColumns()
{
    const int s = GetEffectiveSpacing();
    for (int c = m_nColumnCount - 1; c >= 1; --c) {
        BOOL bRedundant = TRUE;
        for (int r = 0; r < m_nRowCount && bRedundant; ++r) {
            const CTableCell* pCell = GetCell(r, c);
            bRedundant = pCell->IsCovered() && pCell->m_nMasterIndex % m_nColumnCount < c &&
                         GetCell(pCell->m_nMasterIndex)->GetAttr().nColumnSpan > 0;
        }
        if (!bRedundant)
            continue;
        // The left neighbour takes over the width and the spacing between them, which keeps the
        // table as wide as before: 100 and 80 with a spacing of 5 become 185.
        for (int r = 0; r < m_nRowCount; ++r)
            GetCell(r, c - 1)->GetAttr().nWidth += GetCell(r, c)->GetAttr().nWidth + s;
        DeleteColumn(c);
        // The next pass reads master indexes by the new column count, so they must be renewed
        // after each deletion.
        RebuildMergeLinks();
    }
}

// The same for rows covered wholly from above, from the bottom up; the row above takes over the
// height and the spacing.
void CTableCollect::RemoveRedundantRows()
{
    const int s = GetEffectiveSpacing();
    for (int r = m_nRowCount - 1; r >= 1; --r) {
        BOOL bRedundant = TRUE;
        for (int c = 0; c < m_nColumnCount && bRedundant; ++c) {
            const CTableCell* pCell = GetCell(r, c);
            bRedundant = pCell->IsCovered() && pCell->m_nMasterIndex / m_nColumnCount < r &&
                         GetCell(pCell->m_nMasterIndex)->GetAttr().nRowSpan > 0;
        }
        if (!bRedundant)
            continue;
        for (int c = 0; c < m_nColumnCount; ++c)
            GetCell(r - 1, c)->GetAttr().nHeight += GetCell(r, c)->GetAttr().nHeight + s;
        DeleteRow(r);
        RebuildMergeLinks();
    }
}
