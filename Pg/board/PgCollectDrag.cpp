// The board's drag protocol: which elements a press drags, how each step moves, reshapes or
// turns them with their dependents following, the one undo record of a drag and its end.

#include <algorithm>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgInterface.h"
#include "Pg/PgView.h"
#include "framework/UndoRedo.h"
#include "mathkit/GeoMath.h"

namespace pg_drag {

// Carries a drag from press to release. UpdateSelectionFromHit chooses what is dragged and
// collects its dependents, BeginDrag starts it, DragStep follows the pointer, and EndDrag finishes
// it and restores the saved selection. In between, m_arrSelection holds the dragged elements,
// m_drag the positions and angles handed to them, and m_nDragKind selects the branch in each call.
// Outlines are drawn before and after each change, so the order of the calls within a step
// matters.
constexpr int kKindReshape = 0x1000;
constexpr int kKindRotate = 0x2000;
constexpr int kKindRefPoint = 0x3000;
constexpr int kDragKindMove = 0x4000;

BOOL IsFreeToDrag(CPgBase* pHandle)
{
    CPgInterface* pImpl = PgImplOf(pHandle);
    return pImpl != nullptr && pImpl->IsDraggableMode() && !pImpl->IsAttached() ? TRUE : FALSE;
}

void DrawOutline(CPgBase* pHandle)
{
    if (CDC* pDC = PgTrackingDC(); pDC != nullptr && pHandle != nullptr)
        pHandle->DrawDragOutline(pDC);
}

void DrawRotationHandle(CPgBase* pHandle)
{
    if (CDC* pDC = PgTrackingDC(); pDC != nullptr && PgImplOf(pHandle) != nullptr)
        PgImplOf(pHandle)->DrawRotationHandle(pDC, FALSE);
}

} // namespace pg_drag

using namespace pg_drag;

// Drops an entry that another entry finds among its sub-objects, so a point is not dragged
// alongside the element that owns it. The pointers are compared too, since an equal id alone is
// not enough.
void CPgCollect::DropOwnedSubElements(std::vector<CPgBase*>* pSet) const
{
    std::vector<CPgBase*> arrKept;
    for (CPgBase* pHandle : *pSet) {
        const BOOL bOwned = std::any_of(pSet->begin(), pSet->end(), [&](CPgBase* pOther) {
            return pOther != pHandle && pOther != nullptr && PgImplOf(pOther) != nullptr &&
                   PgImplOf(pOther)->FindSubObjectById(pHandle->GetObjectId()) == pHandle;
        });
        if (!bOwned)
            arrKept.push_back(pHandle);
    }
    *pSet = arrKept;
}

// For an element that is not selected: each selected element itself when it is free to drag,
// else every free element it is built on, however far back.
void CPgCollect::BuildMoveSet(std::vector<CPgBase*>* pSet) const
{
    pSet->clear();
    for (CPgBase* pSelected : m_arrSelection) {
        if (IsFreeToDrag(pSelected)) {
            AddUniquePtr(*pSet, pSelected);
            continue;
        }
        // Grows while the board is walked from its end to its start, so a parent found can lead to
        // its own parents further forward. With P, L, M on the board, M built on L and L on P, a
        // fixed M leads to L and then P. The walk goes on past a free ancestor.
        std::vector<CPgBase*> arrAncestors{pSelected};
        for (auto it = m_arrObjects.rbegin(); it != m_arrObjects.rend(); ++it) {
            const BOOL bParent = std::any_of(arrAncestors.begin(), arrAncestors.end(), [&](CPgBase* pChild) {
                return PgImplOf(pChild) != nullptr && *it != pChild && PgImplOf(pChild)->DependsOn((*it)->GetObjectId());
            });
            if (!bParent)
                continue;
            arrAncestors.push_back(*it);
            if (IsFreeToDrag(*it))
                AddUniquePtr(*pSet, *it);
        }
    }
    DropOwnedSubElements(pSet);
}

void CPgCollect::UpdateSelectionFromHit(UINT /*nFlags*/, int nHitCode)
{
    // Puts back a selection an earlier drag may have replaced, so the new drag set is built from
    // the real one.
    RestoreSavedSelection();
    // -1 is kept apart because masking it would give 0xF000, which is none of the drag kinds. A
    // code such as 0x2003 gives 0x2000, a rotation.
    const int k = nHitCode == -1 ? -1 : (nHitCode & 0xF000);
    ClearDependents();
    std::vector<CPgBase*> arrDragSet;
    if (k == -1) {
        BuildMoveSet(&arrDragSet);
        // Must come before the next line overwrites the selection, as EndDrag restores what is
        // saved here.
        SaveSelectionForDrag();
        m_arrSelection = arrDragSet;
    } else if (k == kDragKindMove) {
        std::vector<CPgBase*> arrFree;
        std::vector<CPgBase*> arrOthers;
        for (CPgBase* pHandle : m_arrSelection)
            (IsFreeToDrag(pHandle) ? arrFree : arrOthers).push_back(pHandle);
        DropOwnedSubElements(&arrFree);
        // Attached or fixed elements are left out as long as something free is selected; if
        // nothing is, they form the drag set themselves.
        m_arrSelection = arrFree.empty() ? arrOthers : arrFree;
        arrDragSet = m_arrSelection;
    } else if (k != 0 && k < kDragKindMove) {
        // Reshaping, turning and moving the reference point act on one element, the one that was
        // hit.
        KeepOnlySelected(m_pHitElement);
        arrDragSet = m_arrSelection;
    } else {
        return;
    }
    for (CPgBase* pHandle : arrDragSet)
        CollectDependents(pHandle);
    // An element of the drag set moves by the drag, not as a dependent.
    std::vector<CPgBase*> arrDependents;
    std::vector<DWORD> arrKeys;
    SaveDependents(&arrDependents, &arrKeys);
    // Runs backwards, so an erase does not shift the entries still to be tested. The key is erased
    // at the same index to keep both lists parallel.
    for (size_t i = arrDependents.size(); i-- > 0;) {
        if (std::find(arrDragSet.begin(), arrDragSet.end(), arrDependents[i]) == arrDragSet.end())
            continue;
        arrDependents.erase(arrDependents.begin() + static_cast<std::ptrdiff_t>(i));
        arrKeys.erase(arrKeys.begin() + static_cast<std::ptrdiff_t>(i));
    }
    RestoreDependents(arrDependents, arrKeys);
}

// The step is measured from the previous position, the total from the start. With start (10, 10),
// previous (14, 10) and current (17, 12), the step is (3, 2) and the total (7, 2).
void CPgCollect::UpdateOffsets(UINT nFlags, int x, int y)
{
    m_drag.ptCurrent = POINT{x, y};
    m_drag.nFlags = static_cast<int>(nFlags);
    m_drag.szStep = SIZE{m_drag.ptCurrent.x - m_drag.ptPrevious.x, m_drag.ptCurrent.y - m_drag.ptPrevious.y};
    m_drag.szTotal = SIZE{m_drag.ptCurrent.x - m_drag.ptStart.x, m_drag.ptCurrent.y - m_drag.ptStart.y};
}

void CPgCollect::DrawDragOutlines()
{
    for (CPgBase* pDependent : m_arrDependents)
        DrawOutline(pDependent);
    for (CPgBase* pSelected : m_arrSelection)
        DrawOutline(pSelected);
}

void CPgCollect::BeginDrag(UINT nFlags, int nHitCode, int x, int y)
{
    m_nDragHitCode = nHitCode;
    m_nDragKind = nHitCode == -1 ? kDragKindMove : (nHitCode & 0xF000);
    m_drag.nProgrammatic = 0;
    // ptStart must be set before the drag begins. Starting the previous position there makes the
    // first step equal to the total.
    m_drag.ptPrevious = m_drag.ptStart;
    UpdateOffsets(nFlags, x, y);
    m_bDragUndoRecorded = FALSE;
    m_nMouseState = 4;
    CPgBase* pFirst = m_arrSelection.empty() ? nullptr : m_arrSelection.front();
    CPgInterface* pImpl = PgImplOf(pFirst);
    switch (m_nDragKind) {
    case kKindReshape:
        if (pImpl != nullptr) {
            m_drag.nHitCode = pImpl->GetHitCode();
            pImpl->BeginReshape(&m_drag);
        }
        DrawDragOutlines();
        break;
    case kKindRotate:
        if (pImpl != nullptr) {
            // The centre read here is the one DragStep and EndDrag measure their angles around.
            pImpl->GetRefPoint(&m_drag.ptCentre);
            m_drag.dStepAngle = m_drag.dTotalAngle = 0.0;
            pImpl->BeginRotate(&m_drag);
        }
        DrawDragOutlines();
        DrawRotationHandle(pFirst);
        break;
    case kKindRefPoint:
        DrawRotationHandle(pFirst);
        break;
    case kDragKindMove:
        // A move goes to every selected element that has an implementation, while the other kinds
        // address only the first.
        for (CPgBase* pSelected : m_arrSelection)
            if (PgImplOf(pSelected) != nullptr)
                PgImplOf(pSelected)->BeginMove(&m_drag);
        DrawDragOutlines();
        break;
    default:
        break;
    }
}

// Records once per drag, however many steps follow. The group is opened before the board's record
// so that the record falls inside it, and m_bDragUndoGroup tells EndDrag that there is a group to
// close.
void CPgCollect::RecordDragUndo()
{
    if (m_bDragUndoRecorded)
        return;
    m_bDragUndoRecorded = TRUE;
    if (CUndoRedo* pJournal = GetUndoRedo(GetDocument())) {
        pJournal->BeginGroup();
        m_bDragUndoGroup = TRUE;
    }
    RecordBoardUndo();
}

void CPgCollect::MoveStepOfSelection()
{
    // The dependents' outlines go while their geometry is still the old one. They are recomputed
    // only after the whole selection has moved, since one may depend on several moved elements.
    EraseDependentOutlines();
    for (CPgBase* pSelected : m_arrSelection) {
        CPgInterface* pImpl = PgImplOf(pSelected);
        if (pImpl == nullptr)
            continue;
        DrawOutline(pSelected);
        pImpl->MoveStep(&m_drag);
        // The stored rectangle is refreshed from the new geometry at each step, because the
        // board's bounds are read from it.
        RECT rc;
        pImpl->ComputeExtent(&rc);
        pImpl->SetBoundRect(rc.left, rc.top, rc.right, rc.bottom);
        DrawOutline(pSelected);
    }
    RecomputeDependents();
}

void CPgCollect::DragStep(UINT nFlags, int x, int y)
{
    UpdateOffsets(nFlags, x, y);
    // Recorded before anything changes in this step, so the undo holds the state before the drag.
    // A press without movement records nothing.
    if (m_drag.szTotal.cx != 0 || m_drag.szTotal.cy != 0)
        RecordDragUndo();
    DrawTracesBeforeStep();
    CPgBase* pFirst = m_arrSelection.empty() ? nullptr : m_arrSelection.front();
    CPgInterface* pImpl = PgImplOf(pFirst);
    switch (m_nDragKind) {
    case kKindReshape:
        if (pImpl == nullptr)
            break;
        EraseDependentOutlines();
        DrawOutline(pFirst);
        pImpl->ReshapeStep(&m_drag);
        DrawOutline(pFirst);
        RecomputeDependents();
        break;
    case kKindRotate:
        if (pImpl == nullptr)
            break;
        // Both angles are taken at the centre: the step from the previous position, the total from
        // the start.
        m_drag.dStepAngle = AngleBetweenInt(m_drag.ptCentre, m_drag.ptPrevious, m_drag.ptCurrent);
        m_drag.dTotalAngle = AngleBetweenInt(m_drag.ptCentre, m_drag.ptStart, m_drag.ptCurrent);
        // The rotation handle is drawn before the element turns and again at the end, around the
        // outline changes.
        DrawRotationHandle(pFirst);
        EraseDependentOutlines();
        DrawOutline(pFirst);
        pImpl->RotateStep(&m_drag);
        DrawOutline(pFirst);
        RecomputeDependents();
        DrawRotationHandle(pFirst);
        break;
    case kKindRefPoint:
        if (pImpl == nullptr)
            break;
        DrawRotationHandle(pFirst);
        // Adds the step and not the total, because the point already carries the earlier steps:
        // from x = 50, steps of 3 and 4 lead to 53 and 57.
        pImpl->SetRefPoint(pImpl->GetRefPointPtr()->x + m_drag.szStep.cx, pImpl->GetRefPointPtr()->y + m_drag.szStep.cy);
        DrawRotationHandle(pFirst);
        break;
    case kDragKindMove:
        MoveStepOfSelection();
        break;
    default:
        break;
    }
}

void CPgCollect::EndMoveSelection()
{
    EraseDependentOutlines();
    // All elements finish their move before the dependents are recomputed from the final
    // positions.
    for (CPgBase* pSelected : m_arrSelection)
        if (PgImplOf(pSelected) != nullptr)
            PgImplOf(pSelected)->EndMove(&m_drag);
    RecomputeDependents();
    UpdateBounds();
}

void CPgCollect::EndDrag(UINT nFlags, int x, int y)
{
    UpdateOffsets(nFlags, x, y);
    CPgBase* pFirst = m_arrSelection.empty() ? nullptr : m_arrSelection.front();
    CPgInterface* pImpl = PgImplOf(pFirst);
    switch (m_nDragKind) {
    case kKindReshape:
        EraseDependentOutlines();
        if (pImpl != nullptr)
            pImpl->EndReshape(&m_drag);
        RecomputeDependents();
        UpdateBounds();
        break;
    case kKindRotate:
        // Computed anew, because the release may come at another position than the last step.
        m_drag.dStepAngle = AngleBetweenInt(m_drag.ptCentre, m_drag.ptPrevious, m_drag.ptCurrent);
        m_drag.dTotalAngle = AngleBetweenInt(m_drag.ptCentre, m_drag.ptStart, m_drag.ptCurrent);
        EraseDependentOutlines();
        if (pImpl != nullptr)
            pImpl->EndRotate(&m_drag);
        RecomputeDependents();
        UpdateBounds();
        break;
    case kKindRefPoint:
        DrawRotationHandle(pFirst);
        if (pImpl != nullptr)
            pImpl->SetRefPoint(pImpl->GetRefPointPtr()->x + m_drag.szStep.cx, pImpl->GetRefPointPtr()->y + m_drag.szStep.cy);
        break;
    case kDragKindMove:
        EndMoveSelection();
        break;
    default:
        break;
    }
    RefreshSelectTool();
    // Closes the group only if RecordDragUndo opened one; a drag without movement or without a
    // journal has none.
    if (m_bDragUndoGroup) {
        if (CUndoRedo* pJournal = GetUndoRedo(GetDocument()))
            pJournal->EndGroup();
        m_bDragUndoGroup = FALSE;
    }
    m_bDragUndoRecorded = FALSE;
    // Comes after the branches above, which still need the dragged elements in m_arrSelection.
    RestoreSavedSelection();
    ClearDependents();
}
