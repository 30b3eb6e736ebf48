// The 3-D graph's hit tests and drawing: corners and edges of its frame, the coordinate system
// inside it, and the rubber outline of the creation drag.

#include "graph3d/GPGraphic3DIF.h"

#include <cstdlib>
#include <iterator>
#include <optional>

#include "framework/DrawableObjView.h"
#include "framework/UnitMapper.h"
#include "graph3d/Coordinate3D.h"
#include "mathkit/HitTest.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"

namespace gp_graphic3d_draw {

BOOL IsNearCorner(POINT pt, POINT ptCorner, int nHalf)
{
    // The difference is taken in 64 bits, since subtracting two far-apart LONG coordinates could
    // overflow. The limit is inclusive: with nHalf 5, a point 5 units off still hits and one 6
    // units off misses.
    return std::llabs(static_cast<long long>(pt.x) - ptCorner.x) <= nHalf &&
                   std::llabs(static_cast<long long>(pt.y) - ptCorner.y) <= nHalf
               ? TRUE
               : FALSE;
}

int CornerHalf()
{
    // The pixels become page units before halving, so the square keeps its screen size when the
    // view's scale changes.
    return GetObjectViewLink()->GetUnitMapper().DeviceToLogicalLength(kGraph3DCornerPixels, kAxisX) / 2;
}

BOOL IsNearEdge(const POINT* pCorners, POINT pt)
{
    for (int i = 0; i < 4; ++i) {
        // The modulo closes the outline: for i = 3 the segment runs from corner 3 back to corner
        // 0.
        if (IsPointNearSegment(pCorners[i], pCorners[(i + 1) % 4], pt, 0, kGraph3DEdgeTolerance))
            return TRUE;
    }
    return FALSE;
}

// While the graph draws through a caller's mapper (a page picture, a print), the coordinate
// system's own conversions go through that mapper too; everything else stays with the view.
class CMapperViewLink : public CObjectViewLink {
public:
    CMapperViewLink(CObjectViewLink* pView, const CUnitMapper* pMapper) : m_pView(pView), m_pMapper(pMapper)
    {
        // The caller passes in the link that was current before, and the destructor puts it back.
        // Such objects must therefore end in reverse order of their making, and the old link must
        // outlive this one.
        SetObjectViewLink(this);
    }
    ~CMapperViewLink() override { SetObjectViewLink(m_pView); }

    const CUnitMapper& GetUnitMapper() const override { return *m_pMapper; }
    BOOL IsObjectSelected(const CDrawableObj* pObject) const override { return m_pView->IsObjectSelected(pObject); }
    void PageToDevicePoints(POINT* pPoints, int nCount, int /*nPageIndex*/) const override
    {
        // The page index plays no part here, as the caller's mapper alone decides where a point
        // lands.
        m_pMapper->LogicalToDevicePoints(pPoints, nCount);
    }
    void PageToDeviceRects(RECT* pRects, int nCount, int /*nPageIndex*/) const override
    {
        m_pMapper->LogicalToDeviceRects(pRects, nCount);
    }
    CDC* GetTrackingDC() const override { return m_pView->GetTrackingDC(); }
    HWND GetViewWindow() const override { return m_pView->GetViewWindow(); }

private:
    CObjectViewLink* m_pView;   // not owned
    const CUnitMapper* m_pMapper;   // not owned
};

} // namespace gp_graphic3d_draw

using namespace gp_graphic3d_draw;

BOOL CGPGraphic3DIF::HitTestPoint(const POINT* pPoint, int nTolerance)
{
    if (pPoint == nullptr)
        return FALSE;
    const int nHalf = CornerHalf();
    for (const POINT& ptCorner : m_arrCorners) {
        if (IsNearCorner(*pPoint, ptCorner, nHalf))
            return TRUE;
    }
    if (IsNearEdge(m_arrCorners, *pPoint))
        return TRUE;
    // With this flag set the interior does not count, so only the corner and edge tests above can
    // report a hit.
    if ((m_nStateFlags & kObjStateEdgesOnly) != 0)
        return FALSE;
    return HitTestRect(m_rcBounds, *pPoint, FALSE, nTolerance);
}

int CGPGraphic3DIF::HitTestHandles(const POINT* pPoint, UINT nFlags, LPARAM lUnused)
{
    if (pPoint == nullptr)
        return kHitMiss;
    // An unselected graph has no handles to offer, so a hit anywhere on it answers -1.
    if (!GetObjectViewLink()->IsObjectSelected(this))
        return HitTestPoint(pPoint, 0) ? -1 : kHitMiss;
    // The order sets the priority: frame handles win over parts of the coordinate system, and the
    // edge that moves the whole graph comes last.
    const int nHandle = CDrawableObj::HitTestHandles(pPoint, nFlags, lUnused);
    if (nHandle != kHitMiss)
        return nHandle;
    POINT pt = *pPoint;
    if (const int nInside = m_pCoordinate->HitTest(&pt); nInside != 0)
        return nInside;
    return IsNearEdge(m_arrCorners, *pPoint) ? kGraph3DHitEdge : kHitMiss;
}

void CGPGraphic3DIF::Draw(CDC* pDC, CUnitMapper* pMapper, int /*nFlags*/)
{
    if (pDC == nullptr)
        return;
    std::optional<CMapperViewLink> mapperLink;
    if (pMapper != nullptr)
        mapperLink.emplace(GetObjectViewLink(), pMapper);
    RECT rc = m_rcBounds;
    // This must follow the emplace above, so that with a caller's mapper the clip is measured by
    // the same mapper that draws the contents.
    GetObjectViewLink()->PageToDeviceRects(&rc, 1, m_nPageIndex);
    rc.right += kGraph3DClipMargin;
    rc.bottom += kGraph3DClipMargin;
    // Intersected with the caller's clip and put back after, so that the page's own clip stays.
    CRgn saved;
    saved.CreateRectRgn(0, 0, 0, 0);
    // GetClipRgn answers 1 only when the DC has a clip region. Otherwise selecting null below
    // removes the clip set here, instead of selecting the empty region.
    const BOOL bHadClip = pDC->GetClipRgn(&saved) == 1;
    pDC->IntersectClipRect(rc.left, rc.top, rc.right, rc.bottom);
    m_pCoordinate->Draw(pDC, pMapper);
    pDC->SelectClipRgn(bHadClip ? &saved : nullptr);
}

void CGPGraphic3DIF::DrawTrackingOutline(WPARAM wParam, LPARAM /*lParam*/, LPARAM /*lExtra*/)
{
    m_pCoordinate->DrawSelection(reinterpret_cast<CDC*>(wParam), nullptr);
}

void CGPGraphic3DIF::ResetTracking()
{
    CDC* pDC = GetObjectViewLink()->GetTrackingDC();
    if (pDC == nullptr)
        return;
    POINT pts[5];
    std::copy(std::begin(m_arrCorners), std::end(m_arrCorners), pts);
    GetObjectViewLink()->PageToDevicePoints(pts, 4, m_nPageIndex);
    // Repeating the first converted corner closes the polyline, hence five points for four
    // corners.
    pts[4] = pts[0];
    pDC->Polyline(pts, 5);
}
