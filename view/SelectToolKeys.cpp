// Keys of the selection tool: nudging with the arrows, deleting, the plus and minus keys on a
// board's constant, Escape, the page keys, and keys handed to the one selected object that
// edits itself.

#include <algorithm>
#include <vector>

#include "Pg/shapes/MotionList.h"
#include "app/QLDoc.h"
#include "app/StatusIndicators.h"
#include "framework/DocObject.h"
#include "framework/DrawableObj.h"
#include "framework/EasyFile.h"
#include "framework/ObjCreate.h"
#include "framework/UndoRedo.h"
#include "framework/UnitMapper.h"
#include "mathkit/GeoMath.h"
#include "slides/RichTextObj.h"
#include "view/QLView.h"
#include "view/QLViewSites.h"
#include "view/SelectTool.h"
#include "view/SelectToolSites.h"

namespace select_keys {

// Routes key presses to the selection and carries out the resulting moves, deletions and steps.
// OnKeyDown first lets Escape cancel a text drag, then passes the key to HandleSelectionKey, and
// turns pages only when nothing is selected. HandleSelectionKey offers the key to a lone selected
// object before sending it to Nudge, DeleteKey or StepConstant. Moves, keys passed on by Nudge and
// deletions of parts share one order: begin a journal record, save the state, change the object,
// commit, then refresh the selection and the views.
constexpr UINT kKeyBackspace = 8;
constexpr UINT kKeyTab = 9;
constexpr UINT kKeyEnter = 13;
constexpr UINT kKeyEscape = 27;
constexpr UINT kKeyPageUp = 33;
constexpr UINT kKeyPageDown = 34;
constexpr UINT kKeyLeft = 37;
constexpr UINT kKeyUp = 38;
constexpr UINT kKeyRight = 39;
constexpr UINT kKeyDown = 40;
constexpr UINT kKeyInsert = 45;
constexpr UINT kKeyDelete = 46;
// Plus and minus here are the keys of the main keyboard block. The numeric keypad sends other
// virtual-key codes, which end in the default branch of HandleSelectionKey.
constexpr UINT kKeyPlus = 187;
constexpr UINT kKeyMinus = 189;

BOOL IsInTextFlow(const CDrawableObj* pObject)
{
    return (pObject->GetStateFlags() & kObjStateInTextFlow) != 0 ? TRUE : FALSE;
}

BOOL IsFormulaType(WORD wType)
{
    // A range check, so it holds only while the formula type ids stay contiguous.
    return wType >= kTypeIdFormulaFirst && wType <= kTypeIdFormulaLast ? TRUE : FALSE;
}

// An object that moves as a whole under the arrows even when it is the only one selected.
BOOL NudgesAsWhole(CDrawableObj* pObject)
{
    const WORD wType = pObject->GetTypeId();
    if (pObject->GetClassTypeId() == kTypeIdLegacyGraph || wType == kTypeIdGroup || wType == kTypeIdOleItem ||
        IsTextBoxTypeId(wType))
        return TRUE;
    // A board moves as a whole only while none of its elements is selected. Otherwise the arrow
    // goes to the board itself through KeyToSingleObject.
    if (wType == kTypeIdGeometryBoard) {
        std::vector<CDrawableObj*> arrElements;
        GetSelectBoardSite()->GetSelectedElements(pObject, &arrElements);
        return arrElements.empty() ? TRUE : FALSE;
    }
    if (wType == kTypeIdChemStructure)
        return !GetSelectStructureSite()->HasSelectedParts(pObject);
    return FALSE;
}

} // namespace select_keys

// Returns null without a view. Callers check for that and still make the change, only without a
// record.
CUndoRedo* CSelectTool::GetJournal() const
{
    if (m_pView == nullptr)
        return nullptr;
    return GetUndoRedo(m_pView->GetQLDocument());
}

// ---- Keys

int CSelectTool::OnKeyDown(UINT nVirtualKey, UINT nRepeat, UINT nModifiers)
{
    using namespace select_keys;
    // Tested first, so an Escape that ends a text drag does not also clear the selection.
    if (nVirtualKey == kKeyEscape && CancelTextDrag())
        return 1;
    // Runs before HandleSelectionKey can delete anything, and even when nothing is selected.
    if (nVirtualKey == kKeyDelete)
        GetMotionList().StopAll();
    if (HandleSelectionKey(nVirtualKey, nRepeat, nModifiers, /*bForceDelete=*/FALSE))
        return 1;
    if (m_arrSelection.empty() && m_pPageContainer != nullptr &&
        (nVirtualKey == kKeyPageUp || nVirtualKey == kKeyPageDown)) {
        const int nCurrent = m_pPageContainer->GetCurPageIndex();
        int nPage = nVirtualKey == kKeyPageUp ? nCurrent - 1 : nCurrent + 1;
        // Keeps the index within the pages: Page Up on page 0 gives -1 and becomes 0, and Page
        // Down on page 4 of 5 gives 5 and becomes 4. The page is set and the view told even if the
        // index stays the same.
        nPage = std::max(0, std::min(nPage, m_pPageContainer->GetPageCount() - 1));
        m_pPageContainer->SetCurPageIndex(nPage);
        if (m_pView != nullptr && m_pView->m_hWnd != nullptr) {
            m_pView->Invalidate(/*bErase=*/FALSE);
            m_pView->SendMessage(kMsgViewPageChanged, static_cast<WPARAM>(nPage), 0);
        }
        return 1;
    }
    // Reached by keys HandleSelectionKey answered with 0, such as Enter or Tab, and by any key but
    // the page keys when nothing is selected.
    ShowPageIndicator();
    return 1;
}

int CSelectTool::OnKeyUp(UINT /*nVirtualKey*/, UINT /*nRepeat*/, UINT /*nModifiers*/)
{
    return 0;
}

// A result of 0 means the key was not used and lets OnKeyDown go on; 1 ends its handling there.
int CSelectTool::HandleSelectionKey(UINT nVirtualKey, UINT nRepeat, UINT nModifiers, BOOL bForceDelete)
{
    using namespace select_keys;
    if (m_arrSelection.empty())
        return 0;
    // Whether the object took the key travels in bHandled, apart from the result, so a 0 from the
    // offer does not end the search for a use.
    if (GetSelectedCount() == 1) {
        BOOL bHandled = FALSE;
        const int nResult = OfferKeyToSingleObject(nVirtualKey, nRepeat, nModifiers, bForceDelete, &bHandled);
        if (bHandled)
            return nResult;
    }
    switch (nVirtualKey) {
    case kKeyBackspace:
    case kKeyTab:
    case kKeyEnter:
    case kKeyPageUp:
    case kKeyPageDown:
    case kKeyInsert:
        return 0;
    case kKeyEscape:
        DeselectAll();
        return 1;
    case kKeyLeft:
    case kKeyUp:
    case kKeyRight:
    case kKeyDown:
        return Nudge(nVirtualKey, nModifiers);
    case kKeyDelete:
        return DeleteKey(nVirtualKey, nRepeat, nModifiers, bForceDelete);
    case kKeyPlus:
    case kKeyMinus:
        return StepConstant(nVirtualKey, nRepeat);
    default:
        // With something selected, keys without a meaning here still count as used.
        return 1;
    }
}

int CSelectTool::OfferKeyToSingleObject(UINT nVirtualKey, UINT nRepeat, UINT nModifiers, BOOL bForceDelete,
                                        BOOL* pHandled)
{
    using namespace select_keys;
    CDrawableObj* pOnly = m_arrSelection.front();
    const WORD wType = pOnly->GetTypeId();
    *pHandled = FALSE;
    // A board whose rich-text label is typed into hands the keys to the label's text, which
    // journals its own edits as any text does; Escape still ends the selection. Any other
    // board goes on to the keys below, which journal its moves and deletions.
    if (wType == kTypeIdGeometryBoard) {
        // Returning with *pHandled still FALSE sends the key back to the switch in
        // HandleSelectionKey.
        if (nVirtualKey == kKeyEscape || bForceDelete || !GetSelectBoardSite()->IsEditingMarkText(pOnly))
            return 0;
        pOnly->OnKeyDown(nVirtualKey, nRepeat, nModifiers);
        *pHandled = TRUE;
        return 1;
    }
    const BOOL bTextBox = IsTextBoxTypeId(wType);
    const BOOL bEditing = GetSelectTextSite()->IsInTextEditing(pOnly);
    // Delete removes a text box only while its text is not being edited; during editing it goes to
    // the text further down. bForceDelete removes the box in either case.
    if (bTextBox && ((nVirtualKey == kKeyDelete && !bEditing) || bForceDelete)) {
        DeleteSelection();
        SetDocumentModified();
        *pHandled = TRUE;
        return 1;
    }
    // Unlike the types below, this one is asked whether it took the key; if not, the key goes on
    // to the remaining checks.
    if (wType == kTypeIdGraph3D && pOnly->OnKeyDown(nVirtualKey, nRepeat, nModifiers)) {
        *pHandled = TRUE;
        return 1;
    }
    // A text box that is not being edited is left out, so that arrows nudge the box instead of
    // reaching its text. For the others the key counts as handled whatever OnKeyDown returns.
    if ((IsFormulaType(wType) || pOnly->AcceptsTextFormat()) && !(bTextBox && !bEditing)) {
        pOnly->OnKeyDown(nVirtualKey, nRepeat, nModifiers);
        *pHandled = TRUE;
        return 1;
    }
    return 0;
}

// ---- Nudge

int CSelectTool::Nudge(UINT nVirtualKey, UINT nModifiers)
{
    // A lone object in the text flow is not nudged, and the 0 hands the key back to OnKeyDown.
    // Within a multiple selection this check does not apply.
    if (GetSelectedCount() == 1 && select_keys::IsInTextFlow(m_arrSelection.front()))
        return 0;
    DrawTraceOverlay();
    EraseBoardHighlights();
    if (GetSelectedCount() >= 2 || select_keys::NudgesAsWhole(m_arrSelection.front()))
        return NudgeAsWhole(nVirtualKey, nModifiers);
    // The repeat count is fixed at 1, so each key message makes a single step, as NudgeAsWhole
    // does.
    return KeyToSingleObject(nVirtualKey, 1, nModifiers);
}

// Writes the page, the number of objects, then id and saved state for each. It has to run after
// BeginRecord and before the first OffsetBy, because the state to save is the one before the move.
// The order of these fields is the record's format, so whatever reads it must follow suit.
void CSelectTool::WriteMoveRecord(CUndoRedo* pJournal)
{
    CEasyFile* pFile = pJournal->GetCurrentFile();
    pFile->WriteLong(m_nSelectionPage);
    pFile->WriteLong(GetSelectedCount());
    for (CDrawableObj* pObject : m_arrSelection) {
        pFile->WriteLong(pObject->GetObjectId());
        pObject->SaveUndoState(kUndoStateMoved);
    }
}

int CSelectTool::NudgeAsWhole(UINT nVirtualKey, UINT nModifiers)
{
    using namespace select_keys;
    // All or nothing: a single object without kCapsMove stops the nudge before anything has moved
    // or been journalled, yet the key counts as used.
    for (CDrawableObj* pObject : m_arrSelection) {
        if ((pObject->GetCapabilities() & kCapsMove) == 0)
            return 1;
    }
    int nStep = HundredthsMmToDocUnits(kNudgeHundredthsMm);
    // Ctrl shrinks the step to the logical length of one device pixel, so it depends on the view's
    // scale. Without a view or mapper the normal step remains.
    if ((nModifiers & kMouseFlagCtrl) != 0 && m_pView != nullptr && m_pView->GetUnitMapper() != nullptr)
        nStep = m_pView->GetUnitMapper()->DeviceToLogicalLength(1, kAxisX);
    int dx = 0;
    int dy = 0;
    switch (nVirtualKey) {
    case kKeyLeft:
        dx = -nStep;
        break;
    case kKeyUp:
        // Vertical coordinates grow downwards, so up is negative.
        dy = -nStep;
        break;
    case kKeyRight:
        dx = nStep;
        break;
    // Stands for the down arrow, since Nudge is called for the four arrow keys only.
    default:
        dy = nStep;
        break;
    }
    CUndoRedo* pJournal = GetJournal();
    if (pJournal != nullptr) {
        pJournal->BeginRecord(kUndoKindSelectionChanged);
        WriteMoveRecord(pJournal);
    }
    for (CDrawableObj* pObject : m_arrSelection)
        pObject->OffsetBy(dx, dy);
    if (pJournal != nullptr)
        pJournal->CommitRecord();
    RefreshSelection(FALSE);
    UpdateAllViews(FALSE);
    return 1;
}

int CSelectTool::KeyToSingleObject(UINT nVirtualKey, UINT nRepeat, UINT nModifiers)
{
    CDrawableObj* pOnly = m_arrSelection.front();
    // The same kind opens the record and selects the state to save, so the two always agree.
    const int nKind = pOnly->GetTypeId() == kTypeIdChemStructure ? kUndoKindObject15 : kUndoKindChanged;
    CUndoRedo* pJournal = GetJournal();
    if (pJournal != nullptr) {
        pJournal->BeginRecord(nKind);
        pJournal->GetCurrentFile()->WriteLong(m_nSelectionPage);
        pJournal->GetCurrentFile()->WriteLong(pOnly->GetObjectId());
        // Saved before the key is passed on, as the object may change itself in OnKeyDown.
        pOnly->SaveUndoState(nKind);
    }
    // A key the object does not take leaves the record open: the next record replaces it.
    if (!pOnly->OnKeyDown(nVirtualKey, nRepeat, nModifiers))
        return 1;
    if (pJournal != nullptr)
        pJournal->CommitRecord();
    RefreshSelection(FALSE);
    UpdateAllViews(FALSE);
    return 1;
}

// ---- Delete and the constants

int CSelectTool::DeleteKey(UINT nVirtualKey, UINT nRepeat, UINT nModifiers, BOOL bForceDelete)
{
    CDrawableObj* pOnly = GetSelectedCount() == 1 ? m_arrSelection.front() : nullptr;
    // The order of the tests matters: pOnly is null for a multiple selection, and the second test
    // then ends the expression before pOnly is used.
    BOOL bWhole = bForceDelete || pOnly == nullptr || select_keys::IsInTextFlow(pOnly) ||
                  pOnly->GetClassTypeId() == kTypeIdLegacyGraph;
    int nPartsKind = kUndoKindObject14;
    if (!bWhole && pOnly->GetTypeId() == kTypeIdGeometryBoard) {
        std::vector<CDrawableObj*> arrElements;
        GetSelectBoardSite()->GetSelectedElements(pOnly, &arrElements);
        bWhole = arrElements.empty() || GetSelectBoardSite()->DeletesWholeBoard(pOnly);
    } else if (!bWhole && pOnly->GetTypeId() == kTypeIdChemStructure) {
        bWhole = GetSelectStructureSite()->DeletesWholeStructure(pOnly);
    } else {
        // Any type other than a board or a chemical structure is deleted whole, so only those two
        // can reach the code that deletes parts. For example, a board with two selected elements
        // goes on to it unless DeletesWholeBoard says otherwise.
        bWhole = TRUE;
    }
    if (bWhole) {
        DeleteSelection();
        SetDocumentModified();
        return 1;
    }
    // A delete the board refuses changes nothing, so it leaves no journal entry: undoing one
    // would bring back elements the board still holds.
    if (GetSelectBoardSite()->KeepsSelectionOnDelete(pOnly))
        return 1;
    CUndoRedo* pJournal = GetJournal();
    if (pJournal != nullptr) {
        pJournal->BeginRecord(nPartsKind);
        pJournal->GetCurrentFile()->WriteLong(m_nSelectionPage);
        pJournal->GetCurrentFile()->WriteLong(pOnly->GetObjectId());
        pOnly->SaveUndoState(nPartsKind);
    }
    // The object removes its own selected parts; the state saved just above is from before that,
    // which is what undo needs.
    pOnly->OnKeyDown(nVirtualKey, nRepeat, nModifiers);
    if (pJournal != nullptr)
        pJournal->CommitRecord();
    RefreshSelection(TRUE);
    SetDocumentModified();
    UpdateAllViews(FALSE);
    return 1;
}

int CSelectTool::StepConstant(UINT nVirtualKey, UINT nRepeat)
{
    // Works on the selected elements, not the selected objects, and needs exactly one. In other
    // cases the key is used up without effect.
    if (m_arrSelectedElements.size() != 1)
        return 1;
    CDrawableObj* pElement = m_arrSelectedElements.front();
    if (!GetSelectBoardSite()->IsConstantVariable(pElement))
        return 1;
    // The repeat count becomes the number of steps: a count of 3 gives 3.0 for plus and -3.0 for
    // minus.
    const double dSteps = static_cast<double>(static_cast<UINT>(nRepeat));
    GetSelectBoardSite()->StepConstant(pElement, nVirtualKey == select_keys::kKeyPlus ? dSteps : -dSteps);
    // Recomputed after the step, so that what depends on the constant sees its new value; an
    // element without a board skips this.
    if (CDrawableObj* pBoard = GetSelectBoardSite()->GetElementBoard(pElement))
        GetSelectBoardSite()->RecomputeAll(pBoard);
    // The constant's face and everything that follows it show their new places.
    SetDocumentModified();
    UpdateAllViews(FALSE);
    return 1;
}
