/*
 * Computes tangent lines and keeps them attached to their parents: the common tangent of two
 * circles or ellipses, the tangent from a point to a curve, and the tangent at a point of a
 * circle. InitFromParams takes the parents, makes the owned points and places them, and a later
 * recompute moves those same points. The classes' records hold references to the parents, which
 * ResolveParents has to look up on the board before the geometry can be computed again.
 */
#include "Pg/shapes/PgTangentLines.h"

#include <cmath>
#include <cstdlib>
#include <utility>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgDragRecord.h"
#include "Pg/PgElementSites.h"
#include "Pg/board/PgLineIF.h"
#include "Pg/board/PgPointIFBase.h"
#include "Pg/board/PgPtOnLineIF.h"
#include "Pg/PgRounding.h"
#include "framework/EasyFile.h"
#include "framework/UndoRedo.h"
#include "mathkit/ArcBezier.h"
#include "mathkit/GeoMath.h"
#include "mathkit/HitTest.h"

IMPLEMENT_DYNCREATE(CPg2CircleTangentLineIF, CPgConstructionLineIF)
IMPLEMENT_DYNAMIC(CPgPointTangentIF, CPgConstructionLineIF)
IMPLEMENT_DYNCREATE(CPgPtTangentLineIF, CPgPointTangentIF)
IMPLEMENT_DYNCREATE(CPgPtTangentLine2IF, CPgPointTangentIF)

namespace pg_tangent_lines {

constexpr UINT kIds2CircleTangent = 35767;
constexpr UINT kIdsTangent = 35762;
constexpr WORD kFreePointClass = 10101;
constexpr WORD kPointOnLineClass = 10102;
constexpr LONG kTwoPointMode = 1;
constexpr int kSegmentTolerance = 34;
constexpr int kDirectionLength = 3000;   // 1/100 mm
constexpr double kHalfDirection = 0.5;
constexpr int kCircleFamily = 10300;
constexpr int kFullTurn = 36000;
constexpr int kHalfTurn = 18000;
// Axes within this many 1/100 degree of each other (or of a half turn) count as parallel.
constexpr int kParallelSlack = 19;
// Equal ellipses meet their outer tangents far out on the line of centres.
constexpr double kFarAlongCentres = 100.0;

// Writes the outputs only when it answers TRUE. A missing implementation also gives a null cast,
// so it ends the same way as an object that is no circle.
BOOL CircleOf(const CPgBase* pHandle, POINT* pCentre, int* pRadius)
{
    const auto* pCircle = pHandle != nullptr ? dynamic_cast<const CPgCircleSite*>(pHandle->GetImpl()) : nullptr;
    if (pCircle == nullptr)
        return FALSE;
    *pCentre = pCircle->GetCircleCentre();
    *pRadius = pCircle->GetCircleRadius();
    return TRUE;
}

// The frame a tangent works on: a circle's bounding square, an ellipse's frame before its turn.
BOOL CurveFrame(const CPgBase* pCurve, RECT* pOut)
{
    CPgInterface* pImpl = pCurve != nullptr ? pCurve->GetImpl() : nullptr;
    if (pImpl == nullptr)
        return FALSE;
    // The family test keeps circles out of this branch even if they offer the ellipse site too;
    // their square is built from centre and radius below.
    if (const auto* pEllipse = dynamic_cast<const CPgEllipseSite*>(pImpl); pEllipse != nullptr && pImpl->GetFamilyId() != kCircleFamily) {
        *pOut = pEllipse->GetEllipseShapeRect();
        return TRUE;
    }
    POINT c;
    int r = 0;
    if (!CircleOf(pCurve, &c, &r))
        return FALSE;
    *pOut = RECT{c.x - r, c.y - r, c.x + r, c.y + r};
    return TRUE;
}

// Brings the angle into 0..35999. A C++ remainder keeps the sign, so -9000 stays -9000 at first
// and then becomes 27000. The curve must have an implementation, which the CurveFrame checks in
// the caller ensure.
int ReducedRotation(const CPgBase* pCurve)
{
    int n = pCurve->GetImpl()->GetRotation() % kFullTurn;
    return n < 0 ? n + kFullTurn : n;
}

// The common tangent of two ellipses of parallel axes: from the outer centre of similitude to
// each ellipse; axes not parallel give length 0 at the first ellipse's centre.
void EllipseTangentPoints(const CPgBase* pFirst, const CPgBase* pSecond, int nSide, POINT* pStart, POINT* pEnd)
{
    RECT rc1, rc2;
    // Returns with the outputs untouched, which is why Recompute passes in the present end
    // positions.
    if (!CurveFrame(pFirst, &rc1) || !CurveFrame(pSecond, &rc2))
        return;
    const POINT centre1 = {(rc1.left + rc1.right) / 2, (rc1.top + rc1.bottom) / 2};
    *pStart = *pEnd = centre1;
    const int n1 = ReducedRotation(pFirst);
    const int n2 = ReducedRotation(pSecond);
    const int t = std::abs(n1 - n2);
    if (t > kParallelSlack && std::abs(t - kHalfTurn) > kParallelSlack)
        return;
    const double a1 = (rc1.right - rc1.left) / 2;
    const double a2 = (rc2.right - rc2.left) / 2;
    if (a1 <= 0.0 || a2 <= 0.0)
        return;
    const DPOINT k1 = {(rc1.left + rc1.right) / 2.0, (rc1.top + rc1.bottom) / 2.0};
    const DPOINT k2 = {(rc2.left + rc2.right) / 2.0, (rc2.top + rc2.bottom) / 2.0};
    DPOINT h;
    // The centre of similitude divides the line of centres externally in the ratio of the half
    // widths. For 200 and 100, q is 2 and h lies at twice the centre distance from k1. Equal half
    // widths would make q - 1 zero, so a point 100 centre distances away is used instead.
    if (std::fabs(a1 - a2) < 1.0) {
        InterpolatePoint(&h, k1, k2, kFarAlongCentres);
    } else if (a1 / a2 >= 1.0) {
        const double q = a1 / a2;
        InterpolatePoint(&h, k1, k2, q / (q - 1.0));
    } else {
        const double q = a2 / a1;
        InterpolatePoint(&h, k2, k1, q / (q - 1.0));
    }
    // Cut once here, so that both ellipses take their tangent from exactly the same point.
    const DPOINT ht = {std::trunc(h.x), std::trunc(h.y)};
    DPOINT t1, t2;
    EllipseTangentPoint(&t1, rc1, n1, ht, nSide);
    EllipseTangentPoint(&t2, rc2, n2, ht, nSide);
    *pStart = POINT{TruncToInt(t1.x), TruncToInt(t1.y)};
    *pEnd = POINT{TruncToInt(t2.x), TruncToInt(t2.y)};
}

} // namespace pg_tangent_lines

// Answers FALSE with both points on c1 when there is no such tangent. Because the larger circle
// leads, pStart lies on circle 2 when r2 > r1, and nSide counts from the direction larger centre
// to smaller centre.
BOOL CommonTangentPoints(POINT c1, int r1, POINT c2, int r2, BOOL bInner, int nSide, POINT* pStart, POINT* pEnd)
{
    *pStart = *pEnd = c1;
    // The larger circle leads; with equal radii circle 1 stays first.
    DPOINT a = PgToDouble(c1), b = PgToDouble(c2);
    double ra = r1, rb = r2;
    if (rb > ra) {
        std::swap(a, b);
        std::swap(ra, rb);
    }
    const double d = PointDistance(a, b);
    double dCos = 0.0;
    // alpha is the angle at the larger centre between the line of centres and the radius to the
    // tangent point. Radii 300 and 100 at distance 400 give a cosine of 0.5, so 60 degrees. For
    // equal centres, 2.0 is no cosine and fails the test below.
    if (!bInner) {
        dCos = d > 0.0 ? std::fabs(ra - rb) / d : 2.0;
    } else {
        if (ra + rb <= 0.0)
            return FALSE;
        // The inner tangents cross at q, which divides the centres in the ratio of the radii.
        // Radii 300 and 100 at distance 800 put q 600 from a, and the cosine is again 0.5.
        DPOINT q;
        InterpolatePoint(&q, a, b, ra / (ra + rb));
        const double dq = PointDistance(a, q);
        dCos = dq > 0.0 ? ra / dq : 2.0;
    }
    // One circle inside the other (outer) or the circles meeting (inner): no such tangent.
    if (!(dCos <= 1.0))
        return FALSE;
    // A cosine of exactly 1 means that the circles touch: alpha is 0 and both ends fall on the
    // touching point, still with the answer TRUE.
    const double alpha = std::acos(dCos);
    const double theta = DirectionAngle(a, b);
    const double beta = nSide == 0 ? theta + alpha : theta - alpha;
    // An outer tangent meets both circles on radii of the same direction. An inner one passes
    // between them, so the second radius points the opposite way.
    const double beta2 = bInner ? beta - M_PI : beta;
    DPOINT t;
    PointAtAngle(&t, a, ra, beta);
    RoundDoublePoint(t, pStart);
    PointAtAngle(&t, b, rb, beta2);
    RoundDoublePoint(t, pEnd);
    return TRUE;
}

// ---- Common tangent of two circles

void CPg2CircleTangentLineIF::InitFromParams(const PgCreateParams* pParams)
{
    CPgLineIFBase::InitFromParams(pParams);
    m_circle1.Set(PgParentAt(pParams, 0));
    m_circle2.Set(PgParentAt(pParams, 1));
    m_wSide = static_cast<WORD>(pParams->nSecond);
    m_wInner = static_cast<WORD>(pParams->nOption);
    // Points from an earlier initialisation go before new ones are made, and both new points must
    // exist before Recompute places them.
    DeleteOwnedPoints();
    m_pStart = NewHiddenPoint();
    m_pEnd = NewHiddenPoint();
    Recompute();
    SetEditMode4(TRUE);
    SetSelectState(0, FALSE);
    SetRotatable(FALSE);
    SetRefPointMovable(FALSE);
}

BOOL CPg2CircleTangentLineIF::DependsOn(LONG nId) const
{
    for (const CPgBase* pEnd : {m_pStart, m_pEnd}) {
        if (pEnd != nullptr && pEnd->GetObjectId() == nId)
            return TRUE;
    }
    if (m_circle1.IsOrBuiltOn(nId) || m_circle2.IsOrBuiltOn(nId))
        return TRUE;
    return OwnerDependsOn(nId);
}

void CPg2CircleTangentLineIF::Recompute()
{
    // The first curve chooses the method. Outside the circle family the work is done on frames, so
    // the second curve may also be a circle; m_wInner plays no part there.
    const CPgInterface* pFirst = m_circle1.pHandle != nullptr ? m_circle1.pHandle->GetImpl() : nullptr;
    if (pFirst != nullptr && pFirst->GetFamilyId() != pg_tangent_lines::kCircleFamily) {
        POINT s = PosOf(m_pStart), e = PosOf(m_pEnd);
        pg_tangent_lines::EllipseTangentPoints(m_circle1.pHandle, m_circle2.pHandle, m_wSide, &s, &e);
        SetPointPos(m_pStart, s);
        SetPointPos(m_pEnd, e);
        RecomputeBoundRect();
        return;
    }
    POINT c1, c2;
    int r1 = 0, r2 = 0;
    if (!pg_tangent_lines::CircleOf(m_circle1.pHandle, &c1, &r1) || !pg_tangent_lines::CircleOf(m_circle2.pHandle, &c2, &r2))
        return;
    POINT s, e;
    // A tangent that does not exist has length 0 at circle 1's centre until the circles move apart.
    (void)CommonTangentPoints(c1, r1, c2, r2, m_wInner != 0, m_wSide, &s, &e);
    SetPointPos(m_pStart, s);
    SetPointPos(m_pEnd, e);
    RecomputeBoundRect();
}

BOOL CPg2CircleTangentLineIF::ResolveParents()
{
    BOOL bFound = m_circle1.Resolve(GetBoard());
    // The call stands before the &&, so the second circle is resolved even when the first was not
    // found.
    bFound = m_circle2.Resolve(GetBoard()) && bFound;
    return bFound;
}

void CPg2CircleTangentLineIF::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_tangent_lines::kIds2CircleTangent);
}

int CPg2CircleTangentLineIF::HitTest(POINT pt, LPARAM /*lFirst*/, LPARAM /*lSecond*/)
{
    if (m_pStart == nullptr || m_pEnd == nullptr)
        return SetHitCode(kPgHitMiss);
    if (IsPointNearSegment(Point1(), Point2(), pt, kPgTangentHitWidth, pg_tangent_lines::kSegmentTolerance))
        return SetHitCode(-1);
    return SetHitCode(kPgHitMiss);
}

int CPg2CircleTangentLineIF::GetOwnedPoints(OwnedPoint* pOut)
{
    pOut[0] = {&m_pStart, pg_tangent_lines::kFreePointClass};
    pOut[1] = {&m_pEnd, pg_tangent_lines::kFreePointClass};
    return 2;
}

// ReadFields has to keep this order. Records of kind kUndoKindChanged hold none of these fields,
// and reading one leaves the members as they are.
void CPg2CircleTangentLineIF::WriteFields(CEasyFile* pFile, int nRecordKind) const
{
    if (nRecordKind == kUndoKindChanged)
        return;
    pFile->WriteWord(m_wSide);
    pFile->WriteWord(m_wInner);
    m_circle1.Write(pFile);
    m_circle2.Write(pFile);
}

void CPg2CircleTangentLineIF::ReadFields(CEasyFile* pFile, int nRecordKind)
{
    if (nRecordKind == kUndoKindChanged)
        return;
    m_wSide = pFile->ReadWord();
    m_wInner = pFile->ReadWord();
    m_circle1.Read(pFile);
    m_circle2.Read(pFile);
}

// ---- Tangents through a point

void CPgPointTangentIF::TakeParents(const PgCreateParams* pParams)
{
    CPgBase* pPoint = nullptr;
    CPgBase* pCurve = nullptr;
    PgSplitPointAndOther(pParams, &pPoint, &pCurve);
    m_point.Set(pPoint);
    m_curve.Set(pCurve);
}

BOOL CPgPointTangentIF::GetCircleGeometry(POINT* pCentre, int* pRadius) const
{
    return pg_tangent_lines::CircleOf(m_curve.pHandle, pCentre, pRadius);
}

// Each call stands to the left of bFound, so the curve and the owned points are resolved even
// after an earlier miss.
BOOL CPgPointTangentIF::ResolveParents()
{
    BOOL bFound = m_point.Resolve(GetBoard());
    bFound = m_curve.Resolve(GetBoard()) && bFound;
    return ResolveOwnedPoints() && bFound;
}

void CPgPointTangentIF::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_tangent_lines::kIdsTangent);
}

void CPgPointTangentIF::WriteIds(CEasyFile* pFile) const
{
    m_point.Write(pFile);
    m_curve.Write(pFile);
}

void CPgPointTangentIF::ReadIds(CEasyFile* pFile)
{
    m_point.Read(pFile);
    m_curve.Read(pFile);
}

// ---- Tangent from a point

void CPgPtTangentLineIF::InitFromParams(const PgCreateParams* pParams)
{
    CPgLineIFBase::InitFromParams(pParams);
    TakeParents(pParams);
    m_nWhich = pParams->nSecond;
    // The line starts at the parent point itself and not at a copy, so it follows that point. Only
    // m_pEnd is owned, and GetOwnedPoints lists it alone.
    m_pStart = m_point.pHandle;
    DeleteOwnedPoints();
    m_pEnd = NewHiddenPoint();
    UpdateConstrainedPoints();
    SetSelectState(0, FALSE);
    SetEditMode4(TRUE);
    SetRotatable(FALSE);
    SetRefPointMovable(FALSE);
    RecomputeBoundRect();
}

BOOL CPgPtTangentLineIF::DependsOn(LONG nId) const
{
    if (m_point.IsOrBuiltOn(nId) || m_curve.IsOrBuiltOn(nId))
        return TRUE;
    return OwnerDependsOn(nId);
}

// A circle enters as an ellipse with a square frame, so one calculation serves both. m_nWhich
// selects the tangent. As long as the end point or a parent is missing, nothing moves.
void CPgPtTangentLineIF::UpdateConstrainedPoints()
{
    RECT rc;
    if (m_pEnd == nullptr || PgPointOf(m_point.pHandle) == nullptr || !pg_tangent_lines::CurveFrame(m_curve.pHandle, &rc))
        return;
    const int nRotation = m_curve.pHandle->GetImpl()->GetRotation();
    DPOINT t;
    EllipseTangentPoint(&t, rc, nRotation, PgToDouble(PosOf(m_point.pHandle)), m_nWhich);
    SetPointPos(m_pEnd, POINT{TruncToInt(t.x), TruncToInt(t.y)});
    RecomputeBoundRect();
}

BOOL CPgPtTangentLineIF::ResolveParents()
{
    const BOOL bFound = CPgPointTangentIF::ResolveParents();
    // ReadFields sets m_pStart to null because only references are read there; it can be set again
    // once the point's handle is known.
    m_pStart = m_point.pHandle;
    return bFound;
}

int CPgPtTangentLineIF::HitTest(POINT pt, LPARAM /*lFirst*/, LPARAM /*lSecond*/)
{
    if (m_pStart == nullptr || m_pEnd == nullptr || HitTestLine(pt) == kPgHitMiss)
        return SetHitCode(kPgHitMiss);
    return SetHitCode(-1);
}

int CPgPtTangentLineIF::GetOwnedPoints(OwnedPoint* pOut)
{
    pOut[0] = {&m_pEnd, pg_tangent_lines::kFreePointClass};
    return 1;
}

void CPgPtTangentLineIF::WriteFields(CEasyFile* pFile, int nRecordKind) const
{
    if (nRecordKind == kUndoKindChanged)
        return;
    pFile->WriteLong(m_nWhich);
    WriteIds(pFile);
}

void CPgPtTangentLineIF::ReadFields(CEasyFile* pFile, int nRecordKind)
{
    if (nRecordKind == kUndoKindChanged)
        return;
    m_nWhich = pFile->ReadLong();
    ReadIds(pFile);
    m_pStart = nullptr;
}

// ---- Tangent at a point of the circle

POINT CPgPtTangentLine2IF::DirectionPointFor(POINT ptGiven) const
{
    // The tangent at a point of a circle is perpendicular to the radius, so a second point 30 mm
    // away on that perpendicular fixes the line. Without a circle the given point comes back and
    // the direction has no length.
    POINT c;
    int r = 0;
    if (!GetCircleGeometry(&c, &r))
        return ptGiven;
    POINT pt;
    PerpendicularOffsetAtStart(ptGiven, c, HundredthsMmToDocUnits(pg_tangent_lines::kDirectionLength), &pt);
    return pt;
}

void CPgPtTangentLine2IF::InitFromParams(const PgCreateParams* pParams)
{
    using namespace pg_tangent_lines;
    CPgLineIFBase::InitFromParams(pParams);
    TakeParents(pParams);
    DeleteOwnedPoints();
    const POINT g = PosOf(m_point.pHandle);
    m_pDirection = NewHiddenPoint();
    const POINT h = DirectionPointFor(g);
    SetPointPos(m_pDirection, h);
    DPOINT pt;
    // The first end lies half the direction length behind the given point, 15 mm. Without an
    // option the second lies 15 mm ahead, making a line of 30 mm; otherwise it is the click
    // brought onto the tangent.
    InterpolatePoint(&pt, PgToDouble(g), PgToDouble(h), -kHalfDirection);
    const POINT e1 = PgToDocument(pt);
    if (pParams->nOption == 0 || pParams->nOption == kPgNoOption)
        InterpolatePoint(&pt, PgToDouble(g), PgToDouble(h), kHalfDirection);
    else
        PointOnLineAtCoordinate(&pt, PgToDouble(g), PgToDouble(h), PgToDouble(pParams->ptClick));
    const POINT e2 = PgToDocument(pt);
    // The ends are built on the given point and the direction point, so the direction point needs
    // its position before they are made.
    m_pStart = NewOwnedPointFrom(kPointOnLineClass, kTwoPointMode, {m_point.pHandle, m_pDirection}, e1);
    m_pEnd = NewOwnedPointFrom(kPointOnLineClass, kTwoPointMode, {m_point.pHandle, m_pDirection}, e2);
    for (CPgBase* pEnd : {m_pStart, m_pEnd}) {
        PointOf(pEnd)->SetRadius(0);
        pEnd->GetImpl()->SetEditMode3(TRUE);
    }
    SetSelectState(0, FALSE);
    SetEditMode3(TRUE);
    SetRotatable(FALSE);
    SetRefPointMovable(FALSE);
    RecomputeBoundRect();
}

BOOL CPgPtTangentLine2IF::DependsOn(LONG nId) const
{
    if (m_point.nId == nId || m_curve.nId == nId)
        return TRUE;
    for (const CPgBase* pEnd : {m_pStart, m_pEnd}) {
        if (pEnd != nullptr && pEnd->GetObjectId() == nId)
            return TRUE;
    }
    if (m_point.IsOrBuiltOn(nId) || m_curve.IsOrBuiltOn(nId))
        return TRUE;
    return OwnerDependsOn(nId);
}

// The direction point moves first, because the ends recompute themselves from the line through it.
void CPgPtTangentLine2IF::UpdateConstrainedPoints()
{
    if (m_pDirection == nullptr || PgPointOf(m_point.pHandle) == nullptr)
        return;
    SetPointPos(m_pDirection, DirectionPointFor(PosOf(m_point.pHandle)));
    for (CPgBase* pEnd : {m_pStart, m_pEnd}) {
        if (pEnd != nullptr && pEnd->GetImpl() != nullptr)
            pEnd->GetImpl()->Recompute();
    }
    RecomputeBoundRect();
}

int CPgPtTangentLine2IF::HitTest(POINT pt, LPARAM /*lFirst*/, LPARAM /*lSecond*/)
{
    return HitTestEnds(pt, TRUE);
}

// Only the two ends can be dragged, and only along the tangent. EndReshape then calls UpdateRatio
// on them, so that later recomputes start from the new places.
void CPgPtTangentLine2IF::ReshapeStep(PgDragRecord* pRecord)
{
    const int nCode = GetHitCode();
    if ((nCode != kPgLineHitStart && nCode != kPgLineHitEnd) || m_pDirection == nullptr)
        return;
    DPOINT pt;
    PointOnLineAtCoordinate(&pt, PgToDouble(PosOf(m_point.pHandle)), PgToDouble(PosOf(m_pDirection)),
                            PgToDouble(pRecord->ptCurrent));
    SetPointPos(nCode == kPgLineHitStart ? m_pStart : m_pEnd, PgToDocument(pt));
    RecomputeBoundRect();
}

void CPgPtTangentLine2IF::EndReshape(PgDragRecord* /*pRecord*/)
{
    for (CPgBase* pEnd : {m_pStart, m_pEnd}) {
        if (CPgPointIFBase* pPoint = PointOf(pEnd))
            pPoint->UpdateRatio();
    }
    RecomputeBoundRect();
}

// The direction point is listed before the two ends that are built on it.
int CPgPtTangentLine2IF::GetOwnedPoints(OwnedPoint* pOut)
{
    pOut[0] = {&m_pDirection, pg_tangent_lines::kFreePointClass};
    pOut[1] = {&m_pStart, pg_tangent_lines::kPointOnLineClass};
    pOut[2] = {&m_pEnd, pg_tangent_lines::kPointOnLineClass};
    return 3;
}

// No side is stored, unlike in the other tangent lines, because a point on a circle has just one
// tangent.
void CPgPtTangentLine2IF::WriteFields(CEasyFile* pFile, int nRecordKind) const
{
    if (nRecordKind != kUndoKindChanged)
        WriteIds(pFile);
}

void CPgPtTangentLine2IF::ReadFields(CEasyFile* pFile, int nRecordKind)
{
    if (nRecordKind != kUndoKindChanged)
        ReadIds(pFile);
}
