// The default pages of a new container, new master pairs, and new slides and notes pages
// filled from their masters.

#include <algorithm>
#include <iterator>
#include <memory>

#include "framework/AssertFailed.h"
#include "framework/DocumentSite.h"
#include "framework/EasyFile.h"
#include "framework/ObjCreate.h"
#include "platform/base/Exception.h"
#include "platform/base/MemFile.h"
#include "platform/base/String.h"
#include "slides/PagePlaceholderText.h"
#include "slides/RichTextObj.h"
#include "slides/RichTextObjLayoutsSupport.h"
#include "slides/RichTextObjPagesSupport.h"
#include "slides/StandardColourSchemes.h"
#include "text/PlaceholderKinds.h"
#include "text/TextEditObj.h"
#include "text/XSlideImgObj.h"

namespace rich_text_pages_content {

// The master page the first slide of a new document starts from.
constexpr int kFirstSlideMasterPage = 1;
// Passed to the memory file in CopyMasterPlaceholder as its growth step.
constexpr UINT kObjectCopyGrowth = 1024;

// Builds a complete design record in a local variable and hands it to the page in one call, so a
// record the page had before is replaced rather than patched. CreateDesignPair and InitNewContent
// can therefore both call it for the same page, and the later name wins.
void GiveDesignRecord(CPageInfo* pPage, LONG nMasterType, UINT nNameId)
{
    SXMASTERDESIGN design;
    design.Reset();
    design.nMasterType = nMasterType;
    CString strName;
    strName.LoadString(nNameId);
    std::fill(std::begin(design.szName), std::end(design.szName), u'\0');
    // The limit leaves the last unit zero, so a longer resource string is cut and the name still
    // ends with a terminator.
    for (int i = 0; i < kDesignNameUnits - 1 && i < strName.GetLength(); ++i)
        design.szName[i] = strName[i];
    // The schemes have to be in the record before it goes to the page and before the count is read
    // below.
    FillStandardColourSchemes(&design);
    pPage->SetDesignRecord(&design);
    // The page shows the design's first scheme.
    if (design.nSchemeCount > 0)
        pPage->SetColorScheme(design.schemes[0]);
}

constexpr int kSlideMasterKinds[] = {1, 3, 7, 6, 8};
constexpr int kTitleMasterKinds[] = {1, 18, 7, 6, 8};
// InitNewContent also passes kinds 10 and 9 of this list to ClearPlaceholderDeleted.
constexpr int kNotesMasterKinds[] = {5, 7, 10, 9, 6, 8};
constexpr int kHandoutMasterKinds[] = {5, 7, 6, 8};

// The array is taken by reference so that N is deduced and lists of different lengths fit.
// Placeholders are restored in the order of the list.
template <size_t N>
void RestorePlaceholders(CRichTextObj* pContainer, int nPage, const int (&arrKinds)[N])
{
    for (int nKind : arrKinds)
        pContainer->RestoreMasterPlaceholder(nKind, nPage);
}

} // namespace rich_text_pages_content

// Gives a new container its starting page or pages. One empty page is inserted whatever the kind,
// so the branches can address page 0; kinds without a branch keep just that page. Recording is
// paused for the whole function, because default content is not an edit to take back.
void CRichTextObj::InitNewContent()
{
    using namespace rich_text_pages_content;
    rich_text_pages::CRecordingPause pause(rich_text_pages::JournalOf(this));
    InsertEmptyPage(-1);
    switch (m_nKind) {
    case kContainerSlides: {
        // Page 1 of the masters is the title master of the first pair. If the slide master
        // container or that page does not exist yet, the slide keeps the number but gets no
        // placeholders, so the masters should be filled first.
        InitSlideFromMaster(kFirstSlideMasterPage, 0);
        CString strTitle;
        strTitle.LoadString(IDS_UNNAMED_PAGE_GROUP);
        GetPage(0)->SetGroupStart(TRUE);
        GetPage(0)->SetGroupName(strTitle.GetString());
        break;
    }
    case kContainerSlideMasters:
        // CreateDesignPair returns without doing anything unless both pages of the pair exist, so
        // the second one is inserted before the call.
        InsertEmptyPage(0);
        CreateDesignPair(0);
        // These two calls replace the records CreateDesignPair has just given, to change the name.
        // SetDesignNameFromPath compares page 0's name with this same string to tell whether it is
        // still the default, so the two places must use the same resource.
        GiveDesignRecord(GetPage(0), kMasterTypeSlide, IDS_DEFAULT_DESIGN_TEMPLATE);
        GiveDesignRecord(GetPage(1), kMasterTypeTitle, IDS_DEFAULT_DESIGN_TEMPLATE);
        break;
    case kContainerNotesMasters:
        RestorePlaceholders(this, 0, kNotesMasterKinds);
        ClearPlaceholderDeleted(10);
        ClearPlaceholderDeleted(9);
        GiveDesignRecord(GetPage(0), kMasterTypeSlide, IDS_DEFAULT_DESIGN_NAME);
        ShowPageNumber(FALSE);
        ShowFooter(FALSE);
        ShowHeader(FALSE);
        ShowDate(FALSE);
        SetHiddenOnTitleSlide(FALSE);
        break;
    case kContainerHandoutMasters:
        RestorePlaceholders(this, 0, kHandoutMasterKinds);
        break;
    case kContainerNotesPages:
        InitNotesPage(0);
        break;
    default:
        break;
    }
}

// Fills two pages that already exist: nIndex becomes the slide master and nIndex + 1 the title
// master. The pair arithmetic elsewhere expects the slide master on the even page, so nIndex
// should be even; with 2, pages 2 and 3 are filled. If either page is missing, neither is touched.
void CRichTextObj::CreateDesignPair(int nIndex)
{
    using namespace rich_text_pages_content;
    rich_text_pages::CRecordingPause pause(rich_text_pages::JournalOf(this));
    CPageInfo* pFirst = GetPage(nIndex);
    CPageInfo* pSecond = GetPage(nIndex + 1);
    if (pFirst == nullptr || pSecond == nullptr)
        return;
    RestorePlaceholders(this, nIndex, kSlideMasterKinds);
    RestorePlaceholders(this, nIndex + 1, kTitleMasterKinds);
    GiveDesignRecord(pFirst, kMasterTypeSlide, IDS_DEFAULT_DESIGN_NAME);
    GiveDesignRecord(pSecond, kMasterTypeTitle, IDS_DEFAULT_DESIGN_NAME);
    // Comes after the design records, since the pane's scheme list is read from them.
    UpdatePaneData(-1);
    ShowPageNumber(FALSE);
    ShowFooter(FALSE);
    ShowHeader(FALSE);
    ShowDate(FALSE);
}


namespace rich_text_pages_content {

constexpr LPCWSTR kSourceName = u"XRichTextObj";
constexpr int kSlideNotEmptyContractLine = 1936;
constexpr int kNotesPageNotEmptyContractLine = 1842;

// A copy of the master's placeholder on the page: the master text's format and colour at its
// start over the whole text, marked as a placeholder, emptied when bEmpty.
CDrawableObj* CopyMasterPlaceholder(CRichTextObj* pTarget, CRichTextObj* pMasters, CDrawableObj* pModel, int nPage,
                                    BOOL bEmpty, BOOL bNotify)
{
    // The copy is made by writing the model out and reading it back as an object of the target, so
    // the master's own object stays as it is. The masters' document data goes along with the
    // write.
    CMemFile memory(kObjectCopyGrowth);
    pTarget->WriteObjectToMemFile(&memory, pModel, pMasters->GetDocData());
    // Writing leaves the position at the end; without the rewind the read would find nothing.
    memory.SeekToBegin();
    CDrawableObj* pCopy = pTarget->ReadObjectFromMemFile(&memory);
    if (pCopy == nullptr)
        return nullptr;
    pCopy->SetPageIndex(nPage);
    // An object without inner text skips this block and is inserted just as it was read.
    if (CTextEditObj* pText = CRichTextObj::GetInnerTextObject(pCopy)) {
        pText->SetPageIndex(nPage);
        rich_text_layouts::TakeFormatAtStart(pText, CRichTextObj::GetInnerTextObject(pModel));
        rich_text_layouts::MarkAsPlaceholderText(pCopy);
        if (bEmpty)
            rich_text_layouts::EmptyKeepingFirstParagraph(pText, bNotify);
    }
    // A refused copy still belongs to this function and must be destroyed here. After a successful
    // insert it must not be.
    if (!pTarget->InsertObject(pCopy)) {
        DestroyDrawableObject(pCopy);
        return nullptr;
    }
    return pCopy;
}

void ShowMasterItems(CRichTextObj* pContainer)
{
    pContainer->ShowPageNumber(TRUE);
    pContainer->ShowFooter(TRUE);
    pContainer->ShowHeader(TRUE);
    pContainer->ShowDate(TRUE);
}

} // namespace rich_text_pages_content

// Fills an empty slide from a master page: number, design record, placeholders, scheme and
// transition. The result is 0 on each path, also when the slide is missing or not empty, so
// callers can't learn from it whether anything was done.
int CRichTextObj::InitSlideFromMaster(int nMasterPage, int nSlide)
{
    using namespace rich_text_pages_content;
    CPageInfo* pSlide = GetPage(nSlide);
    if (pSlide == nullptr)
        return 0;
    // A slide that already has objects is refused, as the copies would come on top of them.
    if (pSlide->GetObjectCount() != 0) {
        AssertFailed(kAssertLevelFatal, kAssertFailedFormat, kSourceName, kSlideNotEmptyContractLine);
        return 0;
    }
    if (m_pView != nullptr)
        m_pView->DeselectAll();
    pSlide->SetMasterIndex(nMasterPage);
    pSlide->SetBackgroundFill(nullptr);
    CRichTextObj* pMasters = rich_text_pages::SiblingContainer(this, kContainerSlideMasters);
    // Without a master page the slide gets no placeholders, scheme or transition, but views, flags
    // and numbering are still brought up to date below.
    CPageInfo* pMaster = pMasters != nullptr ? pMasters->GetPage(nMasterPage) : nullptr;
    if (pMaster != nullptr) {
        if (pSlide->GetDesignRecord() != nullptr && pMaster->GetDesignRecord() != nullptr)
            pSlide->SetDesignRecord(pMaster->GetDesignRecord());
        // A copy of the list, so inserting objects during the loop can't disturb the iteration.
        const std::vector<CDrawableObj*> arrModels = pMaster->GetObjects();
        for (CDrawableObj* pModel : arrModels) {
            const int nKind = TextPlaceholderKind(pModel);
            if (nKind == kPlaceholderTitle || nKind == kPlaceholderKindBody || nKind == kPlaceholderKindSubtitle)
                CopyMasterPlaceholder(this, pMasters, pModel, nSlide, m_nKind == kContainerSlides, /*bNotify=*/TRUE);
        }
        pSlide->SetColorScheme(pMaster->GetColorScheme());
        pSlide->GetTransition() = pMaster->GetTransition();
    }
    if (CDocumentSite* pDoc = GetDocument())
        pDoc->UpdateViews(nullptr, kHintObjectChanged, this);
    ShowMasterItems(this);
    SetHiddenOnTitleSlide(FALSE);
    m_backgroundCache.Invalidate();
    RenumberPages();
    return 0;
}

// Fills an empty notes page from page 0 of the notes masters, whichever notes page it is. It
// returns 1 just for a container of another kind; a missing or non-empty page gives 0, the same as
// success.
int CRichTextObj::InitNotesPage(int nPage)
{
    using namespace rich_text_pages_content;
    if (m_nKind != kContainerNotesPages)
        return 1;
    CPageInfo* pPage = GetPage(nPage);
    if (pPage == nullptr)
        return 0;
    if (pPage->GetObjectCount() != 0) {
        AssertFailed(kAssertLevelFatal, kAssertFailedFormat, kSourceName, kNotesPageNotEmptyContractLine);
        return 0;
    }
    if (m_pView != nullptr)
        m_pView->DeselectAll();
    CRichTextObj* pMasters = rich_text_pages::SiblingContainer(this, kContainerNotesMasters);
    CPageInfo* pMaster = pMasters != nullptr ? pMasters->GetPage(0) : nullptr;
    if (pMaster != nullptr) {
        const std::vector<CDrawableObj*> arrModels = pMaster->GetObjects();
        for (CDrawableObj* pModel : arrModels) {
            // The slide image is recognised by its class and the notes text by its placeholder
            // kind. The text copy is emptied, while the image is copied with bEmpty off.
            const BOOL bImage = dynamic_cast<CXSlideImgObj*>(pModel) != nullptr;
            if (bImage || TextPlaceholderKind(pModel) == kPlaceholderKindNotes)
                CopyMasterPlaceholder(this, pMasters, pModel, nPage, !bImage, /*bNotify=*/FALSE);
        }
        pPage->SetColorScheme(pMaster->GetColorScheme());
    }
    if (CDocumentSite* pDoc = GetDocument())
        pDoc->UpdateViews(nullptr, kHintObjectChanged, this);
    ShowMasterItems(this);
    m_backgroundCache.Invalidate();
    RenumberPages();
    return 0;
}
