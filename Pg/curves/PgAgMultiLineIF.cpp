// The polyline through points: its parts, their placement from axis coordinates, drawing, hit
// testing and styles.

#include "Pg/curves/PgAgMultiLineIF.h"

#include <algorithm>
#include <cmath>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgDepend2PtLineIF.h"
#include "Pg/board/PgPointIFBase.h"
#include "Pg/PgView.h"
#include "framework/ObjCreate.h"
#include "mathkit/GeoMath.h"
#include "mathkit/HitTest.h"
#include "platform/base/Array.h"
#include "platform/base/Exception.h"
#include "platform/gdi/DC.h"

IMPLEMENT_DYNCREATE(CPgAgMultiLineIF, CPgAgIFBase)

namespace pg_ag_multiline {

constexpr WORD kFreePointClass = 10101;
constexpr WORD kSegmentClass = 10203;
// Reach around a vertex and a segment, in the units of the positions VertexPos returns. The vertex
// reach is the larger one, which makes the ends easier to pick.
constexpr int kVertexTolerance = 51;
constexpr int kSegmentTolerance = 34;
// Device pixels to each side of the vertex, so a control box is 8 pixels wide.
constexpr int kControlHalf = 4;
// Axis units. These stand in whenever the caller's points are absent or their count is out of
// range.
constexpr DPOINT kDefaultVertices[] = {{0.0, 1.0}, {1.0, 2.0}, {11.0, 2.0}, {12.0, 1.0}};
constexpr int kDefaultCount = 4;

// Gives null when the implementation behind the handle is not a point, so callers test the result
// before using it.
CPgPointIFBase* PointOf(const CPgBase* pHandle)
{
    return dynamic_cast<CPgPointIFBase*>(PgImplOf(pHandle));
}

} // namespace pg_ag_multiline

CPgAgMultiLineIF::~CPgAgMultiLineIF()
{
    DeleteParts();
}

// Segments go before points because they are built on them. Clearing each list drops the dead
// handles, so a second call, such as the destructor's, finds nothing to destroy.
void CPgAgMultiLineIF::DeleteParts()
{
    for (std::vector<CPgBase*>* pList : {&m_arrSegmentHandles, &m_arrPointHandles}) {
        for (CPgBase* pHandle : *pList) {
            if (pHandle != nullptr)
                DestroyDrawableObject(pHandle);
        }
        pList->clear();
    }
}

// Fills the slots nFrom to nTo - 1, which must already exist. A handle is stored as soon as its
// point is made, so if a later creation throws, DeleteParts can still destroy the earlier ones.
void CPgAgMultiLineIF::CreatePoints(int nFrom, int nTo)
{
    for (int i = nFrom; i < nTo; ++i) {
        PgCreateParams params;
        params.wImplClass = pg_ag_multiline::kFreePointClass;
        CPgBase* pHandle = CreatePgObjectFromParams(&params, 0, GetDocument(), GetHandle());
        if (pHandle == nullptr)
            AfxThrowMemoryException();
        // Vertices start with radius 0; SetPointRadius changes that for all of them.
        if (CPgPointIFBase* pPoint = pg_ag_multiline::PointOf(pHandle))
            pPoint->SetRadius(0);
        m_arrPointHandles[static_cast<size_t>(i)] = pHandle;
    }
}

// Segment i joins points i and i + 1, so both points must have been created first.
void CPgAgMultiLineIF::CreateSegments(int nFrom, int nTo)
{
    // SetPoints passes the old capacity minus 1, which is -1 when there were no points yet; the
    // first segment is still number 0.
    for (int i = std::max(nFrom, 0); i < nTo; ++i) {
        CPtrArray arrEnds;
        arrEnds.Add(m_arrPointHandles[static_cast<size_t>(i)]);
        arrEnds.Add(m_arrPointHandles[static_cast<size_t>(i + 1)]);
        PgCreateParams params;
        params.wImplClass = pg_ag_multiline::kSegmentClass;
        params.pParents = &arrEnds;
        CPgBase* pHandle = CreatePgObjectFromParams(&params, 0, GetDocument(), GetHandle());
        if (pHandle == nullptr)
            AfxThrowMemoryException();
        if (auto* pLine = dynamic_cast<CPgLineIFBase*>(pHandle->GetImpl())) {
            pLine->StartArrow().byKind = 0;
            pLine->EndArrow().byKind = 0;
            // The line was computed while it was being created, with whatever arrows it had then,
            // so it is computed again now that both arrow kinds are 0.
            pLine->Recompute();
        }
        m_arrSegmentHandles[static_cast<size_t>(i)] = pHandle;
    }
}

// Makes parts with no positions and no links: a capacity of 4 gives 4 points and 3 segments. The
// segments do not know their ends until BindSegments runs. The counts and m_arrPoints are left
// alone, so the caller must make them match before Recompute indexes the lists by capacity.
void CPgAgMultiLineIF::CreateEmptyParts(int nCapacity)
{
    DeleteParts();
    m_arrPointHandles.assign(static_cast<size_t>(nCapacity), nullptr);
    m_arrSegmentHandles.assign(static_cast<size_t>(std::max(nCapacity - 1, 0)), nullptr);
    for (auto* pList : {&m_arrPointHandles, &m_arrSegmentHandles}) {
        const WORD wClass = pList == &m_arrPointHandles ? pg_ag_multiline::kFreePointClass : pg_ag_multiline::kSegmentClass;
        for (CPgBase*& pHandle : *pList) {
            pHandle = CreatePgObject(wClass, 0, GetDocument(), GetHandle());
            if (pHandle == nullptr)
                AfxThrowMemoryException();
        }
    }
}

// Links the segments made by CreateEmptyParts to their points by position in the lists. It needs
// one more point than there are segments, since segment i takes points i and i + 1.
void CPgAgMultiLineIF::BindSegments()
{
    for (size_t i = 0; i < m_arrSegmentHandles.size(); ++i) {
        if (auto* pLine = dynamic_cast<CPgDepend2PtLineIF*>(PgImplOf(m_arrSegmentHandles[i])))
            pLine->BindEnds(m_arrPointHandles[i], m_arrPointHandles[i + 1]);
    }
}

// Runs after creation and after each accepted SetPoints, so replacing the points also resets these
// flags.
void CPgAgMultiLineIF::SetEditFlags()
{
    SetSelectState(0, FALSE);
    SetSelectState(1, FALSE);
    SetEditMode1(FALSE);
    SetRotatable(FALSE);
    SetRefPointMovable(FALSE);
    SetEditMode4(TRUE);
}

void CPgAgMultiLineIF::InitFromParams(const PgCreateParams* pParams)
{
    using namespace pg_ag_multiline;
    // The vertices arrive as an array behind pExtra, with their number in nClassWord. pParams must
    // not be null here. The array stays the caller's and is copied further down.
    const auto* pGiven = static_cast<const DPOINT*>(pParams->pExtra);
    // Without an array the count becomes 0, which the range test below turns into the default
    // polyline.
    int nCount = pGiven != nullptr ? static_cast<int>(pParams->nClassWord) : 0;
    if (nCount < 2 || nCount > kMaxPointListPoints) {
        pGiven = kDefaultVertices;
        nCount = kDefaultCount;
    }
    m_nPointCount = nCount;
    m_nPointCapacity = nCount;
    CPgAgIFBase::InitFromParams(pParams);
    DeleteParts();
    m_arrPointHandles.assign(static_cast<size_t>(nCount), nullptr);
    m_arrSegmentHandles.assign(static_cast<size_t>(nCount - 1), nullptr);
    CreatePoints(0, nCount);
    CreateSegments(0, nCount - 1);
    SetEditFlags();
    // The coordinates must be in place before Recompute, which reads one for every point up to the
    // capacity.
    m_arrPoints.assign(pGiven, pGiven + nCount);
    Recompute();
}

void CPgAgMultiLineIF::SetPoints(const DPOINT* pPoints, int nCount)
{
    using namespace pg_ag_multiline;
    // A null array or a count of -1 leaves the curve unchanged, while any other count out of range
    // selects the default vertices.
    if (pPoints == nullptr || nCount == -1)
        return;
    if (nCount < 2 || nCount > kMaxPointListPoints) {
        pPoints = kDefaultVertices;
        nCount = kDefaultCount;
    }
    // Parts are added but never removed here. Going from 4 to 6 points creates points 4 and 5 and
    // segments 3 and 4, segment 3 joining the old last point to the first new one. Going back to 4
    // keeps the extra parts as spares, which drawing and hit testing pass over because they stop
    // at m_nPointCount.
    if (nCount > m_nPointCapacity) {
        const int nOld = m_nPointCapacity;
        m_arrPointHandles.resize(static_cast<size_t>(nCount), nullptr);
        m_arrSegmentHandles.resize(static_cast<size_t>(nCount - 1), nullptr);
        CreatePoints(nOld, nCount);
        CreateSegments(nOld - 1, nCount - 1);
        m_arrPoints.resize(static_cast<size_t>(nCount), DPOINT{0.0, 0.0});
        m_nPointCapacity = nCount;
    }
    m_nPointCount = nCount;
    SetEditFlags();
    // Only the first nCount entries are replaced; spare vertices keep their earlier coordinates.
    std::copy(pPoints, pPoints + nCount, m_arrPoints.begin());
    Recompute();
}

// The position is read from the point element, not from m_arrPoints, so it is in document units
// and current only after Recompute. A handle that is not a point gives (0, 0).
POINT CPgAgMultiLineIF::VertexPos(int i) const
{
    POINT pt = {0, 0};
    if (const CPgPointIFBase* pPoint = pg_ag_multiline::PointOf(m_arrPointHandles[static_cast<size_t>(i)]))
        pPoint->GetPos(&pt);
    return pt;
}

void CPgAgMultiLineIF::Recompute()
{
    CPgCollect* pBoard = GetBoard();
    // With no board there is no axis mapping, so the parts stay where they are.
    if (m_nPointCount < 2 || pBoard == nullptr)
        return;
    const POINT ptOrigin = pBoard->GetOriginPos();
    // Turns hundredths of a degree into radians and reverses the sign: a rotation of 9000 gives
    // -9000 * pi / 18000, about -1.571.
    const double dAngle = -GetNormalRotation() * 3.14159265358979323846 / 18000.0;
    // Goes up to the capacity, so spare points are placed as well and no segment is left with an
    // end that was never positioned.
    for (int i = 0; i < m_nPointCapacity; ++i) {
        POINT pt;
        RotatePointInt(&pt, ptOrigin, pBoard->AxisToDocumentRotated(m_arrPoints[static_cast<size_t>(i)]), dAngle);
        if (CPgPointIFBase* pPoint = pg_ag_multiline::PointOf(m_arrPointHandles[static_cast<size_t>(i)]))
            pPoint->SetPos(pt.x, pt.y);
    }
    // Segments take their ends from the points, so they follow only after all points have moved.
    for (CPgBase* pSegment : m_arrSegmentHandles) {
        if (CPgInterface* pImpl = PgImplOf(pSegment))
            pImpl->Recompute();
    }
    RecomputeBoundRect();
}

void CPgAgMultiLineIF::RecomputeBoundRect()
{
    // The rectangle may be asked for before the parts exist, when there is no first vertex to
    // start from.
    if (m_nPointCount < 1 || m_arrPointHandles.empty())
        return;
    const POINT first = VertexPos(0);
    RECT rc = {first.x, first.y, first.x, first.y};
    for (int i = 0; i < m_nPointCount; ++i) {
        const POINT pt = VertexPos(i);
        // Starts at the first vertex and grows with each one: (100, 300) and (250, 120) give left
        // 100, top 120, right 250, bottom 300. Spare points do not count.
        rc = RECT{std::min(rc.left, pt.x), std::min(rc.top, pt.y), std::max(rc.right, pt.x), std::max(rc.bottom, pt.y)};
    }
    SetShapeRect(rc.left, rc.top, rc.right, rc.bottom);
    for (CPgBase* pSegment : m_arrSegmentHandles) {
        if (CPgInterface* pImpl = PgImplOf(pSegment))
            pImpl->Recompute();
    }
}

// True for the curve's own points, and also for the element that owns the curve and whatever that
// one depends on.
BOOL CPgAgMultiLineIF::DependsOn(LONG nId) const
{
    for (CPgBase* pHandle : m_arrPointHandles) {
        if (pHandle != nullptr && pHandle->GetObjectId() == nId)
            return TRUE;
    }
    const auto* pOwner = dynamic_cast<const CPgBase*>(GetHandleOwner());
    // A curve that is its own owner stops here; otherwise the call below would come back to this
    // method without end.
    if (pOwner == nullptr || pOwner == GetHandle() || pOwner->GetImpl() == nullptr)
        return FALSE;
    return pOwner->GetObjectId() == nId || pOwner->GetImpl()->DependsOn(nId);
}

// ---- Hit testing and sub-objects

CPgBase* CPgAgMultiLineIF::FindSubObjectAt(POINT pt)
{
    using namespace pg_ag_multiline;
    // Points are tried before segments, because a segment also passes through its end points and
    // would otherwise hide them. Among overlapping parts of one kind the lowest index wins.
    for (int i = 0; i < m_nPointCount; ++i) {
        const CPgPointIFBase* pPoint = PointOf(m_arrPointHandles[static_cast<size_t>(i)]);
        const int nRadius = pPoint != nullptr ? pPoint->GetRadius() : 0;
        if (IsPointNearPoint(VertexPos(i), pt, 2 * nRadius, kVertexTolerance))
            return m_arrPointHandles[static_cast<size_t>(i)];
    }
    for (int i = 0; i + 1 < m_nPointCount; ++i) {
        const CPgInterface* pSegment = PgImplOf(m_arrSegmentHandles[static_cast<size_t>(i)]);
        const int nWidth = pSegment != nullptr ? static_cast<int>(pSegment->GetLineStyle()->nWidth) : 0;
        if (IsPointNearSegment(VertexPos(i), VertexPos(i + 1), pt, nWidth, kSegmentTolerance))
            return m_arrSegmentHandles[static_cast<size_t>(i)];
    }
    // The curve's own handle, not null, means that no part was hit; HitTest compares against it.
    return GetHandle();
}

CPgBase* CPgAgMultiLineIF::FindSubObjectById(LONG nId)
{
    for (const std::vector<CPgBase*>* pList : {&m_arrPointHandles, &m_arrSegmentHandles}) {
        for (CPgBase* pHandle : *pList) {
            if (pHandle != nullptr && pHandle->GetObjectId() == nId)
                return pHandle;
        }
    }
    // An unknown id also yields the curve's own handle, so a non-null result does not prove that a
    // part was found.
    return GetHandle();
}

// Appends to the list without clearing it, points first and then segments, spare ones included.
void CPgAgMultiLineIF::CollectSubObjects(std::vector<CPgBase*>* pHandles)
{
    pHandles->insert(pHandles->end(), m_arrPointHandles.begin(), m_arrPointHandles.end());
    pHandles->insert(pHandles->end(), m_arrSegmentHandles.begin(), m_arrSegmentHandles.end());
}

int CPgAgMultiLineIF::HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond)
{
    if (IsHidden() || IsHitDisabled())
        return 0;
    // The base is asked first, so its hits win over a part lying at the same place.
    if (const int nHandleHit = CPgInterface::HitTest(pt, lFirst, lSecond); nHandleHit != 0)
        return nHandleHit;
    RECT rcHit;
    GetHitRect(&rcHit);
    // A cheap rejection before every vertex and segment is measured.
    if (!::PtInRect(&rcHit, pt))
        return SetHitCode(0);
    CPgBase* pFound = FindSubObjectAt(pt);
    // The answer for a hit on a point or segment. It is returned directly, without passing through
    // SetHitCode, and FindSubObjectAt tells which part it was.
    if (pFound != nullptr && pFound != GetHandle())
        return -1;
    return SetHitCode(0);
}

// ---- Styles and drawing

void CPgAgMultiLineIF::SetStyles(const LineAttr* pLine, const SFillStyle* pFill)
{
    CPgInterface::SetStyles(pLine, pFill);
    // The segments are what is drawn, so the styles must reach them. Spares get them too and will
    // match if a later SetPoints brings them back into use.
    for (CPgBase* pSegment : m_arrSegmentHandles) {
        if (CPgInterface* pImpl = PgImplOf(pSegment))
            pImpl->SetStyles(pLine, pFill);
    }
    RecomputeBoundRect();
}

// Unlike SetStyles, this passes the item on to the points as well as the segments.
void CPgAgMultiLineIF::SetStyleItem(int nKind, const void* pValue)
{
    CPgInterface::SetStyleItem(nKind, pValue);
    for (const std::vector<CPgBase*>* pList : {&m_arrSegmentHandles, &m_arrPointHandles}) {
        for (CPgBase* pHandle : *pList) {
            if (CPgInterface* pImpl = PgImplOf(pHandle))
                pImpl->SetStyleItem(nKind, pValue);
        }
    }
}

void CPgAgMultiLineIF::SetSegmentLineStyle(int nSegment, const LineAttr& line)
{
    // The limit is the number of segments held, not the number in use, so a spare segment can be
    // styled too. An index outside the list is ignored.
    if (nSegment < 0 || nSegment >= static_cast<int>(m_arrSegmentHandles.size()))
        return;
    if (CPgInterface* pImpl = PgImplOf(m_arrSegmentHandles[static_cast<size_t>(nSegment)]))
        *pImpl->GetLineStyle() = line;
}

// Stands for all vertices, since SetPointRadius gives them one common radius. With no points it is
// 0.
int CPgAgMultiLineIF::GetFirstPointRadius() const
{
    const CPgPointIFBase* pPoint = m_arrPointHandles.empty() ? nullptr : pg_ag_multiline::PointOf(m_arrPointHandles[0]);
    return pPoint != nullptr ? pPoint->GetRadius() : 0;
}

void CPgAgMultiLineIF::SetPointRadius(int nRadius)
{
    for (CPgBase* pHandle : m_arrPointHandles) {
        if (CPgPointIFBase* pPoint = pg_ag_multiline::PointOf(pHandle))
            pPoint->SetRadius(nRadius);
    }
}

int CPgAgMultiLineIF::ShowProperties(int /*x*/, int /*y*/, UINT /*nFlags*/)
{
    return ShowMultiLineProperties(this, /*bFull=*/TRUE);
}

// Each segment draws itself with its own line style. n points in use have n - 1 segments, and the
// spares behind them are skipped.
void CPgAgMultiLineIF::DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    for (int i = 0; i + 1 < m_nPointCount; ++i) {
        if (CPgBase* pSegment = m_arrSegmentHandles[static_cast<size_t>(i)])
            pSegment->DrawElement(pDC, pMapper, nFlags);
    }
}

void CPgAgMultiLineIF::DrawControlPoints(CDC* pDC)
{
    using pg_ag_multiline::kControlHalf;
    for (int i = 0; i < m_nPointCount; ++i) {
        POINT pt = VertexPos(i);
        // Converted before the box is built, so its size is in pixels and does not change with the
        // zoom.
        PgDocToDevice(&pt, 1, GetBoardViewContext());
        pDC->Rectangle(pt.x - kControlHalf, pt.y - kControlHalf, pt.x + kControlHalf, pt.y + kControlHalf);
    }
}

void CPgAgMultiLineIF::DrawDragOutline(CDC* pDC)
{
    if (m_nPointCount < 2)
        return;
    std::vector<POINT> arrPoints(static_cast<size_t>(m_nPointCount));
    for (int i = 0; i < m_nPointCount; ++i)
        arrPoints[static_cast<size_t>(i)] = VertexPos(i);
    PgDocToDevice(arrPoints.data(), m_nPointCount, GetBoardViewContext());
    // The null brush keeps Polygon from filling the inside and covering what lies beneath. The
    // previous brush is put back afterwards, as the device context belongs to the caller.
    CGdiObject* pOld = pDC->SelectStockObject(NULL_BRUSH);
    pDC->Polygon(arrPoints.data(), m_nPointCount);
    if (pOld != nullptr)
        pDC->SelectObject(pOld);
}
