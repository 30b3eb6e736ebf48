// The cell selection: rows, columns, ranges and blocks, the test that a selection is one
// rectangle, and the highlight that inverts only the cells whose state changed.

#include "table/TableCollect.h"

#include <algorithm>
#include <vector>

#include "framework/DrawableObjView.h"
#include "platform/gdi/DC.h"
#include "table/TableCell.h"
#include "table/TableSettings.h"

namespace table_select {

// The DC of the active view's tracking drawing, or null without a view.
CDC* HighlightDC()
{
    return GetObjectViewLink()->GetTrackingDC();
}

} // namespace table_select

void CTableCollect::ShowSelectionChange(const CArray<int, int>& arrOld)
{
    // Both arrays start as full copies and are whittled down to the cells whose state differs.
    // With an old selection of 1, 2, 3 and a new one of 2, 3, 4, the pairs for 2 and 3 cancel,
    // leaving 1 in one array and 4 in the other.
    m_arrToggledCells.Copy(arrOld);
    m_arrNewSelection.Copy(m_arrSelected);
    // Walking backwards lets RemoveAt(i) drop an entry without moving those still to be visited.
    for (INT_PTR i = m_arrToggledCells.GetSize() - 1; i >= 0; --i) {
        for (INT_PTR j = 0; j < m_arrNewSelection.GetSize(); ++j) {
            if (m_arrNewSelection.GetAt(j) == m_arrToggledCells.GetAt(i)) {
                m_arrNewSelection.RemoveAt(j);
                m_arrToggledCells.RemoveAt(i);
                break;
            }
        }
    }
    // What is left of the new selection joins what is left of the old, so one loop inverts cells
    // that were lost and cells that were gained, here 1 and 4.
    m_arrToggledCells.Append(m_arrNewSelection);
    CDC* pDC = table_select::HighlightDC();
    if (pDC == nullptr)
        return;
    for (INT_PTR i = 0; i < m_arrToggledCells.GetSize(); ++i) {
        const int nIndex = m_arrToggledCells.GetAt(i);
        // An index outside the present grid has no cell to draw and is passed over.
        if (nIndex >= 0 && nIndex < GetCellCount())
            GetCell(nIndex)->DrawSelection(pDC, -1);
    }
}

void CTableCollect::RemoveSelectionHighlight()
{
    // Only the drawing is inverted; the selected indexes stay in the array.
    if (!HasSelectedCells() || IsShowRunning())
        return;
    CDC* pDC = table_select::HighlightDC();
    if (pDC == nullptr)
        return;
    for (int i = 0; i < GetSelectedCount(); ++i) {
        if (GetAt(i) >= 0 && GetAt(i) < GetCellCount())
            GetCell(GetAt(i))->DrawSelection(pDC, -1);
    }
}

namespace table_select {

// Replaces the table's selection by the indexes the filler adds, and shows the change.
template <class Fill>
void Reselect(CTableCollect& table, CArray<int, int>& arrSelected, Fill fill)
{
    CArray<int, int> arrOld;
    // The copy must come before RemoveAll, because arrSelected is the table's own array, which the
    // filler then refills.
    arrOld.Copy(arrSelected);
    arrSelected.RemoveAll();
    fill();
    table.ShowSelectionChange(arrOld);
}

} // namespace table_select

void CTableCollect::SelectCell(int nIndex)
{
    table_select::Reselect(*this, m_arrSelected, [&] { Add(nIndex); });
}

void CTableCollect::SelectRow(int nRow)
{
    SelectRows(nRow, nRow);
}

void CTableCollect::SelectColumn(int nColumn)
{
    SelectColumns(nColumn, nColumn);
}

void CTableCollect::SelectTable()
{
    table_select::Reselect(*this, m_arrSelected, [&] {
        for (int i = 0; i < GetCellCount(); ++i)
            Add(i);
    });
}

void CTableCollect::SelectRows(int a, int b)
{
    table_select::Reselect(*this, m_arrSelected, [&] {
        // The rows may come in either order and are clamped to the grid: with 4 rows, 5 and -2
        // select rows 0 to 3. A range wholly outside the grid leaves nothing selected.
        for (int r = std::max(std::min(a, b), 0); r <= std::max(a, b) && r < m_nRowCount; ++r) {
            for (int c = 0; c < m_nColumnCount; ++c)
                Add(r * m_nColumnCount + c);
        }
    });
}

void CTableCollect::SelectColumns(int a, int b)
{
    table_select::Reselect(*this, m_arrSelected, [&] {
        // Rows form the outer loop so that indexes are added row by row, the order
        // IsSelectionRectangular compares against.
        for (int r = 0; r < m_nRowCount; ++r) {
            for (int c = std::max(std::min(a, b), 0); c <= std::max(a, b) && c < m_nColumnCount; ++c)
                Add(r * m_nColumnCount + c);
        }
    });
}

void CTableCollect::SelectRange(int a, int b)
{
    // Without columns the divisions below would fail, so the selection stays as it was.
    if (m_nColumnCount <= 0)
        return;
    table_select::Reselect(*this, m_arrSelected, [&] {
        // The two cells are any opposite corners. With 4 columns, 6 and 9 give rows 1 to 2 and
        // columns 1 to 2, hence cells 5, 6, 9 and 10. Nothing clamps them here, so both must be
        // indexes within the grid.
        const int nRow0 = std::min(a / m_nColumnCount, b / m_nColumnCount);
        const int nRow1 = std::max(a / m_nColumnCount, b / m_nColumnCount);
        const int nColumn0 = std::min(a % m_nColumnCount, b % m_nColumnCount);
        const int nColumn1 = std::max(a % m_nColumnCount, b % m_nColumnCount);
        for (int r = nRow0; r <= nRow1; ++r) {
            for (int c = nColumn0; c <= nColumn1; ++c)
                Add(r * m_nColumnCount + c);
        }
        // A merged cell brings the whole of its block.
        for (int i = 0; i < GetSelectedCount(); ++i) {
            const int nIndex = GetAt(i);
            const TABLECELLATTR& attr = GetCell(nIndex)->GetAttr();
            if (!GetCell(nIndex)->IsMerged())
                continue;
            // A span counts the cells beyond the first, hence the inclusive bound: a row span of 1
            // covers two rows.
            for (int r = nIndex / m_nColumnCount; r <= nIndex / m_nColumnCount + attr.nRowSpan && r < m_nRowCount; ++r) {
                for (int c = nIndex % m_nColumnCount; c <= nIndex % m_nColumnCount + attr.nColumnSpan && c < m_nColumnCount;
                     ++c)
                    Toggle(r * m_nColumnCount + c, TRUE);
            }
        }
    });
}

BOOL CTableCollect::IsSelectionRectangular(RECT* pBlock)
{
    if (GetSelectedCount() < 2 || m_nColumnCount <= 0)
        return FALSE;
    const int nFirst = GetAt(0);
    const int nLast = GetAt(GetSelectedCount() - 1);
    const int nRow0 = nFirst / m_nColumnCount;
    const int nColumn0 = nFirst % m_nColumnCount;
    const int nRow1 = nLast / m_nColumnCount;
    const int nColumn1 = nLast % m_nColumnCount;
    // With 4 columns, 5, 6, 9, 10 runs from row 1, column 1 to row 2, column 2, and its count
    // matches 2 * 2.
    if (nRow1 < nRow0 || nColumn1 < nColumn0 || GetSelectedCount() != (nRow1 - nRow0 + 1) * (nColumn1 - nColumn0 + 1))
        return FALSE;
    // The count alone is not enough: 5, 6, 8, 10 passes it but fails here, where 9 is expected
    // third.
    int i = 0;
    for (int r = nRow0; r <= nRow1; ++r) {
        for (int c = nColumn0; c <= nColumn1; ++c) {
            if (GetAt(i++) != r * m_nColumnCount + c)
                return FALSE;
        }
    }
    for (int k = 0; k < GetSelectedCount(); ++k) {
        const int nIndex = GetAt(k);
        const TABLECELLATTR& attr = GetCell(nIndex)->GetAttr();
        // A cell whose span reaches past the last column or row would be cut by the block, so the
        // selection is refused.
        if (nIndex % m_nColumnCount + attr.nColumnSpan > nColumn1 || nIndex / m_nColumnCount + attr.nRowSpan > nRow1)
            return FALSE;
    }
    // The block holds column and row numbers, and its right and bottom are inclusive.
    if (pBlock != nullptr)
        *pBlock = RECT{nColumn0, nRow0, nColumn1, nRow1};
    return TRUE;
}

int CTableCollect::CellIndexAt(POINT pt)
{
    for (int i = 0; i < GetCellCount(); ++i) {
        const CTableCell* pCell = GetCell(i);
        const RECT& rc = pCell->GetRect();
        // The second test checks only the right and bottom edges, so a point left of or above the
        // table still finds a cell.
        if (pCell->ContainsPoint(pt) ||
            (rc.left + pCell->GetAttr().nWidth > pt.x && rc.top + pCell->GetAttr().nHeight > pt.y))
            return i;
    }
    // A point beyond every cell gets the last one; an empty table gives -1.
    return GetCellCount() - 1;
}

void CTableCollect::ShadeCells(COLORREF crColor)
{
    if (GetCellCount() == 0)
        return;
    WriteModifyRecord();
    std::vector<int> arrCells;
    for (int i = 0; i < GetSelectedCount(); ++i)
        arrCells.push_back(GetAt(i));
    // With nothing selected, the current cell alone is shaded.
    if (arrCells.empty())
        arrCells.push_back(GetCurrentCell());
    for (int nCell : arrCells) {
        SFillStyle& fill = GetCell(nCell)->GetAttr().fill;
        fill.nType = kFillSolid;
        fill.crColor = crColor;
        fill.nValue = crColor;
        fill.reserved[1] = 0;
    }
    UpdateAllViews(this, nullptr);
}
