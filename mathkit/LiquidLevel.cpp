// Liquid levels in vessel regions.
#include "mathkit/LiquidLevel.h"

#include "graphics/LineAttr.h"
#include "mathkit/StyledDC.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"

// Finds the row of a liquid surface from a percentage of the vessel's height and draws the liquid
// in one of three ways: a bare line, a surface symbol, or a fill below the surface. Bounds from 0
// to 200 at level 25 give row 150. Level 0 would give the bottom edge, which is outside the
// region, so it moves up one row.
int LiquidSurfaceRow(const RECT* prcBounds, int nLevel)
{
    const int y = prcBounds->bottom - nLevel * (prcBounds->bottom - prcBounds->top) / 100;
    return y >= prcBounds->bottom ? prcBounds->bottom - 1 : y;
}

// Filling cuts the caller's region down to the part below the surface; the other modes leave it
// unchanged.
void DrawLiquidLevel(POINT* pSurface, CDC* pDC, int nLevel, CRgn* pVessel, BOOL bMarks, const LineAttr* pStyle,
                     const SFillStyle* pFill, const SFillBorder* pBorder, BOOL bSurfaceOnly)
{
    if (!pVessel || !pVessel->m_hObject)
        return;
    RECT rcBounds;
    if (::GetRgnBox(static_cast<HRGN>(pVessel->m_hObject), &rcBounds) == NULLREGION)
        return;
    const int y = LiquidSurfaceRow(&rcBounds, nLevel);
    // The middle of the box serves as a starting value for both ends of the row.
    POINT ptLeft = {rcBounds.left + (rcBounds.right - rcBounds.left) / 2, y}, ptRight = ptLeft;
    const BOOL bRow = GetRegionRowExtent(POINT{rcBounds.left, y}, pVessel, &ptLeft, &ptRight);
    const int xl = ptLeft.x, xr = ptRight.x;
    const POINT S = {xl + (xr - xl) / 2, ptLeft.y};
    if (pSurface)
        *pSurface = S;
    if (!pDC)
        return;
    if (bSurfaceOnly) {
        if (bRow) {
            pDC->MoveTo(xl, y);
            pDC->LineTo(xr, y);
        }
        return;
    }
    if (bMarks) {
        // A tenth of the surface width scales the symbol: with a width of 100, the shorter marks
        // lie 10, 20 and 30 below the surface.
        const int c = (xr - xl) / 10;
        auto mark = [&](int x0, int x1, int yMark) { DrawLineStyled(pDC, {x0, yMark}, {x1, yMark}, pStyle, FALSE); };
        mark(rcBounds.left, rcBounds.right, y);
        mark(S.x - 3 * c, S.x + 3 * c, y + c);
        mark(S.x - 4 * c, S.x - c, y + 2 * c);
        mark(S.x + c, S.x + 4 * c, y + 2 * c);
        mark(S.x - c, S.x + c, y + 3 * c);
        return;
    }
    const HRGN hBelow = ::CreateRectRgn(rcBounds.left, y, rcBounds.right, rcBounds.bottom);
    if (!hBelow)
        return;
    ::CombineRgn(static_cast<HRGN>(pVessel->m_hObject), static_cast<HRGN>(pVessel->m_hObject), hBelow, RGN_AND);
    ::DeleteObject(hBelow);
    FillRegionStyled(pDC, pVessel, pFill, pBorder);
    // Redraws the surface in the fill colour, over whatever border the fill drew there.
    if (pFill && pFill->nType != kFillNone && bRow) {
        LineAttr surface;
        surface.crColor = pFill->crColor;
        DrawLineStyled(pDC, {xl, y}, {xr, y}, &surface, FALSE);
    }
}
