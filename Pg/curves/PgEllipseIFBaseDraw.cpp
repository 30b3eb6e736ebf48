// The ellipse on the page: the whole curve in one or two line styles split at the split points,
// an arc never filled, a sector filled as a pie with its two radius segments; the red marks on
// the arc and split points, the frame corners, the outline while dragged and the yellow
// candidate outline; and the hit test in the order corners, centre, points, segments, curve.

#include "Pg/curves/PgEllipseIFBase.h"

#include <cmath>
#include <numbers>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgPointIFBase.h"
#include "Pg/PgView.h"
#include "framework/DrawableObjView.h"
#include "graphics/FillStyle.h"
#include "mathkit/GeoMath.h"
#include "mathkit/HitTest.h"
#include "mathkit/StyledDC.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "view/HandleDrawing.h"

namespace pg_ellipse_draw {

// The half sizes are added after the mapping to device units, so the marks keep their pixel size
// at every zoom.
constexpr int kMarkHalfPixels = 4;
constexpr int kVertexHalfPixels = 2;
constexpr COLORREF kControlRed = RGB(255, 0, 0);
constexpr int kHighlightPixels = 3;
constexpr COLORREF kHighlightYellow = RGB(255, 255, 0);
// The hit tolerances are in document units, as HitTest compares the point with the stored corners
// and frame without any mapping.
constexpr int kCornerTolerance = 51;
constexpr int kCurveTolerance = 102;
constexpr int kFullTurn = 36000;

int Reduced(int nAngle)
{
    nAngle %= kFullTurn;
    // The remainder keeps the sign of the angle, so negative results need one more turn: -3000
    // becomes 33000, while 36000 becomes 0.
    return nAngle < 0 ? nAngle + kFullTurn : nAngle;
}

int CurveWidth(const LineAttr* pStyle)
{
    // The limit is applied while the width is still unsigned; a huge DWORD cast first could turn
    // negative.
    return static_cast<int>(std::min<DWORD>(pStyle->nWidth, 100000));
}

// The direction of the point from the centre in 1/100 degree, less the rotation.
int SweepAngle(POINT c, POINT pt, int nRotation)
{
    const double d = std::fmod(LineAngle(c, pt) * 18000.0 / std::numbers::pi, kFullTurn);
    // Casting a NaN or an infinity to int is undefined, so such a direction counts as 0. Example:
    // a direction of 9000 with a rotation of 12000 gives -3000, returned as 33000.
    const int nDirection = Reduced(std::isfinite(d) ? static_cast<int>(d) : 0);
    return Reduced(nDirection - nRotation);
}

} // namespace pg_ellipse_draw

void CPgEllipseIFBase::GetCurveAngles(int* pStart, int* pEnd) const
{
    const CPgPointIFBase* pStart2 = PointOf(m_pArcStart);
    const CPgPointIFBase* pEnd2 = PointOf(m_pArcEnd);
    *pStart = pStart2 != nullptr ? AngleOfPoint(pStart2->Pos()) : 0;
    *pEnd = pEnd2 != nullptr ? AngleOfPoint(pEnd2->Pos()) : 0;
    // Equal angles stand for the whole ellipse in the outline routines, so the arc points'
    // positions must not matter in this mode.
    if (m_nArcMode == kPgArcFull)
        *pStart = *pEnd;
}

void CPgEllipseIFBase::Draw(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    // The adjustment changes the member itself, and DrawBody reads that member. The copy has to be
    // put back after drawing, or the altered style would stay in the element; a new early return
    // in between would skip that.
    const LineAttr saved = m_secondLineStyle;
    LineAttr::AdjustForMaskRender(m_secondLineStyle);
    DrawShape(pDC, pMapper, nFlags);
    m_secondLineStyle = saved;
}

void CPgEllipseIFBase::DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    if (pDC == nullptr)
        return;
    DrawBody(pDC, pMapper, nFlags);
    // The parts come after the body so that they lie on top of the curve and fill. The two radius
    // segments are not in this list because DrawBody draws them, and only for a sector.
    for (CPgBase* pHandle : {m_pCentre, m_pVertices[0], m_pVertices[1], m_pVertices[2], m_pVertices[3], m_pArcStart,
                             m_pArcEnd, m_pSplit1, m_pSplit2}) {
        if (pHandle != nullptr && pHandle->GetImpl() != nullptr && !pHandle->GetImpl()->IsHidden())
            pHandle->DrawElement(pDC, pMapper, nFlags);
    }
}

void CPgEllipseIFBase::DrawBody(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    if (pDC == nullptr)
        return;
    // A copy is mapped, since the conversion works in place and m_rcShape must stay in document
    // units. The frame is unturned; the rotation reaches the drawing routines separately as
    // nAngle.
    RECT rc = m_rcShape;
    PgDocToDeviceRects(&rc, 1, GetBoardViewContext());
    const int nAngle = DrawingAngle();
    int nStart = 0, nEnd = 0;
    GetCurveAngles(&nStart, &nEnd);
    // A null fill means an outline only: an open arc gets none even when the element has a fill
    // style set.
    const SFillStyle* pFill = m_nArcMode != kPgArcOnly && m_fillStyle.nType != kFillNone ? &m_fillStyle : nullptr;
    {
        CDCSaver saved(*pDC);
        pDC->SetBkMode(TRANSPARENT);
        if (m_nArcMode == kPgArcFull) {
            const CPgPointIFBase* p1 = PointOf(m_pSplit1);
            const CPgPointIFBase* p2 = PointOf(m_pSplit2);
            const int nP1 = p1 != nullptr ? AngleOfPoint(p1->Pos()) : 0;
            // Without a second split point both angles are equal, so the first call draws the
            // whole curve in the first style and the second call is skipped. With splits at 9000
            // and 27000, the first style runs from 9000 to 27000 and the second from 27000 back to
            // 9000.
            const int nP2 = p2 != nullptr ? AngleOfPoint(p2->Pos()) : nP1;
            DrawEllipseArcStyled(pDC, &rc, nAngle, nP1, nP2, &m_lineStyle, pFill);
            // The part from the second split point back to the first takes the second style.
            if (nP2 != nP1)
                DrawEllipseArcStyled(pDC, &rc, nAngle, nP2, nP1, &m_secondLineStyle, pFill);
        } else {
            DrawEllipseArcStyled(pDC, &rc, nAngle, nStart, nEnd, &m_lineStyle, pFill);
        }
        if (m_nArcMode == kPgArcSector) {
            // The segments follow the pie so that its fill does not cover them.
            for (CPgBase* pSegment : {m_pFirstSegment, m_pSecondSegment}) {
                if (pSegment != nullptr && pSegment->GetImpl() != nullptr)
                    pSegment->GetImpl()->DrawBody(pDC, pMapper, nFlags);
            }
        }
    }
    DrawVertexMarkers(pDC);
}

void CPgEllipseIFBase::DrawVertexMarkers(CDC* pDC) const
{
    using namespace pg_ellipse_draw;
    // The view link answers the hidden-points switch only while the view paints its own window,
    // so thumbnails, pictures and printed pages leave the markers out.
    if (pDC->IsPrinting() || GetObjectViewLink() == nullptr || !GetObjectViewLink()->AreHiddenPointsShown())
        return;
    POINT pts[4];
    for (int i = 0; i < 4; ++i) {
        const CPgPointIFBase* pVertex = PointOf(m_pVertices[i]);
        pts[i] = pVertex != nullptr ? pVertex->Pos() : ShapeCentre();
    }
    PgDocToDevice(pts, 4, GetBoardViewContext());
    // The pen and brush are declared before the saver and so destroyed after it: the context gets
    // its old objects back first, and GDI objects must not be deleted while selected. Keep this
    // order.
    CPen pen(PS_SOLID, 1, kControlRed);
    CBrush brush(kControlRed);
    CDCSaver saved(*pDC);
    pDC->SelectObject(&pen);
    pDC->SelectObject(&brush);
    for (const POINT& pt : pts)
        pDC->Ellipse(pt.x - kVertexHalfPixels, pt.y - kVertexHalfPixels, pt.x + kVertexHalfPixels, pt.y + kVertexHalfPixels);
}

void CPgEllipseIFBase::DrawControlPoints(CDC* pDC)
{
    using namespace pg_ellipse_draw;
    if (pDC == nullptr)
        return;
    POINT pts[4];
    CPgBase* parts[4] = {m_pArcStart, m_pArcEnd, m_pSplit1, m_pSplit2};
    for (int i = 0; i < 4; ++i) {
        const CPgPointIFBase* pPoint = PointOf(parts[i]);
        // A missing point is marked at the shape centre, so the array is always filled before it
        // is mapped.
        pts[i] = pPoint != nullptr ? pPoint->Pos() : ShapeCentre();
    }
    PgDocToDevice(pts, 4, GetBoardViewContext());
    CBrush brush(kControlRed);
    CDCSaver saved(*pDC);
    pDC->SelectObject(&brush);
    // Positions are compared after mapping, so two document points that land on the same pixel
    // count as one. Arc ends, the first two, are squares; split points are circles.
    for (int i = 0; i < 4; ++i) {
        // Each mark after the first is left out where it covers the one before it.
        if (i > 0 && pts[i].x == pts[i - 1].x && pts[i].y == pts[i - 1].y)
            continue;
        const RECT rc = {pts[i].x - kMarkHalfPixels, pts[i].y - kMarkHalfPixels, pts[i].x + kMarkHalfPixels,
                         pts[i].y + kMarkHalfPixels};
        if (i < 2)
            pDC->Rectangle(&rc);
        else
            pDC->Ellipse(&rc);
    }
}

void CPgEllipseIFBase::DrawHandles(CDC* pDC)
{
    using namespace pg_ellipse_draw;
    if (pDC == nullptr)
        return;
    POINT pts[4];
    // The stored corners already include the rotation, so no angle is needed here. They are copied
    // because the mapping overwrites its input.
    std::copy(m_ptCorners, m_ptCorners + 4, pts);
    PgDocToDevice(pts, 4, GetBoardViewContext());
    for (const POINT& pt : pts)
        pDC->Rectangle(pt.x - kMarkHalfPixels, pt.y - kMarkHalfPixels, pt.x + kMarkHalfPixels, pt.y + kMarkHalfPixels);
    DrawRotationHandle(pDC, FALSE);
}

// Sets no pen or raster mode of its own; the outline appears with whatever the caller has selected
// into the context.
void CPgEllipseIFBase::DrawDragOutline(CDC* pDC)
{
    if (pDC == nullptr)
        return;
    RECT rc = m_rcShape;
    PgDocToDeviceRects(&rc, 1, GetBoardViewContext());
    int nStart = 0, nEnd = 0;
    GetCurveAngles(&nStart, &nEnd);
    DrawEllipseArcAsBeziers(pDC, rc.left, rc.top, rc.right, rc.bottom, DrawingAngle(), nStart, nEnd);
    // Only a sector shows its radii while dragged, and each segment draws its own outline.
    // DrawPathOutline differs: it draws the two lines for an open arc as well.
    if (m_nArcMode != kPgArcSector)
        return;
    for (CPgBase* pSegment : {m_pFirstSegment, m_pSecondSegment}) {
        if (pSegment != nullptr && pSegment->GetImpl() != nullptr)
            pSegment->GetImpl()->DrawDragOutline(pDC);
    }
}

void CPgEllipseIFBase::DrawPathOutline(CDC* pDC)
{
    if (pDC == nullptr)
        return;
    RECT rc = m_rcShape;
    PgDocToDeviceRects(&rc, 1, GetBoardViewContext());
    int nStart = 0, nEnd = 0;
    GetCurveAngles(&nStart, &nEnd);
    DrawEllipseArcAsBeziers(pDC, rc.left, rc.top, rc.right, rc.bottom, DrawingAngle(), nStart, nEnd);
    if (m_nArcMode == kPgArcFull)
        return;
    POINT ptEnd = PointOf(m_pArcEnd) != nullptr ? PointOf(m_pArcEnd)->Pos() : ShapeCentre();
    PgDocToDevice(&ptEnd, 1, GetBoardViewContext());
    // LineTo continues from the context's current position, so nothing that moves it may come
    // between the curve and these two lines. The middle of the unturned frame serves as the centre
    // because turning the frame about it leaves it in place.
    pDC->LineTo(PgMid(rc.left, rc.right), PgMid(rc.top, rc.bottom));
    pDC->LineTo(ptEnd);
}

void CPgEllipseIFBase::DrawHighlightOutline()
{
    using namespace pg_ellipse_draw;
    CDC* pDC = PgTrackingDC();
    if (pDC == nullptr)
        return;
    CPen pen(PS_SOLID, kHighlightPixels, kHighlightYellow);
    CDCSaver saved(*pDC);
    pDC->SelectObject(&pen);
    // XOR with the same pen restores the pixels on the second call. That works only if the ellipse
    // and the view mapping are the same in both calls, so erase the outline before changing
    // either.
    pDC->SetROP2(R2_XORPEN);
    DrawPathOutline(pDC);
}

CPgBase* CPgEllipseIFBase::PointForHit(int nHitCode) const
{
    switch (nHitCode) {
    case kPgEllipseHitArcStart: return m_pArcStart;
    case kPgEllipseHitArcEnd: return m_pArcEnd;
    case kPgEllipseHitSplit1: return m_pSplit1;
    case kPgEllipseHitSplit2: return m_pSplit2;
    // Frame corners, the centre and the curve have no point of their own to give, so callers must
    // expect null.
    default: return nullptr;
    }
}

// The return value tells the kind of hit, while the code stored by SetHitCode tells which part was
// hit. Earlier tests win where parts overlap, so the order of the blocks decides what a click
// picks up.
int CPgEllipseIFBase::HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond)
{
    using namespace pg_ellipse_draw;
    SetHitCode(0);
    if (IsHidden() || IsHitDisabled())
        return kPgHitMiss;
    // The rotation handle comes first, but only in rotate mode; a reference point that cannot be
    // moved still takes the hit and answers as fixed.
    if (IsRotatable() && PgIsRotateMode()) {
        const int nRotateHit = HitTestRotateHandle(&m_ptRef, &pt, m_nRotation);
        if (nRotateHit == kRotateHitCentre)
            return SetHitCode(IsRefPointMovable() ? kPgHitRefPoint : kPgHitFixed);
        if (nRotateHit == kRotateHitKnob)
            return SetHitCode(kPgHitRotation);
    }
    for (int i = 0; i < 4; ++i) {
        if (IsPointNearPoint(m_ptCorners[i], pt, 0, kCornerTolerance)) {
            // Corner 0 stores code 0, the same value as a miss, so only the returned kPgHitHandle
            // tells the two apart.
            SetHitCode(i);
            return kPgHitHandle;
        }
    }
    if (m_pCentre != nullptr && m_pCentre->GetImpl() != nullptr && m_pCentre->GetImpl()->HitTest(pt, lFirst, lSecond) != 0) {
        SetHitCode(kPgEllipseHitCentre);
        return kPgHitInside;
    }
    // Where points coincide the first listed wins: the arc end before the arc start, and the
    // second split point before the first.
    const std::pair<CPgBase*, int> points[4] = {{m_pArcEnd, kPgEllipseHitArcEnd},
                                                {m_pArcStart, kPgEllipseHitArcStart},
                                                {m_pSplit2, kPgEllipseHitSplit2},
                                                {m_pSplit1, kPgEllipseHitSplit1}};
    for (const auto& [pPart, nCode] : points) {
        if (pPart != nullptr && pPart->GetImpl() != nullptr && pPart->GetImpl()->HitTest(pt, lFirst, lSecond) != 0) {
            SetHitCode(nCode);
            return kPgHitHandle;
        }
    }
    if (m_nArcMode == kPgArcSector) {
        // A radius segment reports the code of the arc point at its outer end, so PointForHit
        // gives the same point for a hit on the radius as for one on the point itself.
        const std::pair<CPgBase*, int> segments[2] = {{m_pFirstSegment, kPgEllipseHitArcStart},
                                                      {m_pSecondSegment, kPgEllipseHitArcEnd}};
        for (const auto& [pPart, nCode] : segments) {
            if (pPart != nullptr && pPart->GetImpl() != nullptr && pPart->GetImpl()->HitTest(pt, lFirst, lSecond) != 0) {
                SetHitCode(nCode);
                return kPgHitHandle;
            }
        }
    }
    // The curve is tested in the unturned frame: the point turned back about the bounds' centre.
    const RECT& rcBound = BoundRect();
    POINT p0;
    RotatePointInt(&p0, POINT{PgMid(rcBound.left, rcBound.right), PgMid(rcBound.top, rcBound.bottom)}, pt,
                   DrawingAngle() * std::numbers::pi / 18000.0);
    // Both angles stay 0 for a whole ellipse. For an arc they are measured from the turned
    // ellipse's own axis, with the rotation taken off, to match the point p0 that has been turned
    // back.
    int s = 0, e = 0;
    if (m_nArcMode != kPgArcFull) {
        const POINT c = GetCentrePos();
        const int nRotation = Reduced(GetRotation());
        s = PointOf(m_pArcStart) != nullptr ? SweepAngle(c, PointOf(m_pArcStart)->Pos(), nRotation) : 0;
        e = PointOf(m_pArcEnd) != nullptr ? SweepAngle(c, PointOf(m_pArcEnd)->Pos(), nRotation) : 0;
        // Equal ends of an arc mean an empty sweep, not the whole ellipse.
        e += kFullTurn;
    }
    // The line width goes into the test along with the tolerance, and the frame is the unturned
    // one because p0 is already in that position.
    if (HitTestEllipse(m_rcShape, p0, TRUE, s, e, CurveWidth(&m_lineStyle), kCurveTolerance))
        return SetHitCode(kPgEllipseHitCurve);
    return SetHitCode(0);
}
