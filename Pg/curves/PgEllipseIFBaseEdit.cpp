// Editing an ellipse: moved, scaled through a frame by the width ratio alone, reshaped by a
// frame corner (the opposite corner stays) or by an arc or split point along the curve, turned
// about the reference point; scaled about a point and mirrored into another ellipse.

#include "Pg/curves/PgEllipseIFBase.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgDragRecord.h"
#include "Pg/board/PgLineIFBase.h"
#include "Pg/board/PgPointIFBase.h"
#include "Pg/board/PgPtOnCircleIF.h"
#include "Pg/PgRounding.h"
#include "mathkit/ArcBezier.h"
#include "mathkit/GeoMath.h"

namespace pg_ellipse_edit {

// Angles of the ellipse are whole hundredths of a degree, so 36000 is one turn. The drag record
// gives its angles in radians, and RotateStep converts them before they reach the stored rotation.
constexpr int kFullTurn = 36000;
// ReshapeStep compares the pointer's distance from the centre with the curve's radius times this
// factor, so a pointer just outside the curve still selects the sector.
constexpr double kOutsideFactor = 1.1;
// One millimetre, in hundredths; it is converted to document units before being compared with a
// distance on the board.
constexpr int kWholeWithinHundredthsMm = 100;

// The remainder keeps the sign of nAngle, so a negative one is lifted by a full turn: -4500
// becomes 31500. The result lies in 0 to 35999.
int Reduced(int nAngle)
{
    nAngle %= kFullTurn;
    return nAngle < 0 ? nAngle + kFullTurn : nAngle;
}

double Radians(int nCentiDegrees)
{
    return nCentiDegrees * std::numbers::pi / 18000.0;
}

// Coordinates made whole by adding a half and truncating.
POINT Whole(DPOINT pt)
{
    return POINT{PgClampCoordinate(TruncToInt(pt.x + 0.5)), PgClampCoordinate(TruncToInt(pt.y + 0.5))};
}

POINT FootOn(POINT p, POINT a, POINT b)
{
    DPOINT foot;
    PerpendicularFoot(&foot, PgToDouble(p), PgToDouble(a), PgToDouble(b));
    return Whole(foot);
}

// The point c stays fixed and p moves along the line through both: with c at (100, 100), p at
// (140, 100) and k = 1.5 the result is (160, 100).
POINT Scaled(POINT c, POINT p, double k)
{
    DPOINT pt;
    InterpolatePoint(&pt, PgToDouble(c), PgToDouble(p), k);
    return Whole(pt);
}

// Takes two opposite corners in either order and sorts each axis, so that left <= right and top <=
// bottom even after a turn or reflection has exchanged them.
RECT Spanned(POINT a, POINT b)
{
    return RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

} // namespace pg_ellipse_edit

// ---- Move and scale

// The drags place the parts with this base's own recompute: a kind's recompute may follow its
// parents instead and leave the parts where the drag began.

void CPgEllipseIFBase::BeginMove(PgDragRecord* pRecord)
{
    // Of the parts, only the centre is told of the drag; the others follow from the moved frame
    // when MoveStep recomputes.
    if (m_pCentre != nullptr && m_pCentre->GetImpl() != nullptr)
        m_pCentre->GetImpl()->BeginMove(pRecord);
}

// The step is the movement since the previous call, not since the start of the drag, so it is
// added to the current frame, corners and reference point. All three must shift together, or later
// turns and reshapes would work from a frame that no longer matches the curve.
void CPgEllipseIFBase::MoveStep(PgDragRecord* pRecord)
{
    const LONG dx = pRecord->szStep.cx, dy = pRecord->szStep.cy;
    OffsetRect(&m_rcShape, dx, dy);
    for (POINT& pt : m_ptCorners)
        pt = POINT{PgClampCoordinate(pt.x + dx), PgClampCoordinate(pt.y + dy)};
    m_ptRef = POINT{PgClampCoordinate(m_ptRef.x + dx), PgClampCoordinate(m_ptRef.y + dy)};
    if (m_pCentre != nullptr && m_pCentre->GetImpl() != nullptr)
        m_pCentre->GetImpl()->MoveStep(pRecord);
    // The qualified call bypasses virtual dispatch. It comes after the frame and the centre have
    // moved, and the bounding rectangle is refreshed last, from the parts' new places.
    CPgEllipseIFBase::Recompute();
    RecomputeBoundRect();
}

void CPgEllipseIFBase::EndMove(PgDragRecord* pRecord)
{
    if (m_pCentre != nullptr && m_pCentre->GetImpl() != nullptr)
        m_pCentre->GetImpl()->EndMove(pRecord);
    CPgEllipseIFBase::Recompute();
}

// Keeps both rectangles as they were at the start. ScaleByRects works from these copies in each
// step, so rounding does not build up during a drag. Note that m_rcSaved holds the bounding
// rectangle here, but the corners' bounds in a reshape and the shape rectangle in a turn.
void CPgEllipseIFBase::BeginScale()
{
    GetBoundRect(&m_rcSaved);
    m_rcSavedShape = m_rcShape;
}

void CPgEllipseIFBase::ScaleByRects(const RECT& rcSource, const RECT& rcTarget)
{
    const double dWidth = static_cast<double>(rcSource.right) - rcSource.left;
    // A frame without width gives no ratio; the ellipse is left as it is.
    if (dWidth == 0.0)
        return;
    // The width ratio alone scales both directions: the ellipse keeps its proportions.
    const double s = (static_cast<double>(rcTarget.right) - rcTarget.left) / dWidth;
    // The saved offset from the source frame is scaled and set off from the target frame: with a
    // source from 0 to 200 and a target from 100 to 400, s is 1.5 and a saved left of 40 goes to
    // 40 * 1.5 + 100 = 160.
    const LONG left = PgClampCoordinate(RoundToInt((static_cast<double>(m_rcSaved.left) - rcSource.left) * s) + rcTarget.left);
    const LONG top = PgClampCoordinate(RoundToInt((static_cast<double>(m_rcSaved.top) - rcSource.top) * s) + rcTarget.top);
    // The far edges are measured from the already rounded near ones, so the rounded size does not
    // depend on where the ellipse lies.
    const LONG right = PgClampCoordinate(left + RoundToInt((static_cast<double>(m_rcSaved.right) - m_rcSaved.left) * s));
    const LONG bottom = PgClampCoordinate(top + RoundToInt((static_cast<double>(m_rcSaved.bottom) - m_rcSaved.top) * s));
    SetBoundRect(left, top, right, bottom);
    // The shape rectangle is rebuilt around the middle of the new bounds from its saved half
    // extents: 100 wide at s = 1.5 gives w = 75, so around cx = 200 it runs from 125 to 275.
    const double cx = PgMid(m_rcBound.left, m_rcBound.right), cy = PgMid(m_rcBound.top, m_rcBound.bottom);
    const double w = (static_cast<double>(m_rcSavedShape.right) - m_rcSavedShape.left) * s * 0.5;
    const double h = (static_cast<double>(m_rcSavedShape.bottom) - m_rcSavedShape.top) * s * 0.5;
    m_rcShape = RECT{PgClampCoordinate(TruncToInt(cx - w)), PgClampCoordinate(TruncToInt(cy - h)),
                     PgClampCoordinate(TruncToInt(cx + w)), PgClampCoordinate(TruncToInt(cy + h))};
    if (CPgPointIFBase* pCentre = PointOf(m_pCentre))
        pCentre->SetPos(ShapeCentre().x, ShapeCentre().y);
    CPgEllipseIFBase::Recompute();
}

// The scaling steps change the shape rectangle but not the frame corners; these are brought into
// line with it once, at the end.
void CPgEllipseIFBase::EndScale()
{
    CornersFromShapeRect();
    CPgEllipseIFBase::Recompute();
}

// ---- Reshape

void CPgEllipseIFBase::BeginReshape(PgDragRecord* /*pRecord*/)
{
    // The corners saved here are the fixed basis of the whole drag: ReshapeStep projects onto the
    // sides of the saved frame, not onto those left by the previous step.
    BoundingRectOfPoints(m_ptCorners, 4, &m_rcSaved);
    m_rcSavedShape = m_rcShape;
    std::copy(m_ptCorners, m_ptCorners + 4, m_ptSavedCorners);
}

void CPgEllipseIFBase::EndReshape(PgDragRecord* /*pRecord*/)
{
    ResetRefPoint();
}

// Hit codes 0 to 3 are frame corners; other codes are looked up as points of the curve, which
// carry out their own step. Only the two arc ends can then change the arc mode.
void CPgEllipseIFBase::ReshapeStep(PgDragRecord* pRecord)
{
    using namespace pg_ellipse_edit;
    const int h = pRecord->nHitCode;
    if (h >= 0 && h <= 3) {
        // Indices run round the frame, so i2 is the opposite corner and i1 and i3 are the
        // neighbours: for h = 3 they are 1, 0 and 2.
        const int i1 = (h + 1) % 4, i2 = (h + 2) % 4, i3 = (h + 3) % 4;
        const POINT m = pRecord->ptCurrent;
        m_ptCorners[h] = m;
        // Each neighbour slides along its saved side towards or away from the fixed corner, which
        // keeps the frame rectangular at any turn. With saved corners (0,0), (100,0), (100,80),
        // (0,80), dragging corner 0 to (20,10) puts corner 1 at (100,10) and corner 3 at (20,80).
        m_ptCorners[i1] = FootOn(m, m_ptSavedCorners[i1], m_ptSavedCorners[i2]);
        m_ptCorners[i3] = FootOn(m, m_ptSavedCorners[i3], m_ptSavedCorners[i2]);
        m_ptCorners[i2] = m_ptSavedCorners[i2];
        ShapeRectFromCorners();
        CPgEllipseIFBase::Recompute();
        return;
    }
    CPgBase* pPoint = PointForHit(h);
    if (pPoint == nullptr || pPoint->GetImpl() == nullptr)
        return;
    pPoint->GetImpl()->ReshapeStep(pRecord);
    if (h == kPgEllipseHitArcStart || h == kPgEllipseHitArcEnd) {
        // Read after the point has taken its step, so the distance is that of the ends as they now
        // stand. Ends less than a millimetre apart close the curve.
        const POINT a = PointOf(m_pArcStart)->Pos();
        const POINT b = PointOf(m_pArcEnd)->Pos();
        if (TruncToInt(PointDistance(b, a)) < HundredthsMmToDocUnits(kWholeWithinHundredthsMm)) {
            m_nArcMode = kPgArcFull;
        } else {
            const int r = TruncToInt(PointDistance(pRecord->ptCurrent, GetCentrePos()));
            const int rho = GetRadiusTowards(pRecord->ptCurrent.x, pRecord->ptCurrent.y);
            // With a radius of 200 towards the pointer the limit is 220: a pointer 230 from the
            // centre selects the arc alone, one at 210 the sector.
            m_nArcMode = rho * kOutsideFactor < r ? kPgArcOnly : kPgArcSector;
        }
        RecomputePoints({m_pFirstSegment, m_pSecondSegment});
    }
    RecomputeBoundRect();
}

// Finds the ellipse angle belonging to (x, y), takes the curve's point at that angle and measures
// it from the centre. The distance of (x, y) itself plays no part in the result beyond fixing the
// direction.
int CPgEllipseIFBase::GetRadiusTowards(int x, int y) const
{
    const POINT c = ShapeCentre();
    const int nAngle = EllipseAngleOfPoint(RadiusX(), RadiusY(), DrawingAngle(), c.x, c.y, x, y);
    POINT pt;
    EllipsePointAtAngle(&pt, RadiusX(), RadiusY(), DrawingAngle(), nAngle, c.x, c.y);
    return TruncToInt(PointDistance(c, pt));
}

// ---- Rotate

void CPgEllipseIFBase::BeginRotate(PgDragRecord* /*pRecord*/)
{
    m_rcSaved = m_rcShape;
    m_rcSavedShape = m_rcShape;
    std::copy(m_ptCorners, m_ptCorners + 4, m_ptSavedCorners);
}

// Two angles are at work: the rotation grows by the angle of this step, while the corners are
// turned by the total angle from the saved ones, so their rounding does not add up.
void CPgEllipseIFBase::RotateStep(PgDragRecord* pRecord)
{
    using namespace pg_ellipse_edit;
    const double dStep = pRecord->dStepAngle * 18000.0 / std::numbers::pi;
    // The value is brought within one turn before it is truncated, so it fits an int, and a value
    // that is not finite counts as no turn. A step of -0.1 radians is -572.96, truncated to -572
    // and reduced to 35428.
    const int nStep = Reduced(std::isfinite(dStep) ? TruncToInt(std::fmod(dStep, kFullTurn)) : 0);
    SetRotation(GetRotation() + nStep);
    RecomputePoints({m_pArcStart, m_pArcEnd, m_pVertices[0], m_pVertices[1], m_pVertices[2], m_pVertices[3]});
    (void)RotatePointsInt(pRecord->ptCentre, m_ptSavedCorners, pRecord->dTotalAngle, m_ptCorners, 4);
    // The frame turned back parallel to the axes gives the unturned frame.
    POINT c;
    CentroidOfPoints(&c, m_ptCorners, 4);
    const double a0 = LineAngle(c, m_ptCorners[0]);
    const double a3 = LineAngle(c, m_ptCorners[3]);
    POINT scratch[4];
    (void)RotatePointsInt(c, m_ptCorners, (std::numbers::pi - a0) - (a0 - a3) / 2.0, scratch, 4);
    m_rcShape = Spanned(scratch[0], scratch[2]);
    if (CPgPointIFBase* pCentre = PointOf(m_pCentre))
        pCentre->SetPos(ShapeCentre().x, ShapeCentre().y);
    RecomputePoints({m_pArcStart, m_pArcEnd, m_pVertices[0], m_pVertices[1], m_pVertices[2], m_pVertices[3]});
    RecomputePoints({m_pArcStart, m_pArcEnd, m_pSplit1, m_pSplit2, m_pFirstSegment, m_pSecondSegment});
    RecomputeBoundRect();
}

// ---- Scaling about a point, mirroring

void CPgEllipseIFBase::ScaleAbout(POINT ptCentre, double dFactor)
{
    using namespace pg_ellipse_edit;
    for (CPgBase* pPart : {m_pCentre, m_pArcStart, m_pArcEnd, m_pSplit1, m_pSplit2, m_pVertices[0], m_pVertices[1],
                           m_pVertices[2], m_pVertices[3]}) {
        if (CPgPointIFBase* pPoint = PointOf(pPart)) {
            const POINT pt = Scaled(ptCentre, pPoint->Pos(), dFactor);
            pPoint->SetPos(pt.x, pt.y);
        }
    }
    // The saved rectangles and corners are scaled with the live ones, so that both stay in the
    // same coordinates.
    for (RECT* pRect : {&m_rcShape, &m_rcSaved, &m_rcSavedShape}) {
        const POINT a = Scaled(ptCentre, POINT{pRect->left, pRect->top}, dFactor);
        const POINT b = Scaled(ptCentre, POINT{pRect->right, pRect->bottom}, dFactor);
        *pRect = RECT{a.x, a.y, b.x, b.y};
    }
    for (POINT& pt : m_ptCorners)
        pt = Scaled(ptCentre, pt, dFactor);
    for (POINT& pt : m_ptSavedCorners)
        pt = Scaled(ptCentre, pt, dFactor);
    for (CPgBase* pSegment : {m_pFirstSegment, m_pSecondSegment}) {
        if (pSegment != nullptr && pSegment->GetImpl() != nullptr)
            pSegment->GetImpl()->RecomputeBoundRect();
    }
    RecomputeBoundRect();
}

void CPgEllipseIFBase::MirrorInto(int nMode, CPgBase* pMirror, CPgBase* pTarget, BOOL bKeepStyles)
{
    using namespace pg_ellipse_edit;
    CPgEllipseIFBase* pTo = PgEllipseOf(pTarget);
    // The target must be another ellipse: its frame is written while this one's is still being
    // read.
    if (pTo == nullptr || pTo == this)
        return;
    const std::pair<CPgBase*, CPgBase*> points[7] = {
        {m_pCentre, pTo->m_pCentre},           {m_pSplit1, pTo->m_pSplit1},           {m_pSplit2, pTo->m_pSplit2},
        {m_pVertices[0], pTo->m_pVertices[0]}, {m_pVertices[1], pTo->m_pVertices[1]}, {m_pVertices[2], pTo->m_pVertices[2]},
        {m_pVertices[3], pTo->m_pVertices[3]}};
    for (const auto& [pFrom, pInto] : points) {
        if (CPgPointIFBase* pPoint = PointOf(pFrom))
            pPoint->MirrorInto(nMode, pMirror, pInto, bKeepStyles);
    }
    // A reflection in a line reverses the sweep: the image of the first radius segment ends
    // the target's arc.
    const BOOL bSwap = nMode == 1;
    const std::pair<CPgBase*, CPgBase*> segments[2] = {
        {m_pFirstSegment, bSwap ? pTo->m_pSecondSegment : pTo->m_pFirstSegment},
        {m_pSecondSegment, bSwap ? pTo->m_pFirstSegment : pTo->m_pSecondSegment}};
    for (const auto& [pFrom, pInto] : segments) {
        if (auto* pSegment = pFrom != nullptr ? dynamic_cast<CPgLineIFBase*>(pFrom->GetImpl()) : nullptr)
            pSegment->MirrorInto(nMode, pMirror, pInto, bKeepStyles);
    }
    POINT corners[4];
    if (nMode == 1) {
        auto* pLine = pMirror != nullptr ? dynamic_cast<CPgLineIFBase*>(pMirror->GetImpl()) : nullptr;
        const CPgPointIFBase* pA = pLine != nullptr ? PointOf(pLine->GetStartPoint()) : nullptr;
        const CPgPointIFBase* pB = pLine != nullptr ? PointOf(pLine->GetEndPoint()) : nullptr;
        if (pA == nullptr || pB == nullptr)
            return;
        for (int i = 0; i < 4; ++i) {
            POINT image;
            MirrorPoint(&image, FootOn(m_ptCorners[i], pA->Pos(), pB->Pos()), m_ptCorners[i]);
            // The image of corner i is stored two places on, so opposite corners change roles. The
            // point reflection below uses the same pairing.
            corners[(i + 2) % 4] = image;
        }
        POINT m03, m02;
        MidpointRounded(&m03, m_ptCorners[0], m_ptCorners[3]);
        MidpointRounded(&m02, m_ptCorners[0], m_ptCorners[2]);
        // The direction from the middle of side 0-3 to the frame's centre is the frame's own axis.
        // Reflected in a line at angle beta, a direction alpha becomes 2 * beta - alpha: a line at
        // 30 degrees takes 10 to 50.
        const double alpha = LineAngle(m03, m02);
        const double beta = LineAngle(pA->Pos(), pB->Pos());
        const double dTurn = 2.0 * beta - alpha;
        const double dHundredths = std::fmod(dTurn * 18000.0 / std::numbers::pi, kFullTurn);
        pTo->SetRotation(Reduced(std::isfinite(dHundredths) ? TruncToInt(dHundredths) : 0));
        POINT c;
        MidpointRounded(&c, corners[0], corners[2]);
        POINT a, b;
        // Turning two opposite corners back by the new angle about their midpoint gives the
        // target's unturned rectangle.
        RotatePointInt(&a, c, corners[0], -dTurn);
        RotatePointInt(&b, c, corners[2], -dTurn);
        pTo->m_rcShape = Spanned(a, b);
    } else {
        const CPgPointIFBase* pCentre = PointOf(pMirror);
        if (pCentre == nullptr)
            return;
        const POINT m = pCentre->Pos();
        POINT a, b;
        MirrorPoint(&a, m, POINT{m_rcShape.left, m_rcShape.top});
        MirrorPoint(&b, m, POINT{m_rcShape.right, m_rcShape.bottom});
        pTo->m_rcShape = Spanned(a, b);
        for (int i = 0; i < 4; ++i)
            MirrorPoint(&corners[i], m, m_ptCorners[(i + 2) % 4]);
        // Reflection in a point equals a half turn about it, hence 18000 hundredths; the unturned
        // rectangle only changes place.
        pTo->SetRotation(GetRotation() + 18000);
    }
    pTo->SetFrameCorners(corners);
    pTo->m_nArcMode = m_nArcMode;
    if (!bKeepStyles) {
        pTo->m_lineStyle = m_lineStyle;
        pTo->SetFillStyle(&m_fillStyle);
    }
    // The target's points on the curve keep where they were mirrored to when it recomputes.
    for (CPgBase* pHandle : {pTo->m_pArcStart, pTo->m_pArcEnd, pTo->m_pSplit1, pTo->m_pSplit2, pTo->m_pVertices[0],
                             pTo->m_pVertices[1], pTo->m_pVertices[2], pTo->m_pVertices[3]}) {
        // Must follow the setting of the target's rectangle, rotation and corners, since a point's
        // angle has meaning only on the finished curve.
        if (CPgPointIFBase* pPoint = PointOf(pHandle))
            pPoint->UpdateAngle();
    }
    pTo->RecomputePoints({pTo->m_pFirstSegment, pTo->m_pSecondSegment});
    pTo->RecomputeBoundRect();
}
