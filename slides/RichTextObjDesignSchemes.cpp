// Colour schemes, backgrounds and transitions given to pages, each change one step of the
// journal that puts the pages' records back.

#include <algorithm>
#include <cstring>
#include <vector>

#include "framework/DocData.h"
#include "framework/EasyFile.h"
#include "framework/IntArray.h"
#include "framework/UndoRedo.h"
#include "graphics/FillEffect.h"
#include "platform/base/Exception.h"
#include "platform/base/MemFile.h"
#include "plugins/transition/SlideTransitionRecord.h"
#include "slides/RichTextObj.h"
#include "slides/RichTextObjLayoutsSupport.h"
#include "slides/RichTextObjPagesSupport.h"
#include "text/PlaceholderKinds.h"
#include "text/TextEditObj.h"
#include "text/XTextRectObj.h"

namespace rich_text_design_schemes {

using namespace rich_text_layouts;

// Gives pages a colour scheme, a background or a transition, and writes their former state to the
// journal first. Each request turns its mode and page list into indexes with PagesOf, opens a
// record through CEntryFile, saves the old state, makes the change and commits. Saving must come
// before changing, or undo would bring back the new look. The colour scheme and background
// requests can also reach from slides to their masters, and a scheme given to masters reaches the
// slides that still match them.
std::vector<int> PagesOf(CRichTextObj* pContainer, int nMode, const CIntArray* pPages)
{
    std::vector<int> arrPages;
    if (nMode == kApplyToAllPages) {
        for (int i = 0; i < pContainer->GetPageCount(); ++i)
            arrPages.push_back(i);
        return arrPages;
    }
    for (int i = 0; pPages != nullptr && i < pPages->GetSize(); ++i) {
        if (pContainer->GetPage((*pPages)[i]) == nullptr)
            AfxThrowInvalidArgException();
        arrPages.push_back((*pPages)[i]);
    }
    return arrPages;
}

// Keeps the order in which values are first met; 3, 1, 3 becomes 3, 1.
void AddUnique(std::vector<int>* pList, int nValue)
{
    if (std::find(pList->begin(), pList->end(), nValue) == pList->end())
        pList->push_back(nValue);
}

BOOL IsSameScheme(const SXCOLORSCHEME& a, const SXCOLORSCHEME& b)
{
    // Compares raw bytes, so any padding in the structure would count as well.
    return std::memcmp(&a, &b, sizeof(SXCOLORSCHEME)) == 0;
}

BOOL IsTitleKind(int nKind)
{
    return nKind == kPlaceholderKindTitle || nKind == kPlaceholderKindSubtitle;
}

// The page's placeholder texts trade the old scheme's title and body colours for the new
// scheme's; text coloured otherwise keeps its colour.
void RecolorPage(CPageInfo* pPage, const SXCOLORSCHEME& scheme)
{
    // A copy of the page's present scheme, which tells which colours to look for. The page must
    // not have been given the new scheme before this call, or old and new would be equal and no
    // text would change.
    const SXCOLORSCHEME old = pPage->GetColorScheme();
    for (CDrawableObj* pObject : pPage->GetObjects()) {
        auto* pFrame = dynamic_cast<CXTextRectObj*>(pObject);
        if (pFrame == nullptr)
            continue;
        const int nKind = pFrame->GetPlaceholderKind();
        // ReplaceTextColor takes the new colour first and the old one second.
        if (IsTitleKind(nKind))
            pFrame->ReplaceTextColor(scheme.colors[kSchemeTitleColor], old.colors[kSchemeTitleColor]);
        else if (nKind == kPlaceholderKindBody)
            pFrame->ReplaceTextColor(scheme.colors[kSchemeBodyColor], old.colors[kSchemeBodyColor]);
    }
    // Replaces the scheme the old colours came from. A page listed twice is harmless: the second
    // pass swaps each colour for itself.
    pPage->SetColorScheme(scheme);
}

// Colours whole texts without looking at their old colour, unlike RecolorPage, so it still works
// after the master has taken the new scheme.
void ColorMasterTexts(CPageInfo* pMaster, const SXCOLORSCHEME& scheme)
{
    for (CDrawableObj* pObject : pMaster->GetObjects()) {
        auto* pFrame = dynamic_cast<CXTextRectObj*>(pObject);
        CTextEditObj* pText = pFrame != nullptr ? pFrame->GetInnerText() : nullptr;
        if (pText == nullptr)
            continue;
        const int nKind = pFrame->GetPlaceholderKind();
        if (IsTitleKind(nKind))
            pText->SetWholeTextColor(scheme.colors[kSchemeTitleColor]);
        else if (nKind == kPlaceholderKindBody)
            pText->SetWholeTextColor(scheme.colors[kSchemeBodyColor]);
    }
}

// A page's own fill starts from the scheme's background colour.
void TakeBackgroundColor(CPageInfo* pPage, const SXCOLORSCHEME& scheme)
{
    if (const SFillEffect* pFill = pPage->GetBackgroundFill()) {
        // Only the first colour of a copy is changed; the rest of the fill carries over. A page
        // without a fill of its own gets none here.
        SFillEffect fill = *pFill;
        fill.crColor1 = scheme.colors[0];
        pPage->SetBackgroundFill(&fill);
    }
}

// Writes the count, then each page's index and its full record. The container is touched only
// inside the loop, so an empty list writes just a 0 and pContainer may then be null.
void WritePageRecords(CEasyFile* pFile, CRichTextObj* pContainer, const std::vector<int>& arrPages)
{
    pFile->WriteLong(static_cast<LONG>(arrPages.size()));
    for (int nPage : arrPages) {
        pFile->WriteLong(nPage);
        pContainer->GetPage(nPage)->SaveToStream(pFile, pContainer->GetDocData());
    }
}

// The journal's file, or a scratch file that nobody reads when there is no journal.
class CEntryFile {
public:
    CEntryFile(CUndoRedo* pJournal, int nKind) : m_pJournal(pJournal), m_kind(pJournal, nKind), m_scratch(&m_memory) {}
    // The scratch file lets go of m_memory before the members are destroyed, since m_memory is a
    // member that ends by itself. m_memory is also declared ahead of m_scratch, which is built on
    // its address.
    ~CEntryFile() { m_scratch.Detach(); }
    CEntryFile(const CEntryFile&) = delete;
    CEntryFile& operator=(const CEntryFile&) = delete;

    // Starts the entry with the three values that head these records. Callers write on through the
    // returned file without asking whether a journal exists.
    CEasyFile* Begin(LONG nFirst, LONG nId, LONG nCode)
    {
        CEasyFile* pFile = &m_scratch;
        if (m_pJournal != nullptr) {
            m_pJournal->BeginRecord(kUndoKindPageProperties);
            pFile = m_pJournal->GetCurrentFile();
        }
        pFile->WriteLong(nFirst);
        pFile->WriteLong(nId);
        pFile->WriteLong(nCode);
        return pFile;
    }
    void Commit()
    {
        if (m_pJournal != nullptr)
            m_pJournal->CommitRecord();
    }

private:
    CUndoRedo* m_pJournal;
    // Held for the life of the entry, so it covers the changes made between Begin and Commit and
    // those made after it in the same scope.
    rich_text_pages::CCurrentKindSwitch m_kind;
    CMemFile m_memory;
    CEasyFile m_scratch;
};

} // namespace rich_text_design_schemes

void CRichTextObj::ApplyColorScheme(const SXCOLORSCHEME* pScheme, int nMode, CIntArray* pPages)
{
    using namespace rich_text_design_schemes;
    if (pScheme == nullptr)
        return;
    // Copied so that a pointer into one of the pages changed below would not shift under the work.
    const SXCOLORSCHEME scheme = *pScheme;
    const std::vector<int> arrPages = PagesOf(this, nMode, pPages);
    CRichTextObj* pMasters = rich_text_pages::SiblingContainer(this, kContainerSlideMasters);
    CRichTextObj* pSlides = GetSlidesContainer();
    std::vector<int> arrMasters;
    // Slides take their masters along only when all slides are meant; for listed slides arrMasters
    // stays empty and the masters keep their scheme.
    if (m_nKind == kContainerSlides && nMode == kApplyToAllPages && pMasters != nullptr) {
        CIntArray all, masters;
        for (int nPage : arrPages)
            all.Add(nPage);
        CollectMastersOfSlides(&masters, &all);
        for (int i = 0; i < masters.GetSize(); ++i) {
            if (pMasters->GetPage(masters[i]) != nullptr)
                AddUnique(&arrMasters, masters[i]);
        }
    } else if (m_nKind == kContainerSlideMasters) {
        arrMasters = arrPages;
        pMasters = this;
    }
    // The slides drawn with their master's present scheme follow the master.
    std::vector<int> arrFollowers;
    // Must run before the masters change, because it compares present schemes. If slides 1 and 4
    // use master 2 but slide 4 was given another scheme, only slide 1 follows.
    if (m_nKind == kContainerSlideMasters && pSlides != nullptr) {
        for (int i = 0; i < pSlides->GetPageCount(); ++i) {
            const int nMaster = pSlides->GetPage(i)->GetMasterIndex();
            const CPageInfo* pMaster = GetPage(nMaster);
            if (pMaster != nullptr && std::find(arrMasters.begin(), arrMasters.end(), nMaster) != arrMasters.end() &&
                IsSameScheme(pSlides->GetPage(i)->GetColorScheme(), pMaster->GetColorScheme()))
                arrFollowers.push_back(i);
        }
    }
    CUndoRedo* pJournal = rich_text_pages::JournalOf(this);
    {
        rich_text_pages::CUndoGroupScope group(pJournal);
        CEntryFile entry(pJournal, m_nKind);
        CEasyFile* pFile = entry.Begin(GetCurPageIndex(), GetObjectId(), kPageUndoDesignApplied);
        // The record has three parts, for masters, followers and slides, each led by 1 or 0 to
        // tell the reader whether it is there. For followers only the indexes are written, not
        // their page records.
        pFile->WriteLong(arrMasters.empty() ? 0 : 1);
        if (!arrMasters.empty()) {
            WritePageRecords(pFile, pMasters, arrMasters);
            for (int nMaster : arrMasters) {
                TakeBackgroundColor(pMasters->GetPage(nMaster), scheme);
                // The masters take the scheme here, after their records are written; their texts
                // are coloured later by ColorMasterTexts.
                pMasters->GetPage(nMaster)->SetColorScheme(scheme);
            }
        }
        pFile->WriteLong(m_nKind == kContainerSlideMasters ? 1 : 0);
        if (m_nKind == kContainerSlideMasters) {
            pFile->WriteLong(static_cast<LONG>(arrFollowers.size()));
            for (int nSlide : arrFollowers)
                pFile->WriteLong(nSlide);
        }
        pFile->WriteLong(m_nKind == kContainerSlides ? 1 : 0);
        if (m_nKind == kContainerSlides) {
            WritePageRecords(pFile, this, arrPages);
            // Only the fill changes at this point. The slides keep their old scheme until
            // RecolorPage, which needs it to find the old colours.
            for (int nPage : arrPages)
                TakeBackgroundColor(GetPage(nPage), scheme);
        }
        entry.Commit();
        // The entry is complete, so the text changes that follow run with recording paused and add
        // nothing of their own to the group.
        rich_text_pages::CRecordingPause pause(pJournal);
        for (int nSlide : arrFollowers)
            RecolorPage(pSlides->GetPage(nSlide), scheme);
        for (int nMaster : arrMasters)
            ColorMasterTexts(pMasters->GetPage(nMaster), scheme);
        if (m_nKind == kContainerSlides) {
            for (int nPage : arrPages)
                RecolorPage(GetPage(nPage), scheme);
        }
    }
    m_backgroundCache.Invalidate();
    InvalidateView();
}

// A listed request with one page; an index that names no page makes PagesOf throw before anything
// is changed or recorded.
void CRichTextObj::ApplyColorSchemeToPage(const SXCOLORSCHEME* pScheme, int nPage)
{
    CIntArray pages;
    pages.Add(nPage);
    ApplyColorScheme(pScheme, kApplyToListedPages, &pages);
}

// For listed pages, or for masters, the pages take the fill themselves. For all slides the fill
// goes to the masters in use and the slides' own fills are cleared, so that none stands in front
// of the master's.
void CRichTextObj::SetBackground(const PAGEBACKGROUNDSET* pRequest)
{
    using namespace rich_text_design_schemes;
    if (pRequest == nullptr || (pRequest->nMode != kApplyToListedPages && pRequest->nMode != kApplyToAllPages))
        return;
    const std::vector<int> arrPages = PagesOf(this, pRequest->nMode, pRequest->pPages);
    CUndoRedo* pJournal = rich_text_pages::JournalOf(this);
    {
        rich_text_pages::CUndoGroupScope group(pJournal);
        CEntryFile entry(pJournal, m_nKind);
        const BOOL bAll = pRequest->nMode == kApplyToAllPages;
        // The code tells the reader whether a flag for the masters follows the page records; it is
        // written only when all pages are meant.
        CEasyFile* pFile = entry.Begin(GetCurPageIndex(), GetObjectId(),
                                       bAll ? kPageUndoPageRecordsWithMaster : kPageUndoPageRecords);
        WritePageRecords(pFile, this, arrPages);
        if (!bAll || m_nKind != kContainerSlides) {
            for (int nPage : arrPages)
                GetPage(nPage)->SetBackgroundFill(pRequest->pFill);
        }
        if (bAll) {
            CRichTextObj* pMasters = rich_text_pages::SiblingContainer(this, kContainerSlideMasters);
            std::vector<int> arrMasters;
            if (m_nKind == kContainerSlides) {
                for (int nPage : arrPages) {
                    GetPage(nPage)->SetBackgroundFill(nullptr);
                    const int nMaster = GetPage(nPage)->GetMasterIndex();
                    // Slides on masters 1, 0, 0 give the list 1, 0, so a shared master is saved
                    // and filled once.
                    if (pMasters != nullptr && pMasters->GetPage(nMaster) != nullptr)
                        AddUnique(&arrMasters, nMaster);
                }
            }
            pFile->WriteLong(m_nKind == kContainerSlides ? 1 : 0);
            if (m_nKind == kContainerSlides) {
                // The masters' old records go in before the loop below fills them. With no masters
                // container the list is empty and only a count of 0 is written.
                WritePageRecords(pFile, pMasters, arrMasters);
                for (int nMaster : arrMasters)
                    pMasters->GetPage(nMaster)->SetBackgroundFill(pRequest->pFill);
            }
        }
        entry.Commit();
    }
    m_backgroundCache.Invalidate();
    InvalidateView();
}

// A null page list gives no pages, yet a record with a count of 0 is still committed. One record
// holds the whole change, so no undo group is opened.
void CRichTextObj::SetSlideTransition(const SLIDETRANSITIONSET* pRequest)
{
    using namespace rich_text_design_schemes;
    if (pRequest == nullptr || pRequest->pTransition == nullptr)
        return;
    const std::vector<int> arrPages = PagesOf(this, kApplyToListedPages, pRequest->pPages);
    CEntryFile entry(rich_text_pages::JournalOf(this), m_nKind);
    CEasyFile* pFile = entry.Begin(GetCurPageIndex(), GetObjectId(), kPageUndoTransitions);
    pFile->WriteLong(static_cast<LONG>(arrPages.size()));
    // All old transitions are written before the first is changed, so a page listed twice is saved
    // with its old transition both times.
    for (int nPage : arrPages) {
        pFile->WriteLong(nPage);
        WriteTransition(pFile, GetPage(nPage)->GetTransition(), GetDocData());
    }
    for (int nPage : arrPages) {
        SlideTransitionRecord& transition = GetPage(nPage)->GetTransition();
        // With bEffectOnly the page keeps the rest of its transition and takes only wEffect;
        // otherwise the whole record is replaced.
        if (pRequest->bEffectOnly)
            transition.wEffect = pRequest->pTransition->wEffect;
        else
            transition = *pRequest->pTransition;
    }
    entry.Commit();
}
