// Tracks of the whole selection: moving, resizing, rotating, shearing and moving the rotation
// centre. The objects apply each step themselves from the track record; the tool keeps the
// record, writes one undo record per drag at its first real move and closes the drag's group.

#include <algorithm>
#include <memory>
#include <vector>

#include "framework/DrawableObj.h"
#include "framework/EasyFile.h"
#include "framework/UndoRedo.h"
#include "mathkit/GeoMath.h"
#include "platform/gdi/DC.h"
#include "platform/ui/WindowDC.h"
#include "slides/RichTextObj.h"
#include "view/HandleDrawing.h"
#include "view/QLView.h"
#include "view/SelectTool.h"
#include "view/SelectToolSites.h"

namespace select_track_run {

// The objects receive the address of the tool's own record, not a copy, so what the tool writes
// into it before a call is what they read during it.
LPARAM RecordParam(SelectTrackRecord* pRecord)
{
    return reinterpret_cast<LPARAM>(pRecord);
}

BOOL SamePoint(POINT a, POINT b)
{
    return a.x == b.x && a.y == b.y ? TRUE : FALSE;
}

} // namespace select_track_run

// Every point is converted with the page of the button down, even when the mouse is over another
// page, so that the points can be subtracted from each other. With the start at x 100 and moves to
// 110 and then 125, the second call gives a step of 15 and a total of 25.
void CSelectTool::UpdateTrackPoints(UINT nFlags, int x, int y)
{
    // The old point must be saved before the new one is stored, or every step would come out as
    // zero.
    m_track.ptPrev = m_track.ptCur;
    m_track.ptCur = ToLogical(POINT{x, y}, m_nPageAtDown);
    m_track.ptCurDevice = POINT{x, y};
    m_nModifiers = static_cast<int>(nFlags);
    m_track.nModifiers = static_cast<int>(nFlags);
    m_track.dxStep = m_track.ptCur.x - m_track.ptPrev.x;
    m_track.dyStep = m_track.ptCur.y - m_track.ptPrev.y;
    m_track.dxTotal = m_track.ptCur.x - m_track.ptStart.x;
    m_track.dyTotal = m_track.ptCur.y - m_track.ptStart.y;
}

// ---- Begin

int CSelectTool::BeginTrack(UINT nFlags, int nCode, int x, int y)
{
    m_nMouseMode = kMouseModeTrack;
    m_nTrackKind = TrackKindFromHitCode(nCode);
    const POINT pt = ToLogical(POINT{x, y}, m_nPageAtDown);
    m_track.nKind = m_nTrackKind;
    m_track.nModifiers = static_cast<int>(nFlags);
    m_nModifiers = static_cast<int>(nFlags);
    m_track.ptStart = m_track.ptPrev = m_track.ptCur = pt;
    m_track.dxStep = m_track.dyStep = m_track.dxTotal = m_track.dyTotal = 0;
    // Taken before the objects begin, because a shear of several objects finds its anchor on this
    // frame.
    m_rcStartFrame = UnionOfBounds();
    if (m_nTrackKind != kTrackRotateCentre)
        DrawHandlesOnTrackingDC();
    BeginTrackObjects();
    // Cleared for each track, so that the first point away from the start writes a new undo
    // record.
    m_bDragStarted = FALSE;
    return 1;
}

// The fields that belong to the kind are filled in before the objects are called, since they get
// only the record. A kind of -1 or the rotation centre matches no branch and calls no object.
void CSelectTool::BeginTrackObjects()
{
    const LPARAM lRecord = select_track_run::RecordParam(&m_track);
    if (m_nTrackKind == kTrackMove) {
        for (CDrawableObj* pObject : m_arrSelection) {
            pObject->BeginMoveTrack(lRecord);
            pObject->ResetTracking();
        }
    } else if (IsResizeTrackKind(m_nTrackKind)) {
        for (CDrawableObj* pObject : m_arrSelection) {
            pObject->ResetTracking();
            pObject->BeginResizeTrack(lRecord);
        }
    } else if (IsRotateTrackKind(m_nTrackKind)) {
        DrawCentreMarker();
        m_track.dStepAngle = m_track.dTotalAngle = 0.0;
        m_track.ptRotationCentre = m_ptRotationCentre;
        for (CDrawableObj* pObject : m_arrSelection) {
            pObject->ResetTracking();
            pObject->BeginRotateTrack(lRecord);
        }
    } else if (IsShearTrackKind(m_nTrackKind)) {
        // Several objects share an anchor taken from the frame at the start of the track. A single
        // object is asked for its own, with (0, 0) standing until it answers.
        m_track.ptShearAnchor = GetSelectedCount() == 1 ? POINT{0, 0} : DiagonalStartPoint(m_nTrackKind);
        if (GetSelectedCount() == 1)
            m_arrSelection.front()->GetShearAnchor(&m_track.ptShearAnchor, m_nTrackKind);
        // Kinds 12 and 14 come from rotate-mode handles 3 and 5 and shear vertically; the other
        // two shear kinds, 10 and 16, shear horizontally.
        m_track.nShearDirection = m_nTrackKind == 12 || m_nTrackKind == 14 ? kShearVertical : kShearHorizontal;
        m_track.dStepShear = m_track.dTotalShear = 0.0;
        for (CDrawableObj* pObject : m_arrSelection) {
            pObject->ResetTracking();
            pObject->BeginShearTrack(lRecord);
        }
    }
}

POINT CSelectTool::DiagonalStartPoint(int nKind) const
{
    // The frame is the one stored when the track began, so the result does not shift while the
    // objects change.
    POINT pt = {0, 0};
    GetDiagonalStartPoint(&pt, m_rcStartFrame.left, m_rcStartFrame.top, m_rcStartFrame.right, m_rcStartFrame.bottom,
                          nKind);
    return pt;
}

// ---- Steps

int CSelectTool::TrackTo(UINT nFlags, int x, int y)
{
    UpdateTrackPoints(nFlags, x, y);
    // Comes after the points are updated, which it compares, and before the step is applied,
    // because the undo record has to hold the objects as they were before the drag.
    StartDragOnFirstMove();
    DrawTraceOverlay();
    EraseBoardHighlights();
    ApplyTrackStep();
    return 1;
}

// The first point away from the press starts the drag and writes its undo record, whether it
// comes with a move or only with the release.
void CSelectTool::StartDragOnFirstMove()
{
    // The comparison is in document units, so a mouse move too small to change the converted point
    // does not start the drag. Once started, a return to the start point writes nothing more.
    if (m_bDragStarted || select_track_run::SamePoint(m_track.ptCur, m_track.ptStart))
        return;
    // Set even when no record gets written, so it says only that the mouse moved;
    // m_bTrackGroupOpen says whether there is a group to close.
    m_bDragStarted = TRUE;
    WriteTrackUndo();
}

// The drag's group holds one record of kind 12 with every object's state before the drag.
// Moving the rotation centre and moving an object in the text flow write none.
void CSelectTool::WriteTrackUndo()
{
    if (m_nTrackKind == kTrackRotateCentre)
        return;
    CDrawableObj* pPrimary = GetPrimary();
    // Only the primary object is tested, and its answer decides for the whole selection.
    if (m_nTrackKind == kTrackMove && pPrimary != nullptr && (pPrimary->GetStateFlags() & kObjStateInTextFlow) != 0)
        return;
    CUndoRedo* pJournal = GetJournal();
    if (pJournal == nullptr)
        return;
    // The group stays open until EndTrack, so a merge of boards at the release is undone together
    // with the drag.
    pJournal->BeginGroup();
    pJournal->BeginRecord(kUndoKindSelectionChanged);
    WriteMoveRecord(pJournal);
    pJournal->CommitRecord();
    m_bTrackGroupOpen = TRUE;
}

void CSelectTool::ApplyTrackStep()
{
    const LPARAM lRecord = select_track_run::RecordParam(&m_track);
    if (m_nTrackKind == kTrackRotateCentre) {
        // The marker is drawn at the old place and again at the new one, so the centre has to
        // change between the two calls.
        DrawCentreMarker();
        MoveRotationCentre(m_track.dxStep, m_track.dyStep);
        DrawCentreMarker();
        return;
    }
    if (IsRotateTrackKind(m_nTrackKind)) {
        // The step runs from the previous point and the total from the start. If the start lies at
        // 0 degrees about the centre, the previous point at 10 and this one at 15, the step is 5
        // degrees and the total 15, both stored in radians.
        m_track.dStepAngle = TrackRotationAngle(m_ptRotationCentre, m_track.ptPrev, m_track.ptCur);
        m_track.dTotalAngle = TrackRotationAngle(m_ptRotationCentre, m_track.ptStart, m_track.ptCur);
    } else if (IsShearTrackKind(m_nTrackKind)) {
        // For a horizontal shear with the anchor at y 0 and points (100, 50), (110, 50) and (120,
        // 50), the step is 10 / 50 = 0.2 and the total 20 / 50 = 0.4. Steps need not add up to the
        // total, because each divides by the distance of its own first point from the anchor.
        m_track.dStepShear = ShearSlope(m_track.nShearDirection, m_track.ptShearAnchor, m_track.ptPrev, m_track.ptCur);
        m_track.dTotalShear = ShearSlope(m_track.nShearDirection, m_track.ptShearAnchor, m_track.ptStart, m_track.ptCur);
    }
    for (CDrawableObj* pObject : m_arrSelection) {
        pObject->ResetTracking();
        if (m_nTrackKind == kTrackMove)
            pObject->TrackMove(lRecord);
        else if (IsResizeTrackKind(m_nTrackKind))
            pObject->TrackResize(lRecord);
        else if (IsRotateTrackKind(m_nTrackKind))
            pObject->TrackRotate(lRecord);
        else if (IsShearTrackKind(m_nTrackKind))
            pObject->TrackShear(lRecord);
        pObject->ResetTracking();
    }
}

void CSelectTool::MoveRotationCentre(int dx, int dy)
{
    m_ptRotationCentre.x += dx;
    m_ptRotationCentre.y += dy;
    // A single object is given the new centre as well; for several, the centre is held by the tool
    // alone.
    if (GetSelectedCount() == 1)
        m_arrSelection.front()->SetRotationCentre(m_ptRotationCentre);
    PlaceCentreHandle();
}

void CSelectTool::DrawCentreMarker()
{
    std::unique_ptr<CClientDC> pDC = MakeFeedbackDC();
    if (!pDC)
        return;
    // A copy is converted, so the stored centre stays in document units.
    POINT pt = m_ptRotationCentre;
    m_pView->LogicalToDevicePoints(&pt, 1);
    DrawRotationCentreMark(pDC.get(), pt.x, pt.y);
}

// ---- End

int CSelectTool::EndTrack(UINT nFlags, int x, int y)
{
    // The release counts as a last step: it is zero if the mouse has not moved since the last
    // TrackTo, and it carries the whole drag if no move came before it.
    UpdateTrackPoints(nFlags, x, y);
    StartDragOnFirstMove();
    const LPARAM lRecord = select_track_run::RecordParam(&m_track);
    if (m_nTrackKind == kTrackMove) {
        for (CDrawableObj* pObject : m_arrSelection)
            pObject->EndMoveTrack(lRecord);
        MoveOntoOtherPage();
        // Follows the page change, which may replace the totals, so the common centre travels the
        // same distance as the objects.
        if (GetSelectedCount() > 1) {
            m_ptRotationCentre.x += m_track.dxTotal;
            m_ptRotationCentre.y += m_track.dyTotal;
        }
    } else if (IsResizeTrackKind(m_nTrackKind)) {
        for (CDrawableObj* pObject : m_arrSelection)
            pObject->EndResizeTrack(lRecord);
    } else if (IsRotateTrackKind(m_nTrackKind)) {
        m_track.dStepAngle = TrackRotationAngle(m_ptRotationCentre, m_track.ptPrev, m_track.ptCur);
        m_track.dTotalAngle = TrackRotationAngle(m_ptRotationCentre, m_track.ptStart, m_track.ptCur);
        for (CDrawableObj* pObject : m_arrSelection)
            pObject->EndRotateTrack(lRecord);
    } else if (IsShearTrackKind(m_nTrackKind)) {
        m_track.dStepShear = ShearSlope(m_track.nShearDirection, m_track.ptShearAnchor, m_track.ptPrev, m_track.ptCur);
        m_track.dTotalShear = ShearSlope(m_track.nShearDirection, m_track.ptShearAnchor, m_track.ptStart, m_track.ptCur);
        for (CDrawableObj* pObject : m_arrSelection)
            pObject->EndShearTrack(lRecord);
    } else if (m_nTrackKind == kTrackRotateCentre) {
        // Adds only the last step, since TrackTo has already applied the earlier ones.
        MoveRotationCentre(m_track.dxStep, m_track.dyStep);
    }
    const BOOL bMoved = m_bDragStarted && !select_track_run::SamePoint(m_track.ptCur, m_track.ptStart);
    m_bDragStarted = FALSE;
    // Has to run before the group is closed below, so that the merge record falls inside it.
    if (bMoved && m_bTrackGroupOpen)
        MergeMovedBoards();
    // Emptied after every track, so elements of this drag cannot take part in a later merge.
    m_arrMovedElements.clear();
    // A drag that came back to where it began still closes the group it opened.
    if (m_bTrackGroupOpen) {
        m_bTrackGroupOpen = FALSE;
        if (CUndoRedo* pJournal = GetJournal())
            pJournal->EndGroup();
    }
    return 1;
}

void CSelectTool::MoveOntoOtherPage()
{
    // With no page under the mouse, the objects stay on the page where the drag began.
    if (m_nPageUnderMouse == -1)
        m_nPageUnderMouse = m_nPageAtDown;
    if (m_nPageUnderMouse == m_nPageAtDown)
        return;
    // The move is taken back in the old page's coordinates and made again in the new page's. An
    // object at x 900, dragged from 1000 by 400 to a point that reads 300 on the other page, goes
    // back from 1300 to 900 and then by -700 to 200.
    for (CDrawableObj* pObject : m_arrSelection)
        pObject->OffsetBy(-m_track.dxTotal, -m_track.dyTotal);
    const POINT ptOnPage = ToLogical(m_track.ptCurDevice, m_nPageUnderMouse);
    m_track.dxTotal = ptOnPage.x - m_track.ptStart.x;
    m_track.dyTotal = ptOnPage.y - m_track.ptStart.y;
    for (CDrawableObj* pObject : m_arrSelection)
        pObject->OffsetBy(m_track.dxTotal, m_track.dyTotal);
}

// Elements that the drag attached across boards join the first board.
void CSelectTool::MergeMovedBoards()
{
    // Boards are listed once each, in the order their elements were moved, and this order picks
    // the one that remains: elements on boards B, A and B give B, A, and B is kept.
    std::vector<CDrawableObj*> arrBoards;
    for (CDrawableObj* pElement : m_arrMovedElements) {
        CDrawableObj* pBoard = GetSelectBoardSite()->GetElementBoard(pElement);
        if (pBoard != nullptr && std::find(arrBoards.begin(), arrBoards.end(), pBoard) == arrBoards.end())
            arrBoards.push_back(pBoard);
    }
    if (arrBoards.size() < 2)
        return;
    SetDocumentModified();
    if (m_pPageContainer != nullptr)
        m_pPageContainer->DetachObjectAnimations(arrBoards, /*bRemove=*/TRUE);
    CUndoRedo* pJournal = GetJournal();
    if (pJournal != nullptr) {
        // The record stays open across the merge and is committed after it. Without a journal the
        // boards are merged all the same.
        pJournal->BeginRecord(kUndoKindBoardsMerged);
        pJournal->GetCurrentFile()->WriteLong(arrBoards.front()->GetPageIndex());
    }
    // The boards that go leave the lists before they are deleted.
    for (size_t i = 1; i < arrBoards.size(); ++i)
        (void)Deselect(arrBoards[i]);
    GetSelectBoardSite()->MergeBoards(arrBoards);
    if (pJournal != nullptr)
        pJournal->CommitRecord();
}
