// A table under the clipboard commands: a copied table's cells taken into the grid from the
// current cell, a copied text given to every selected cell, and a cut of every cell deleting
// the table. Each paste is one modify record in the journal.

#include "table/TableCollect.h"

#include <algorithm>
#include <vector>

#include "framework/DrawingContext.h"
#include "table/TableCell.h"
#include "text/TextDocSite.h"
#include "text/TextEditObj.h"
#include "text/XTextRectObj.h"
#include "view/QLView.h"
#include "view/QLViewClipboard.h"
#include "view/QLViewObjectCommands.h"

namespace table_paste {

// A pasted cell's look: its fill, its four borders and its two diagonals.
void CopyCellLook(const TABLECELLATTR& source, TABLECELLATTR* pTarget)
{
    pTarget->fill = source.fill;
    pTarget->lineLeft = source.lineLeft;
    pTarget->lineTop = source.lineTop;
    pTarget->lineRight = source.lineRight;
    pTarget->lineBottom = source.lineBottom;
    pTarget->lineDiagonalDown = source.lineDiagonalDown;
    pTarget->lineDiagonalUp = source.lineDiagonalUp;
}

// A new row or column copies the merges of the one beside it, which would swallow the pasted
// cells' texts: a new cell that heads a block of its own is made plain again. A block from
// outside that the new cells joined stays whole.
void UnmergeCopiedBlock(CTableCell* pNew)
{
    if (pNew->IsCovered() || !pNew->IsMerged())
        return;
    pNew->GetAttr().nColumnSpan = 0;
    pNew->GetAttr().nRowSpan = 0;
}

SIZE CellSize(const CTableCell& cell)
{
    return SIZE{cell.GetAttr().nWidth, cell.GetAttr().nHeight};
}

} // namespace table_paste

BOOL CTableCollect::InsertPastedColumns(const CTableCollect& pasted, int nAt)
{
    if (!CanGrow(0, pasted.GetColumnCount()))
        return FALSE;
    // Inserted at the same place from the last to the first, so they end up in their order.
    for (int j = pasted.GetColumnCount() - 1; j >= 0; --j) {
        InsertColumn(nAt);
        for (int r = 0; r < m_nRowCount; ++r)
            GetCell(r, nAt)->SetSize(table_paste::CellSize(*pasted.GetCell(r, j)));
    }
    RebuildMergeLinks();
    for (int r = 0; r < m_nRowCount; ++r)
        for (int c = nAt; c < nAt + pasted.GetColumnCount(); ++c)
            table_paste::UnmergeCopiedBlock(GetCell(r, c));
    RebuildMergeLinks();
    RecalcLayout();
    return TRUE;
}

BOOL CTableCollect::InsertPastedRows(const CTableCollect& pasted, int nAt)
{
    if (!CanGrow(pasted.GetRowCount(), 0))
        return FALSE;
    for (int i = pasted.GetRowCount() - 1; i >= 0; --i) {
        InsertRow(nAt);
        for (int c = 0; c < m_nColumnCount; ++c)
            GetCell(nAt, c)->SetSize(table_paste::CellSize(*pasted.GetCell(i, c)));
    }
    RebuildMergeLinks();
    for (int r = nAt; r < nAt + pasted.GetRowCount(); ++r)
        for (int c = 0; c < m_nColumnCount; ++c)
            table_paste::UnmergeCopiedBlock(GetCell(r, c));
    RebuildMergeLinks();
    RecalcLayout();
    return TRUE;
}

void CTableCollect::TakePastedCell(CTableCell* pSource, int nTarget)
{
    CTableCell* pTarget = GetCell(nTarget);
    if (!pTarget->IsCovered()) {
        pTarget->CopyTextFrom(pSource);
    } else {
        // A covered cell's text joins its master's when the master heads its column.
        const int nMaster = pTarget->m_nMasterIndex;
        if (nMaster % m_nColumnCount == nTarget % m_nColumnCount)
            GetCell(nMaster)->AppendTextOf(pSource);
    }
    table_paste::CopyCellLook(pSource->GetAttr(), &pTarget->GetAttr());
}

BOOL CTableCollect::PasteTableIntoTable(CTableCollect* pPasted)
{
    if (pPasted == nullptr || pPasted == this || GetCellCount() == 0 || pPasted->GetCellCount() == 0)
        return FALSE;
    const int nRows = pPasted->GetRowCount();
    const int nColumns = pPasted->GetColumnCount();
    // Whole columns or rows go in before the current one and are filled from their start.
    const BOOL bColumns = nRows == m_nRowCount && nColumns != m_nColumnCount;
    const BOOL bRows = !bColumns && nColumns == m_nColumnCount;
    if (!CheckGrowth(bRows ? nRows : 0, bColumns ? nColumns : 0))
        return FALSE;
    GetTextDocSite()->SetCaretFollow(GetDocument(), FALSE);
    WriteModifyRecord();
    RemoveSelectionHighlight();
    RemoveAll();
    int r0 = GetCurrentCell() / m_nColumnCount;
    int c0 = GetCurrentCell() % m_nColumnCount;
    if (bColumns) {
        InsertPastedColumns(*pPasted, c0);
        r0 = 0;
    } else if (bRows) {
        InsertPastedRows(*pPasted, r0);
        c0 = 0;
    }
    for (int i = 0; i < nRows && r0 + i < m_nRowCount; ++i) {
        for (int j = 0; j < nColumns && c0 + j < m_nColumnCount; ++j)
            TakePastedCell(pPasted->GetCell(i, j), (r0 + i) * m_nColumnCount + c0 + j);
    }
    const int nFirst = r0 * m_nColumnCount + c0;
    MakeCurrentCell(GetCell(nFirst)->IsCovered() ? GetCell(nFirst)->m_nMasterIndex : nFirst);
    ActivateCurrentText();
    GetCurrentCellObject()->MoveCaretHome();
    Refresh();
    UpdateBounds();
    GetTextDocSite()->SetCaretFollow(GetDocument(), TRUE);
    GetCurrentCellObject()->RefreshText();
    return TRUE;
}

BOOL CTableCollect::PasteIntoSelectedCells(const BYTE* pData, size_t nSize, int* pnCause)
{
    if (!HasSelectedCells() || GetCellCount() == 0)
        return FALSE;
    // The block is read whole before any cell loses its text.
    if (!CheckClipboardTextBlock(pData, nSize, GetDocument(), pnCause))
        return FALSE;
    GetTextDocSite()->SetCaretFollow(GetDocument(), FALSE);
    WriteModifyRecord();
    const int nSelected = GetAt(0);
    const int nFirst = GetCell(nSelected)->IsCovered() ? GetCell(nSelected)->m_nMasterIndex : nSelected;
    CTableCell* pFirst = GetCell(nFirst);
    pFirst->ClearText();
    BOOL bPasted = FALSE;
    if (CTextEditObj* pText = pFirst->GetText()) {
        CJournalPause pause(GetDocument());
        bPasted = PasteClipboardTextBlock(pData, nSize, GetDocument(), pText, pnCause);
    }
    // A covered cell's text is never shown, so only the cells that show one take it.
    for (int i = 0; bPasted && i < GetSelectedCount(); ++i) {
        CTableCell* pCell = GetCell(GetAt(i));
        if (pCell != pFirst && !pCell->IsCovered())
            pCell->CopyTextFrom(pFirst);
    }
    MakeCurrentCell(nFirst);
    ActivateCurrentText();
    pFirst->MoveCaretHome();
    Refresh();
    GetTextDocSite()->SetCaretFollow(GetDocument(), TRUE);
    pFirst->RefreshText();
    return bPasted;
}

BOOL CTableCollect::IsEveryCellSelected() const
{
    if (GetCellCount() == 0)
        return FALSE;
    std::vector<BOOL> arrSelected(static_cast<size_t>(GetCellCount()), FALSE);
    for (int i = 0; i < GetSelectedCount(); ++i) {
        if (GetAt(i) >= 0 && GetAt(i) < GetCellCount())
            arrSelected[static_cast<size_t>(GetAt(i))] = TRUE;
    }
    return std::all_of(arrSelected.begin(), arrSelected.end(), [](BOOL b) { return b != FALSE; });
}

BOOL CTableCollect::DeleteFromView()
{
    auto* pView = dynamic_cast<CQLView*>(GetActivePageView());
    if (pView == nullptr || GetActivePageViewDocument() != GetDocument())
        return FALSE;
    CViewObjectCommands::DeleteWholeTable(pView, this);
    return TRUE;
}
