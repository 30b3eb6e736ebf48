// The replay of the page-property entries (kind 28), by sub-code: transitions, designs,
// page records, inserted and deleted pages, master indexes, design names,
// pasted pages, hidden slides and master protection.

#include <algorithm>
#include <memory>
#include <vector>

#include "framework/EasyFile.h"
#include "platform/base/Exception.h"
#include "slides/PagePlaceholderText.h"
#include "slides/RichTextObj.h"
#include "slides/RichTextObjPagesSupport.h"

namespace rich_text_undo_properties {

using rich_text_pages::CopyCount;
using rich_text_pages::CopyLong;
using rich_text_pages::RequirePage;

// The scheme colours a design change carries into the placeholders' texts.
constexpr int kTitleSchemeColor = 3;
constexpr int kBodySchemeColor = 1;
constexpr int kPlaceholderKindTitle = 1;
constexpr int kPlaceholderKindBody = 3;
constexpr int kPlaceholderKindSubtitle = 18;

// The slide's placeholder texts take the master's colours, then the slide takes the master's
// scheme.
void RecolorSlideFromMaster(CPageInfo* pSlide, const CPageInfo* pMaster)
{
    // Title and subtitle texts share one scheme slot and body texts use another; placeholders of
    // other kinds keep their text colours.
    const SXCOLORSCHEME& slideScheme = pSlide->GetColorScheme();
    const SXCOLORSCHEME& masterScheme = pMaster->GetColorScheme();
    for (CDrawableObj* pObject : pSlide->GetObjects()) {
        auto* pText = dynamic_cast<CPagePlaceholderText*>(pObject);
        if (pText == nullptr)
            continue;
        const int nKind = pText->GetPlaceholderKind();
        if (nKind == kPlaceholderKindTitle || nKind == kPlaceholderKindSubtitle)
            pText->ReplaceTextColor(masterScheme.colors[kTitleSchemeColor], slideScheme.colors[kTitleSchemeColor]);
        else if (nKind == kPlaceholderKindBody)
            pText->ReplaceTextColor(masterScheme.colors[kBodySchemeColor], slideScheme.colors[kBodySchemeColor]);
    }
    // Has to come after the loop, which still needs the slide's former colours to find the text to
    // replace.
    pSlide->SetColorScheme(masterScheme);
}

} // namespace rich_text_undo_properties

// The sub-code is read first and passed on to the redo entry, so redo chooses the same case. Each
// method called from here has to read its part of the entry to the end and write the redo part in
// the same layout.
void CRichTextObj::ReplayPageProperties(SPageReplay& replay)
{
    const LONG nCode = rich_text_undo_properties::CopyLong(replay.pIn, replay.pOut);
    switch (nCode) {
    case kPageUndoTransitions:
        ReplayTransitions(replay);
        break;
    case kPageUndoDesignApplied:
        ReplayDesignApplied(replay);
        break;
    case kPageUndoItemsChanged:
        ReplayItemsChanged(replay);
        break;
    case kPageUndoItemsAdded:
        ReplayItemsAdded(replay);
        break;
    case kPageUndoItemRemoved:
        ReplayItemRemoved(replay);
        break;
    case kPageUndoPageRecords:
        ReplayRecordsOf(this, replay);
        RefreshAfterReplay();
        break;
    case kPageUndoPageRecordsWithMaster:
        ReplayRecordsOf(this, replay);
        // The masters the slides' fill went to: their count, then each index and record.
        if (rich_text_undo_properties::CopyLong(replay.pIn, replay.pOut) != 0)
            ReplayRecordsOf(rich_text_pages::SiblingContainer(this, kContainerSlideMasters), replay);
        RefreshAfterReplay();
        break;
    case kPageUndoPageInserted:
    case kPageUndoPageDeleted:
        // One method serves both codes; the last argument tells it which operation was recorded.
        ReplayInsertedOrDeletedPage(replay, nCode == kPageUndoPageInserted);
        RefreshAfterReplay();
        break;
    case kPageUndoMasterIndexes:
        ReplayMasterIndexes(replay);
        RefreshAfterReplay();
        break;
    case kPageUndoDesignNames: {
        const LONG nPair = rich_text_undo_properties::CopyLong(replay.pIn, replay.pOut);
        ReadDesignNamesOfPair(replay.pIn, nPair, replay.pOut);
        break;
    }
    case kPageUndoPagesPasted:
        ReplayPastedPages(replay);
        RefreshAfterReplay();
        break;
    case kPageUndoHiddenFlags:
    case kPageUndoMasterProtection:
        // Flags change neither the number of pages nor their order, so the view is redrawn without
        // adjusting the current page.
        ReplayPageFlags(replay, nCode);
        InvalidateView();
        break;
    // The length of an unknown entry cannot be told, hence an exception instead of a silent skip.
    default:
        // A code no operation writes: the journal cannot go on past it.
        AfxThrowArchiveException(CArchiveException::badIndex);
    }
    UpdatePaneData(-1);
}

// Each page's present transition goes to the redo entry before the stored one is read over it.
void CRichTextObj::ReplayTransitions(SPageReplay& replay)
{
    const LONG nCount = rich_text_undo_properties::CopyCount(replay.pIn, replay.pOut);
    for (LONG i = 0; i < nCount; ++i) {
        const LONG nPage = rich_text_undo_properties::CopyLong(replay.pIn, replay.pOut);
        CPageInfo* pPage = rich_text_undo_properties::RequirePage(this, nPage);
        if (replay.pOut != nullptr)
            WriteTransition(replay.pOut, pPage->GetTransition(), GetDocData());
        ReadTransition(replay.pIn, &pPage->GetTransition(), GetDocData());
    }
}

// Flag A: page records of slide masters; flag B: slides recoloured from their masters; flag
// C: page records of this container.
void CRichTextObj::ReplayDesignApplied(SPageReplay& replay)
{
    using namespace rich_text_undo_properties;
    // The entry has three sections, each led by its own flag; a zero flag is followed directly by
    // the next flag. The flags are copied, so the redo entry has the same sections.
    CRichTextObj* pMasters = rich_text_pages::SiblingContainer(this, kContainerSlideMasters);
    if (CopyLong(replay.pIn, replay.pOut) != 0)
        ReplayRecordsOf(pMasters, replay);
    // Comes after the masters' records, so the slides take their colours from masters that are
    // already in the replayed state. The entry lists slide numbers alone, because the colours are
    // worked out again in either direction.
    if (CopyLong(replay.pIn, replay.pOut) != 0) {
        CRichTextObj* pSlides = GetSlidesContainer();
        rich_text_pages::CRecordingPause pause(rich_text_pages::JournalOf(this));
        const LONG nCount = CopyCount(replay.pIn, replay.pOut);
        for (LONG i = 0; i < nCount; ++i) {
            const LONG nSlide = CopyLong(replay.pIn, replay.pOut);
            CPageInfo* pSlide = RequirePage(pSlides, nSlide);
            // A slide whose master cannot be found keeps its colours; its number has been read and
            // copied all the same, so the entry stays in step.
            const CPageInfo* pMaster = pMasters != nullptr ? pMasters->GetPage(pSlides->GetMasterIndexOfSlide(nSlide)) : nullptr;
            if (pMaster != nullptr)
                RecolorSlideFromMaster(pSlide, pMaster);
        }
    }
    if (CopyLong(replay.pIn, replay.pOut) != 0)
        ReplayRecordsOf(this, replay);
    RefreshAfterReplay();
}

// Exchanges the records of single pages, each named by its index, so they need not be adjacent.
// Unlike ReplayPageRecords it leaves animation items and associations out.
void CRichTextObj::ReplayRecordsOf(CRichTextObj* pContainer, SPageReplay& replay)
{
    const LONG nCount = rich_text_undo_properties::CopyCount(replay.pIn, replay.pOut);
    for (LONG i = 0; i < nCount; ++i) {
        const LONG nPage = rich_text_undo_properties::CopyLong(replay.pIn, replay.pOut);
        CPageInfo* pPage = rich_text_undo_properties::RequirePage(pContainer, nPage);
        if (replay.pOut != nullptr)
            pPage->SaveToStream(replay.pOut, GetDocData());
        // Overwrites the page in place, so the save above has to come first.
        pPage->LoadFromStream(replay.pIn, GetDocData());
    }
}

// Undo of an insertion deletes the page; undo of a deletion makes an empty page again (its
// content is in the entry that recorded the deletion, where one is needed).
void CRichTextObj::ReplayInsertedOrDeletedPage(SPageReplay& replay, BOOL bInserted)
{
    const LONG nPage = rich_text_undo_properties::CopyLong(replay.pIn, replay.pOut);
    // Undo of an insertion and redo of a deletion both delete; the other two pairs insert. The
    // comparison works because both values are plain 0 or 1.
    const BOOL bDelete = bInserted == replay.bUndo;
    if (bDelete) {
        rich_text_undo_properties::RequirePage(this, nPage);
        DeletePageAt(nPage);
        return;
    }
    if (nPage < 0 || nPage > GetPageCount())
        AfxThrowInvalidArgException();
    // The argument is the page to insert after, so a page that belongs at index 0 passes -1.
    InsertEmptyPage(nPage - 1);
}

void CRichTextObj::ReplayMasterIndexes(SPageReplay& replay)
{
    using namespace rich_text_undo_properties;
    CRichTextObj* pSlides = GetSlidesContainer();
    const LONG nCount = CopyCount(replay.pIn, replay.pOut);
    for (LONG i = 0; i < nCount; ++i) {
        const LONG nSlide = CopyLong(replay.pIn, replay.pOut);
        // Read without being copied, because the redo entry needs the master the slide has now. If
        // the entry gives slide 4 master 0 and the slide has 2, redo gets 4 and 2, and the slide
        // gets 0.
        const LONG nMaster = replay.pIn->ReadLong();
        CPageInfo* pSlide = RequirePage(pSlides, nSlide);
        if (replay.pOut != nullptr)
            replay.pOut->WriteLong(pSlide->GetMasterIndex());
        pSlide->SetMasterIndex(nMaster);
    }
}

// Undo removes the pasted pages from the highest index down into the redo entry; redo puts
// each back at its own index, lowest first.
void CRichTextObj::ReplayPastedPages(SPageReplay& replay)
{
    using namespace rich_text_undo_properties;
    // Not copied at once: undo writes the count itself further down, followed by the sorted
    // indexes.
    const LONG nCount = CopyCount(replay.pIn, nullptr);
    std::vector<int> arrPages;
    for (LONG i = 0; i < nCount; ++i)
        arrPages.push_back(replay.pIn->ReadLong());
    // Both directions depend on ascending order: undo walks it backwards and redo forwards.
    std::sort(arrPages.begin(), arrPages.end());
    if (replay.bUndo) {
        CRichTextObj* pNotes = rich_text_pages::MatchingNotesPages(this);
        replay.pOut->WriteLong(nCount);
        for (int nPage : arrPages)
            replay.pOut->WriteLong(nPage);
        replay.pOut->WriteLong(pNotes != nullptr ? 1 : 0);
        // From the highest index down, a deletion does not shift the pages still to be removed, so
        // each stored index remains right.
        for (auto it = arrPages.rbegin(); it != arrPages.rend(); ++it) {
            RequirePage(this, *it);
            WritePageWithNotes(replay.pOut, *it, pNotes);
            DeletePageWithNotes(*it, pNotes);
        }
        return;
    }
    const BOOL bNotes = replay.pIn->ReadLong() != 0;
    CRichTextObj* pNotes = bNotes ? rich_text_pages::SiblingContainer(this, kContainerNotesPages) : nullptr;
    // The records are all read before the first insertion, since they lie in the stream in the
    // opposite order to the one the insertions need. Without notes pages the second list is filled
    // with nulls, so one index fits both.
    std::vector<std::unique_ptr<CPageInfo>> arrRead;
    std::vector<std::unique_ptr<CPageInfo>> arrNotesRead;
    for (size_t i = 0; i < arrPages.size(); ++i) {
        arrRead.push_back(LoadPage(replay.pIn));
        arrNotesRead.push_back(pNotes != nullptr ? pNotes->LoadPage(replay.pIn) : nullptr);
    }
    // They were written from the highest index down.
    for (size_t i = 0; i < arrPages.size(); ++i) {
        // For pages {2, 5, 6} the records were written as 6, 5, 2. The first insertion, at page 2,
        // therefore takes record 2, and the last one, at page 6, takes record 0.
        const size_t nFrom = arrPages.size() - 1 - i;
        // Going from the lowest index up, the pages below each one are back in place, so its index
        // is at most the present page count.
        if (arrPages[i] < 0 || arrPages[i] > GetPageCount())
            AfxThrowInvalidArgException();
        InsertPageAt(arrPages[i], std::move(arrRead[nFrom]));
        // A notes container too short for this index is passed over, while the slide itself is
        // still restored.
        if (pNotes != nullptr && arrPages[i] <= pNotes->GetPageCount())
            pNotes->InsertPageAt(arrPages[i], std::move(arrNotesRead[nFrom]));
    }
}

// Exchanges one flag per page; the code selects hidden slides or master protection. As with the
// master indexes, the stored flag is applied and the present one goes to the redo entry.
void CRichTextObj::ReplayPageFlags(SPageReplay& replay, int nCode)
{
    const LONG nCount = rich_text_undo_properties::CopyCount(replay.pIn, replay.pOut);
    for (LONG i = 0; i < nCount; ++i) {
        const LONG nPage = rich_text_undo_properties::CopyLong(replay.pIn, replay.pOut);
        const LONG nFlag = replay.pIn->ReadLong();
        // Checked before the present flag is read, so both branches work on an existing page.
        rich_text_undo_properties::RequirePage(this, nPage);
        if (nCode == kPageUndoHiddenFlags) {
            if (replay.pOut != nullptr)
                replay.pOut->WriteLong(IsPageHidden(nPage));
            // The hidden flag is reduced to TRUE or FALSE, while the protection value below is
            // handed on as stored.
            SetPageHidden(nPage, nFlag != 0 ? TRUE : FALSE);
        } else {
            if (replay.pOut != nullptr)
                replay.pOut->WriteLong(IsMasterProtected(nPage));
            SetMasterProtected(nPage, nFlag);
        }
    }
}
