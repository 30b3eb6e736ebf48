// Keys over the paths and the commands of the vertex menu.
#include "animation/AnimationPathManager.h"

#include <algorithm>

#include "animation/AnimationPath.h"
#include "framework/DrawingContext.h"
#include "framework/IntArray.h"
#include "framework/UnitMapper.h"
#include "mathkit/GeoMath.h"
#include "platform/base/Array.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/WinUser.h"
#include "slides/RichTextObj.h"
#include "slides/SlidePanData.h"
#include "view/QLView.h"
#include "view/SelectTool.h"

namespace animation_path_keys {

// These values match the MK_CONTROL, MK_SHIFT and MK_LBUTTON bits of a Windows mouse message, so a
// mask built from the keyboard can stand in for the flags of a real mouse move.
constexpr UINT kModCtrl = 0x0008;
constexpr UINT kModShift = 0x0004;
constexpr UINT kModLeftButton = 0x0001;
// An arrow key moves the selected paths by 2 mm.
constexpr int kArrowStepHundredthsMm = 200;

// GetKeyState returns a negative value while a key is down, because the high bit is set. Ctrl held
// together with the left button gives 0x0008 | 0x0001 = 0x0009.
UINT MouseModifiersFromKeys()
{
    UINT nModifiers = 0;
    if (::GetKeyState(VK_CONTROL) < 0)
        nModifiers |= kModCtrl;
    if (::GetKeyState(VK_SHIFT) < 0)
        nModifiers |= kModShift;
    if (::GetKeyState(VK_LBUTTON) < 0)
        nModifiers |= kModLeftButton;
    return nModifiers;
}

// VK_MENU is the Alt key. It has no bit in MouseModifiersFromKeys, so Alt reruns a drag with an
// unchanged mask.
BOOL IsModifierKey(UINT nKey)
{
    return nKey == VK_SHIFT || nKey == VK_CONTROL || nKey == VK_MENU ? TRUE : FALSE;
}

// The virtual key codes run left, up, right, down without a gap, so the range holds exactly the
// four arrows.
BOOL IsArrowKey(UINT nKey)
{
    return nKey >= VK_LEFT && nKey <= VK_DOWN ? TRUE : FALSE;
}

} // namespace animation_path_keys

// Replays a mouse move at the present cursor position, so that pressing or releasing Ctrl or Shift
// changes a running drag at once, without waiting for the pointer to move.
void CAnimationPathManager::RerunDrag()
{
    using namespace animation_path_keys;
    if (m_pView == nullptr || !::IsWindow(m_pView->GetSafeHwnd()))
        return;
    POINT pt;
    ::GetCursorPos(&pt);
    ::ScreenToClient(m_pView->GetSafeHwnd(), &pt);
    // OnMouseMove expects page points, so the screen position is turned first into client and then
    // into page coordinates.
    m_pView->ClientToPagePoints(&pt, 1);
    // The range test depends on the order of the mode constants: the dragging modes must stay
    // between vertex editing and resizing. When no drag is running, only the cursor shape is
    // refreshed.
    const BOOL bDragging = ::GetKeyState(VK_LBUTTON) < 0 && m_nMode >= kPathModeVertexEditing &&
                           m_nMode <= kPathModeResizing && HasPointerCapture();
    if (bDragging)
        OnMouseMove(MouseModifiersFromKeys(), pt.x, pt.y);
    else
        SetCursorForPoint(ToLogical(pt));
}

BOOL CAnimationPathManager::OnKeyDown(WPARAM nVirtKey, LPARAM /*nRepeat*/, LPARAM nModifiers)
{
    using namespace animation_path_keys;
    const UINT nKey = static_cast<UINT>(nVirtKey);
    // Drawing can be under way on a page that has no path yet, so an empty path list refuses keys
    // only outside drawing mode.
    if ((m_arrAllPaths.empty() && m_nMode != kPathModeDrawing) || m_nMode == kPathModeIdle)
        return FALSE;
    if (IsModifierKey(nKey)) {
        RerunDrag();
        return TRUE;
    }
    if (nKey == VK_ESCAPE) {
        // Cancelling a drawing also has to give back the pointer capture; the other modes go
        // through EndEditing.
        if (m_nMode == kPathModeDrawing) {
            CancelDrawing();
            ReleasePointer();
        } else {
            EndEditing();
        }
        Repaint();
        return TRUE;
    }
    if (IsArrowKey(nKey)) {
        // With Ctrl the step is the logical length of one device unit under the active view's
        // mapping, for fine placement. The X length serves for both axes.
        const int nStep = (static_cast<UINT>(nModifiers) & kModCtrl) != 0
                              ? GetActiveViewUnitMapper()->DeviceToLogicalLength(1, kAxisX)
                              : HundredthsMmToDocUnits(kArrowStepHundredthsMm);
        // At most one of dx and dy is nonzero. Logical y grows downwards here, so with a step of
        // 20 the Up key gives (0, -20) and the Right key (20, 0).
        const int dx = nKey == VK_LEFT ? -nStep : nKey == VK_RIGHT ? nStep : 0;
        const int dy = nKey == VK_UP ? -nStep : nKey == VK_DOWN ? nStep : 0;
        // One undo record spans the whole selection, so a single undo takes back the key press for
        // all moved paths. An empty selection opens no record.
        if (!m_arrSelected.empty()) {
            BeginUndo();
            for (CAnimationPath* pPath : m_arrSelected)
                pPath->OffsetBy(dx, dy);
            CommitUndo();
        }
        Repaint();
        return TRUE;
    }
    if (nKey == VK_DELETE)
        DeleteSelectedPathItems();
    // Keys without an action here are still reported as handled while the editor is active.
    return TRUE;
}

// Uses the same gate as OnKeyDown, so the release of a key is claimed under the same conditions as
// its press. Releasing a modifier reruns the drag without it.
BOOL CAnimationPathManager::OnKeyUp(WPARAM nVirtKey, LPARAM /*nRepeat*/, LPARAM /*nModifiers*/)
{
    using namespace animation_path_keys;
    const UINT nKey = static_cast<UINT>(nVirtKey);
    if ((m_arrAllPaths.empty() && m_nMode != kPathModeDrawing) || m_nMode == kPathModeIdle)
        return FALSE;
    if (IsModifierKey(nKey))
        RerunDrag();
    else if (IsArrowKey(nKey))
        Repaint();
    return TRUE;
}

// The page container removes the items in one undo step and reloads the editor's paths.
void CAnimationPathManager::DeleteSelectedPathItems()
{
    CRichTextObj* pContainer = GetPageContainer();
    if (pContainer == nullptr || m_arrSelected.empty())
        return;
    // The selection is copied first, because m_arrSelected is emptied before the container gets
    // the list.
    CPtrArray arrPaths;
    for (CAnimationPath* pPath : m_arrSelected)
        arrPaths.Add(pPath);
    // Selection, hit path and mode are reset before the removal, so none of them still refers to a
    // path whose item is going away.
    m_arrSelected.clear();
    m_pHitPath = nullptr;
    m_nMode = kPathModeIdle;
    pContainer->RemoveMotionPathItems(&arrPaths);
    ReloadPaths();
    Repaint();
}

// ---- The vertex menu

int CAnimationPathManager::ContextHit(int* pnIndex)
{
    *pnIndex = -1;
    CAnimationPath* pEdited = GetEditedPath();
    // The index stays -1 and the hit stays kPathHitNone unless a path is in a vertex editing
    // substate, which switches off the vertex and segment commands.
    if (pEdited == nullptr || (pEdited->GetEditState() & kEditSubStateMask) == 0)
        return kPathHitNone;
    // The hit is worked out again from the point saved at the right-button release. The index is
    // read after the test so that both belong to that point.
    const POINT ptLogical = ToLogical(m_ptContext);
    const int nHit = HitTestPaths(&ptLogical);
    *pnIndex = pEdited->GetHitIndex();
    return nHit;
}

namespace animation_path_keys {

// Starts disabled and unchecked, so a case sets only what differs.
struct PathCommandState {
    BOOL bEnabled = FALSE;
    int nCheck = 0;
};

// Both ends are included. Callers pass 1 to 3 for vertex commands, 4 to 6 for segment commands and
// 1 to 6 where either will do.
BOOL InRange(int h, int nFirst, int nLast)
{
    return h >= nFirst && h <= nLast ? TRUE : FALSE;
}

} // namespace animation_path_keys

BOOL CAnimationPathManager::OnUpdatePathCommand(CCmdUI* pCmdUI)
{
    using namespace animation_path_keys;
    const UINT nID = pCmdUI->m_nID;
    // The drawing commands depend on selected objects or animation items, not on a selected path,
    // so they are settled before the path state is looked at.
    if (nID >= kCmdCustomPathLine && nID <= kCmdCustomPathScribble) {
        CIntArray arrItems;
        const BOOL bObjects = m_pView != nullptr && m_pView->GetSelectTool()->GetSelectedCount() > 0;
        pCmdUI->Enable(bObjects || GetSlidePanData()->GetSelectedAnimationItems(&arrItems) > 0);
        return TRUE;
    }
    if (nID < kCmdEditVertices || nID > kCmdCurveSegment)
        return FALSE;
    CAnimationPath* pOnly = m_arrSelected.size() == 1 ? m_arrSelected.front() : nullptr;
    int i = -1;
    const int h = ContextHit(&i);
    const BOOL bEditing = GetEditedPath() != nullptr;
    CAnimationPath* pEdited = GetEditedPath();
    // Guards the reads by index below: i is -1 when nothing was hit.
    const BOOL bVertex = pEdited != nullptr && i >= 0 && i < pEdited->GetVertexCount();
    PathCommandState state;
    switch (nID) {
    case kCmdEditVertices:
        state.bEnabled = pOnly != nullptr && m_nMode != kPathModeVertexEditing && pOnly->GetEditState() == 0;
        break;
    case kCmdOpenPath: state.bEnabled = pOnly != nullptr && pOnly->IsClosed(); break;
    case kCmdClosePath: state.bEnabled = pOnly != nullptr && !pOnly->IsClosed(); break;
    case kCmdReversePath: state.bEnabled = TRUE; break;
    case kCmdDeleteVertex: state.bEnabled = bEditing && InRange(h, 1, 3); break;
    case kCmdAddVertex: state.bEnabled = bEditing && InRange(h, 1, 6); break;
    case kCmdExitVertexEditing: state.bEnabled = bEditing; break;
    case kCmdDeleteSegment: state.bEnabled = bEditing && pEdited->IsClosed() && InRange(h, 4, 6); break;
    case kCmdStraightenSegment:
    case kCmdCurveSegment: {
        state.bEnabled = bEditing && InRange(h, 1, 6);
        const BOOL bStraight = bVertex && pEdited->IsOutSideStraight(i);
        // The equality pairs each command with the side it describes. For a curved side bStraight
        // is FALSE, so Straighten compares TRUE with FALSE and stays unchecked, while Curve
        // compares FALSE with FALSE and is checked.
        state.nCheck = (nID == kCmdStraightenSegment) == (bStraight != FALSE) && state.bEnabled ? 1 : 0;
        break;
    }
    default: // the four vertex kinds
        state.bEnabled = bEditing && InRange(h, 1, 3);
        // The kind stored in the flags equals the command's offset from kCmdVertexAuto: a stored
        // kind of 2 checks kCmdVertexAuto + 2.
        state.nCheck = bVertex && static_cast<UINT>(pEdited->GetFlags()[i] & kVertexKindMask) == nID - kCmdVertexAuto ? 1 : 0;
        break;
    }
    pCmdUI->Enable(state.bEnabled);
    pCmdUI->SetCheck(state.nCheck);
    return TRUE;
}

BOOL CAnimationPathManager::OnPathCommand(UINT nID)
{
    if (nID >= kCmdCustomPathLine && nID <= kCmdCustomPathScribble) {
        StartDrawing(nID);
        Repaint();
        return TRUE;
    }
    if (nID < kCmdEditVertices || nID > kCmdCurveSegment)
        return FALSE;
    // The command belongs to the editor even when there is no path to work on, so it counts as
    // handled.
    if (m_arrAllPaths.empty() && m_nMode != kPathModeDrawing)
        return TRUE;
    RunCommandOnPaths(nID);
    Repaint();
    return TRUE;
}

// Tests the state again instead of relying on the menu item having been greyed. Commands on whole
// paths come first and return; those on a vertex or segment follow.
void CAnimationPathManager::RunCommandOnPaths(UINT nID)
{
    using namespace animation_path_keys;
    CAnimationPath* pOnly = m_arrSelected.size() == 1 ? m_arrSelected.front() : nullptr;
    int i = -1;
    const int h = ContextHit(&i);
    CAnimationPath* pEdited = GetEditedPath();
    // Runs the change at once between opening and committing the record, so the lambdas may
    // capture locals by reference.
    auto undoable = [this](auto&& change) {
        BeginUndo();
        change();
        CommitUndo();
    };
    switch (nID) {
    case kCmdEditVertices:
        if (pOnly != nullptr && m_nMode != kPathModeVertexEditing && pOnly->GetEditState() == 0) {
            StartVertexEditing(pOnly, kVertexEditIdle);
            m_nMode = kPathModeVertexEditing;
        }
        return;
    case kCmdOpenPath:
        // Outside vertex editing no vertex was pointed at: the path opens at its first vertex.
        if (pOnly != nullptr && pOnly->IsClosed())
            undoable([&] { pOnly->OpenAtVertex(i >= 0 && i < pOnly->GetVertexCount() ? i : 0); });
        return;
    case kCmdClosePath:
        if (pOnly != nullptr && !pOnly->IsClosed())
            undoable([&] { pOnly->ClosePath(); });
        return;
    case kCmdReversePath:
        undoable([&] {
            for (CAnimationPath* pPath : m_arrSelected)
                pPath->Reverse();
        });
        return;
    case kCmdExitVertexEditing:
        if (pEdited != nullptr) {
            LeaveVertexEditing(pEdited);
            m_nMode = kPathModeSelected;
        }
        return;
    default: break;
    }
    // The commands below need both an edited path and a vertex or segment under the saved point.
    if (pEdited == nullptr || h == kPathHitNone)
        return;
    switch (nID) {
    case kCmdDeleteVertex:
        if (InRange(h, 1, 3))
            undoable([&] {
                pEdited->DeleteVertex(i);
                // Deleting a vertex shifts the indices after it, so the old selected index can no
                // longer be kept.
                pEdited->SetSelectedVertex(-1);
            });
        return;
    case kCmdAddVertex: undoable([&] { pEdited->InsertVertex(i, m_ptContext); }); return;
    case kCmdDeleteSegment:
        if (pEdited->IsClosed() && InRange(h, 4, 6))
            undoable([&] { pEdited->DeleteSegment(i); });
        return;
    case kCmdStraightenSegment:
        // A side that is already straight is left alone, so no undo record is made for it.
        if (!pEdited->IsOutSideStraight(i))
            undoable([&] { pEdited->StraightenSegment(i); });
        return;
    case kCmdCurveSegment:
        if (pEdited->IsOutSideStraight(i))
            undoable([&] { pEdited->CurveSegment(i); });
        return;
    default:
        if (InRange(h, 1, 3))
            undoable([&] { pEdited->SetVertexKind(i, static_cast<int>(nID - kCmdVertexAuto)); });
        return;
    }
}
