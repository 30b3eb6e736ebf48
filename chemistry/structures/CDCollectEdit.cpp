// Editing inside the structure: drawing a new element, selecting and dragging elements, keys,
// and the page's whole-structure moves, resizes and turns.
#include "chemistry/structures/CDCollect.h"

#include <algorithm>
#include <cmath>

#include "chemistry/structures/CDBondIF.h"
#include "chemistry/structures/CDPointIF.h"
#include "chemistry/structures/CDRingTemlete.h"
#include "chemistry/structures/CDTextIF.h"
#include "framework/CmdObject.h"
#include "framework/DocumentSite.h"
#include "framework/DrawableObjView.h"
#include "framework/EasyFile.h"
#include "framework/UndoRedo.h"
#include "framework/UnitMapper.h"
#include "mathkit/GeoMath.h"
#include "mathkit/HitTest.h"
#include "mathkit/RectHandles.h"
#include "platform/ui/WinMessages.h"
#include "platform/ui/WinUser.h"
#include "view/SelectTrackRecord.h"

namespace chem_edit {

constexpr UINT kCharEnter = 13;
constexpr UINT kCharEscape = 27;

constexpr int kNudgeHundredthsMm = 200;
// How far a structure brought back by KeepOnPage reaches over the page's edge, in document units.
constexpr int kPageReturn = 1000;
constexpr UINT kKeyDelete = 0x2E;
// The four arrow codes are consecutive, 0x25 to 0x28, and OnKeyDown relies on it for its range
// test.
constexpr UINT kKeyLeft = 0x25;
constexpr UINT kKeyUp = 0x26;
constexpr UINT kKeyRight = 0x27;
constexpr UINT kKeyDown = 0x28;

// GetKeyState sets the top bit of its 16-bit result while the key is down, which makes the value
// negative.
BOOL IsKeyDown(int nVirtualKey)
{
    return ::GetKeyState(nVirtualKey) < 0 ? TRUE : FALSE;
}

// Mouse messages carry flags for Shift and Ctrl but none for Alt, so Alt is read from the
// keyboard.
UINT WithAlt(UINT nFlags)
{
    return IsKeyDown(VK_MENU) ? (nFlags | kChemFlagFree) : nFlags;
}

UINT WithKeys(UINT nFlags)
{
    nFlags = WithAlt(nFlags);
    if (IsKeyDown(VK_SHIFT))
        nFlags |= kChemFlagShift;
    if (IsKeyDown(VK_CONTROL))
        nFlags |= kChemFlagCtrl;
    return nFlags;
}

// Codes 1 to 9 mean a resize handle, except the one that means a move. TrackSelectionResize
// subtracts 1 to get a handle number counted from 0.
BOOL IsResizeCode(int nCode)
{
    return nCode >= 1 && nCode <= 9 && nCode != kChemHitMove ? TRUE : FALSE;
}

// Turns radians into hundredths of a degree: a quarter turn, pi / 2, gives 9000. The remainder
// keeps its sign, so a negative turn is left for NormalizeAngle100 to bring into range.
int TurnToCenti(double dRadians)
{
    return NormalizeAngle100(TruncToInt(dRadians * 18000.0 / kGeoPi) % 36000);
}

// Steps, totals and angles are taken over as the view worked them out, whereas UpdateDragRecord
// derives them from the mouse point for drags inside the structure.
ChemDragRecord FromTrack(const SelectTrackRecord& track, int nMode)
{
    ChemDragRecord drag;
    drag.ptStart = track.ptStart;
    drag.ptPrev = track.ptPrev;
    drag.ptCur = track.ptCur;
    drag.nHandle = track.nKind;
    drag.dxStep = track.dxStep;
    drag.dyStep = track.dyStep;
    drag.dxTotal = track.dxTotal;
    drag.dyTotal = track.dyTotal;
    drag.ptCentre = track.ptRotationCentre;
    drag.dStepAngle = track.dStepAngle;
    drag.dTotalAngle = track.dTotalAngle;
    drag.nFlags = track.nModifiers;
    drag.nMode = nMode;
    return drag;
}

} // namespace chem_edit

// ---- Journal

void CCDCollect::BeginJournalRecord(int nKind)
{
    // Call it before the change, because SaveUndoState writes the state as it is now. The page
    // index and object id go in front of that state, in this order. The record stays open until
    // CommitJournalRecord, and a document without a journal gets none.
    CUndoRedo* pJournal = GetUndoRedo(GetDocument());
    if (pJournal == nullptr)
        return;
    pJournal->BeginRecord(nKind);
    pJournal->GetCurrentFile()->WriteLong(m_nPageIndex);
    pJournal->GetCurrentFile()->WriteLong(GetObjectId());
    SaveUndoState(nKind);
}

void CCDCollect::CommitJournalRecord()
{
    if (CUndoRedo* pJournal = GetUndoRedo(GetDocument()))
        pJournal->CommitRecord();
}

// ---- Drawing a new element

void CCDCollect::SetDrawingType(int nType, int nBondStyle)
{
    // The style has three uses, depending on the type: a bond's style, a label's preset or the
    // style handed to a ring template.
    m_nDrawingType = nType;
    m_nDrawingBondStyle = nBondStyle;
}

// A target equal to this structure is stored as null. The pointer is borrowed and is dropped again
// when the template drawing ends.
void CCDCollect::SetDrawingTemplate(int nCount, const CString& strFile, CCDCollect* pTarget)
{
    m_nDrawingCount = nCount;
    m_strDrawingFile = strFile;
    m_pTemplateTarget = pTarget != this ? pTarget : nullptr;
}

// Creates the element, adds it to the structure, then lets it start its own drawing. When an
// ordinary element is refused at any step, the method returns 0 with m_pDrawn null, and
// TrackDrawing and EndDrawing then do nothing.
int CCDCollect::BeginDrawing(WPARAM wFlags, LPARAM x, LPARAM y)
{
    UINT nFlags = chem_edit::WithAlt(static_cast<UINT>(wFlags));
    POINT pt = {static_cast<int>(x), static_cast<int>(y)};
    if (m_nDrawingType == kTypeIdChemRingTemplate)
        return BeginTemplateDrawing(nFlags, pt);
    m_pDrawn = CreateElementByType(static_cast<WORD>(m_nDrawingType), /*bNewId=*/TRUE, GetDocument(), this);
    if (m_pDrawn == nullptr)
        return 0;
    AddElement(m_pDrawn);
    SnapDrawnPoint(&pt, &nFlags);
    // The label is in the element list by now, so a refusal has to delete it from the structure,
    // not just forget the pointer.
    if (m_pDrawn->GetClassTypeId() == kTypeIdChemText && !AttachDrawnLabel(pt)) {
        DeleteElement(m_pDrawn);
        m_pDrawn = nullptr;
        return 0;
    }
    if (m_pDrawn->IsBond()) {
        auto* pBond = static_cast<CCDBondIF*>(m_pDrawn);
        auto* pFirst = static_cast<CCDPointIF*>(CreateElementByType(kTypeIdChemAtom, TRUE, GetDocument(), this));
        auto* pSecond = static_cast<CCDPointIF*>(CreateElementByType(kTypeIdChemAtom, TRUE, GetDocument(), this));
        // Both atoms start at the same point, so the new bond has no length yet.
        pFirst->SetPos(pt);
        pSecond->SetPos(pt);
        pBond->SetFirstAtom(pFirst);
        pBond->SetSecondAtom(pSecond);
        pBond->SetStyle(m_nDrawingBondStyle);
        if (pBond->GetStyle() == kBondBold)
            pBond->SetRoundedEnds(TRUE);
        // The link is kept on both sides: the bond holds its two atoms, and each atom lists the
        // bond.
        pFirst->AddBond(pBond);
        pSecond->AddBond(pBond);
        AddElement(pFirst);
        AddElement(pSecond);
    }
    if (m_pDrawn->BeginElementDrawing(static_cast<WPARAM>(pt.x), pt.y, static_cast<LPARAM>(nFlags)) == 0) {
        DeleteElement(m_pDrawn);
        m_pDrawn = nullptr;
        return 0;
    }
    return 1;
}

// A label goes onto the atom under the point, or onto a new atom there; an atom that has a
// label already keeps it and no new one is made. The drawing style is the label's preset.
BOOL CCDCollect::AttachDrawnLabel(POINT pt)
{
    const int nIndex = FindAtomAt(pt);
    CCDPointIF* pAtom = nIndex >= 0 ? static_cast<CCDPointIF*>(GetElement(nIndex)) : nullptr;
    // On FALSE, BeginDrawing deletes the label it has just made, and the atom's present label is
    // not touched.
    if (pAtom != nullptr && pAtom->GetLabel() != nullptr)
        return FALSE;
    if (pAtom == nullptr) {
        pAtom = static_cast<CCDPointIF*>(CreateElementByType(kTypeIdChemAtom, TRUE, GetDocument(), this));
        if (pAtom == nullptr)
            return FALSE;
        pAtom->SetPos(pt);
        AddElement(pAtom);
    }
    auto* pLabel = static_cast<CCDTextIF*>(m_pDrawn);
    pLabel->SetPreset(m_nDrawingBondStyle);
    // Label and atom point at each other; set both or neither.
    pLabel->SetAtom(pAtom);
    pAtom->SetLabel(pLabel);
    return TRUE;
}

// A bond or a label drawn onto an atom of another structure starts or ends on that atom, freely.
void CCDCollect::SnapDrawnPoint(POINT* pPt, UINT* pnFlags) const
{
    // A point counts as snapped when either coordinate differs from kChemNoSnap. The element type
    // is read from m_pDrawn, so that must be set before this is called.
    const BOOL bSnapped = m_ptSnap.x != kChemNoSnap.x || m_ptSnap.y != kChemNoSnap.y;
    if (!bSnapped || (!m_pDrawn->IsBond() && m_pDrawn->GetClassTypeId() != kTypeIdChemText))
        return;
    *pnFlags |= kChemFlagFree;
    *pPt = m_ptSnap;
}

// The first DrawTracking takes away the outline and so must run while the element still has its
// old shape; the second shows the new one.
int CCDCollect::TrackDrawing(WPARAM wFlags, LPARAM x, LPARAM y)
{
    if (m_pDrawn == nullptr)
        return 0;
    UINT nFlags = chem_edit::WithAlt(static_cast<UINT>(wFlags));
    POINT pt = {static_cast<int>(x), static_cast<int>(y)};
    CDC* pDC = GetObjectViewLink()->GetTrackingDC();
    m_pDrawn->DrawTracking(pDC);
    SnapDrawnPoint(&pt, &nFlags);
    m_pDrawn->TrackElementDrawing(static_cast<WPARAM>(pt.x), pt.y, static_cast<LPARAM>(nFlags));
    m_pDrawn->DrawTracking(pDC);
    return 1;
}

// The template builds in a structure of its own and leaves it on the element list's side.
int CCDCollect::BeginTemplateDrawing(UINT nFlags, POINT pt)
{
    // The smart pointer destroys the template if it refuses to start. Once it starts, m_pDrawn
    // owns it, and EndTemplateDrawing deletes it. Unlike other drawn elements it does not enter
    // the element list.
    auto pTemplate = std::make_unique<CCDRingTemlete>();
    pTemplate->SetCollect(this);
    pTemplate->Setup(m_nDrawingBondStyle, m_nDrawingCount, m_pTemplateTarget, m_strDrawingFile);
    if (pTemplate->BeginElementDrawing(static_cast<WPARAM>(pt.x), pt.y, static_cast<LPARAM>(nFlags)) == 0)
        return 0;
    m_pDrawn = pTemplate.release();
    return 1;
}

// The elements the template built join this structure, coincident ones once.
void CCDCollect::EndTemplateDrawing(UINT nFlags, POINT pt)
{
    auto* pTemplate = static_cast<CCDRingTemlete*>(m_pDrawn);
    m_pDrawn = nullptr;
    pTemplate->EndElementDrawing(static_cast<WPARAM>(pt.x), pt.y, static_cast<LPARAM>(nFlags));
    CCDCollect* pOwn = pTemplate->GetOwnStructure();
    if (pOwn != nullptr) {
        // 3D display is switched on for a 3D template but not off for a flat one, so a structure
        // already in 3D stays so.
        if (pOwn->Is3DDisplay())
            Set3DDisplay(TRUE);
        // The merge has to come before the template is deleted, because pOwn was obtained from it.
        MergeStructure(pOwn, /*bMatch=*/TRUE);
    }
    delete pTemplate;
    m_nDrawingType = -1;
    m_pTemplateTarget = nullptr;
    RecomputeAll();
}

int CCDCollect::EndDrawing(WPARAM wFlags, LPARAM x, LPARAM y)
{
    if (m_pDrawn == nullptr)
        return 0;
    UINT nFlags = chem_edit::WithAlt(static_cast<UINT>(wFlags));
    POINT pt = {static_cast<int>(x), static_cast<int>(y)};
    if (m_nDrawingType == kTypeIdChemRingTemplate) {
        EndTemplateDrawing(nFlags, pt);
        return 1;
    }
    SnapDrawnPoint(&pt, &nFlags);
    m_pDrawn->EndElementDrawing(static_cast<WPARAM>(pt.x), pt.y, static_cast<LPARAM>(nFlags));
    SelectElement(m_pDrawn);
    // The type is reset after each drawing, so SetDrawingType is needed again before the next
    // BeginDrawing.
    m_nDrawingType = -1;
    m_pDrawn = nullptr;
    RecomputeAll();
    return 1;
}

// ---- Selecting and dragging inside

void CCDCollect::UpdateDragRecord(UINT nFlags, POINT pt)
{
    // ptPrev must take the old ptCur before the new point is stored. With a start at (10,10), a
    // last point at (14,10) and a new one at (20,13), the step is (6,3) and the total (10,3). Both
    // angles are measured about ptCentre, one from the last point and one from the start.
    m_drag.nFlags = static_cast<int>(nFlags);
    m_drag.ptPrev = m_drag.ptCur;
    m_drag.ptCur = pt;
    m_drag.dxStep = m_drag.ptCur.x - m_drag.ptPrev.x;
    m_drag.dyStep = m_drag.ptCur.y - m_drag.ptPrev.y;
    m_drag.dxTotal = m_drag.ptCur.x - m_drag.ptStart.x;
    m_drag.dyTotal = m_drag.ptCur.y - m_drag.ptStart.y;
    m_drag.dStepAngle = AngleBetweenInt(m_drag.ptCentre, m_drag.ptPrev, m_drag.ptCur);
    m_drag.dTotalAngle = AngleBetweenInt(m_drag.ptCentre, m_drag.ptStart, m_drag.ptCur);
}

// Returns TRUE when a drag begins and FALSE when the click has merely changed the selection. In
// the second case m_bTracking stays FALSE, so the moves and the release that follow are ignored.
BOOL CCDCollect::OnLButtonDown(WPARAM wFlags, LPARAM x, LPARAM y)
{
    m_bTracking = FALSE;
    const UINT nFlags = chem_edit::WithAlt(static_cast<UINT>(wFlags));
    const POINT pt = {static_cast<int>(x), static_cast<int>(y)};
    m_drag = ChemDragRecord{};
    m_drag.ptStart = m_drag.ptPrev = m_drag.ptCur = pt;
    int nCode = HitSelection(pt, nFlags);
    // While a label is being edited, a hit that would otherwise move the selection goes to the
    // label's text, and the selection is left alone.
    if (IsEditingLabel() && nCode == kChemHitMove) {
        nCode = kChemHitLabelText;
    } else {
        const int nIndex = HitElement(pt, nFlags);
        CCDBase* pElement = nIndex >= 0 ? GetElement(nIndex) : nullptr;
        // The click selects when it lands on an element not yet selected, when it misses the
        // selection, or when Ctrl is held. Without Shift the old selection is cleared first; with
        // Shift the new element is added to it.
        if ((pElement != nullptr && IndexInSelection(pElement) < 0) || nCode == 0 || (nFlags & kChemFlagCtrl) != 0) {
            if ((nFlags & kChemFlagShift) == 0)
                ClearSelection();
            SelectAt(pt, nFlags);
            return FALSE;
        }
        if (nCode == kChemHitMove && (nFlags & kChemFlagShift) != 0) {
            DeselectElement(m_pHitElement);
            return FALSE;
        }
    }
    m_nDragMode = nCode;
    m_drag.nHandle = nCode;
    m_drag.nFlags = static_cast<int>(nFlags);
    // Set before the rotation begins, since every angle of the drag is measured about this point.
    m_drag.ptCentre = m_ptCentreMark;
    if (CUndoRedo* pJournal = GetUndoRedo(GetDocument())) {
        // The group stays open until the button is released, and m_bGroupOpen remembers that it
        // must be closed. The record is written before any Begin method runs, so it holds the
        // state from before the drag.
        pJournal->BeginGroup();
        m_bGroupOpen = TRUE;
        BeginJournalRecord(kUndoKindObject15);
        if (nCode != kChemHitLabelText)
            CommitJournalRecord();
    }
    m_bTracking = TRUE;
    if (chem_edit::IsResizeCode(nCode))
        BeginSelectionResize();
    else if (nCode == kChemHitMove)
        BeginSelectionMove();
    else if (nCode == kChemHitRotate)
        BeginSelectionRotate();
    else if (nCode == kChemHitCentre)
        DrawCentreMark(GetObjectViewLink()->GetTrackingDC());
    return TRUE;
}

BOOL CCDCollect::OnMouseMove(WPARAM wFlags, LPARAM x, LPARAM y)
{
    if (!m_bTracking)
        return FALSE;
    UpdateDragRecord(chem_edit::WithKeys(static_cast<UINT>(wFlags)), POINT{static_cast<int>(x), static_cast<int>(y)});
    if (chem_edit::IsResizeCode(m_nDragMode)) {
        TrackSelectionResize();
    } else if (m_nDragMode == kChemHitMove) {
        TrackSelectionMove();
    } else if (m_nDragMode == kChemHitRotate) {
        TrackSelectionRotate();
    } else if (m_nDragMode == kChemHitCentre) {
        CDC* pDC = GetObjectViewLink()->GetTrackingDC();
        // Erase, move, draw: the first call must still find the mark at its old place.
        DrawCentreMark(pDC);
        SetCentreMark(POINT{m_ptCentreMark.x + m_drag.dxStep, m_ptCentreMark.y + m_drag.dyStep});
        DrawCentreMark(pDC);
    }
    return TRUE;
}

BOOL CCDCollect::OnLButtonUp(WPARAM wFlags, LPARAM x, LPARAM y)
{
    if (!m_bTracking)
        return FALSE;
    m_bTracking = FALSE;
    // The release point makes one last step, so the record is updated before an End method reads
    // it.
    UpdateDragRecord(chem_edit::WithAlt(static_cast<UINT>(wFlags)), POINT{static_cast<int>(x), static_cast<int>(y)});
    BOOL bHandled = TRUE;
    if (chem_edit::IsResizeCode(m_nDragMode)) {
        EndSelectionResize();
    } else if (m_nDragMode == kChemHitMove) {
        EndSelectionMove();
    } else if (m_nDragMode == kChemHitRotate) {
        EndSelectionRotate();
    } else if (m_nDragMode == kChemHitCentre) {
        // The mark is erased and then moved by the last step, with no new tracking drawing after
        // it.
        DrawCentreMark(GetObjectViewLink()->GetTrackingDC());
        SetCentreMark(POINT{m_ptCentreMark.x + m_drag.dxStep, m_ptCentreMark.y + m_drag.dyStep});
    } else {
        bHandled = m_nDragMode == kChemHitLabelText;
    }
    // Runs while the undo group is still open, so the group closes after the structure has reached
    // its final place.
    if (bHandled)
        KeepOnPage();
    if (m_bGroupOpen) {
        m_bGroupOpen = FALSE;
        if (CUndoRedo* pJournal = GetUndoRedo(GetDocument()))
            pJournal->EndGroup();
    }
    return bHandled;
}

// A structure dragged off its page comes back to overlap the page's edge.
void CCDCollect::KeepOnPage()
{
    CDocObject* pPage = GetParent();
    if (pPage == nullptr)
        return;
    RECT rcPage = {0, 0, 0, 0};
    // A parent that answers 0 gives no page box, and the structure then stays where it is.
    if (pPage->SendObjectMessage(kObjMsgGetBounds, static_cast<WPARAM>(m_nPageIndex), reinterpret_cast<LPARAM>(&rcPage)) == 0)
        return;
    UpdateBounds();
    const RECT& rc = m_rcBounds;
    int dx = 0, dy = 0;
    // With the page's right edge at 20000 and the structure's left at 20500, dx is 20000 - 20500 -
    // 1000 = -1500, and the new left edge, 19000, lies 1000 inside. A structure that still touches
    // or overlaps the page is not moved. Each axis is judged by itself.
    if (rc.left > rcPage.right)
        dx = rcPage.right - rc.left - chem_edit::kPageReturn;
    else if (rc.right < rcPage.left)
        dx = rcPage.left - rc.right + chem_edit::kPageReturn;
    if (rc.top > rcPage.bottom)
        dy = rcPage.bottom - rc.top - chem_edit::kPageReturn;
    else if (rc.bottom < rcPage.top)
        dy = rcPage.top - rc.bottom + chem_edit::kPageReturn;
    OffsetBy(dx, dy);
}

// Starts no drag. A double click on a label opens it for editing, one on any other element selects
// what is connected to it, and a miss returns FALSE.
BOOL CCDCollect::OnLButtonDblClk(WPARAM wFlags, LPARAM x, LPARAM y)
{
    m_nDragMode = kChemDragDoubleClick;
    m_bTracking = FALSE;
    const int nIndex = HitElement(POINT{static_cast<int>(x), static_cast<int>(y)}, static_cast<UINT>(wFlags));
    if (nIndex < 0)
        return FALSE;
    CCDBase* pElement = GetElement(nIndex);
    if (pElement->GetClassTypeId() == kTypeIdChemText) {
        BeginLabelEditing(pElement);
        return TRUE;
    }
    SelectConnected(pElement);
    return TRUE;
}

// The moving elements' outlines are erased before each step and drawn again after it.
void CCDCollect::ForEachMoving(ChemDragStep pStep)
{
    // Works on the list of the last BuildMoveLists call and on m_drag as it stands, so both must
    // be set up first.
    for (CCDBase* pElement : m_arrMoving)
        (pElement->*pStep)(m_drag);
}

// The call before the step removes the outline drawn last time. The final step of a drag passes
// FALSE for bDrawAfter, so no outline is left behind.
void CCDCollect::StepMoving(ChemDragStep pStep, BOOL bDrawAfter)
{
    RedrawMoving();
    ForEachMoving(pStep);
    if (bDrawAfter)
        RedrawMoving();
}

void CCDCollect::BeginSelectionMove()
{
    BuildMoveLists(m_arrSelection);
    // Mode 0 marks a drag inside the structure; moves of the whole structure use 1 and the arrow
    // keys use kChemDragNudge.
    m_drag.nMode = 0;
    for (CCDBase* pElement : m_arrMoving)
        pElement->BeginMove(m_drag);
    // Shows the first outline, which the next StepMoving call expects to find and erase.
    RedrawMoving();
}

void CCDCollect::TrackSelectionMove()
{
    StepMoving(&CCDBase::MoveStep, /*bDrawAfter=*/TRUE);
}

// The order matters: merging atoms can leave two bonds between the same pair, so duplicates are
// removed after it. Both steps can take elements away, and the move lists hold plain pointers, so
// they are rebuilt after each.
void CCDCollect::EndSelectionMove()
{
    StepMoving(&CCDBase::EndMove, /*bDrawAfter=*/FALSE);
    MergeDroppedAtoms();
    BuildMoveLists(m_arrSelection);
    RemoveDuplicateBonds();
    BuildMoveLists(m_arrSelection);
}

void CCDCollect::BeginSelectionResize()
{
    BuildMoveLists(m_arrSelection);
    m_rcDragStart = m_rcSelection;
    const int nHeight = m_rcDragStart.bottom - m_rcDragStart.top;
    // Width over height of the selection at the start: 300 by 200 gives 1.5. A flat selection of
    // height 0 gets 1.0 instead of a division by zero.
    m_dAspectRatio = nHeight != 0 ? static_cast<double>(m_rcDragStart.right - m_rcDragStart.left) / nHeight : 1.0;
    for (CCDBase* pElement : m_arrMoving)
        pElement->BeginScale();
    RedrawMoving();
}

void CCDCollect::TrackSelectionResize()
{
    // Each step starts again from the rectangle at button down and applies the total movement, so
    // rounding does not add up over a long drag. Ctrl keeps the ratio taken at the start.
    RECT rc = m_rcDragStart;
    const int nHandle = m_nDragMode - 1;
    if ((m_drag.nFlags & kChemFlagCtrl) != 0)
        ResizeRectByHandleWithRatio(&rc, nHandle, m_drag.dxTotal, m_drag.dyTotal, m_dAspectRatio);
    else
        MoveRectByHandle(&rc, nHandle, m_drag.dxTotal, m_drag.dyTotal);
    RedrawMoving();
    for (CCDBase* pElement : m_arrMoving)
        pElement->ScaleStep(m_rcDragStart, rc);
    RedrawMoving();
}

void CCDCollect::EndSelectionResize()
{
    RedrawMoving();
    for (CCDBase* pElement : m_arrMoving)
        pElement->EndScale();
    RecomputeAll();
}

void CCDCollect::BeginSelectionRotate()
{
    BuildMoveLists(m_arrSelection);
    for (CCDBase* pElement : m_arrMoving)
        pElement->BeginRotate(m_drag);
    RedrawMoving();
}

void CCDCollect::TrackSelectionRotate()
{
    RedrawMoving();
    for (CCDBase* pElement : m_arrMoving)
        pElement->RotateStep(m_drag);
    // The mark's angle gathers the single steps. It changes between the two redraws, because the
    // first has to erase the mark at its old angle.
    m_nMarkAngle = NormalizeAngle100(m_nMarkAngle + chem_edit::TurnToCenti(m_drag.dStepAngle));
    RedrawMoving();
}

// RecomputeAll is not used here, as it would put the centre mark back in the middle of the
// selection. Only the rotation centre follows the new bounds.
void CCDCollect::EndSelectionRotate()
{
    StepMoving(&CCDBase::EndRotate, /*bDrawAfter=*/FALSE);
    UpdateBounds();
    UpdateSelectionRect();
    SetRotationCentre(POINT{(m_rcBounds.left + m_rcBounds.right) / 2, (m_rcBounds.top + m_rcBounds.bottom) / 2});
}

// ---- Keys

void CCDCollect::Nudge(int dx, int dy, UINT nFlags)
{
    // Runs a whole move, begin, step and end, in one call without tracking outlines. The corner of
    // the bounds stands in for the mouse point.
    const POINT ptFrom = {m_rcBounds.left, m_rcBounds.top};
    m_drag = ChemDragRecord{};
    m_drag.ptStart = m_drag.ptPrev = m_drag.ptCur = ptFrom;
    m_drag.nFlags = static_cast<int>(nFlags | kChemFlagFree);
    // The nudge never snaps, so nothing joins at the end.
    m_drag.nMode = kChemDragNudge;
    BuildMoveLists(m_arrSelection);
    for (CCDBase* pElement : m_arrMoving)
        pElement->BeginMove(m_drag);
    m_drag.ptCur = POINT{ptFrom.x + dx, ptFrom.y + dy};
    m_drag.dxStep = m_drag.dxTotal = dx;
    m_drag.dyStep = m_drag.dyTotal = dy;
    for (CCDBase* pElement : m_arrMoving)
        pElement->MoveStep(m_drag);
    // The movement has been made by MoveStep, so EndMove is handed a step of zero.
    m_drag.dxStep = m_drag.dyStep = 0;
    for (CCDBase* pElement : m_arrMoving)
        pElement->EndMove(m_drag);
    // The lists are rebuilt around the removal, since they must not keep pointers to bonds that
    // are gone.
    BuildMoveLists(m_arrSelection);
    RemoveDuplicateBonds();
    BuildMoveLists(m_arrSelection);
    RecomputeAll();
}

// An element being drawn gets the key first, then a label being edited; the structure's own keys,
// Delete and the arrows, come last.
BOOL CCDCollect::OnKeyDown(WPARAM wKey, LPARAM nRepeat, LPARAM lFlags)
{
    const UINT nKey = static_cast<UINT>(wKey);
    if (m_pDrawn != nullptr)
        return m_pDrawn->OnKeyDown(nKey, static_cast<UINT>(nRepeat), static_cast<UINT>(lFlags));
    if (IsEditingLabel()) {
        if (!m_pEditedLabel->OnKeyDown(nKey, static_cast<UINT>(nRepeat), static_cast<UINT>(lFlags)))
            return FALSE;
        UpdateBounds();
        return TRUE;
    }
    if (nKey == chem_edit::kKeyDelete) {
        DeleteSelectedElements();
        RecomputeAll();
        BuildMoveLists(m_arrSelection);
        // FALSE tells the caller that the last element is gone and the structure is empty.
        return m_arrElements.empty() ? FALSE : TRUE;
    }
    if (nKey < chem_edit::kKeyLeft || nKey > chem_edit::kKeyDown || m_arrSelection.empty())
        return FALSE;
    const BOOL bCtrl = chem_edit::IsKeyDown(VK_CONTROL) || (static_cast<UINT>(lFlags) & kChemFlagCtrl) != 0;
    // With Ctrl the step is one device pixel, otherwise 2 mm. At a strong zoom a pixel can convert
    // to 0 units, so the step is held to at least 1.
    const int nStep = bCtrl ? std::max(1, GetObjectViewLink()->GetUnitMapper().DeviceToLogicalLength(1, kAxisX))
                            : HundredthsMmToDocUnits(chem_edit::kNudgeHundredthsMm);
    int dx = 0, dy = 0;
    if (nKey == chem_edit::kKeyLeft)
        dx = -nStep;
    else if (nKey == chem_edit::kKeyRight)
        dx = nStep;
    else if (nKey == chem_edit::kKeyUp)
        dy = -nStep;
    else
        dy = nStep;
    Nudge(dx, dy, static_cast<UINT>(lFlags));
    return TRUE;
}

BOOL CCDCollect::OnKeyUp(WPARAM wKey, LPARAM nRepeat, LPARAM lFlags)
{
    if (m_pDrawn != nullptr)
        return m_pDrawn->OnKeyUp(static_cast<UINT>(wKey), static_cast<UINT>(nRepeat), static_cast<UINT>(lFlags));
    return FALSE;
}

BOOL CCDCollect::OnChar(UINT nChar)
{
    if (m_pDrawn != nullptr)
        return m_pDrawn->OnChar(nChar);
    if (!IsEditingLabel())
        return FALSE;
    // Enter and Esc only end the typing; everything else is one undo step.
    if (nChar == chem_edit::kCharEnter || nChar == chem_edit::kCharEscape) {
        // The label still receives the key, but the result is FALSE and no undo record is written.
        m_pEditedLabel->OnChar(nChar);
        UpdateBounds();
        return FALSE;
    }
    // Opened before the label sees the character, so the record holds the text as it was.
    BeginJournalRecord(kUndoKindChanged);
    const BOOL bChanged = m_pEditedLabel->OnChar(nChar);
    CommitJournalRecord();
    UpdateBounds();
    return bChanged;
}

// ---- Whole-structure tracks

// A whole-structure track moves or turns every element by the view's track record.
void CCDCollect::BeginWholeTrack(LPARAM lRecord, ChemDragStep pBegin)
{
    const auto* pTrack = reinterpret_cast<const SelectTrackRecord*>(lRecord);
    // Without a track record the drag starts from an empty one, and mode 1 is set in both cases.
    // The move lists are built from all elements, not from the selection.
    m_drag = pTrack != nullptr ? chem_edit::FromTrack(*pTrack, 1) : ChemDragRecord{};
    m_drag.nMode = 1;
    BuildMoveLists(m_arrElements);
    ForEachMoving(pBegin);
}

// A null record repeats the step with the m_drag of the call before. No outlines are drawn here;
// the elements themselves change, and UpdateBounds renews the box and the crossings after each
// step.
void CCDCollect::StepWholeTrack(LPARAM lRecord, ChemDragStep pStep)
{
    if (const auto* pTrack = reinterpret_cast<const SelectTrackRecord*>(lRecord))
        m_drag = chem_edit::FromTrack(*pTrack, 1);
    ForEachMoving(pStep);
    UpdateBounds();
}

void CCDCollect::BeginMoveTrack(LPARAM lRecord)
{
    BeginWholeTrack(lRecord, &CCDBase::BeginMove);
}

void CCDCollect::TrackMove(LPARAM lRecord)
{
    StepWholeTrack(lRecord, &CCDBase::MoveStep);
}

// TrackMove has already applied the movement, so the step is cleared before EndMove. Dropped atoms
// are not merged here, unlike at the end of a selection move.
void CCDCollect::EndMoveTrack(LPARAM /*lRecord*/)
{
    m_drag.dxStep = m_drag.dyStep = 0;
    ForEachMoving(&CCDBase::EndMove);
    RemoveDuplicateBonds();
    RecomputeAll();
}

// Moves the whole structure in one call and overwrites m_drag, so it must not run in the middle of
// a drag. An offset of zero returns before anything is touched.
void CCDCollect::OffsetBy(int dx, int dy)
{
    if (dx == 0 && dy == 0)
        return;
    m_drag = ChemDragRecord{};
    m_drag.nMode = 1;
    BuildMoveLists(m_arrElements);
    ForEachMoving(&CCDBase::BeginMove);
    m_drag.dxStep = m_drag.dxTotal = dx;
    m_drag.dyStep = m_drag.dyTotal = dy;
    ForEachMoving(&CCDBase::MoveStep);
    m_drag.dxStep = m_drag.dyStep = 0;
    ForEachMoving(&CCDBase::EndMove);
    RemoveDuplicateBonds();
    RecomputeAll();
    // The move lists held every element for the offset; they go back to the selection for the next
    // drag.
    BuildMoveLists(m_arrSelection);
}

// Takes m_rcBounds as last stored, margin included, as the rectangle that the scaling starts from.
void CCDCollect::BeginResizeTrack(LPARAM /*lRecord*/)
{
    m_rcDragStart = m_rcBounds;
    const int nHeight = m_rcDragStart.bottom - m_rcDragStart.top;
    m_dAspectRatio = nHeight != 0 ? static_cast<double>(m_rcDragStart.right - m_rcDragStart.left) / nHeight : 1.0;
    BeginScaleAll();
}

void CCDCollect::TrackResize(LPARAM lRecord)
{
    const auto* pTrack = reinterpret_cast<const SelectTrackRecord*>(lRecord);
    if (pTrack == nullptr)
        return;
    RECT rc = m_rcDragStart;
    const BOOL bKeepRatio = chem_edit::IsKeyDown(VK_CONTROL) || chem_edit::IsKeyDown(VK_MENU);
    if (bKeepRatio)
        ResizeRectByHandleWithRatio(&rc, pTrack->nKind, pTrack->dxTotal, pTrack->dyTotal, m_dAspectRatio);
    else
        MoveRectByHandle(&rc, pTrack->nKind, pTrack->dxTotal, pTrack->dyTotal);
    // Scaling goes from the rectangle at the start of the track, which UpdateBounds does not
    // touch, so every step is worked out afresh from the total movement.
    ScaleElements(m_rcDragStart, rc);
    UpdateBounds();
}

void CCDCollect::EndResizeTrack(LPARAM /*lRecord*/)
{
    EndScaleAll();
    RecomputeAll();
}

void CCDCollect::BeginRotateTrack(LPARAM lRecord)
{
    BeginWholeTrack(lRecord, &CCDBase::BeginRotate);
}

void CCDCollect::TrackRotate(LPARAM lRecord)
{
    StepWholeTrack(lRecord, &CCDBase::RotateStep);
}

void CCDCollect::EndRotateTrack(LPARAM /*lRecord*/)
{
    for (CCDBase* pElement : m_arrMoving)
        pElement->EndRotate(m_drag);
    RecomputeAll();
}

// Needs BeginScaleAll first, which fills m_arrMoving and prepares each element. rcOld is the
// rectangle at the start, not that of the last step.
void CCDCollect::ScaleElements(const RECT& rcOld, const RECT& rcNew)
{
    for (CCDBase* pElement : m_arrMoving)
        pElement->ScaleStep(rcOld, rcNew);
}

void CCDCollect::BeginScaleAll()
{
    BuildMoveLists(m_arrElements);
    for (CCDBase* pElement : m_arrMoving)
        pElement->BeginScale();
}

// Ends what BeginScaleAll began and brings bounds, selection box and both centres up to date.
void CCDCollect::EndScaleAll()
{
    for (CCDBase* pElement : m_arrMoving)
        pElement->EndScale();
    RecomputeAll();
}
