// The journal's replay of the container's page entries: new slides and master pairs, pages
// moved, copied and deleted (kinds 5 to 8), and page records replaced (kind 257). The undo
// slot reads the undo entry, writes what redo needs into the redo entry and takes the change
// back; the redo slot reads that and makes the change again.

#include <algorithm>
#include <memory>
#include <vector>

#include "framework/DocumentSite.h"
#include "framework/EasyFile.h"
#include "platform/base/Exception.h"
#include "slides/RichTextObj.h"
#include "slides/RichTextObjPagesSupport.h"

namespace rich_text_undo {

using rich_text_pages::CopyLong;
using rich_text_pages::RequirePage;

// A negative count would make the loops that follow run zero times and pass unnoticed, so it is
// refused here as a damaged entry.
LONG ReadCount(CEasyFile* pFile)
{
    const LONG nCount = pFile->ReadLong();
    if (nCount < 0)
        AfxThrowArchiveException(CArchiveException::badIndex);
    return nCount;
}

} // namespace rich_text_undo

void CRichTextObj::RestoreUndoState(int nRecordKind)
{
    ReplayPageEntry(nRecordKind, /*bUndo=*/TRUE);
}

void CRichTextObj::RestoreRedoState(int nRecordKind)
{
    ReplayPageEntry(nRecordKind, /*bUndo=*/FALSE);
}

// Sets up the two streams, hands the entry to the method for its kind and then brings the
// containers up to date. Without a journal nothing happens. A kind that is not listed reads
// nothing but still goes through FinishPageReplay.
void CRichTextObj::ReplayPageEntry(int nRecordKind, BOOL bUndo)
{
    CUndoRedo* pJournal = rich_text_pages::JournalOf(this);
    if (pJournal == nullptr)
        return;
    rich_text_pages::CCurrentKindSwitch kind(pJournal, m_nKind);
    // Pages and objects made again keep the ids their entries stored.
    CLoadModeScope mode(GetDocument(), kLoadModeDocument);
    SPageReplay replay;
    replay.pIn = bUndo ? pJournal->GetCurrentFile() : pJournal->GetRedoFile();
    // Null on redo, which has nothing to write. The replay methods therefore test pOut or bUndo
    // before they write to it directly.
    replay.pOut = bUndo ? pJournal->GetRedoFile() : nullptr;
    replay.bUndo = bUndo;
    switch (nRecordKind) {
    case kUndoKindInsertSlide:
        ReplayInsertedSlide(replay);
        break;
    case kUndoKindNewMaster:
        ReplayNewMasterPair(replay);
        break;
    case kUndoKindPagesInserted:
        ReplayMovedPages(replay);
        break;
    case kUndoKindDeleteSlide:
        ReplayDeletedPage(replay);
        break;
    case kUndoKindPageProperties:
        ReplayPageProperties(replay);
        break;
    case kUndoKindPageRecords:
        ReplayPageRecords(replay);
        break;
    default:
        break;
    }
    FinishPageReplay();
}

// Common ending of the replays. The sibling containers are renumbered as well, since notes pages
// and masters may have changed along with this container.
void CRichTextObj::FinishPageReplay()
{
    m_backgroundCache.Invalidate();
    for (int nKind : {kContainerNotesPages, kContainerSlides, kContainerSlideMasters}) {
        CRichTextObj* pContainer = m_nKind == nKind ? this : rich_text_pages::SiblingContainer(this, nKind);
        if (pContainer != nullptr)
            pContainer->RenumberPages();
    }
    // Also covers a container whose kind is not in the list above. The slide entries come after
    // it, so they are built from the final page order.
    RenumberPages();
    RefreshShowSlideEntries();
}

void CRichTextObj::RefreshAfterReplay()
{
    // Keeps the current page inside the container: with page 5 current and 4 pages left it becomes
    // 3. With no pages left the index stays as it was.
    if (GetPageCount() > 0)
        m_nCurPage = std::min(m_nCurPage, GetPageCount() - 1);
    InvalidateView();
}

// The slide's record comes first and the notes page of the same index second; ReadPageWithNotes
// relies on that order.
void CRichTextObj::WritePageWithNotes(CEasyFile* pFile, int nPage, CRichTextObj* pNotes)
{
    SavePage(pFile, nPage);
    if (pNotes != nullptr)
        pNotes->SavePage(pFile, nPage);
}

// Both records are read and the index is checked against both containers before either is changed,
// so a bad entry cannot leave a slide without its notes page. An index equal to the page count
// appends.
void CRichTextObj::ReadPageWithNotes(CEasyFile* pFile, int nPage, CRichTextObj* pNotes)
{
    std::unique_ptr<CPageInfo> pPage = LoadPage(pFile);
    std::unique_ptr<CPageInfo> pNotesPage = pNotes != nullptr ? pNotes->LoadPage(pFile) : nullptr;
    if (nPage < 0 || nPage > GetPageCount() || (pNotes != nullptr && nPage > pNotes->GetPageCount()))
        AfxThrowInvalidArgException();
    InsertPageAt(nPage, std::move(pPage));
    if (pNotes != nullptr)
        pNotes->InsertPageAt(nPage, std::move(pNotesPage));
}

// The slide has to exist, or the call throws before a page is deleted. A notes container too short
// to have this page is left alone.
void CRichTextObj::DeletePageWithNotes(int nPage, CRichTextObj* pNotes)
{
    rich_text_undo::RequirePage(this, nPage);
    DeletePageAt(nPage);
    if (pNotes != nullptr && nPage < pNotes->GetPageCount())
        pNotes->DeletePageAt(nPage);
}

// The redo entry: j, whether notes pages follow, the slide (and notes page) and the group
// state after the insertion.
void CRichTextObj::ReplayInsertedSlide(SPageReplay& replay)
{
    // The entry names the page before the inserted one, so the slide itself is at nAfter + 1; an
    // insertion after page 2 is replayed on page 3.
    const LONG nAfter = replay.pIn->ReadLong();
    if (replay.bUndo) {
        rich_text_undo::RequirePage(this, nAfter + 1);
        CRichTextObj* pNotes = rich_text_pages::MatchingNotesPages(this);
        replay.pOut->WriteLong(nAfter);
        replay.pOut->WriteLong(pNotes != nullptr ? 1 : 0);
        WritePageWithNotes(replay.pOut, nAfter + 1, pNotes);
        // Has to come before the deletion, while the groups are still those after the insertion;
        // redo restores them from here.
        rich_text_pages::WritePageGroupState(this, replay.pOut);
        DeletePageWithNotes(nAfter + 1, pNotes);
    } else {
        // The flag stored with the records decides whether a notes page is read, not the present
        // state of the notes container: the stream holds a second record only if undo wrote one.
        const BOOL bNotes = replay.pIn->ReadLong() != 0;
        CRichTextObj* pNotes = bNotes ? rich_text_pages::SiblingContainer(this, kContainerNotesPages) : nullptr;
        ReadPageWithNotes(replay.pIn, nAfter + 1, pNotes);
    }
    // Reads the state that belongs to the direction: the one from before the insertion out of the
    // undo entry, or the one undo wrote above.
    rich_text_pages::ReadPageGroupState(this, replay.pIn);
    RefreshAfterReplay();
}

// The pair sits at nAfter + 1 and nAfter + 2. Undo saves both in ascending order, and redo reads
// and inserts them in the same order, without notes pages.
void CRichTextObj::ReplayNewMasterPair(SPageReplay& replay)
{
    const LONG nAfter = rich_text_undo::CopyLong(replay.pIn, replay.pOut);
    if (replay.bUndo) {
        rich_text_undo::RequirePage(this, nAfter + 2);
        SavePage(replay.pOut, nAfter + 1);
        SavePage(replay.pOut, nAfter + 2);
        // The higher page goes first; deleting the lower one would shift its partner down by one.
        DeletePageAt(nAfter + 2);
        DeletePageAt(nAfter + 1);
        return;
    }
    ReadPageWithNotes(replay.pIn, nAfter + 1, nullptr);
    ReadPageWithNotes(replay.pIn, nAfter + 2, nullptr);
}

// Flag 1: the copies at the target go (undo) or come back (redo). Flag 0: the moved pages go
// back to their former indexes (undo) or to the target again (redo).
void CRichTextObj::ReplayMovedPages(SPageReplay& replay)
{
    // The entry holds the flag, the target, the count, the former indexes if pages were moved, and
    // the group state at its end. Each value is passed on to the redo entry as it is read, so both
    // entries begin alike.
    const LONG nFlag = rich_text_undo::CopyLong(replay.pIn, replay.pOut);
    const LONG nTarget = rich_text_undo::CopyLong(replay.pIn, replay.pOut);
    const LONG nCount = rich_text_undo::ReadCount(replay.pIn);
    if (replay.pOut != nullptr)
        replay.pOut->WriteLong(nCount);
    std::vector<int> arrFormer;
    for (LONG i = 0; nFlag == 0 && i < nCount; ++i)
        arrFormer.push_back(rich_text_undo::CopyLong(replay.pIn, replay.pOut));
    if (nFlag != 0) {
        ReplayCopiedPages(replay, nTarget, nCount);
    } else if (replay.bUndo) {
        // Written before the pages go back, so that the redo entry holds the groups as they were
        // after the move.
        rich_text_pages::WritePageGroupState(this, replay.pOut);
        MovePagesBack(arrFormer, nTarget);
    }
    else
        MovePagesAgain(arrFormer, nTarget);
    rich_text_pages::ReadPageGroupState(this, replay.pIn);
}

// Undo saves the copies, then the group state, then deletes them. Redo reads the notes flag and
// the pages and leaves the group state for ReplayMovedPages to read.
void CRichTextObj::ReplayCopiedPages(SPageReplay& replay, LONG nTarget, LONG nCount)
{
    if (replay.bUndo) {
        CRichTextObj* pNotes = rich_text_pages::MatchingNotesPages(this);
        replay.pOut->WriteLong(pNotes != nullptr ? 1 : 0);
        // Testing the last copy before anything is deleted keeps an entry that does not fit from
        // removing half of the block.
        rich_text_undo::RequirePage(this, nTarget + nCount - 1);
        for (LONG i = 0; i < nCount; ++i)
            WritePageWithNotes(replay.pOut, nTarget + i, pNotes);
        rich_text_pages::WritePageGroupState(this, replay.pOut);
        // The index stays at nTarget because the next copy moves down into it: copies at 3 and 4
        // go by deleting page 3 twice.
        for (LONG i = 0; i < nCount; ++i)
            DeletePageWithNotes(nTarget, pNotes);
        return;
    }
    const BOOL bNotes = replay.pIn->ReadLong() != 0;
    CRichTextObj* pNotes = bNotes ? rich_text_pages::SiblingContainer(this, kContainerNotesPages) : nullptr;
    for (LONG i = 0; i < nCount; ++i)
        ReadPageWithNotes(replay.pIn, nTarget + i, pNotes);
}

// Takes the moved block out and puts each page back at its former index, in the slides and in the
// matching notes pages alike. The former indexes have to ascend, since each one counts on the
// lower ones being back already.
void CRichTextObj::MovePagesBack(const std::vector<int>& arrFormer, LONG nTarget)
{
    CRichTextObj* pNotes = rich_text_pages::MatchingNotesPages(this);
    const LONG nBefore = static_cast<LONG>(std::count_if(arrFormer.begin(), arrFormer.end(),
                                                          [nTarget](int nPage) { return nPage < nTarget; }));
    // Pages taken from below the target pulled the block down by their number. Pages {1, 3} moved
    // to target 5 have nBefore 2, so the block starts at 3. Both are removed there, and then
    // inserted at 1 and 3.
    const int nAt = nTarget - nBefore;
    for (CRichTextObj* pContainer : {this, pNotes}) {
        if (pContainer == nullptr)
            continue;
        std::vector<std::unique_ptr<CPageInfo>> arrMoved;
        for (size_t i = 0; i < arrFormer.size(); ++i) {
            // The index does not advance, because each removal brings the next page of the block
            // to nAt.
            rich_text_undo::RequirePage(pContainer, nAt);
            arrMoved.push_back(pContainer->RemovePageAt(nAt));
        }
        for (size_t i = 0; i < arrFormer.size(); ++i) {
            if (arrFormer[i] > pContainer->GetPageCount())
                AfxThrowInvalidArgException();
            pContainer->InsertPageAt(arrFormer[i], std::move(arrMoved[i]));
        }
    }
}

// Checks the whole list before the first move. The notes pages then make the same move with the
// same indexes, which keeps them paired with their slides.
void CRichTextObj::MovePagesAgain(const std::vector<int>& arrFormer, LONG nTarget)
{
    for (int nPage : arrFormer)
        rich_text_undo::RequirePage(this, nPage);
    CRichTextObj* pNotes = rich_text_pages::MatchingNotesPages(this);
    MovePagesTo(arrFormer, nTarget);
    if (pNotes != nullptr)
        pNotes->MovePagesTo(arrFormer, nTarget);
}

// The redo entry: j and the group state before the page comes back.
void CRichTextObj::ReplayDeletedPage(SPageReplay& replay)
{
    // Redo needs only the index and the group state, because the page's content stays out of the
    // redo entry. Notes pages take no part in this entry.
    const LONG nPage = rich_text_undo::CopyLong(replay.pIn, replay.pOut);
    if (replay.bUndo) {
        rich_text_pages::WritePageGroupState(this, replay.pOut);
        ReadPageWithNotes(replay.pIn, nPage, nullptr);
    } else {
        DeletePageWithNotes(nPage, nullptr);
    }
    rich_text_pages::ReadPageGroupState(this, replay.pIn);
    RefreshAfterReplay();
}

// Exchanges the records of pages nFirst up to but not including nEnd: 2 and 4 stand for pages 2
// and 3. The range is checked before a page is touched, and the objects on the pages are not part
// of these records.
void CRichTextObj::ReplayPageRecords(SPageReplay& replay)
{
    const LONG nFirst = rich_text_undo::CopyLong(replay.pIn, replay.pOut);
    const LONG nEnd = rich_text_undo::CopyLong(replay.pIn, replay.pOut);
    if (nFirst < 0 || nEnd < nFirst || nEnd > GetPageCount())
        AfxThrowInvalidArgException();
    CDocData* pDocData = GetDocData();
    for (LONG i = nFirst; i < nEnd; ++i) {
        CPageInfo* pPage = GetPage(i);
        // The present record has to be saved before the load below overwrites it in place.
        if (replay.pOut != nullptr) {
            pPage->SaveToStream(replay.pOut, pDocData);
            pPage->SaveAnimationItems(replay.pOut);
            pPage->SaveAssociations(replay.pOut);
        }
        pPage->LoadFromStream(replay.pIn, pDocData);
        pPage->LoadAnimationItems(replay.pIn);
        pPage->LoadAssociations(replay.pIn);
    }
}
