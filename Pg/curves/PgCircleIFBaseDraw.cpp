// The circle on the page: its fill as a disc or a pie, the curve as a whole circle or the arc
// between the radius points, the radius segments of a sector, the red squares on the radius
// points, its outline while it is dragged, and the feedback of the construction tools.

#include "Pg/curves/PgCircleIFBase.h"

#include <cmath>
#include <numbers>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgPointIFBase.h"
#include "Pg/PgView.h"
#include "graphics/FillStyle.h"
#include "mathkit/GeoMath.h"
#include "mathkit/StyledDC.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"

namespace pg_circle_draw {

constexpr int kControlHalfPixels = 4;
constexpr COLORREF kControlRed = RGB(255, 0, 0);
constexpr int kHighlightPixels = 3;
constexpr COLORREF kHighlightYellow = RGB(255, 255, 0);
constexpr int kCentreMarkerMode = 0;

struct DeviceCircle {
    POINT centre = {0, 0};
    int nRadius = 0;
    POINT first = {0, 0};
    POINT second = {0, 0};
};


DeviceCircle ToDevice(const CPgCircleIFBase& circle)
{
    DeviceCircle out;
    const POINT c = circle.GetCentrePos();
    POINT pts[4] = {c, {c.x + std::abs(circle.GetRadius()), c.y}, {0, 0}, {0, 0}};
    circle.GetFirstRadiusPoint(&pts[2]);
    circle.GetSecondRadiusPoint(&pts[3]);
    PgDocToDevice(pts, 4, circle.GetBoardViewContext());
    out.centre = pts[0];
    out.nRadius = static_cast<int>(std::lround(std::hypot(double(pts[1].x) - pts[0].x, double(pts[1].y) - pts[0].y)));
    out.first = pts[2];
    out.second = pts[3];
    return out;
}

int UpAngle(POINT centre, POINT pt)
{
    const int nAngle = static_cast<int>(-18000.0 / std::numbers::pi *
                                        std::atan2(static_cast<double>(pt.y) - centre.y, static_cast<double>(pt.x) - centre.x)) % 36000;
    return nAngle < 0 ? nAngle + 36000 : nAngle;
}

RECT CircleRect(const DeviceCircle& dc)
{
    return RECT{dc.centre.x - dc.nRadius, dc.centre.y - dc.nRadius, dc.centre.x + dc.nRadius,
                dc.centre.y + dc.nRadius};
}

} // namespace pg_circle_draw

void CPgCircleIFBase::DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    DrawBody(pDC, pMapper, nFlags);
    if (m_pCentre != nullptr && m_pCentre->GetImpl() != nullptr && !m_pCentre->GetImpl()->IsHidden())
        m_pCentre->DrawElement(pDC, pMapper, nFlags);
}

void CPgCircleIFBase::DrawBody(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    if (pDC == nullptr || m_pCentre == nullptr)
        return;
    const pg_circle_draw::DeviceCircle dc = pg_circle_draw::ToDevice(*this);
    const RECT rc = pg_circle_draw::CircleRect(dc);
    // Seen from the centre with y up, the arc runs counter-clockwise from the second radius
    // point to the first: clockwise on the page from the first to the second.
    int nFirst = pg_circle_draw::UpAngle(dc.centre, dc.first);
    const int nSecond = pg_circle_draw::UpAngle(dc.centre, dc.second);
    if (m_nArcMode == kPgArcFull)
        nFirst = nSecond;
    const SFillStyle* pFill = m_nArcMode != kPgArcOnly && m_fillStyle.nType != kFillNone ? &m_fillStyle : nullptr;
    DrawEllipseArcStyled(pDC, &rc, 0, nFirst, nSecond, &m_lineStyle, pFill);
    if (m_nArcMode != kPgArcSector)
        return;
    for (CPgBase* pSegment : {m_pFirstRadiusSegment, m_pSecondRadiusSegment}) {
        if (pSegment == nullptr || pSegment->GetImpl() == nullptr)
            continue;
        CPgInterface* pImpl = pSegment->GetImpl();
        const LineAttr saved = *pImpl->GetLineStyle();
        *pImpl->GetLineStyle() = m_lineStyle;
        pImpl->DrawBody(pDC, pMapper, nFlags);
        *pImpl->GetLineStyle() = saved;
    }
}

void CPgCircleIFBase::DrawControlPoints(CDC* pDC)
{
    using namespace pg_circle_draw;
    if (pDC == nullptr || m_pFirstRadiusPoint == nullptr)
        return;
    const DeviceCircle dc = pg_circle_draw::ToDevice(*this);
    // The squares take the context's own pen: the selection outline's exclusive-or pen.
    CBrush brush(kControlRed);
    CDCSaver saved(*pDC);
    pDC->SelectObject(&brush);
    const BOOL bApart = dc.first.x != dc.second.x || dc.first.y != dc.second.y;
    for (const POINT& pt : {dc.first, dc.second}) {
        pDC->Rectangle(pt.x - kControlHalfPixels, pt.y - kControlHalfPixels, pt.x + kControlHalfPixels,
                       pt.y + kControlHalfPixels);
        if (!bApart)
            break;
    }
}

void CPgCircleIFBase::DrawDragOutline(CDC* pDC)
{
    if (pDC == nullptr || m_pCentre == nullptr)
        return;
    const pg_circle_draw::DeviceCircle dc = pg_circle_draw::ToDevice(*this);
    const RECT rc = pg_circle_draw::CircleRect(dc);
    CDCSaver saved(*pDC);
    pDC->SelectStockObject(NULL_BRUSH);
    if (m_nArcMode == kPgArcFull)
        pDC->Ellipse(&rc);
    else if (m_nArcMode == kPgArcSector)
        pDC->Pie(&rc, dc.second, dc.first);
    else
        pDC->Arc(&rc, dc.second, dc.first);
}

void CPgCircleIFBase::DrawPathOutline(CDC* pDC)
{
    using namespace pg_circle_draw;
    if (pDC == nullptr || m_pCentre == nullptr)
        return;
    const DeviceCircle dc = ToDevice(*this);
    const RECT rc = CircleRect(dc);
    // The radius points turn with the circle, so their directions already hold its rotation:
    // turning the arc again would part it from the lines that close it.
    DrawEllipseArcAsBeziers(pDC, rc.left, rc.top, rc.right, rc.bottom, 0, UpAngle(dc.centre, dc.first),
                            UpAngle(dc.centre, dc.second));
    if (m_nArcMode == kPgArcFull)
        return;
    // From where the arc ended, on the first radius point.
    pDC->LineTo(dc.centre);
    pDC->LineTo(dc.second);
}

void CPgCircleIFBase::DrawHighlightOutline() const
{
    using namespace pg_circle_draw;
    CDC* pDC = PgTrackingDC();
    if (pDC == nullptr || m_pCentre == nullptr)
        return;
    RECT rc = m_rcBound;
    PgDocToDeviceRects(&rc, 1, GetBoardViewContext());
    POINT pts[2];
    GetFirstRadiusPoint(&pts[0]);
    GetSecondRadiusPoint(&pts[1]);
    PgDocToDevice(pts, 2, GetBoardViewContext());
    CPen pen(PS_SOLID, kHighlightPixels, kHighlightYellow);
    CDCSaver saved(*pDC);
    pDC->SelectObject(&pen);
    pDC->SelectStockObject(NULL_BRUSH);
    pDC->SetROP2(R2_XORPEN);
    // GDI runs counter-clockwise: from the second radius point to the first is the arc.
    if (m_nArcMode == kPgArcFull)
        pDC->Ellipse(&rc);
    else
        pDC->Arc(&rc, pts[1], pts[0]);
}

void DrawRubberCircle(POINT ptCentre, POINT ptOnCircle, int nContext, BOOL bMark)
{
    CDC* pDC = PgTrackingDC();
    if (pDC == nullptr)
        return;
    POINT pts[2] = {ptCentre, ptOnCircle};
    PgDocToDevice(pts, 2, nContext);
    const int r = static_cast<int>(std::fmin(PointDistance(pts[0], pts[1]), 1e9));
    {
        CDCSaver saved(*pDC);
        pDC->SelectStockObject(NULL_BRUSH);
        pDC->Ellipse(pts[0].x - r, pts[0].y - r, pts[0].x + r, pts[0].y + r);
    }
    if (bMark)
        DrawPointMarker(ptCentre, nContext, pg_circle_draw::kCentreMarkerMode);
}
