// Drawing the picture: the image turned into its rectangle, or its frame and diagonals while
// the view hides pictures, and the outlines of its drags.

#include <algorithm>
#include <iterator>
#include <numbers>

#include "framework/DrawableObjView.h"
#include "framework/UnitMapper.h"
#include "graphics/Picture.h"
#include "mathkit/DrawImageFileRotated.h"
#include "mathkit/GeoMath.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"

namespace picture_draw {

constexpr int kOutlinePoints = 5;

} // namespace picture_draw

// Works in device units throughout: the corners and their centre are converted first, and both the
// hidden form and the image use the converted values.
void CPicture::Draw(CDC* pDC, CUnitMapper* pMapper, int /*nFlags*/)
{
    if (pDC == nullptr)
        return;
    POINT pts[picture_draw::kOutlinePoints];
    std::copy(std::begin(m_ptCorners), std::end(m_ptCorners), pts);
    pts[4] = m_ptCorners[0];
    POINT ptCentre{};
    // Opposite corners of a rectangle have its centre as their midpoint at any rotation, so this
    // needs no angle.
    MidpointRounded(&ptCentre, m_ptCorners[0], m_ptCorners[2]);
    RECT rcBounds = m_rcBounds;
    const BOOL bPrinting = pDC->IsPrinting();
    // On screen the page drawing hands in the active view's own mapper; without one the
    // view's conversions serve.
    if (pMapper != nullptr) {
        pMapper->LogicalToDevicePoints(pts, picture_draw::kOutlinePoints);
        pMapper->LogicalToDevicePoints(&ptCentre, 1);
        pMapper->LogicalToDeviceRects(&rcBounds, 1);
    } else {
        const CObjectViewLink* pLink = GetObjectViewLink();
        pLink->PageToDevicePoints(pts, picture_draw::kOutlinePoints, m_nPageIndex);
        pLink->PageToDevicePoints(&ptCentre, 1, m_nPageIndex);
        pLink->PageToDeviceRects(&rcBounds, 1, m_nPageIndex);
    }
    // The display switch affects the screen alone; a printing DC gets the image even while
    // pictures are hidden.
    if (!bPrinting && !IsPictureDisplayOn()) {
        pDC->Polygon(pts, 4);
        pDC->MoveTo(pts[0]);
        pDC->LineTo(pts[2]);
        pDC->MoveTo(pts[1]);
        pDC->LineTo(pts[3]);
        return;
    }
    LPCWSTR pszPath = m_picture.GetFilePath();
    if (pszPath == nullptr)
        return;
    POINT ptUpright[4];
    // The image call takes an upright rectangle plus the angle, so the device corners are turned
    // back about their centre first. At 9000 (90 degrees) the turn is -pi/2, and a box standing
    // 100 by 200 becomes 200 by 100 before the image is turned.
    RotatePointsInt(ptCentre, pts, -m_nRotationAngle * std::numbers::pi / 18000.0, ptUpright, 4);
    RECT rcImage{};
    BoundingRectOfPoints(ptUpright, 4, &rcImage);
    DrawImageFileRotated(pDC->GetSafeHdc(), pszPath, rcImage, static_cast<double>(m_nRotationAngle));
}

// Fills the picture's rectangle with solid black and no border, whatever the image holds. The
// saver puts the DC's own brush and pen back on return.
void CPicture::DrawForOutput(CDC* pDC, CUnitMapper* /*pMapper*/, int /*nFlags*/)
{
    if (pDC == nullptr)
        return;
    POINT pts[4];
    std::copy(std::begin(m_ptCorners), std::end(m_ptCorners), pts);
    GetObjectViewLink()->PageToDevicePoints(pts, 4, m_nPageIndex);
    CDCSaver saved(*pDC);
    pDC->SelectStockObject(BLACK_BRUSH);
    pDC->SelectStockObject(NULL_PEN);
    pDC->Polygon(pts, 4);
}

// wParam carries the CDC pointer. Draws the handle squares from the same rectangles that
// HitTestHandles tests, so what is seen is what can be pressed.
void CPicture::DrawTrackingOutline(WPARAM wParam, LPARAM, LPARAM)
{
    CDC* pDC = reinterpret_cast<CDC*>(wParam);
    if (pDC == nullptr)
        return;
    RECT rcHandles[kPictureHandleCount];
    GetHandleRects(rcHandles);
    GetObjectViewLink()->PageToDeviceRects(rcHandles, kPictureHandleCount, m_nPageIndex);
    for (const RECT& rc : rcHandles)
        pDC->Rectangle(&rc);
}

// Draws the outline at the present corners. A handle drag calls it on the press, then before and
// after each change of the corners, so every outline but the last is drawn twice; a new caller
// that moves corners must keep that pairing.
void CPicture::ResetTracking()
{
    CDC* pDC = GetObjectViewLink()->GetTrackingDC();
    if (pDC == nullptr)
        return;
    POINT pts[picture_draw::kOutlinePoints];
    std::copy(std::begin(m_ptCorners), std::end(m_ptCorners), pts);
    pts[4] = m_ptCorners[0];
    GetObjectViewLink()->PageToDevicePoints(pts, picture_draw::kOutlinePoints, m_nPageIndex);
    pDC->Polyline(pts, picture_draw::kOutlinePoints);
}
