/*
 * Draws characters as filled outlines with an effect mark above each, and keeps the program's
 * monochrome switch. DrawTextEffectPath sets up the pen and brush, works out each character's cell
 * from the font metrics and advances, and passes the cell to DrawMark. The switch is independent
 * of this path, which draws in the colour it is given.
 */
#include "text/TextEffectPainter.h"

#include <algorithm>

#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"

namespace text_effect {

constexpr BYTE kEffectDot = 1;
constexpr BYTE kEffectBar = 2;
constexpr BYTE kEffectArrow = 3;
constexpr BYTE kEffectTwoDots = 4;
constexpr BYTE kEffectCaret = 5;
constexpr BYTE kEffectTilde = 6;

BOOL g_bMonochrome = FALSE;

// Centres the mark on the cell, nGap above its top. A cell 10 wide gives nHalf 3; the minimums
// keep marks visible in very narrow cells.
void DrawMark(CDC* pDC, const RECT& rcCell, int nGap, BYTE byEffect)
{
    const int cx = (rcCell.left + rcCell.right) / 2;
    const int nWidth = std::max<int>(rcCell.right - rcCell.left, 2);
    const int nHalf = std::max(nWidth / 3, 1);
    const int y = rcCell.top - nGap;
    const int r = std::max(nGap / 2, 1);
    switch (byEffect) {
    case kEffectDot:
        // Ellipse leaves out its right and bottom edges, hence the + 1 that keeps the dot
        // symmetric about cx and y.
        pDC->Ellipse(cx - r, y - r, cx + r + 1, y + r + 1);
        break;
    case kEffectTwoDots:
        pDC->Ellipse(cx - nHalf - r, y - r, cx - nHalf + r + 1, y + r + 1);
        pDC->Ellipse(cx + nHalf - r, y - r, cx + nHalf + r + 1, y + r + 1);
        break;
    case kEffectArrow:
        pDC->MoveTo(cx - nHalf, y);
        pDC->LineTo(cx + nHalf, y);
        pDC->LineTo(cx + nHalf - r * 2, y - r * 2);
        pDC->MoveTo(cx + nHalf, y);
        pDC->LineTo(cx + nHalf - r * 2, y + r * 2);
        break;
    case kEffectCaret:
        pDC->MoveTo(cx - nHalf, y + r);
        pDC->LineTo(cx, y - r);
        pDC->LineTo(cx + nHalf + 1, y + r + 1);
        break;
    case kEffectTilde: {
        const POINT pts[4] = {{cx - nHalf, y + r}, {cx - nHalf / 2, y - r}, {cx + nHalf / 2, y + r}, {cx + nHalf, y - r}};
        pDC->Polyline(pts, 4);
        break;
    }
    case kEffectBar:
    default:
        pDC->MoveTo(cx - nHalf, y);
        // LineTo does not draw its end point, so the bar goes one pixel further.
        pDC->LineTo(cx + nHalf + 1, y);
        break;
    }
}

} // namespace text_effect

BOOL IsMonochromeDrawing()
{
    return text_effect::g_bMonochrome;
}

void SetMonochromeDrawing(BOOL bOn)
{
    text_effect::g_bMonochrome = bOn;
}

void DrawTextEffectPath(CDC* pDC, int x, int y, const WCHAR* pChars, int nCount, const int* pAdvances, BYTE byEffect,
                        COLORREF color)
{
    if (pDC == nullptr || nCount <= 0)
        return;
    TEXTMETRICW tm = {};
    pDC->GetTextMetrics(&tm);
    CBrush brush(color);
    // The pen grows with the font: height 48 gives 2 pixels, and heights below 48 give 1.
    CPen pen(PS_SOLID, std::max<int>(tm.tmHeight / 24, 1), color);
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    CPen* pOldPen = pDC->SelectObject(&pen);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const UINT nAlign = pDC->GetTextAlign();
    // The top of the character cell, whatever the alignment the row chose.
    int yTop = y;
    // TA_BASELINE includes the bits of TA_BOTTOM, so it must be tested first.
    if ((nAlign & TA_BASELINE) == TA_BASELINE)
        yTop = y - tm.tmAscent;
    else if ((nAlign & TA_BOTTOM) == TA_BOTTOM)
        yTop = y - tm.tmHeight;
    int xAt = x;
    const int nGap = std::max<int>(tm.tmInternalLeading / 2, tm.tmHeight / 12);
    for (int i = 0; i < nCount; ++i) {
        pDC->BeginPath();
        pDC->TextOut(xAt, y, &pChars[i], 1);
        pDC->EndPath();
        pDC->FillPath();
        // Spaces, including the ideographic space U+3000, get no mark but still advance the
        // position.
        if (pChars[i] != u' ' && pChars[i] != 0x3000) {
            const RECT rcCell = {xAt, yTop + tm.tmInternalLeading, xAt + pAdvances[i], yTop + tm.tmHeight};
            text_effect::DrawMark(pDC, rcCell, nGap, byEffect);
        }
        xAt += pAdvances[i];
    }
    pDC->SetBkMode(nOldMode);
    // The old pen and brush go back before the local ones are destroyed, since a GDI object must
    // not be deleted while selected.
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);
}
