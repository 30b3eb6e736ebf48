// Vertex editing with the mouse: what a press on the edited path grabs, and how each drag
// step moves vertices, control points or the whole path in the view form.
#include "animation/AnimationPathManager.h"

#include <cstdlib>

#include "animation/AnimationPath.h"
#include "app/StatusIndicators.h"

namespace animation_path_vertex {

// The same bits as MK_CONTROL and MK_SHIFT in the wParam of Windows mouse messages.
constexpr UINT kModCtrl = 0x0008;
constexpr UINT kModShift = 0x0004;
constexpr int kCursorMoving = 44;
constexpr int kCursorDragging = 42;

// The edit state word also carries flags such as kEditViewEdited, so sub states are compared only
// after masking.
int SubStateOf(const CAnimationPath* pPath)
{
    return static_cast<int>(pPath->GetEditState() & kEditSubStateMask);
}

// Replaces the masked bits and keeps the flags. nSubState is not masked here, so it must fit
// kEditSubStateMask.
void SetSubState(CAnimationPath* pPath, int nSubState)
{
    pPath->SetEditState((pPath->GetEditState() & ~kEditSubStateMask) | static_cast<DWORD>(nSubState));
}

void OffsetPoint(POINT* p, POINT d)
{
    p->x += d.x;
    p->y += d.y;
}

} // namespace animation_path_vertex

// Turns the hit under the pointer into a sub state; VertexDragStep then works from that state, the
// hit index, the selected vertex and the points stored at the end.
void CAnimationPathManager::VertexPress(CAnimationPath* pPath, POINT pt, UINT nModifiers)
{
    using namespace animation_path_vertex;
    if (pPath == nullptr)
        return;
    const int nBefore = SubStateOf(pPath);
    pPath->SaveFrame();
    // Writes back the sub state alone, so an edited flag left from earlier does not make
    // EndVertexDrag recompute.
    pPath->SetEditState(static_cast<DWORD>(nBefore));
    int nHit = VertexEditTest(pPath, pt);
    // In the whole-path state the press moves the path wherever it lands, so the test's result is
    // overridden.
    if (nBefore == kVertexEditWholePath)
        nHit = kPathHitNearSegment;
    const BOOL bCtrl = (nModifiers & kModCtrl) != 0 ? TRUE : FALSE;
    int nSubState = kVertexEditIdle;
    switch (nHit) {
    case kPathHitInControl: nSubState = kVertexEditInControl; break;
    case kPathHitVertex:
        // The sub state stays idle after a delete, so later drag steps move nothing, and the
        // selection is dropped with its vertex.
        if (bCtrl) {
            pPath->DeleteVertex(pPath->GetHitIndex());
            pPath->SetSelectedVertex(-1);
        } else {
            nSubState = kVertexEditVertex;
        }
        break;
    case kPathHitOutControl: nSubState = kVertexEditOutControl; break;
    case kPathHitNearSegment:
        nSubState = kVertexEditWholePath;
        SetCursorFromTable(kCursorMoving);
        break;
    case kPathHitStraightSegment:
    case kPathHitCurvedSegment:
        // The new vertex follows the segment's start: hit index 2 gives vertex 3, which the same
        // drag can move at once.
        if (bCtrl) {
            const int nNew = pPath->GetHitIndex() + 1;
            pPath->InsertVertex(pPath->GetHitIndex(), pt);
            pPath->SetSelectedVertex(nNew);
            pPath->AdjustControls(nNew, AdjustMode::RecomputeAuto);
            nSubState = kVertexEditVertex;
        } else {
            // Insertion waits for the first drag step, so a plain click on a segment adds no
            // vertex.
            nSubState = kVertexEditSegment;
        }
        break;
    default: break;
    }
    SetSubState(pPath, nSubState);
    if (nSubState >= kVertexEditInControl && nSubState <= kVertexEditOutControl)
        SetCursorFromTable(kCursorDragging);
    pPath->SetPressPoint(pt);
    pPath->SetLastPoint(pt);
    pPath->SetAppliedOffset(POINT{0, 0});
}

void CAnimationPathManager::VertexDragStep(CAnimationPath* pPath, POINT pt, UINT nModifiers)
{
    using namespace animation_path_vertex;
    if (pPath == nullptr)
        return;
    // Drawn before any point changes, while the path still has its old shape, and again after the
    // move.
    DrawTrackingOutline(reinterpret_cast<WPARAM>(pPath), 0, 0);
    const POINT ptLast = pPath->GetLastPoint();
    const POINT d{pt.x - ptLast.x, pt.y - ptLast.y};
    int i = pPath->GetSelectedVertex();
    // Taken before a segment drag inserts its vertex. The vertex case therefore asks for the count
    // again: with 3 vertices, a new index 3 would fail against n.
    const int n = pPath->GetVertexCount();
    switch (SubStateOf(pPath)) {
    case kVertexEditSegment: {
        const int nNew = pPath->GetHitIndex() + 1;
        // Inserts at the press point and falls through to the move. Press at (100,50) and pointer
        // at (104,53) put the vertex at (100,50), then shift it by (4,3). The new sub state keeps
        // later steps from inserting again.
        pPath->InsertVertex(pPath->GetHitIndex(), pPath->GetPressPoint());
        pPath->SetSelectedVertex(nNew);
        SetSubState(pPath, kVertexEditVertex);
        SetCursorFromTable(kCursorDragging);
        i = nNew;
        [[fallthrough]];
    }
    case kVertexEditVertex:
        if (i >= 0 && i < pPath->GetVertexCount()) {
            OffsetPoint(&pPath->GetViewInControls()[i], d);
            OffsetPoint(&pPath->GetViewAnchors()[i], d);
            OffsetPoint(&pPath->GetViewOutControls()[i], d);
            pPath->AdjustControls(i, AdjustMode::RecomputeAuto);
            pPath->MarkViewEdited();
        }
        break;
    case kVertexEditInControl:
        if (i >= 0 && i < n) {
            OffsetPoint(&pPath->GetViewInControls()[i], d);
            pPath->AdjustControls(i, AdjustMode::InControlMoved);
            pPath->MarkViewEdited();
        }
        break;
    case kVertexEditOutControl:
        if (i >= 0 && i < n) {
            OffsetPoint(&pPath->GetViewOutControls()[i], d);
            pPath->AdjustControls(i, AdjustMode::OutControlMoved);
            pPath->MarkViewEdited();
        }
        break;
    case kVertexEditWholePath: {
        const POINT ptPress = pPath->GetPressPoint();
        // Measured from the press, not the last step, so Shift can change during the drag. With
        // (30,10) already applied, pressing Shift makes the offset (30,0) and the delta (0,-10).
        POINT offset{pt.x - ptPress.x, pt.y - ptPress.y};
        if (nModifiers & kModShift) {
            // The shorter axis is dropped; on a tie the move stays horizontal.
            if (std::abs(offset.x) < std::abs(offset.y))
                offset.x = 0;
            else
                offset.y = 0;
        }
        const POINT applied = pPath->GetAppliedOffset();
        const POINT delta{offset.x - applied.x, offset.y - applied.y};
        for (int k = 0; k < n; ++k) {
            OffsetPoint(&pPath->GetViewInControls()[k], delta);
            OffsetPoint(&pPath->GetViewAnchors()[k], delta);
            OffsetPoint(&pPath->GetViewOutControls()[k], delta);
        }
        pPath->SetAppliedOffset(offset);
        pPath->MarkViewEdited();
        break;
    }
    default: break;
    }
    pPath->SetLastPoint(pt);
    DrawTrackingOutline(reinterpret_cast<WPARAM>(pPath), 0, 0);
}

void CAnimationPathManager::EndVertexDrag(CAnimationPath* pPath)
{
    if (pPath == nullptr)
        return;
    // Tested before the state is reset, because the assignment below overwrites the whole word,
    // flags included.
    if (pPath->GetEditState() & kEditViewEdited)
        pPath->Recompute();
    pPath->SetEditState(kVertexEditIdle);
}
