// Inserting and deleting slides and master pairs, and clearing a page, with their entries.

#include <algorithm>
#include <vector>

#include "framework/AssertFailed.h"
#include "framework/CmdObject.h"
#include "framework/EasyFile.h"
#include "framework/ObjCreate.h"
#include "platform/base/Exception.h"
#include "platform/base/String.h"
#include "slides/RichTextObj.h"
#include "slides/RichTextObjPagesSupport.h"

namespace rich_text_pages_insert {

// Inserts and deletes slides and master pairs, and keeps the undo journal and the slides' master
// indexes in step with the page lists. Inserting or deleting a page first commits an entry with
// the state before the change and then works with recording paused, so the inner steps add no
// entries of their own. Master pairs put their entries into one undo group and then move slide
// indexes by two, because master pages come in twos. The journal may be null; the change is then
// made without an entry.
constexpr LPCWSTR kSourceName = u"XRichTextObj";
constexpr int kInsertMasterPairContractLine = 2281;
constexpr int kDeleteMasterPairContractLine = 3571;

// The page and the container's id open the slide, master pair and master index entries, in this
// order. The deleted objects entry has its own form and does not use this.
void WriteEntryStart(CEasyFile* pFile, LONG nPage, LONG nContainerId)
{
    pFile->WriteLong(nPage);
    pFile->WriteLong(nContainerId);
}

// Every slide's index and stored master index, as the 28/265 entry keeps them.
void WriteSlideMasters(CRichTextObj* pSlides, CEasyFile* pFile)
{
    // Without a slides container a count of 0 is still written, so the entry keeps its form.
    const int nCount = pSlides != nullptr ? pSlides->GetPageCount() : 0;
    pFile->WriteLong(nCount);
    for (int i = 0; i < nCount; ++i) {
        pFile->WriteLong(i);
        pFile->WriteLong(pSlides->GetPage(i)->GetMasterIndex());
    }
}

} // namespace rich_text_pages_insert

// Stores the master indexes as they are at the time of the call, so it has to run before a caller
// changes them. The first field differs by caller: InsertMasterPair passes the page the pair
// follows, DeleteMasterPair the current slide.
void CRichTextObj::WriteMasterIndexEntry(LONG nFirstField)
{
    CUndoRedo* pJournal = rich_text_pages::JournalOf(this);
    if (pJournal == nullptr)
        return;
    pJournal->BeginRecord(kUndoKindPageProperties);
    CEasyFile* pFile = pJournal->GetCurrentFile();
    rich_text_pages_insert::WriteEntryStart(pFile, nFirstField, GetObjectId());
    pFile->WriteLong(kPageUndoMasterIndexes);
    rich_text_pages_insert::WriteSlideMasters(GetSlidesContainer(), pFile);
    pJournal->CommitRecord();
}

CRichTextObj* CRichTextObj::GetSlidesContainer()
{
    if (m_nKind == kContainerSlides)
        return this;
    return rich_text_pages::SiblingContainer(this, kContainerSlides);
}

// Inserts a slide after nIndex, where -1 means before the first one; with three slides, -1 to 2 is
// accepted and anything else throws. On the slide masters it inserts a pair instead, and on other
// kinds it does nothing.
void CRichTextObj::InsertNewPage(int nIndex)
{
    if (m_nKind == kContainerSlideMasters) {
        InsertMasterPair(nIndex);
        return;
    }
    if (m_nKind != kContainerSlides)
        return;
    if (nIndex < -1 || nIndex >= GetPageCount())
        AfxThrowInvalidArgException();
    CUndoRedo* pJournal = rich_text_pages::JournalOf(this);
    if (pJournal != nullptr) {
        pJournal->BeginRecord(kUndoKindInsertSlide);
        CEasyFile* pFile = pJournal->GetCurrentFile();
        rich_text_pages_insert::WriteEntryStart(pFile, nIndex, GetObjectId());
        pFile->WriteLong(nIndex);
        // The page group state is written before the insertion, while it still describes the old
        // page list.
        rich_text_pages::WritePageGroupState(this, pFile);
        pJournal->CommitRecord();
    }
    rich_text_pages::CRecordingPause pause(pJournal);
    // The slide number is limited to existing slides, so -1 gives the master of the first slide.
    int nMaster = GetMasterIndexOfSlide(nIndex);
    CRichTextObj* pMasters = rich_text_pages::SiblingContainer(this, kContainerSlideMasters);
    const CPageInfo* pMasterPage = pMasters != nullptr ? pMasters->GetPage(nMaster) : nullptr;
    // After a title slide the new slide takes the slide master of the same pair.
    if (nIndex <= 0 && pMasterPage != nullptr && pMasterPage->GetDesignRecord() != nullptr &&
        pMasterPage->GetDesignRecord()->nMasterType == kMasterTypeTitle)
        nMaster = std::max(0, nMaster - 1);
    // InitSlideFromMaster accepts an empty page only, so the new page is inserted first and filled
    // at nIndex + 1.
    InsertPageAfter(nIndex);
    InitSlideFromMaster(nMaster, nIndex + 1);
    SendObjectMessage(kObjMsgSetCurrentPage, static_cast<WPARAM>(nIndex + 1), 0);
    CRichTextObj* pNotes = rich_text_pages::SiblingContainer(this, kContainerNotesPages);
    // The notes pages follow only if they have a page nIndex to insert after. This runs under the
    // same pause, so the slide's entry is the one written for both.
    if (pNotes != nullptr && pNotes != this && nIndex < pNotes->GetPageCount()) {
        pNotes->InsertPageAfter(nIndex);
        pNotes->InitNotesPage(nIndex + 1);
        pNotes->RenumberPages();
    }
    RenumberPages();
}

void CRichTextObj::InsertMasterPair(int nIndex)
{
    if (m_nKind != kContainerSlideMasters) {
        AssertFailed(kAssertLevelFatal, kAssertFailedFormat, rich_text_pages_insert::kSourceName,
                     rich_text_pages_insert::kInsertMasterPairContractLine);
        return;
    }
    // The new pair goes after the title master of the pair the index names.
    if (nIndex >= 0 && nIndex % 2 == 0)
        ++nIndex;
    // With four master pages, 2 has become 3 and stays 3, while 8 has become 9 and is cut to 3. A
    // value of -1 passes through both steps and puts the pair in front.
    nIndex = std::min(nIndex, GetPageCount() - 1);
    CUndoRedo* pJournal = rich_text_pages::JournalOf(this);
    rich_text_pages::CUndoGroupScope group(pJournal);
    if (pJournal != nullptr) {
        pJournal->BeginRecord(kUndoKindNewMaster);
        CEasyFile* pFile = pJournal->GetCurrentFile();
        rich_text_pages_insert::WriteEntryStart(pFile, nIndex, GetObjectId());
        pFile->WriteLong(nIndex);
        pJournal->CommitRecord();
    }
    {
        // The pause ends with this block, because WriteMasterIndexEntry below has to be recorded
        // again.
        rich_text_pages::CRecordingPause pause(pJournal);
        // Both calls insert after the same page, so the new pages are nIndex + 1 and nIndex + 2.
        InsertPageAfter(nIndex);
        InsertPageAfter(nIndex);
        CreateDesignPair(nIndex + 1);
        SendObjectMessage(kObjMsgSetCurrentPage, static_cast<WPARAM>(nIndex + 1), 0);
    }
    // Must stay ahead of the loop, which overwrites the indexes this entry saves.
    WriteMasterIndexEntry(nIndex);
    CRichTextObj* pSlides = GetSlidesContainer();
    for (int i = 0; pSlides != nullptr && i < pSlides->GetPageCount(); ++i) {
        const int nMaster = pSlides->GetMasterIndexOfSlide(i);
        // Masters behind the insertion point have moved up by two. For a pair inserted after page
        // 1, a slide on master 2 goes to 4 and one on master 0 keeps its number.
        if (nMaster > nIndex)
            pSlides->GetPage(i)->SetMasterIndex(nMaster + 2);
    }
    m_backgroundCache.Invalidate();
}

// Returns 1 when the page was deleted. The last remaining page and an index past the end give 0,
// and a negative index throws.
int CRichTextObj::DeletePage(int nIndex)
{
    if (nIndex < 0)
        AfxThrowInvalidArgException();
    if (GetPageCount() <= 1 || nIndex >= GetPageCount())
        return 0;
    CUndoRedo* pJournal = rich_text_pages::JournalOf(this);
    if (pJournal != nullptr) {
        pJournal->BeginRecord(kUndoKindDeleteSlide);
        CEasyFile* pFile = pJournal->GetCurrentFile();
        rich_text_pages_insert::WriteEntryStart(pFile, nIndex, GetObjectId());
        pFile->WriteLong(nIndex);
        // The page and the group state are saved while both are still whole; the steps after the
        // commit change them.
        SavePage(pFile, nIndex);
        rich_text_pages::WritePageGroupState(this, pFile);
        pJournal->CommitRecord();
    }
    // Has to come before the page is removed, since it reads the page at nIndex and the one after
    // it. It comes after the entry so that the entry holds the old group start.
    HandOverPageGroup(nIndex);
    {
        // ClearPageObjects would otherwise write a deletion entry of its own for objects the page
        // entry already covers.
        rich_text_pages::CRecordingPause pause(pJournal);
        ClearPageObjects(nIndex);
        DeletePageRecord(nIndex);
    }
    UpdatePaneData(-1);
    return 1;
}

// Keeps a page group alive when its first page goes. With groups starting at pages 0 and 3,
// deleting page 0 makes page 1 the start under the same name. If the next page starts its own
// group or does not exist, the group had one page and ends with it.
void CRichTextObj::HandOverPageGroup(int nIndex)
{
    CPageInfo* pPage = GetPage(nIndex);
    if (pPage == nullptr || !pPage->IsGroupStart())
        return;
    // Taken before the page's name is cleared below.
    const CString strTitle(pPage->GetGroupName());
    pPage->SetGroupStart(FALSE);
    pPage->SetGroupName(u"");
    CPageInfo* pNext = GetPage(nIndex + 1);
    if (pNext == nullptr || pNext->IsGroupStart())
        return;
    pNext->SetGroupStart(TRUE);
    pNext->SetGroupName(strTitle.GetString());
}

// Deletes the pair that nIndex belongs to, whichever of its two pages is named: both 2 and 3 lead
// to pages 2 and 3. The last pair can't be deleted; that and an index past the end give 0.
int CRichTextObj::DeleteMasterPair(int nIndex)
{
    if (m_nKind != kContainerSlideMasters) {
        AssertFailed(kAssertLevelFatal, kAssertFailedFormat, rich_text_pages_insert::kSourceName,
                     rich_text_pages_insert::kDeleteMasterPairContractLine);
        return 0;
    }
    if (nIndex < 0)
        AfxThrowInvalidArgException();
    if (GetPageCount() <= 2 || nIndex >= GetPageCount())
        return 0;
    const int nFirst = nIndex % 2 == 0 ? nIndex : nIndex - 1;
    CUndoRedo* pJournal = rich_text_pages::JournalOf(this);
    rich_text_pages::CUndoGroupScope group(pJournal);
    // The same index twice, as the second page of the pair moves down into the place of the first.
    DeletePage(nFirst);
    DeletePage(nFirst);
    CRichTextObj* pSlides = GetSlidesContainer();
    // Saves the indexes before the loop below changes them.
    WriteMasterIndexEntry(pSlides != nullptr ? pSlides->GetCurPageIndex() : 0);
    // Slides of the deleted pair keep their number: it names the following pair now.
    for (int i = 0; pSlides != nullptr && i < pSlides->GetPageCount(); ++i) {
        CPageInfo* pSlide = pSlides->GetPage(i);
        if (pSlide->GetMasterIndex() > nFirst)
            pSlide->SetMasterIndex(pSlide->GetMasterIndex() - 2);
    }
    m_backgroundCache.Invalidate();
    return 1;
}

void CRichTextObj::ClearPageObjects(int nIndex)
{
    CPageInfo* pPage = GetPage(nIndex);
    if (nIndex < 0)
        AfxThrowInvalidArgException();
    if (pPage == nullptr)
        return;
    CUndoRedo* pJournal = rich_text_pages::JournalOf(this);
    // Holds for the rest of the function, so the deletion below runs under this container's kind.
    rich_text_pages::CCurrentKindSwitch kind(pJournal, m_nKind);
    if (m_pView != nullptr)
        m_pView->DeselectAll();
    // A copy: deleting takes each object out of the page's own list.
    const std::vector<CDrawableObj*> arrObjects = pPage->GetObjects();
    DeleteObjectsRecorded(nIndex, arrObjects);
}

// Removes and destroys the given objects, so the caller's pointers are dead afterwards. The entry
// holds the page, the number of objects, and then for each one its type, two fixed values and its
// own saved state.
void CRichTextObj::DeleteObjectsRecorded(int nPage, const std::vector<CDrawableObj*>& arrObjects)
{
    if (arrObjects.empty())
        return;
    CUndoRedo* pJournal = rich_text_pages::JournalOf(this);
    // The items and the objects come back in one step.
    rich_text_pages::CUndoGroupScope group(pJournal);
    // Done while the objects still exist and before BeginRecord, so that nothing it records falls
    // inside the entry opened below.
    DetachObjectAnimations(arrObjects, /*bRemove=*/TRUE);
    CEasyFile* pFile = nullptr;
    if (pJournal != nullptr) {
        pJournal->BeginRecord(kUndoKindDeleted);
        pFile = pJournal->GetCurrentFile();
        pFile->WriteLong(nPage);
        pFile->WriteLong(static_cast<LONG>(arrObjects.size()));
    }
    for (CDrawableObj* pObject : arrObjects) {
        if (pFile != nullptr) {
            pFile->WriteWord(pObject->GetTypeId());
            pFile->WriteLong(0);
            pFile->WriteLong(-1);
            // The state must be saved before the object is taken off the page and destroyed.
            pObject->SaveUndoState(kUndoKindDeleted);
        }
        RemoveChild(pObject);
        DestroyDrawableObject(pObject);
    }
    if (pJournal != nullptr)
        pJournal->CommitRecord();
}
