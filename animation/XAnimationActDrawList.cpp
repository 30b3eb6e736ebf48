// The draw list of a slide: one item per thing the composition draws, the actions linked to
// their items, the items' first visibility, and the items carried over from the slide before.

#include "animation/XAnimationAct.h"

#include "animation/ActionBits.h"
#include "animation/EffectCode.h"
#include "animation/ShowObjectTypes.h"
#include "animation/ShowBoardSite.h"
#include "framework/DocData.h"
#include "framework/DrawableObj.h"
#include "graphics/MediaObj.h"
#include "slides/RichTextObj.h"
#include "text/TextEditObj.h"
#include "text/TextRectObj.h"
#include "text/XTextRectObj.h"

namespace runner_draw_list {


// Placeholder kinds the master shows only on itself, and those of the header and footer.
BOOL IsSlideContentPlaceholder(int nKind)
{
    return nKind == 1 || nKind == 3 || nKind == 18 ? TRUE : FALSE;
}
// Such a placeholder stays hidden both on the slides and while the masters themselves play, unlike
// the content kinds above.
constexpr int kNeverShownPlaceholder = 9;

// Anything that is not a CXTextRectObj gives -1, which is none of the content kinds, so
// BuildDrawList never moves an action away from such an object.
int PlaceholderKindOf(CDrawableObj* pObject)
{
    auto* pPlaceholder = dynamic_cast<CXTextRectObj*>(pObject);
    return pPlaceholder != nullptr ? pPlaceholder->GetPlaceholderKind() : -1;
}

// Order and duplicates count: the lists 1, 2 and 2, 1 differ. BuildDrawList fills the list in
// action order, so equal lists also mean the same sequence of paragraph actions.
BOOL IsSameParagraphList(const CDWordArray& a, const CDWordArray& b)
{
    if (a.GetSize() != b.GetSize())
        return FALSE;
    for (INT_PTR i = 0; i < a.GetSize(); ++i) {
        if (a.GetAt(i) != b.GetAt(i))
            return FALSE;
    }
    return TRUE;
}

// Compares only what an item draws. Flags, action index and the carried mark are left out on
// purpose, because a carried item differs in them from the fresh item that MergeCarriedOver looks
// for.
BOOL IsSameDrawItem(const SXObjectToDraw* a, const SXObjectToDraw* b)
{
    return a->pObject == b->pObject && a->nType == b->nType && a->nSubId == b->nSubId &&
                   a->bBoardHasMotion == b->bBoardHasMotion && IsSameParagraphList(a->arrParagraphs, b->arrParagraphs)
               ? TRUE
               : FALSE;
}

} // namespace runner_draw_list

using namespace runner_draw_list;

// The caller owns the new item until it is put in m_arrDrawItems; after that FreeDrawItem releases
// it. Fields other than the object and the type keep the defaults of SXObjectToDraw.
SXObjectToDraw* CXAnimationAct::NewDrawItem(CDrawableObj* pObject, int nType)
{
    auto* pItem = new SXObjectToDraw;
    pItem->pObject = pObject;
    pItem->nType = nType;
    return pItem;
}

// Appends to the list, so PrepareSlide can call it for the master's objects and then for the
// slide's. The page's actions must have been added before, because they decide which paragraph and
// element items exist. The later passes run over the whole list, not just the new part.
void CXAnimationAct::BuildDrawList(const std::vector<CDrawableObj*>& arrPageObjects)
{
    for (CDrawableObj* pObject : arrPageObjects) {
        SXObjectToDraw* pItem = NewDrawItem(pObject, kDrawItemObject);
        m_arrDrawItems.Add(pItem);
        if (!IsTextBoxTypeId(pObject->GetClassTypeId()))
            continue;
        // The box draws its frame; its text is drawn by a second item without the ranges that
        // paragraph items draw.
        pItem->nSubId = kSubIdFrameOnly;
        SXObjectToDraw* pText = NewDrawItem(pObject, kDrawItemText);
        // Collects the paragraphs that have an action of their own. Stroke actions are passed
        // over, as they count for the whole object whatever paragraph id they carry.
        for (int i = 0; i < GetActionCount(); ++i) {
            const SXAnimationParam* pAction = GetAction(i);
            if (pAction->GetEffectClass() != kEffectStroke && pAction->build.nObjectId == pObject->GetObjectId() &&
                pAction->build.nParagraphId != kSubIdWholeObject)
                pText->arrParagraphs.Add(static_cast<DWORD>(pAction->build.nParagraphId));
        }
        m_arrDrawItems.Add(pText);
    }
    for (int i = 0; i < GetActionCount(); ++i) {
        const SXAnimationParam* pAction = GetAction(i);
        const int nKind = pAction->build.GetTargetKind();
        const LONG nSubId = pAction->build.nParagraphId;
        if ((nKind != kTargetParagraph && nKind != kTargetBoardElement) || nSubId < 0)
            continue;
        // One item serves all actions on the same paragraph or element. This also keeps a second
        // call from adding the items of the first call again.
        if (FindDrawItem(pAction->pObject, nSubId) >= 0)
            continue;
        // The new item goes in just before the last item of its object. A text box with actions on
        // paragraphs 0 and 1 grows from frame, text to frame, 0, text and then frame, 0, 1, text.
        int nLast = -1;
        for (int j = 0; j < GetDrawItemCount(); ++j) {
            if (GetDrawItem(j)->pObject == pAction->pObject)
                nLast = j;
        }
        // The object has no item in the list, so there is no place for a part of it. If that is
        // still so later, LinkActionsToDrawItems drops the action.
        if (nLast < 0)
            continue;
        SXObjectToDraw* pItem = NewDrawItem(pAction->pObject, nKind == kTargetParagraph ? kDrawItemParagraph : kDrawItemElement);
        pItem->nSubId = nSubId;
        m_arrDrawItems.InsertAt(nLast, pItem);
    }
    for (int j = 0; j < GetDrawItemCount(); ++j) {
        SXObjectToDraw* pItem = GetDrawItem(j);
        // The mark goes on the board's own item and not on its element items. IsSameDrawItem
        // compares it, so boards with and without moving elements are not taken for each other.
        if (pItem->pObject->GetClassTypeId() == kShowTypeGeometryBoard && pItem->nType != kDrawItemElement &&
            GetBoardSite()->HasMovingElements(pItem->pObject))
            pItem->bBoardHasMotion = 1;
    }
    if (IsPlayingMasters() || m_pContainer == nullptr)
        return;
    // Actions on the master's title and body placeholders play on the slide's own ones.
    for (int i = 0; i < GetActionCount(); ++i) {
        SXAnimationParam* pAction = GetAction(i);
        const int nKind = PlaceholderKindOf(pAction->pObject);
        if (!IsSlideContentPlaceholder(nKind) || !IsMasterObject(pAction->pObject))
            continue;
        for (int j = 0; j < GetDrawItemCount(); ++j) {
            CDrawableObj* pObject = GetDrawItem(j)->pObject;
            // The first item of the same kind that is not the master's wins; without one the
            // action stays where it was.
            if (pObject != pAction->pObject && PlaceholderKindOf(pObject) == nKind && !IsMasterObject(pObject)) {
                // Pointer and id have to change together: FindDrawItem looks items up by pointer,
                // while IsInitiallyVisible matches actions by object id.
                pAction->pObject = pObject;
                pAction->build.nObjectId = pObject->GetObjectId();
                break;
            }
        }
    }
}

// The played container may itself be the masters; otherwise they are found through its document.
// The result is null without a container or document data, or if the document's entry is of
// another type, so callers must test it.
CRichTextObj* CXAnimationAct::GetSlideMasters() const
{
    if (m_pContainer == nullptr)
        return nullptr;
    if (m_pContainer->GetContainerKind() == kContainerSlideMasters)
        return m_pContainer;
    CDocData* pDocData = m_pContainer->GetDocData();
    return pDocData != nullptr ? dynamic_cast<CRichTextObj*>(pDocData->GetContainer(kPageKindSlideMasters)) : nullptr;
}

BOOL CXAnimationAct::IsMasterObject(CDrawableObj* pObject) const
{
    CRichTextObj* pMasters = GetSlideMasters();
    return pMasters != nullptr && pMasters->ContainsObject(pObject) ? TRUE : FALSE;
}

BOOL CXAnimationAct::IsPlayingMasters() const
{
    return m_pContainer != nullptr && m_pContainer->GetContainerKind() == kContainerSlideMasters ? TRUE : FALSE;
}

// Everything except the master's placeholder texts is shown without further tests. For those the
// kind decides, from the content kinds to the header and footer range.
BOOL CXAnimationAct::IsMasterObjectShown(CDrawableObj* pObject)
{
    if (!IsMasterObject(pObject) || pObject->GetClassTypeId() != kShowTypePlaceholderText)
        return TRUE;
    const int nKind = PlaceholderKindOf(pObject);
    const BOOL bMasters = IsPlayingMasters();
    if (IsSlideContentPlaceholder(nKind))
        return bMasters;
    if (nKind == kNeverShownPlaceholder)
        return FALSE;
    if (nKind < kPlaceholderHeader || nKind > kPlaceholderPageNumber)
        return TRUE;
    // Not null here: IsMasterObject returned TRUE above, which it does only with masters present.
    // That in turn needs a container, so m_pContainer can be used below as well.
    CRichTextObj* pMasters = GetSlideMasters();
    if (!IsHeaderFooterItemShown(pMasters, nKind))
        return FALSE;
    // Master and slides must both allow the item; either one can switch it off. While the masters
    // play, they are the container and one test is enough.
    if (!bMasters && !IsHeaderFooterItemShown(m_pContainer, nKind))
        return FALSE;
    // The title slide leaves the header and footer out when the master says so.
    if (pMasters->IsHiddenOnTitleSlide() && GetCurrentSlide() == 0)
        return FALSE;
    return TRUE;
}

BOOL CXAnimationAct::IsHeaderFooterItemShown(CRichTextObj* pContainer, int nKind)
{
    switch (nKind) {
    case kPlaceholderHeader:
        return pContainer->IsHeaderShown();
    case kPlaceholderFooter:
        return pContainer->IsFooterShown();
    case kPlaceholderDate:
        return pContainer->IsDateShown();
    default:
        // Any kind not named above is answered as the page number, so the caller has to test the
        // range first, as IsMasterObjectShown does.
        return pContainer->IsPageNumberShown();
    }
}

// Runs after the master's items are built and before the slide's are added. It goes backwards so
// that a removal does not shift the items still to be tested.
void CXAnimationAct::RemoveHiddenMasterItems()
{
    for (int j = GetDrawItemCount() - 1; j >= 0; --j) {
        SXObjectToDraw* pItem = GetDrawItem(j);
        if (IsMasterObjectShown(pItem->pObject))
            continue;
        CDrawableObj* pObject = pItem->pObject;
        // The actions of a hidden object go with it, so none is left pointing to an object without
        // an item. If the object has several items, the first one removed has already cleared
        // them.
        for (int i = GetActionCount() - 1; i >= 0; --i) {
            if (GetAction(i)->pObject == pObject)
                RemoveActionAt(i);
        }
        m_arrDrawItems.RemoveAt(j);
        FreeDrawItem(pItem);
    }
}

// The type is not compared; the frame and the text of a box are told apart by their sub id alone.
// Returns the first match, or -1.
int CXAnimationAct::FindDrawItem(const CDrawableObj* pObject, LONG nSubId) const
{
    for (int j = 0; j < GetDrawItemCount(); ++j) {
        const SXObjectToDraw* pItem = GetDrawItem(j);
        if (pItem->pObject == pObject && pItem->nSubId == nSubId)
            return j;
    }
    return -1;
}

// PrepareSlide calls this before the run state is restored and again after the carried items are
// merged. The second call can keep the visibility, so that what the restored actions have shown or
// hidden is not reset.
void CXAnimationAct::LinkActionsToDrawItems(BOOL bKeepVisibility)
{
    for (int i = 0; i < GetActionCount();) {
        SXAnimationParam* pAction = GetAction(i);
        const int nItem = FindDrawItem(pAction->pObject, pAction->build.nParagraphId);
        if (nItem < 0) {
            // A build that names a paragraph or element its object does not have: nothing of
            // the slide could show it.
            RemoveActionAt(i);
            // No step forward here: the next action has moved into position i.
            continue;
        }
        pAction->pDrawItem = GetDrawItem(nItem);
        ++i;
    }
    if (bKeepVisibility)
        return;
    // Elements of a board always start visible. For other items the actions decide, and only the
    // hidden bit changes.
    for (int j = 0; j < GetDrawItemCount(); ++j) {
        SXObjectToDraw* pItem = GetDrawItem(j);
        const BOOL bVisible = pItem->nType == kDrawItemElement ||
                              IsInitiallyVisible(pItem->pObject->GetObjectId(), pItem->nSubId, pItem->nType);
        pItem->dwFlags = bVisible ? (pItem->dwFlags & ~kDrawHidden) : (pItem->dwFlags | kDrawHidden);
    }
}

// The first matching action with a negative start decides alone: an entrance hides the item,
// anything else shows it. Actions with a start of 0 or more hide it only if all of them are
// entrances. So an entrance alone hides, an entrance and an exit show, and no action at all shows.
BOOL CXAnimationAct::IsInitiallyVisible(LONG nObjectId, LONG nSubId, int /*nType*/)
{
    BOOL bMatched = FALSE;
    BOOL bAllEntrances = TRUE;
    for (int i = 0; i < GetActionCount(); ++i) {
        const SXAnimationParam* pAction = GetAction(i);
        const SXBuild& build = pAction->build;
        const DWORD dwClass = pAction->GetEffectClass();
        const LONG nActionSubId = dwClass == kEffectStroke ? kSubIdWholeObject : build.nParagraphId;
        if (build.nObjectId != nObjectId || nActionSubId != nSubId)
            continue;
        if (build.effect.nStart < 0)
            return dwClass != kEffectEntrance;
        if (dwClass == kEffectMedia && pAction->pObject != nullptr &&
            pAction->pObject->GetClassTypeId() == CMediaObj::kTypeId &&
            (build.dwTargetOptions & kMediaOptionHiddenWhenIdle) != 0)
            return FALSE;
        bMatched = TRUE;
        if (dwClass != kEffectEntrance)
            bAllEntrances = FALSE;
    }
    return bMatched && bAllEntrances ? FALSE : TRUE;
}

// Items and actions are pairs at the same index. A carried item takes the place of an equal fresh
// one, or goes to the front if there is none, and its action is entered as running.
void CXAnimationAct::MergeCarriedOver()
{
    // Building the same position again must not count as one more slide played, or the media would
    // end too early.
    const BOOL bMoved = static_cast<DWORD>(m_order.GetPosition()) != GetLastViewed() ? TRUE : FALSE;
    for (INT_PTR k = 0; k < m_arrCarriedItems.GetSize() && k < m_arrCarriedActions.GetSize(); ++k) {
        SXObjectToDraw* pCarried = m_arrCarriedItems.GetAt(k);
        SXAnimationParam* pAction = m_arrCarriedActions.GetAt(k);
        if (bMoved)
            ++pAction->nSlidesPlayed;
        pAction->pDrawItem = pCarried;
        pCarried->bCarried = 1;
        int nEqual = -1;
        for (int j = 0; j < GetDrawItemCount() && nEqual < 0; ++j) {
            if (IsSameDrawItem(GetDrawItem(j), pCarried))
                nEqual = j;
        }
        if (nEqual < 0) {
            m_arrDrawItems.InsertAt(0, pCarried);
            InsertCarriedAction(pCarried, pAction);
            continue;
        }
        SXObjectToDraw* pOld = GetDrawItem(nEqual);
        // The carried item keeps the place of the fresh one. Actions that pointed to the fresh
        // item are moved over before it is freed.
        m_arrDrawItems.SetAt(nEqual, pCarried);
        for (int i = 0; i < GetActionCount(); ++i) {
            if (GetAction(i)->pDrawItem == pOld)
                GetAction(i)->pDrawItem = pCarried;
        }
        // Read before the item is freed, since the index is lost with it.
        const int nSlot = pOld->nActionIndex;
        FreeDrawItem(pOld);
        if (nSlot < 0 || nSlot >= GetActionCount()) {
            InsertCarriedAction(pCarried, pAction);
            continue;
        }
        FreeAction(GetAction(nSlot));
        m_arrActions.SetAt(nSlot, pAction);
        pCarried->nActionIndex = nSlot;
        // The slot may already be in the running list after a restore. Its entry is then reused,
        // so the action is not listed twice.
        const int nEntry = FindRunningEntry(nSlot);
        if (nEntry >= 0) {
            pAction->nRunIndex = nEntry;
            m_arrRunStates.ElementAt(nEntry) = kRunRunning;
        } else {
            pAction->nRunIndex = m_arrRunning.Add(nSlot);
            m_arrRunStates.Add(kRunRunning);
        }
    }
    // The pairs now belong to the slide's own lists, so the arrays are emptied without freeing
    // anything.
    m_arrCarriedItems.RemoveAll();
    m_arrCarriedActions.RemoveAll();
}

// The action goes behind the leading actions whose start is 0 or more: with starts 4, 7 and then a
// negative one, it is inserted at 2.
void CXAnimationAct::InsertCarriedAction(SXObjectToDraw* pCarried, SXAnimationParam* pAction)
{
    int nAt = 0;
    while (nAt < GetActionCount() && GetAction(nAt)->GetStart() >= 0)
        ++nAt;
    m_arrActions.InsertAt(nAt, pAction);
    // Must come before the new index is stored and listed, or the shift would raise that one as
    // well.
    ShiftActionIndexes(nAt);
    pCarried->nActionIndex = nAt;
    pAction->nRunIndex = m_arrRunning.Add(nAt);
    m_arrRunStates.Add(kRunRunning);
}

// Keeps stored indexes on their actions after an insertion. With an insertion at 2, running
// entries 1, 2 and 5 become 1, 3 and 6; an item index of -1, meaning no action, stays as it is.
void CXAnimationAct::ShiftActionIndexes(int nInsertedAt)
{
    for (int e = 0; e < m_arrRunning.GetSize(); ++e) {
        if (m_arrRunning.GetAt(e) >= nInsertedAt)
            ++m_arrRunning.ElementAt(e);
    }
    for (int j = 0; j < GetDrawItemCount(); ++j) {
        SXObjectToDraw* pItem = GetDrawItem(j);
        if (pItem->nActionIndex >= nInsertedAt)
            ++pItem->nActionIndex;
    }
}

// The result is a position in m_arrRunning and equally in m_arrRunStates, as the two grow side by
// side.
int CXAnimationAct::FindRunningEntry(int nActionIndex) const
{
    for (int e = 0; e < m_arrRunning.GetSize(); ++e) {
        if (m_arrRunning.GetAt(e) == nActionIndex)
            return e;
    }
    return -1;
}

void CXAnimationAct::FreeDrawItem(SXObjectToDraw* pItem)
{
    delete pItem;
}

CDrawableObj* FindObjectById(const std::vector<CDrawableObj*>& arrObjects, LONG nId)
{
    for (CDrawableObj* pObject : arrObjects) {
        if (pObject != nullptr && pObject->GetObjectId() == nId)
            return pObject;
    }
    return nullptr;
}

BOOL IsTextBoxTypeId(int nTypeId)
{
    return nTypeId == kShowTypeTextRect || nTypeId == kShowTypeNoteText || nTypeId == kShowTypePlaceholderText ? TRUE : FALSE;
}

BOOL TextBoxHasText(CDrawableObj* pObject)
{
    auto* pBox = dynamic_cast<CTextRectObj*>(pObject);
    CTextEditObj* pText = pBox != nullptr ? pBox->GetInnerText() : nullptr;
    if (pText == nullptr)
        return FALSE;
    const int nLength = pText->GetLength();
    // An empty text can still hold one paragraph mark, so a lone mark does not count as text. Two
    // marks do.
    if (nLength == 0 || (nLength == 1 && pText->GetCharAt(0) == kParagraphMark))
        return FALSE;
    return TRUE;
}
