// The grid's painting: through a memory bitmap of the client size, so that scrolling and
// focusing do not flicker.
#include "slides/TaskSlideActionListCtrl.h"

#include "animation/EffectTables.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/MemDC.h"
#include "platform/ui/WindowDC.h"
#include "slides/TaskPaneLook.h"

// Claims the erase as done; PaintCells fills the whole client rectangle as its first step.
BOOL CTaskSlideActionListCtrl::OnEraseBkgnd(CDC* /*pDC*/)
{
    return TRUE;
}

void CTaskSlideActionListCtrl::OnPaint()
{
    CPaintDC dc(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    // An empty client area leaves before a bitmap of zero size is requested; dc has already marked
    // the window as painted, so no further WM_PAINT follows for it.
    if (rcClient.IsRectEmpty())
        return;
    CMemDC memory(dc, this);
    PaintCells(&memory.GetDC(), rcClient);
}

void CTaskSlideActionListCtrl::PaintCells(CDC* pDC, const CRect& rcClient)
{
    FillTaskPaneBackground(pDC, rcClient);
    const HGDIOBJ hOldFont = ::SelectObject(pDC->m_hDC, GetTaskPaneFont());
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOldText = pDC->SetTextColor(GetTaskPaneTextColour());
    for (int i = 0; i < GetCellCount(); ++i) {
        CRect rc = m_arrCells[static_cast<size_t>(i)];
        // Cells are stored unscrolled and shifted on a copy: a cell whose top is 300 is drawn at
        // 180 when m_nScrollPos is 120.
        rc.OffsetRect(0, -m_nScrollPos);
        if (rc.bottom <= rcClient.top || rc.top >= rcClient.bottom)
            continue;
        PaintCell(pDC, i, rc);
    }
    pDC->SetTextColor(clrOldText);
    pDC->SetBkMode(nOldMode);
    ::SelectObject(pDC->m_hDC, hOldFont);
}

void CTaskSlideActionListCtrl::PaintCell(CDC* pDC, int nCell, const CRect& rcCell)
{
    CString strText;
    (void)GetPickerEntryText(m_arrEntries[static_cast<size_t>(nCell)], &strText);
    CRect rcText = rcCell;
    // The header test comes first, so a header cell gets no focus frame even if nCell equals
    // m_nFocusCell.
    if (IsHeaderCell(nCell)) {
        pDC->FillSolidRect(&rcCell, GetTaskPaneHeaderColour());
        rcText.left += kTextInset;
    } else if (nCell == m_nFocusCell) {
        pDC->DrawFocusRect(&rcCell);
        CRect rcFrame = rcCell;
        // One pixel in, so that the coloured frame does not cover the dotted focus rectangle.
        rcFrame.DeflateRect(1, 1);
        CBrush brFrame(GetTaskPaneHighlightFill());
        pDC->FrameRect(&rcFrame, &brFrame);
        rcText.left += kTextInset;
    }
    // DT_NOPREFIX prints an ampersand in a name instead of underlining the next letter.
    pDC->DrawText(strText, &rcText, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}
