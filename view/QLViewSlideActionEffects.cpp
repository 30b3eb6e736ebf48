// The custom animation pane's requests to the editing view: adding, changing, deleting and
// previewing effects, the undo bracket of an item change (requests 18 and 19), and the
// stroke-animation record of message 1523; with them the building of the records.

#include <algorithm>
#include <memory>
#include <vector>

#include "Pg/board/PgCollect.h"
#include "animation/ActionBits.h"
#include "animation/AnimationPath.h"
#include "animation/AnimationPathManager.h"
#include "animation/AnimationRecords.h"
#include "animation/EffectCode.h"
#include "animation/XAnimationAct.h"
#include "app/QLDoc.h"
#include "framework/IntArray.h"
#include "framework/UndoRedo.h"
#include "slides/PageInfo.h"
#include "slides/RichTextObj.h"
#include "slides/SlideActionMessage.h"
#include "slides/SlidePanData.h"
#include "text/TextEditObj.h"
#include "text/TextState.h"
#include "view/AnimationRecordBuilding.h"
#include "view/QLView.h"
#include "view/SelectCommandSites.h"

namespace qlview_slide_effects {

// These two emphases get special handling twice: CanTakeEffect limits their targets, and
// ChangeAnimationEffect aims them at the frame of a text box.
BOOL IsColourFrameEmphasis(DWORD dwClass, int nIndex)
{
    return dwClass == kEffectEmphasis && (nIndex == kEmphasisLineColour || nIndex == kEmphasisFillColour) ? TRUE
                                                                                                          : FALSE;
}

BOOL IsSlideActionMediaKind(int nKind)
{
    return nKind == kTargetSound || nKind == kTargetVideo || nKind == kTargetFlash ? TRUE : FALSE;
}

// Stroke actions belong to the records made with them; media play to media; the frame colour
// emphases to whole text boxes and objects.
BOOL CanTakeEffect(const SXBuild* pItem, DWORD dwClass, int nIndex)
{
    const int nKind = pItem->GetTargetKind();
    // Comparing the two conditions refuses both mismatches at once: a board element with another
    // class, and a stroke effect on another target. An item passes when both hold or neither does.
    if ((nKind == kTargetBoardElement) != (dwClass == kEffectStroke))
        return FALSE;
    if (dwClass == kEffectMedia && !IsSlideActionMediaKind(nKind))
        return FALSE;
    if (IsColourFrameEmphasis(dwClass, nIndex) && nKind != kTargetTextBox && nKind != kTargetObject)
        return FALSE;
    return TRUE;
}

// Each temporary unique_ptr deletes its record at the end of its turn, and the list is then
// cleared so that no dangling pointers remain. Use it only for records no slide has taken over.
void DeleteRecords(std::vector<SXBuild*>* pRecords)
{
    for (SXBuild* pRecord : *pRecords)
        std::unique_ptr<SXBuild> pOwned(pRecord);
    pRecords->clear();
}

} // namespace qlview_slide_effects

using namespace qlview_slide_effects;

// Matches each new record's settings against the items of its slide together with the whole new
// batch, since the batch may not be on the slide yet. With A and B on the slide and B and C in the
// batch, the shared list is A, B, C.
void CQLView::SyncNewRecords(const std::vector<SXBuild*>& arrRecords, CRichTextObj* pContainer)
{
    for (SXBuild* pRecord : arrRecords) {
        auto* pObject = dynamic_cast<CDrawableObj*>(pContainer->FindObjectById(pRecord->nObjectId));
        // A record whose object is not found, or is not drawable, is matched against the new batch
        // alone.
        const CPageInfo* pSlide = pObject != nullptr ? pContainer->GetPage(pObject->GetPageIndex()) : nullptr;
        std::vector<SXBuild*> arrShared;
        if (pSlide != nullptr)
            arrShared = pSlide->GetAnimationItems();
        for (SXBuild* pOther : arrRecords) {
            // Records changed in place are already among the slide's items; this test keeps them
            // from being listed twice.
            if (std::find(arrShared.begin(), arrShared.end(), pOther) == arrShared.end())
                arrShared.push_back(pOther);
        }
        const SYNCEFFECTSETTINGSINLIST sync{pRecord, &arrShared, &arrRecords, FALSE};
        SyncEffectSettingsInList(&sync);
    }
}

// Makes a record for the text selected inside the object. Null means there is no such selection,
// and BuildAnimationItems then goes on to whole objects. The caller owns the result.
SXBuild* CQLView::BuildTextRangeRecord(CDrawableObj* pObject, DWORD dwEffect)
{
    CTextEditObj* pText = CRichTextObj::GetInnerTextObject(pObject);
    CTextState* pState = GetEditedTextState();
    int nStart = 0, nLength = 0;
    // The edited text must be this object's own, or the selection offsets would be applied to a
    // different text.
    if (pText == nullptr || pState == nullptr || pState->GetOwner() != pText)
        return nullptr;
    if (!pState->GetSelection(&nStart, &nLength) || nLength <= 0)
        return nullptr;
    // The record refers to the range by a field id rather than by start and length; a negative id
    // means no field could be had, so no record is made.
    const LONG nFieldId = FindOrAddAnimationField(pText, nStart, nLength);
    if (nFieldId < 0)
        return nullptr;
    auto pRecord = std::make_unique<SXBuild>();
    FillAnimationDefaults(pRecord.get(), pObject, nFieldId, EffectClassOf(dwEffect), EffectIndexOf(dwEffect),
                          /*bTextRange=*/TRUE, nullptr);
    return pRecord.release();
}

// Appends records that the caller must hand on or delete. A text selection in the first selected
// object wins and gives a single record; otherwise each selected object gets one. With three
// objects, the first keeps its default start and the other two start with the previous one.
void CQLView::BuildAnimationItems(std::vector<SXBuild*>* pOut, DWORD dwEffect, CRichTextObj* pContainer)
{
    if (pOut == nullptr || pContainer == nullptr || m_selectTool.GetSelectedCount() == 0)
        return;
    const DWORD dwClass = EffectClassOf(dwEffect);
    const int nIndex = EffectIndexOf(dwEffect);
    const std::vector<CDrawableObj*> arrSelection = m_selectTool.GetSelection();
    if (SXBuild* pRange = BuildTextRangeRecord(arrSelection.front(), dwEffect)) {
        pOut->push_back(pRange);
        SyncNewRecords(*pOut, pContainer);
        return;
    }
    const std::vector<CDrawableObj*>& arrElements = m_selectTool.GetSelectedElements();
    const CAnimationPath* pFirstPath = nullptr;
    for (size_t i = 0; i < arrSelection.size(); ++i) {
        CDrawableObj* pObject = arrSelection[i];
        LONG nElement = kSubIdWholeObject;
        // A stroke effect can aim at a single element inside the object, but only if exactly one
        // is selected and it belongs to the stroke-animation family. In other cases the record
        // targets the whole object.
        if (pObject->GetTypeId() == CPgCollect::kTypeId && dwClass == kEffectStroke && arrElements.size() == 1 &&
            GetSelectCommandSite()->GetElementFamily(arrElements.front()) == kFamilyStrokeAnimation)
            nElement = arrElements.front()->GetObjectId();
        // Further objects of a drawn path each get their own copy of the first one's path.
        CAnimationPath* pCopy = nullptr;
        // A clone is needed because each record owns its path through pPath; sharing the first
        // one's path would delete it twice.
        if (i > 0 && dwClass == kEffectMotionPath && nIndex == kMotionCustomPath && pFirstPath != nullptr)
            pCopy = pFirstPath->Clone().release();
        auto pRecord = std::make_unique<SXBuild>();
        FillAnimationDefaults(pRecord.get(), pObject, nElement, dwClass, nIndex, /*bTextRange=*/FALSE, pCopy);
        // A borrowed pointer. It stays valid through the loop because the record lives on the heap
        // and only its address moves into the output list.
        if (i == 0)
            pFirstPath = pRecord->effect.pPath.get();
        else
            pRecord->effect.nStart = kStartWithPrevious;
        pOut->push_back(pRecord.release());
    }
    // Runs after the loop so that each record is matched against the complete batch.
    SyncNewRecords(*pOut, pContainer);
}

// Rewrites the items in place and lists in pOut those that took the effect, as the same pointers.
// Refused items stay untouched and unlisted, which is how PreviewEffectRequest finds the copies it
// has to delete.
void CQLView::ChangeAnimationEffect(const std::vector<SXBuild*>* pItems, std::vector<SXBuild*>* pOut, DWORD dwEffect,
                                    CRichTextObj* pContainer)
{
    if (pItems == nullptr || pOut == nullptr || pContainer == nullptr)
        return;
    const DWORD dwClass = EffectClassOf(dwEffect);
    const int nIndex = EffectIndexOf(dwEffect);
    const CAnimationPath* pFirstCustom = nullptr;
    for (SXBuild* pItem : *pItems) {
        if (pItem == nullptr || !CanTakeEffect(pItem, dwClass, nIndex))
            continue;
        auto* pObject = dynamic_cast<CDrawableObj*>(pContainer->FindObjectById(pItem->nObjectId));
        // The old path goes whatever the new class is, so an item changed from a motion path to
        // another effect does not carry it along.
        pItem->effect.pPath.reset();
        const int nKind = pItem->GetTargetKind();
        // Only whole text boxes and objects have their sub-id reset; other targets keep theirs. A
        // text box that goes from a fill colour emphasis to another class thus moves from frame
        // only back to the whole object.
        if (nKind == kTargetTextBox || nKind == kTargetObject)
            pItem->nParagraphId =
                nKind == kTargetTextBox && IsColourFrameEmphasis(dwClass, nIndex) ? kSubIdFrameOnly : kSubIdWholeObject;
        // Replaces just the bits under kEffectCodeMask and keeps the rest. It has to precede
        // ApplyAnimationDefParam, which is given nothing but the item and so depends on the code
        // stored in it.
        pItem->effect.dwEffect = (pItem->effect.dwEffect & ~kEffectCodeMask) | MakeEffectCode(dwClass, nIndex);
        pOut->push_back(pItem);
        ApplyAnimationDefParam(pItem);
        if (dwClass != kEffectMotionPath || pObject == nullptr)
            continue;
        CAnimationPath* pCopy = nullptr;
        // The first custom-path item passes null to AttachMotionPath and its resulting path is
        // remembered below; later items get clones of it, so each owns its own.
        if (nIndex == kMotionCustomPath && pFirstCustom != nullptr)
            pCopy = pFirstCustom->Clone().release();
        AttachMotionPath(pItem, pObject, pCopy);
        if (nIndex == kMotionCustomPath && pFirstCustom == nullptr)
            pFirstCustom = pItem->effect.pPath.get();
    }
    SyncNewRecords(*pOut, pContainer);
}

// Builds records from the selection, adds them to the slide, records the addition for undo and
// then previews what was added. Ownership passes to the slide record by record, as
// AddAnimationItem accepts them.
void CQLView::AddEffectRequest(DWORD dwEffect)
{
    StopRunningShow();
    if (!IsSlidesContainerShown() || m_selectTool.GetSelectedCount() == 0)
        return;
    std::vector<SXBuild*> arrRecords;
    BuildAnimationItems(&arrRecords, dwEffect, m_pPageContainer);
    // The page comes from the primary selected object, and both the item counts and the undo entry
    // refer to that page.
    const int nPage = m_selectTool.GetPrimary()->GetPageIndex();
    const CPageInfo* pSlide = m_pPageContainer->GetPage(nPage);
    if (arrRecords.empty() || pSlide == nullptr) {
        DeleteRecords(&arrRecords);
        return;
    }
    // The old count gives the undo entry its starting position and, by subtraction, its length:
    // with four items before and two accepted, the entry is recorded with 4 and 2.
    const int nBefore = pSlide->GetAnimationItemCount();
    std::vector<SXBuild*> arrAdded;
    for (SXBuild* pRecord : arrRecords) {
        // A negative result means the slide did not take the record, so it is still owned here and
        // is deleted.
        if (m_pPageContainer->AddAnimationItem(pRecord) >= 0)
            arrAdded.push_back(pRecord);
        else
            std::unique_ptr<SXBuild> pLost(pRecord);
    }
    m_pPageContainer->RecordAddedAnimationItems(nPage, nBefore, pSlide->GetAnimationItemCount() - nBefore);
    // Zero is passed for records that stay on the slide; PreviewEffectRequest passes 1 for records
    // the runner has to delete.
    m_pPageContainer->PreviewAnimationItems(&arrAdded, 0);
    m_pPageContainer->UpdatePaneData(-1);
    NotifyPageListOfChange();
}

// The indexes refer to the current slide's animation items, and those that yield no item are
// skipped.
void CQLView::ChangeEffectRequest(const SLIDEACTIONCHANGEEFFECT* pChange)
{
    if (!IsSlidesContainerShown() || pChange == nullptr || pChange->pIndexes == nullptr)
        return;
    const CPageInfo* pSlide = m_pPageContainer->GetPage(m_pPageContainer->GetCurPageIndex());
    if (pSlide == nullptr)
        return;
    // Has to come before ChangeAnimationEffect, which overwrites the items in place; afterwards
    // their former state could no longer be recorded.
    BeginItemsRecord();
    std::vector<SXBuild*> arrItems;
    for (int i = 0; i < pChange->pIndexes->GetSize(); ++i) {
        if (SXBuild* pItem = pSlide->GetAnimationItem((*pChange->pIndexes)[i]))
            arrItems.push_back(pItem);
    }
    std::vector<SXBuild*> arrChanged;
    ChangeAnimationEffect(&arrItems, &arrChanged, static_cast<DWORD>(pChange->nEffect), m_pPageContainer);
    // The change has deleted old paths and may have attached new ones, so the path manager is
    // refreshed before the preview starts.
    if (CAnimationPathManager* pPaths = GetAnimationPathManager())
        pPaths->Refresh();
    m_pPageContainer->PreviewAnimationItems(&arrChanged, 0);
    m_pPageContainer->UpdatePaneData(-1);
    CommitItemsRecord();
}

// The preview plays records of its own: nothing it makes or changes reaches the slide or the
// journal, and the runner deletes them when it ends.
void CQLView::PreviewEffectRequest(DWORD dwEffect)
{
    StopRunningShow();
    CUndoRedo* pJournal = GetQLDocument() != nullptr ? GetQLDocument()->GetUndoJournal() : nullptr;
    // A missing journal counts as suspended, so neither the suspend nor the resume below touches
    // it. A journal that was already suspended stays that way on return.
    const BOOL bWasSuspended = pJournal == nullptr || pJournal->IsSuspended();
    if (!bWasSuspended)
        pJournal->SuspendRecording();
    std::vector<SXBuild*> arrRecords;
    const CPageInfo* pSlide = m_pPageContainer->GetPage(m_pPageContainer->GetCurPageIndex());
    // In change mode the preview shows the selected animation items with the new effect; otherwise
    // it shows new records built from the selected objects.
    if (GetSlidePanData()->IsAnimationChangeMode() != 0 && pSlide != nullptr) {
        CIntArray arrSelected;
        GetSlidePanData()->GetSelectedAnimationItems(&arrSelected);
        std::vector<SXBuild*> arrCopies;
        for (int i = 0; i < arrSelected.GetSize(); ++i) {
            // Clones are required because ChangeAnimationEffect writes into the records it is
            // given.
            if (const SXBuild* pItem = pSlide->GetAnimationItem(arrSelected[i]))
                arrCopies.push_back(SXBuild::Clone(pItem).release());
        }
        ChangeAnimationEffect(&arrCopies, &arrRecords, dwEffect, m_pPageContainer);
        // Copies that could not take the effect are missing from arrRecords and never reach the
        // runner, so they are deleted here. The others are left to the runner.
        for (SXBuild* pCopy : arrCopies) {
            if (std::find(arrRecords.begin(), arrRecords.end(), pCopy) == arrRecords.end())
                std::unique_ptr<SXBuild> pUnused(pCopy);
        }
    } else {
        BuildAnimationItems(&arrRecords, dwEffect, m_pPageContainer);
    }
    m_pPageContainer->PreviewAnimationItems(&arrRecords, 1);
    if (!bWasSuspended)
        pJournal->ResumeRecording();
}

void CQLView::DeleteItemRequest(SXBuild* pItem)
{
    if (!IsSlidesContainerShown() || pItem == nullptr)
        return;
    // The record must not be used after this call, whose job is to delete it.
    m_pPageContainer->DeleteAnimationItem(pItem);
    NotifyPageListOfChange();
}

// Opens the undo bracket for the current slide's items. The state sits in a member because the
// bracket can span two messages, and it is set only if the container really opened a record.
void CQLView::BeginItemsRecord()
{
    if (m_pPageContainer != nullptr && m_pPageContainer->BeginAnimationItemsRecord(m_pPageContainer->GetCurPageIndex()))
        m_bItemsRecordOpen = TRUE;
}

// Without an open bracket this does nothing, so a commit that follows a refused begin cannot close
// somebody else's record.
void CQLView::CommitItemsRecord()
{
    if (!m_bItemsRecordOpen)
        return;
    // Cleared before the commit, so a repeated commit request ends at the test above.
    m_bItemsRecordOpen = FALSE;
    if (CUndoRedo* pJournal = GetQLDocument() != nullptr ? GetQLDocument()->GetUndoJournal() : nullptr)
        pJournal->CommitRecord();
}

// wParam is the object and lParam the element inside it whose strokes are to be animated; the
// element's id becomes the record's sub-target. The answer is 0 on every path, so the sender
// cannot tell success from failure.
LRESULT CQLView::OnAddStrokeAnimation(WPARAM wParam, LPARAM lParam)
{
    auto* pObject = reinterpret_cast<CDrawableObj*>(wParam);
    auto* pElement = reinterpret_cast<CDrawableObj*>(lParam);
    if (m_pPageContainer == nullptr || pObject == nullptr || pElement == nullptr)
        return 0;
    auto pRecord = std::make_unique<SXBuild>();
    FillAnimationDefaults(pRecord.get(), pObject, pElement->GetObjectId(), kEffectStroke, kStrokeWrite,
                          /*bTextRange=*/FALSE, nullptr);
    // Set after the defaults are filled in, so this start mode wins over whatever they chose.
    pRecord->effect.nStart = kStartOnClick;
    const int nPage = pObject->GetPageIndex();
    const CPageInfo* pSlide = m_pPageContainer->GetPage(nPage);
    const int nBefore = pSlide != nullptr ? pSlide->GetAnimationItemCount() : 0;
    // The unique_ptr keeps ownership during the call and lets go only on success; a refused record
    // is deleted when the function returns.
    if (m_pPageContainer->AddAnimationItem(pRecord.get()) >= 0) {
        pRecord.release();
        // Recorded like any added effect, so that undo finds the item list it expects.
        m_pPageContainer->RecordAddedAnimationItems(nPage, nBefore, 1);
    }
    m_pPageContainer->UpdatePaneData(-1);
    if (m_hWnd != nullptr)
        Invalidate(/*bErase=*/FALSE);
    return 0;
}
