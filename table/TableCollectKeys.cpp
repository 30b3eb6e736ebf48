// Keys and characters of an active table: typing into the current cell, Tab and Shift+Tab,
// Enter at the end of a row, the arrows between cells and Delete of selected cells.

#include "table/TableCollect.h"

#include <algorithm>

#include "table/TableCell.h"
#include "table/TableSettings.h"
#include "text/TextDocSite.h"
#include "text/TextEditObj.h"

namespace table_keys {

// Answers keys and characters for the active table, either itself or through the current cell. The
// caret is inside a cell or at a row's end, as m_nCaretPlace says, and that decides who gets a key
// first. Typing compares the cell's content height before and after, and lays the row out again
// only if it changed. Caret following is switched off while texts and layout change, so code that
// leaves a path early must mind the state it leaves behind.
constexpr UINT kKeyTab = 9;
constexpr UINT kKeyEnter = 13;
constexpr UINT kKeyEscape = 27;
constexpr UINT kKeyLeft = 37;
constexpr UINT kKeyUp = 38;
constexpr UINT kKeyRight = 39;
constexpr UINT kKeyDown = 40;
constexpr UINT kKeyDelete = 46;
constexpr LPARAM kFlagShift = 4;

void SetCaretFollow(CDocumentSite* pDoc, BOOL bOn)
{
    GetTextDocSite()->SetCaretFollow(pDoc, bOn);
}

} // namespace table_keys

using namespace table_keys;

// Lays out one row, or the whole table for a negative row, and redraws the views. Caret following
// is held off during the layout and put back as it was. The caret is shown only when no cells are
// selected.
void CTableCollect::Refresh(int nChangedRow)
{
    const BOOL bFollow = GetTextDocSite()->IsCaretFollowOn(GetDocument());
    SetCaretFollow(GetDocument(), FALSE);
    if (nChangedRow >= 0)
        RelayoutRow(nChangedRow, GetCurrentCell());
    else
        RecalcLayout();
    SetCaretFollow(GetDocument(), bFollow);
    UpdateAllViews(this, nullptr);
    if (!HasSelectedCells() && GetCellCount() > 0)
        GetCurrentCellObject()->ShowCaret();
}

// Returns TRUE when the key was used. The order matters: the row's end, Tab and Delete of selected
// cells come before the current cell, and the arrows act between cells only when the cell didn't
// take them.
BOOL CTableCollect::OnKeyDown(WPARAM wParam, LPARAM lParam, LPARAM lExtra)
{
    if (GetCellCount() == 0)
        return FALSE;
    const UINT nKey = static_cast<UINT>(wParam);
    // Escape puts the tool away but isn't used up by that; it goes on to the tests below.
    if (nKey == kKeyEscape && GetTableToolMode() != kTableToolNormal)
        SetTableToolMode(kTableToolNormal);
    if (m_nCaretPlace == kCaretAtRowEnd) {
        if (nKey == kKeyEnter) {
            // A refused row still uses the key, so Enter isn't passed on after the message.
            if (!CheckGrowth(1, 0))
                return TRUE;
            WriteModifyRecord();
            const int nCurrent = GetCurrentCell();
            // HitTestParts records a row's end as the next row's first cell, so that index already
            // names the row to insert at. With 3 columns and 4 rows, 6 gives row 2; the last cell,
            // 11, gives 3 + 1 = 4 and appends. Cell 0 gives row 1.
            const int nRow = nCurrent != 0 && nCurrent != GetCellCount() - 1 ? nCurrent / m_nColumnCount
                                                                              : nCurrent / m_nColumnCount + 1;
            InsertRow(nRow);
            // Needed before IsCovered is asked, as the new row may have joined a block from above.
            RebuildMergeLinks();
            CTableCell* pFirst = GetCell(nRow, 0);
            // If the new row's first cell is covered, the caret goes to the master that shows in
            // its place.
            const int nFirst = pFirst->IsCovered() ? pFirst->m_nMasterIndex : nRow * m_nColumnCount;
            MakeCurrentCell(nFirst);
            GetCurrentCellObject()->MoveCaretHome();
            Refresh();
            RecalcLayout();
            UpdateBounds();
            SetCaretFollow(GetDocument(), TRUE);
            m_nCaretPlace = kCaretInCell;
            ActivateCurrentText();
            Refresh();
            return TRUE;
        }
        // Left is the only other key with a meaning of its own at a row's end.
        if (nKey == kKeyLeft) {
            MoveToPreviousCell();
            return TRUE;
        }
    }
    if (nKey == kKeyTab) {
        SetCaretFollow(GetDocument(), TRUE);
        if ((lExtra & kFlagShift) != 0)
            ShiftTabToPreviousCell();
        else
            TabToNextCell();
        return TRUE;
    }
    // Without selected cells Delete falls through to the current cell's text.
    if (nKey == kKeyDelete && HasSelectedCells())
        return ClearSelectedCells();
    // Kept for the paths below that the cell doesn't handle; a key the cell takes leaves caret
    // following on.
    const BOOL bFollow = GetTextDocSite()->IsCaretFollowOn(GetDocument());
    SetCaretFollow(GetDocument(), FALSE);
    CTableCell* pCell = GetCurrentCellObject();
    const SIZE before = pCell->GetContentSize();
    if (m_nCaretPlace == kCaretInCell && pCell->OnKeyDown(wParam, lParam, lExtra)) {
        CTableCell* pNow = GetCurrentCellObject();
        // The key may have made another cell current, so the row is laid out again only if the
        // same cell is still current and its height changed.
        if (pNow == pCell && pCell->GetContentSize().cy != before.cy) {
            RefreshCurrentRow();
            pCell->ShowCaret();
        }
        SetCaretFollow(GetDocument(), TRUE);
        GetCurrentCellObject()->RefreshText();
        return TRUE;
    }
    switch (nKey) {
    case kKeyLeft:
        MoveToPreviousCell();
        break;
    case kKeyUp:
        MoveUpRow();
        break;
    case kKeyRight:
        OnCellCaretExit(1290);
        break;
    case kKeyDown:
        MoveDownRow();
        break;
    // Nothing here uses the key, so caret following is put back and the caller may treat it.
    default:
        SetCaretFollow(GetDocument(), bFollow);
        return FALSE;
    }
    SetCaretFollow(GetDocument(), bFollow);
    return TRUE;
}

BOOL CTableCollect::OnKeyUp(WPARAM /*wParam*/, LPARAM /*lParam*/, LPARAM /*lExtra*/)
{
    if (GetCellCount() > 0)
        GetCurrentCellObject()->OnKeyUp();
    return TRUE;
}

// Typing over selected cells only drops the selection; their texts stay, and the character goes
// into the current cell.
BOOL CTableCollect::OnChar(UINT nChar)
{
    if (GetCellCount() == 0)
        return FALSE;
    SetCaretFollow(GetDocument(), FALSE);
    if (m_nCaretPlace == kCaretAtRowEnd) {
        // Typing at the end of a row goes into the cell the caret stands beside.
        m_nCaretPlace = kCaretInCell;
        // Held inside the grid, which the check for an empty table above makes a valid range.
        MakeCurrentCell(std::clamp(CellBesideCaret(), 0, GetCellCount() - 1));
        ActivateCurrentText();
        if (CTextEditObj* pText = GetCurrentText())
            pText->MoveCaretToEnd();
    }
    CTableCell* pCell = GetCurrentCellObject();
    const SIZE before = pCell->GetContentSize();
    if (HasSelectedCells()) {
        RemoveSelectionHighlight();
        RemoveAll();
        pCell->ShowCaret();
    }
    pCell->OnChar(nChar);
    if (pCell->GetContentSize().cy != before.cy)
        RefreshCurrentRow();
    return TRUE;
}

void CTableCollect::RefreshCurrentRow()
{
    // The cell's own report of its new height has laid its row out already; a layout of one
    // row gives what the whole one does, so once more is enough.
    Refresh(m_nColumnCount > 0 ? GetCurrentCell() / m_nColumnCount : -1);
}

// Puts a run of text into the current cell and leaves the caret there, even if it stood at a row's
// end. Unlike OnChar it leaves a selection of cells as it is.
BOOL CTableCollect::InsertText(const WCHAR* pszText, int nCount)
{
    if (GetCellCount() == 0)
        return FALSE;
    SetCaretFollow(GetDocument(), FALSE);
    CTableCell* pCell = GetCurrentCellObject();
    const SIZE before = pCell->GetContentSize();
    pCell->InsertText(pszText, nCount);
    if (pCell->GetContentSize().cy != before.cy)
        RefreshCurrentRow();
    m_nCaretPlace = kCaretInCell;
    SetCaretFollow(GetDocument(), TRUE);
    pCell->RefreshText();
    return TRUE;
}

// Deletes the table, whole rows or columns, or only the texts, depending on what the selection
// covers. Returns FALSE when no cell is selected.
BOOL CTableCollect::ClearSelectedCells()
{
    if (!HasSelectedCells()) {
        OnContentChanged(nullptr);
        return FALSE;
    }
    // A selection of every cell deletes the table, as its delete command does; nothing of
    // the table may be touched after that.
    if (IsEveryCellSelected() && DeleteFromView())
        return TRUE;
    // Written before the first change and only once the table is known to stay.
    WriteModifyRecord();
    RECT block{};
    const BOOL bRectangular = IsSelectionRectangular(&block);
    const BOOL bAllColumns = bRectangular && block.left == 0 && block.right == m_nColumnCount - 1;
    const BOOL bAllRows = bRectangular && block.top == 0 && block.bottom == m_nRowCount - 1;
    // Exactly one of the two must hold: full rows are deleted, or full columns. If both hold,
    // every cell is selected but the table wasn't deleted above, and the cells are only emptied.
    if (bRectangular && (bAllColumns != bAllRows)) {
        RemoveSelectionHighlight();
        RemoveAll();
        // The block's bounds are inclusive, and deletion runs from its far end so the remaining
        // numbers stay true: rows 1 to 2 go as 2, then 1.
        if (bAllColumns) {
            for (int r = block.bottom; r >= block.top; --r)
                DeleteRow(r);
        } else {
            for (int c = block.right; c >= block.left; --c)
                DeleteColumn(c);
        }
        // The two passes below decide by master indexes, which must match the smaller grid first.
        RebuildMergeLinks();
        RemoveRedundantColumns();
        RemoveRedundantRows();
        RebuildMergeLinks();
        RecalcLayout();
        Refresh();
        RecalcLayout();
        // The cell that moved into the gap becomes current, or the last row or column if the end
        // was cut. Deleting rows 2 and 3 of 4 in a table of 3 columns gives row 1, cell 3.
        const int nFirst = bAllColumns ? std::min<int>(block.top, m_nRowCount - 1) * m_nColumnCount
                                       : std::min<int>(block.left, m_nColumnCount - 1);
        MakeCurrentCell(GetCell(nFirst)->IsCovered() ? GetCell(nFirst)->m_nMasterIndex : nFirst);
    } else {
        // Read now, because the selection list is empty by the time the current cell is set.
        const int nFirst = GetAt(0);
        RemoveSelectionHighlight();
        for (int i = 0; i < GetSelectedCount(); ++i)
            GetCell(GetAt(i))->ClearText();
        RemoveAll();
        MakeCurrentCell(GetCell(nFirst)->IsCovered() ? GetCell(nFirst)->m_nMasterIndex : nFirst);
        RecalcLayout();
    }
    ActivateCurrentText();
    if (CTextEditObj* pText = GetCurrentText())
        pText->MoveCaretToEnd();
    OnContentChanged(nullptr);
    return TRUE;
}
