// The left button on a table: the part under the press decides what the drag does (select
// columns, rows or cells, type into a cell, move a boundary, move or resize the table).

#include "table/TableCollect.h"

#include "framework/DrawableObjView.h"
#include "table/TableCell.h"
#include "table/TableCellText.h"
#include "table/TableSettings.h"
#include "text/TextDocSite.h"
#include "text/TextEditObj.h"
#include "text/TextState.h"
#include "platform/ui/WinUser.h"

namespace table_mouse {

POINT PointOf(LPARAM x, LPARAM y)
{
    return POINT{static_cast<LONG>(x), static_cast<LONG>(y)};
}

// Windows counts the calls to HideCaret, so each one has to be matched by a ShowCaret before the
// caret can be seen again.
void HideViewCaret()
{
    if (HWND hWnd = GetObjectViewLink()->GetViewWindow())
        ::HideCaret(hWnd);
}

// A cell without a text, or a text without a state, has nothing to clear and is left alone.
void ClearTextSelection(CTableCell* pCell)
{
    CTextEditObj* pText = pCell->GetText();
    CTextState* pState = pText != nullptr ? pText->GetTextState() : nullptr;
    if (pState != nullptr)
        pState->ClearSelection();
}

} // namespace table_mouse

using namespace table_mouse;

// What was hit is not worked out here: m_nHitKind and m_nHitCell must already describe the place
// under the press. Only the line tools set the kind themselves. The move and release handlers then
// branch on the same kind, so it has to stay unchanged during the drag.
BOOL CTableCollect::OnLButtonDown(WPARAM wFlags, LPARAM x, LPARAM y)
{
    const POINT pt = PointOf(x, y);
    const int nMode = GetTableToolMode();
    if (nMode == kTableToolDrawLines || nMode == kTableToolErase) {
        // Storing the tool as a hit kind keeps the stroke going in OnMouseMove and OnLButtonUp
        // even if the tool mode changes before the button is released.
        m_nHitKind = nMode == kTableToolDrawLines ? kTableHitPen : kTableHitEraser;
        if (GetCellCount() == 0)
            return TRUE;
        m_bButtonDown = TRUE;
        m_ptTrackStart = m_ptTrackLast = pt;
        DrawStrokeFeedback(m_ptTrackStart, m_ptTrackLast);
        return TRUE;
    }
    if (GetCellCount() == 0)
        return TRUE;
    m_bButtonDown = TRUE;
    // The view must not run after the caret while a drag is under way. OnLButtonUp turns this on
    // again, and BeginTextPress does so at once because typing needs it.
    GetTextDocSite()->SetCaretFollow(GetDocument(), FALSE);
    switch (m_nHitKind) {
    case kTableHitTopEdge:
        BeginColumnSelection(pt);
        break;
    case kTableHitLeftOfTable:
        BeginRowSelection(pt);
        break;
    case kTableHitCellInset:
        BeginCellSelection(pt);
        break;
    case kTableHitCellText:
        BeginTextPress(wFlags, pt);
        break;
    case kTableHitLeftEdge:
    case kTableHitColumnBoundary:
        BeginLineTrack(pt, TrackLine::Vertical);
        break;
    case kTableHitRowBoundary:
        BeginLineTrack(pt, TrackLine::Horizontal);
        break;
    case kTableHitRightOfRow:
        // The hit cell may be out of range, and then the press does nothing.
        if (m_nHitCell >= 0 && m_nHitCell < GetCellCount()) {
            MakeCurrentCell(m_nHitCell);
            ClearTextSelection(GetCurrentCellObject());
            ShowEndOfRowCaret();
        }
        break;
    case kTableHitSizeHandle:
        BeginResizing(pt);
        break;
    case kTableHitMoveHandle:
        BeginMoving(pt);
        break;
    default:
        break;
    }
    return TRUE;
}

BOOL CTableCollect::OnMouseMove(WPARAM wFlags, LPARAM x, LPARAM y)
{
    const POINT pt = PointOf(x, y);
    const int nMode = GetTableToolMode();
    if (nMode == kTableToolDrawLines || nMode == kTableToolErase || m_nHitKind == kTableHitPen ||
        m_nHitKind == kTableHitEraser) {
        // A move to the same point is dropped, because every pass below draws the feedback twice.
        if (!m_bButtonDown || GetCellCount() == 0 || (pt.x == m_ptTrackLast.x && pt.y == m_ptTrackLast.y))
            return TRUE;
        // The last stroke is drawn again with exactly the points used before, and then the new
        // one. m_ptTrackLast may therefore change only after both calls.
        DrawStrokeFeedback(m_ptTrackStart, m_ptTrackLast);
        DrawStrokeFeedback(m_ptTrackStart, pt);
        m_ptTrackLast = pt;
        return TRUE;
    }
    // Moves without the button held, or after a press that didn't start a drag, change nothing.
    if (GetCellCount() == 0 || !m_bButtonDown)
        return TRUE;
    switch (m_nHitKind) {
    case kTableHitTopEdge:
        DragColumnSelection(pt);
        break;
    case kTableHitLeftOfTable:
        DragRowSelection(pt);
        break;
    case kTableHitCellInset:
        DragCellSelection(pt);
        break;
    case kTableHitCellText:
        DragTextPress(wFlags, pt);
        break;
    case kTableHitLeftEdge:
    case kTableHitColumnBoundary:
        TrackLineTo(pt, TrackLine::Vertical);
        break;
    case kTableHitRowBoundary:
        TrackLineTo(pt, TrackLine::Horizontal);
        break;
    case kTableHitSizeHandle:
        TrackResizing(pt);
        break;
    case kTableHitMoveHandle:
        TrackMoving(pt);
        break;
    default:
        break;
    }
    return TRUE;
}

BOOL CTableCollect::OnLButtonUp(WPARAM wFlags, LPARAM x, LPARAM y)
{
    const POINT pt = PointOf(x, y);
    const int nMode = GetTableToolMode();
    if (nMode == kTableToolDrawLines || nMode == kTableToolErase || m_nHitKind == kTableHitPen ||
        m_nHitKind == kTableHitEraser) {
        if (!m_bButtonDown || GetCellCount() == 0)
            return TRUE;
        m_bButtonDown = FALSE;
        // The kind stored at the press decides, not the present tool mode, so an eraser stroke
        // ends as one even if the tool was changed meanwhile.
        if (m_nHitKind == kTableHitEraser)
            EraserStroke(pt);
        else
            PenStroke(pt);
        return TRUE;
    }
    if (GetCellCount() == 0 || !m_bButtonDown)
        return TRUE;
    m_bButtonDown = FALSE;
    BOOL bRelayout = FALSE;
    switch (m_nHitKind) {
    case kTableHitLeftEdge:
        // Only this drag reports whether a new layout is needed; moving a column or row boundary
        // always asks for one.
        bRelayout = EndLeftEdgeDrag(pt);
        break;
    case kTableHitColumnBoundary:
        EndColumnBoundaryDrag(pt);
        bRelayout = TRUE;
        break;
    case kTableHitRowBoundary:
        EndRowBoundaryDrag(pt);
        bRelayout = TRUE;
        break;
    case kTableHitCellText:
        // Once the drag has selected cells it is no longer a text selection, so the text frame
        // isn't told of the release.
        if (!HasSelectedCells()) {
            if (CTableCellText* pFrame = GetCurrentCellObject()->GetTextFrame())
                pFrame->OnLButtonUp(wFlags, pt.x, pt.y);
        }
        break;
    case kTableHitSizeHandle:
        EndResizing(pt);
        bRelayout = TRUE;
        break;
    case kTableHitMoveHandle:
        if (!EndMoving(pt))
            return TRUE;
        bRelayout = TRUE;
        break;
    default:
        break;
    }
    // The layout comes first, because the caret and the views have to use the new cell rectangles.
    // With cells selected the caret stays hidden.
    if (bRelayout) {
        RecalcLayout();
        if (!HasSelectedCells())
            GetCurrentCellObject()->ShowCaret();
        UpdateAllViews(this, nullptr);
    }
    GetTextDocSite()->SetCaretFollow(GetDocument(), TRUE);
    return TRUE;
}

// ---- Selection drags

int CTableCollect::ColumnUnder(POINT pt)
{
    // The first column whose right edge lies beyond the point is taken, so a gap belongs to the
    // column on its right. With right edges at 52 and 114, x = 52 gives column 1. A point left of
    // the table gives column 0, one beyond its right edge the last column.
    for (int c = 0; c < m_nColumnCount; ++c) {
        if (GetCell(0, c)->GetRect().right > pt.x)
            return c;
    }
    return m_nColumnCount - 1;
}

int CTableCollect::RowUnder(POINT pt)
{
    // Works like ColumnUnder, with the bottom edges of the first column's cells: a point above the
    // table gives row 0, one below it the last row.
    for (int r = 0; r < m_nRowCount; ++r) {
        if (GetCell(r, 0)->GetRect().bottom > pt.y)
            return r;
    }
    return m_nRowCount - 1;
}

void CTableCollect::BeginColumnSelection(POINT pt)
{
    const int nColumn = ColumnUnder(pt);
    // The anchor and end hold column numbers in this drag, row numbers in a row drag and cell
    // indexes in a cell drag. A column number is also the index of that column's cell in the first
    // row, which is why it can be made current as it is.
    m_nAnchorCell = m_nEndCell = nColumn;
    MakeCurrentCell(nColumn);
    if (CTextEditObj* pText = GetCurrentText())
        pText->MoveCaretToEnd();
    ActivateCurrentText();
    HideViewCaret();
    SelectColumn(nColumn);
}

void CTableCollect::DragColumnSelection(POINT pt)
{
    const int nColumn = ColumnUnder(pt);
    // Nothing is selected anew until the mouse reaches another column. The anchor stays where the
    // drag began, so moving back makes the selection smaller again.
    if (nColumn == m_nEndCell || m_nAnchorCell < 0)
        return;
    m_nEndCell = nColumn;
    SelectColumns(m_nAnchorCell, nColumn);
}

void CTableCollect::BeginRowSelection(POINT pt)
{
    const int nRow = RowUnder(pt);
    m_nAnchorCell = m_nEndCell = nRow;
    // The row's first cell becomes current: row 2 in a table of four columns is cell 8.
    MakeCurrentCell(nRow * m_nColumnCount);
    if (CTextEditObj* pText = GetCurrentText())
        pText->MoveCaretToEnd();
    ActivateCurrentText();
    HideViewCaret();
    SelectRow(nRow);
}

void CTableCollect::DragRowSelection(POINT pt)
{
    const int nRow = RowUnder(pt);
    // As with columns, only a change of row counts, and an anchor below 0 means that no row drag
    // has begun.
    if (nRow == m_nEndCell || m_nAnchorCell < 0)
        return;
    m_nEndCell = nRow;
    SelectRows(m_nAnchorCell, nRow);
}

// The text selection in the pressed cell is cleared, so that from here on only whole cells are
// shown as selected.
void CTableCollect::BeginCellSelection(POINT pt)
{
    const int nCell = CellIndexAt(pt);
    m_nAnchorCell = m_nEndCell = nCell;
    MakeCurrentCell(nCell);
    HideViewCaret();
    ClearTextSelection(GetCurrentCellObject());
    SelectRange(m_nAnchorCell, m_nEndCell);
}

void CTableCollect::DragCellSelection(POINT pt)
{
    if (m_nAnchorCell < 0)
        return;
    const int nCell = CellIndexAt(pt);
    if (nCell == m_nEndCell)
        return;
    m_nEndCell = nCell;
    SelectRange(m_nAnchorCell, nCell);
    CArray<int, int> arrRange;
    // The copy is made before NormalizeToBlock runs, so that ShowSelectionChange is given the
    // selection as SelectRange left it.
    arrRange.Copy(m_arrSelected);
    NormalizeToBlock(m_nColumnCount);
    ShowSelectionChange(arrRange);
}

void CTableCollect::BeginTextPress(WPARAM wFlags, POINT pt)
{
    if (m_nHitCell < 0 || m_nHitCell >= GetCellCount())
        return;
    RemoveSelectionHighlight();
    RemoveAll();
    // -1 marks the drag as one within the text. DragTextPress puts a cell here once the mouse
    // leaves the pressed cell.
    m_nAnchorCell = -1;
    m_nCaretPlace = kCaretInCell;
    CTableCell* pCell = GetCell(m_nHitCell);
    ClearTextSelection(pCell);
    MakeCurrentCell(m_nHitCell);
    if (CTableCellText* pFrame = pCell->GetTextFrame())
        pFrame->OnLButtonDown(wFlags, pt.x, pt.y);
    pCell->ShowCaret();
    GetTextDocSite()->SetCaretFollow(GetDocument(), TRUE);
    pCell->RefreshText();
}

// Switches between selecting text and selecting cells as the mouse leaves the current cell and
// comes back to it. The current cell is where the press began.
void CTableCollect::DragTextPress(WPARAM wFlags, POINT pt)
{
    const int nCell = CellIndexAt(pt);
    const int nCurrent = GetCurrentCell();
    if (nCell != nCurrent) {
        // Runs only on first leaving the cell. The anchor is set to that cell, and its text
        // selection gives way to the selection of whole cells.
        if (m_nAnchorCell < 0) {
            m_nAnchorCell = nCurrent;
            HideViewCaret();
            ClearTextSelection(GetCurrentCellObject());
        }
        m_nEndCell = nCell;
        SelectRange(m_nAnchorCell, nCell);
        return;
    }
    // Back in the first cell, the cell selection is dropped and the caret shown again. The text
    // frame then gets this same move and goes on selecting text.
    if (m_nAnchorCell >= 0) {
        RemoveSelectionHighlight();
        RemoveAll();
        m_nAnchorCell = -1;
        GetCurrentCellObject()->ShowCaret();
    }
    if (CTableCellText* pFrame = GetCurrentCellObject()->GetTextFrame())
        pFrame->OnMouseMove(wFlags, pt.x, pt.y);
}
