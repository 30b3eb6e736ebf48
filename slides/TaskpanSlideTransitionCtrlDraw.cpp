// Painting the effect list: the rows on the pane background, through a memory bitmap when one
// can be made.

#include "slides/TaskpanSlideTransitionCtrl.h"

#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/MemDC.h"
#include "platform/ui/WindowDC.h"
#include "slides/SlidePanData.h"
#include "slides/TaskpanStaticText.h"
#include "slides/TaskPaneLook.h"

namespace slide_transition_draw {

// The rectangle is a copy, so shrinking it leaves the caller's row as it was. The frame lies one
// pixel inside the row: a row from 2 to 22 is framed from 3 to 21, clear of its neighbours.
void FrameRow(CDC* pDC, CRect rcRow, COLORREF clr)
{
    rcRow.DeflateRect(1, 1);
    pDC->Draw3dRect(&rcRow, clr, clr);
}

} // namespace slide_transition_draw

void CTaskpanSlideTransitionCtrl::OnPaint()
{
    CPaintDC dc(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    // The list may have changed since the last layout.
    if (m_arrRowRects.GetSize() != GetSlidePanData()->TRANSITION.GetSize())
        RecalcLayout();
    // Declared after dc and so destroyed before it, while the paint DC it draws for is still open.
    CMemDC memory(dc, this);
    PaintRows(&memory.GetDC());
}

void CTaskpanSlideTransitionCtrl::PaintRows(CDC* pDC)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    // OnEraseBkgnd paints nothing, and ordinary rows have no fill of their own, so this fill is
    // what removes the previous picture.
    pDC->FillSolidRect(&rcClient, GetTaskPaneBackColour());
    CDCSaver saved(*pDC);
    pDC->SelectObject(CFont::FromHandle(GetTaskPaneFont()));
    pDC->SetBkMode(TRANSPARENT);
    const int nCount = static_cast<int>(m_arrRowRects.GetSize());
    for (int i = 0; i < nCount; ++i) {
        CRect rcVisible;
        // Rows scrolled out of view are skipped; a row that is partly visible is still drawn
        // whole.
        if (rcVisible.IntersectRect(&m_arrRowRects[i], &rcClient))
            PaintRow(pDC, i);
    }
}

void CTaskpanSlideTransitionCtrl::PaintRow(CDC* pDC, int nRow)
{
    using namespace slide_transition_draw;
    const TaskPaneItemArray& effects = GetSlidePanData()->TRANSITION;
    // The rectangles and the effects are separate arrays, so a layout older than the list could
    // otherwise index past its end.
    if (nRow >= static_cast<int>(effects.GetSize()))
        return;
    const TaskPaneItem& item = effects[nRow];
    const CRect rcRow = m_arrRowRects[nRow];
    const BOOL bHot = nRow == m_nHotRow ? TRUE : FALSE;
    // Tested first, so a header is not drawn as chosen or framed even when the selected or hot row
    // number points at it.
    if (item.isGroupHeader) {
        pDC->FillSolidRect(&rcRow, GetTaskPaneHeaderColour());
        pDC->SetTextColor(GetTaskPaneTextColour());
    } else if (nRow == m_nSelectedRow) {
        pDC->FillSolidRect(&rcRow, GetTaskPaneHighlightFill());
        pDC->SetTextColor(GetTaskPaneHighlightText());
        // The row is already filled with the highlight colour, so the frame takes the text colour
        // to stand out.
        if (bHot)
            FrameRow(pDC, rcRow, GetTaskPaneHighlightText());
    } else {
        pDC->SetTextColor(GetTaskPaneTextColour());
        if (bHot)
            FrameRow(pDC, rcRow, GetTaskPaneHighlightFill());
    }
    CRect rcText = rcRow;
    rcText.DeflateRect(kTransitionTextPadding, 0);
    pDC->DrawText(item.name, &rcText, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}
