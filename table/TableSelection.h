#pragma once
// The selected cells of a table, as cell indexes (row × columns + column) in the order they
// were selected, and the current cell: the cell whose text takes keys and characters.

#include "platform/base/Array.h"
#include "platform/base/WinTypes.h"

class CTableSelection {
public:
    CTableSelection() = default;
    virtual ~CTableSelection() = default;
    CTableSelection(const CTableSelection&) = delete;
    CTableSelection& operator=(const CTableSelection&) = delete;

    int GetCurrentCell() const { return m_nCurrentCell; }
    void SetCurrentCell(int nIndex) { m_nCurrentCell = nIndex; }

    int GetSelectedCount() const { return static_cast<int>(m_arrSelected.GetSize()); }
    BOOL HasSelectedCells() const { return !m_arrSelected.IsEmpty(); }
    int GetAt(int i) const { return m_arrSelected.GetAt(i); }
    void SetAt(int i, int nIndex) { m_arrSelected.SetAt(i, nIndex); }
    void Add(int nIndex) { m_arrSelected.Add(nIndex); }
    // Answers i.
    int RemoveAt(int i);
    void RemoveAll() { m_arrSelected.RemoveAll(); }
    BOOL Contains(int nIndex) const { return Find(nIndex) >= 0; }
    // The position of the index in the selection, -1 when it is not selected.
    int Find(int nIndex) const;
    // With bAdd an index not yet present is appended and its position answered (-1 when it
    // was present); without, a present index after the first is removed and its former
    // position answered (-1 for the first selected cell or an absent one, nothing changes).
    int Toggle(int nIndex, BOOL bAdd);
    // The selection becomes every index of the block its cells span, row by row.
    void NormalizeToBlock(int nColumnCount);

protected:
    CArray<int, int> m_arrSelected;
    int m_nCurrentCell = 0;
};
