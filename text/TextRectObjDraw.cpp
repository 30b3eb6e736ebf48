// The text frame's drawing: the fill and border along its corners, its text clipped to its
// bounds, and the feedback of tracks and selection.

#include "text/TextRectObj.h"

#include <iterator>

#include "framework/DrawableObjView.h"
#include "framework/ObjCreate.h"
#include "framework/UnitMapper.h"
#include "mathkit/StyledDC.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "text/TextEditObj.h"

namespace text_rect_draw {

// The markers of the tracking outline are squares of this many pixels.
constexpr int kTrackMarkerPixels = 8;
constexpr COLORREF kTrackMarkerColor = 0x808080;

// Draws the closed polygon of the four points in XOR on the view's tracking DC.
void XorPolygon(CDC* pDC, const POINT* pPoints)
{
    CPen pen(PS_SOLID, 1, kTrackMarkerColor);
    CDCSaver saved(*pDC);
    pDC->SetROP2(R2_XORPEN);
    pDC->SelectObject(&pen);
    pDC->SelectStockObject(NULL_BRUSH);
    pDC->MoveTo(pPoints[3]);
    for (int i = 0; i < 4; ++i)
        pDC->LineTo(pPoints[i]);
    pDC->SelectStockObject(BLACK_PEN);
}

} // namespace text_rect_draw

void CTextRectObj::ToDevice(CUnitMapper* pMapper, POINT* pPoints, int nCount) const
{
    // The page drawing hands in the mapper the text draws with too; without one the active
    // view converts.
    if (pMapper != nullptr)
        pMapper->LogicalToDevicePoints(pPoints, nCount);
    else
        GetObjectViewLink()->PageToDevicePoints(pPoints, nCount, m_nPageIndex);
}

void CTextRectObj::Draw(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    if (pDC == nullptr)
        return;
    DrawFrame(pDC, pMapper, nFlags);
    DrawText(pDC, pMapper, nFlags);
}

void CTextRectObj::DrawFrame(CDC* pDC, CUnitMapper* pMapper, int /*nFlags*/)
{
    if (pDC == nullptr)
        return;
    POINT pts[4];
    std::copy(std::begin(m_arrCorners), std::end(m_arrCorners), pts);
    ToDevice(pMapper, pts, 4);
    // FIXME: the mask drawing of animated text pieces adjusts the line and fill here
    // (LineAttr::AdjustForMaskRender, SFillStyle::AdjustForMaskRender) once the view's
    // mask-render mode lands with the animation text ranges.
    const LineAttr line = m_line;
    const SFillStyle fill = m_fill;
    CRgn region;
    if (region.CreatePolygonRgn(pts, 4, WINDING)) {
        const int nOldBkMode = pDC->SetBkMode(TRANSPARENT);
        FillRegionStyled(pDC, &region, &fill, nullptr);
        pDC->SetBkMode(nOldBkMode);
    }
    for (int i = 0; i < 4; ++i)
        DrawLineWithStyle(pDC, pts[i], pts[(i + 1) % 4], &line);
}

void CTextRectObj::DrawText(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    DrawInnerText(pDC, pMapper, nFlags, GetTypeId() != kTypeIdSlideTextFrame);
}

void CTextRectObj::DrawInnerText(CDC* pDC, CUnitMapper* pMapper, int nFlags, BOOL bClip)
{
    if (pDC == nullptr || m_pText == nullptr)
        return;
    if (!bClip) {
        m_pText->Draw(pDC, pMapper, nFlags);
        return;
    }
    POINT pts[2] = {{m_rcBounds.left, m_rcBounds.top}, {m_rcBounds.right, m_rcBounds.bottom}};
    ToDevice(pMapper, pts, 2);
    CRgn saved;
    saved.CreateRectRgn(0, 0, 0, 0);
    const BOOL bHadClip = pDC->GetClipRgn(&saved) == 1;
    // Intersected, not replaced: the clip the caller set stays in force around the bounds.
    pDC->IntersectClipRect(pts[0].x, pts[0].y, pts[1].x, pts[1].y);
    m_pText->Draw(pDC, pMapper, nFlags);
    pDC->SelectClipRgn(bHadClip ? &saved : nullptr);
}

// ---- feedback

void CTextRectObj::ResetTracking()
{
    CDC* pDC = GetObjectViewLink()->GetTrackingDC();
    if (pDC == nullptr)
        return;
    POINT pts[4];
    std::copy(std::begin(m_arrCorners), std::end(m_arrCorners), pts);
    GetObjectViewLink()->PageToDevicePoints(pts, 4, m_nPageIndex);
    text_rect_draw::XorPolygon(pDC, pts);
}

void CTextRectObj::DrawTrackingOutline(WPARAM wParam, LPARAM /*lParam*/, LPARAM /*lExtra*/)
{
    auto* pDC = reinterpret_cast<CDC*>(wParam);
    if (pDC == nullptr)
        return;
    const CObjectViewLink* pLink = GetObjectViewLink();
    const int nSide = pLink->GetUnitMapper().DeviceToLogicalLength(text_rect_draw::kTrackMarkerPixels, kAxisX);
    CPen pen(PS_SOLID, 1, text_rect_draw::kTrackMarkerColor);
    CDCSaver saved(*pDC);
    pDC->SetROP2(R2_XORPEN);
    pDC->SelectObject(&pen);
    pDC->SelectStockObject(NULL_BRUSH);
    for (const POINT& pt : m_arrCorners) {
        POINT square[2] = {{pt.x - nSide / 2, pt.y - nSide / 2}, {pt.x - nSide / 2 + nSide, pt.y - nSide / 2 + nSide}};
        pLink->PageToDevicePoints(square, 2, m_nPageIndex);
        pDC->Rectangle(square[0].x, square[0].y, square[1].x, square[1].y);
    }
    pDC->SelectStockObject(BLACK_PEN);
}

void CTextRectObj::DrawSelectionFrame(CDC* pDC, LPARAM /*lUnused1*/, LPARAM /*lUnused2*/)
{
    if (pDC == nullptr)
        return;
    const CObjectViewLink* pLink = GetObjectViewLink();
    RECT rc = m_rcBounds;
    pLink->PageToDeviceRects(&rc, 1, m_nPageIndex);
    if (IsEditing())
        pLink->DrawHatchedFrame(pDC, rc.left, rc.top, rc.right, rc.bottom);
    else
        pLink->DrawDottedFrame(pDC, rc.left, rc.top, rc.right, rc.bottom);
}
