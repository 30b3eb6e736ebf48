/*
 * Keeps a circle tangent to a parent circle, inside or outside it, by storing the ratio of the two
 * radii and the direction from the parent's centre to its own. Each time the parent changes,
 * Recompute derives the radius from the ratio, the centre distance from both radii and the
 * centre's position from distance and direction. The circle owns its centre, a point on a virtual
 * circle around the parent's centre, which can also be moved by itself. A cached copy of the
 * centre's position tells such a move from a change of the parent, so code that places the centre
 * must refresh the cache before the next Recompute.
 */
#include "Pg/curves/PgCircleIOCircleIF.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgDragRecord.h"
#include "Pg/board/PgPtOnCircleIF.h"
#include "Pg/PgRounding.h"
#include "framework/ObjCreate.h"
#include "mathkit/DPoint.h"
#include "mathkit/GeoMath.h"
#include "mathkit/HitTest.h"
#include "mathkit/RectHandles.h"
#include "platform/base/Array.h"
#include "platform/base/Exception.h"
#include "platform/base/Resource.h"
#include "text/FieldInfo.h"

IMPLEMENT_DYNCREATE(CPgCircleIOCircleIF, CPgCircleIFBase)

namespace pg_tangent_circle {

constexpr UINT kIdsTangentCircle = 35786;
constexpr WORD kCentreClass = 10104;
constexpr WORD kFixedCircleMode = 1;
constexpr int kAimOffset = 100;
constexpr double kNewShare = 0.333;
constexpr double kOutsideCentreShare = 1.333;
constexpr int kCurveTolerance = 43;
constexpr int kPointTolerance = 51;

const StringTableEntry kStrings[] = {
    {kIdsTangentCircle, u"圆的内切圆或者外切圆"},
};

// The ratio a new circle has, for a parent whose radius gives none.
double DefaultRatio(short nOption)
{
    // Matches the shares InitFromParams uses: 0.333 outside and 0.667 inside. It serves a parent
    // of radius 0, where the ratio cannot be divided out.
    return nOption == kPgTangentOutside ? kNewShare : 1.0 - kNewShare;
}

int LineWidth(const LineAttr* pStyle)
{
    // Capped while still unsigned, so a huge stored width cannot turn negative in the cast to int.
    return static_cast<int>(std::min<DWORD>(pStyle->nWidth, 100000));
}

} // namespace pg_tangent_circle

LUMORA_REGISTER_STRINGS(pg_tangent_circle::kStrings);

CPgCircleIOCircleIF::~CPgCircleIOCircleIF()
{
    DeleteCentre();
}

// ---- The owned centre

CPgPtOnCircleIF* CPgCircleIOCircleIF::CentrePoint() const
{
    // Null when there is no centre, or when its implementation is of another class; callers
    // outside construction test for it.
    return m_pCentre != nullptr ? dynamic_cast<CPgPtOnCircleIF*>(m_pCentre->GetImpl()) : nullptr;
}

void CPgCircleIOCircleIF::DeleteCentre()
{
    if (m_pCentre != nullptr)
        DestroyDrawableObject(m_pCentre);
    m_pCentre = nullptr;
}

void CPgCircleIOCircleIF::CreateEmptyCentre()
{
    DeleteCentre();
    m_pCentre = CreatePgObject(pg_tangent_circle::kCentreClass, 0, GetDocument(), GetHandle());
    if (m_pCentre == nullptr || CentrePoint() == nullptr)
        AfxThrowMemoryException();
}

// The centre is built with this circle, not the parent circle, as its parent object; the parent's
// centre and radius go in as plain values. It throws unless a usable centre results, so
// InitFromParams can use CentrePoint() untested.
void CPgCircleIOCircleIF::CreateCentre(POINT ptParentCentre, int nParentRadius)
{
    using namespace pg_tangent_circle;
    DeleteCentre();
    CPtrArray arrOwn;
    arrOwn.Add(GetHandle());
    PgCreateParams params;
    params.wImplClass = kCentreClass;
    params.nOption = kFixedCircleMode;
    params.nSecond = nParentRadius;
    params.ptClick = ptParentCentre;
    params.ptSecond = POINT{ptParentCentre.x + kAimOffset, ptParentCentre.y};
    params.pParents = &arrOwn;
    m_pCentre = CreatePgObjectFromParams(&params, 0, GetDocument(), GetHandle());
    if (m_pCentre == nullptr || CentrePoint() == nullptr)
        AfxThrowMemoryException();
}

// Leaves both outputs untouched when there is no parent circle, so callers must preset them or
// test the result. The radius is handed out without its sign.
BOOL CPgCircleIOCircleIF::ReadParent(POINT* pCentre, int* pRadius) const
{
    const CPgCircleIFBase* pParent = PgCircleOf(m_parent.pHandle);
    if (pParent == nullptr)
        return FALSE;
    *pCentre = pParent->GetCentrePos();
    *pRadius = std::abs(pParent->GetRadius());
    return TRUE;
}

// The centre distance that makes the circles touch. For a parent radius of 1000, a radius of 333
// outside gives 1333 and a radius of 667 inside gives 333. The sum is formed in long long so that
// it cannot overflow before it is clamped.
int CPgCircleIOCircleIF::DistanceFor(int nParentRadius, int nRadius) const
{
    const long long d = IsOutside() ? static_cast<long long>(nParentRadius) + nRadius
                                    : std::llabs(static_cast<long long>(nParentRadius) - nRadius);
    return PgClampCoordinate(PgSaturate(d));
}

// Puts the centre at m_nDistance from the parent's centre in the direction m_dAngle, and gives the
// point the same circle and angle so that both descriptions agree. It does not refresh the cached
// centre; that is left to the caller.
void CPgCircleIOCircleIF::PlaceCentre(POINT ptParentCentre)
{
    CPgPtOnCircleIF* pCentre = CentrePoint();
    if (pCentre == nullptr)
        return;
    DPOINT pt;
    PointAtAngle(&pt, PgToDouble(ptParentCentre), static_cast<double>(static_cast<unsigned>(m_nDistance)), m_dAngle);
    pCentre->SetPos(PgToDocument(pt.x), PgToDocument(pt.y));
    pCentre->RecomputeBoundRect();
    pCentre->SetVirtualCircle(ptParentCentre, m_nDistance);
    pCentre->SetAngle(m_dAngle);
    pCentre->RecomputeBoundRect();
}

void CPgCircleIOCircleIF::CacheCentre()
{
    m_ptCachedCentre = GetCentrePos();
}

// ---- Construction and geometry

void CPgCircleIOCircleIF::InitFromParams(const PgCreateParams* pParams)
{
    using namespace pg_tangent_circle;
    CPgBase* pParent = PgParentAt(pParams, 0);
    CPgCircleIFBase::InitFromParams(pParams);
    m_nOption = pParams->nOption == kPgTangentOutside ? kPgTangentOutside : kPgTangentInside;
    m_parent.Set(pParent);
    POINT c = {0, 0};
    int R = 0;
    (void)ReadParent(&c, &R);
    CreateCentre(c, R);
    POINT ptCentre = {0, 0};
    // A click that gives no usable circle falls through to the default placement below.
    const BOOL bDrawn = DrawnPlacement(pParams, c, R, &ptCentre, &m_nRadius);
    if (!bDrawn) {
        // With R = 1000, u is 333: inside, the centre lies 333 to the right with radius 667;
        // outside, it lies 1333 to the right with radius 333. Either way the circles touch.
        const int u = RoundToInt(kNewShare * R);
        ptCentre = POINT{c.x + u, c.y};
        m_nRadius = R - u;
        if (IsOutside()) {
            ptCentre.x = PgClampCoordinate(PgSaturate(c.x + static_cast<long long>(RoundToInt(kOutsideCentreShare * R))));
            m_nRadius = u;
        }
    }
    CPgPtOnCircleIF* pCentre = CentrePoint();
    pCentre->SetPos(ptCentre.x, ptCentre.y);
    m_nDistance = static_cast<int>(PointDistance(c, ptCentre));
    pCentre->SetVirtualCircle(c, m_nDistance);
    pCentre->UpdateAngle();
    // The default placement lies straight to the right of the parent's centre, hence angle 0.
    m_dAngle = bDrawn ? LineAngle(c, ptCentre) : 0.0;
    CacheCentre();
    m_dRatio = R != 0 ? static_cast<double>(m_nRadius) / R : DefaultRatio(m_nOption);
    SetEditMode3(TRUE);
    SetSelectState(0, TRUE);
    SetRotatable(TRUE);
    SetRefPointMovable(FALSE);
    RecomputeBoundRect();
    ResetRefPoint();
    CreateRadiusParts();
}

// Takes the click as the new centre and the gap from there to the parent's rim as the radius. With
// a parent radius of 1000, a click 400 from its centre gives 600 inside, and one at 1400 gives 400
// outside. A click on the wrong side of the rim makes the radius negative and is refused, with the
// outputs untouched.
BOOL CPgCircleIOCircleIF::DrawnPlacement(const PgCreateParams* pParams, POINT ptParentCentre, int nParentRadius,
                                          POINT* pCentre, int* pRadius) const
{
    if (pParams->nThird != kPgDrawnByDragging)
        return FALSE;
    const double d = PointDistance(ptParentCentre, pParams->ptClick);
    // Outside, the centre lies beyond the parent's rim; inside, within it but off its centre.
    const double dRadius = IsOutside() ? d - nParentRadius : nParentRadius - d;
    if (!std::isfinite(dRadius) || dRadius < 1.0 || d < 1.0)
        return FALSE;
    *pCentre = pParams->ptClick;
    *pRadius = PgClampCoordinate(RoundToInt(dRadius));
    return TRUE;
}

BOOL CPgCircleIOCircleIF::DependsOn(LONG nId) const
{
    if (m_parent.IsOrBuiltOn(nId))
        return TRUE;
    if (m_pCentre != nullptr && m_pCentre->GetObjectId() == nId)
        return TRUE;
    return OwnerDependsOn(nId);
}

void CPgCircleIOCircleIF::Recompute()
{
    POINT c;
    int R = 0;
    if (ReadParent(&c, &R)) {
        const POINT ptCentre = GetCentrePos();
        // An unmoved centre means that the parent may have changed, so everything is derived
        // again. With ratio 0.5 and a parent grown to 1500, an inside circle gets radius 750 and
        // distance 750.
        if (ptCentre.x == m_ptCachedCentre.x && ptCentre.y == m_ptCachedCentre.y) {
            m_nRadius = PgClampCoordinate(RoundToInt(R * m_dRatio));
            m_nDistance = DistanceFor(R, m_nRadius);
            PlaceCentre(c);
        } else {
            // The centre was dragged by itself along its circle: only the direction changes.
            m_dAngle = LineAngle(c, ptCentre);
        }
    }
    CacheCentre();
    CPgCircleIFBase::Recompute();
}

BOOL CPgCircleIOCircleIF::ResolveParents()
{
    const BOOL bResolved = m_parent.Resolve(GetBoard());
    if (CPgPtOnCircleIF* pCentre = CentrePoint())
        pCentre->BindPath(GetHandle());
    BindRadiusParts();
    // The centre as it now stands becomes the reference; otherwise the next Recompute could take
    // it for a dragged one and skip the radius.
    CacheCentre();
    return bResolved;
}

void CPgCircleIOCircleIF::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_tangent_circle::kIdsTangentCircle);
}

// ---- Hit test and drags

void CPgCircleIOCircleIF::GetHitCorners(POINT pOut[4]) const
{
    RECT rcHit;
    GetHitRect(&rcHit);
    // Only the squares' centres count, so their size does not matter here.
    RECT squares[4];
    GetRectCornerRects(rcHit, squares, 0, 0);
    for (int i = 0; i < 4; ++i)
        pOut[i] = POINT{(squares[i].left + squares[i].right) / 2, (squares[i].top + squares[i].bottom) / 2};
}

int CPgCircleIOCircleIF::CornerNear(POINT pt) const
{
    POINT corners[4];
    GetHitCorners(corners);
    for (int i = 0; i < 4; ++i) {
        if (IsPointNearPoint(corners[i], pt, 0, pg_tangent_circle::kPointTolerance))
            return i;
    }
    return -1;
}

// Two corners are picked because they come in pairs. With the parent's centre at 0,0 and an inside
// circle of radius 700 around 300,0, the left corners are about 806 away and the right ones about
// 1220, so the left pair resizes.
BOOL CPgCircleIOCircleIF::IsActiveCorner(int nCorner, POINT ptParentCentre) const
{
    POINT corners[4];
    GetHitCorners(corners);
    int distances[4];
    for (int i = 0; i < 4; ++i)
        distances[i] = static_cast<int>(std::fmin(PointDistance(corners[i], ptParentCentre), 2e9));
    // Inside the parent the corners toward its centre resize; outside, the ones away from it.
    const int a = IsOutside() ? IndexOfMaximum(distances, 4) : IndexOfMinimum(distances, 4);
    const int b = IsOutside() ? IndexOfSecondMaximum(distances, 4) : IndexOfSecondMinimum(distances, 4);
    return nCorner == a || nCorner == b;
}

// The order decides what wins where targets overlap: rotation, radius points, the curve, the
// centre, then the corners. The base test runs first and has already set the hit code that the
// radius point check reads.
int CPgCircleIOCircleIF::HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond)
{
    using namespace pg_tangent_circle;
    const int nBase = CPgCircleIFBase::HitTest(pt, lFirst, lSecond);
    if (nBase == kPgHitMiss)
        return SetHitCode(0);
    if (nBase == kPgHitRotation)
        return SetHitCode(kPgHitRotation);
    if (RadiusPartForHit(GetHitCode()) != nullptr)
        return kPgHitHandle;
    if (HitTestArc(GetCentrePos(), pt, m_nRadius, TRUE, 0, 0, LineWidth(&m_lineStyle), kCurveTolerance))
        return SetHitCode(-1);
    if (const CPgPtOnCircleIF* pCentre = CentrePoint();
        pCentre != nullptr && IsPointNearPoint(pCentre->Pos(), pt, pCentre->GetRadius(), kPointTolerance)) {
        SetHitCode(kPgCircleHitCentre);
        return kPgHitHandle;
    }
    const int nCorner = CornerNear(pt);
    POINT c;
    int R = 0;
    if (nCorner < 0 || !ReadParent(&c, &R))
        return SetHitCode(0);
    // A corner that does not resize gets the same code as the curve, -1.
    if (!IsActiveCorner(nCorner, c))
        return SetHitCode(-1);
    SetHitCode(kPgTangentCornerCodes[nCorner]);
    return kPgHitHandle;
}

void CPgCircleIOCircleIF::BeginReshape(PgDragRecord* pRecord)
{
    if (RadiusPartForHit(pRecord->nHitCode) != nullptr) {
        CPgCircleIFBase::BeginReshape(pRecord);
        return;
    }
    // The circle's own square: the bounding rectangle's margin would grow it at every drag.
    const POINT c = GetCentrePos();
    m_rcSaved = RECT{c.x - m_nRadius, c.y - m_nRadius, c.x + m_nRadius, c.y + m_nRadius};
}

void CPgCircleIOCircleIF::ResizeByCorner(PgDragRecord* pRecord)
{
    POINT c;
    int R = 0;
    if (!ReadParent(&c, &R))
        return;
    // Each step starts again from the square saved in BeginReshape, because szTotal is applied to
    // that square as a whole; resizing the current circle would add up the offsets.
    RECT rc = m_rcSaved;
    ResizeRectByHandleWithRatio(&rc, pRecord->nHitCode, pRecord->szTotal.cx, pRecord->szTotal.cy, 1.0);
    // Dragging a corner past the opposite side turns the rectangle over, and the saved square is
    // used instead.
    if (rc.left >= rc.right || rc.top > rc.bottom)
        rc = m_rcSaved;
    const long long nWidth = static_cast<long long>(rc.right) - rc.left;
    // Inside, the circle cannot outgrow the parent: the step is refused.
    if (!IsOutside() && nWidth > 2LL * R)
        return;
    m_nRadius = PgClampCoordinate(PgSaturate(nWidth / 2));
    m_nDistance = DistanceFor(R, m_nRadius);
    PlaceCentre(c);
    // The centre has just been moved from here, so without this the next Recompute would take it
    // for a drag of the centre alone.
    CacheCentre();
    if (R != 0)
        m_dRatio = static_cast<double>(m_nRadius) / R;
}

void CPgCircleIOCircleIF::ReshapeStep(PgDragRecord* pRecord)
{
    POINT c;
    int R = 0;
    if (RadiusPartForHit(pRecord->nHitCode) != nullptr) {
        CPgCircleIFBase::ReshapeStep(pRecord);
    } else if (pRecord->nHitCode == kPgCircleHitCentre) {
        if (ReadParent(&c, &R)) {
            m_dAngle = LineAngle(c, pRecord->ptCurrent);
            PlaceCentre(c);
        }
    } else {
        ResizeByCorner(pRecord);
    }
    // The base version is called on purpose: this class's Recompute compares the centre with the
    // cache, which a centre drag leaves old until EndReshape.
    CPgCircleIFBase::Recompute();
    RecomputeBoundRect();
}

void CPgCircleIOCircleIF::EndReshape(PgDragRecord* pRecord)
{
    if (RadiusPartForHit(pRecord->nHitCode) != nullptr) {
        CPgCircleIFBase::EndReshape(pRecord);
        RecomputeBoundRect();
        return;
    }
    // Ends the drag for the cache as well: from here on the placed centre counts as unmoved, and
    // changes of the parent rescale the circle again.
    CacheCentre();
    ResetRefPoint();
    CPgCircleIFBase::Recompute();
    RecomputeBoundRect();
}
