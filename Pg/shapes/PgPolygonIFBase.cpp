/*
 * Holds the shared behaviour of board polygons: a polygon owns one point object per vertex and one
 * line object per edge, and the vertices determine its shape. After vertices move,
 * RecomputeBoundRect has to run, since it refreshes both the rectangle and the edges. Drags work
 * from state saved at their start: SavePositions fills the saved vertices, box and ratio for
 * scaling and reshaping, BeginRotate the vertices alone. Hit testing, styles, captions and
 * measures walk the same two lists, in which edge k joins vertices k + 1 and k + 2.
 */
#include "Pg/shapes/PgPolygonIFBase.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgDepend2PtLineIF.h"
#include "Pg/board/PgDragRecord.h"
#include "Pg/board/PgParentLink.h"
#include "Pg/board/PgPointIF.h"
#include "Pg/PgRounding.h"
#include "framework/ObjCreate.h"
#include "mathkit/GeoMath.h"
#include "mathkit/HitTest.h"
#include "mathkit/RectHandles.h"
#include "platform/base/Array.h"
#include "platform/base/Exception.h"

IMPLEMENT_DYNCREATE(CPgPolygonIFBase, CPgInterface)

namespace pg_polygon {

constexpr WORD kVertexClass = 10101;
constexpr WORD kEdgeClass = 10203;
constexpr UINT kIdsDisplayName = 35794;
constexpr UINT kIdsFamilyName = 35732;
constexpr int kVertexTolerance = 51;
constexpr int kEdgeTolerance = 34;
constexpr int kFullTurn = 36000;
constexpr double kFarAway = 1e300;
constexpr int kClickSide = 200;   // 1/100 mm

int EdgeWidth(const CPgInterface* pEdge)
{
    // The cap is applied while the width is still unsigned, so a huge value cannot turn negative
    // in the cast.
    return static_cast<int>(std::min<DWORD>(pEdge->GetLineStyle()->nWidth, 100000));
}

} // namespace pg_polygon

// One anchor for the whole process, returned by reference so that callers assign to it; it holds
// where the current creation drag began.
POINT& PgCreateAnchor()
{
    static POINT s_pt = {0, 0};
    return s_pt;
}

POINT& PgCreateLastPoint()
{
    static POINT s_pt = {0, 0};
    return s_pt;
}

CPgPolygonIFBase* PgPolygonOf(const CPgBase* pHandle)
{
    return pHandle != nullptr ? dynamic_cast<CPgPolygonIFBase*>(pHandle->GetImpl()) : nullptr;
}

double PgEdgeParameter(POINT pt, POINT a, POINT b, double* pDistance)
{
    double t = 1.0;
    // The axis on which the edge runs farther gives the ratio, which avoids dividing by the
    // smaller difference. For a = (0, 0), b = (100, 20) and pt = (25, 40) the x axis gives t =
    // 0.25. Beyond the ends t falls below 0 or above 1; when a equals b it stays 1.
    if (std::llabs(static_cast<long long>(b.y) - a.y) < std::llabs(static_cast<long long>(b.x) - a.x)) {
        if (a.x != b.x)
            t = (static_cast<double>(a.x) - pt.x) / (static_cast<double>(a.x) - b.x);
    } else if (a.y != b.y) {
        t = (static_cast<double>(a.y) - pt.y) / (static_cast<double>(a.y) - b.y);
    }
    if (pDistance != nullptr) {
        DPOINT foot;
        PerpendicularFoot(&foot, PgToDouble(pt), PgToDouble(a), PgToDouble(b));
        *pDistance = PointDistance(foot, PgToDouble(pt));
    }
    return t;
}

CPgPolygonIFBase::CPgPolygonIFBase() = default;

CPgPolygonIFBase::~CPgPolygonIFBase()
{
    DeleteSubElements();
}

// ---- Vertices and edges

CPgPointIFBase* CPgPolygonIFBase::VertexPoint(int i) const
{
    return dynamic_cast<CPgPointIFBase*>(GetVertex(i)->GetImpl());
}

POINT CPgPolygonIFBase::VertexPos(int i) const
{
    const CPgPointIFBase* pPoint = VertexPoint(i);
    return pPoint != nullptr ? pPoint->Pos() : POINT{0, 0};
}

void CPgPolygonIFBase::SetVertexPos(int i, POINT pt)
{
    if (CPgPointIFBase* pPoint = VertexPoint(i))
        pPoint->SetPos(pt.x, pt.y);
}

int CPgPolygonIFBase::IndexOfVertex(const CPgBase* pHandle) const
{
    const auto it = std::find(m_arrVertices.begin(), m_arrVertices.end(), pHandle);
    return it != m_arrVertices.end() ? static_cast<int>(it - m_arrVertices.begin()) : -1;
}

void CPgPolygonIFBase::GetVertexPositions(POINT* pOut) const
{
    // The caller's array must have room for every vertex.
    for (int i = 0; i < GetVertexCount(); ++i)
        pOut[i] = VertexPos(i);
}

void CPgPolygonIFBase::CopyVertexPositionsFrom(const CPgPolygonIFBase* pOther)
{
    const int n = std::min(GetVertexCount(), pOther->GetVertexCount());
    for (int i = 0; i < n; ++i)
        SetVertexPos(i, pOther->VertexPos(i));
    RecomputeEdges();
    RecomputeBoundRect();
}

void CPgPolygonIFBase::LockEdges()
{
    for (CPgBase* pEdge : m_arrEdges)
        pEdge->GetImpl()->SetEditMode4(TRUE);
}

void CPgPolygonIFBase::ScaleVerticesAbout(POINT ptCentre, double dFactor)
{
    for (int i = 0; i < GetVertexCount(); ++i) {
        DPOINT pt;
        InterpolatePoint(&pt, PgToDouble(ptCentre), PgToDouble(VertexPos(i)), dFactor);
        SetVertexPos(i, PgToDocument(pt));
    }
    RecomputeEdges();
    RecomputeBoundRect();
}

void CPgPolygonIFBase::GetEdgeEnds(int k, POINT* pFirst, POINT* pSecond) const
{
    // In a triangle, edge k thus lies opposite vertex k: edge 0 joins vertices 1 and 2. The last
    // edge joins vertices 0 and 1 whatever the count. The count must not be 0, as it is the
    // divisor.
    const int n = GetVertexCount();
    *pFirst = VertexPos((k + 1) % n);
    *pSecond = VertexPos((k + 2) % n);
}

void CPgPolygonIFBase::LocateOnEdges(POINT pt, double* pT, int* pEdge) const
{
    using namespace pg_polygon;
    const int n = GetVertexCount();
    *pT = 1.0;
    *pEdge = 0;
    if (n == 0)
        return;
    // The first pass ranks the edges by distance to their endless lines, so the nearest line may
    // belong to an edge whose own span pt misses. On equal distances the lower index wins.
    double dBest = kFarAway;
    int nNearest = 0;
    for (int k = 0; k < n; ++k) {
        POINT a, b;
        GetEdgeEnds(k, &a, &b);
        DPOINT foot;
        PerpendicularFoot(&foot, PgToDouble(pt), PgToDouble(a), PgToDouble(b));
        const double d = PointDistance(PgToDouble(PgToDocument(foot)), PgToDouble(pt));
        if (d < dBest) {
            dBest = d;
            nNearest = k;
        }
    }
    double dBest2 = kFarAway;
    // The second pass takes only the nearest edge and the one before it, which ends where the
    // nearest starts, and accepts a candidate only if pt falls within its span.
    for (int c : {nNearest, nNearest == 0 ? n - 1 : nNearest - 1}) {
        POINT a, b;
        GetEdgeEnds(c, &a, &b);
        double d = 0.0;
        const double t = PgEdgeParameter(pt, a, b, &d);
        if (t >= 0.0 && t <= 1.0 && d < dBest2) {
            *pEdge = c;
            *pT = t;
            dBest2 = d;
        }
    }
    // No candidate was accepted, since dBest2 still has its start value; the answer is then the
    // start of the nearest edge.
    if (dBest2 > 1e299) {
        *pEdge = nNearest;
        *pT = 0.0;
    }
}

// ---- Sub-elements

void CPgPolygonIFBase::DeleteSubElements()
{
    // Edges go before vertices because they were bound to them as parents.
    for (std::vector<CPgBase*>* pList : {&m_arrEdges, &m_arrVertices}) {
        for (CPgBase* pHandle : *pList)
            DestroyDrawableObject(pHandle);
        pList->clear();
    }
}

// Replaces all vertices and edges by n new ones. With bFromParams the objects are initialised and
// the edges get their vertices as parents; without it they are made bare, and BindEdges can join
// them afterwards. A failed creation throws, and what was made up to then stays in the lists for
// DeleteSubElements.
void CPgPolygonIFBase::CreateSubElements(int n, BOOL bFromParams)
{
    using namespace pg_polygon;
    DeleteSubElements();
    m_arrVertices.reserve(static_cast<size_t>(n));
    m_arrEdges.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        PgCreateParams params;
        params.wImplClass = kVertexClass;
        CPgBase* pVertex = bFromParams ? CreatePgObjectFromParams(&params, 0, GetDocument(), GetHandle())
                                       : CreatePgObject(kVertexClass, 0, GetDocument(), GetHandle());
        if (pVertex == nullptr)
            AfxThrowMemoryException();
        m_arrVertices.push_back(pVertex);
        if (bFromParams)
            VertexPoint(i)->SetRadius(0);
    }
    for (int k = 0; k < n; ++k) {
        CPgBase* pEdge = nullptr;
        if (bFromParams) {
            CPtrArray arrParents;
            arrParents.Add(m_arrVertices[static_cast<size_t>((k + 1) % n)]);
            arrParents.Add(m_arrVertices[static_cast<size_t>((k + 2) % n)]);
            PgCreateParams params;
            params.wImplClass = kEdgeClass;
            params.pParents = &arrParents;
            pEdge = CreatePgObjectFromParams(&params, 0, GetDocument(), GetHandle());
        } else {
            pEdge = CreatePgObject(kEdgeClass, 0, GetDocument(), GetHandle());
        }
        if (pEdge == nullptr)
            AfxThrowMemoryException();
        m_arrEdges.push_back(pEdge);
        if (auto* pLine = dynamic_cast<CPgLineIFBase*>(pEdge->GetImpl()); pLine != nullptr && bFromParams) {
            pLine->StartArrow().byKind = 0;
            pLine->EndArrow().byKind = 0;
            pEdge->GetImpl()->Recompute();
        }
    }
    // Both buffers must match the vertex count, since GetVertexPositions writes straight into
    // them.
    m_arrSaved.assign(static_cast<size_t>(n), POINT{0, 0});
    m_arrScratch.assign(static_cast<size_t>(n), POINT{0, 0});
}

void CPgPolygonIFBase::BindEdges()
{
    const int n = GetVertexCount();
    for (int k = 0; k < n; ++k) {
        if (auto* pEdge = dynamic_cast<CPgDepend2PtLineIF*>(GetEdge(k)->GetImpl()))
            pEdge->BindEnds(GetVertex((k + 1) % n), GetVertex((k + 2) % n));
    }
}

void CPgPolygonIFBase::RecomputeEdges()
{
    for (CPgBase* pEdge : m_arrEdges)
        pEdge->GetImpl()->Recompute();
}

void CPgPolygonIFBase::SavePositions()
{
    GetVertexPositions(m_arrSaved.data());
    BoundingRectOfPoints(m_arrSaved.data(), GetVertexCount(), &m_rcSavedBox);
    const double dHeight = static_cast<double>(m_rcSavedBox.bottom) - m_rcSavedBox.top;
    m_dAspect = (static_cast<double>(m_rcSavedBox.right) - m_rcSavedBox.left) / dHeight;
    // A box without height keeps no ratio; its frame then scales by the width alone.
    if (!std::isfinite(m_dAspect))
        m_dAspect = 1.0;
}

// ---- Construction

BOOL CPgPolygonIFBase::IsBelowCreationSize() const
{
    // One short side is enough: a long flat drag below 2 mm in height is treated like a click.
    const int nMin = HundredthsMmToDocUnits(pg_polygon::kClickSide);
    return m_rcBound.right - m_rcBound.left < nMin || m_rcBound.bottom - m_rcBound.top < nMin;
}

void CPgPolygonIFBase::EndCreationDrag(int nDefaultWidth, int nDefaultHeight, UINT nFlags)
{
    RecomputeBoundRect();
    if (IsBelowCreationSize()) {
        const POINT ptAnchor = PgCreateAnchor();
        // The virtual call lets the derived shape lay itself out as a real drag to that point
        // would.
        OnCreateDrag(ptAnchor.x + HundredthsMmToDocUnits(nDefaultWidth), ptAnchor.y + HundredthsMmToDocUnits(nDefaultHeight),
                     nFlags);
    }
    RecomputeBoundRect();
    ResetRefPoint();
}

void CPgPolygonIFBase::InitFromParams(const PgCreateParams* pParams)
{
    CPgInterface::InitFromParams(pParams);
    const int n = pParams != nullptr ? static_cast<int>(pParams->nClassWord) : 0;
    // The range is checked before any vertex is made, so a bad count throws without leaving a
    // partial polygon.
    if (n < kPgPolygonMinVertices || n > kPgPolygonMaxVertices)
        AfxThrowInvalidArgException();
    CreateSubElements(n, TRUE);
    SetSelectState(0, TRUE);
    SetEditMode1(TRUE);
    SetRotatable(TRUE);
    SetRefPointMovable(TRUE);
    RecomputeBoundRect();
    ResetRefPoint();
}

void CPgPolygonIFBase::InitFourVertices(const PgCreateParams* pParams)
{
    PgCreateParams params = pParams != nullptr ? *pParams : PgCreateParams{};
    params.nClassWord = 4;
    // The qualified name bypasses the virtual call, so that an override of InitFromParams may use
    // this method without calling itself. The caller's record stays unchanged because the count
    // goes into a copy.
    CPgPolygonIFBase::InitFromParams(&params);
}

void CPgPolygonIFBase::PlaceFourthVertex()
{
    if (GetVertexCount() != 4)
        return;
    POINT m;
    MidpointRounded(&m, VertexPos(0), VertexPos(2));
    const POINT v1 = VertexPos(1);
    // The diagonals of a parallelogram halve each other, so vertex 3 is vertex 1 mirrored in the
    // middle of the other diagonal: (0, 0), (100, 0), (120, 50) give the middle (60, 25) and
    // vertex 3 at (20, 50). The 64-bit arithmetic cannot overflow before PgSaturate limits the
    // result.
    SetVertexPos(3, POINT{PgSaturate(2LL * m.x - v1.x), PgSaturate(2LL * m.y - v1.y)});
    RecomputeBoundRect();
}

int CPgPolygonIFBase::StartCreationOnAnchor(int x, int y)
{
    PgCreateAnchor() = PgCreateLastPoint() = POINT{x, y};
    for (int i = 0; i < GetVertexCount(); ++i)
        SetVertexPos(i, POINT{x, y});
    RecomputeBoundRect();
    DrawOutlineOnTracker();
    return 1;
}

BOOL CPgPolygonIFBase::DependsOn(LONG nId) const
{
    for (const CPgBase* pVertex : m_arrVertices) {
        if (pVertex->GetObjectId() == nId)
            return TRUE;
    }
    return PgOwnerDependsOn(this, nId);
}

void CPgPolygonIFBase::ResetRefPoint()
{
    if (m_arrVertices.empty())
        return;
    GetVertexPositions(m_arrScratch.data());
    CentroidOfPoints(&m_ptRef, m_arrScratch.data(), GetVertexCount());
}

void CPgPolygonIFBase::RecomputeBoundRect()
{
    if (m_arrVertices.empty())
        return;
    RECT rc;
    GetVertexPositions(m_arrScratch.data());
    BoundingRectOfPoints(m_arrScratch.data(), GetVertexCount(), &rc);
    SetShapeRect(rc.left, rc.top, rc.right, rc.bottom);
    RecomputeEdges();
}

RECT* CPgPolygonIFBase::ComputeExtent(RECT* pOut)
{
    *pOut = m_rcBound;
    return pOut;
}

BOOL CPgPolygonIFBase::IsSameGeometry(CPgBase* pOther) const
{
    const CPgPolygonIFBase* pPolygon = PgPolygonOf(pOther);
    if (pPolygon == nullptr || pPolygon->GetFamilyId() != kPgPolygonFamily || pPolygon->GetVertexCount() != GetVertexCount())
        return FALSE;
    // Vertices are compared index by index, so the same outline numbered from another corner does
    // not count as the same.
    for (int i = 0; i < GetVertexCount(); ++i) {
        if (!VertexPoint(i)->IsSameGeometry(pPolygon->GetVertex(i)))
            return FALSE;
    }
    return TRUE;
}

void CPgPolygonIFBase::CopyAttributesFrom(const CPgInterface* pOther, BOOL bStyleOnly)
{
    CPgInterface::CopyAttributesFrom(pOther, bStyleOnly);
    const auto* pPolygon = dynamic_cast<const CPgPolygonIFBase*>(pOther);
    if (pPolygon == nullptr)
        return;
    // The counts match wherever the program copies; a mismatch copies what both have.
    const int n = std::min(GetVertexCount(), pPolygon->GetVertexCount());
    for (int i = 0; i < n; ++i) {
        GetVertex(i)->GetImpl()->CopyAttributesFrom(pPolygon->GetVertex(i)->GetImpl(), bStyleOnly);
        GetEdge(i)->GetImpl()->CopyAttributesFrom(pPolygon->GetEdge(i)->GetImpl(), bStyleOnly);
    }
    BindEdges();
}

void CPgPolygonIFBase::CollectSubObjects(std::vector<CPgBase*>* pHandles)
{
    pHandles->insert(pHandles->end(), m_arrVertices.begin(), m_arrVertices.end());
}

CPgBase* CPgPolygonIFBase::FindSubObjectAt(POINT pt)
{
    using namespace pg_polygon;
    // Vertices come before edges, because at a corner pt is near both and the vertex must stay
    // reachable. When neither is near, the polygon's own handle is returned.
    for (int i = 0; i < GetVertexCount(); ++i) {
        if (IsPointNearPoint(VertexPos(i), pt, 2 * VertexPoint(i)->GetRadius(), kVertexTolerance))
            return GetVertex(i);
    }
    for (int k = 0; k < GetVertexCount(); ++k) {
        POINT a, b;
        GetEdgeEnds(k, &a, &b);
        if (IsPointNearSegment(a, b, pt, EdgeWidth(GetEdge(k)->GetImpl()), kEdgeTolerance))
            return GetEdge(k);
    }
    return GetHandle();
}

CPgBase* CPgPolygonIFBase::FindSubObjectById(LONG nId)
{
    for (const std::vector<CPgBase*>* pList : {&m_arrVertices, &m_arrEdges}) {
        for (CPgBase* pHandle : *pList) {
            if (pHandle->GetObjectId() == nId)
                return pHandle;
        }
    }
    // An unknown id also ends here, so the result does not tell whether it was found.
    return GetHandle();
}

void CPgPolygonIFBase::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_polygon::kIdsDisplayName);
}

void CPgPolygonIFBase::GetCaption(CString& strOut) const
{
    CaptionFromVertexLabels(pg_polygon::kIdsFamilyName, strOut);
}

void CPgPolygonIFBase::CaptionFromVertexLabels(UINT nSignId, CString& strOut) const
{
    // A label of the polygon's own wins. Otherwise the sign is followed by the vertex labels in
    // order, such as the sign and then ABC; a vertex without a label adds nothing.
    if (GetLabelText(strOut) != nullptr && !strOut.IsEmpty())
        return;
    strOut.LoadString(nSignId);
    for (int i = 0; i < GetVertexCount(); ++i) {
        CString strVertex;
        if (GetVertex(i)->GetImpl()->GetLabelText(strVertex) != nullptr)
            strOut += strVertex;
    }
}

// ---- Measures

double CPgPolygonIFBase::GetPerimeter() const
{
    double dSum = 0.0;
    for (const CPgBase* pEdge : m_arrEdges)
        dSum += pEdge->GetImpl()->GetLength();
    return dSum;
}

BOOL CPgPolygonIFBase::ComputeArea(double* pOut) const
{
    const int n = GetVertexCount();
    if (n > 4)
        return FALSE;
    // TRUE without writing the output: GetArea then returns the 0 it started with.
    if (n < 3)
        return TRUE;
    if (n == 3) {
        const double a = GetEdge(0)->GetImpl()->GetLength();
        const double b = GetEdge(1)->GetImpl()->GetLength();
        const double c = GetEdge(2)->GetImpl()->GetLength();
        // Heron's formula: sides 3, 4 and 5 give s = 6, e = 36 and the area 6. For a nearly flat
        // triangle rounding can push e below 0, which is taken as 0 before the root.
        const double s = (a + b + c) / 2.0;
        const double e = s * (s - a) * (s - b) * (s - c);
        *pOut = e < 0.0 ? 0.0 : std::sqrt(e);
        return TRUE;
    }
    DPOINT v[4];
    double d1 = 0.0, d2 = 0.0;
    const CPgCollect* pBoard = GetBoard();
    // A shown board measures in its axis units, a hidden one in millimetres; there the distances
    // are capped at 1e9 so that they fit the cast to int.
    if (pBoard != nullptr && pBoard->IsShown()) {
        for (int i = 0; i < 4; ++i)
            v[i] = pBoard->DocToAxis(VertexPos(i));
        d1 = PointDistance(v[0], v[2]);
        d2 = PointDistance(v[1], v[3]);
    } else {
        for (int i = 0; i < 4; ++i)
            v[i] = PgToDouble(VertexPos(i));
        d1 = LengthToHiMetric(static_cast<int>(std::fmin(PointDistance(v[0], v[2]), 1e9))) / 100.0;
        d2 = LengthToHiMetric(static_cast<int>(std::fmin(PointDistance(v[1], v[3]), 1e9))) / 100.0;
    }
    DPOINT x;
    IntersectLinesByPoints(&x, v[0], v[2], v[1], v[3]);
    // Half the product of the diagonals times the sine of the angle between them: diagonals 4 and
    // 6 with theta at 90 degrees give 12.
    const double theta = DirectionAngle(x, v[1]) - DirectionAngle(x, v[0]);
    *pOut = d1 * d2 * std::sin(theta) / 2.0;
    return TRUE;
}

double CPgPolygonIFBase::GetArea() const
{
    double dArea = 0.0;
    return ComputeArea(&dArea) ? dArea : 0.0;
}

void CPgPolygonIFBase::MirrorInto(int nMode, CPgBase* pMirror, CPgBase* pTarget, BOOL bKeepStyles)
{
    CPgPolygonIFBase* pTargetPolygon = PgPolygonOf(pTarget);
    if (pTargetPolygon == nullptr)
        return;
    const int n = std::min(GetVertexCount(), pTargetPolygon->GetVertexCount());
    for (int i = 0; i < n; ++i)
        VertexPoint(i)->MirrorInto(nMode, pMirror, pTargetPolygon->GetVertex(i), bKeepStyles);
    if (!bKeepStyles) {
        for (int k = 0; k < n; ++k) {
            CPgInterface* pFrom = GetEdge(k)->GetImpl();
            CPgInterface* pTo = pTargetPolygon->GetEdge(k)->GetImpl();
            *pTo->GetLineStyle() = *pFrom->GetLineStyle();
            pTo->SetFillStyle(pFrom->GetFillStyle());
        }
        pTargetPolygon->m_lineStyle = m_lineStyle;
        pTargetPolygon->m_fillStyle = m_fillStyle;
    }
    pTargetPolygon->RecomputeBoundRect();
}

// ---- Moving, scaling, reshaping, rotating

void CPgPolygonIFBase::PlaceScaledFromSaved(const RECT& rcFrom, const RECT& rcTo)
{
    using namespace pg_polygon;
    const double dFromWidth = static_cast<double>(rcFrom.right) - rcFrom.left;
    // A box without width gives no factor: the vertices stay.
    if (dFromWidth == 0.0)
        return;
    // The width alone gives the factor for both axes, so the shape keeps its proportions: from a
    // width of 200 to 300, s is 1.5 and a saved vertex 40 from the left edge lands 60 from the new
    // one. Reading m_arrSaved rather than the present places keeps repeated steps from adding up
    // rounding.
    const double s = (static_cast<double>(rcTo.right) - rcTo.left) / dFromWidth;
    for (int i = 0; i < GetVertexCount(); ++i) {
        const POINT& p = m_arrSaved[static_cast<size_t>(i)];
        const long long x = static_cast<long long>(rcTo.left) + RoundToInt(s * (static_cast<double>(p.x) - rcFrom.left));
        const long long y = static_cast<long long>(rcTo.top) + RoundToInt(s * (static_cast<double>(p.y) - rcFrom.top));
        SetVertexPos(i, POINT{PgSaturate(x), PgSaturate(y)});
    }
}

void CPgPolygonIFBase::ScaleByRects(const RECT& rcSource, const RECT& rcTarget)
{
    // Needs the positions saved beforehand, in the coordinates of rcSource.
    PlaceScaledFromSaved(rcSource, rcTarget);
    RecomputeBoundRect();
}

void CPgPolygonIFBase::EndScale()
{
    RecomputeBoundRect();
    ResetRefPoint();
}

void CPgPolygonIFBase::MoveStep(PgDragRecord* pRecord)
{
    for (int i = 0; i < GetVertexCount(); ++i)
        VertexPoint(i)->OffsetPos(pRecord->szStep.cx, pRecord->szStep.cy);
    RecomputeBoundRect();
    // The reference point is shifted, not reset to the centroid, so one placed elsewhere keeps its
    // place relative to the shape.
    m_ptRef = POINT{PgSaturate(static_cast<long long>(m_ptRef.x) + pRecord->szStep.cx),
                    PgSaturate(static_cast<long long>(m_ptRef.y) + pRecord->szStep.cy)};
}

void CPgPolygonIFBase::EndMove(PgDragRecord* /*pRecord*/)
{
    UpdateConstrainedPoints();
    RecomputeBoundRect();
}

void CPgPolygonIFBase::ReshapeStep(PgDragRecord* pRecord)
{
    const int h = GetHitCode();
    // A hit code below the vertex count means that this vertex is dragged, by the latest step
    // alone. Other codes go to the box resize, which starts from the saved box each time and
    // therefore takes the total movement, not the step.
    if (h >= 0 && h < GetVertexCount()) {
        VertexPoint(h)->OffsetPos(pRecord->szStep.cx, pRecord->szStep.cy);
        RecomputeBoundRect();
        return;
    }
    RECT rc = m_rcSavedBox;
    ResizeRectByHandleWithRatio(&rc, h, pRecord->szTotal.cx, pRecord->szTotal.cy, m_dAspect);
    PlaceScaledFromSaved(m_rcSavedBox, rc);
    RecomputeBoundRect();
}

void CPgPolygonIFBase::BeginRotate(PgDragRecord* /*pRecord*/)
{
    GetVertexPositions(m_arrSaved.data());
}

void CPgPolygonIFBase::RotateStep(PgDragRecord* pRecord)
{
    using namespace pg_polygon;
    for (int i = 0; i < GetVertexCount(); ++i) {
        POINT pt;
        // The total angle is applied to the saved places, so the corners do not drift over many
        // steps, while the stored rotation advances by the step.
        RotatePointInt(&pt, pRecord->ptCentre, m_arrSaved[static_cast<size_t>(i)], pRecord->dTotalAngle);
        SetVertexPos(i, pt);
    }
    // Radians become hundredths of a degree within one turn: -0.1 gives -572 and then 35428.
    int nStep = TruncToInt(pRecord->dStepAngle * 18000.0 / std::numbers::pi) % pg_polygon::kFullTurn;
    if (nStep < 0)
        nStep += pg_polygon::kFullTurn;
    SetRotation(GetRotation() + nStep);
    RecomputeBoundRect();
}

void CPgPolygonIFBase::EndRotate(PgDragRecord* /*pRecord*/)
{
    UpdateConstrainedPoints();
    RecomputeBoundRect();
}

// ---- Hit test

int CPgPolygonIFBase::HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond)
{
    using namespace pg_polygon;
    const int nBase = CPgInterface::HitTest(pt, lFirst, lSecond);
    if (nBase != kPgHitMiss)
        return nBase;
    RECT rcHit;
    GetHitRect(&rcHit);
    if (!::PtInRect(&rcHit, pt))
        return SetHitCode(kPgHitMiss);
    const int n = GetVertexCount();
    for (int i = 0; i < n; ++i) {
        if (IsPointNearPoint(VertexPos(i), pt, 2 * VertexPoint(i)->GetRadius(), kVertexTolerance)) {
            // The stored code is the index, which ReshapeStep reads to pick the vertex, while the
            // return value tells only the kind of hit.
            SetHitCode(i);
            return kPgHitHandle;
        }
    }
    for (int k = 0; k < n; ++k) {
        POINT a, b;
        GetEdgeEnds(k, &a, &b);
        if (IsPointNearSegment(a, b, pt, EdgeWidth(GetEdge(k)->GetImpl()), kEdgeTolerance)) {
            // Edge codes follow the vertex codes: in a polygon of 4 vertices, edge 2 stores 6.
            SetHitCode(n + k);
            return kPgHitInside;
        }
    }
    return SetHitCode(kPgHitMiss);
}

// ---- Styles

void CPgPolygonIFBase::SetStyles(const LineAttr* pLine, const SFillStyle* pFill)
{
    CPgInterface::SetStyles(pLine, pFill);
    // The edges are objects with styles of their own, so the polygon's must be passed on to them;
    // the vertices are not touched here.
    for (CPgBase* pEdge : m_arrEdges)
        pEdge->GetImpl()->SetStyles(pLine, pFill);
    RecomputeBoundRect();
}

void CPgPolygonIFBase::SetStyleItem(int nKind, const void* pValue)
{
    CPgInterface::SetStyleItem(nKind, pValue);
    // Unlike SetStyles, a single item goes to the vertices as well.
    for (const std::vector<CPgBase*>* pList : {&m_arrEdges, &m_arrVertices}) {
        for (CPgBase* pHandle : *pList)
            pHandle->GetImpl()->SetStyleItem(nKind, pValue);
    }
}
