// The table's cell selection.

#include "table/TableSelection.h"

#include <algorithm>
#include <climits>

int CTableSelection::RemoveAt(int i)
{
    m_arrSelected.RemoveAt(i);
    return i;
}

// Returns the place in the selection, not the cell index; -1 if the cell is not selected.
int CTableSelection::Find(int nIndex) const
{
    for (int i = 0; i < GetSelectedCount(); ++i) {
        if (m_arrSelected.GetAt(i) == nIndex)
            return i;
    }
    return -1;
}

int CTableSelection::Toggle(int nIndex, BOOL bAdd)
{
    const int nFound = Find(nIndex);
    if (bAdd) {
        // An index already held is refused with -1, so adding here stores no duplicates.
        if (nFound >= 0)
            return -1;
        return static_cast<int>(m_arrSelected.Add(nIndex));
    }
    if (nFound <= 0)
        return -1;
    m_arrSelected.RemoveAt(nFound);
    return nFound;
}

// Replaces the selection by the smallest block around it, in row order: with 4 columns, cells 1
// and 10 lie at row 0, column 1 and row 2, column 2, and become 1, 2, 5, 6, 9, 10.
void CTableSelection::NormalizeToBlock(int nColumnCount)
{
    if (m_arrSelected.IsEmpty() || nColumnCount <= 0)
        return;
    int nRow0 = INT_MAX;
    int nRow1 = INT_MIN;
    int nColumn0 = INT_MAX;
    int nColumn1 = INT_MIN;
    for (int i = 0; i < GetSelectedCount(); ++i) {
        const int nIndex = m_arrSelected.GetAt(i);
        nRow0 = std::min(nRow0, nIndex / nColumnCount);
        nRow1 = std::max(nRow1, nIndex / nColumnCount);
        nColumn0 = std::min(nColumn0, nIndex % nColumnCount);
        nColumn1 = std::max(nColumn1, nIndex % nColumnCount);
    }
    m_arrSelected.RemoveAll();
    for (int r = nRow0; r <= nRow1; ++r) {
        for (int c = nColumn0; c <= nColumn1; ++c)
            m_arrSelected.Add(r * nColumnCount + c);
    }
}
