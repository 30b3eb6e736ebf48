// The master a slide uses, master protection, design names, hidden slides and the small page
// entries that go with them.

#include <algorithm>
#include <cstring>
#include <vector>

#include "animation/AnimationPathManager.h"
#include "framework/AssertFailed.h"
#include "framework/DrawingContext.h"
#include "framework/EasyFile.h"
#include "framework/IntArray.h"
#include "platform/base/Exception.h"
#include "platform/base/MessageBox.h"
#include "platform/base/String.h"
#include "slides/RichTextObj.h"
#include "slides/RichTextObjPagesSupport.h"
#include "slides/SlidePanData.h"
#include "view/QLView.h"

namespace rich_text_pages_masters {

// Finds the master a slide uses, keeps protection and design names equal on the two pages of a
// master pair, and refreshes the task pane for the current page. Pair n is master pages 2n and 2n
// + 1, and the code moves between pair and page numbers by that rule alone. A slide's stored
// master index is read through GetMasterIndexOfSlide, which limits it to existing pages, both for
// the pane and for collecting masters. The undo entries written here begin with a page number and
// the container's id, and are skipped when there is no journal.
constexpr int kMakeDesignNameUniqueContractLine = 4045;
// "配色方案%d"
constexpr UINT IDS_SCHEME_NAME_FORMAT = 1898;

// The other page of the same pair: 2 gives 3, and 3 gives 2.
int PairPartner(int nMaster)
{
    return nMaster % 2 != 0 ? nMaster - 1 : nMaster + 1;
}

bool Contains(const CIntArray& arr, int nValue)
{
    for (int i = 0; i < arr.GetSize(); ++i) {
        if (arr[i] == nValue)
            return true;
    }
    return false;
}

void SetDesignName(SXMASTERDESIGN* pDesign, const CString& strName)
{
    // Clearing the whole field first and copying at most kDesignNameUnits - 1 units keeps the name
    // terminated and leaves nothing of a longer old name behind. The copy length is in bytes,
    // hence the factor.
    std::memset(pDesign->szName, 0, sizeof(pDesign->szName));
    const int nLength = std::min(strName.GetLength(), kDesignNameUnits - 1);
    std::memcpy(pDesign->szName, strName.GetString(), static_cast<size_t>(nLength) * sizeof(WCHAR));
}

// The file name without its folder and extension.
CString FileTitleOf(const CString& strPath)
{
    // The later of the two separators counts. With neither in the path the result is -1, and Mid
    // then starts at 0 and takes the whole string.
    const int nSlash = std::max(strPath.ReverseFind(u'/'), strPath.ReverseFind(u'\\'));
    CString strName = strPath.Mid(nSlash + 1);
    const int nDot = strName.ReverseFind(u'.');
    // Only the last extension goes, so "plan.v2.pot" gives "plan.v2". A name whose only dot is its
    // first character is kept whole.
    return nDot > 0 ? strName.Left(nDot) : strName;
}

// The walk over the ascending numbers of the same design: an entry equal to j raises it, one
// equal to j + 1 is passed over, any other ends the walk.
int FindFreeDesignNumber(const std::vector<int>& arrNumbers)
{
    // For 0, 1, 3 the walk raises j to 2, passes over 3 and returns 2. For a single 1 it passes
    // over it and returns 0. The numbers must be sorted, or the walk may end too early.
    int j = 0;
    for (int nNumber : arrNumbers) {
        if (nNumber == j)
            ++j;
        else if (nNumber != j + 1)
            break;
    }
    return j;
}

// The master whose schemes the pane lists: on the slide masters the page itself, elsewhere the
// master of the slide with the page's index.
const CPageInfo* PaneMasterPage(CRichTextObj* pContainer, int nPage)
{
    if (pContainer->GetKind() == kContainerSlideMasters)
        return pContainer->GetPage(nPage);
    CRichTextObj* pSlides = rich_text_pages::SiblingContainer(pContainer, kContainerSlides);
    CRichTextObj* pMasters = rich_text_pages::SiblingContainer(pContainer, kContainerSlideMasters);
    // A null result makes FillPaneSchemes leave the list empty.
    if (pSlides == nullptr || pMasters == nullptr)
        return nullptr;
    // GetMasterIndexOfSlide limits the slide number, so a page index past the last slide lists the
    // schemes of the last slide's master.
    return pMasters->GetPage(pSlides->GetMasterIndexOfSlide(nPage));
}

// The pane's scheme list becomes the schemes of the master's design, named 1898 with their
// index.
void FillPaneSchemes(CSlidePanData& pane, const CPageInfo* pMaster)
{
    // Cleared before the record is looked for, so that a page without a design does not go on
    // showing the schemes of the previous one.
    pane.ClearSchemes();
    const SXMASTERDESIGN* pDesign = pMaster != nullptr ? pMaster->GetDesignRecord() : nullptr;
    if (pDesign == nullptr)
        return;
    CString strFormat;
    strFormat.LoadString(IDS_SCHEME_NAME_FORMAT);
    // Whatever count the record holds, the loop stays between 0 and kMaxColorSchemes entries.
    const int nCount = std::clamp<int>(pDesign->nSchemeCount, 0, kMaxColorSchemes);
    for (int i = 0; i < nCount; ++i) {
        CString strName;
        strName.Format(strFormat, i);
        pane.AddScheme(strName, pDesign->schemes[i]);
    }
}

} // namespace rich_text_pages_masters

// Sorts ascending in place. Duplicates stay, and an empty array is left as it is.
void SortIntArray(CIntArray* pArray)
{
    if (pArray == nullptr)
        return;
    std::sort(pArray->GetData(), pArray->GetData() + pArray->GetSize());
}

// Limits both the slide number and the master number it stores. With three slides and four master
// pages, slide 7 is read as slide 2, and a stored 9 comes back as 3. A container of another kind
// or without pages gives -1, which callers must not take for a page.
int CRichTextObj::GetMasterIndexOfSlide(int nSlide)
{
    if (m_nKind != kContainerSlides || GetPageCount() == 0)
        return -1;
    const CPageInfo* pSlide = GetPage(std::clamp(nSlide, 0, GetPageCount() - 1));
    CRichTextObj* pMasters = rich_text_pages::SiblingContainer(this, kContainerSlideMasters);
    const int nMasterPages = pMasters != nullptr ? pMasters->GetPageCount() : 0;
    // The inner maximum keeps the upper bound from falling below 0 when there are no masters, as
    // std::clamp needs ordered bounds. The result is then 0.
    return std::clamp(static_cast<int>(pSlide->GetMasterIndex()), 0, std::max(0, nMasterPages - 1));
}

// Adds to pOut the master of each listed slide together with its pair partner, in the order they
// are first met. Pages already in pOut, also from before the call, are not added again: slides on
// masters 3 and 2 give just 3 and 2. The return value is the input list, not the result.
CIntArray* CRichTextObj::CollectMastersOfSlides(CIntArray* pOut, CIntArray* pSlides)
{
    if (m_nKind != kContainerSlides || pOut == nullptr || pSlides == nullptr)
        return pSlides;
    for (int i = 0; i < pSlides->GetSize(); ++i) {
        const int nMaster = GetMasterIndexOfSlide((*pSlides)[i]);
        for (int nPage : {nMaster, rich_text_pages_masters::PairPartner(nMaster)}) {
            if (!rich_text_pages_masters::Contains(*pOut, nPage))
                pOut->Add(nPage);
        }
    }
    return pSlides;
}

// Reads the flag of the named page alone, which is enough because SetMasterProtected writes it to
// both pages of the pair. A missing page or record counts as not protected.
int CRichTextObj::IsMasterProtected(int nMaster)
{
    if (m_nKind != kContainerSlideMasters)
        return 0;
    const CPageInfo* pPage = GetPage(nMaster);
    const SXMASTERDESIGN* pDesign = pPage != nullptr ? pPage->GetDesignRecord() : nullptr;
    return pDesign != nullptr ? pDesign->nProtected : 0;
}

void CRichTextObj::SetMasterProtected(int nMaster, int nValue)
{
    if (m_nKind != kContainerSlideMasters || nMaster < 0)
        return;
    // Rounds down to the even page of the pair, so 5 sets pages 4 and 5. Negative numbers are
    // turned away above because their remainder would break this.
    const int nFirst = nMaster - nMaster % 2;
    for (int nPage : {nFirst, nFirst + 1}) {
        CPageInfo* pPage = GetPage(nPage);
        if (pPage != nullptr && pPage->GetDesignRecord() != nullptr)
            pPage->GetDesignRecord()->nProtected = nValue;
    }
}

// Gives the pair a number when another pair has the same name apart from the number prefix. Pairs
// are compared by the record of their first page, and the new number goes to both pages. If no
// other pair shares the name, nothing is changed or recorded.
void CRichTextObj::MakeDesignNameUnique(int nPair)
{
    using namespace rich_text_pages_masters;
    if (m_nKind != kContainerSlideMasters) {
        AssertFailed(kAssertLevelFatal, kAssertFailedFormat, u"XRichTextObj", kMakeDesignNameUniqueContractLine);
        return;
    }
    const CPageInfo* pFirst = GetPage(2 * nPair);
    if (nPair < 0 || pFirst == nullptr || pFirst->GetDesignRecord() == nullptr)
        return;
    std::vector<int> arrNumbers;
    for (int q = 0; 2 * q < GetPageCount(); ++q) {
        const SXMASTERDESIGN* pOther = GetPage(2 * q)->GetDesignRecord();
        // The pair itself is left out, since it would match its own name and always look like a
        // duplicate.
        if (q != nPair && pOther != nullptr && SameNameIgnoringNumberPrefix(pOther, pFirst->GetDesignRecord()))
            arrNumbers.push_back(GetNumberedNamePrefix(pOther));
    }
    if (arrNumbers.empty())
        return;
    // FindFreeDesignNumber depends on ascending order, and the numbers were collected in page
    // order.
    std::sort(arrNumbers.begin(), arrNumbers.end());
    const int nNumber = FindFreeDesignNumber(arrNumbers);
    if (CUndoRedo* pJournal = rich_text_pages::JournalOf(this)) {
        pJournal->BeginRecord(kUndoKindPageProperties);
        CEasyFile* pFile = pJournal->GetCurrentFile();
        pFile->WriteLong(GetCurPageIndex());
        pFile->WriteLong(GetObjectId());
        pFile->WriteLong(kPageUndoDesignNames);
        pFile->WriteLong(nPair);
        // Writes the old names, so the entry must be finished before the loop below renames the
        // pages.
        WriteDesignNamesOfPair(pFile, nPair);
        pJournal->CommitRecord();
    }
    for (int nPage : {2 * nPair, 2 * nPair + 1}) {
        if (CPageInfo* pPage = GetPage(nPage))
            SetNumberedName(pPage->GetDesignRecord(), nNumber);
    }
}

// A missing page writes nothing, and a page without a design record writes an empty string.
// ReadDesignNamesOfPair follows the same rule, so the strings match their pages as long as the
// same pages exist.
void CRichTextObj::WriteDesignNamesOfPair(CEasyFile* pFile, int nPair)
{
    for (int nPage : {2 * nPair, 2 * nPair + 1}) {
        const CPageInfo* pPage = GetPage(nPage);
        if (pPage == nullptr)
            continue;
        const SXMASTERDESIGN* pDesign = pPage->GetDesignRecord();
        pFile->WriteStringW(pDesign != nullptr ? pDesign->szName : u"");
    }
}

// Puts back the names WriteDesignNamesOfPair stored. When pMirror is given, each current name is
// written there before it is replaced, so that file ends up with the names needed to reverse this
// step.
void CRichTextObj::ReadDesignNamesOfPair(CEasyFile* pFile, int nPair, CEasyFile* pMirror)
{
    for (int nPage : {2 * nPair, 2 * nPair + 1}) {
        CPageInfo* pPage = GetPage(nPage);
        if (pPage == nullptr)
            continue;
        SXMASTERDESIGN* pDesign = pPage->GetDesignRecord();
        if (pMirror != nullptr)
            pMirror->WriteStringW(pDesign != nullptr ? pDesign->szName : u"");
        WCHAR szName[kDesignNameUnits] = {};
        // Read even when the page has no record to put it in; otherwise the next page would get
        // the wrong string.
        ReadStringIntoField(pFile, szName, kDesignNameUnits);
        if (pDesign != nullptr)
            rich_text_pages_masters::SetDesignName(pDesign, CString(szName));
    }
}

// Names the first pair after the template file; other pairs are not touched. When the path has not
// changed, the name is replaced only while page 0 still has the default from
// IDS_DEFAULT_DESIGN_TEMPLATE.
void CRichTextObj::SetDesignNameFromPath(const CString& strPath, BOOL bPathChanged)
{
    if (m_nKind != kContainerSlideMasters)
        return;
    CPageInfo* pFirst = GetPage(0);
    SXMASTERDESIGN* pDesign = pFirst != nullptr ? pFirst->GetDesignRecord() : nullptr;
    if (pDesign == nullptr)
        return;
    CString strDefault;
    strDefault.LoadString(IDS_DEFAULT_DESIGN_TEMPLATE);
    // A name the author chose stays unless the save gives the template its path.
    if (!bPathChanged && CString(pDesign->szName) != strDefault)
        return;
    const CString strName = rich_text_pages_masters::FileTitleOf(strPath);
    rich_text_pages_masters::SetDesignName(pDesign, strName);
    if (CPageInfo* pSecond = GetPage(1); pSecond != nullptr && pSecond->GetDesignRecord() != nullptr)
        rich_text_pages_masters::SetDesignName(pSecond->GetDesignRecord(), strName);
}

void CRichTextObj::InvalidateView()
{
    if (m_pView != nullptr)
        m_pView->InvalidateView();
}

// Brings the task pane in line with a page: transition, colour schemes, animation list. The
// argument -1 stands for the current page, with a negative current page taken as 0. Any other
// value shows the message box first and is then used as the page number.
void CRichTextObj::UpdatePaneData(int nPage)
{
    if (nPage == -1)
        nPage = std::max(0, GetCurPageIndex());
    else
        AfxMessageBox(u"Error in CRichTextObj::UpdatePaneData", MB_OK);
    // The motion path editor of the editing view shows the paths of the page now current.
    auto* pView = dynamic_cast<CQLView*>(GetActivePageView());
    if (CAnimationPathManager* pPaths = pView != nullptr ? pView->GetAnimationPathManager() : nullptr)
        pPaths->ReloadPaths();
    // A page outside the list ends the update here, with the pane's contents left as they were.
    const CPageInfo* pPage = nPage >= 0 && nPage < GetPageCount() ? GetPage(nPage) : nullptr;
    if (pPage == nullptr)
        return;
    CSlidePanData* pPane = GetSlidePanData();
    pPane->SetTransition(pPage->GetTransition());
    rich_text_pages_masters::FillPaneSchemes(*pPane, rich_text_pages_masters::PaneMasterPage(this, nPage));
    const std::vector<PageBuild*>* pItems = &pPage->GetAnimationItems();
    // The selection refers to the list the pane still holds, so it is dropped before another list
    // is set. The comparison is by address: a refresh for the same page's list keeps the
    // selection.
    if (pPane->GetAnimationList() != pItems)
        (void)pPane->SelectAnimationItem(-1, 0);
    pPane->SetAnimationList(pItems);
    pPane->RefreshTaskPane();
}


// A missing page throws instead of counting as visible, so callers must pass an existing index.
BOOL CRichTextObj::IsPageHidden(int nPage)
{
    const CPageInfo* pPage = GetPage(nPage);
    if (pPage == nullptr)
        AfxThrowInvalidArgException();
    return pPage->IsHidden();
}

// Writes no undo entry itself; a caller that wants the change to be undoable has to record it.
void CRichTextObj::SetPageHidden(int nPage, BOOL bHidden)
{
    CPageInfo* pPage = GetPage(nPage);
    if (pPage == nullptr)
        AfxThrowInvalidArgException();
    pPage->SetHidden(bHidden);
}

// The entry ends with the number of pasted pages and their indexes in the order given. An empty
// list is turned away first, because the entry starts with the first element.
void CRichTextObj::RecordPastedPages(const CIntArray& arrPages)
{
    CUndoRedo* pJournal = rich_text_pages::JournalOf(this);
    if (pJournal == nullptr || arrPages.GetSize() == 0)
        return;
    pJournal->BeginRecord(kUndoKindPageProperties);
    CEasyFile* pFile = pJournal->GetCurrentFile();
    pFile->WriteLong(arrPages[0]);
    pFile->WriteLong(GetObjectId());
    pFile->WriteLong(kPageUndoPagesPasted);
    pFile->WriteLong(arrPages.GetSize());
    for (int i = 0; i < arrPages.GetSize(); ++i)
        pFile->WriteLong(arrPages[i]);
    pJournal->CommitRecord();
}

// Stores the page as it is at the time of the call, so it has to run before the change it is meant
// to cover. The page is checked ahead of the journal, which means a bad index throws even when
// nothing would be recorded.
void CRichTextObj::RecordPageSnapshot(int nPage)
{
    CPageInfo* pPage = GetPage(nPage);
    if (pPage == nullptr)
        AfxThrowInvalidArgException();
    CUndoRedo* pJournal = rich_text_pages::JournalOf(this);
    if (pJournal == nullptr)
        return;
    pJournal->BeginRecord(kUndoKindPageRecords);
    CEasyFile* pFile = pJournal->GetCurrentFile();
    pFile->WriteLong(nPage);
    pFile->WriteLong(GetObjectId());
    pFile->WriteLong(nPage);
    pFile->WriteLong(nPage + 1);
    // The page, its animation items and its associations go into the same file one after another
    // with nothing between them, so a reader has to take them in this order.
    pPage->SaveToStream(pFile, GetDocData());
    pPage->SaveAnimationItems(pFile);
    pPage->SaveAssociations(pFile);
    pJournal->CommitRecord();
}
