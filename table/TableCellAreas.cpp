// The areas a cell is cut into when its table is drawn in several places.

#include "table/TableCell.h"

#include <algorithm>

#include "table/TableCollect.h"
#include "text/TextEditObj.h"

namespace table_cell_areas {

// A covered cell copies the areas of its master from the master's copy.
BOOL CopyMasterAreas(CTableCell& cell, CTableCollect& table, int nFirstAreaIndex)
{
    // The caller has checked that the master index is not negative. The master's copy is filled by
    // its own BuildAreas, so the master has to be built before the cells it covers.
    CTableCell* pMaster = table.GetCell(cell.m_nMasterIndex);
    const auto& copy = pMaster->GetAreaCopy();
    const int nMasterFirst = pMaster->GetFirstAreaIndex();
    // Nothing is added when the master lies in one piece or starts after this cell's first area;
    // that still counts as success.
    if (nFirstAreaIndex < nMasterFirst || copy.GetSize() <= 1)
        return TRUE;
    const int nOwnRow = table.IndexOfCell(&cell) / table.GetColumnCount();
    const int nMasterRow = cell.m_nMasterIndex / table.GetColumnCount();
    for (int i = 0; i < copy.GetSize(); ++i) {
        if (nMasterFirst + i < nFirstAreaIndex)
            continue;
        TC_MULTIAREA area = copy.GetAt(i);
        if (i == 0 && nMasterFirst == nFirstAreaIndex) {
            // The master's first piece starts at the master's row, so the rows above this cell and
            // their spacing come off. With rows of 500 and 600 above, spacing 20 and a piece of
            // 2000, 2000 - 520 - 620 leaves 860.
            for (int nRow = nMasterRow; nRow < nOwnRow; ++nRow)
                area.nHeight -= table.GetRowHeight(nRow) + table.GetEffectiveSpacing();
        }
        cell.AddArea(area);
    }
    return TRUE;
}

} // namespace table_cell_areas

BOOL CTableCell::BuildAreas(const std::vector<int>& arrOffered, int nFirstAreaIndex)
{
    m_arrAreas.RemoveAll();
    m_nFirstAreaIndex = nFirstAreaIndex;
    m_arrOffered = arrOffered;
    CTableCollect* pTable = GetTable();
    if (m_nMasterIndex >= 0 && pTable != nullptr) {
        const int nIndex = pTable->IndexOfCell(this);
        // A covered cell that is no block corner falls through and splits its own text.
        if (nIndex >= 0 && pTable->IsBlockCorner(nIndex)) {
            table_cell_areas::CopyMasterAreas(*this, *pTable, nFirstAreaIndex);
            m_arrAreaCopy.Append(m_arrAreas);
            return TRUE;
        }
    }
    CTextEditObj* pText = GetText();
    if (pText == nullptr)
        return FALSE;
    std::vector<int> arrHeights;
    std::vector<int> arrFirstRows;
    // On failure the cell is left without areas, as they were cleared on entry.
    if (!pText->SplitRowsIntoHeights(arrOffered, &arrHeights, &arrFirstRows))
        return FALSE;
    m_arrAreaCopy.RemoveAll();
    for (size_t i = 0; i < arrHeights.size(); ++i) {
        TC_MULTIAREA area;
        area.nHeight = std::max(arrHeights[i], kTableMinRowHeight);
        area.nFirstRow = i < arrFirstRows.size() ? arrFirstRows[i] : -1;
        m_arrAreas.Add(area);
        m_arrAreaCopy.Add(area);
    }
    return TRUE;
}

// Areas only grow here: 300 and 500 extended by 400, 450 and 200 become 400, 500 and 200. The
// added area has no first row (-1), and m_arrAreaCopy keeps the heights as built.
void CTableCell::ExtendAreas(const std::vector<int>& arrHeights)
{
    for (size_t i = 0; i < arrHeights.size(); ++i) {
        const int n = static_cast<int>(i);
        if (n < GetAreaCount()) {
            TC_MULTIAREA& area = GetArea(n);
            area.nHeight = std::max<LONG>(area.nHeight, arrHeights[i]);
        } else {
            TC_MULTIAREA area;
            area.nHeight = arrHeights[i];
            area.nFirstRow = -1;
            m_arrAreas.Add(area);
        }
    }
}
