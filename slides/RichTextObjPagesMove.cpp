// Moving and copying runs of pages within a container, the notes pages along with the slides.

#include <algorithm>
#include <memory>
#include <vector>

#include "framework/EasyFile.h"
#include "framework/IntArray.h"
#include "platform/base/Exception.h"
#include "slides/RichTextObj.h"
#include "slides/RichTextObjPagesSupport.h"

namespace rich_text_pages_move {

// Checks each index while it gathers them, so one bad index throws before the caller has touched a
// page or the journal. The result is ascending without repeats, whatever order the pages were
// picked in: {4, 1, 4} gives {1, 4}.
std::vector<int> SortedUnique(const CIntArray& arrPages, int nPageCount)
{
    std::vector<int> arrList;
    for (int i = 0; i < arrPages.GetSize(); ++i) {
        if (arrPages[i] < 0 || arrPages[i] >= nPageCount)
            AfxThrowInvalidArgException();
        arrList.push_back(arrPages[i]);
    }
    std::sort(arrList.begin(), arrList.end());
    arrList.erase(std::unique(arrList.begin(), arrList.end()), arrList.end());
    return arrList;
}

// Masters move in whole pairs: each page brings its partner.
std::vector<int> WidenToPairs(const std::vector<int>& arrList, int nPageCount)
{
    std::vector<int> arrPairs;
    for (int nPage : arrList) {
        // Rounds down to the even page of the pair: 5 gives 4, and 4 stays 4, so either partner
        // brings in pages 4 and 5.
        const int nFirst = nPage - nPage % 2;
        arrPairs.push_back(nFirst);
        // With an odd page count the last page has no partner and goes alone.
        if (nFirst + 1 < nPageCount)
            arrPairs.push_back(nFirst + 1);
    }
    arrPairs.erase(std::unique(arrPairs.begin(), arrPairs.end()), arrPairs.end());
    return arrPairs;
}

// A move that leaves the order as it is: one contiguous run onto a target inside it, or onto
// the end right after it.
bool IsMoveInPlace(const std::vector<int>& arrList, int nTarget, int nPageCount)
{
    if (arrList.empty())
        return true;
    // In an ascending list without repeats the span equals the size only when there are no gaps:
    // {2, 3, 4} spans 3 and holds 3, while {2, 4} spans 3 but holds 2.
    if (arrList.back() - arrList.front() + 1 != static_cast<int>(arrList.size()))
        return false;
    if (nTarget >= arrList.front() && nTarget <= arrList.back())
        return true;
    return nTarget == nPageCount && arrList.back() == nPageCount - 1;
}

void SetArray(CIntArray* pArray, const std::vector<int>& arrValues)
{
    pArray->RemoveAll();
    for (int nValue : arrValues)
        pArray->Add(nValue);
}

} // namespace rich_text_pages_move

// The entry is written first, from the old state, and only then do the pages change, with
// recording paused. pPages is both input and output: it comes back with the new indexes of the
// pages, or, when nothing had to change, with the given list and a -1 after it.
void CRichTextObj::MoveOrCopyPages(PAGEMOVEINFO* pMove)
{
    using namespace rich_text_pages_move;
    if (pMove == nullptr || pMove->pPages == nullptr)
        return;
    if (m_nKind != kContainerSlides && m_nKind != kContainerSlideMasters)
        return;
    const int nCount = GetPageCount();
    // Kept in the caller's order and with its repeats, because the branch that changes nothing
    // hands this list back rather than the sorted one.
    std::vector<int> arrGiven(pMove->pPages->GetData(), pMove->pPages->GetData() + pMove->pPages->GetSize());
    std::vector<int> arrList = SortedUnique(*pMove->pPages, nCount);
    // A target is a gap before a page, so nCount itself is valid and means after the last page.
    int nTarget = std::clamp(pMove->nTarget, 0, nCount);
    if (m_nKind == kContainerSlideMasters) {
        arrList = WidenToPairs(arrList, nCount);
        // An odd target lies between two partners; 3 becomes 4, so the pair 2 and 3 stays
        // together.
        if (nTarget % 2 != 0)
            ++nTarget;
    }
    CUndoRedo* pJournal = pMove->bWithUndo && !arrList.empty() ? rich_text_pages::JournalOf(this) : nullptr;
    const BOOL bCopy = pMove->bCopy ? TRUE : FALSE;
    if (arrList.empty() || (!bCopy && IsMoveInPlace(arrList, nTarget, nCount))) {
        // A move in place still leaves an entry when undo was asked for; with an empty list
        // pJournal is null and nothing is written.
        WriteMoveEntries(pJournal, FALSE, nTarget, arrList);
        arrGiven.push_back(-1);
        SetArray(pMove->pPages, arrGiven);
        return;
    }
    WriteMoveEntries(pJournal, bCopy, nTarget, arrList);
    std::vector<int> arrNew;
    {
        // Pauses the document's journal even when the caller wanted no undo, so pJournal being
        // null does not matter here. The entry above stands for the whole operation.
        rich_text_pages::CRecordingPause pause(rich_text_pages::JournalOf(this));
        // A move hands the same CPageInfo objects from place to place, so these pointers still
        // identify the masters afterwards.
        const std::vector<CPageInfo*> arrBefore = GetPageSnapshot();
        // Must be asked before the slides change: the match compares page counts, and a copy made
        // first would make them differ.
        CRichTextObj* pNotes = rich_text_pages::MatchingNotesPages(this);
        arrNew = bCopy ? CopyPagesTo(arrList, nTarget) : MovePagesTo(arrList, nTarget);
        if (pNotes != nullptr) {
            if (bCopy)
                pNotes->CopyPagesTo(arrList, nTarget);
            else
                pNotes->MovePagesTo(arrList, nTarget);
            pNotes->RenumberPages();
        }
        if (m_nKind == kContainerSlideMasters)
            FollowMovedMasters(arrBefore);
    }
    SetArray(pMove->pPages, arrNew);
    RenumberPages();
    RefreshShowSlideEntries();
    m_backgroundCache.Invalidate();
}

// Has to run before the pages change, since it stores the current page and the group state as they
// are now. For masters, the entry for the slides' master index goes into the same group, ahead of
// the page entry.
void CRichTextObj::WriteMoveEntries(CUndoRedo* pJournal, BOOL bCopy, int nTarget, const std::vector<int>& arrList)
{
    if (pJournal == nullptr)
        return;
    rich_text_pages::CUndoGroupScope group(pJournal);
    if (m_nKind == kContainerSlideMasters) {
        CRichTextObj* pSlides = GetSlidesContainer();
        WriteMasterIndexEntry(pSlides != nullptr ? pSlides->GetCurPageIndex() : 0);
    }
    pJournal->BeginRecord(kUndoKindPagesInserted);
    CEasyFile* pFile = pJournal->GetCurrentFile();
    pFile->WriteLong(GetCurPageIndex());
    pFile->WriteLong(GetObjectId());
    pFile->WriteLong(bCopy ? 1 : 0);
    pFile->WriteLong(nTarget);
    pFile->WriteLong(static_cast<LONG>(arrList.size()));
    // A copy needs no page list: the copies stand together from nTarget on, so target and count
    // locate them. A move stores each source page.
    if (!bCopy) {
        for (int nPage : arrList)
            pFile->WriteLong(nPage);
    }
    rich_text_pages::WritePageGroupState(this, pFile);
    pJournal->CommitRecord();
}

std::vector<CPageInfo*> CRichTextObj::GetPageSnapshot() const
{
    std::vector<CPageInfo*> arrPages;
    for (const auto& pPage : m_arrPages)
        arrPages.push_back(pPage.get());
    return arrPages;
}

// With pages A B C D, list {0, 2} and target 1, the first loop gives A B C D C' A'. The second
// takes the last page each time, giving A A' C' B C D and the result {1, 2}. Copying backwards is
// what makes the pages come off the end in list order.
std::vector<int> CRichTextObj::CopyPagesTo(const std::vector<int>& arrList, int nTarget)
{
    // The copies are made at the end, where they shift no source page, then put in place.
    for (auto it = arrList.rbegin(); it != arrList.rend(); ++it) {
        InsertPageAfter(GetPageCount() - 1);
        CopyPageContent(GetPageCount() - 1, *it, nullptr);
    }
    std::vector<int> arrNew;
    for (size_t i = 0; i < arrList.size(); ++i) {
        const int nIndex = nTarget + static_cast<int>(i);
        InsertPageAt(nIndex, RemovePageAt(GetPageCount() - 1));
        arrNew.push_back(nIndex);
    }
    return arrNew;
}

// Takes the pages out from the back, so the indexes still to be removed stay valid, and puts each
// at the front of arrMoved to restore ascending order.
std::vector<int> CRichTextObj::MovePagesTo(const std::vector<int>& arrList, int nTarget)
{
    std::vector<std::unique_ptr<CPageInfo>> arrMoved;
    for (auto it = arrList.rbegin(); it != arrList.rend(); ++it)
        arrMoved.insert(arrMoved.begin(), RemovePageAt(*it));
    // The target counts positions before the removal, so each removed page below it shifts it down
    // by one. Moving {1, 4} to 3 in six pages gives 3 - 1 = 2, the order 0 2 1 4 3 5 and the
    // result {2, 3}.
    const int nBefore = static_cast<int>(std::count_if(arrList.begin(), arrList.end(),
                                                        [nTarget](int nPage) { return nPage < nTarget; }));
    const int nAt = nTarget - nBefore;
    std::vector<int> arrNew;
    for (size_t i = 0; i < arrMoved.size(); ++i) {
        InsertPageAt(nAt + static_cast<int>(i), std::move(arrMoved[i]));
        arrNew.push_back(nAt + static_cast<int>(i));
    }
    return arrNew;
}

// Slides refer to masters by position, so each old index is turned into its page through arrBefore
// and then into that page's present position. If masters 0 and 1 of four move to the end, a slide
// that used 0 now uses 2. An index outside the old range is left alone.
void CRichTextObj::FollowMovedMasters(const std::vector<CPageInfo*>& arrBefore)
{
    CRichTextObj* pSlides = GetSlidesContainer();
    for (int i = 0; pSlides != nullptr && i < pSlides->GetPageCount(); ++i) {
        CPageInfo* pSlide = pSlides->GetPage(i);
        const LONG nOld = pSlide->GetMasterIndex();
        if (nOld < 0 || nOld >= static_cast<LONG>(arrBefore.size()))
            continue;
        for (int j = 0; j < GetPageCount(); ++j) {
            if (GetPage(j) == arrBefore[static_cast<size_t>(nOld)])
                pSlide->SetMasterIndex(j);
        }
    }
}
