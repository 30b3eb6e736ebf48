/*
 * Builds and keeps up the geometry of a circle made of separate objects: a centre, two radius
 * points on the circle and two segments joining them to the centre. Changes run outward from the
 * centre and the radius: the radius points follow the circle, the segments follow the points, and
 * the bounding rectangle comes after them. Code that places the radius points directly must also
 * bring their angles up to date, or the next recompute puts them back where the old angles say.
 * The radius parts are owned here, while the centre may be only a link, so the two are deleted
 * separately.
 */
#include "Pg/curves/PgCircleIFBase.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgDepend2PtLineIF.h"
#include "Pg/board/PgDragRecord.h"
#include "Pg/board/PgParentLink.h"
#include "Pg/board/PgPointIFBase.h"
#include "Pg/board/PgPtOnCircleIF.h"
#include "Pg/PgRounding.h"
#include "framework/ObjCreate.h"
#include "mathkit/DPoint.h"
#include "mathkit/GeoMath.h"
#include "mathkit/HitTest.h"
#include "platform/base/Array.h"
#include "platform/base/Exception.h"

IMPLEMENT_DYNCREATE(CPgCircleIFBase, CPgInterface)

namespace pg_circle {

constexpr WORD kCentreClass = 10101;
constexpr WORD kRadiusPointClass = 10104;
constexpr WORD kSegmentClass = 10203;
constexpr int kDefaultRadius = 15;
constexpr int kRadiusPointOffset = 1000;
constexpr int kPartTolerance = 51;

} // namespace pg_circle

// Gives null for a null handle, for a handle without an implementation and for an element that is
// no circle, so one test of the result covers all three.
CPgCircleIFBase* PgCircleOf(const CPgBase* pHandle)
{
    return pHandle != nullptr ? dynamic_cast<CPgCircleIFBase*>(pHandle->GetImpl()) : nullptr;
}

CPgCircleIFBase::~CPgCircleIFBase()
{
    // Only the radius parts are destroyed here. The centre may belong to another element, so a
    // kind that owns its centre has to delete it before this destructor drops the pointer.
    DeleteRadiusParts();
    m_pCentre = nullptr;
}

// ---- Parts

CPgPointIFBase* CPgCircleIFBase::PointOf(CPgBase* pHandle)
{
    return PgPointOf(pHandle);
}

// Without a centre the answer is the origin, which a caller can't tell from a centre that really
// lies at 0, 0.
POINT CPgCircleIFBase::GetCentrePos() const
{
    const CPgPointIFBase* pCentre = PointOf(m_pCentre);
    return pCentre != nullptr ? pCentre->Pos() : POINT{0, 0};
}

// A missing radius point is answered with the centre, so two missing points count as coinciding
// and UpdateArcModeFromRadiusPoints sees a distance of 0.
POINT* CPgCircleIFBase::GetFirstRadiusPoint(POINT* pOut) const
{
    const CPgPointIFBase* pPoint = PointOf(m_pFirstRadiusPoint);
    *pOut = pPoint != nullptr ? pPoint->Pos() : GetCentrePos();
    return pOut;
}

POINT* CPgCircleIFBase::GetSecondRadiusPoint(POINT* pOut) const
{
    const CPgPointIFBase* pPoint = PointOf(m_pSecondRadiusPoint);
    *pOut = pPoint != nullptr ? pPoint->Pos() : GetCentrePos();
    return pOut;
}

void CPgCircleIFBase::DeleteRadiusParts()
{
    // The segments go before the points they end on. Each pointer is cleared as its object goes,
    // so a second call does nothing.
    for (CPgBase** ppHandle : {&m_pFirstRadiusSegment, &m_pSecondRadiusSegment, &m_pFirstRadiusPoint, &m_pSecondRadiusPoint}) {
        if (*ppHandle != nullptr)
            DestroyDrawableObject(*ppHandle);
        *ppHandle = nullptr;
    }
}

// The centre must exist and stand in its place before this runs, since the points are set out from
// it and both segments take it as their first end. If a creation fails, the parts already made
// stay in their members, where the next DeleteRadiusParts finds them.
void CPgCircleIFBase::CreateRadiusParts()
{
    using namespace pg_circle;
    DeleteRadiusParts();
    CPtrArray arrCircle;
    arrCircle.Add(GetHandle());
    PgCreateParams point;
    point.wImplClass = kRadiusPointClass;
    point.nOption = 0;
    point.pParents = &arrCircle;
    const POINT c = GetCentrePos();
    point.ptClick = POINT{c.x + kRadiusPointOffset, c.y};
    for (CPgBase** ppHandle : {&m_pFirstRadiusPoint, &m_pSecondRadiusPoint}) {
        *ppHandle = CreatePgObjectFromParams(&point, 0, GetDocument(), GetHandle());
        if (*ppHandle == nullptr)
            AfxThrowMemoryException();
        auto* pPoint = dynamic_cast<CPgPtOnCircleIF*>((*ppHandle)->GetImpl());
        pPoint->SetRadius(0);
        // Both points start at the same angle of 45 degrees, so they coincide and the new circle
        // is a full one until they are dragged apart. Recompute then moves each point from the
        // provisional click position to the place its angle gives.
        pPoint->SetAngle(std::numbers::pi * 0.25);
        pPoint->Recompute();
    }
    // This table copies the point handles, so it can be built only after the loop above has
    // created them.
    const std::pair<CPgBase**, CPgBase*> segments[2] = {{&m_pFirstRadiusSegment, m_pFirstRadiusPoint},
                                                        {&m_pSecondRadiusSegment, m_pSecondRadiusPoint}};
    for (const auto& [ppSegment, pEnd] : segments) {
        CPtrArray arrEnds;
        arrEnds.Add(m_pCentre);
        arrEnds.Add(pEnd);
        PgCreateParams segment;
        segment.wImplClass = kSegmentClass;
        segment.pParents = &arrEnds;
        *ppSegment = CreatePgObjectFromParams(&segment, 0, GetDocument(), GetHandle());
        if (*ppSegment == nullptr)
            AfxThrowMemoryException();
    }
}

// Meant only for kinds that own their centre: on a linked centre it would destroy an object that
// belongs to another element.
void CPgCircleIFBase::DeleteOwnedCentre()
{
    if (m_pCentre != nullptr)
        DestroyDrawableObject(m_pCentre);
    m_pCentre = nullptr;
}

void CPgCircleIFBase::CreateOwnedCentre(BOOL bFromParams)
{
    DeleteOwnedCentre();
    if (bFromParams) {
        PgCreateParams params;
        params.wImplClass = pg_circle::kCentreClass;
        m_pCentre = CreatePgObjectFromParams(&params, 0, GetDocument(), GetHandle());
    } else {
        // Made without creation parameters, for a centre whose state is still to be filled in.
        m_pCentre = CreatePgObject(pg_circle::kCentreClass, 0, GetDocument(), GetHandle());
    }
    if (m_pCentre == nullptr)
        AfxThrowMemoryException();
}

// Unlike CreateRadiusParts, this gives the parts no parents, angle or position. The ties to the
// circle and the centre come from BindRadiusParts, which has to follow.
void CPgCircleIFBase::CreateEmptyRadiusParts()
{
    using namespace pg_circle;
    DeleteRadiusParts();
    const std::pair<CPgBase**, WORD> parts[4] = {{&m_pFirstRadiusPoint, kRadiusPointClass},
                                                 {&m_pSecondRadiusPoint, kRadiusPointClass},
                                                 {&m_pFirstRadiusSegment, kSegmentClass},
                                                 {&m_pSecondRadiusSegment, kSegmentClass}};
    for (const auto& [ppHandle, wClass] : parts) {
        *ppHandle = CreatePgObject(wClass, 0, GetDocument(), GetHandle());
        if (*ppHandle == nullptr)
            AfxThrowMemoryException();
    }
}

void CPgCircleIFBase::BindRadiusParts()
{
    for (CPgBase* pHandle : {m_pFirstRadiusPoint, m_pSecondRadiusPoint}) {
        if (auto* pPoint = pHandle != nullptr ? dynamic_cast<CPgPtOnCircleIF*>(pHandle->GetImpl()) : nullptr)
            pPoint->BindPath(GetHandle());
    }
    // The points need just the circle, so they are bound even without a centre; the segments then
    // stay untied, as one of their ends is missing.
    if (m_pCentre == nullptr)
        return;
    const std::pair<CPgBase*, CPgBase*> segments[2] = {{m_pFirstRadiusSegment, m_pFirstRadiusPoint},
                                                       {m_pSecondRadiusSegment, m_pSecondRadiusPoint}};
    for (const auto& [pSegment, pEnd] : segments) {
        if (auto* pLine = pSegment != nullptr ? dynamic_cast<CPgDepend2PtLineIF*>(pSegment->GetImpl()) : nullptr)
            pLine->BindEnds(m_pCentre, pEnd);
    }
}

void CPgCircleIFBase::RecomputeRadiusParts()
{
    // The points come before the segments: a segment computed first would still end at the old
    // position of its point.
    for (CPgBase* pHandle : {m_pFirstRadiusPoint, m_pSecondRadiusPoint, m_pFirstRadiusSegment, m_pSecondRadiusSegment}) {
        if (pHandle != nullptr && pHandle->GetImpl() != nullptr)
            pHandle->GetImpl()->Recompute();
    }
}

void CPgCircleIFBase::UpdateRadiusPointAngles()
{
    for (CPgBase* pHandle : {m_pFirstRadiusPoint, m_pSecondRadiusPoint}) {
        if (CPgPointIFBase* pPoint = PointOf(pHandle)) {
            pPoint->UpdateAngle();
            // The angle was read at this circle's present turn, which the point must not add
            // again when the circle recomputes.
            pPoint->SetRotation(GetRotation());
        }
    }
}

// Switches between the full circle and the arc by the distance of the two points, with 1 mm as the
// limit. A distance exactly at the limit changes nothing. A sector whose points are apart stays a
// sector; once they come closer than the limit, it turns full like an arc, and moving them apart
// again gives an arc, not a sector.
void CPgCircleIFBase::UpdateArcModeFromRadiusPoints()
{
    POINT a, b;
    GetFirstRadiusPoint(&a);
    GetSecondRadiusPoint(&b);
    const int d = static_cast<int>(std::hypot(static_cast<double>(a.x) - b.x, static_cast<double>(a.y) - b.y));
    const int t = HundredthsMmToDocUnits(100);
    if (m_nArcMode == kPgArcFull && d > t)
        m_nArcMode = kPgArcOnly;
    else if (m_nArcMode != kPgArcFull && d < t)
        m_nArcMode = kPgArcFull;
}

void CPgCircleIFBase::CollectSubObjects(std::vector<CPgBase*>* pHandles)
{
    for (CPgBase* pHandle : {m_pCentre, m_pFirstRadiusPoint, m_pSecondRadiusPoint, m_pFirstRadiusSegment, m_pSecondRadiusSegment}) {
        if (pHandle != nullptr)
            pHandles->push_back(pHandle);
    }
}

// ---- Construction and geometry

void CPgCircleIFBase::InitFromParams(const PgCreateParams* pParams)
{
    CPgInterface::InitFromParams(pParams);
    // The pointer is cleared without deleting anything, so a kind must create or link its centre
    // after this call, not before.
    m_pCentre = nullptr;
    m_nRadius = pg_circle::kDefaultRadius;
}

BOOL CPgCircleIFBase::OwnerDependsOn(LONG nId) const
{
    return PgOwnerDependsOn(this, nId);
}

BOOL CPgCircleIFBase::DependsOn(LONG nId) const
{
    // The two segments aren't compared, so the id of a segment alone is no dependency here, though
    // FindSubObjectById does find it.
    for (const CPgBase* pHandle : {m_pCentre, m_pFirstRadiusPoint, m_pSecondRadiusPoint}) {
        if (pHandle != nullptr && pHandle->GetObjectId() == nId)
            return TRUE;
    }
    return OwnerDependsOn(nId);
}

// The radius is taken as it stands. A kind that derives it from other elements has to set it
// before this call, because the radius points are placed with it.
void CPgCircleIFBase::Recompute()
{
    RecomputeRadiusParts();
    RecomputeBoundRect();
    ResetRefPoint();
}

// Accepts the corners in any order and fits a square of the shorter side at the top left. Corners
// 100, 50 and 0, 0 give the square from 0, 0 to 50, 50 and a radius of 25; an odd side loses half
// a unit in the integer division.
void CPgCircleIFBase::SetShapeRect(int x1, int y1, int x2, int y2)
{
    RECT rc = {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
    const LONG nSide = std::min(rc.right - rc.left, rc.bottom - rc.top);
    rc.right = rc.left + nSide;
    rc.bottom = rc.top + nSide;
    if (CPgPointIFBase* pCentre = PointOf(m_pCentre))
        pCentre->SetPos(PgMid(rc.left, rc.right), PgMid(rc.top, rc.bottom));
    m_nRadius = (rc.bottom - rc.top) / 2;
    RecomputeBoundRect();
    // The qualified name runs this class's version even where a kind overrides Recompute, so the
    // radius just set isn't derived anew.
    CPgCircleIFBase::Recompute();
}

RECT* CPgCircleIFBase::ComputeExtent(RECT* pOut)
{
    const POINT c = GetCentrePos();
    // The radius can be negative, which would swap the sides of the rectangle, so its size alone
    // is used.
    const LONG r = std::abs(m_nRadius);
    *pOut = RECT{PgClampCoordinate(c.x - r), PgClampCoordinate(c.y - r), PgClampCoordinate(c.x + r),
                 PgClampCoordinate(c.y + r)};
    // The marker of the centre can reach beyond a very small circle, so its rectangle is joined
    // in.
    if (m_pCentre != nullptr && m_pCentre->GetImpl() != nullptr) {
        RECT rcCentre;
        m_pCentre->GetImpl()->GetBoundRect(&rcCentre);
        UnionRectSkipEmpty(pOut, &rcCentre);
    }
    return pOut;
}

// Gives the square inscribed in the circle that fills the bounding rectangle, so it depends on
// m_rcBound being current and not on the radius. A half width h of 1000 gives corners 707 from the
// middle, as cos 45° is about 0.7071.
RECT* CPgCircleIFBase::GetShapeRect(RECT* pOut) const
{
    const double dPi = 4.0 * std::atan(1.0);
    const LONG h = (m_rcBound.right - m_rcBound.left) / 2;
    const LONG cx = PgMid(m_rcBound.left, m_rcBound.right);
    const LONG cy = PgMid(m_rcBound.top, m_rcBound.bottom);
    const LONG dx = static_cast<LONG>(std::cos(dPi / 4.0) * h);
    const LONG dy = static_cast<LONG>(std::sin(dPi / 4.0) * h);
    *pOut = RECT{cx - dx, cy - dy, cx + dx, cy + dy};
    return pOut;
}

// Compares centre and radius exactly, without tolerance, and leaves the arc mode out: a sector
// equals the full circle it is cut from.
BOOL CPgCircleIFBase::IsSameGeometry(CPgBase* pOther) const
{
    const CPgCircleIFBase* pCircle = PgCircleOf(pOther);
    if (pCircle == nullptr)
        return FALSE;
    const POINT a = GetCentrePos();
    const POINT b = pCircle->GetCentrePos();
    return a.x == b.x && a.y == b.y && m_nRadius == pCircle->m_nRadius;
}

void CPgCircleIFBase::CopyAttributesFrom(const CPgInterface* pOther, BOOL bStyleOnly)
{
    CPgInterface::CopyAttributesFrom(pOther, bStyleOnly);
    const auto* pCircle = dynamic_cast<const CPgCircleIFBase*>(pOther);
    if (pCircle == nullptr)
        return;
    const std::pair<CPgBase*, CPgBase*> parts[5] = {{m_pCentre, pCircle->m_pCentre},
                                                    {m_pFirstRadiusPoint, pCircle->m_pFirstRadiusPoint},
                                                    {m_pSecondRadiusPoint, pCircle->m_pSecondRadiusPoint},
                                                    {m_pFirstRadiusSegment, pCircle->m_pFirstRadiusSegment},
                                                    {m_pSecondRadiusSegment, pCircle->m_pSecondRadiusSegment}};
    for (const auto& [pMine, pTheirs] : parts) {
        // Two circles can share one linked centre, and copying an object onto itself is skipped.
        if (pMine != nullptr && pTheirs != nullptr && pMine != pTheirs && pMine->GetImpl() != nullptr &&
            pTheirs->GetImpl() != nullptr)
            pMine->GetImpl()->CopyAttributesFrom(pTheirs->GetImpl(), bStyleOnly);
    }
    if (!bStyleOnly) {
        m_nRadius = pCircle->m_nRadius;
        m_nArcMode = pCircle->m_nArcMode;
    }
}

// Copies positions, angles and turn together and ends with the bounding rectangle instead of a
// full recompute, so the radius points keep the exact positions they were given.
void CPgCircleIFBase::CopyCircleFrom(const CPgCircleIFBase* pOther)
{
    const std::pair<CPgBase*, CPgBase*> points[3] = {{m_pCentre, pOther->m_pCentre},
                                                     {m_pFirstRadiusPoint, pOther->m_pFirstRadiusPoint},
                                                     {m_pSecondRadiusPoint, pOther->m_pSecondRadiusPoint}};
    for (const auto& [pMine, pTheirs] : points) {
        CPgPointIFBase* pTo = PointOf(pMine);
        const CPgPointIFBase* pFrom = PointOf(pTheirs);
        if (pTo != nullptr && pFrom != nullptr)
            pTo->SetPos(pFrom->Pos().x, pFrom->Pos().y);
    }
    // A radius point is placed from its angle when the circle recomputes: it takes the angle
    // and the turn it last saw, so that it stays where it was copied to.
    for (const auto& [pMine, pTheirs] : {points[1], points[2]}) {
        auto* pTo = pMine != nullptr ? dynamic_cast<CPgPtOnCircleIF*>(pMine->GetImpl()) : nullptr;
        const auto* pFrom = pTheirs != nullptr ? dynamic_cast<const CPgPtOnCircleIF*>(pTheirs->GetImpl()) : nullptr;
        if (pTo != nullptr && pFrom != nullptr) {
            pTo->SetAngle(pFrom->GetAngle());
            pTo->SetRotation(pFrom->GetRotation());
        }
    }
    for (CPgBase* pSegment : {m_pFirstRadiusSegment, m_pSecondRadiusSegment}) {
        if (pSegment != nullptr && pSegment->GetImpl() != nullptr)
            pSegment->GetImpl()->RecomputeBoundRect();
    }
    m_nRadius = pOther->m_nRadius;
    m_nArcMode = pOther->m_nArcMode;
    SetRotation(pOther->GetRotation());
    RecomputeBoundRect();
}

void CPgCircleIFBase::ScaleAbout(POINT ptCentre, double dFactor)
{
    for (CPgBase* pPart : {m_pCentre, m_pFirstRadiusPoint, m_pSecondRadiusPoint}) {
        CPgPointIFBase* pPoint = PointOf(pPart);
        if (pPoint == nullptr)
            continue;
        DPOINT pt;
        InterpolatePoint(&pt, PgToDouble(ptCentre), PgToDouble(pPoint->Pos()), dFactor);
        pPoint->SetPos(PgToDocument(pt.x), PgToDocument(pt.y));
    }
    // The segments' rectangles depend on their end points, so they are renewed once these have
    // moved.
    for (CPgBase* pSegment : {m_pFirstRadiusSegment, m_pSecondRadiusSegment}) {
        if (pSegment != nullptr && pSegment->GetImpl() != nullptr)
            pSegment->GetImpl()->RecomputeBoundRect();
    }
    // The radius stays positive under a negative factor: 15 scaled by -2 gives 30, while the
    // points change sides. The cap of 1e9 comes before the cast, because converting a double too
    // large for LONG is undefined.
    m_nRadius = PgClampCoordinate(static_cast<LONG>(std::fmin(std::fabs(dFactor * m_nRadius), 1e9)));
    // The radius points keep their angles: read them back from the mapped positions, so that a
    // map through the point turns the arc with it at the next recompute.
    UpdateRadiusPointAngles();
    RecomputeBoundRect();
}

CPgBase* CPgCircleIFBase::FindSubObjectAt(POINT pt)
{
    // Points are tried before segments, since a segment ends on its points and would otherwise
    // hide them. Anything else gives the circle's own handle, with no test that the position lies
    // on the curve.
    for (CPgBase* pHandle : {m_pCentre, m_pFirstRadiusPoint, m_pSecondRadiusPoint}) {
        const CPgPointIFBase* pPoint = PointOf(pHandle);
        if (pPoint != nullptr && IsPointNearPoint(pPoint->Pos(), pt, 2 * pPoint->GetRadius(), pg_circle::kPartTolerance))
            return pHandle;
    }
    if (m_nArcMode == kPgArcSector) {
        for (CPgBase* pSegment : {m_pFirstRadiusSegment, m_pSecondRadiusSegment}) {
            if (pSegment != nullptr && pSegment->GetImpl() != nullptr && pSegment->GetImpl()->HitTest(pt, 0, 0) == -1)
                return pSegment;
        }
    }
    return GetHandle();
}

CPgBase* CPgCircleIFBase::FindSubObjectById(LONG nId)
{
    for (CPgBase* pHandle : {m_pCentre, m_pFirstRadiusPoint, m_pSecondRadiusPoint, m_pFirstRadiusSegment, m_pSecondRadiusSegment}) {
        if (pHandle != nullptr && pHandle->GetObjectId() == nId)
            return pHandle;
    }
    // An unknown id also gives the circle itself, so a result that isn't null doesn't prove that a
    // part matched.
    return GetHandle();
}
