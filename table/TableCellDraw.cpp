// Drawing a cell: its fill, diagonals and borders (or grid lines), then its text.

#include "table/TableCell.h"

#include <algorithm>
#include <iterator>

#include "framework/DrawableObjView.h"
#include "framework/UnitMapper.h"
#include "mathkit/StyledDC.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "table/TableCellText.h"
#include "table/TableSettings.h"
#include "text/TextEditObj.h"
#include "text/TextEffectPainter.h"

namespace table_cell_draw {

// Paints one table cell onto a device context, bottom layer first. Draw takes a copy of the
// attributes, blackens it for monochrome output, then paints one band for a cell without areas or
// one per area. Each band is converted to device units before its fill, diagonals and edges are
// drawn, and DrawEdge picks between a styled border, a grid line and nothing. The selection frame
// and the text come last, so the fill cannot hide them.
constexpr COLORREF kGridLineColor = 0xC0C0C0;

// Every colour of the attributes black, as black-and-white output draws them.
void MakeMonochrome(TABLECELLATTR& attr)
{
    attr.fill.crColor = 0;
    attr.fill.nReserved = 0;
    for (LineAttr* pLine : {&attr.lineLeft, &attr.lineTop, &attr.lineRight, &attr.lineBottom, &attr.lineDiagonalDown,
                            &attr.lineDiagonalUp})
        pLine->crColor = 0;
}

struct EdgeDrawing {
    CDC* pDC;
    CPen* pGridPen;   // null while grid lines are off
};

void DrawEdge(const EdgeDrawing& drawing, POINT a, POINT b, const LineAttr& line, BOOL bDraw)
{
    if (!bDraw)
        return;
    // A styled border takes precedence over the grid line. An edge whose bDraw is off gets neither
    // of them, even while grid lines are shown.
    if (line.byDashType != kDashNone) {
        DrawLineStyled(drawing.pDC, a, b, &line, FALSE);
        return;
    }
    if (drawing.pGridPen == nullptr)
        return;
    // The old pen goes back at the end because the grid pen is a local of Draw, and GDI does not
    // delete a pen that is still selected.
    CPen* pOld = drawing.pDC->SelectObject(drawing.pGridPen);
    drawing.pDC->MoveTo(a);
    drawing.pDC->LineTo(b);
    drawing.pDC->SelectObject(pOld);
}

} // namespace table_cell_draw

using namespace table_cell_draw;

void CTableCell::Draw(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    if (pDC == nullptr || IsCovered())
        return;
    const TABLECELLATTR saved = m_attr;
    TABLECELLATTR attr = m_attr;
    if (IsMonochromeDrawing())
        MakeMonochrome(attr);
    const BOOL bPrinting = pDC->IsPrinting();
    CPen gridPen(PS_SOLID, 1, kGridLineColor);
    // A null pen is how DrawEdge learns that grid lines are off, which is also the case for every
    // printout.
    const EdgeDrawing drawing{pDC, GetShowGridLines() && !bPrinting ? &gridPen : nullptr};
    const int nPage = GetText() != nullptr ? GetText()->GetPageIndex() : 0;
    auto drawBand = [&](RECT rc) {
        rc = NormalizedRect(rc);
        // The page drawing hands in the mapper the texts draw with too; without one the
        // active view converts.
        if (pMapper != nullptr)
            pMapper->LogicalToDeviceRects(&rc, 1);
        else
            GetObjectViewLink()->PageToDeviceRects(&rc, 1, nPage);
        FillRectStyled(pDC, &rc, &attr.fill, nullptr);
        const POINT tl{rc.left, rc.top};
        const POINT tr{rc.right, rc.top};
        const POINT br{rc.right, rc.bottom};
        const POINT bl{rc.left, rc.bottom};
        DrawLineStyled(pDC, tl, br, &attr.lineDiagonalDown, FALSE);
        DrawLineStyled(pDC, tr, bl, &attr.lineDiagonalUp, FALSE);
        DrawEdge(drawing, tl, bl, attr.lineLeft, m_bDrawLeft);
        DrawEdge(drawing, tl, tr, attr.lineTop, m_bDrawTop);
        DrawEdge(drawing, tr, br, attr.lineRight, m_bDrawRight);
        DrawEdge(drawing, bl, br, attr.lineBottom, m_bDrawBottom);
    };
    if (!HasAreas()) {
        drawBand(attr.rc);
    } else {
        // Each area is a complete box of its own, with fill, diagonals and all four edges, rather
        // than a slice of one tall cell.
        for (int i = 0; i < GetAreaCount(); ++i)
            drawBand(GetAreaRect(i));
    }
    if (m_pText != nullptr) {
        if (!bPrinting && GetObjectViewLink()->IsObjectSelected(m_pText)) {
            RECT rcFrame = m_pText->GetBoundsRect();
            if (pMapper != nullptr)
                pMapper->LogicalToDeviceRects(&rcFrame, 1);
            else
                GetObjectViewLink()->PageToDeviceRects(&rcFrame, 1, nPage);
            CPen dotted(PS_DOT, 0, COLORREF{0});
            CPen* pOld = pDC->SelectObject(&dotted);
            // Rectangle fills its interior with the current brush, so the null brush keeps the
            // cell's fill visible inside the dotted frame.
            CBrush* pOldBrush = static_cast<CBrush*>(pDC->SelectStockObject(NULL_BRUSH));
            pDC->Rectangle(&rcFrame);
            pDC->SelectObject(pOldBrush);
            pDC->SelectObject(pOld);
        }
        if (CTextEditObj* pText = GetText())
            pText->Draw(pDC, pMapper, nFlags);
    }
    m_attr = saved;
}
