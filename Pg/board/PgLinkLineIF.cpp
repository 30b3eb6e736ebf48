/*
 * Keeps a connector between two owned reference points, which may each be attached to another
 * element or stand free. Recompute gathers position, frame and permitted sides of both ends and
 * turns them into a path of up to kLinkMostPoints points in document units. Drawing, hit testing
 * and the drag handlers work from that path. Creating, moving and reshaping go through
 * AttachEndAt, which attaches an end to a snapped target or leaves it free. Begin calls must
 * precede the step calls, since they save the path and the targets that steps and end calls rely
 * on.
 */
#include "Pg/board/PgLinkLineIF.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgDragRecord.h"
#include "Pg/board/PgLineIF.h"
#include "Pg/board/PgParentLink.h"
// FIXME: the board reaches the referenced point of the shapes; needs a dependent-point interface the board declares.
#include "Pg/shapes/PgPtRefDepIF.h"
#include "Pg/board/PgSnapSite.h"
#include "Pg/PgView.h"
#include "app/DrawingDefaults.h"
#include "framework/ObjCreate.h"
#include "graphics/AttribSheetDlg.h"
#include "graphics/LineStylePage.h"
#include "graphics/PropertyPageIds.h"
#include "app/QLDoc.h"
#include "framework/EasyFile.h"
#include "framework/ObjCreate.h"
#include "framework/UndoRedo.h"
#include "mathkit/GeoMath.h"
#include "mathkit/HitTest.h"
#include "mathkit/LinkRoute.h"
#include "mathkit/SelectionHandles.h"
#include "mathkit/StyledDC.h"
#include "mathkit/ViewHitTest.h"
#include "platform/base/Exception.h"
#include "platform/gdi/DC.h"

IMPLEMENT_DYNCREATE(CPgLinkLineIF, CPgInterface)

namespace pg_link_line {

constexpr UINT kIdsLinkLine = 35846;
constexpr UINT kIdsLinkCaption = 1380;
constexpr WORD kRefPointClass = 10107;
// How near to the middle of its frame an end may lie and still count as being at the middle.
constexpr int kCentreTolerance = 51;
constexpr int kClearance = 500;        // 1/100 mm
constexpr int kLeastSize = 200;        // 1/100 mm
constexpr int kClickOffsetX = 2000;    // 1/100 mm
constexpr int kClickOffsetY = 1000;    // 1/100 mm
constexpr int kAttachMode = 1;
// Smoothing turns n path points into one start point and three more for each of the n - 2 corners,
// so 3n - 5. For six points that makes 13.
constexpr int kMostChainPoints = 3 * kLinkMostPoints - 5;

// The side of a frame an end leaves from: the nearest edge, or, for a point frame or an end at
// the frame's middle, the side facing the other end.
int ChooseSide(POINT pt, const RECT& rc, POINT ptOther)
{
    // A free end has a frame of no size, which has no nearest edge to choose.
    const BOOL bPointFrame = rc.right == rc.left && rc.bottom == rc.top;
    const POINT centre = {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    if (!bPointFrame && !IsPointNearPoint(centre, pt, 0, kCentreTolerance)) {
        // The search starts from the frame's width, and ties keep the earlier edge. In a frame
        // from (0, 0) to (400, 300), the point (390, 120) is 10 from the right edge and 120 from
        // the top, so it leaves to the right.
        int nMin = rc.right - rc.left;
        int nSide = kLinkSideNone;
        const std::pair<int, int> edges[4] = {{std::abs(pt.x - rc.left), kLinkSideLeft},
                                              {std::abs(pt.x - rc.right), kLinkSideRight},
                                              {std::abs(pt.y - rc.top), kLinkSideTop},
                                              {std::abs(pt.y - rc.bottom), kLinkSideBottom}};
        for (const auto& [nDistance, nEdge] : edges) {
            if (nDistance < nMin) {
                nMin = nDistance;
                nSide = nEdge;
            }
        }
        return nSide;
    }
    // The longer of the two distances decides and equal ones count as vertical. From (0, 0)
    // towards (300, 100) the side is right; towards (100, 100) it is bottom, as y grows downwards.
    if (std::abs(ptOther.x - pt.x) > std::abs(ptOther.y - pt.y))
        return ptOther.x > pt.x ? kLinkSideRight : kLinkSideLeft;
    return ptOther.y > pt.y ? kLinkSideBottom : kLinkSideTop;
}

// Which pair of sides face each other across the gap between the frames.
int FacingCode(POINT p1, const RECT& rc1, int s1, POINT p2, const RECT& rc2, int s2)
{
    // Sides are bits, since an end may allow several. The resulting code names the side of the
    // first frame: with the first frame ending at x = 100, the second starting at x = 200, and
    // right and left allowed, the code is right.
    int nCode = 0;
    if ((s1 & kLinkSideTop) && (s2 & kLinkSideBottom) && rc1.top > rc2.bottom)
        nCode |= kLinkSideTop;
    if ((s1 & kLinkSideBottom) && (s2 & kLinkSideTop) && rc2.top > rc1.bottom)
        nCode |= kLinkSideBottom;
    if ((s1 & kLinkSideLeft) && (s2 & kLinkSideRight) && rc1.left > rc2.right)
        nCode |= kLinkSideLeft;
    if ((s1 & kLinkSideRight) && (s2 & kLinkSideLeft) && rc2.left > rc1.right)
        nCode |= kLinkSideRight;
    // Frames lying diagonally can face each other both across and down. The axis with the larger
    // distance between the ends then wins; if nothing faces along that axis, the code from the
    // other axis stands.
    if (std::abs(p1.x - p2.x) > std::abs(p1.y - p2.y)) {
        if (nCode & kLinkSideLeft)
            return kLinkSideLeft;
        return (nCode & kLinkSideRight) ? kLinkSideRight : nCode;
    }
    if (nCode & kLinkSideTop)
        return kLinkSideTop;
    return (nCode & kLinkSideBottom) ? kLinkSideBottom : nCode;
}

// Integer halves lose the fraction: the middle of (0, 0) and (5, 3) is (2, 1).
POINT Mid(POINT a, POINT b)
{
    return POINT{(a.x + b.x) / 2, (a.y + b.y) / 2};
}

} // namespace pg_link_line

// Gives -1 for a command that is not a link command, so callers must test for it before narrowing
// the result to a byte.
LONG LinkKindOfCommand(UINT nCommand)
{
    static constexpr std::pair<UINT, BYTE> kCommands[] = {{32873, kLinkStraight},
                                                          {32872, kLinkOrthogonal},
                                                          {32871, kLinkSmoothed},
                                                          {33305, kLinkVerticalFirst},
                                                          {33304, kLinkHorizontalFirst}};
    for (const auto& [nId, byKind] : kCommands) {
        if (nId == nCommand)
            return byKind;
    }
    return -1;
}

CPgLinkLineIF::~CPgLinkLineIF()
{
    DeleteEnds();
}

// Pointers are cleared after destruction, so a second call, as from NewEnds and later the
// destructor, does nothing harmful to ends already gone.
void CPgLinkLineIF::DeleteEnds()
{
    for (CPgBase** ppEnd : {&m_pStart, &m_pEnd}) {
        if (*ppEnd != nullptr)
            DestroyDrawableObject(*ppEnd);
        *ppEnd = nullptr;
    }
}

// Makes blank ends for the loading and restoring methods, which read a record into each of them
// next.
void CPgLinkLineIF::NewEnds()
{
    DeleteEnds();
    m_pStart = CreateOwnedPoint(this, pg_link_line::kRefPointClass, FALSE);
    m_pEnd = CreateOwnedPoint(this, pg_link_line::kRefPointClass, FALSE);
}

CPgPtRefDepIF* CPgLinkLineIF::StartRef() const
{
    return m_pStart != nullptr ? dynamic_cast<CPgPtRefDepIF*>(m_pStart->GetImpl()) : nullptr;
}

CPgPtRefDepIF* CPgLinkLineIF::EndRef() const
{
    return m_pEnd != nullptr ? dynamic_cast<CPgPtRefDepIF*>(m_pEnd->GetImpl()) : nullptr;
}

// Falls back to (0, 0) when the end is missing or is not a reference point.
POINT CPgLinkLineIF::EndPos(const CPgBase* pEnd)
{
    POINT pt = {0, 0};
    if (const auto* pRef = pEnd != nullptr ? dynamic_cast<const CPgPtRefDepIF*>(pEnd->GetImpl()) : nullptr)
        pRef->GetPos(&pt);
    return pt;
}

void CPgLinkLineIF::InitFromParams(const PgCreateParams* pParams)
{
    CPgInterface::InitFromParams(pParams);
    // The kind sits in the low byte of the option. Values above the last kind become a straight
    // link here, whereas ReadFields rejects them.
    m_byKind = static_cast<BYTE>(pParams->nOption & 0xFF);
    if (m_byKind > kLinkHorizontalFirst)
        m_byKind = kLinkStraight;
    std::fill(std::begin(m_path), std::end(m_path), POINT{0, 0});
    // A count of zero means not routed yet: drawing and hit testing skip such a link, and its
    // extent is just the start point.
    m_nCount = 0;
    // The style starts as the document's default outline style; without a drawing document the
    // member keeps its own value.
    if (auto* pDoc = dynamic_cast<CQLDoc*>(GetDocument()))
        m_linkStyle = pDoc->GetDrawingDefaults().cpgpOutLineStyle;
    DeleteEnds();
    for (CPgBase** ppEnd : {&m_pStart, &m_pEnd}) {
        *ppEnd = CreateOwnedPoint(this, pg_link_line::kRefPointClass, TRUE);
        CPgInterface* pImpl = (*ppEnd)->GetImpl();
        pImpl->SetEditMode4(TRUE);
        // Radius zero leaves the ends no size of their own.
        PgPointOf(*ppEnd)->SetRadius(0);
        pImpl->SetSelectState(0, FALSE);
        pImpl->SetRotatable(FALSE);
        pImpl->SetRefPointMovable(FALSE);
        pImpl->RecomputeBoundRect();
    }
    SetSelectState(0, FALSE);
    SetEditMode1(TRUE);
}

BOOL CPgLinkLineIF::DependsOn(LONG nId) const
{
    // The link stands on the elements its ends are attached to and on whatever those are built on.
    // A free end adds nothing.
    for (const CPgPtRefDepIF* pRef : {StartRef(), EndRef()}) {
        CPgBase* pTarget = pRef != nullptr ? pRef->GetRefObject() : nullptr;
        if (pTarget != nullptr && (pTarget->GetObjectId() == nId || PgElementDependsOn(pTarget, nId)))
            return TRUE;
    }
    return PgOwnerDependsOn(this, nId);
}

void CPgLinkLineIF::GetEndInfo(LinkEndInfo* pStart, LinkEndInfo* pEnd) const
{
    const std::pair<CPgPtRefDepIF*, LinkEndInfo*> ends[2] = {{StartRef(), pStart}, {EndRef(), pEnd}};
    for (const auto& [pRef, pInfo] : ends) {
        *pInfo = LinkEndInfo{};
        // An end that is not a reference point keeps the default values set just above.
        if (pRef == nullptr)
            continue;
        pRef->GetPos(&pInfo->pt);
        CPgInterface* pTarget = pRef->GetRefInterface();
        if (pTarget != nullptr) {
            pTarget->GetClipRect(&pInfo->rc);
            pInfo->nSides = pTarget->GetConnectSides();
        } else {
            // A free end gets a frame shrunk to its own position and no side, which makes Route
            // choose the side facing the other end.
            pInfo->rc = RECT{pInfo->pt.x, pInfo->pt.y, pInfo->pt.x, pInfo->pt.y};
            pInfo->nSides = kLinkSideNone;
        }
    }
}

void CPgLinkLineIF::Route(const LinkEndInfo& start, const LinkEndInfo& end)
{
    using namespace pg_link_line;
    const POINT p1 = start.pt;
    const POINT p2 = end.pt;
    // Unused slots are zeroed because WriteFields stores the whole array, not just the points in
    // use.
    std::fill(std::begin(m_path), std::end(m_path), POINT{0, 0});
    m_path[0] = p1;
    m_path[1] = p2;
    // The direct line is the starting result; it stays when the branches below find nothing to
    // bend.
    m_nCount = 2;
    if (m_byKind == kLinkStraight || (p1.x == p2.x && p1.y == p2.y)) {
        RecomputeBoundRect();
        return;
    }
    CRect rc1(start.rc), rc2(end.rc);
    // The side and gap tests compare left with right and top with bottom, so the frames must not
    // be inverted.
    rc1.NormalizeRect();
    rc2.NormalizeRect();
    // Sides given by the target are taken as they are; only an end without any has one chosen for
    // it.
    const int s1 = start.nSides == kLinkSideNone ? ChooseSide(p1, rc1, p2) : start.nSides;
    const int s2 = end.nSides == kLinkSideNone ? ChooseSide(p2, rc2, p1) : end.nSides;
    const int nFacing = FacingCode(p1, rc1, s1, p2, rc2, s2);
    if (nFacing & (kLinkSideLeft | kLinkSideRight)) {
        if (p1.y != p2.y) {
            // Facing sideways, the link bends halfway across. From (100, 0) to (300, 80) it runs
            // through (200, 0) and (200, 80). Ends at the same height keep the direct line.
            const int m = (p1.x + p2.x) / 2;
            const POINT path[4] = {p1, {m, p1.y}, {m, p2.y}, p2};
            std::copy(std::begin(path), std::end(path), m_path);
            m_nCount = 4;
        }
    } else if (nFacing & (kLinkSideTop | kLinkSideBottom)) {
        if (p1.x != p2.x) {
            // Facing up or down, the crossing segment lies at half height: from (0, 100) to (80,
            // 300) it runs through (0, 200) and (80, 200).
            const int m = (p1.y + p2.y) / 2;
            const POINT path[4] = {p1, {p1.x, m}, {p2.x, m}, p2};
            std::copy(std::begin(path), std::end(path), m_path);
            m_nCount = 4;
        }
    } else {
        int nCount = 0;
        // Without a clear gap between facing sides the path has to go round the frames, with a
        // clearance of 5 mm turned into document units.
        RouteLinkLine(&rc1, &rc2, p1, p2, s1, s2, HundredthsMmToDocUnits(kClearance), m_path, &nCount, kLinkMostPoints);
        // Later code indexes the path by this count, so it is held between 2 and the size of the
        // array.
        m_nCount = std::clamp(nCount, 2, kLinkMostPoints);
    }
    RecomputeBoundRect();
}

void CPgLinkLineIF::Recompute()
{
    LinkEndInfo start, end;
    GetEndInfo(&start, &end);
    // These two kinds store just their ends; DrawPath and HitTest work out the single corner from
    // them. The other kinds are routed from scratch, which discards a middle segment moved by
    // hand.
    if (m_byKind == kLinkVerticalFirst || m_byKind == kLinkHorizontalFirst) {
        m_path[0] = start.pt;
        m_path[1] = end.pt;
        m_nCount = 2;
    } else {
        Route(start, end);
    }
    RecomputeBoundRect();
}

BOOL CPgLinkLineIF::ResolveParents()
{
    BOOL bFound = TRUE;
    // Both ends are resolved even when the first one fails, and one failure is enough to report
    // FALSE.
    for (CPgBase* pEnd : {m_pStart, m_pEnd}) {
        if (pEnd != nullptr && !pEnd->ResolveParents())
            bFound = FALSE;
    }
    return bFound;
}

void CPgLinkLineIF::RelinkEnds()
{
    for (CPgPtRefDepIF* pRef : {StartRef(), EndRef()}) {
        if (pRef != nullptr)
            pRef->RelinkRef();
    }
}

void CPgLinkLineIF::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_link_line::kIdsLinkLine);
}

RECT* CPgLinkLineIF::ComputeExtent(RECT* pOut)
{
    // An unrouted link has no path to measure, so it shrinks to its start position.
    if (m_nCount < 1) {
        const POINT pt = EndPos(m_pStart);
        *pOut = RECT{pt.x, pt.y, pt.x, pt.y};
        return pOut;
    }
    return BoundingRectOfPoints(m_path, m_nCount, pOut);
}

void CPgLinkLineIF::CollectSubObjects(std::vector<CPgBase*>* pHandles)
{
    // The link still owns the ends it hands out here and destroys them itself.
    for (CPgBase* pEnd : {m_pStart, m_pEnd}) {
        if (pEnd != nullptr)
            pHandles->push_back(pEnd);
    }
}

// ---- Attaching ends

void CPgLinkLineIF::MarkEnd(CPgBase* pEnd) const
{
    const CPgPtRefDepIF* pRef = pEnd != nullptr ? dynamic_cast<const CPgPtRefDepIF*>(pEnd->GetImpl()) : nullptr;
    // Free ends get no marker. The drag handlers call this before changing an end as well as
    // after, so it must see the end's present attachment.
    if (pRef != nullptr && pRef->IsAttachedToTarget())
        DrawPointMarker(EndPos(pEnd), GetBoardViewContext(), 0);
}

void CPgLinkLineIF::AttachEndAt(CPgBase* pEnd, POINT pt)
{
    auto* pRef = pEnd != nullptr ? dynamic_cast<CPgPtRefDepIF*>(pEnd->GetImpl()) : nullptr;
    if (pRef == nullptr)
        return;
    CPgSnapSite* pSite = GetPgSnapSite();
    // The snap search works on a copy, so that a free end lands exactly on the requested point
    // even if the search alters its argument.
    POINT ptAsked = pt;
    CPgBase* pTarget = pSite != nullptr
                           ? pSite->SnapToConnectionPoint(GetBoardViewContext(), GetHandle(), pg_link_line::kAttachMode, &ptAsked, 0, nullptr)
                           : nullptr;
    // An end must not attach to itself or to its own link, which would make the link depend on
    // itself.
    if (pTarget != nullptr && pTarget != pEnd && pTarget != GetHandle()) {
        pRef->AttachTo(pTarget);
        MarkEnd(pEnd);
        return;
    }
    // Without a usable target the end is detached first and then placed. The qualified call goes
    // to the base class's SetPos directly, bypassing any override in the reference point.
    pRef->Detach();
    pRef->CPgPointIFBase::SetPos(pt.x, pt.y);
}

void CPgLinkLineIF::NoteChangedConnections(CPgBase* pStartBefore, CPgBase* pEndBefore) const
{
    CPgSnapSite* pSite = GetPgSnapSite();
    if (pSite == nullptr)
        return;
    // The link itself is reported along with the targets before and after the change, so an
    // element the link has just left is included too. A target kept throughout is passed twice.
    pSite->AddMovedElement(GetHandle());
    for (CPgBase* pTarget : {pStartBefore, pEndBefore, StartRef() != nullptr ? StartRef()->GetRefObject() : nullptr,
                             EndRef() != nullptr ? EndRef()->GetRefObject() : nullptr}) {
        if (pTarget != nullptr)
            pSite->AddMovedElement(pTarget);
    }
}

int CPgLinkLineIF::OnCreateStart(int x, int y, UINT /*nFlags*/)
{
    // The start may snap to an element, while the other end begins free at the raw click position.
    AttachEndAt(m_pStart, POINT{x, y});
    if (CPgPtRefDepIF* pEnd = EndRef()) {
        pEnd->Detach();
        pEnd->CPgPointIFBase::SetPos(x, y);
    }
    Recompute();
    RecomputeBoundRect();
    if (CDC* pDC = PgTrackingDC())
        DrawDragOutline(pDC);
    // Saved after attaching, so the default offset in OnCreateEnd counts from the snapped place
    // rather than from the click.
    m_ptSavedStart = EndPos(m_pStart);
    return 1;
}

int CPgLinkLineIF::OnCreateDrag(int x, int y, UINT /*nFlags*/)
{
    CDC* pDC = PgTrackingDC();
    // The outline is drawn with the old path here and with the new one below; this call has to
    // come before the end and the path change.
    if (pDC != nullptr)
        DrawDragOutline(pDC);
    MarkEnd(m_pEnd);
    // The start stays where OnCreateStart put it; dragging moves just this end, and the path is
    // then worked out again.
    AttachEndAt(m_pEnd, POINT{x, y});
    Recompute();
    RecomputeBoundRect();
    if (pDC != nullptr)
        DrawDragOutline(pDC);
    return 1;
}

int CPgLinkLineIF::OnCreateEnd(int /*x*/, int /*y*/, UINT /*nFlags*/)
{
    using namespace pg_link_line;
    Recompute();
    RecomputeBoundRect();
    NoteChangedConnections(nullptr, nullptr);
    // Both ends must exist by now. The size test below applies only if neither is attached, with a
    // limit of 2 mm: a level drag 50 mm long has no height and so counts as too short.
    const BOOL bFree = !StartRef()->IsAttachedToTarget() && !EndRef()->IsAttachedToTarget();
    const int nLeast = HundredthsMmToDocUnits(kLeastSize);
    RECT rc;
    ComputeExtent(&rc);
    // A click that attaches nothing, or a drag too short either way, gives a link 20 mm right
    // and 10 mm down of where it began.
    if (bFree && (rc.right - rc.left < nLeast || rc.bottom - rc.top < nLeast)) {
        // Detaching comes first so that the end is free when it gets its fixed offset.
        EndRef()->Detach();
        EndRef()->CPgPointIFBase::SetPos(m_ptSavedStart.x + HundredthsMmToDocUnits(kClickOffsetX),
                                         m_ptSavedStart.y + HundredthsMmToDocUnits(kClickOffsetY));
        Recompute();
    }
    RecomputeBoundRect();
    return 1;
}

// ---- Scaling, moving, reshaping

void CPgLinkLineIF::BeginScale()
{
    for (CPgBase* pEnd : {m_pStart, m_pEnd})
        pEnd->GetImpl()->BeginScale();
    // ScaleByRects works from this copy, so repeated steps of one drag do not pile up rounding
    // errors.
    std::copy(std::begin(m_path), std::end(m_path), m_savedPath);
}

void CPgLinkLineIF::ScaleByRects(const RECT& rcSource, const RECT& rcTarget)
{
    const int nWidth = rcSource.right - rcSource.left;
    if (nWidth != 0) {
        // One factor, taken from the widths, serves both directions. Widths of 200 and 300 give
        // 1.5, so a point 40 from the source's left edge lands 60 from the target's. A source
        // without width leaves the path as it is.
        const double k = static_cast<double>(rcTarget.right - rcTarget.left) / nWidth;
        for (int i = 0; i < kLinkMostPoints; ++i)
            m_path[i] = POINT{rcTarget.left + RoundToInt(k * (m_savedPath[i].x - rcSource.left)),
                              rcTarget.top + RoundToInt(k * (m_savedPath[i].y - rcSource.top))};
    }
    // The ends scale themselves from the same rectangles, apart from the path, and no new routing
    // takes place.
    for (CPgBase* pEnd : {m_pStart, m_pEnd})
        pEnd->GetImpl()->ScaleByRects(rcSource, rcTarget);
    RecomputeBoundRect();
}

void CPgLinkLineIF::EndScale()
{
    for (CPgBase* pEnd : {m_pStart, m_pEnd})
        pEnd->GetImpl()->EndScale();
    RecomputeBoundRect();
}

void CPgLinkLineIF::BeginMove(PgDragRecord* pRecord)
{
    // Saved before the early return, since MoveStep needs this copy for programmatic moves as
    // well.
    std::copy(std::begin(m_path), std::end(m_path), m_savedPath);
    if (pRecord->nProgrammatic == 1)
        return;
    // Kept for EndMove, which reports the elements the link was attached to before the drag.
    m_pStartTarget = StartRef()->GetRefObject();
    m_pEndTarget = EndRef()->GetRefObject();
    MarkEnd(m_pStart);
    MarkEnd(m_pEnd);
}

void CPgLinkLineIF::MoveStep(PgDragRecord* pRecord)
{
    const int nCount = std::clamp(m_nCount, 0, kLinkMostPoints);
    // Points are the saved ones plus the whole offset since the drag began, so an earlier snap
    // does not carry over into this step.
    for (int i = 0; i < nCount; ++i)
        m_path[i] = POINT{m_savedPath[i].x + pRecord->szTotal.cx, m_savedPath[i].y + pRecord->szTotal.cy};
    // A programmatic move shifts path and ends together and looks for no new targets.
    if (pRecord->nProgrammatic == 1) {
        for (CPgBase* pEnd : {m_pStart, m_pEnd})
            pEnd->GetImpl()->MoveStep(pRecord);
        RecomputeBoundRect();
        return;
    }
    if (nCount < 2) {
        RecomputeBoundRect();
        return;
    }
    // Marks the ends at their old places, before AttachEndAt moves them.
    MarkEnd(m_pStart);
    MarkEnd(m_pEnd);
    // These are the unsnapped places; they are needed below to measure how far attaching has
    // pulled each end.
    const POINT ptStart = m_path[0];
    const POINT ptEnd = m_path[nCount - 1];
    AttachEndAt(m_pStart, ptStart);
    AttachEndAt(m_pEnd, ptEnd);
    const POINT s = EndPos(m_pStart);
    const POINT e = EndPos(m_pEnd);
    const SIZE dStart = {s.x - ptStart.x, s.y - ptStart.y};
    const SIZE dEnd = {e.x - ptEnd.x, e.y - ptEnd.y};
    // If both ends were pulled equally, say by (3, -2), the whole path follows and keeps its
    // shape. If just one was pulled, the shape no longer fits and the link is routed anew.
    if (dStart.cx == dEnd.cx && dStart.cy == dEnd.cy) {
        for (int i = 0; i < nCount; ++i)
            m_path[i] = POINT{m_path[i].x + dStart.cx, m_path[i].y + dStart.cy};
    } else {
        Recompute();
    }
    RecomputeBoundRect();
}

void CPgLinkLineIF::EndMove(PgDragRecord* pRecord)
{
    if (pRecord->nProgrammatic != 1 && m_nCount >= 2) {
        // Each end is attached once more at the place it has reached, so that the connections
        // reported next are the final ones.
        AttachEndAt(m_pStart, EndPos(m_pStart));
        AttachEndAt(m_pEnd, EndPos(m_pEnd));
        NoteChangedConnections(m_pStartTarget, m_pEndTarget);
    }
    RecomputeBoundRect();
}

void CPgLinkLineIF::BeginReshape(PgDragRecord* /*pRecord*/)
{
    // The targets are recorded even when a middle segment is dragged, because EndReshape reports
    // them in either case.
    m_ptSavedStart = m_path[0];
    m_pStartTarget = StartRef()->GetRefObject();
    m_pEndTarget = EndRef()->GetRefObject();
    if (GetHitCode() == kLinkHitStart)
        MarkEnd(m_pStart);
    else if (GetHitCode() == kLinkHitEnd)
        MarkEnd(m_pEnd);
}

void CPgLinkLineIF::ReshapeStep(PgDragRecord* pRecord)
{
    // The code comes from the last HitTest: one of the two end codes, or the index of an inner
    // segment. The end codes are tested first.
    const int nCode = GetHitCode();
    if (nCode == kLinkHitStart || nCode == kLinkHitEnd) {
        CPgBase* pEnd = nCode == kLinkHitStart ? m_pStart : m_pEnd;
        MarkEnd(pEnd);
        AttachEndAt(pEnd, pRecord->ptCurrent);
        LinkEndInfo start, end;
        // The attachment may have changed in this step, so the frames and sides are read again
        // before routing.
        GetEndInfo(&start, &end);
        // Routing afresh replaces the whole path, including inner segments shifted by hand
        // earlier.
        Route(start, end);
    } else if (nCode > 0 && nCode < m_nCount - 2) {
        // A middle segment moves sideways; the route is kept.
        if (m_path[nCode].x == m_path[nCode + 1].x)
            m_path[nCode].x = m_path[nCode + 1].x = pRecord->ptCurrent.x;
        else
            m_path[nCode].y = m_path[nCode + 1].y = pRecord->ptCurrent.y;
    }
    RecomputeBoundRect();
}

void CPgLinkLineIF::EndReshape(PgDragRecord* /*pRecord*/)
{
    RecomputeBoundRect();
    // Runs after the last step, so the ends' present targets can be reported beside those saved at
    // the start.
    NoteChangedConnections(m_pStartTarget, m_pEndTarget);
    RecomputeBoundRect();
}

// ---- Hit testing

int CPgLinkLineIF::HitHandle(POINT pt)
{
    // Needs at least one path point, which HitTest checks beforehand. Where both ends lie
    // together, the start wins.
    if (IsNearPoint(pt, m_path[0])) {
        SetHitCode(kLinkHitStart);
        return kPgHitHandle;
    }
    if (IsNearPoint(pt, m_path[m_nCount - 1])) {
        SetHitCode(kLinkHitEnd);
        return kPgHitHandle;
    }
    return kPgHitMiss;
}

int CPgLinkLineIF::HitTest(POINT pt, LPARAM /*lFirst*/, LPARAM /*lSecond*/)
{
    using namespace pg_link_line;
    // Guards the indexing below, including the use of m_nCount - 1 as the last point.
    if (m_nCount < 2 || m_nCount > kLinkMostPoints)
        return SetHitCode(kPgHitMiss);
    const POINT s = m_path[0];
    const POINT e = m_path[m_nCount - 1];
    // Paths of up to three points have no inner segment, and the other three kinds show no middle
    // handles, so their ends are the only handles.
    const BOOL bShortPath = m_byKind == kLinkStraight || m_byKind == kLinkVerticalFirst || m_byKind == kLinkHorizontalFirst ||
                            m_nCount <= 3;
    if (bShortPath) {
        if (HitHandle(pt) != kPgHitMiss)
            return kPgHitHandle;
    } else {
        for (int i = 0; i <= m_nCount - 2; ++i) {
            // The first and last segments stand for the link's ends, and inner ones are grabbed at
            // their middle. With five points, 0 is the start, 1 and 2 are middles and 3 is the
            // end.
            if (i == 0 || i == m_nCount - 2) {
                const POINT ptEnd = i == 0 ? s : e;
                if (IsNearPoint(pt, ptEnd)) {
                    SetHitCode(i == 0 ? kLinkHitStart : kLinkHitEnd);
                    return kPgHitHandle;
                }
                continue;
            }
            if (IsNearPoint(pt, Mid(m_path[i], m_path[i + 1]))) {
                // The segment's index becomes the hit code, which ReshapeStep uses to pick the two
                // points it moves.
                SetHitCode(i);
                return kPgHitHandle;
            }
        }
    }
    // The line itself is tested after the handles, so a handle lying on it takes precedence.
    BOOL bHit = FALSE;
    switch (m_byKind) {
    case kLinkStraight:
        bHit = HitTestSegment(pt, s, e);
        break;
    case kLinkVerticalFirst:
    case kLinkHorizontalFirst: {
        // From (0, 0) to (100, 60) the corner is (0, 60) when going vertically first and (100, 0)
        // otherwise. DrawPath uses the same rule, and the two must stay alike.
        const POINT corner = m_byKind == kLinkVerticalFirst ? POINT{s.x, e.y} : POINT{e.x, s.y};
        bHit = HitTestSegment(pt, s, corner) || HitTestSegment(pt, corner, e);
        break;
    }
    case kLinkOrthogonal:
        bHit = HitTestPolyline(pt, m_path, m_nCount, FALSE);
        break;
    default: {
        // Two points have no corner to smooth; the chain would hold one point only, so the direct
        // line is tested instead.
        if (m_nCount == 2) {
            bHit = HitTestPolyline(pt, m_path, m_nCount, FALSE);
            break;
        }
        POINT chain[kMostChainPoints];
        // Tests the smoothed curve, not the angular path, built by the same SmoothingChain that
        // drawing uses.
        bHit = HitTestBezierChain(pt, chain, SmoothingChain(m_path, chain));
        break;
    }
    }
    return SetHitCode(bHit ? kPgHitInside : kPgHitMiss);
}

// ---- Styles and drawing

// One line page, bound to the link style only; 1 for OK.
int CPgLinkLineIF::ShowProperties(int /*x*/, int /*y*/, UINT /*nFlags*/)
{
    CAttribSheetDlg sheet;
    CLineStylePage page;
    // The page receives the address of the link's own style, and nothing is copied back after OK.
    page.Attach(&m_linkStyle, nullptr, nullptr);
    CString strCaption;
    strCaption.LoadString(pg_link_line::kIdsLinkCaption);
    sheet.AddPage(&page, kAttribPageLine, IDD_LINE_STYLE_PAGE, strCaption, 0, CString());
    if (sheet.DoModal() != IDOK)
        return 0;
    RecomputeBoundRect();
    return 1;
}

void CPgLinkLineIF::SetStyleItem(int nKind, const void* pValue)
{
    CPgInterface::SetStyleItem(nKind, pValue);
    // The kind decides what pValue must point to: a COLORREF, a DWORD, a BYTE or a whole LineAttr.
    // A mismatch would read the wrong number of bytes. Other kinds go no further than the base
    // class.
    switch (nKind) {
    case 1:
        m_linkStyle.crColor = *static_cast<const COLORREF*>(pValue);
        break;
    case 2:
        m_linkStyle.nWidth = *static_cast<const DWORD*>(pValue);
        break;
    case 3:
        m_linkStyle.byDashType = *static_cast<const BYTE*>(pValue);
        break;
    case kPgStyleWholeLine:
        m_linkStyle = *static_cast<const LineAttr*>(pValue);
        break;
    default:
        break;
    }
}

// The on-curve points are the ends and the middles of the inner segments; each piece bends
// toward the corner between its on-curve points.
int CPgLinkLineIF::SmoothingChain(const POINT* pPath, POINT* pOut) const
{
    // For (0, 0), (100, 0), (100, 80), (200, 80) the first piece runs to (100, 40) with control
    // points (50, 0) and (100, 20), the second to (200, 80) with (100, 60) and (150, 80). That
    // makes seven points, and pOut must have room for 3n - 5.
    const int n = m_nCount;
    int k = 0;
    POINT ptOn = pPath[0];
    pOut[k++] = ptOn;
    for (int i = 1; i <= n - 2; ++i) {
        const POINT corner = pPath[i];
        // The last piece ends at the link's end itself, not at the middle of the last segment.
        const POINT ptNext = i == n - 2 ? pPath[n - 1] : pg_link_line::Mid(pPath[i], pPath[i + 1]);
        pOut[k++] = pg_link_line::Mid(ptOn, corner);
        pOut[k++] = pg_link_line::Mid(corner, ptNext);
        pOut[k++] = ptNext;
        // The next piece starts where this one ended, which keeps the curve unbroken.
        ptOn = ptNext;
    }
    return k;
}

void CPgLinkLineIF::DrawPath(CDC* pDC, BOOL bPlain) const
{
    if (m_nCount < 2 || m_nCount > kLinkMostPoints)
        return;
    POINT path[kLinkMostPoints];
    // Conversion to device coordinates happens in place, so it is done on a copy and m_path stays
    // in document units.
    std::copy(m_path, m_path + m_nCount, path);
    PgDocToDevice(path, m_nCount, GetBoardViewContext());
    const POINT s = path[0];
    const POINT e = path[m_nCount - 1];
    switch (m_byKind) {
    case kLinkStraight:
        DrawLineStyled(pDC, s, e, &m_linkStyle, bPlain);
        break;
    case kLinkOrthogonal:
        DrawPolylineStyled(pDC, path, m_nCount, &m_linkStyle, FALSE, bPlain);
        break;
    case kLinkSmoothed:
        if (m_nCount == 2) {
            DrawLineStyled(pDC, s, e, &m_linkStyle, bPlain);
        } else {
            // The chain is built from the device points, so its halves are rounded in device
            // units, unlike the document units of HitTest.
            POINT chain[pg_link_line::kMostChainPoints];
            DrawBeziersStyled(pDC, chain, SmoothingChain(path, chain), &m_linkStyle, bPlain);
        }
        break;
    default: {
        // The corner is worked out after the conversion to device units, from the converted ends.
        const POINT corner = m_byKind == kLinkVerticalFirst ? POINT{s.x, e.y} : POINT{e.x, s.y};
        DrawLineStyled(pDC, s, corner, &m_linkStyle, bPlain);
        DrawLineStyled(pDC, corner, e, &m_linkStyle, bPlain);
        break;
    }
    }
}

void CPgLinkLineIF::Draw(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    // The mask adjustment applies to this one drawing; restoring the saved style keeps it out of
    // the link's stored style.
    const LineAttr saved = m_linkStyle;
    if (PgIsMaskRenderDrawing())
        LineAttr::AdjustForMaskRender(m_linkStyle);
    DrawShape(pDC, pMapper, nFlags);
    m_linkStyle = saved;
}

void CPgLinkLineIF::DrawShape(CDC* pDC, CUnitMapper* /*pMapper*/, int /*nFlags*/)
{
    DrawPath(pDC, FALSE);
}

void CPgLinkLineIF::DrawDragOutline(CDC* pDC)
{
    DrawPath(pDC, TRUE);
}

void CPgLinkLineIF::DrawControlPoints(CDC* pDC)
{
    if (m_nCount < 2 || m_nCount > kLinkMostPoints)
        return;
    POINT path[kLinkMostPoints];
    std::copy(m_path, m_path + m_nCount, path);
    PgDocToDevice(path, m_nCount, GetBoardViewContext());
    DrawHandleSquare(pDC, path[0]);
    DrawHandleSquare(pDC, path[m_nCount - 1]);
    // The condition and the range below match the handles HitTest looks for, so that each visible
    // square can be grabbed.
    const BOOL bLongPath = (m_byKind == kLinkOrthogonal || m_byKind == kLinkSmoothed) && m_nCount > 3;
    if (!bLongPath)
        return;
    // Inner segments run from 1 to m_nCount - 3: four points show one middle square, six show
    // three.
    for (int i = 1; i < m_nCount - 2; ++i)
        DrawHandleSquare(pDC, pg_link_line::Mid(path[i], path[i + 1]));
}

// ---- Records

void CPgLinkLineIF::WriteFields(CEasyFile* pFile) const
{
    // The kind is followed by three zero bytes, which ReadFields reads as part of the same
    // four-byte head.
    const BYTE head[4] = {m_byKind, 0, 0, 0};
    pFile->Write(head, sizeof(head));
    // The array is written in full whatever the count, so the record keeps a fixed size. Changing
    // kLinkMostPoints would change the format.
    for (const POINT& pt : m_path) {
        pFile->WriteLong(pt.x);
        pFile->WriteLong(pt.y);
    }
    pFile->WriteLong(m_nCount);
    pFile->WriteLong(0);
    // The style is stored as raw memory, so the layout of LineAttr is part of the record too.
    pFile->Write(&m_linkStyle, sizeof(LineAttr));
}

void CPgLinkLineIF::ReadFields(CEasyFile* pFile)
{
    BYTE head[4] = {};
    if (pFile->Read(head, sizeof(head)) != sizeof(head))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    // Path, count and style are read into locals and checked first.
    POINT path[kLinkMostPoints];
    for (POINT& pt : path) {
        pt.x = pFile->ReadLong();
        pt.y = pFile->ReadLong();
    }
    const LONG nCount = pFile->ReadLong();
    // A path holds none (never routed) or two to six points; anything else is damage.
    if (nCount != 0 && (nCount < 2 || nCount > kLinkMostPoints))
        AfxThrowArchiveException(CArchiveException::badIndex);
    if (head[0] > kLinkHorizontalFirst)
        AfxThrowArchiveException(CArchiveException::badIndex);
    m_nReserved = pFile->ReadLong();
    LineAttr style;
    if (pFile->Read(&style, sizeof(LineAttr)) != sizeof(LineAttr))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    // Kind, path, count and style are set together at the end, so a short or damaged record that
    // throws leaves those members as they were.
    m_byKind = head[0];
    std::copy(std::begin(path), std::end(path), m_path);
    m_nCount = nCount;
    m_linkStyle = style;
}

BOOL CPgLinkLineIF::LoadFromStream(CEasyFile* pFile)
{
    CPgInterface::LoadFromStream(pFile);
    ReadFields(pFile);
    // The ends are created after the fields and before their own records, which follow in the
    // order start, end.
    NewEnds();
    BOOL bLoaded = m_pStart->LoadFromStream(pFile);
    // The call stands before the && so that the second end is read even if the first failed.
    bLoaded = m_pEnd->LoadFromStream(pFile) && bLoaded;
    return bLoaded;
}

BOOL CPgLinkLineIF::SaveToStream(CEasyFile* pFile)
{
    CPgInterface::SaveToStream(pFile);
    WriteFields(pFile);
    BOOL bSaved = m_pStart->SaveToStream(pFile);
    // As in loading, the end's record is written whatever the start returned, and the order must
    // match LoadFromStream.
    bSaved = m_pEnd->SaveToStream(pFile) && bSaved;
    return bSaved;
}

void CPgLinkLineIF::SaveForCopy(CEasyFile* pFile)
{
    CPgInterface::SaveForCopy(pFile);
    WriteFields(pFile);
    m_pStart->SaveForCopy(pFile);
    m_pEnd->SaveForCopy(pFile);
}

void CPgLinkLineIF::LoadForPaste(CEasyFile* pFile, DWORD dwFlags)
{
    CPgInterface::LoadForPaste(pFile, dwFlags);
    ReadFields(pFile);
    // Pasting reads the same sequence SaveForCopy wrote: base record, fields, start, end.
    NewEnds();
    m_pStart->LoadForPaste(pFile, dwFlags);
    m_pEnd->LoadForPaste(pFile, dwFlags);
}

void CPgLinkLineIF::SaveUndoState(int nRecordKind)
{
    CPgInterface::SaveUndoState(nRecordKind);
    CEasyFile* pFile = GetUndoStateFile(GetDocument());
    // A deleted or changed link leaves fields and ends in the undo journal. RestoreUndoState tests
    // the same two kinds, so that it reads exactly what was written.
    if (pFile == nullptr || (nRecordKind != kUndoKindDeleted && nRecordKind != kUndoKindChanged))
        return;
    WriteFields(pFile);
    m_pStart->SaveUndoState(nRecordKind);
    m_pEnd->SaveUndoState(nRecordKind);
}

void CPgLinkLineIF::SaveRedoState(int nRecordKind)
{
    CPgInterface::SaveRedoState(nRecordKind);
    CEasyFile* pFile = GetRedoStateFile(GetDocument());
    // Redo stores the link for insertion and change, since a repeated deletion needs no state to
    // bring back.
    if (pFile == nullptr || (nRecordKind != kUndoKindInserted && nRecordKind != kUndoKindChanged))
        return;
    WriteFields(pFile);
    m_pStart->SaveRedoState(nRecordKind);
    m_pEnd->SaveRedoState(nRecordKind);
}

void CPgLinkLineIF::RestoreUndoState(int nRecordKind)
{
    CPgInterface::RestoreUndoState(nRecordKind);
    CEasyFile* pFile = GetUndoStateFile(GetDocument());
    if (pFile == nullptr || (nRecordKind != kUndoKindDeleted && nRecordKind != kUndoKindChanged))
        return;
    ReadFields(pFile);
    // A deleted link is rebuilt with new ends; a changed one keeps its ends, which take over the
    // stored state.
    if (nRecordKind == kUndoKindDeleted)
        NewEnds();
    m_pStart->RestoreUndoState(nRecordKind);
    m_pEnd->RestoreUndoState(nRecordKind);
    (void)ResolveParents();
}

void CPgLinkLineIF::RestoreRedoState(int nRecordKind)
{
    CPgInterface::RestoreRedoState(nRecordKind);
    CEasyFile* pFile = GetRedoStateFile(GetDocument());
    if (pFile == nullptr || (nRecordKind != kUndoKindInserted && nRecordKind != kUndoKindChanged))
        return;
    ReadFields(pFile);
    // New ends are needed for a repeated insertion, and they must exist before their states are
    // read below.
    if (nRecordKind == kUndoKindInserted)
        NewEnds();
    m_pStart->RestoreRedoState(nRecordKind);
    m_pEnd->RestoreRedoState(nRecordKind);
    (void)ResolveParents();
}
