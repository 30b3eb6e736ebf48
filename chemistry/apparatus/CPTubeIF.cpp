/*
 * Keeps a tube's points in step with two owned end points that can fasten onto connection points
 * of other elements. The geometry lives in m_points, while each end point holds its own position
 * and target; after a change one side is copied to the other. Moves and scales work from the
 * points saved at their start, so BeginMove or BeginScale must run before the first step. Targets
 * remembered at the start of a drag let its end report the elements the tube has left as well as
 * those it now holds.
 */
#include "chemistry/apparatus/CPTubeIF.h"

#include <algorithm>

#include "Pg/board/PgBase.h"
#include "mathkit/StyledDC.h"
#include "Pg/board/PgDragRecord.h"
#include "Pg/board/PgLineIF.h"
#include "Pg/board/PgParentLink.h"
#include "Pg/board/PgPointIFBase.h"
#include "Pg/shapes/PgPtRefDepIF.h"
#include "Pg/board/PgSnapSite.h"
#include "Pg/PgView.h"
#include "framework/DocObject.h"
#include "framework/ObjCreate.h"
#include "platform/gdi/DC.h"

IMPLEMENT_DYNAMIC(CCPTubeIF, CPgInterface)

namespace cp_tube {

constexpr WORD kRefPointClass = 10107;
// The select tool's mode for a point that fastens onto a connection point.
constexpr int kSnapMode = 1;
constexpr int kHandleHalf = 4;
constexpr int kBoardClass = 10000;

} // namespace cp_tube

CCPTubeIF::~CCPTubeIF()
{
    DeleteEnds();
}

void CCPTubeIF::DeleteEnds()
{
    // The refs point into the implementations of the end points, so they are cleared before those
    // are destroyed.
    m_refs = {};
    for (CPgBase*& pEnd : m_ends) {
        if (pEnd != nullptr)
            DestroyDrawableObject(pEnd);
        // The loop variable is a reference, so this clears the slot itself and a second call finds
        // nothing left to destroy.
        pEnd = nullptr;
    }
}

void CCPTubeIF::FindEndRefs()
{
    // A missing end, or one whose implementation is of another type, leaves a null ref; users of
    // EndRef test for that.
    for (size_t i = 0; i < m_ends.size(); ++i)
        m_refs[i] = m_ends[i] != nullptr ? dynamic_cast<CPgPtRefDepIF*>(m_ends[i]->GetImpl()) : nullptr;
}

// End points made for a new tube are plain, unselectable child points; loaded ones read their
// state from the record.
void CCPTubeIF::NewEnds(BOOL bFromParams)
{
    // The old pair goes first, since the loop overwrites both slots and would otherwise lose the
    // points they own.
    DeleteEnds();
    for (CPgBase*& pEnd : m_ends) {
        pEnd = CreateOwnedPoint(this, cp_tube::kRefPointClass, bFromParams);
        // Runs after each creation, so the first ref is already in place while the second point is
        // being made.
        FindEndRefs();
        if (!bFromParams)
            continue;
        CPgInterface* pImpl = pEnd->GetImpl();
        pImpl->SetEditMode4(TRUE);
        PgPointOf(pEnd)->SetRadius(0);
        pImpl->SetSelectState(0, FALSE);
        pImpl->SetRotatable(FALSE);
        pImpl->SetRefPointMovable(FALSE);
        pImpl->RecomputeBoundRect();
    }
}

CPgBase* CCPTubeIF::GetEndTarget(int nEnd) const
{
    const CPgPtRefDepIF* pRef = EndRef(nEnd);
    return pRef != nullptr ? pRef->GetRefObject() : nullptr;
}

CPgBase* CCPTubeIF::GetConnectorEnd(int nIndex) const
{
    // An index other than the two ends gives nullptr, so callers may try further indexes.
    return nIndex == kFirstEnd || nIndex == kSecondEnd ? GetEndPoint(nIndex) : nullptr;
}

void CCPTubeIF::InitFromParams(const PgCreateParams* pParams)
{
    CPgInterface::InitFromParams(pParams);
    NewEnds(TRUE);
    SetSelectState(2, FALSE);
    SetEditMode1(TRUE);
}

// The targets' own ids first: a board collecting what depends on a moved point asks every tube.
BOOL CCPTubeIF::DependsOn(LONG nId) const
{
    // Either entry may be null: an end that is free, or has no ref, has no target.
    const CPgBase* targets[2] = {GetEndTarget(kFirstEnd), GetEndTarget(kSecondEnd)};
    for (const CPgBase* pTarget : targets) {
        if (pTarget != nullptr && pTarget->GetObjectId() == nId)
            return TRUE;
    }
    // The second pass asks what the targets themselves depend on, which reaches further than the
    // id comparison above and so comes after it.
    for (const CPgBase* pTarget : targets) {
        if (pTarget != nullptr && PgElementDependsOn(pTarget, nId))
            return TRUE;
    }
    // A tube standing on its board, as tubes do, depends on nothing through its owner.
    const CDocObject* pOwner = GetHandleOwner();
    if (pOwner == nullptr || pOwner->GetClassTypeId() == cp_tube::kBoardClass)
        return FALSE;
    return PgOwnerDependsOn(this, nId);
}

BOOL CCPTubeIF::ResolveParents()
{
    // The ends resolve before the class may place them on the tube's points. Their results are
    // ignored, and TRUE is returned even if one of them fails.
    for (CPgBase* pEnd : m_ends) {
        if (pEnd != nullptr)
            (void)pEnd->ResolveParents();
    }
    if (PlacesEndsOnResolve())
        PutEndPointsOnEnds();
    return TRUE;
}

void CCPTubeIF::RelinkEnds()
{
    for (int nEnd : {kFirstEnd, kSecondEnd}) {
        if (CPgPtRefDepIF* pRef = EndRef(nEnd))
            pRef->RelinkRef();
    }
}

// The end points keep the position they report, so that a reload finds the record it wrote.
void CCPTubeIF::Recompute()
{
    // The copy is needed because the next two lines overwrite the ends, and FollowEnds works out
    // from the old points how the rest of the tube must follow.
    const std::array<POINT, kMostPoints> old = m_points;
    TakeEndPos(kFirstEnd);
    TakeEndPos(kSecondEnd);
    PutEndPointsOnEnds();
    FollowEnds(old);
    RecomputeBoundRect();
}

// ---- Ends

POINT CCPTubeIF::GetEndPos(int nEnd) const
{
    // The tube's own point is the starting value and remains the answer when the end has no ref.
    POINT pt = m_points[static_cast<size_t>(nEnd)];
    if (const CPgPtRefDepIF* pRef = EndRef(nEnd))
        pRef->GetPos(&pt);
    return pt;
}

void CCPTubeIF::PlaceEnd(int nEnd, POINT pt)
{
    if (CPgPtRefDepIF* pRef = EndRef(nEnd)) {
        // The target is given up before the position is set, so the end stands free at the asked
        // point.
        pRef->Detach();
        pRef->SetPos(pt.x, pt.y);
    }
}

BOOL CCPTubeIF::SnapEnd(int nEnd, POINT pt)
{
    CPgPtRefDepIF* pRef = EndRef(nEnd);
    if (pRef == nullptr)
        return FALSE;
    CPgSnapSite* pSite = GetPgSnapSite();
    // The site gets a copy through a pointer, so the point used by the fallback below stays as it
    // was asked.
    POINT ptAsked = pt;
    CPgBase* pTarget = pSite != nullptr ? pSite->SnapToConnectionPoint(GetBoardViewContext(), GetHandle(), cp_tube::kSnapMode,
                                                                       &ptAsked, 0, nullptr)
                                        : nullptr;
    // The tube and its own two end points are refused as targets, since fastening to them would
    // make the tube depend on itself.
    if (pTarget != nullptr && pTarget != GetHandle() && pTarget != m_ends[0] && pTarget != m_ends[1]) {
        pRef->AttachTo(pTarget);
        MarkEnd(nEnd);
        return TRUE;
    }
    // With no acceptable target the end is also detached from the one it had; FALSE tells the
    // caller that it stands free.
    PlaceEnd(nEnd, pt);
    return FALSE;
}

// Differs from SnapEnd in that an end with no target found is left untouched, neither moved nor
// detached, and no marker is drawn.
void CCPTubeIF::SnapEndIfFound(int nEnd, POINT pt)
{
    CPgSnapSite* pSite = GetPgSnapSite();
    CPgPtRefDepIF* pRef = EndRef(nEnd);
    if (pSite == nullptr || pRef == nullptr)
        return;
    POINT ptAsked = pt;
    CPgBase* pTarget = pSite->SnapToConnectionPoint(GetBoardViewContext(), GetHandle(), cp_tube::kSnapMode, &ptAsked, 0, nullptr);
    if (pTarget != nullptr && pTarget != GetHandle() && pTarget != m_ends[0] && pTarget != m_ends[1])
        pRef->AttachTo(pTarget);
}

void CCPTubeIF::MarkEnd(int nEnd) const
{
    const CPgPtRefDepIF* pRef = EndRef(nEnd);
    // A free end gets no marker. The marker stands at the position the end reports at the time of
    // the call, so calling before or after a snap gives different results.
    if (pRef != nullptr && pRef->IsAttachedToTarget())
        DrawPointMarker(GetEndPos(nEnd), GetBoardViewContext(), 0);
}

void CCPTubeIF::PutEndPointsOnEnds()
{
    for (int nEnd : {kFirstEnd, kSecondEnd}) {
        // Unlike PlaceEnd this does not call Detach first: it only hands the tube's coordinates to
        // the end points.
        if (CPgPtRefDepIF* pRef = EndRef(nEnd))
            pRef->SetPos(m_points[static_cast<size_t>(nEnd)].x, m_points[static_cast<size_t>(nEnd)].y);
    }
}

void CCPTubeIF::RememberTargets()
{
    // Taken at the start of a drag, because snapping on the way can replace the targets and
    // EndMove could no longer ask for the old ones.
    m_touched = {GetEndTarget(kFirstEnd), GetEndTarget(kSecondEnd)};
}

void CCPTubeIF::NoteTouchedElements(BOOL bWithRemembered) const
{
    CPgSnapSite* pSite = GetPgSnapSite();
    if (pSite == nullptr)
        return;
    pSite->AddMovedElement(GetHandle());
    // Up to four targets are reported, the present two and the remembered two. An end still on its
    // old target names it twice.
    std::vector<CPgBase*> arrTargets = {GetEndTarget(kFirstEnd), GetEndTarget(kSecondEnd)};
    if (bWithRemembered)
        arrTargets.insert(arrTargets.end(), m_touched.begin(), m_touched.end());
    for (CPgBase* pTarget : arrTargets) {
        if (pTarget != nullptr)
            pSite->AddMovedElement(pTarget);
    }
}

void CCPTubeIF::ReshapeEnd(int nEnd, const PgDragRecord* pRecord)
{
    // The marker must be handled before the snap, while the end still has its former target and
    // position. SnapEnd marks the new target itself.
    MarkEnd(nEnd);
    (void)SnapEnd(nEnd, pRecord->ptCurrent);
    // The position is read back from the end, since a snapped end can stand elsewhere than at the
    // pointer.
    TakeEndPos(nEnd);
}

void CCPTubeIF::ShiftPoints(SIZE sz)
{
    // Only the points the class uses are shifted; the array has room for the largest tube.
    for (int i = 0; i < GetPointCount(); ++i) {
        POINT& pt = m_points[static_cast<size_t>(i)];
        pt = POINT{PgSaturate(static_cast<long long>(pt.x) + sz.cx), PgSaturate(static_cast<long long>(pt.y) + sz.cy)};
    }
}

// ---- Tracks

void CCPTubeIF::BeginMove(PgDragRecord* pRecord)
{
    // Saved before the early return, because MoveStep starts from the saved points in programmatic
    // moves too.
    SavePoints();
    if (pRecord->nProgrammatic == 1)
        return;
    RememberTargets();
    MarkEnd(kFirstEnd);
    MarkEnd(kSecondEnd);
}

// Both ends come free and snap again where they land; when both jump by the same vector (or
// neither jumps) the tube is translated, else its ends stretch to where they landed.
void CCPTubeIF::MoveStep(PgDragRecord* pRecord)
{
    // Each step adds the total offset to the saved points instead of adding to the last result, so
    // a snap in one step leaves no trace in the next.
    for (int i = 0; i < GetPointCount(); ++i) {
        const POINT& saved = m_saved[static_cast<size_t>(i)];
        m_points[static_cast<size_t>(i)] = POINT{PgSaturate(static_cast<long long>(saved.x) + pRecord->szTotal.cx),
                                                 PgSaturate(static_cast<long long>(saved.y) + pRecord->szTotal.cy)};
    }
    // A programmatic move passes the step on to the end points and neither frees nor snaps them.
    if (pRecord->nProgrammatic == 1) {
        for (CPgBase* pEnd : m_ends) {
            if (pEnd != nullptr)
                pEnd->GetImpl()->MoveStep(pRecord);
        }
        RecomputeBoundRect();
        return;
    }
    MarkEnd(kFirstEnd);
    MarkEnd(kSecondEnd);
    // The asked positions are kept as copies, to measure below how far each snap pulled its end
    // away.
    const POINT ptFirst = m_points[kFirstEnd];
    const POINT ptSecond = m_points[kSecondEnd];
    // Both ends are freed before either one looks for a target, so neither search runs while the
    // other end still holds its old one.
    PlaceEnd(kFirstEnd, ptFirst);
    PlaceEnd(kSecondEnd, ptSecond);
    (void)SnapEnd(kFirstEnd, ptFirst);
    (void)SnapEnd(kSecondEnd, ptSecond);
    const POINT ptFirstNow = GetEndPos(kFirstEnd);
    const POINT ptSecondNow = GetEndPos(kSecondEnd);
    const SIZE szFirst = {ptFirstNow.x - ptFirst.x, ptFirstNow.y - ptFirst.y};
    const SIZE szSecond = {ptSecondNow.x - ptSecond.x, ptSecondNow.y - ptSecond.y};
    // If both ends jump by (3, 2), every point moves by (3, 2) and the shape is kept. If only the
    // first jumps, the vectors (3, 2) and (0, 0) differ and just the end points are taken over,
    // which changes the tube's length or angle.
    if (szFirst.cx == szSecond.cx && szFirst.cy == szSecond.cy) {
        ShiftPoints(szFirst);
    } else {
        // The ends stretch to where they landed; a corner or bend keeps following the pointer.
        TakeEndPos(kFirstEnd);
        TakeEndPos(kSecondEnd);
    }
    PutEndPointsOnEnds();
    RecomputeBoundRect();
}

void CCPTubeIF::EndMove(PgDragRecord* pRecord)
{
    if (pRecord->nProgrammatic != 1) {
        // The final snap comes before the report, so the targets noted are those the ends hold
        // after the drop.
        SnapEndIfFound(kFirstEnd, GetEndPos(kFirstEnd));
        SnapEndIfFound(kSecondEnd, GetEndPos(kSecondEnd));
        NoteTouchedElements(TRUE);
    }
    RecomputeBoundRect();
}

void CCPTubeIF::BeginReshape(PgDragRecord* /*pRecord*/)
{
    SavePoints();
    RememberTargets();
}

void CCPTubeIF::EndReshape(PgDragRecord* /*pRecord*/)
{
    // The bounds are brought up to date before the elements are noted, and once more after the end
    // points have been set.
    RecomputeBoundRect();
    NoteTouchedElements(TRUE);
    PutEndPointsOnEnds();
    RecomputeBoundRect();
}

void CCPTubeIF::BeginScale()
{
    for (CPgBase* pEnd : m_ends) {
        if (pEnd != nullptr)
            pEnd->GetImpl()->BeginScale();
    }
    // The saved points are the source for ScaleByRects, which writes its result to m_points and
    // leaves them unchanged from step to step.
    SavePoints();
}

// One factor, the ratio of the widths, for both axes: the tube keeps its shape.
void CCPTubeIF::ScaleByRects(const RECT& rcSource, const RECT& rcTarget)
{
    (void)CCPFramedIF::ScalePointsUniformly(rcSource, rcTarget, m_saved.data(), m_points.data(), GetPointCount());
    // The end points get the same two rectangles through their own implementations, which
    // BeginScale has prepared.
    for (CPgBase* pEnd : m_ends) {
        if (pEnd != nullptr)
            pEnd->GetImpl()->ScaleByRects(rcSource, rcTarget);
    }
    // A class may hold its bounds back during the steps; EndScale computes them in either case.
    if (BoundsFollowScaleSteps())
        RecomputeBoundRect();
}

void CCPTubeIF::EndScale()
{
    for (CPgBase* pEnd : m_ends) {
        if (pEnd != nullptr)
            pEnd->GetImpl()->EndScale();
    }
    RecomputeBoundRect();
}

// ---- Styles and handles

void CCPTubeIF::SetStyleItem(int nKind, const void* pValue)
{
    // The class supplies its outline and background records through the two virtual getters, so
    // this code needs no knowledge of where they are kept.
    ApplyApparatusStyleItem(GetOutlineRecord(), GetBackgroundRecord(), nKind, pValue);
}

void CCPTubeIF::Draw(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    // The drawing is passed as a callback, so that the style records can be handled around it; the
    // class itself only supplies DrawShape.
    DrawWithMaskRecords(GetStyleRecords(), [&] { DrawShape(pDC, pMapper, nFlags); });
}

void CCPTubeIF::DrawControlPoints(CDC* pDC)
{
    using cp_tube::kHandleHalf;
    // The list is a copy in document units and is converted to pixels in place, so the tube's own
    // points stay unchanged.
    std::vector<POINT> handles = GetControlPoints();
    if (handles.empty())
        return;
    PgDocToDevice(handles.data(), static_cast<int>(handles.size()), GetBoardViewContext());
    for (const POINT& pt : handles)
        pDC->Rectangle(pt.x - kHandleHalf, pt.y - kHandleHalf, pt.x + kHandleHalf, pt.y + kHandleHalf);
}
