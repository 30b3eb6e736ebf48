/*
 * Draws a preview of an arrow head from its four-point outline, which is computed first and then
 * either stroked as two dashed lines or turned into a GDI region and filled. The head's geometry
 * is used as it stands; only the open head's pen width is converted to pixels here.
 */
#include "graphics/ArrowHeadPreview.h"

#include <algorithm>

#include "graphics/ArrowHeadOutline.h"
#include "graphics/QLArrow.h"
#include "mathkit/LineEnds.h"
#include "mathkit/StyledDC.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiObject.h"

// Needs at least one point, because the first one seeds the rectangle. Right and bottom are the
// greatest coordinates themselves, not one past them: (2,3) and (5,9) give 2, 3, 5, 9.
CRect ArrowPointsBounds(const POINT* pPoints, int nCount)
{
    CRect rc(pPoints[0].x, pPoints[0].y, pPoints[0].x, pPoints[0].y);
    for (int i = 1; i < nCount; ++i) {
        rc.left = std::min(rc.left, pPoints[i].x);
        rc.top = std::min(rc.top, pPoints[i].y);
        rc.right = std::max(rc.right, pPoints[i].x);
        rc.bottom = std::max(rc.bottom, pPoints[i].y);
    }
    return rc;
}

void DrawPreviewArrowHead(CDC* pDC, const QLArrow& head)
{
    // CalcArrowHeadOutline leaves the array as it was for a kind above 8, so the points start at
    // the tip rather than uninitialised.
    POINT points[kArrowOutlinePoints] = {head.ptTip, head.ptTip, head.ptTip, head.ptTip};
    CalcArrowHeadOutline(head, points);
    if (head.byKind == kArrowHeadOpen || head.byKind == kArrowHeadOpenAhead) {
        const int nPen = HundredthsMmToPixels(pDC, static_cast<int>(head.outline.nWidth));
        const BOOL bSquare = head.outline.HasSquareCap();
        DrawLineWithDash(pDC, points[0].x, points[0].y, points[1].x, points[1].y, head.outline.byDashType, nPen,
                         head.outline.crColor, bSquare);
        DrawLineWithDash(pDC, points[1].x, points[1].y, points[2].x, points[2].y, head.outline.byDashType, nPen,
                         head.outline.crColor, bSquare);
        return;
    }
    CRgn region;
    if (head.byKind == kArrowHeadCircle) {
        const CRect rcBounds = ArrowPointsBounds(points, kArrowOutlinePoints);
        if (!region.CreateEllipticRgn(rcBounds.left, rcBounds.top, rcBounds.right, rcBounds.bottom))
            return;
    } else if (!region.CreatePolygonRgn(points, kArrowOutlinePoints, ALTERNATE)) {
        return;
    }
    FillRegionStyled(pDC, &region, &head.fill, nullptr);
}
