// The grid's selection: items added, removed, taken as a run between two position codes,
// restored by the journal, and the selected pages moved or copied by a drag.

#include "view/PageBrowse.h"

#include <algorithm>

#include "platform/ui/Wnd.h"
#include "slides/RichTextObj.h"

// Ignores an index out of range and one already selected, so an item is added only once and
// Deselect can stop at the first match.
void CPageBrowse::Select(int nItem, BOOL bRedraw)
{
    if (nItem < 0 || nItem >= GetItemCount() || IsSelected(nItem))
        return;
    m_arrSelection.Add(nItem);
    if (bRedraw)
        DrawItemFrame(nItem, /*bHover=*/FALSE, /*bErase=*/FALSE, nullptr);
}

void CPageBrowse::Deselect(int nItem, BOOL bRedraw)
{
    for (int i = 0; i < m_arrSelection.GetSize(); ++i) {
        if (m_arrSelection[i] != nItem)
            continue;
        m_arrSelection.RemoveAt(i);
        if (bRedraw)
            DrawItemFrame(nItem, /*bHover=*/FALSE, /*bErase=*/TRUE, nullptr);
        return;
    }
}

void CPageBrowse::SelectOnly(int nItem, BOOL bSelect, BOOL bRedraw)
{
    // Runs backwards because Deselect removes entries; going forwards would skip the one after
    // each removal.
    for (int i = m_arrSelection.GetSize() - 1; i >= 0; --i)
        if (m_arrSelection[i] != nItem)
            Deselect(m_arrSelection[i], bRedraw);
    // Empty here means nItem wasn't selected before. A negative nItem clears everything and adds
    // nothing, since Select refuses it.
    if (m_arrSelection.IsEmpty() && bSelect)
        Select(nItem, /*bRedraw=*/TRUE);
}

void CPageBrowse::DeselectAll(BOOL bRedraw)
{
    while (!m_arrSelection.IsEmpty())
        Deselect(m_arrSelection[m_arrSelection.GetSize() - 1], bRedraw);
}

// Makes the selection exactly the items whose odd codes lie between the two ends, given in either
// order: 4 and 9 take in 5, 7 and 9, which are items 2, 3 and 4. Items that stay selected aren't
// redrawn.
void CPageBrowse::SelectRange(int nCodeA, int nCodeB, BOOL bRedraw)
{
    const int nLow = std::min(nCodeA, nCodeB);
    const int nHigh = std::max(nCodeA, nCodeB);
    for (int i = m_arrSelection.GetSize() - 1; i >= 0; --i) {
        const int nCode = 2 * m_arrSelection[i] + 1;
        if (nCode < nLow || nCode > nHigh)
            Deselect(m_arrSelection[i], bRedraw);
    }
    const int nCount = GetItemCount();
    for (int nItem = 0; nItem < nCount; ++nItem) {
        const int nCode = 2 * nItem + 1;
        if (nCode >= nLow && nCode <= nHigh)
            Select(nItem, bRedraw);
    }
}

void CPageBrowse::SelectItem(int nIndex, BOOL bSelect)
{
    if (nIndex < 0)
        return;
    SelectOnly(nIndex, bSelect, /*bRedraw=*/TRUE);
    // The odd code puts the caret on the item itself, where the next arrow or Shift key starts.
    m_nCaretCode = 2 * nIndex + 1;
    EnsureVisible(nIndex);
    UpdateCaret();
}

void CPageBrowse::SetSelectionByCode(const CIntArray* pItems, int nCode)
{
    // The list is taken as given, without a check against the page count; MoveSelectedPages drops
    // entries that no longer exist.
    m_arrSelection.RemoveAll();
    if (pItems != nullptr)
        m_arrSelection.Copy(*pItems);
    m_nCaretCode = nCode;
    // Code 7 gives item 3, and an even code the item before its gap. Code 0 gives 0.
    EnsureVisible(std::max(0, (nCode - 1) / 2));
    UpdateCaret();
}

void CPageBrowse::SetSelectionByIndex(const CIntArray* pItems, int nIndex)
{
    SetSelectionByCode(pItems, 2 * nIndex + 1);
}

void CPageBrowse::MoveSelectedPages(int nTarget, BOOL bCopy)
{
    // A selection restored from an older state may name pages that are gone.
    const int nCount = GetItemCount();
    for (int i = m_arrSelection.GetSize() - 1; i >= 0; --i)
        if (m_arrSelection[i] < 0 || m_arrSelection[i] >= nCount)
            m_arrSelection.RemoveAt(i);
    if (m_pContainer == nullptr || m_arrSelection.IsEmpty())
        return;
    PAGEMOVEINFO move;
    move.nTarget = nTarget;
    move.bCopy = bCopy;
    // The container gets the grid's own array, not a copy, and answers through it, so the
    // selection has to be read afresh after the call.
    move.pPages = &m_arrSelection;
    move.bWithUndo = TRUE;
    m_pContainer->MoveOrCopyPages(&move);
    const int nLast = m_arrSelection.GetSize() - 1;
    if (nLast >= 0 && m_arrSelection[nLast] == -1) {
        // The container refused: nothing moved.
        m_arrSelection.RemoveAt(nLast);
        return;
    }
    // Replaces the drop position the caret code held during the drag with the first selected page.
    if (!m_arrSelection.IsEmpty())
        m_nCaretCode = 2 * m_arrSelection[0] + 1;
    // A copy adds pages, so the grid is measured again before it is painted.
    Layout();
    if (HasOwnerWindow())
        m_pOwner->Invalidate(/*bErase=*/FALSE);
}
