// Hit tests of the body, the frame edges and the handles of drawable objects, and the
// selection frame and handles drawn through the view's drawing routines.
#include "framework/DrawableObj.h"

#include "framework/DrawableObjView.h"
#include "mathkit/HitTest.h"
#include "mathkit/RectHandles.h"

namespace drawable_hit {

// Handles are numbered 0 to 8 with the centre at 4. The same index selects the capability bit and
// forms the hit code.
constexpr int kCentreHandle = 4;
constexpr int kHandleCount = 9;

// Left and top belong to the rectangle, right and bottom do not, so two rectangles that touch
// never both claim a point.
bool DrawableHitContains(const RECT& rc, POINT pt)
{
    return pt.x >= rc.left && pt.x < rc.right && pt.y >= rc.top && pt.y < rc.bottom;
}

RECT DrawableHitSquare(POINT pt, int nHalf)
{
    return RECT{pt.x - nHalf, pt.y - nHalf, pt.x + nHalf, pt.y + nHalf};
}

} // namespace drawable_hit

BOOL CDrawableObj::HitTestFrameEdges(const POINT* pPoint, UINT /*nFlags*/)
{
    const CObjectViewLink* pView = GetObjectViewLink();
    // The frame can be grabbed only on a selected object outside rotate mode; in every other case
    // HitTestHandles goes straight on to the handle squares.
    if (pView->IsRotateMode() || !pView->IsObjectSelected(this))
        return FALSE;
    RECT bands[4];
    GetRectEdgeBands(m_rcBounds, bands, GetHandleLength(), 0);
    for (const RECT& rc : bands) {
        if (drawable_hit::DrawableHitContains(rc, *pPoint))
            return TRUE;
    }
    return FALSE;
}

// The edge bands are tested before the handles, so a point that lies in both reports the edge.
// Among the squares the lowest index that contains the point wins.
int CDrawableObj::HitTestHandles(const POINT* pPoint, UINT nFlags, LPARAM /*lUnused*/)
{
    if (HitTestFrameEdges(pPoint, nFlags)) {
        if ((nFlags & kHitFlagEdgeMoves) != 0)
            return kHitFrameEdge;
        // The centre-handle code is (4 + 1) * 0x00100000 = 0x00500000.
        return (m_nCapabilities & kObjCapsCentreOnEdge) != 0 ? (drawable_hit::kCentreHandle + 1) * kHitResizeStep
                                                              : kHitFrameEdge;
    }
    const int nLength = GetHandleLength();
    RECT squares[drawable_hit::kHandleCount];
    GetRectHandleRects(m_rcBounds, squares, nLength / 2, nLength);
    const BOOL bRotate = GetObjectViewLink()->IsRotateMode();
    // In rotate mode the centre square follows the rotation centre, which need not be the middle
    // of the bounds.
    if (bRotate && (m_nCapabilities & kObjCapsRotatable) != 0)
        squares[drawable_hit::kCentreHandle] = drawable_hit::DrawableHitSquare(m_ptRotationCentre, nLength / 2);

    for (int i = 0; i < drawable_hit::kHandleCount; ++i) {
        if (!drawable_hit::DrawableHitContains(squares[i], *pPoint))
            continue;
        if (!bRotate) {
            // The centre is no resize handle, so a hit there ends the search as a miss.
            if (i == drawable_hit::kCentreHandle)
                return kHitMiss;
            // The code uses i + 1 so that handle 0 differs from a miss: handle 8 needs capability
            // bit 0x100 and reports 0x00900000. A handle whose bit is clear still catches the
            // point, but reports itself as disabled.
            return (m_nCapabilities & (1u << i)) != 0 ? (i + 1) * kHitResizeStep : kHitHandleDisabled;
        }
        // Rotate bits start at bit 9: handle 2 needs bit 11 (0x800) and reports 0x03000000. The
        // highest code, 0x09000000, stays below the frame-edge code.
        return (m_nCapabilities & (1u << (kObjCapsRotateBase + i))) != 0 ? (i + 1) * kHitRotateStep
                                                                         : kHitHandleDisabled;
    }
    return kHitMiss;
}

BOOL CDrawableObj::HitTestPoint(const POINT* pPoint, int nTolerance)
{
    const BOOL bEdgesOnly = (m_nStateFlags & kObjStateEdgesOnly) != 0 ? TRUE : FALSE;
    if (HitTestRect(m_rcBounds, *pPoint, bEdgesOnly, nTolerance))
        return TRUE;
    const CObjectViewLink* pView = GetObjectViewLink();
    // The rotation centre can lie outside the bounds, so it gets a test of its own, but only for a
    // selected, rotatable object in rotate mode.
    if (!pView->IsObjectSelected(this) || !pView->IsRotateMode() || (m_nCapabilities & kObjCapsRotatable) == 0)
        return FALSE;
    const RECT rcCentre = drawable_hit::DrawableHitSquare(m_ptRotationCentre, GetHandleLength() / 2);
    return drawable_hit::DrawableHitContains(rcCentre, *pPoint) ? TRUE : FALSE;
}

void CDrawableObj::DrawSelectionHandles(CDC* pDC, LPARAM /*lUnused1*/, LPARAM /*lUnused2*/)
{
    if (pDC == nullptr)
        return;
    const CObjectViewLink* pView = GetObjectViewLink();
    POINT points[drawable_hit::kHandleCount];
    GetRectHandlePoints(m_rcBounds, points, GetHandleLength());
    const BOOL bRotate = pView->IsRotateMode();
    // The centre has to be replaced before the conversion below, because all nine points are still
    // in document units here and are converted together in place.
    if (bRotate)
        points[drawable_hit::kCentreHandle] = m_ptRotationCentre;
    pView->PageToDevicePoints(points, drawable_hit::kHandleCount, m_nPageIndex);
    if (bRotate)
        pView->DrawRotateHandles(pDC, points, m_nCapabilities);
    else
        pView->DrawResizeHandles(pDC, points, m_nCapabilities);
}

void CDrawableObj::DrawSelectionFrame(CDC* pDC, LPARAM /*lUnused1*/, LPARAM /*lUnused2*/)
{
    if (pDC == nullptr)
        return;
    const CObjectViewLink* pView = GetObjectViewLink();
    // A copy is converted, since the conversion overwrites its input and the bounds must stay in
    // document units.
    RECT rc = m_rcBounds;
    pView->PageToDeviceRects(&rc, 1, m_nPageIndex);
    pView->DrawHatchedFrame(pDC, rc.left, rc.top, rc.right, rc.bottom);
}
