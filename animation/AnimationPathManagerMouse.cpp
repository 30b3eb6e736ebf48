// Pressing, dragging and releasing on the paths: selection clicks and moving, rotating and
// resizing frames; the vertex drags are in AnimationPathManagerVertex.cpp.
#include "animation/AnimationPathManager.h"


#include "animation/AnimationPath.h"
#include "app/StatusIndicators.h"
#include "mathkit/GeoMath.h"
#include "platform/ui/ContextMenuManager.h"
#include "platform/ui/WinUser.h"
#include "slides/RichTextObj.h"
#include "slides/SlidePanData.h"
#include "view/QLView.h"
#include "view/SelectTool.h"

namespace animation_path_mouse {

constexpr UINT kModCtrl = 0x0008;
constexpr UINT kModShift = 0x0004;
constexpr int kCursorResizing = 5;
constexpr int kCursorMoving = 44;
constexpr int kCursorRotating = 46;

// Ctrl and Shift mean the same for selecting: either one extends the selection instead of
// replacing it.
BOOL IsAdding(UINT nModifiers)
{
    return (nModifiers & (kModCtrl | kModShift)) != 0 ? TRUE : FALSE;
}

} // namespace animation_path_mouse

// Resets the whole record, then sets start, previous and current to the press point, so the first
// move is measured from the press. Each point is kept in page and in logical coordinates.
void CAnimationPathManager::BeginDragRecord(POINT pt, UINT nModifiers)
{
    m_drag = PathDragRecord{};
    m_drag.ptStart = m_drag.ptPrevious = m_drag.ptCurrent = pt;
    m_drag.ptLogicalStart = m_drag.ptLogicalPrevious = m_drag.ptLogicalCurrent = ToLogical(pt);
    m_drag.nModifiers = nModifiers;
}

// The old current point must become the previous one before it is overwritten. With a logical
// start x of 100, a current x of 110 and a new x of 125, the step is 15 and the total 25.
void CAnimationPathManager::AdvanceDragRecord(POINT pt, UINT nModifiers)
{
    m_drag.ptPrevious = m_drag.ptCurrent;
    m_drag.ptCurrent = pt;
    m_drag.ptLogicalPrevious = m_drag.ptLogicalCurrent;
    m_drag.ptLogicalCurrent = ToLogical(pt);
    m_drag.ptStep = POINT{m_drag.ptLogicalCurrent.x - m_drag.ptLogicalPrevious.x,
                          m_drag.ptLogicalCurrent.y - m_drag.ptLogicalPrevious.y};
    m_drag.ptTotal = POINT{m_drag.ptLogicalCurrent.x - m_drag.ptLogicalStart.x,
                           m_drag.ptLogicalCurrent.y - m_drag.ptLogicalStart.y};
    m_drag.nModifiers = nModifiers;
}

// Sets the baseline of a drag. TrackSelected hands over totals since the press rather than
// increments, so this has to run before the first step.
void CAnimationPathManager::SaveSelectedFrames()
{
    for (CAnimationPath* pPath : m_arrSelected)
        pPath->SaveFrame();
}

BOOL CAnimationPathManager::OnLButtonDown(WPARAM nFlags, LPARAM x, LPARAM y)
{
    const POINT pt{static_cast<LONG>(x), static_cast<LONG>(y)};
    const UINT nModifiers = static_cast<UINT>(nFlags);
    if (m_nMode == kPathModeDrawing)
        return CustomPathPress(pt);
    if (m_arrAllPaths.empty())
        return FALSE;
    // The number flags of the animation items take the press ahead of the paths. No capture or
    // undo record has been started at this point.
    if (IsAnimationPageActive()) {
        if (CRichTextObj* pContainer = GetPageContainer()) {
            const int nItem = pContainer->HitTestAniNumberFlag(static_cast<int>(nModifiers), &pt);
            if (nItem >= 0) {
                GetSlidePanData()->SelectAnimationItem(nItem, nModifiers);
                return TRUE;
            }
        }
    }
    m_bMoved = FALSE;
    // Kept before ApplyPressHit changes selection and mode for a possible drag; ApplyClick goes
    // back to them when the press turns out to be a click.
    m_arrSelectionAtPress = m_arrSelected;
    m_nModeAtPress = m_nMode;
    const BOOL bHadSelection = m_arrSelected.empty() ? FALSE : TRUE;
    BeginDragRecord(pt, nModifiers);
    CapturePointer();
    POINT ptLogical = m_drag.ptLogicalStart;
    const int nHit = HitTestHandles(&ptLogical, 0);
    // A press on the empty page changes nothing: it opens no record that would never close.
    if (nHit != kPathHitNone)
        BeginUndo();
    ApplyPressHit(nHit, nModifiers);
    // OnMouseMove compares against this point, so a move message that stays on it does not turn
    // the click into a drag.
    m_ptPress = ptLogical;
    // Still idle after the hit was applied means the press is not for the editor: the capture is
    // given back and FALSE lets the caller go on with it.
    if (m_nMode == kPathModeIdle) {
        ReleasePointer();
        if (bHadSelection)
            Repaint();
        return FALSE;
    }
    // Set only for a press the editor has accepted; moves and releases without it do no dragging.
    m_bPressed = TRUE;
    StartHoldTimer();
    if (m_pView != nullptr)
        m_pView->GetSelectTool()->DeselectAll();
    Repaint();
    return TRUE;
}

// Turns the hit into a mode and prepares the drag for it. Only a hit on an unselected path leaves
// the switch and goes on to change the selection.
void CAnimationPathManager::ApplyPressHit(int nHit, UINT nModifiers)
{
    using namespace animation_path_mouse;
    switch (nHit) {
    case kPathHitInControl:
    case kPathHitVertex:
    case kPathHitOutControl:
    case kPathHitStraightSegment:
    case kPathHitCurvedSegment:
    case kPathHitNearSegment:
        m_nMode = kPathModeVertexEditing;
        VertexPress(m_pHitPath, m_drag.ptStart, nModifiers);
        return;
    case kPathHitCurve:
        m_nMode = kPathModeMoving;
        SaveSelectedFrames();
        SetCursorFromTable(kCursorMoving);
        return;
    case kPathHitRotateHandle:
        m_nMode = kPathModeRotating;
        m_drag.dStepAngle = m_drag.dTotalAngle = 0;
        SaveSelectedFrames();
        SetCursorFromTable(kCursorRotating);
        return;
    case kPathHitFrameHandle:
        m_nMode = kPathModeResizing;
        m_nResizeHandle = m_pHitPath != nullptr ? m_pHitPath->GetHitIndex() : -1;
        SaveSelectedFrames();
        SetCursorFromTable(kCursorResizing);
        return;
    case kPathHitUnselected:
        break;
    default:
        EndEditing();
        return;
    }
    // The local copy keeps the target fixed while leaving vertex editing and changing the
    // selection.
    CAnimationPath* pHit = m_pHitPath;
    // A plain press on another path during vertex editing hands the editing over to that path,
    // which starts with the whole path being dragged.
    if (m_nMode == kPathModeVertexEditing && !IsAdding(nModifiers)) {
        LeaveVertexEditing(GetEditedPath());
        SelectionOp(pHit, kPathSelectOnly, /*bTellPane=*/TRUE);
        StartVertexEditing(pHit, kVertexEditWholePath);
        VertexPress(pHit, m_drag.ptStart, nModifiers);
        return;
    }
    // With Ctrl or Shift, vertex editing ends instead, and the pressed path joins the selection to
    // be moved with it.
    if (m_nMode == kPathModeVertexEditing)
        LeaveVertexEditing(GetEditedPath());
    SelectionOp(pHit, IsAdding(nModifiers) ? kPathSelectAdd : kPathSelectOnly, /*bTellPane=*/TRUE);
    m_nMode = kPathModeMoving;
    SaveSelectedFrames();
    SetCursorFromTable(kCursorMoving);
}

BOOL CAnimationPathManager::OnMouseMove(WPARAM nFlags, LPARAM x, LPARAM y)
{
    const POINT pt{static_cast<LONG>(x), static_cast<LONG>(y)};
    const UINT nModifiers = static_cast<UINT>(nFlags);
    if (m_nMode == kPathModeDrawing)
        return CustomPathMove(nModifiers, pt);
    // Without its own press and the capture the editor only keeps the moves from the tool.
    if (!m_bPressed || !HasPointerCapture())
        return m_nMode != kPathModeIdle ? TRUE : FALSE;
    AdvanceDragRecord(pt, nModifiers);
    const POINT ptLogical = m_drag.ptLogicalCurrent;
    if (ptLogical.x != m_ptPress.x || ptLogical.y != m_ptPress.y) {
        m_bMoved = TRUE;
        if (m_nMode == kPathModeVertexEditing)
            VertexDragStep(m_pHitPath, pt, nModifiers);
        else if (m_nMode >= kPathModeMoving && m_nMode <= kPathModeResizing)
            TrackSelected(m_nMode);
    }
    return m_nMode != kPathModeIdle ? TRUE : FALSE;
}

void CAnimationPathManager::TrackSelected(int nMode)
{
    using namespace animation_path_mouse;
    // The pivot is the middle between saved corners 0 and 2, or 3 and 2 with Ctrl. For corners 0,
    // 2 and 3 at (0,0), (100,50) and (0,50) it is (50,25), or (50,50) with Ctrl. Saved corners
    // keep it steady while the frame turns.
    if (nMode == kPathModeRotating && m_pHitPath != nullptr) {
        const POINT* saved = m_pHitPath->GetSavedCorners();
        const POINT a = saved[(m_drag.nModifiers & kModCtrl) ? 3 : 0];
        m_drag.ptPivot = POINT{(a.x + saved[2].x) / 2, (a.y + saved[2].y) / 2};
        m_drag.dStepAngle = AngleBetweenInt(m_drag.ptPivot, m_drag.ptLogicalPrevious, m_drag.ptLogicalCurrent);
        m_drag.dTotalAngle = AngleBetweenInt(m_drag.ptPivot, m_drag.ptLogicalStart, m_drag.ptLogicalCurrent);
    }
    for (CAnimationPath* pPath : m_arrSelected) {
        // The outline is drawn once before and once after the step, so the two calls must stay on
        // either side of it.
        DrawTrackingOutline(reinterpret_cast<WPARAM>(pPath), 0, 0);
        if (nMode == kPathModeMoving)
            pPath->MoveStep(m_drag.ptTotal, m_drag.nModifiers);
        else if (nMode == kPathModeRotating)
            pPath->RotateStep(m_drag.dTotalAngle, m_drag.nModifiers);
        else
            pPath->ResizeStep(m_nResizeHandle, m_drag.ptTotal, m_drag.nModifiers);
        DrawTrackingOutline(reinterpret_cast<WPARAM>(pPath), 0, 0);
    }
}

BOOL CAnimationPathManager::OnLButtonUp(WPARAM nFlags, LPARAM x, LPARAM y)
{
    const POINT pt{static_cast<LONG>(x), static_cast<LONG>(y)};
    const UINT nModifiers = static_cast<UINT>(nFlags);
    if (m_nMode == kPathModeDrawing)
        return CustomPathRelease(nModifiers, pt);
    // The flag is read and cleared together, so a release without capture also ends the press.
    const BOOL bPressed = m_bPressed;
    m_bPressed = FALSE;
    if (!bPressed || !HasPointerCapture())
        return m_nMode != kPathModeIdle ? TRUE : FALSE;
    ReleasePointer();
    KillHoldTimer();
    switch (m_nMode) {
    case kPathModeVertexEditing: EndVertexDrag(m_pHitPath); break;
    case kPathModeMoving:
        for (CAnimationPath* pPath : m_arrSelected)
            pPath->EndMove(nModifiers);
        break;
    case kPathModeRotating:
    case kPathModeResizing:
        for (CAnimationPath* pPath : m_arrSelected)
            pPath->SetEditState(0);
        break;
    default: break;
    }
    // Committed before ApplyClick, so the selection change of a click stays outside the record
    // opened at the press.
    CommitUndo();
    if (!m_bMoved)
        ApplyClick(nModifiers);
    // The drag modes last only as long as the press; idle and vertex editing are kept.
    if (m_nMode != kPathModeIdle && m_nMode != kPathModeVertexEditing)
        m_nMode = kPathModeSelected;
    Repaint();
    return TRUE;
}

// Handles a press released without a move. The press has already changed the selection for a drag,
// so the state from before it is restored first and the click is then applied to that.
void CAnimationPathManager::ApplyClick(UINT nModifiers)
{
    using namespace animation_path_mouse;
    CAnimationPath* pHit = m_pHitPath;
    for (CAnimationPath* pPath : m_arrAllPaths) {
        if (pPath->GetEditState() != 0)
            LeaveVertexEditing(pPath);
    }
    m_arrSelected = m_arrSelectionAtPress;
    m_nMode = m_nModeAtPress;
    if (m_nMode == kPathModeVertexEditing) {
        CAnimationPath* pEdited = m_arrSelected.size() == 1 ? m_arrSelected.front() : nullptr;
        StartVertexEditing(pEdited, kVertexEditIdle);
        // A click on the edited path itself, or on none, leaves its vertex editing running.
        if (pHit == nullptr || pHit == pEdited)
            return;
        LeaveVertexEditing(pEdited);
        if (IsAdding(nModifiers)) {
            SelectionOp(pHit, kPathSelectAdd, /*bTellPane=*/TRUE);
            m_nMode = kPathModeSelected;
        } else {
            SelectionOp(pHit, kPathSelectOnly, /*bTellPane=*/TRUE);
            StartVertexEditing(pHit, kVertexEditIdle);
        }
        return;
    }
    if (pHit != nullptr) {
        if (!IsAdding(nModifiers))
            SelectionOp(pHit, kPathSelectOnly, /*bTellPane=*/TRUE);
        else
            SelectionOp(pHit, IsPathSelected(pHit) ? kPathSelectRemove : kPathSelectAdd, /*bTellPane=*/TRUE);
    }
    m_nMode = m_arrSelected.empty() ? kPathModeIdle : kPathModeSelected;
}

BOOL CAnimationPathManager::OnLButtonDblClk(WPARAM /*nFlags*/, LPARAM /*x*/, LPARAM /*y*/)
{
    if (m_nMode == kPathModeDrawing) {
        // Only the flag is set; the drawing is not ended in this handler.
        m_bFinish = TRUE;
        return TRUE;
    }
    return m_nMode != kPathModeIdle ? TRUE : FALSE;
}

// Shares the left-button press, so the path under the pointer is selected before the menu opens.
BOOL CAnimationPathManager::OnRButtonDown(WPARAM nFlags, LPARAM x, LPARAM y)
{
    return OnLButtonDown(nFlags, x, y);
}

BOOL CAnimationPathManager::OnRButtonUp(WPARAM nFlags, LPARAM x, LPARAM y)
{
    const POINT pt{static_cast<LONG>(x), static_cast<LONG>(y)};
    if (m_nMode == kPathModeDrawing)
        return CustomPathRelease(static_cast<UINT>(nFlags), pt);
    const BOOL bPressed = m_bPressed;
    // Marking the press as moved makes OnLButtonUp skip ApplyClick, so the selection made at the
    // press stays for the menu. The pressed flag is read above because that call clears it.
    m_bMoved = TRUE;
    OnLButtonUp(nFlags, x, y);
    if (m_nMode == kPathModeIdle)
        return FALSE;
    if (!bPressed)
        return TRUE;
    // Must be saved before the menu opens: ContextHit uses it to enable the items and to find the
    // target of the command.
    m_ptContext = pt;
    ShowVertexMenu(pt);
    return TRUE;
}

void CAnimationPathManager::ShowVertexMenu(POINT pt)
{
    if (m_pView == nullptr || !::IsWindow(m_pView->GetSafeHwnd()) || afxContextMenuManager == nullptr)
        return;
    RegisterPathVertexMenu();
    POINT ptScreen = pt;
    // Reverses the conversion in RerunDrag: page to client, then client to screen, as the popup
    // needs.
    m_pView->PageToClientPoints(&ptScreen, 1);
    ::ClientToScreen(m_pView->GetSafeHwnd(), &ptScreen);
    (void)afxContextMenuManager->ShowPopupMenu(kMenuPathVertex, ptScreen.x, ptScreen.y, m_pView, /*bOwnMessage=*/TRUE);
}

// Fires once per press, because it stops its own timer. Tracking is reset only if the pointer has
// not moved and the left button is held with Ctrl or Shift.
void CAnimationPathManager::OnTimer()
{
    KillHoldTimer();
    const BOOL bHeld = !m_bMoved && HasPointerCapture() && ::GetKeyState(VK_LBUTTON) < 0 &&
                       (::GetKeyState(VK_CONTROL) < 0 || ::GetKeyState(VK_SHIFT) < 0);
    if (bHeld)
        ResetTracking();
    // A press held this long is a drag, not a click.
    m_bMoved = TRUE;
}
