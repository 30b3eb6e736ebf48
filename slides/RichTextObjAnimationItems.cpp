// The animation items of the slides: adding, deleting and synchronising them, and the kind-28
// records that let one undo step restore a slide's item list.

#include <algorithm>
#include <memory>
#include <vector>

#include "animation/ActionBits.h"
#include "animation/AnimationPathManager.h"
#include "animation/EffectCode.h"
#include "framework/DrawingContext.h"
#include "framework/EasyFile.h"
#include "platform/base/Array.h"
#include "slides/RichTextObj.h"
#include "slides/RichTextObjPagesSupport.h"
#include "view/QLView.h"

namespace rich_text_animation_items {

// Bits 8-27 of the after-effect word: the amount between words, which belongs to the option
// group it was set for.
constexpr DWORD kGroupAmountMask = 0x0FFFFF00;
// From this value on the word holds no amount to clear.
constexpr DWORD kGroupAmountLimit = 0x10000000;

// The group stays at its bit position, so results can be compared with each other and put back
// into a word with a plain OR.
DWORD OptionGroupOf(const PageBuild* pItem)
{
    return pItem->effect.dwAfterEffect & kTextSendingMask;
}

// Only whole text boxes and paragraphs share settings, and the two colour emphases that act
// on the frame alone never do.
BOOL TakesPartInSync(const PageBuild* pItem)
{
    // The item's target is tested first, then its effect. The index counts only together with the
    // emphasis class, so an effect of another class with the same index still shares its settings.
    const int nKind = pItem->GetTargetKind();
    if (nKind != kTargetTextBox && nKind != kTargetParagraph)
        return FALSE;
    const DWORD dwClass = pItem->effect.GetClass();
    const int nIndex = pItem->effect.GetIndex();
    if (dwClass == kEffectEmphasis && (nIndex == kEmphasisLineColour || nIndex == kEmphasisFillColour))
        return FALSE;
    return TRUE;
}

// Related means another item of the same object and the same target kind and, for paragraphs, the
// same paragraph: paragraphs 2 and 3 of one box are not related. Only pOther is tested for taking
// part, so the caller must have tested pItem.
BOOL IsRelatedItem(const PageBuild* pItem, const PageBuild* pOther)
{
    if (pOther == pItem || !TakesPartInSync(pOther))
        return FALSE;
    if (pOther->nObjectId != pItem->nObjectId || pOther->GetTargetKind() != pItem->GetTargetKind())
        return FALSE;
    return pItem->GetTargetKind() != kTargetParagraph || pOther->nParagraphId == pItem->nParagraphId ? TRUE : FALSE;
}

struct SharedSettings {
    // A copy of an item's whole dwTargetOptions word.
    DWORD dwStart = 0;
    // The masked group bits, unshifted, as OptionGroupOf returns them.
    DWORD dwGroup = 0;
};

// Own settings spread from the item; otherwise the item takes the start word of the first
// related item already there and the largest option group of them all.
SharedSettings GetSharedEffectSettings(const PageBuild* pItem, const std::vector<PageBuild*>& arrShared, BOOL bOwn)
{
    // The item's own values are the starting point, so an item without related ones keeps what it
    // has.
    SharedSettings shared{pItem->dwTargetOptions, OptionGroupOf(pItem)};
    if (bOwn)
        return shared;
    BOOL bStartFound = FALSE;
    for (const PageBuild* pOther : arrShared) {
        if (!IsRelatedItem(pItem, pOther))
            continue;
        if (!bStartFound) {
            // List order decides: only the first related item gives its start word, while the loop
            // goes on for the groups. With an own group of 0x10 and related groups 0x20 and then
            // 0x30, the start word comes from the 0x20 item and the group becomes 0x30.
            shared.dwStart = pOther->dwTargetOptions;
            bStartFound = TRUE;
        }
        shared.dwGroup = std::max(shared.dwGroup, OptionGroupOf(pOther));
    }
    return shared;
}

void ApplySharedSettings(PageBuild* pItem, const SharedSettings& shared, BOOL bRelated)
{
    // A reference, so the changes below land in the item itself. A related word of 0x00000520 that
    // changes its group first drops to 0x20 and then takes the new group. With the group
    // unchanged, or from 0x10000000 on, the amount bits stay.
    DWORD& dwWord = pItem->effect.dwAfterEffect;
    // A related item that goes over to another group loses the amount it had for its own.
    if (bRelated && OptionGroupOf(pItem) != shared.dwGroup && dwWord < kGroupAmountLimit)
        dwWord &= ~kGroupAmountMask;
    // Only the group bits are exchanged; the rest of the word passes through.
    dwWord = (dwWord & ~kTextSendingMask) | shared.dwGroup;
    pItem->dwTargetOptions = shared.dwStart;
}

// arrShared is only read for the settings and arrUpdate receives them. Both may be the same list,
// because the settings are settled before the first item is written.
void Synchronise(PageBuild* pItem, const std::vector<PageBuild*>& arrShared, const std::vector<PageBuild*>& arrUpdate,
                 BOOL bOwn)
{
    if (pItem == nullptr || !TakesPartInSync(pItem))
        return;
    const SharedSettings shared = GetSharedEffectSettings(pItem, arrShared, bOwn);
    // The item is written separately, since IsRelatedItem excludes it from the loop, and it keeps
    // its amount even when its group changes.
    ApplySharedSettings(pItem, shared, /*bRelated=*/FALSE);
    for (PageBuild* pOther : arrUpdate) {
        if (IsRelatedItem(pItem, pOther))
            ApplySharedSettings(pOther, shared, /*bRelated=*/TRUE);
    }
}

// Null when the active page view is not a CQLView or has no manager, so callers must test the
// result.
CAnimationPathManager* GetActivePathManager()
{
    auto* pView = dynamic_cast<CQLView*>(GetActivePageView());
    return pView != nullptr ? pView->GetAnimationPathManager() : nullptr;
}

} // namespace rich_text_animation_items

// The variant for callers that bring their own lists, without looking up a slide. A null item is
// turned away later, in Synchronise.
void SyncEffectSettingsInList(const SYNCEFFECTSETTINGSINLIST* pSync)
{
    if (pSync == nullptr || pSync->pShared == nullptr || pSync->pUpdate == nullptr)
        return;
    rich_text_animation_items::Synchronise(pSync->pItem, *pSync->pShared, *pSync->pUpdate, pSync->bOwn);
}

// The search goes by the object's id alone. A result therefore means that the slide has the item's
// object, not that it holds the item; callers that need this ask FindAnimationItem as well.
// ppObject is left untouched when nothing is found.
CPageInfo* CRichTextObj::FindItemSlide(const PageBuild* pItem, CDrawableObj** ppObject) const
{
    if (pItem == nullptr)
        return nullptr;
    for (const auto& pPage : m_arrPages) {
        for (CDrawableObj* pObject : pPage->GetObjects()) {
            if (pObject->GetObjectId() != pItem->nObjectId)
                continue;
            if (ppObject != nullptr)
                *ppObject = pObject;
            return pPage.get();
        }
    }
    return nullptr;
}

void CRichTextObj::SyncEffectSettings(const SYNCEFFECTSETTINGS* pSync)
{
    if (pSync == nullptr || pSync->pItem == nullptr)
        return;
    CPageInfo* pSlide = FindItemSlide(pSync->pItem);
    if (pSlide == nullptr)
        return;
    const std::vector<PageBuild*>& arrItems = pSlide->GetAnimationItems();
    // The slide's list serves as both source and target, so every related item on the slide ends
    // up with the same start word and group.
    rich_text_animation_items::Synchronise(pSync->pItem, arrItems, arrItems, pSync->bOwn);
}

// Returns the item's index on its slide, or -1 when the container is of another kind or no slide
// has the item's object. It writes no journal record itself; RecordAddedAnimationItems does that
// for a run of items.
int CRichTextObj::AddAnimationItem(PageBuild* pItem)
{
    if (m_nKind != kContainerSlides || pItem == nullptr)
        return -1;
    CPageInfo* pSlide = FindItemSlide(pItem);
    if (pSlide == nullptr)
        return -1;
    (void)pSlide->AddAnimationItem(pItem);
    // Synchronised only once it is in the list, and without own settings, so the newcomer adopts
    // the start word of the related items. If its group is the largest, they take that from it.
    const SYNCEFFECTSETTINGS sync{pItem, FALSE};
    SyncEffectSettings(&sync);
    return pSlide->FindAnimationItem(pItem);
}

void CRichTextObj::DeleteAnimationItem(PageBuild* pItem)
{
    CPageInfo* pSlide = FindItemSlide(pItem);
    if (pSlide == nullptr)
        return;
    const int nIndex = pSlide->FindAnimationItem(pItem);
    // An item the slide does not hold is not the slide's to delete, and its entry could not
    // be replayed.
    if (nIndex < 0)
        return;
    // The journal names the slide by number, so the pointer is turned into an index. The loop has
    // no upper bound and relies on pSlide being one of this container's pages.
    int nSlide = 0;
    while (GetPage(nSlide) != pSlide)
        ++nSlide;
    rich_text_pages::CCurrentKindSwitch kind(rich_text_pages::JournalOf(this), m_nKind);
    // Without a journal the item is still deleted, just with no record of it.
    if (CUndoRedo* pJournal = rich_text_pages::JournalOf(this)) {
        pJournal->BeginRecord(kUndoKindPageProperties);
        CEasyFile* pFile = pJournal->GetCurrentFile();
        // The order of these values is the record's format: current page, container id, entry
        // code, slide, item index, then the item's data. Whatever reads the record has to follow
        // the same order.
        pFile->WriteLong(GetCurPageIndex());
        pFile->WriteLong(GetObjectId());
        pFile->WriteLong(kPageUndoItemRemoved);
        pFile->WriteLong(nSlide);
        pFile->WriteLong(nIndex);
        // The item's data and index are saved before the removal below, while both still describe
        // its place in the list.
        SaveBuild(*pItem, pFile);
        pJournal->CommitRecord();
    }
    // Read before the removal, so that pItem is not touched once the slide has let go of it.
    const BOOL bMotion = pItem->effect.GetClass() == kEffectMotionPath ? TRUE : FALSE;
    pSlide->RemoveAnimationItem(pItem);
    if (bMotion) {
        // Comes after the removal, so the reloaded paths no longer include the deleted item's.
        if (CAnimationPathManager* pManager = rich_text_animation_items::GetActivePathManager())
            pManager->ReloadPaths();
    }
}

// Looks only at the current page, and matches paths by pointer, so an equal copy of a path does
// not count.
void CRichTextObj::RemoveMotionPathItems(const CPtrArray* pPaths)
{
    CPageInfo* pSlide = pPaths != nullptr ? GetPage(GetCurPageIndex()) : nullptr;
    if (pSlide == nullptr)
        return;
    // Items are collected first, because DeleteAnimationItem changes the very list this loop walks
    // through.
    std::vector<PageBuild*> arrDoomed;
    for (PageBuild* pItem : pSlide->GetAnimationItems()) {
        const CAnimationPath* pPath = pItem->effect.pPath.get();
        if (pItem->effect.GetClass() != kEffectMotionPath || pPath == nullptr)
            continue;
        for (int i = 0; i < pPaths->GetSize(); ++i) {
            if (pPaths->GetAt(i) == pPath) {
                arrDoomed.push_back(pItem);
                // One match is enough; going on could enter the item twice if pPaths held its path
                // twice, and it would then be deleted twice.
                break;
            }
        }
    }
    if (arrDoomed.empty())
        return;
    {
        // Each deletion commits a record of its own, and the group ties them together. The inner
        // block closes the group before the pane is refreshed.
        rich_text_pages::CUndoGroupScope group(rich_text_pages::JournalOf(this));
        for (PageBuild* pItem : arrDoomed)
            DeleteAnimationItem(pItem);
    }
    UpdatePaneData(-1);
}

// Saves the page's whole item list as it stands, so it must be called before the change. On TRUE
// the record is still open and the caller has to commit it; on FALSE none was begun.
BOOL CRichTextObj::BeginAnimationItemsRecord(int nPage)
{
    CPageInfo* pPage = GetPage(nPage);
    CUndoRedo* pJournal = rich_text_pages::JournalOf(this);
    if (pPage == nullptr || pJournal == nullptr)
        return FALSE;
    rich_text_pages::CCurrentKindSwitch kind(pJournal, m_nKind);
    pJournal->BeginRecord(kUndoKindPageProperties);
    CEasyFile* pFile = pJournal->GetCurrentFile();
    pFile->WriteLong(GetCurPageIndex());
    pFile->WriteLong(GetObjectId());
    pFile->WriteLong(kPageUndoItemsChanged);
    pFile->WriteLong(nPage);
    // The count goes ahead of the items so that a reader knows where they end. Two items give 2,
    // 0, data, 1, data; an empty list gives just 0.
    pFile->WriteLong(pPage->GetAnimationItemCount());
    for (int i = 0; i < pPage->GetAnimationItemCount(); ++i) {
        pFile->WriteLong(i);
        SaveBuild(*pPage->GetAnimationItem(i), pFile);
    }
    return TRUE;
}

// Stores only where the new items stand, not their data: a first index of 4 and a count of 3 mean
// items 4, 5 and 6. Unlike BeginAnimationItemsRecord it commits its record itself, and a count of
// zero or less writes none.
void CRichTextObj::RecordAddedAnimationItems(int nPage, int nFirst, int nCount)
{
    CUndoRedo* pJournal = rich_text_pages::JournalOf(this);
    if (pJournal == nullptr || GetPage(nPage) == nullptr || nCount <= 0)
        return;
    rich_text_pages::CCurrentKindSwitch kind(pJournal, m_nKind);
    pJournal->BeginRecord(kUndoKindPageProperties);
    CEasyFile* pFile = pJournal->GetCurrentFile();
    pFile->WriteLong(GetCurPageIndex());
    pFile->WriteLong(GetObjectId());
    pFile->WriteLong(kPageUndoItemsAdded);
    pFile->WriteLong(nPage);
    pFile->WriteLong(nFirst);
    pFile->WriteLong(nCount);
    pJournal->CommitRecord();
}
