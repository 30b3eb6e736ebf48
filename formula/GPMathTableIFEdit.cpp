// Placing, moving, retyping and editing the vertical form: the creation drag, the selection of
// one cell by a click, typing over the selected cell, the cell dialog and the property sheet.

#include <cstring>

#include "formula/DlgMathGrid.h"
#include "formula/GPMathTableIF.h"
#include "formula/MathTableSheet.h"
#include "platform/ui/WinApp.h"
#include "framework/DrawingContext.h"
#include "view/PageView.h"
#include "view/SelectTrackRecord.h"

namespace math_table_edit {

bool IsPrintableAscii(UINT nChar)
{
    return nChar >= 0x20 && nChar <= 0x7E;
}

void InvalidateActiveView()
{
    if (CPageView* pView = GetActivePageView())
        pView->Invalidate(/*bErase=*/FALSE);
}

} // namespace math_table_edit

void CGPMathTableIF::SetBounds(int nLeft, int nTop, int nRight, int nBottom)
{
    CDrawableObj::SetBounds(nLeft, nTop, nRight, nBottom);
    // The anchor must follow the new rectangle, because the move and drawing handlers shift or set
    // this point and then call UpdateBounds.
    m_ptPosition = POINT{nLeft, nTop};
}

int CGPMathTableIF::BeginDrawing(WPARAM /*wParam*/, LPARAM lParam, LPARAM lExtra)
{
    m_ptPosition = POINT{static_cast<LONG>(lParam), static_cast<LONG>(lExtra)};
    UpdateBounds();
    return 1;
}

// The pointer position is ignored: a creation drag leaves the form where BeginDrawing anchored it.
int CGPMathTableIF::TrackDrawing(WPARAM, LPARAM, LPARAM)
{
    UpdateBounds();
    return 1;
}

void CGPMathTableIF::OffsetBy(int dx, int dy)
{
    if (dx == 0 && dy == 0)
        return;
    m_ptPosition.x += dx;
    m_ptPosition.y += dy;
    UpdateBounds();
}

void CGPMathTableIF::TrackMove(LPARAM lRecord)
{
    const auto* pRecord = reinterpret_cast<const SelectTrackRecord*>(lRecord);
    if (pRecord == nullptr)
        return;
    // The record holds a step, not a total, so each record may be applied only once.
    m_ptPosition.x += pRecord->dxStep;
    m_ptPosition.y += pRecord->dyStep;
    UpdateBounds();
}

void CGPMathTableIF::EndMoveTrack(LPARAM lRecord)
{
    TrackMove(lRecord);
}

BOOL CGPMathTableIF::OnLButtonDown(WPARAM /*wParam*/, LPARAM lParam, LPARAM lExtra)
{
    // -1 means no cell is selected, and EditProperties then opens the sheet instead of the cell
    // dialog.
    int nIndex = -1;
    HitTestCells(POINT{static_cast<LONG>(lParam), static_cast<LONG>(lExtra)}, &nIndex);
    m_nSelectedCell = nIndex;
    return FALSE;
}

// Only a printable ASCII character fits a cell; any other leaves the cell as it is.
BOOL CGPMathTableIF::OnChar(UINT nChar)
{
    if (m_nSelectedCell >= 0 && m_nSelectedCell < static_cast<int>(m_arrCells.size()) &&
        math_table_edit::IsPrintableAscii(nChar)) {
        // Only the character changes. The expression is untouched, so the next BuildLayout
        // replaces whatever was typed here.
        m_arrCells[m_nSelectedCell].chChar = static_cast<BYTE>(nChar);
        math_table_edit::InvalidateActiveView();
    }
    return TRUE;
}

BOOL CGPMathTableIF::OnRButtonDown(WPARAM, LPARAM, LPARAM)
{
    EditProperties();
    return TRUE;
}

BOOL CGPMathTableIF::EditDrawingProperties()
{
    return OnRButtonDown(0, 0, 0);
}

// The index must be valid; EditProperties checks it first. The dialog gets a pointer to a local
// copy, which is written back on both paths, so a cancel has to call RestoreCell before that.
BOOL CGPMathTableIF::EditCell(int nIndex)
{
    MATHGRID cell = m_arrCells[nIndex];
    CDlgMathGrid dlg(AfxGetMainWnd());
    dlg.SetCell(&cell);
    const BOOL bOk = dlg.DoModal() == IDOK;
    if (!bOk)
        dlg.RestoreCell();
    m_arrCells[nIndex] = cell;
    UpdateBounds();
    return bOk;
}

BOOL CGPMathTableIF::EditSheet()
{
    MATHTABLEATTR attr;
    GetAttributes(attr);
    // The old values are taken before the sheet runs, because it works on attr itself.
    const CStringA strBefore = GetMathTableExpression(attr);
    const int nExtraBefore = attr.extraDecimals;
    const int nBracketBefore = attr.ordinaryDivision;
    if (!CMathTableSheet::Run(attr, AfxGetMainWnd())) {
        ApplyAttributes(attr);
        return FALSE;
    }
    ApplyAttributes(attr);
    // With the expression and both division settings unchanged, restyling is enough and keeps
    // characters typed over cells. Any other change rebuilds the cells and loses them.
    if (GetMathTableExpression(attr) == strBefore && attr.extraDecimals == nExtraBefore &&
        attr.ordinaryDivision == nBracketBefore)
        RestyleCells();
    else
        (void)BuildLayout(attr);
    UpdateBounds();
    return TRUE;
}

BOOL CGPMathTableIF::EditProperties()
{
    BOOL bOk = FALSE;
    if (m_nSelectedCell >= 0) {
        // A stale index ends here, before EditCell could read past the cells.
        if (m_nSelectedCell >= static_cast<int>(m_arrCells.size()))
            return FALSE;
        bOk = EditCell(m_nSelectedCell);
    } else {
        bOk = EditSheet();
    }
    math_table_edit::InvalidateActiveView();
    return bOk;
}
