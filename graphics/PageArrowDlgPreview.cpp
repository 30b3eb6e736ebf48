// The preview of the arrow page: a thin black line across the frame and the head at its
// middle, pointing left, drawn the way the line page draws its heads.

#include <algorithm>
#include <cstring>

#include "graphics/ArrowHeadOutline.h"
#include "graphics/PageArrowDlg.h"
#include "mathkit/LineEnds.h"
#include "mathkit/StyledDC.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/SystemMetrics.h"

namespace {

constexpr int kArrowPreviewSideMargin = 50;
constexpr LONG kArrowPointingLeft = 18000;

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

} // namespace

void CPageArrowDlg::DrawPreview(CDC* pDC, const CRect& rcFrame) const
{
    pDC->FillSolidRect(&rcFrame, GetSysColor(COLOR_WINDOW));
    CRect rcLine = rcFrame;
    rcLine.DeflateRect(kArrowPreviewSideMargin, 0);
    const LineAttr line;
    const CPoint ptCentre = rcLine.CenterPoint();
    DrawLineWithDash(pDC, rcLine.left, ptCentre.y, rcLine.right, ptCentre.y, line.byDashType,
                     HundredthsMmToPixels(pDC, static_cast<int>(line.nWidth)), line.crColor, line.HasSquareCap());
    if (m_pHead == nullptr || m_pHead->byKind == kArrowHeadNone || m_pHead->byKind >= kArrowHeadKinds)
        return;
    QLArrow head;
    std::memcpy(&head, m_pHead, sizeof(QLArrow));
    head.ptTip = ptCentre;
    head.nRotation = kArrowPointingLeft;
    head.nLength = HundredthsMmToPixels(pDC, head.nLength);
    POINT points[kArrowOutlinePoints] = {ptCentre, ptCentre, ptCentre, ptCentre};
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
