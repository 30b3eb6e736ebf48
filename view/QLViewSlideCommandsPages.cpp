// The editing view's commands on whole slides and master pairs: new, delete, hide, protect
// and rename, each with its undo entry.

#include <algorithm>
#include <vector>

#include "app/QLDoc.h"
#include "framework/CmdObject.h"
#include "framework/EasyFile.h"
#include "framework/UndoRedo.h"
#include "platform/base/MessageBox.h"
#include "platform/base/String.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WinMessages.h"
#include "platform/ui/WinUser.h"
#include "plugins/transition/SlideTransitionRecord.h"
#include "slides/PageRecords.h"
#include "slides/RichTextObj.h"
#include "slides/RichTextObjPagesSupport.h"
#include "slides/SlidePanData.h"
#include "view/PageGroupCtrl.h"
#include "view/QLView.h"
#include "view/QLViewSlideCommands.h"

namespace qlview_slide_pages {

// The document and the view's container must both be of the kind asked for. The commands below use
// a null answer to ignore a request made in the wrong view.
CRichTextObj* CurrentContainerOfKind(CQLView* pView, int nKind)
{
    CQLDoc* pDoc = pView->GetQLDocument();
    CRichTextObj* pContainer = pView->GetPageContainer();
    if (pDoc == nullptr || pContainer == nullptr || pDoc->GetCurrentKind() != nKind || pContainer->GetKind() != nKind)
        return nullptr;
    return pContainer;
}

// The selection, else the current page.
std::vector<int> PagesToActOn(CQLView* pView, CRichTextObj* pContainer)
{
    // The clamp covers a current index outside the container: index 7 with 5 pages gives page 4.
    // The result is empty only when nothing is selected and there are no pages.
    std::vector<int> arrPages = pView->GetSelectedPages();
    if (arrPages.empty() && pContainer->GetPageCount() > 0)
        arrPages.push_back(std::clamp(pContainer->GetCurPageIndex(), 0, pContainer->GetPageCount() - 1));
    return arrPages;
}

// Where a new page goes: the page list's focused item while it has the focus, else the
// container's current page.
int InsertPosition(CQLView* pView, CRichTextObj* pContainer)
{
    // In the sorter the new page follows the sorter's current item.
    if (pView->GetViewMode() == kPageViewModeBrowse)
        pContainer->SetCurPageIndex(pView->GetPageBrowse().GetCurrentIndex());
    // The list's focus overrides the current page, even one just taken from the sorter. A negative
    // focused index counts as page 0, and the list's selection is reduced to that page.
    if (pView->IsPageListFocusedInFrame()) {
        const int nFocused = std::max(0, pView->GetFocusedListPage());
        if (CPageGroupCtrl* pList = pView->GetPageGroupCtrl())
            pList->SelectOnlyPage(nFocused);
        return nFocused;
    }
    return pContainer->GetCurPageIndex();
}

// The page list message after pages came or went: the first index, or the last page when
// that is past the new end.
void SendPagesChanged(CQLView* pView, CRichTextObj* pContainer, int nPage)
{
    // When pages 3 and 4 of five are deleted, the first index 3 is past the new last page 2, so 2
    // is sent.
    const int nLast = pContainer->GetPageCount() - 1;
    pView->SendMessage(kMsgBriefPaneRelayout, 0, std::min(nPage, nLast));
}

// A kind-28 entry of page flags: the header, the count, then each page with its old flag.
template <typename FnFlag>
void RecordPageFlags(CRichTextObj* pContainer, LONG nCode, const std::vector<int>& arrPages, FnFlag fnFlag)
{
    // Must run before the flags are changed, because fnFlag reads each page's present value and
    // that is what undo needs. Hide and Protect share it, told apart by nCode.
    CUndoRedo* pJournal = rich_text_pages::JournalOf(pContainer);
    if (pJournal == nullptr)
        return;
    // The switch is scoped to this function, so the journal is on the container's kind for the
    // whole record, commit included.
    rich_text_pages::CCurrentKindSwitch kind(pJournal, pContainer->GetKind());
    pJournal->BeginRecord(kUndoKindPageProperties);
    CEasyFile* pFile = pJournal->GetCurrentFile();
    pFile->WriteLong(pContainer->GetCurPageIndex());
    pFile->WriteLong(pContainer->GetObjectId());
    pFile->WriteLong(nCode);
    pFile->WriteLong(static_cast<LONG>(arrPages.size()));
    for (int nPage : arrPages) {
        pFile->WriteLong(nPage);
        pFile->WriteLong(fnFlag(nPage));
    }
    pJournal->CommitRecord();
}

// Gives an empty name for a missing page and for a page without a design record.
CString DesignNameOf(const CPageInfo* pPage)
{
    const SXMASTERDESIGN* pDesign = pPage != nullptr ? pPage->GetDesignRecord() : nullptr;
    return pDesign != nullptr ? CString(pDesign->szName) : CString();
}

// The comparison is exact, with case, and runs over every master page. The pair being renamed is
// included, so its present name also counts as used.
BOOL IsMasterNameUsed(CRichTextObj* pMasters, const CString& strName)
{
    for (int i = 0; i < pMasters->GetPageCount(); ++i) {
        if (DesignNameOf(pMasters->GetPage(i)) == strName)
            return TRUE;
    }
    return FALSE;
}

void SetDesignName(CPageInfo* pPage, const CString& strName)
{
    SXMASTERDESIGN* pDesign = pPage != nullptr ? pPage->GetDesignRecord() : nullptr;
    if (pDesign == nullptr)
        return;
    // Clearing the whole array first leaves no tail of a longer old name and supplies the
    // terminator, which the copy below does not write.
    std::fill(std::begin(pDesign->szName), std::end(pDesign->szName), u'\0');
    // One unit is kept back for that terminator; a longer name is cut.
    const int nLength = std::min(strName.GetLength(), kDesignNameUnits - 1);
    std::copy(strName.GetString(), strName.GetString() + nLength, pDesign->szName);
}

// Stores the names the pair has now, so it must be called before SetDesignName. The entry holds
// the pair's number, not a page index.
void RecordPairNames(CRichTextObj* pMasters, int nPair)
{
    CUndoRedo* pJournal = rich_text_pages::JournalOf(pMasters);
    if (pJournal == nullptr)
        return;
    rich_text_pages::CCurrentKindSwitch kind(pJournal, pMasters->GetKind());
    pJournal->BeginRecord(kUndoKindPageProperties);
    CEasyFile* pFile = pJournal->GetCurrentFile();
    pFile->WriteLong(pMasters->GetCurPageIndex());
    pFile->WriteLong(pMasters->GetObjectId());
    pFile->WriteLong(kPageUndoDesignNames);
    pFile->WriteLong(nPair);
    // Pair 2 is pages 4 and 5. A page that does not exist writes no string.
    for (int nPage : {2 * nPair, 2 * nPair + 1}) {
        if (const CPageInfo* pPage = pMasters->GetPage(nPage))
            pFile->WriteStringW(DesignNameOf(pPage).GetString());
    }
    pJournal->CommitRecord();
}

} // namespace qlview_slide_pages

// Works on slides and, failing that, on slide masters; the container decides what a new page means
// there.
void CQLView::OnNewSlide()
{
    using namespace qlview_slide_pages;
    CRichTextObj* pContainer = CurrentContainerOfKind(this, kContainerSlides);
    if (pContainer == nullptr)
        pContainer = CurrentContainerOfKind(this, kContainerSlideMasters);
    if (pContainer == nullptr || pContainer->GetPageCount() == 0)
        return;
    // The clamp needs at least one page to have a valid range, which the return above guarantees.
    // It also pulls a stale focused or current index back inside the container.
    const int nPosition = std::clamp(InsertPosition(this, pContainer), 0, pContainer->GetPageCount() - 1);
    pContainer->InsertNewPage(nPosition);
    // Sends the current page as it stands after the insertion, not the position asked for.
    SendMessage(kMsgBriefPaneRelayout, 0, pContainer->GetCurPageIndex());
    // When the option is on, the layout pane is opened through the main frame's own command.
    if (GetSlidePanData()->IsShowLayoutOnNewSlide()) {
        if (CWnd* pMain = AfxGetMainWnd())
            pMain->SendMessage(WM_COMMAND, kCmdSlideLayoutPane, 0);
    }
    ::HideCaret(m_hWnd);
    MarkDocumentModified();
}

void CQLView::OnNewMasterPair()
{
    using namespace qlview_slide_pages;
    CRichTextObj* pMasters = CurrentContainerOfKind(this, kContainerSlideMasters);
    if (pMasters == nullptr || pMasters->GetPageCount() == 0)
        return;
    // The position may be either page of a pair; it is passed on without rounding.
    const int nPosition = std::clamp(InsertPosition(this, pMasters), 0, pMasters->GetPageCount() - 1);
    pMasters->InsertMasterPair(nPosition);
    SendMessage(kMsgBriefPaneRelayout, 0, pMasters->GetCurPageIndex());
    MarkDocumentModified();
}

void CQLView::OnDeleteSlides()
{
    using namespace qlview_slide_pages;
    CRichTextObj* pSlides = CurrentContainerOfKind(this, kContainerSlides);
    // A single slide cannot be deleted, so the command stops before it touches the selection or
    // the journal.
    if (pSlides == nullptr || pSlides->GetPageCount() <= 1)
        return;
    const std::vector<int> arrPages = PagesToActOn(this, pSlides);
    if (arrPages.empty())
        return;
    // Notes pages run parallel to the slides by index, so each deleted slide takes the notes page
    // of the same index with it.
    CRichTextObj* pNotes = rich_text_pages::SiblingContainer(pSlides, kContainerNotesPages);
    m_selectTool.DeselectAll();
    {
        // One group covers both containers, so a single undo brings back slides and notes
        // together.
        rich_text_pages::CUndoGroupScope group(rich_text_pages::JournalOf(pSlides));
        // Runs from the last page to the first so that the remaining indexes stay valid. With
        // pages 1 and 3, deleting 1 first would move the old page 3 to index 2. This relies on the
        // selection being in ascending order.
        for (auto it = arrPages.rbegin(); it != arrPages.rend(); ++it) {
            // The container keeps its last slide, and that slide its notes page.
            if (pSlides->DeletePage(*it) != 0 && pNotes != nullptr && *it < pNotes->GetPageCount())
                pNotes->DeletePage(*it);
        }
    }
    pSlides->GetBackgroundCache().Invalidate();
    SendPagesChanged(this, pSlides, arrPages.front());
    MarkDocumentModified();
    Invalidate(/*bErase=*/FALSE);
}

void CQLView::OnDeleteMasterPairs()
{
    using namespace qlview_slide_pages;
    CRichTextObj* pMasters = CurrentContainerOfKind(this, kContainerSlideMasters);
    // Two pages are one pair, and the last pair has to stay.
    if (pMasters == nullptr || pMasters->GetPageCount() <= 2)
        return;
    std::vector<int> arrPages = PagesToActOn(this, pMasters);
    // A title master stands for its pair.
    for (int& nPage : arrPages)
        nPage -= nPage % 2;
    // Rounding can produce duplicates, and a repeated index would delete a further pair. Pages {2,
    // 3, 5} become {2, 2, 4} and then {2, 4}.
    std::sort(arrPages.begin(), arrPages.end());
    arrPages.erase(std::unique(arrPages.begin(), arrPages.end()), arrPages.end());
    if (arrPages.empty())
        return;
    m_selectTool.DeselectAll();
    {
        rich_text_pages::CUndoGroupScope group(rich_text_pages::JournalOf(pMasters));
        // Last pair first, for the same reason as with slides: removing a pair moves the later
        // ones down by two.
        for (auto it = arrPages.rbegin(); it != arrPages.rend(); ++it)
            pMasters->DeleteMasterPair(*it);
    }
    pMasters->GetBackgroundCache().Invalidate();
    SendPagesChanged(this, pMasters, arrPages.front());
    MarkDocumentModified();
    Invalidate(/*bErase=*/FALSE);
}

void CQLView::OnHideSlides()
{
    using namespace qlview_slide_pages;
    CRichTextObj* pSlides = CurrentContainerOfKind(this, kContainerSlides);
    if (pSlides == nullptr)
        return;
    const std::vector<int> arrPages = PagesToActOn(this, pSlides);
    if (arrPages.empty())
        return;
    // Pages are shown again only when all of them are hidden. A mixed selection is hidden as a
    // whole, so a second use of the command then shows every one.
    const BOOL bAllHidden =
        std::all_of(arrPages.begin(), arrPages.end(), [pSlides](int nPage) { return pSlides->IsPageHidden(nPage) != FALSE; });
    // Old flags go into the journal before the loop below overwrites them, stored as the
    // transition flag's value or 0.
    RecordPageFlags(pSlides, kPageUndoHiddenFlags, arrPages, [pSlides](int nPage) {
        return pSlides->IsPageHidden(nPage) ? static_cast<LONG>(kTransFlagHiddenSlide) : 0;
    });
    for (int nPage : arrPages)
        pSlides->SetPageHidden(nPage, !bAllHidden);
    MarkDocumentModified();
    RefreshPageFlags();
}

void CQLView::OnProtectMasters()
{
    using namespace qlview_slide_pages;
    CRichTextObj* pMasters = CurrentContainerOfKind(this, kContainerSlideMasters);
    if (pMasters == nullptr)
        return;
    // Pages are taken as selected, without completing pairs, so one page of a pair can be
    // protected by itself.
    const std::vector<int> arrPages = PagesToActOn(this, pMasters);
    if (arrPages.empty())
        return;
    // The same toggle rule as for hiding: protection comes off only when every page has it;
    // otherwise all get it.
    const BOOL bAllProtected = std::all_of(arrPages.begin(), arrPages.end(),
                                           [pMasters](int nPage) { return pMasters->IsMasterProtected(nPage) != 0; });
    // Keeps each page's full protection value rather than a yes or no, again before it is changed.
    RecordPageFlags(pMasters, kPageUndoMasterProtection, arrPages,
                    [pMasters](int nPage) { return static_cast<LONG>(pMasters->IsMasterProtected(nPage)); });
    for (int nPage : arrPages)
        pMasters->SetMasterProtected(nPage, bAllProtected ? 0 : 1);
    MarkDocumentModified();
    RefreshPageFlags();
}

// Refreshes what shows the flags after Hide, Protect and Rename. A visible navigation pane is told
// to update its list, and nothing else is redrawn; without the pane, the sorter's items and the
// view are.
void CQLView::RefreshPageFlags()
{
    if (IsBriefBarVisible()) {
        if (CPageGroupCtrl* pList = GetPageGroupCtrl())
            pList->SendMessage(kMsgPageGroupPagesChanged, 0, 0);
        return;
    }
    if (GetViewMode() == kPageViewModeBrowse)
        m_pageBrowse.RedrawItems();
    Invalidate(/*bErase=*/FALSE);
}

void CQLView::OnRenameMasterPair()
{
    using namespace qlview_slide_pages;
    CRichTextObj* pMasters = CurrentContainerOfKind(this, kContainerSlideMasters);
    // The pair to rename is the one under the page list's focus, so without that focus there is no
    // target.
    if (pMasters == nullptr || !IsPageListFocusedInFrame())
        return;
    const int nIndex = GetFocusedListPage();
    CPageInfo* pPage = pMasters->GetPage(nIndex);
    if (pPage == nullptr)
        return;
    // The prompt starts from the present name. The same string is used on each round, so after a
    // refusal the user edits the rejected name instead of starting over.
    CString strName = DesignNameOf(pPage);
    for (;;) {
        if (!GetSlideCommandDialogs()->AskMasterName(this, &strName))
            return;
        if (!IsMasterNameUsed(pMasters, strName))
            break;
        CString strFormat;
        strFormat.LoadString(kIdsMasterNameInUse);
        CString strMessage;
        strMessage.Format(strFormat.GetString(), strName.GetString());
        AfxMessageBox(strMessage, MB_OK | MB_ICONINFORMATION);
    }
    // Either page of the pair can be focused: index 5 gives pair 2, hence pages 4 and 5.
    const int nPair = nIndex / 2;
    // The old names are recorded only once a name has been accepted, so a cancelled prompt leaves
    // no undo entry.
    RecordPairNames(pMasters, nPair);
    // Both pages of a pair carry the name and must stay equal, whichever one was focused.
    SetDesignName(pMasters->GetPage(2 * nPair), strName);
    SetDesignName(pMasters->GetPage(2 * nPair + 1), strName);
    MarkDocumentModified();
    RefreshPageFlags();
}
