// The creation tool's mouse: the press that starts a creation, the moves that shape the object,
// the release and the right button that finish it, continuous creation and board merging.

#include "view/ObjCreateTool.h"

#include <vector>

#include "framework/DrawableObj.h"
#include "framework/ModuleObjectMap.h"
#include "framework/ObjCreate.h"
#include "framework/UndoRedo.h"
#include "platform/gdi/DC.h"
#include "platform/ui/MessageMap.h"
#include "slides/RichTextObj.h"
#include "view/QLView.h"
#include "view/QLViewSites.h"
#include "view/SelectTool.h"
#include "view/SelectToolSites.h"

namespace obj_create_mouse {

// Carries a creation from mouse press to finished object. A press either notes its position for a
// table or library item, goes to the snapping code, or begins drawing an object; moves shape it,
// and the release ends the drawing, inserts the object and then repeats the command or resets the
// tool. The tracking state gates moves and releases, so a release without an accepted press does
// nothing. A curve built click by click stays in m_pBezier across several presses and releases
// until it reports that it is finished.
constexpr WORD kTypeBoard = 10000;
constexpr WORD kTypeLinkLine = 11010;
constexpr WORD kTypeRepeatableFirst = 12990;
constexpr WORD kTypeRepeatableLast = 24990;

// Both ends belong to the range: 32900 matches the first entry below, 32901 does not.
struct CommandRange {
    int nFirst;
    int nLast;
};
// Commands whose creation repeats while continuous operation is on.
constexpr CommandRange kRepeatableCommands[] = {{32860, 32900}, {34999, 35200}, {35231, 35248}};

BOOL IsRepeatableCommand(int nCommand)
{
    for (const CommandRange& range : kRepeatableCommands) {
        if (nCommand >= range.nFirst && nCommand <= range.nLast)
            return TRUE;
    }
    WORD wType = 0;
    // The sign test keeps -1, which stands for no command, from becoming a huge unsigned key in
    // the lookup.
    if (nCommand < 0 || !g_commandTypeMap.Lookup(static_cast<DWORD>(nCommand), wType))
        return FALSE;
    return wType == kTypeLinkLine || (wType >= kTypeRepeatableFirst && wType <= kTypeRepeatableLast) ? TRUE : FALSE;
}

BOOL RectsMeet(const RECT& a, const RECT& b)
{
    // Shared edges count as meeting: a right edge at 100 meets a left edge at 100.
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom ? TRUE : FALSE;
}

} // namespace obj_create_mouse

void CObjCreateTool::TakeSelectionAtPress()
{
    // Cleared before any test, so a board remembered at an earlier press cannot be merged with
    // this creation.
    m_arrSelectionAtPress.clear();
    CSelectTool* pSelect = GetSelectTool();
    if (pSelect == nullptr || pSelect->GetSelectedCount() != 1 || m_wArmedType == obj_create_mouse::kTypeLinkLine)
        return;
    CDrawableObj* pOnly = pSelect->GetPrimary();
    if (pOnly->GetTypeId() == obj_create_mouse::kTypeBoard && GetCreateBoardSite()->HasFrameFlag(pOnly))
        m_arrSelectionAtPress.push_back(pOnly);
}

// ---- Press

int CObjCreateTool::OnLButtonDown(UINT nFlags, int x, int y)
{
    ShowSnapHint(0);
    if (m_pView != nullptr)
        m_pView->GetMotionPaths()->EndPathEditing();
    // Taken before the creation changes the selection; MergeWithBoardDrawnBefore compares it with
    // what is selected after the release.
    TakeSelectionAtPress();
    const POINT ptDevice = {x, y};
    m_ptPress = m_ptLast = ToClampedLogical(ptDevice);
    if (m_wArmedType == kCreateTypeNone && m_nMode == kCreateModeNormal)
        return 0;
    // While a curve is being built, later clicks keep the page of its first click, even when they
    // fall outside it.
    if (m_pBezier == nullptr) {
        m_nPageIndex = PageAtPoint(ptDevice);
        if (m_nPageIndex < 0)
            return 0;
    }
    // These modes create nothing at the press; the release does the work from the position and
    // page noted here.
    if (m_nMode == kCreateModeLibraryItem || m_nMode == kCreateModeTable) {
        CaptureMouse();
        m_nTrackState = kCreateTrackDown;
        return 1;
    }
    // Points, segments, divided segments and circles snap their ends and are made at the release.
    if (m_pBezier == nullptr && IsSnappingType(m_wArmedType))
        return PressSnap(m_ptPress);
    // Each further click begins a new drag of the curve and tracks it at once: a click at (200,
    // 300) is tracked to (250, 350).
    if (m_pBezier != nullptr) {
        m_pBezier->BeginElementDrawing(nFlags, m_ptPress.x, m_ptPress.y);
        m_pBezier->TrackElementDrawing(nFlags, m_ptPress.x + kBezierDragOffset, m_ptPress.y + kBezierDragOffset);
        return 1;
    }
    return PressCommon(nFlags, m_ptPress);
}

int CObjCreateTool::PressCommon(UINT nFlags, POINT pt)
{
    // Only the connections this creation makes count at its end.
    if (CSelectTool* pSelect = GetSelectTool())
        pSelect->GetMovedElements().clear();
    CaptureMouse();
    m_nTrackState = kCreateTrackDown;
    if (!BeginCreate() || m_pObject == nullptr) {
        ReleaseMouse();
        ResetOptionInts();
        return 0;
    }
    // The structure gets its kind and its snapping at the press before BeginDrawing starts it.
    if (IsDrawingStructure()) {
        GetCreateStructureSite()->SetElementKind(m_pObject, m_geometry.nKind, m_geometry.nClass);
        SnapStructureAt(pt, /*nSlot=*/0);
        ArmStructureTemplate(pt);
    }
    if (m_pObject->BeginDrawing(nFlags, pt.x, pt.y) != 0) {
        // A curve drawn click by click takes this press's drag and every later click itself.
        m_pBezier = GetCreateBoardSite()->GetMultiClickElement(m_pObject);
        if (m_pBezier != nullptr)
            m_pBezier->TrackElementDrawing(nFlags, pt.x + kBezierDragOffset, pt.y + kBezierDragOffset);
        return 1;
    }
    // A zero from BeginDrawing means there is nothing to drag: the tool disarms and returns to
    // selection, yet the press counts as handled.
    ReleaseMouse();
    Reset();
    m_nPageIndex = -1;
    ResetOptionInts();
    m_nTrackState = kCreateTrackDone;
    ReturnToSelectionTool();
    return 1;
}

// ---- Moves

int CObjCreateTool::OnMouseMove(UINT nFlags, int x, int y)
{
    const POINT pt = ToClampedLogical(POINT{x, y});
    // The comparison uses clamped document units, so pointer movement beyond the page edge that
    // clamps to the same point is dropped too.
    if (pt.x == m_ptLast.x && pt.y == m_ptLast.y)
        return 1;
    // Kept because the table feedback must redraw the old rectangle to erase it, and the snapping
    // drag needs the earlier point as well.
    const POINT ptPrevious = m_ptLast;
    m_ptLast = pt;
    // Without a press under way a move can only show snapping, and not even that while a curve is
    // being built.
    if (m_nTrackState != kCreateTrackDown)
        return m_pBezier == nullptr ? HoverSnap(POINT{x, y}, pt) : 0;
    if (m_nPageIndex < 0)
        return 0;
    if (m_nMode == kCreateModeNormal && m_pObject == nullptr && IsSnappingType(m_wArmedType))
        return DragSnap(nFlags, pt, ptPrevious);
    if (m_nMode == kCreateModeLibraryItem)
        return 1;
    if (m_nMode == kCreateModeTable) {
        // With a press at (10, 10), a move from (50, 40) to (60, 45) redraws the rectangle to (50,
        // 40), erasing it, then draws the one to (60, 45). The first move has nothing to erase.
        if (m_bTableFeedback)
            DrawTableFeedback(ptPrevious);
        DrawTableFeedback(pt);
        m_bTableFeedback = TRUE;
        return 1;
    }
    if (m_pObject == nullptr)
        return 1;
    if (IsDrawingStructure())
        SnapStructureAt(pt, /*nSlot=*/-1);
    m_pObject->TrackDrawing(nFlags, pt.x, pt.y);
    return 1;
}

// XOR: drawing the same rectangle again erases it.
void CObjCreateTool::DrawTableFeedback(POINT ptTo)
{
    CDC* pDC = m_pView != nullptr ? m_pView->GetTrackingDC() : nullptr;
    if (pDC == nullptr)
        return;
    // Two conversions are needed: document units to page pixels, then page pixels to the client
    // coordinates the tracking DC draws in.
    POINT pts[2] = {m_ptPress, ptTo};
    m_pView->LogicalToDevicePoints(pts, 2);
    m_pView->PageToClientPoints(pts, 2);
    pDC->Rectangle(pts[0].x, pts[0].y, pts[1].x, pts[1].y);
}

// ---- Release and the right button

int CObjCreateTool::OnLButtonUp(UINT nFlags, int x, int y)
{
    ShowSnapHint(0);
    if (m_nPageIndex < 0 || m_nTrackState != kCreateTrackDown)
        return 0;
    const POINT pt = ToClampedLogical(POINT{x, y});
    // Matches the test made at the press, so a creation begun by PressSnap is also finished by the
    // snapping code.
    if (m_nMode == kCreateModeNormal && m_pObject == nullptr && m_pBezier == nullptr && IsSnappingType(m_wArmedType))
        return ReleaseSnap(nFlags, pt);
    if (m_nMode == kCreateModeTable) {
        ReleaseTable(pt);
        return 1;
    }
    if (m_nMode == kCreateModeLibraryItem) {
        ReleaseLibraryItem(pt);
        return 1;
    }
    // Zero means the curve expects more clicks. Object, capture and tracking state stay as they
    // are, and the next press continues the curve.
    if (m_pBezier != nullptr && m_pBezier->EndElementDrawing(nFlags, pt.x, pt.y) == 0)
        return 1;
    ReleaseMouse();
    if (m_pObject != nullptr && IsDrawingStructure()) {
        ReleaseStructure(nFlags, pt);
    } else if (m_pObject != nullptr) {
        // The creation and the joining of the boards its connections reach undo as one step.
        CUndoRedo* pJournal = GetJournal();
        if (pJournal != nullptr)
            pJournal->BeginGroup();
        // Drawing ends before the object is recorded and inserted, so both see its final shape.
        m_pObject->EndDrawing(nFlags, pt.x, pt.y);
        FinishCreatedObject(nFlags, pt);
        if (pJournal != nullptr)
            pJournal->EndGroup();
    }
    ReleaseMouse();
    m_nTrackState = kCreateTrackDone;
    m_pObject = nullptr;
    m_pTarget = nullptr;
    m_pBezier = nullptr;
    m_points.Clear();
    // The pointers are cleared first, so a repeated command starts without the finished object or
    // its target.
    ContinueOrReset(pt);
    MergeWithBoardDrawnBefore();
    return 1;
}

void CObjCreateTool::FinishCreatedObject(UINT /*nFlags*/, POINT /*pt*/)
{
    // The object leaves the tool before the tool switch, which would throw it away.
    CDrawableObj* pObject = m_pObject;
    m_pObject = nullptr;
    // An object that is itself the target gets no insertion or undo record here; the tool just
    // hands control back.
    if (pObject == m_pTarget) {
        ReturnToSelectionTool();
    } else {
        // A new board records its own insertion; the tool adds one only for a board of six.
        constexpr int kBoardElementsRecorded = 6;
        const BOOL bBoard = pObject->GetTypeId() == obj_create_mouse::kTypeBoard ? TRUE : FALSE;
        if (!bBoard || GetCreateBoardSite()->GetElementCount(pObject) == kBoardElementsRecorded)
            WriteInsertRecord(kUndoKindInserted, pObject);
        MarkModified();
        InsertCreatedObject(pObject);
        MergeConnectedBoards();
    }
    UpdateAllViews(kHintObjectCreated);
    m_nTrackState = kCreateTrackDone;
}

int CObjCreateTool::OnRButtonDown(UINT nFlags, int x, int y)
{
    // With no object under way the right button cancels the armed creation.
    if (m_pObject == nullptr) {
        Reset();
        ReturnToSelectionTool();
        return 1;
    }
    const POINT pt = ToClampedLogical(POINT{x, y});
    // Zero means this click does not complete the drawing, so it carries on with nothing released.
    if (m_pObject->CompleteDrawing(nFlags, pt.x, pt.y) == 0)
        return 1;
    m_pBezier = nullptr;
    ReleaseMouse();
    m_pObject->EndDrawing(nFlags, pt.x, pt.y);
    // Disarmed before finishing. This road does not call ContinueOrReset, so a creation ended with
    // the right button does not repeat even in continuous operation.
    m_wArmedType = kCreateTypeNone;
    FinishCreatedObject(nFlags, pt);
    m_pObject = nullptr;
    m_nTrackState = kCreateTrackDone;
    return 1;
}

// ---- After a creation

void CObjCreateTool::ContinueOrReset(POINT ptRelease)
{
    int nCommand = m_nArmingCommand;
    // Commands 32910 and 32960 continue as 32861, which lies in the first repeatable range, so the
    // next creation is a plain line command.
    if (nCommand == static_cast<int>(ID_CREATE_SEGMENT_THROUGH_POINTS) ||
        nCommand == static_cast<int>(ID_CREATE_SEGMENT_VARIANT))
        nCommand = static_cast<int>(ID_CREATE_LINE);
    CSelectTool* pSelect = GetSelectTool();
    if (m_pView != nullptr && pSelect != nullptr && pSelect->IsContinuousOperation() &&
        obj_create_mouse::IsRepeatableCommand(nCommand)) {
        // The old arming is dropped first, so it does not linger if the view's command map handles
        // the command without arming this tool.
        m_nArmingCommand = -1;
        m_wArmedType = kCreateTypeNone;
        m_pView->RunCreationCommand(static_cast<UINT>(nCommand));
        // The next creation starts from the release point, so a mouse move reported at that same
        // position is ignored.
        m_ptPress = m_ptLast = ptRelease;
        return;
    }
    Reset();
}

// A connector drawn onto an element of another board (a wire onto a lamp's terminal) joins that
// board, so that it follows the element as the connectors of its own board do.
void CObjCreateTool::MergeConnectedBoards()
{
    CSelectTool* pSelect = GetSelectTool();
    if (pSelect == nullptr)
        return;
    // Works on the elements gathered since PressCommon emptied the list; emptying it again keeps
    // them out of the next merge.
    pSelect->MergeMovedBoards();
    pSelect->GetMovedElements().clear();
}

void CObjCreateTool::MergeWithBoardDrawnBefore()
{
    CSelectTool* pSelect = GetSelectTool();
    // Merging needs exactly one board remembered from the press and exactly one object selected
    // now.
    if (m_arrSelectionAtPress.size() != 1 || pSelect == nullptr || pSelect->GetSelectedCount() != 1)
        return;
    CDrawableObj* pOld = m_arrSelectionAtPress.front();
    CDrawableObj* pNew = pSelect->GetPrimary();
    m_arrSelectionAtPress.clear();
    if (pNew == pOld || pNew->GetTypeId() != obj_create_mouse::kTypeBoard)
        return;
    RECT rcOld = {0, 0, 0, 0};
    RECT rcNew = {0, 0, 0, 0};
    pOld->GetBounds(&rcOld);
    pNew->GetBounds(&rcNew);
    // The old board joins the selection only if the new one has no frame flag, the old one is not
    // in the text flow, and their bounds overlap or touch.
    if (!GetCreateBoardSite()->HasFrameFlag(pNew) && (pOld->GetStateFlags() & kObjStateInTextFlow) == 0 &&
        obj_create_mouse::RectsMeet(rcOld, rcNew))
        pSelect->Select(pOld);
    // Still one selected object means the old board was not added, so there is nothing to merge.
    if (pSelect->GetSelectedCount() <= 1)
        return;
    // The view's command map gets the first chance to merge; the direct merge below runs when it
    // does not handle the command.
    if (GetViewCommandMap()->OnViewCommand(m_pView, ID_MERGE_BOARDS, CN_COMMAND, nullptr, nullptr))
        return;
    // The boards that go leave the selection before they are deleted.
    const std::vector<CDrawableObj*> arrBoards = pSelect->GetSelection();
    // Starts at 1 so the first board stays selected. The loop walks a copy, since deselecting
    // changes the live selection; with two boards just the second is dropped.
    for (size_t i = 1; i < arrBoards.size(); ++i)
        (void)pSelect->Deselect(arrBoards[i]);
    GetSelectBoardSite()->MergeBoards(arrBoards);
}
