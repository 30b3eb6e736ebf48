/*
 * Creates, drags, recomputes, hit-tests and stores the segments whose ends sit on a parent circle
 * or ellipse. Creation links the parent first, then makes the own points on the curve, and last
 * caches both end positions. Recompute compares the ends with that cache: ends still in place
 * follow the curve through their own Recompute, while an end found elsewhere counts as moved by
 * itself and keeps its place. ReshapeStep turns the pointer into points on the curve without
 * touching the cache, so EndReshape has to refresh it when the drag is over.
 */
#include "Pg/board/PgCircleLines.h"

#include <cmath>

#include "Pg/board/PgBase.h"
// FIXME: the board reaches the circles; needs a circle interface the board declares (centre and radius of what a line constructs on).
#include "Pg/curves/PgCircleIFBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgDragRecord.h"
#include "Pg/PgElementSites.h"
#include "Pg/board/PgPointIFBase.h"
#include "Pg/PgRounding.h"
#include "framework/EasyFile.h"
#include "framework/UndoRedo.h"
#include "mathkit/ArcBezier.h"
#include "mathkit/GeoMath.h"
#include "mathkit/HitTest.h"

IMPLEMENT_DYNAMIC(CPgCircleLineIF, CPgConstructionLineIF)
IMPLEMENT_DYNCREATE(CPgCircleChordIF, CPgCircleLineIF)
IMPLEMENT_DYNCREATE(CPgCircleDiaIF, CPgCircleLineIF)
IMPLEMENT_DYNCREATE(CPgCircleRadiusIF, CPgCircleLineIF)

namespace pg_circle_lines {

constexpr UINT kIdsChord = 35770;
constexpr UINT kIdsDiameter = 35768;
constexpr UINT kIdsRadius = 35769;
constexpr WORD kPointOnCircleClass = 10104;
constexpr LONG kOnCircleOption = 0;
constexpr LONG kOnEllipseOption = 2;
// Ellipse angles are integers in hundredths of a degree, unlike the circle code below, which works
// in radians.
constexpr int kHalfTurn = 18000;
constexpr int kFullTurn = 36000;
constexpr int kCircleFamily = 10300;
constexpr int kEndTolerance = 51;
constexpr int kSegmentTolerance = 34;
// The default chord's ends lie this share of the radius off the centre each way.
constexpr double kDefaultChordShare = 0.707;

const CPgEllipseSite* EllipseOf(const CPgBase* pHandle)
{
    return pHandle != nullptr ? dynamic_cast<const CPgEllipseSite*>(pHandle->GetImpl()) : nullptr;
}

// The ellipse's points toward the position and opposite it, by parametric angle about its centre.
void EllipsePointsToward(const CPgEllipseSite* pEllipse, POINT c, POINT m, POINT* pToward, POINT* pOpposite)
{
    const RECT rc = pEllipse->GetEllipseShapeRect();
    // The edges are widened before the subtraction, since the difference of two LONGs can
    // overflow. The half axis truncates: edges at 100 and 401 give 150.
    const int a = static_cast<int>((static_cast<long long>(rc.right) - rc.left) / 2);
    const int b = static_cast<int>((static_cast<long long>(rc.bottom) - rc.top) / 2);
    const int nTurn = pEllipse->GetEllipseDrawingAngle();
    const int nAngle = EllipseAngleOfPoint(a, b, nTurn, c.x, c.y, m.x, m.y);
    if (pToward != nullptr)
        (void)EllipsePointAtAngle(pToward, a, b, nTurn, nAngle, c.x, c.y);
    // The modulo brings the opposite angle back into one turn: 27000 + 18000 = 45000 becomes 9000.
    if (pOpposite != nullptr)
        (void)EllipsePointAtAngle(pOpposite, a, b, nTurn, (nAngle + kHalfTurn) % kFullTurn, c.x, c.y);
}

} // namespace pg_circle_lines

// ---- Shared

BOOL CPgCircleLineIF::GetCircleGeometry(POINT* pCentre, int* pRadius) const
{
    // On FALSE the outputs stay untouched, so callers that ignore the result set their own
    // defaults beforehand.
    const auto* pCircle = m_circle.pHandle != nullptr ? dynamic_cast<const CPgCircleSite*>(m_circle.pHandle->GetImpl()) : nullptr;
    if (pCircle == nullptr)
        return FALSE;
    *pCentre = pCircle->GetCircleCentre();
    *pRadius = pCircle->GetCircleRadius();
    return TRUE;
}

// Without a circle this works from a zero radius at the origin, so the drag code checks that there
// is a centre before it asks for a point.
POINT CPgCircleLineIF::CirclePointAt(double dAngle) const
{
    POINT c = {0, 0};
    int r = 0;
    (void)GetCircleGeometry(&c, &r);
    DPOINT pt;
    PointAtAngle(&pt, PgToDouble(c), r, dAngle);
    return PgToDocument(pt);
}

BOOL CPgCircleLineIF::CurveCentre(POINT* pCentre) const
{
    int r = 0;
    if (m_nOnEllipse == 0)
        return GetCircleGeometry(pCentre, &r);
    const CPgEllipseSite* pEllipse = pg_circle_lines::EllipseOf(m_circle.pHandle);
    if (pEllipse == nullptr || pEllipse->GetEllipseCentrePoint() == nullptr)
        return FALSE;
    *pCentre = PosOf(pEllipse->GetEllipseCentrePoint());
    return TRUE;
}

// A position on the centre has no direction and is refused. Either output may be null: the radius
// wants no opposite point, and MoveOpposite wants nothing else. On FALSE neither output is
// written.
BOOL CPgCircleLineIF::CurvePointsToward(POINT m, POINT* pToward, POINT* pOpposite) const
{
    POINT c;
    if (!CurveCentre(&c) || (m.x == c.x && m.y == c.y))
        return FALSE;
    if (m_nOnEllipse != 0) {
        // CurveCentre has found the ellipse.
        pg_circle_lines::EllipsePointsToward(pg_circle_lines::EllipseOf(m_circle.pHandle), c, m, pToward, pOpposite);
        return TRUE;
    }
    // With the centre at (0, 0) and radius 100, a position of (30, 0) gives (100, 0) and, half a
    // turn on, (-100, 0). The distance of the position from the centre plays no part.
    const double dAngle = LineAngle(c, m);
    if (pToward != nullptr)
        *pToward = CirclePointAt(dAngle);
    if (pOpposite != nullptr)
        *pOpposite = CirclePointAt(dAngle + M_PI);
    return TRUE;
}

// The parent link and m_nOnEllipse must be set before this call, because the new point is built
// from both.
CPgBase* CPgCircleLineIF::NewEndOnCircle(POINT pt)
{
    using namespace pg_circle_lines;
    const LONG nOption = m_nOnEllipse != 0 ? kOnEllipseOption : kOnCircleOption;
    CPgBase* pEnd = NewOwnedPointFrom(kPointOnCircleClass, nOption, {m_circle.pHandle}, pt);
    CPgPointIFBase* pPoint = PointOf(pEnd);
    pPoint->SetRadius(0);
    pPoint->UpdateAngle();
    pPoint->SetEditMode3(TRUE);
    return pEnd;
}

// The position goes in before the angle is taken. The other way round the angle would belong to
// the old place, and the end's next Recompute would work from it.
void CPgCircleLineIF::MoveEndTo(CPgBase* pEnd, POINT pt)
{
    if (CPgPointIFBase* pPoint = PointOf(pEnd)) {
        pPoint->SetPos(pt.x, pt.y);
        pPoint->UpdateAngle();
        pPoint->RecomputeBoundRect();
    }
}

// The comparison is exact, so a shift of a single unit counts as a move.
BOOL CPgCircleLineIF::IsAtCached(const CPgBase* pEnd, POINT ptCached) const
{
    const POINT pt = PosOf(pEnd);
    return pt.x == ptCached.x && pt.y == ptCached.y;
}

// A missing end leaves its cached position as it was.
void CPgCircleLineIF::TakeCachedPositions()
{
    if (m_pStart != nullptr)
        m_ptStartCached = PosOf(m_pStart);
    if (m_pEnd != nullptr)
        m_ptEndCached = PosOf(m_pEnd);
}

// The board's dependency-ordered insertion asks this question. For the radius, m_pStart is the
// parent's centre point, so that point's id matches here too.
BOOL CPgCircleLineIF::DependsOn(LONG nId) const
{
    for (const CPgBase* pEnd : {m_pStart, m_pEnd}) {
        if (pEnd != nullptr && pEnd->GetObjectId() == nId)
            return TRUE;
    }
    if (m_circle.IsOrBuiltOn(nId))
        return TRUE;
    return OwnerDependsOn(nId);
}

BOOL CPgCircleLineIF::ResolveParents()
{
    const BOOL bFound = m_circle.Resolve(GetBoard());
    // ResolveOwnedPoints stands first in the expression so that it runs even when the parent was
    // not found.
    return ResolveOwnedPoints() && bFound;
}

void CPgCircleLineIF::EndReshape(PgDragRecord* /*pRecord*/)
{
    // Were the cache left at the places from before the drag, the next Recompute would take the
    // dragged ends for moved ones and not let them follow the curve.
    TakeCachedPositions();
    RecomputeBoundRect();
}

void CPgCircleLineIF::TakeParentCircle(CPgBase* pCircle)
{
    m_circle.Set(pCircle);
    // Whatever is not of the circle family counts as an ellipse, including a handle without an
    // implementation. The chord does not come through here and keeps the flag at 0.
    m_nOnEllipse = pCircle->GetImpl() != nullptr && pCircle->GetImpl()->GetFamilyId() == pg_circle_lines::kCircleFamily ? 0 : 1;
}

void CPgCircleLineIF::FinishCreation()
{
    // Both ends must be in place by now, since their positions become the reference for the first
    // Recompute.
    TakeCachedPositions();
    SetEditMode3(TRUE);
    SetSelectState(0, FALSE);
    SetRotatable(FALSE);
    SetRefPointMovable(FALSE);
    RecomputeBoundRect();
}

BOOL CPgCircleLineIF::PointerAngle(POINT m, double* pAngle) const
{
    POINT c;
    int r = 0;
    if (!GetCircleGeometry(&c, &r) || (m.x == c.x && m.y == c.y))
        return FALSE;
    *pAngle = LineAngle(c, m);
    return TRUE;
}

int CPgCircleLineIF::GetOwnedPoints(OwnedPoint* pOut)
{
    // The entries carry the addresses of the fields, so the handles can be replaced through them.
    // The caller's array needs room for two.
    pOut[0] = {&m_pStart, pg_circle_lines::kPointOnCircleClass};
    pOut[1] = {&m_pEnd, pg_circle_lines::kPointOnCircleClass};
    return 2;
}

int CPgCircleLineIF::HitTestWholeSegment(POINT pt)
{
    if (m_pStart == nullptr || m_pEnd == nullptr)
        return SetHitCode(kPgHitMiss);
    if (IsPointNearSegment(Point1(), Point2(), pt, m_lineStyle.nWidth, pg_circle_lines::kSegmentTolerance))
        return SetHitCode(kPgHitHandle);
    return SetHitCode(kPgHitMiss);
}

void CPgCircleLineIF::WriteCircleFields(CEasyFile* pFile, int nRecordKind, BOOL bWithEllipseFlag) const
{
    // A change record holds neither the parent nor the flag. ReadCircleFields skips under the same
    // condition and must be given the same bWithEllipseFlag, or the reading loses its place in the
    // record.
    if (nRecordKind == kUndoKindChanged)
        return;
    m_circle.Write(pFile);
    if (bWithEllipseFlag)
        pFile->WriteWord(static_cast<WORD>(m_nOnEllipse));
}

void CPgCircleLineIF::ReadCircleFields(CEasyFile* pFile, int nRecordKind, BOOL bWithEllipseFlag)
{
    if (nRecordKind == kUndoKindChanged)
        return;
    m_circle.Read(pFile);
    // Any stored word other than 1 reads as a circle.
    if (bWithEllipseFlag)
        m_nOnEllipse = pFile->ReadWord() == 1 ? 1 : 0;
}

// ---- Chord

void CPgCircleChordIF::InitFromParams(const PgCreateParams* pParams)
{
    using namespace pg_circle_lines;
    CPgLineIFBase::InitFromParams(pParams);
    m_circle.Set(PgParentAt(pParams, 0));
    POINT first = pParams->ptClick;
    POINT second = pParams->ptSecond;
    if (pParams->nClassWord == 0) {
        POINT c = {0, 0};
        int r = 0;
        (void)GetCircleGeometry(&c, &r);
        // With radius 100, d is 70.7 rounded to 71, so a centre at (500, 500) gives the ends (571,
        // 571) and (429, 571).
        const int d = RoundToInt(r * kDefaultChordShare);
        first = POINT{c.x + d, c.y + d};
        second = POINT{c.x - d, c.y + d};
    }
    DeleteOwnedPoints();
    m_pStart = NewEndOnCircle(first);
    m_pEnd = NewEndOnCircle(second);
    FinishCreation();
}

// An end moved on its own keeps its place: neither end follows the circle this time.
void CPgCircleChordIF::Recompute()
{
    if (m_pStart == nullptr || m_pEnd == nullptr)
        return;
    // The test comes before either end is recomputed, as recomputing may itself shift an end off
    // its cached place.
    if (IsAtCached(m_pStart, m_ptStartCached) && IsAtCached(m_pEnd, m_ptEndCached)) {
        m_pStart->GetImpl()->Recompute();
        m_pEnd->GetImpl()->Recompute();
    }
    // Taking the cache even after a lone move makes that move count once: at the next call the
    // ends match again and follow the circle.
    TakeCachedPositions();
    RecomputeBoundRect();
}

void CPgCircleChordIF::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_circle_lines::kIdsChord);
}

int CPgCircleChordIF::HitTest(POINT pt, LPARAM /*lFirst*/, LPARAM /*lSecond*/)
{
    using namespace pg_circle_lines;
    if (m_pStart == nullptr || m_pEnd == nullptr)
        return SetHitCode(kPgHitMiss);
    const POINT s = Point1();
    const POINT e = Point2();
    // The ends and the midpoint lie on the segment too, so they are tested before it. The caller
    // gets the plain handle code, while the stored code tells ReshapeStep which part was grabbed.
    if (IsPointNearPoint(s, pt, PointOf(m_pStart)->GetRadius(), kEndTolerance)) {
        SetHitCode(kPgLineHitStart);
        return kPgHitHandle;
    }
    if (IsPointNearPoint(e, pt, PointOf(m_pEnd)->GetRadius(), kEndTolerance)) {
        SetHitCode(kPgLineHitEnd);
        return kPgHitHandle;
    }
    POINT mid;
    MidpointRounded(&mid, s, e);
    if (IsPointNearPoint(mid, pt, 0, kEndTolerance)) {
        SetHitCode(kPgChordHitMiddle);
        return kPgHitHandle;
    }
    if (IsPointNearSegment(s, e, pt, m_lineStyle.nWidth, kSegmentTolerance))
        return SetHitCode(-1);
    return SetHitCode(kPgHitMiss);
}

void CPgCircleChordIF::ReshapeStep(PgDragRecord* pRecord)
{
    POINT c;
    int r = 0;
    double dPointer = 0.0;
    const POINT m = pRecord->ptCurrent;
    if (!GetCircleGeometry(&c, &r) || !PointerAngle(m, &dPointer))
        return;
    switch (GetHitCode()) {
    case kPgLineHitStart:
        MoveEndTo(m_pStart, CirclePointAt(dPointer));
        break;
    case kPgLineHitEnd:
        MoveEndTo(m_pEnd, CirclePointAt(dPointer));
        break;
    case kPgChordHitMiddle: {
        const double d = PointDistance(c, m);
        // Outside the circle no chord has the pointer as its midpoint and acos would leave its
        // domain, so the chord stays put. This also covers radius 0, as d is above 0 here.
        if (r < d)
            break;
        // The chord whose midpoint is the pointer, square to the radius through it.
        const double h = std::acos(d / r);
        // With radius 100 and the pointer 50 from the centre, h is acos(0.5), or 60 degrees, and
        // the ends go 60 degrees to either side of the pointer's direction. A pointer right on the
        // circle gives h = 0, and both ends meet.
        MoveEndTo(m_pStart, CirclePointAt(dPointer - h));
        MoveEndTo(m_pEnd, CirclePointAt(dPointer + h));
        break;
    }
    default:
        break;
    }
    RecomputeBoundRect();
}

// ---- Diameter

void CPgCircleDiaIF::InitFromParams(const PgCreateParams* pParams)
{
    CPgLineIFBase::InitFromParams(pParams);
    TakeParentCircle(PgParentAt(pParams, 0));
    POINT c = {0, 0};
    (void)CurveCentre(&c);
    const POINT p1 = pParams->ptClick;
    DeleteOwnedPoints();
    m_pStart = NewEndOnCircle(p1);
    // The click mirrored through the centre: a centre at (500, 500) and a click at (530, 510) give
    // (470, 490). It need not lie on the curve, because only its direction is used.
    m_pEnd = NewEndOnCircle(POINT{2 * c.x - p1.x, 2 * c.y - p1.y});
    FinishCreation();
}

void CPgCircleDiaIF::MoveOpposite(const CPgBase* pLeader, CPgBase* pFollower)
{
    POINT opposite;
    if (CurvePointsToward(PosOf(pLeader), nullptr, &opposite))
        MoveEndTo(pFollower, opposite);
}

void CPgCircleDiaIF::Recompute()
{
    if (m_pStart == nullptr || m_pEnd == nullptr)
        return;
    // With both ends in place, each follows the curve by its own angle. If only the start moved,
    // it leads; in the remaining cases the end leads, also when both have moved.
    const BOOL bEndStayed = IsAtCached(m_pEnd, m_ptEndCached);
    if (bEndStayed && IsAtCached(m_pStart, m_ptStartCached)) {
        m_pEnd->GetImpl()->Recompute();
        m_pStart->GetImpl()->Recompute();
    } else if (bEndStayed) {
        MoveOpposite(m_pStart, m_pEnd);
    } else {
        MoveOpposite(m_pEnd, m_pStart);
    }
    TakeCachedPositions();
    RecomputeBoundRect();
}

void CPgCircleDiaIF::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_circle_lines::kIdsDiameter);
}

// Wherever it is grabbed, the diameter turns so that its start follows the pointer.
void CPgCircleDiaIF::ReshapeStep(PgDragRecord* pRecord)
{
    POINT toward, opposite;
    // With the pointer on the centre the diameter keeps its last direction.
    if (!CurvePointsToward(pRecord->ptCurrent, &toward, &opposite))
        return;
    MoveEndTo(m_pStart, toward);
    MoveEndTo(m_pEnd, opposite);
    RecomputeBoundRect();
}

// ---- Radius

void CPgCircleRadiusIF::TakeCentre()
{
    // Cleared first, so that a parent that is gone or of the wrong kind leaves null, which
    // ResolveParents reports as a failure.
    m_pStart = nullptr;
    if (m_nOnEllipse != 0) {
        if (const CPgEllipseSite* pEllipse = pg_circle_lines::EllipseOf(m_circle.pHandle))
            m_pStart = pEllipse->GetEllipseCentrePoint();
        return;
    }
    // The cast goes to the circle class and not to CPgCircleSite, because the centre's point
    // handle is needed here and not just its position.
    if (const auto* pCircle = m_circle.pHandle != nullptr ? dynamic_cast<const CPgCircleIFBase*>(m_circle.pHandle->GetImpl()) : nullptr)
        m_pStart = pCircle->GetCentre();
}

void CPgCircleRadiusIF::InitFromParams(const PgCreateParams* pParams)
{
    CPgLineIFBase::InitFromParams(pParams);
    TakeParentCircle(PgParentAt(pParams, 0));
    // The centre is taken before FinishCreation so that its position enters the cache as well.
    TakeCentre();
    DeleteOwnedPoints();
    m_pEnd = NewEndOnCircle(pParams->ptClick);
    FinishCreation();
}

void CPgCircleRadiusIF::Recompute()
{
    if (m_pEnd == nullptr)
        return;
    // Only the end is checked and recomputed; the start belongs to the parent and is not this
    // line's to move.
    if (IsAtCached(m_pEnd, m_ptEndCached))
        m_pEnd->GetImpl()->Recompute();
    TakeCachedPositions();
    RecomputeBoundRect();
}

BOOL CPgCircleRadiusIF::ResolveParents()
{
    // The base call has to come first, since TakeCentre reads the parent handle that it resolves.
    const BOOL bFound = CPgCircleLineIF::ResolveParents();
    TakeCentre();
    return bFound && m_pStart != nullptr;
}

void CPgCircleRadiusIF::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_circle_lines::kIdsRadius);
}

void CPgCircleRadiusIF::ReshapeStep(PgDragRecord* pRecord)
{
    POINT toward;
    if (!CurvePointsToward(pRecord->ptCurrent, &toward, nullptr))
        return;
    MoveEndTo(m_pEnd, toward);
    RecomputeBoundRect();
}

int CPgCircleRadiusIF::GetOwnedPoints(OwnedPoint* pOut)
{
    // The start is left out because it is the parent's centre point and not an own point of this
    // line.
    pOut[0] = {&m_pEnd, pg_circle_lines::kPointOnCircleClass};
    return 1;
}

void CPgCircleRadiusIF::ReadFields(CEasyFile* pFile, int nRecordKind)
{
    ReadCircleFields(pFile, nRecordKind, TRUE);
    // A full record names the parent anew, so the old centre no longer applies and stays null
    // until ResolveParents takes the new one. A change record keeps the parent and with it the
    // start.
    if (nRecordKind != kUndoKindChanged)
        m_pStart = nullptr;
}
