// The selection tool's commands: delete, the stacking order on the page and inside a board,
// alignment, grouping, replacing the selection by an OLE item, applying a format, and the
// queries and labels of the update handlers. Each writes its undo records before it changes
// anything.

#include "view/SelectTool.h"

#include <vector>

#include "Pg/board/PgCollect.h"
#include "Pg/board/PgInterface.h"
#include "framework/DocumentSite.h"
#include "framework/DrawableObj.h"
#include "framework/EasyFile.h"
#include "framework/ObjCreate.h"
#include "framework/UndoRedo.h"
#include "platform/base/Exception.h"
#include "platform/ui/Document.h"
#include "platform/ui/OleClientItem.h"
#include "platform/ui/WinUser.h"
#include "slides/PagePlaceholderText.h"
#include "slides/RichTextObj.h"
#include "view/QLView.h"
#include "view/QLViewSites.h"
#include "view/SelectCommandSites.h"
#include "view/SelectToolSites.h"

namespace select_commands {

// Commands of the stacking order inside a board.
constexpr UINT kCmdContainerToBottom = 35254;
constexpr UINT kCmdContainerOneUp = 35255;
constexpr UINT kCmdContainerOneDown = 35256;
// The alignment commands.
constexpr UINT kCmdAlignLeft = 33919;
constexpr UINT kCmdAlignRight = 33920;
constexpr UINT kCmdAlignCentre = 33921;
constexpr UINT kCmdAlignTop = 33922;
constexpr UINT kCmdAlignBottom = 33923;
constexpr UINT kCmdAlignMiddle = 33924;
// A slide picture stands for this placeholder kind.
constexpr int kSlidePicturePlaceholder = 10;
// A chemical structure's label bounds are repainted with this margin.
constexpr int kLabelRepaintMargin = 500;
// Every view repaints after a format is applied.
constexpr LPARAM kHintFormatApplied = 4;
// Has the same value as kHintFormatApplied, so the hint alone does not tell views which of the two
// happened.
constexpr LPARAM kHintArranged = 4;

// Geometry boards order and align their own selected elements; the other parts answer as if the
// object had none.
class CDefaultSelectCommandSite : public CSelectCommandSite {
public:
    // An object that is not a geometry board is left as it is, without an error.
    void OrderSelectedElements(CDrawableObj* pBoard, int nOrder) override
    {
        if (auto* pPgBoard = dynamic_cast<CPgCollect*>(pBoard))
            pPgBoard->ChangeZOrder(nOrder);
    }
    void AlignSelectedElements(CDrawableObj* pBoard, UINT nCommand) override
    {
        if (auto* pPgBoard = dynamic_cast<CPgCollect*>(pBoard))
            pPgBoard->AlignSelection(nCommand);
    }
    int GetElementFamily(CDrawableObj* pElement) override
    {
        // No interface means no family, reported as 0 like the base class does.
        const CPgInterface* pImpl = CPgCollect::GetElementInterface(pElement);
        if (pImpl == nullptr)
            return 0;
        // A stroke-order element is a rectangle of the polygon family; the commands tell it
        // apart by its own class.
        return static_cast<int>(pImpl->GetTypeId()) == kFamilyStrokeAnimation ? kFamilyStrokeAnimation
                                                                                : pImpl->GetFamilyId();
    }
    // A structure's label is active while the structure edits it.
    BOOL HasActiveLabel(CDrawableObj* pStructure) override
    {
        return GetChemLabelSite()->IsEditingLabel(pStructure);
    }
    // All label commands share one state, so the command is ignored: 1 while the label is being
    // edited, otherwise 0.
    int GetLabelCommandState(CDrawableObj* pStructure, UINT /*nCommand*/) override
    {
        return HasActiveLabel(pStructure) ? 1 : 0;
    }
};

// Returns the slot by reference so the setter can write to it. As a local static it is ready even
// when a site is bound during static initialisation.
CSelectCommandSite*& BoundSite()
{
    static CSelectCommandSite* s_pSite = nullptr;
    return s_pSite;
}

BOOL IsTextFrameKind(WORD wType)
{
    return wType == kTypeIdTextFrame || wType == kTypeIdNoteText || wType == kTypeIdSlideTextFrame ? TRUE : FALSE;
}

// The offset that brings an object's bounds in line with the reference by the command.
POINT AlignOffset(UINT nCommand, const RECT& rcRef, const RECT& rc)
{
    // Each command moves along one axis only and leaves the other offset at 0.
    switch (nCommand) {
    case kCmdAlignLeft:
        return POINT{rcRef.left - rc.left, 0};
    case kCmdAlignRight:
        return POINT{rcRef.right - rc.right, 0};
    case kCmdAlignCentre:
        // With a reference from 100 to 300 and bounds from 50 to 150, the centres are 200 and 100,
        // so the object moves 100 to the right. Each sum is halved on its own in integers, so odd
        // sums can leave the centres half a unit apart.
        return POINT{(rcRef.left + rcRef.right) / 2 - (rc.left + rc.right) / 2, 0};
    case kCmdAlignTop:
        return POINT{0, rcRef.top - rc.top};
    case kCmdAlignBottom:
        return POINT{0, rcRef.bottom - rc.bottom};
    case kCmdAlignMiddle:
        return POINT{0, (rcRef.top + rcRef.bottom) / 2 - (rc.top + rc.bottom) / 2};
    default:
        // An unknown command moves nothing.
        return POINT{0, 0};
    }
}

} // namespace select_commands

CSelectCommandSite* GetSelectCommandSite()
{
    static select_commands::CDefaultSelectCommandSite s_default;
    CSelectCommandSite* pSite = select_commands::BoundSite();
    // A bound site replaces the default as a whole: calls it does not override get the base
    // class's empty answers, not the geometry board handling above.
    return pSite != nullptr ? pSite : &s_default;
}

void SetSelectCommandSite(CSelectCommandSite* pSite)
{
    // Only the pointer is kept, so the site must live until another one or null is set.
    select_commands::BoundSite() = pSite;
}

// ---- Helpers of the commands

namespace select_commands {

// The tool's own container wins over the view's page container. The result is null when there is
// neither, so callers that need a container must check.
CRichTextObj* ContainerOf(CRichTextObj* pToolContainer, CQLView* pView)
{
    if (pToolContainer != nullptr)
        return pToolContainer;
    return pView != nullptr ? pView->GetPageContainer() : nullptr;
}

CUndoRedo* JournalOf(CRichTextObj* pContainer)
{
    // Null means there is no journal; the commands then still do their work, but without undo
    // records.
    return pContainer != nullptr ? GetUndoRedo(pContainer->GetDocument()) : nullptr;
}

void MarkModifiedAndUpdate(CRichTextObj* pContainer, LPARAM lHint)
{
    CDocumentSite* pDoc = pContainer != nullptr ? pContainer->GetDocument() : nullptr;
    if (pDoc == nullptr)
        return;
    // A document site that is not a CDocument gets no modified flag, but its views are still
    // updated.
    if (auto* pDocument = dynamic_cast<CDocument*>(pDoc))
        pDocument->SetModifiedFlag();
    pDoc->UpdateViews(nullptr, lHint, nullptr);
}

// Kind 12: the selection page, the count, and each object's id with its state of kind 11.
void WriteSelectionChangedRecord(CUndoRedo* pJournal, int nPage, const std::vector<CDrawableObj*>& arrObjects)
{
    // Call this before changing the objects, since it saves their present state. Two objects give
    // the page, 2, then id and state of the first and id and state of the second.
    pJournal->BeginRecord(kUndoKindSelectionChanged);
    CEasyFile* pFile = pJournal->GetCurrentFile();
    pFile->WriteLong(nPage);
    pFile->WriteLong(static_cast<LONG>(arrObjects.size()));
    for (CDrawableObj* pObject : arrObjects) {
        pFile->WriteLong(pObject->GetObjectId());
        // Belongs between BeginRecord and CommitRecord and directly after the id, so that each
        // state can be matched to its object.
        pObject->SaveUndoState(kUndoKindChanged);
    }
    pJournal->CommitRecord();
}

// The placeholder flag and kind of a deleted object; flag 1 leaves the object on its page.
void PlaceholderOfDeleted(CRichTextObj* pContainer, CDrawableObj* pObject, LONG* pnFlag, LONG* pnKind)
{
    *pnFlag = 0;
    *pnKind = -1;
    // The defaults 0 and -1 describe an ordinary object, which the caller removes.
    const WORD wType = pObject->GetTypeId();
    if (wType == kTypeIdSlideTextFrame) {
        const auto* pPlaceholder = dynamic_cast<const CPagePlaceholderText*>(pObject);
        // Only the low byte is the kind: a stored 0x10A gives 10.
        const int nKind = pPlaceholder != nullptr ? (pPlaceholder->GetPlaceholderKind() & 0xFF) : 0;
        // If the container does not accept the mark, the flag stays 0 and the frame is removed
        // like an ordinary object.
        if (pPlaceholder != nullptr && pContainer->MarkPlaceholderDeleted(nKind)) {
            *pnFlag = 1;
            *pnKind = nKind;
        }
    } else if (wType == kTypeIdSlidePicture) {
        *pnFlag = 1;
        *pnKind = kSlidePicturePlaceholder;
        // The flag is set for a slide picture in any container; only a master container is also
        // told to mark the placeholder.
        if (pContainer->IsMasterContainer())
            pContainer->MarkPlaceholderDeleted(kSlidePicturePlaceholder);
    }
}

} // namespace select_commands

// ---- Delete

int CSelectTool::DeleteSelection()
{
    using namespace select_commands;
    CDrawableObj* pPrimary = GetPrimary();
    if (pPrimary == nullptr)
        AfxThrowInvalidArgException();
    // A primary object that sits in a text flow is not deleted here: the selection is dropped,
    // nothing is journalled, and the result is still 1.
    if ((pPrimary->GetStateFlags() & kObjStateInTextFlow) != 0) {
        DeselectAll();
        RefreshSelection(TRUE);
        return 1;
    }
    CRichTextObj* pContainer = ContainerOf(m_pPageContainer, m_pView);
    if (pContainer == nullptr)
        AfxThrowInvalidArgException();
    // A copy, because DeselectAll runs before the loop that goes through these objects.
    const std::vector<CDrawableObj*> arrObjects = m_arrSelection;
    CUndoRedo* pJournal = JournalOf(pContainer);
    // The group spans the animation changes and the deletion, so they are undone as one step.
    if (pJournal != nullptr)
        pJournal->BeginGroup();
    // Done while the objects still exist and before the deletion record is opened, so the two
    // steps do not mix inside one record.
    pContainer->DetachObjectAnimations(arrObjects, /*bRemove=*/TRUE);
    CEasyFile* pFile = nullptr;
    if (pJournal != nullptr) {
        pJournal->BeginRecord(kUndoKindDeleted);
        pFile = pJournal->GetCurrentFile();
        // The record holds the page of the primary object and the count, then for each object its
        // type, flag and kind, followed by its saved state only when the flag is 0.
        pFile->WriteLong(pPrimary->GetPageIndex());
        pFile->WriteLong(static_cast<LONG>(arrObjects.size()));
    }
    // Deselecting first keeps the tool from holding pointers to objects that the loop destroys.
    DeselectAll();
    for (CDrawableObj* pObject : arrObjects) {
        LONG nFlag = 0;
        LONG nKind = -1;
        // Has to run before the entry is written, since it supplies the flag and kind, and it may
        // already mark the placeholder in the container.
        PlaceholderOfDeleted(pContainer, pObject, &nFlag, &nKind);
        if (pFile != nullptr) {
            pFile->WriteWord(pObject->GetTypeId());
            pFile->WriteLong(nFlag);
            pFile->WriteLong(nKind);
        }
        // A flagged object still counts in the record, but no state follows it. With one flagged
        // and one ordinary object the count is 2 and only the second entry carries a state.
        if (nFlag != 0)
            continue;
        // The state must be saved first, because the next call destroys the object.
        if (pJournal != nullptr)
            pObject->SaveUndoState(kUndoKindDeleted);
        pContainer->RemoveAndDeleteChild(pObject);
    }
    if (pJournal != nullptr)
        pJournal->CommitRecord();
    // The animation pane is refreshed once the objects are gone, but still inside the undo group.
    GetSelectAnimationSite()->UpdatePaneData();
    if (pJournal != nullptr)
        pJournal->EndGroup();
    DeselectAll();
    RefreshSelection(TRUE);
    MarkModifiedAndUpdate(pContainer, kHintArranged);
    return 1;
}

// ---- Stacking order

namespace select_commands {

// Common path of the page-level order commands: journal, move, then update the views. Unlike
// ArrangeInContainer it throws when there is no container, because the container does the moving.
void ArrangeOnPage(CRichTextObj* pContainer, CDrawableObj* pPrimary, int nPage, WORD wCode)
{
    if (pContainer == nullptr || pPrimary == nullptr)
        AfxThrowInvalidArgException();
    if (CUndoRedo* pJournal = JournalOf(pContainer)) {
        pJournal->BeginRecord(kUndoKindZOrder);
        pJournal->GetCurrentFile()->WriteLong(nPage);
        // Written before the move, while the object still has its old place in the order.
        pJournal->WriteZOrderItem(pContainer, pPrimary, wCode);
        pJournal->CommitRecord();
    }
    switch (wCode) {
    case kZOrderToTop:
        pContainer->BringObjectToTop(pPrimary);
        break;
    case kZOrderToBottom:
        pContainer->SendObjectToBottom(pPrimary);
        break;
    case kZOrderLayerUp:
        pContainer->MoveObjectOneLayer(pPrimary, /*bDown=*/FALSE);
        break;
    // Any code other than the three above moves the object one layer down; kZOrderLayerDown
    // arrives here.
    default:
        pContainer->MoveObjectOneLayer(pPrimary, /*bDown=*/TRUE);
        break;
    }
    MarkModifiedAndUpdate(pContainer, kHintArranged);
}

} // namespace select_commands

void CSelectTool::ArrangeStep(BOOL bBackward)
{
    // Stepping backward means one layer down, towards the bottom of the page.
    select_commands::ArrangeOnPage(select_commands::ContainerOf(m_pPageContainer, m_pView), GetPrimary(),
                                   m_nSelectionPage, bBackward ? kZOrderLayerDown : kZOrderLayerUp);
}

void CSelectTool::BringToFront()
{
    select_commands::ArrangeOnPage(select_commands::ContainerOf(m_pPageContainer, m_pView), GetPrimary(),
                                   m_nSelectionPage, kZOrderToTop);
}

void CSelectTool::SendToBack()
{
    select_commands::ArrangeOnPage(select_commands::ContainerOf(m_pPageContainer, m_pView), GetPrimary(),
                                   m_nSelectionPage, kZOrderToBottom);
}

// Reorders the selected elements inside the primary object, not the object on its page. Without a
// container the order still changes, but there is no undo record and no view update.
void CSelectTool::ArrangeInContainer(UINT nCommand)
{
    using namespace select_commands;
    CDrawableObj* pPrimary = GetPrimary();
    if (pPrimary == nullptr)
        AfxThrowInvalidArgException();
    CRichTextObj* pContainer = ContainerOf(m_pPageContainer, m_pView);
    if (CUndoRedo* pJournal = JournalOf(pContainer)) {
        pJournal->BeginRecord(kUndoKindObject16);
        CEasyFile* pFile = pJournal->GetCurrentFile();
        pFile->WriteLong(m_nSelectionPage);
        pFile->WriteLong(pPrimary->GetObjectId());
        // The primary object saves its own state, because the change happens among its parts; this
        // must come before the reordering.
        pPrimary->SaveUndoState(kUndoKindObject16);
        pJournal->CommitRecord();
    }
    // Order 0, to the top, is also what any command not tested below gets.
    int nOrder = 0;
    if (nCommand == kCmdContainerToBottom)
        nOrder = 1;
    else if (nCommand == kCmdContainerOneUp)
        nOrder = 2;
    else if (nCommand == kCmdContainerOneDown)
        nOrder = 3;
    // An object without elements to order is left unchanged by the default site, yet the record
    // and the view update still take place.
    GetSelectCommandSite()->OrderSelectedElements(pPrimary, nOrder);
    MarkModifiedAndUpdate(pContainer, kHintArranged);
}

// ---- Alignment and formats

void CSelectTool::AlignSelection(UINT nCommand)
{
    using namespace select_commands;
    CDrawableObj* pPrimary = GetPrimary();
    if (pPrimary == nullptr)
        AfxThrowInvalidArgException();
    CRichTextObj* pContainer = ContainerOf(m_pPageContainer, m_pView);
    // The record and the moves below work from this one copy, so both see the same objects in the
    // same order.
    const std::vector<CDrawableObj*> arrObjects = m_arrSelection;
    if (CUndoRedo* pJournal = JournalOf(pContainer)) {
        pJournal->BeginGroup();
        // Saves every selected object, including the reference, which does not move when several
        // are aligned.
        WriteSelectionChangedRecord(pJournal, m_nSelectionPage, arrObjects);
        pJournal->EndGroup();
    }
    // A single object has nothing to line up with, so the command goes to the elements selected
    // inside it.
    if (arrObjects.size() == 1) {
        GetSelectCommandSite()->AlignSelectedElements(pPrimary, nCommand);
    } else {
        RECT rcRef = {0, 0, 0, 0};
        pPrimary->GetBounds(&rcRef);
        // The first object in the list is skipped as the one the others follow. With a reference
        // left edge at 100, aligning left moves objects at 40 and 250 by 60 and -150.
        for (size_t i = 1; i < arrObjects.size(); ++i) {
            RECT rc = {0, 0, 0, 0};
            arrObjects[i]->GetBounds(&rc);
            const POINT ptOffset = AlignOffset(nCommand, rcRef, rc);
            arrObjects[i]->OffsetBy(ptOffset.x, ptOffset.y);
        }
    }
    RefreshSelection(TRUE);
    MarkModifiedAndUpdate(pContainer, kHintArranged);
    // The window may not exist yet or any more, so its handle is checked before asking for a
    // repaint.
    if (m_pView != nullptr && m_pView->m_hWnd != nullptr)
        m_pView->Invalidate(/*bErase=*/FALSE);
}

void CSelectTool::ApplyFormatToSelection(LPARAM lFormat)
{
    using namespace select_commands;
    // An empty selection is simply ignored here, while deleting, aligning and grouping treat it as
    // an invalid call.
    if (m_arrSelection.empty())
        return;
    CRichTextObj* pContainer = ContainerOf(m_pPageContainer, m_pView);
    const std::vector<CDrawableObj*> arrObjects = m_arrSelection;
    CUndoRedo* pJournal = JournalOf(pContainer);
    if (pJournal != nullptr) {
        pJournal->BeginGroup();
        // The states are saved before the first object takes the format.
        WriteSelectionChangedRecord(pJournal, m_nSelectionPage, arrObjects);
    }
    // The group stays open during these calls, so records that the objects might write themselves
    // belong to the same undo step.
    for (CDrawableObj* pObject : arrObjects)
        pObject->ApplyFormat(lFormat);
    if (pJournal != nullptr)
        pJournal->EndGroup();
    MarkModifiedAndUpdate(pContainer, kHintFormatApplied);
}

// ---- Grouping and OLE items

void CSelectTool::GroupSelection()
{
    using namespace select_commands;
    CRichTextObj* pContainer = ContainerOf(m_pPageContainer, m_pView);
    if (pContainer == nullptr || m_arrSelection.empty())
        AfxThrowInvalidArgException();
    // The copy outlives the clearing of the selection below and supplies the array for
    // GroupObjects.
    const std::vector<CDrawableObj*> arrObjects = m_arrSelection;
    for (CDrawableObj* pObject : arrObjects) {
        // Each object is deactivated before it goes into the group, so none stays in editing; for
        // text frames the caret is hidden as well.
        ActivateObject(pObject, m_pView, FALSE);
        if (IsTextFrameKind(pObject->GetTypeId()) && m_pView != nullptr && m_pView->m_hWnd != nullptr)
            ::HideCaret(m_pView->m_hWnd);
    }
    // The container selects the group through the view; without one the tool does.
    m_arrSelection.clear();
    // With bNoUndo FALSE the undo record is left to the container, which is why no journal is used
    // in this method.
    CDrawableObj* pGroup =
        pContainer->GroupObjects(arrObjects.data(), static_cast<int>(arrObjects.size()), /*bNoUndo=*/FALSE);
    // The check prevents the group from being listed twice when it has already been selected
    // during the call.
    if (pGroup != nullptr && !IsSelected(pGroup))
        Select(pGroup);
    RefreshSelection(TRUE);
}

void CSelectTool::UngroupSelection()
{
    using namespace select_commands;
    // Only the primary object is ungrouped; any other selected objects just lose their selection.
    CDrawableObj* pPrimary = GetPrimary();
    CRichTextObj* pContainer = ContainerOf(m_pPageContainer, m_pView);
    if (pPrimary == nullptr || pContainer == nullptr)
        AfxThrowInvalidArgException();
    // Must come before UngroupObject, while the pointer is still valid.
    ActivateObject(pPrimary, m_pView, FALSE);
    // The group is destroyed: the selection must not keep it.
    m_arrSelection.clear();
    pContainer->UngroupObject(pPrimary, /*bNoUndo=*/FALSE);
    RefreshSelection(TRUE);
}

void CSelectTool::ReplaceSelectionWithItem(CDrawableObj* pItem, int nArgument)
{
    using namespace select_commands;
    CRichTextObj* pContainer = ContainerOf(m_pPageContainer, m_pView);
    // Walks a temporary copy, so the loop stays valid even if deactivating an object changes the
    // selection.
    for (CDrawableObj* pObject : std::vector<CDrawableObj*>(m_arrSelection)) {
        ActivateObject(pObject, m_pView, FALSE);
        if (IsTextFrameKind(pObject->GetTypeId()) && m_pView != nullptr && m_pView->m_hWnd != nullptr)
            ::HideCaret(m_pView->m_hWnd);
    }
    // A missing container is treated like a failed insertion: both leave pAdded null and end in
    // the OLE exception.
    CDrawableObj* pAdded =
        pContainer != nullptr ? pContainer->InsertOleItem(pItem, nArgument, /*bNoUndo=*/FALSE) : nullptr;
    // Comes before the throw, so the selection display is current on failure too.
    RefreshSelection(TRUE);
    if (pAdded == nullptr)
        AfxThrowOleException(kOleErrorFail);
}

// ---- Queries of the update handlers

BOOL CSelectTool::IsSingleTableSelected() const
{
    // The count is tested first, because front() on an empty selection is undefined.
    return GetSelectedCount() == 1 && m_arrSelection.front()->GetTypeId() == kTypeIdTable ? TRUE : FALSE;
}

BOOL CSelectTool::IsSelectionTextFormattable() const
{
    // With nothing selected the answer is TRUE, so no object stands in the way of the text format
    // commands.
    if (m_arrSelection.empty())
        return TRUE;
    // Only the first object decides; the types of the others are not looked at.
    const WORD wType = m_arrSelection.front()->GetTypeId();
    return IsTextFormatKind(wType) || wType == kTypeIdText30101 || wType == kTypeIdText30102 ||
                   wType == kTypeIdTable
               ? TRUE
               : FALSE;
}

// ---- Chemical structure labels

CDrawableObj* CSelectTool::GetActiveChemStructure() const
{
    if (GetSelectedCount() != 1 || m_arrSelection.front()->GetTypeId() != kTypeIdChemStructure)
        return nullptr;
    // Null also when the structure is selected but none of its labels is being edited.
    return GetSelectCommandSite()->HasActiveLabel(m_arrSelection.front()) ? m_arrSelection.front() : nullptr;
}

int CSelectTool::GetChemLabelCommandState(UINT nCommand) const
{
    // Answers 1, enabled, unless exactly one chemical structure is selected; only then is the site
    // asked.
    if (GetSelectedCount() != 1 || m_arrSelection.front()->GetTypeId() != kTypeIdChemStructure)
        return 1;
    return GetSelectCommandSite()->GetLabelCommandState(m_arrSelection.front(), nCommand);
}

void CSelectTool::RunChemLabelCommand(UINT nCommand)
{
    if (GetSelectedCount() != 1 || m_arrSelection.front()->GetTypeId() != kTypeIdChemStructure)
        return;
    CDrawableObj* pStructure = m_arrSelection.front();
    RECT rcBefore = {0, 0, 0, 0};
    // Taken before the command because the label change can alter the bounds; the old area needs a
    // repaint as much as the new one.
    pStructure->GetBounds(&rcBefore);
    GetSelectCommandSite()->RunLabelCommand(pStructure, nCommand);
    RECT rcAfter = {0, 0, 0, 0};
    pStructure->GetBounds(&rcAfter);
    // Checked only after the command has run, so a missing window skips the repaint but not the
    // change.
    if (m_pView == nullptr || m_pView->m_hWnd == nullptr)
        return;
    // Each rectangle is a copy that the steps change in place: widened first in logical units,
    // then converted to device and to client coordinates. Bounds from 1000 to 3000 become 500 to
    // 3500 before the conversion.
    for (RECT rc : {rcBefore, rcAfter}) {
        ::InflateRect(&rc, select_commands::kLabelRepaintMargin, select_commands::kLabelRepaintMargin);
        m_pView->LogicalToDeviceRects(&rc, 1);
        m_pView->PageToClientRects(&rc, 1);
        m_pView->InvalidateRect(&rc, /*bErase=*/FALSE);
    }
}
