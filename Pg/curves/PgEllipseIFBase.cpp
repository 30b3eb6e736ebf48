/*
 * Holds an ellipse as an unturned frame plus a rotation, and owns the point and segment objects
 * that go with it. The frame and the four turned corners describe the same rectangle, so a change
 * to one must be carried to the other by CornersFromShapeRect or ShapeRectFromCorners. Recompute
 * then places the parts, the centre and the bounds. New ellipses get fully built parts, while the
 * empty ones need BindSubObjects to tie them to the curve and to each other. Points on the curve
 * are placed by angle, which is why copying carries angles as well as positions.
 */
#include "Pg/curves/PgEllipseIFBase.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgDepend2PtLineIF.h"
#include "Pg/board/PgParentLink.h"
#include "Pg/board/PgPointIFBase.h"
#include "Pg/board/PgPtOnCircleIF.h"
#include "framework/ObjCreate.h"
#include "mathkit/ArcBezier.h"
#include "mathkit/GeoMath.h"
#include "mathkit/HitTest.h"
#include "platform/base/Array.h"
#include "platform/base/Exception.h"

IMPLEMENT_DYNCREATE(CPgEllipseIFBase, CPgInterface)

namespace pg_ellipse {

constexpr WORD kCentreClass = 10101;
constexpr WORD kOnCurveClass = 10104;
constexpr WORD kSegmentClass = 10203;
constexpr LONG kOnEllipseOption = 2;
constexpr int kStartOffset = 1000;
constexpr int kPartTolerance = 51;
constexpr int kFullTurn = 36000;
// Vertices 0 and 1 are the ends of one axis, 2 and 3 those of the other, so each pair differs by
// pi.
constexpr double kVertexAngles[4] = {0.0, std::numbers::pi, std::numbers::pi * 1.5, std::numbers::pi / 2.0};

int Reduced(int nAngle)
{
    nAngle %= kFullTurn;
    return nAngle < 0 ? nAngle + kFullTurn : nAngle;
}

} // namespace pg_ellipse

// Null for a null handle and for an object of another class, so callers can test the result alone.
CPgEllipseIFBase* PgEllipseOf(const CPgBase* pHandle)
{
    return pHandle != nullptr ? dynamic_cast<CPgEllipseIFBase*>(pHandle->GetImpl()) : nullptr;
}

CPgEllipseIFBase::CPgEllipseIFBase()
{
    m_secondLineStyle.byDashType = kPgEllipseSecondDash;
}

CPgEllipseIFBase::~CPgEllipseIFBase()
{
    // The centre is destroyed here because DeleteSubObjects leaves it standing.
    if (m_pCentre != nullptr)
        DestroyDrawableObject(m_pCentre);
    m_pCentre = nullptr;
    DeleteSubObjects();
}

// ---- Parts

CPgPointIFBase* CPgEllipseIFBase::PointOf(CPgBase* pHandle)
{
    return PgPointOf(pHandle);
}

CPgPtOnCircleIF* CPgEllipseIFBase::OnCurveOf(CPgBase* pHandle)
{
    return pHandle != nullptr ? dynamic_cast<CPgPtOnCircleIF*>(pHandle->GetImpl()) : nullptr;
}

// Prefers the centre object's position, which can differ from the frame's middle after the point
// was moved and before the next Recompute; the middle serves when there is no centre.
POINT CPgEllipseIFBase::GetCentrePos() const
{
    const CPgPointIFBase* pCentre = PointOf(m_pCentre);
    return pCentre != nullptr ? pCentre->Pos() : ShapeCentre();
}

POINT CPgEllipseIFBase::ShapeCentre() const
{
    return POINT{PgMid(m_rcShape.left, m_rcShape.right), PgMid(m_rcShape.top, m_rcShape.bottom)};
}

// The rotation with its sign turned, again within one full turn: 9000 gives 27000 and 0 stays 0.
int CPgEllipseIFBase::DrawingAngle() const
{
    return pg_ellipse::Reduced(-pg_ellipse::Reduced(GetRotation()));
}

// The point is measured against the frame's middle and radii, so the frame must be up to date,
// while the corners play no part.
int CPgEllipseIFBase::AngleOfPoint(POINT pt) const
{
    const POINT c = ShapeCentre();
    return EllipseAngleOfPoint(RadiusX(), RadiusY(), DrawingAngle(), c.x, c.y, pt.x, pt.y);
}

void CPgEllipseIFBase::SetFrameCorners(const POINT* pCorners)
{
    std::copy(pCorners, pCorners + 4, m_ptCorners);
}

// Turns the frame's corners about its middle by the rotation. Frame and rotation must both be set
// before, since the corners are used for the bounds.
void CPgEllipseIFBase::CornersFromShapeRect()
{
    POINT corners[4];
    RectToCorners(corners, m_rcShape);
    const double dAngle = pg_ellipse::Reduced(GetRotation()) * std::numbers::pi / 18000.0;
    for (int i = 0; i < 4; ++i)
        RotatePointInt(&m_ptCorners[i], ShapeCentre(), corners[i], dAngle);
}

// The reverse of CornersFromShapeRect; the rotation is taken as given and is not worked out from
// the corners.
void CPgEllipseIFBase::ShapeRectFromCorners()
{
    if (pg_ellipse::Reduced(GetRotation()) == 0) {
        BoundingRectOfPoints(m_ptCorners, 4, &m_rcShape);
        return;
    }
    // Two opposite corners are enough: their midpoint is the centre, and turned back about it they
    // span the frame. At rotation 9000, corners (150,-50) and (50,150) have the centre (100,50)
    // and go back to (0,0) and (200,100), in either order.
    POINT c;
    MidpointRounded(&c, m_ptCorners[0], m_ptCorners[2]);
    const double dBack = -GetRotation() * std::numbers::pi / 18000.0;
    POINT a, b;
    RotatePointInt(&a, c, m_ptCorners[0], dBack);
    RotatePointInt(&b, c, m_ptCorners[2], dBack);
    // Sorted, because a drag across the opposite corner can swap the two.
    m_rcShape = RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// Leaves the centre alone, since CreateSubObjects calls this first and then uses the centre as an
// end of both segments. Each field is cleared, so a second call does nothing.
void CPgEllipseIFBase::DeleteSubObjects()
{
    for (CPgBase** ppHandle : {&m_pArcStart, &m_pArcEnd, &m_pSplit1, &m_pSplit2, &m_pFirstSegment, &m_pSecondSegment,
                               &m_pVertices[0], &m_pVertices[1], &m_pVertices[2], &m_pVertices[3]}) {
        if (*ppHandle != nullptr)
            DestroyDrawableObject(*ppHandle);
        *ppHandle = nullptr;
    }
}

// Replaces an existing centre. With TRUE the object is initialised from creation parameters, with
// FALSE it is made empty. Failure throws, so a normal return means there is a centre.
void CPgEllipseIFBase::CreateCentre(BOOL bFromParams)
{
    if (m_pCentre != nullptr)
        DestroyDrawableObject(m_pCentre);
    m_pCentre = nullptr;
    if (bFromParams) {
        PgCreateParams params;
        params.wImplClass = pg_ellipse::kCentreClass;
        params.nOption = 0;
        m_pCentre = CreatePgObjectFromParams(&params, 0, GetDocument(), GetHandle());
    } else {
        m_pCentre = CreatePgObject(pg_ellipse::kCentreClass, 0, GetDocument(), GetHandle());
    }
    if (m_pCentre == nullptr)
        AfxThrowMemoryException();
}

// Needs the centre to exist already. If a part cannot be made this throws, and the parts made so
// far stay in their fields, where DeleteSubObjects can reach them.
void CPgEllipseIFBase::CreateSubObjects()
{
    using namespace pg_ellipse;
    DeleteSubObjects();
    CPtrArray arrSelf;
    // The ellipse is the parent of its own points, which is how they come to lie on its curve.
    arrSelf.Add(GetHandle());
    PgCreateParams point;
    point.wImplClass = kOnCurveClass;
    point.nOption = kOnEllipseOption;
    point.pParents = &arrSelf;
    const POINT c = ShapeCentre();
    // A starting place to the right of the middle; arc ends and vertices get their angle
    // afterwards, the split points keep what this place gives them.
    point.ptClick = POINT{c.x + kStartOffset, c.y};
    auto make = [&](CPgBase** ppHandle) {
        *ppHandle = CreatePgObjectFromParams(&point, 0, GetDocument(), GetHandle());
        if (*ppHandle == nullptr)
            AfxThrowMemoryException();
    };
    for (CPgBase** ppHandle : {&m_pArcStart, &m_pArcEnd}) {
        make(ppHandle);
        // Both arc ends begin at the same angle, which is also that of vertex 3.
        if (CPgPtOnCircleIF* pPoint = OnCurveOf(*ppHandle))
            pPoint->SetAngle(std::numbers::pi / 2.0);
    }
    make(&m_pSplit1);
    make(&m_pSplit2);
    for (CPgBase* pHandle : {m_pArcStart, m_pArcEnd, m_pSplit1, m_pSplit2})
        PointOf(pHandle)->SetRadius(0);
    for (CPgBase*& pVertex : m_pVertices)
        make(&pVertex);
    for (int i = 0; i < 4; ++i) {
        CPgPtOnCircleIF* pVertex = OnCurveOf(m_pVertices[i]);
        pVertex->SetEditMode4(TRUE);
        pVertex->SetRadius(0);
        pVertex->SetAngle(kVertexAngles[i]);
    }
    // Made last, because each segment joins the centre to an arc end and takes both as parents.
    const std::pair<CPgBase**, CPgBase*> segments[2] = {{&m_pFirstSegment, m_pArcStart}, {&m_pSecondSegment, m_pArcEnd}};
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

// Makes the same ten parts without parents or angles. They are of no use to the geometry until
// their data is filled in and BindSubObjects has run.
void CPgEllipseIFBase::CreateEmptySubObjects()
{
    using namespace pg_ellipse;
    DeleteSubObjects();
    const std::pair<CPgBase**, WORD> parts[10] = {
        {&m_pArcStart, kOnCurveClass},    {&m_pArcEnd, kOnCurveClass},         {&m_pSplit1, kOnCurveClass},
        {&m_pSplit2, kOnCurveClass},      {&m_pFirstSegment, kSegmentClass},   {&m_pSecondSegment, kSegmentClass},
        {&m_pVertices[0], kOnCurveClass}, {&m_pVertices[1], kOnCurveClass},    {&m_pVertices[2], kOnCurveClass},
        {&m_pVertices[3], kOnCurveClass}};
    for (const auto& [ppHandle, wClass] : parts) {
        *ppHandle = CreatePgObject(wClass, 0, GetDocument(), GetHandle());
        if (*ppHandle == nullptr)
            AfxThrowMemoryException();
    }
}

// Ties the points to this ellipse as their path and each segment to the centre and its arc end.
// Handles that are null or of another class are passed over.
void CPgEllipseIFBase::BindSubObjects()
{
    for (CPgBase* pHandle : {m_pArcStart, m_pArcEnd, m_pSplit1, m_pSplit2, m_pVertices[0], m_pVertices[1],
                             m_pVertices[2], m_pVertices[3]}) {
        if (CPgPtOnCircleIF* pPoint = OnCurveOf(pHandle))
            pPoint->BindPath(GetHandle());
    }
    // The points are bound by now; the segments have no first end without a centre, so they are
    // left as they are.
    if (m_pCentre == nullptr)
        return;
    const std::pair<CPgBase*, CPgBase*> segments[2] = {{m_pFirstSegment, m_pArcStart}, {m_pSecondSegment, m_pArcEnd}};
    for (const auto& [pSegment, pEnd] : segments) {
        if (auto* pLine = pSegment != nullptr ? dynamic_cast<CPgDepend2PtLineIF*>(pSegment->GetImpl()) : nullptr)
            pLine->BindEnds(m_pCentre, pEnd);
    }
}

// Works through the list in the order given and skips parts without an implementation, so a partly
// built ellipse can be recomputed.
void CPgEllipseIFBase::RecomputePoints(std::initializer_list<CPgBase*> points)
{
    for (CPgBase* pHandle : points) {
        if (pHandle != nullptr && pHandle->GetImpl() != nullptr)
            pHandle->GetImpl()->Recompute();
    }
}

void CPgEllipseIFBase::RecomputeSubObjects()
{
    // The arc ends stand before the segments that end at them, so the segments see their new
    // places.
    RecomputePoints({m_pArcStart, m_pArcEnd, m_pSplit1, m_pSplit2, m_pFirstSegment, m_pSecondSegment, m_pVertices[0],
                     m_pVertices[1], m_pVertices[2], m_pVertices[3]});
}

// Sets the mode on the centre and all ten parts, where creation sets it on the centre and the
// vertices alone.
void CPgEllipseIFBase::LockSubObjects()
{
    for (CPgBase* pHandle : {m_pCentre, m_pArcStart, m_pArcEnd, m_pSplit1, m_pSplit2, m_pVertices[0], m_pVertices[1],
                             m_pVertices[2], m_pVertices[3], m_pFirstSegment, m_pSecondSegment}) {
        if (pHandle != nullptr && pHandle->GetImpl() != nullptr)
            pHandle->GetImpl()->SetEditMode4(TRUE);
    }
}

// Appends to the vector without clearing it, and leaves out missing parts, so a position in the
// list does not identify a part.
void CPgEllipseIFBase::CollectSubObjects(std::vector<CPgBase*>* pHandles)
{
    for (CPgBase* pHandle : {m_pCentre, m_pArcStart, m_pArcEnd, m_pSplit1, m_pSplit2, m_pFirstSegment,
                             m_pSecondSegment, m_pVertices[0], m_pVertices[1], m_pVertices[2], m_pVertices[3]}) {
        if (pHandle != nullptr)
            pHandles->push_back(pHandle);
    }
}

// ---- Construction and geometry

void CPgEllipseIFBase::InitFromParams(const PgCreateParams* pParams)
{
    CPgInterface::InitFromParams(pParams);
    // The centre has to come before CreateSubObjects, which builds the segments on it.
    CreateCentre(TRUE);
    PointOf(m_pCentre)->SetRadius(0);
    m_pCentre->GetImpl()->SetEditMode4(TRUE);
    SetRotation(0);
    ResetRefPoint();
    CreateSubObjects();
}

BOOL CPgEllipseIFBase::OwnerDependsOn(LONG nId) const
{
    return PgOwnerDependsOn(this, nId);
}

// The ids of the centre and both arc ends count as the ellipse's own; everything else is left to
// the owner's dependencies.
BOOL CPgEllipseIFBase::DependsOn(LONG nId) const
{
    for (const CPgBase* pHandle : {m_pCentre, m_pArcStart, m_pArcEnd}) {
        if (pHandle != nullptr && pHandle->GetObjectId() == nId)
            return TRUE;
    }
    return OwnerDependsOn(nId);
}

void CPgEllipseIFBase::Recompute()
{
    RecomputeSubObjects();
    if (CPgPointIFBase* pCentre = PointOf(m_pCentre)) {
        const POINT c = ShapeCentre();
        // The centre is not among the parts recomputed above, so it is set from the frame here.
        pCentre->SetPos(c.x, c.y);
    }
    RecomputeBoundRect();
    ResetRefPoint();
}

// Encloses the turned frame, not the curve, so the bounds can be larger than the ellipse. It reads
// the corners, which must therefore be current: a frame 200 by 100 turned by 9000 gives bounds 100
// by 200.
void CPgEllipseIFBase::RecomputeBoundRect()
{
    RECT rc;
    BoundingRectOfPoints(m_ptCorners, 4, &rc);
    SetBoundRect(rc.left, rc.top, rc.right, rc.bottom);
}

// Gives an upright rectangle inside the ellipse rather than its frame. The corners are first
// turned back about the reference point to get the unturned sides.
RECT* CPgEllipseIFBase::GetShapeRect(RECT* pOut) const
{
    POINT turned[4];
    POINT ref = m_ptRef;
    (void)RotatePointsInt(ref, m_ptCorners, DrawingAngle() * std::numbers::pi / 18000.0, turned, 4);
    const LONG left = std::min(turned[0].x, turned[2].x), right = std::max(turned[0].x, turned[2].x);
    const LONG top = std::min(turned[0].y, turned[2].y), bottom = std::max(turned[0].y, turned[2].y);
    // Half a side times sqrt(2) / 2 puts the rectangle's corners on the curve, since 0.5 + 0.5 = 1
    // in the ellipse's equation. An unturned frame 0, 0, 200, 100 gives half sides 70.7 and 35.4
    // and the result 29, 14, 170, 85.
    double t = std::sqrt(2.0) * ((right - left) * 0.5) * 0.5;
    double u = std::sqrt(2.0) * ((bottom - top) * 0.5) * 0.5;
    const int nTurn = pg_ellipse::Reduced(GetRotation()) % 18000;
    // Beyond 45 and up to 135 degrees the long axis is nearer to upright, so the half sides change
    // places: the same frame at 9000 gives 64, -20, 135, 120. Half turns are taken off first
    // because they leave the shape alone.
    if (nTurn >= 4501 && nTurn <= 13499)
        std::swap(t, u);
    const double cx = PgMid(left, right), cy = PgMid(top, bottom);
    *pOut = RECT{TruncToInt(cx - t), TruncToInt(cy - u), TruncToInt(cx + t), TruncToInt(cy + u)};
    return pOut;
}

// Compares centre, vertices by index, frame and rotation exactly. Ellipses that cover the same
// curve but differ by a half turn therefore count as different, and style and arc mode are not
// looked at.
BOOL CPgEllipseIFBase::IsSameGeometry(CPgBase* pOther) const
{
    const CPgEllipseIFBase* pEllipse = PgEllipseOf(pOther);
    if (pEllipse == nullptr || pEllipse->GetFamilyId() != kPgFamilyEllipse)
        return FALSE;
    auto samePos = [](CPgBase* a, CPgBase* b) {
        const CPgPointIFBase* pa = PointOf(a);
        const CPgPointIFBase* pb = PointOf(b);
        // A missing point on either side makes the two unequal.
        return pa != nullptr && pb != nullptr && pa->Pos().x == pb->Pos().x && pa->Pos().y == pb->Pos().y;
    };
    if (!samePos(m_pCentre, pEllipse->m_pCentre))
        return FALSE;
    for (int i = 0; i < 4; ++i) {
        if (!samePos(m_pVertices[i], pEllipse->m_pVertices[i]))
            return FALSE;
    }
    return EqualRect(&m_rcShape, &pEllipse->m_rcShape) && GetRotation() == pEllipse->GetRotation() ? TRUE : FALSE;
}

void CPgEllipseIFBase::CopyAttributesFrom(const CPgInterface* pOther, BOOL bStyleOnly)
{
    CPgInterface::CopyAttributesFrom(pOther, bStyleOnly);
    const auto* pEllipse = dynamic_cast<const CPgEllipseIFBase*>(pOther);
    if (pEllipse == nullptr)
        return;
    // Parts are paired by role. Missing ones are skipped, and so is a part paired with itself.
    auto copyPart = [bStyleOnly](CPgBase* pMine, CPgBase* pTheirs) {
        if (pMine != nullptr && pTheirs != nullptr && pMine != pTheirs && pMine->GetImpl() != nullptr &&
            pTheirs->GetImpl() != nullptr)
            pMine->GetImpl()->CopyAttributesFrom(pTheirs->GetImpl(), bStyleOnly);
    };
    copyPart(m_pCentre, pEllipse->m_pCentre);
    copyPart(m_pArcStart, pEllipse->m_pArcStart);
    copyPart(m_pArcEnd, pEllipse->m_pArcEnd);
    copyPart(m_pSplit1, pEllipse->m_pSplit1);
    copyPart(m_pSplit2, pEllipse->m_pSplit2);
    for (int i = 0; i < 4; ++i)
        copyPart(m_pVertices[i], pEllipse->m_pVertices[i]);
    // Frame and corners are copied together, so they still describe one rectangle; with bStyleOnly
    // neither is touched.
    if (!bStyleOnly) {
        m_rcShape = pEllipse->m_rcShape;
        m_rcSaved = pEllipse->m_rcSaved;
        m_rcSavedShape = pEllipse->m_rcSavedShape;
        SetFrameCorners(pEllipse->m_ptCorners);
        std::copy(pEllipse->m_ptSavedCorners, pEllipse->m_ptSavedCorners + 4, m_ptSavedCorners);
    }
    copyPart(m_pFirstSegment, pEllipse->m_pFirstSegment);
    copyPart(m_pSecondSegment, pEllipse->m_pSecondSegment);
    if (!bStyleOnly) {
        m_nArcMode = pEllipse->m_nArcMode;
        // The points on the curve are placed from their angles: they take the other's, so that
        // they stay where they were copied to.
        CopyOnCurveAngles(pEllipse);
    }
    m_secondLineStyle = pEllipse->m_secondLineStyle;
}

// Takes over geometry without styles, and pOther must not be null. Positions are set directly, so
// the parts need no Recompute to stand in the right place.
void CPgEllipseIFBase::CopyEllipseFrom(const CPgEllipseIFBase* pOther)
{
    const std::pair<CPgBase*, CPgBase*> points[9] = {
        {m_pCentre, pOther->m_pCentre},           {m_pArcStart, pOther->m_pArcStart},
        {m_pArcEnd, pOther->m_pArcEnd},           {m_pSplit1, pOther->m_pSplit1},
        {m_pSplit2, pOther->m_pSplit2},           {m_pVertices[0], pOther->m_pVertices[0]},
        {m_pVertices[1], pOther->m_pVertices[1]}, {m_pVertices[2], pOther->m_pVertices[2]},
        {m_pVertices[3], pOther->m_pVertices[3]}};
    for (const auto& [pMine, pTheirs] : points) {
        CPgPointIFBase* pTo = PointOf(pMine);
        const CPgPointIFBase* pFrom = PointOf(pTheirs);
        if (pTo != nullptr && pFrom != nullptr)
            pTo->SetPos(pFrom->Pos().x, pFrom->Pos().y);
    }
    // Without the angles the next Recompute would put the points back at their old places on the
    // curve.
    CopyOnCurveAngles(pOther);
    m_rcShape = pOther->m_rcShape;
    m_rcSaved = pOther->m_rcSaved;
    m_rcSavedShape = pOther->m_rcSavedShape;
    SetFrameCorners(pOther->m_ptCorners);
    std::copy(pOther->m_ptSavedCorners, pOther->m_ptSavedCorners + 4, m_ptSavedCorners);
    for (CPgBase* pSegment : {m_pFirstSegment, m_pSecondSegment}) {
        // The segments' ends have just moved with the points, so their bounds are renewed here.
        if (pSegment != nullptr && pSegment->GetImpl() != nullptr)
            pSegment->GetImpl()->RecomputeBoundRect();
    }
    m_nArcMode = pOther->m_nArcMode;
    SetRotation(pOther->GetRotation());
    RecomputeBoundRect();
}

// Covers the eight points on the curve; the centre has no angle and is not in the list.
void CPgEllipseIFBase::CopyOnCurveAngles(const CPgEllipseIFBase* pOther)
{
    const std::pair<CPgBase*, CPgBase*> points[8] = {
        {m_pArcStart, pOther->m_pArcStart},       {m_pArcEnd, pOther->m_pArcEnd},
        {m_pSplit1, pOther->m_pSplit1},           {m_pSplit2, pOther->m_pSplit2},
        {m_pVertices[0], pOther->m_pVertices[0]}, {m_pVertices[1], pOther->m_pVertices[1]},
        {m_pVertices[2], pOther->m_pVertices[2]}, {m_pVertices[3], pOther->m_pVertices[3]}};
    for (const auto& [pMine, pTheirs] : points) {
        CPgPtOnCircleIF* pTo = OnCurveOf(pMine);
        const CPgPtOnCircleIF* pFrom = OnCurveOf(pTheirs);
        if (pTo != nullptr && pFrom != nullptr)
            pTo->SetAngle(pFrom->GetAngle());
    }
}

// The first match in the list wins, so a vertex comes before an arc end at the same place, as
// vertex 3 does on a new ellipse. When no part is near, the ellipse's own handle is returned, so
// callers tell a part by comparing with it.
CPgBase* CPgEllipseIFBase::FindSubObjectAt(POINT pt)
{
    for (CPgBase* pHandle : {m_pVertices[0], m_pVertices[1], m_pVertices[2], m_pVertices[3], m_pCentre, m_pArcStart,
                             m_pArcEnd, m_pSplit1, m_pSplit2}) {
        const CPgPointIFBase* pPoint = PointOf(pHandle);
        // The reach grows with the point's radius, and the fixed tolerance still lets points of
        // radius 0 be found.
        if (pPoint != nullptr && IsPointNearPoint(pPoint->Pos(), pt, 2 * pPoint->GetRadius(), pg_ellipse::kPartTolerance))
            return pHandle;
    }
    // The two segments are tried in sector mode alone, and after the points, so an arc end wins
    // over the segment that ends there.
    if (m_nArcMode == kPgArcSector) {
        for (CPgBase* pSegment : {m_pFirstSegment, m_pSecondSegment}) {
            if (pSegment != nullptr && pSegment->GetImpl() != nullptr && pSegment->GetImpl()->HitTest(pt, 0, 0) == -1)
                return pSegment;
        }
    }
    return GetHandle();
}

// An id that belongs to no part gives the ellipse's own handle, not null, so a caller has to check
// the id of what it gets.
CPgBase* CPgEllipseIFBase::FindSubObjectById(LONG nId)
{
    for (CPgBase* pHandle : {m_pCentre, m_pArcStart, m_pArcEnd, m_pSplit1, m_pSplit2, m_pVertices[0], m_pVertices[1],
                             m_pVertices[2], m_pVertices[3], m_pFirstSegment, m_pSecondSegment}) {
        if (pHandle != nullptr && pHandle->GetObjectId() == nId)
            return pHandle;
    }
    return GetHandle();
}
