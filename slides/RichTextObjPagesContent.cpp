// The default pages of a new container, new master pairs, and what fills new and copied
// pages for now.

#include <algorithm>
#include <iterator>
#include <memory>

#include "framework/EasyFile.h"
#include "platform/base/Exception.h"
#include "platform/base/MemFile.h"
#include "platform/base/String.h"
#include "slides/RichTextObj.h"
#include "slides/RichTextObjPagesSupport.h"

namespace rich_text_pages_content {

// The master page the first slide of a new document starts from.
constexpr int kFirstSlideMasterPage = 1;

void GiveDesignRecord(CPageInfo* pPage, LONG nMasterType, UINT nNameId)
{
    SXMASTERDESIGN design;
    design.Reset();
    design.nMasterType = nMasterType;
    CString strName;
    strName.LoadString(nNameId);
    std::fill(std::begin(design.szName), std::end(design.szName), u'\0');
    for (int i = 0; i < kDesignNameUnits - 1 && i < strName.GetLength(); ++i)
        design.szName[i] = strName[i];
    pPage->SetDesignRecord(&design);
    // The page shows the design's first scheme.
    if (design.nSchemeCount > 0)
        pPage->SetColorScheme(design.schemes[0]);
}

} // namespace rich_text_pages_content

void CRichTextObj::InitNewContent()
{
    using namespace rich_text_pages_content;
    rich_text_pages::CRecordingPause pause(rich_text_pages::JournalOf(this));
    InsertEmptyPage(-1);
    switch (m_nKind) {
    case kContainerSlides: {
        InitSlideFromMaster(kFirstSlideMasterPage, 0);
        CString strTitle;
        strTitle.LoadString(IDS_UNNAMED_PAGE_GROUP);
        GetPage(0)->SetGroupStart(TRUE);
        GetPage(0)->SetGroupName(strTitle.GetString());
        break;
    }
    case kContainerSlideMasters:
        InsertEmptyPage(0);
        CreateDesignPair(0);
        GiveDesignRecord(GetPage(0), kMasterTypeSlide, IDS_DEFAULT_DESIGN_TEMPLATE);
        GiveDesignRecord(GetPage(1), kMasterTypeTitle, IDS_DEFAULT_DESIGN_TEMPLATE);
        break;
    case kContainerNotesMasters:
        // FIXME: the placeholders-and-layouts work puts the notes master's placeholders (kinds
        // 5, 7, 10, 9, 6, 8) on the page.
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
        // FIXME: the placeholders-and-layouts work puts the handout master's placeholders
        // (kinds 5, 7, 6, 8) on the page.
        break;
    case kContainerNotesPages:
        InitNotesPage(0);
        break;
    default:
        break;
    }
}

void CRichTextObj::CreateDesignPair(int nIndex)
{
    using namespace rich_text_pages_content;
    rich_text_pages::CRecordingPause pause(rich_text_pages::JournalOf(this));
    CPageInfo* pFirst = GetPage(nIndex);
    CPageInfo* pSecond = GetPage(nIndex + 1);
    if (pFirst == nullptr || pSecond == nullptr)
        return;
    // FIXME: the placeholders-and-layouts work restores the placeholders 1, 3, 7, 6, 8 and 1,
    // 18, 7, 6, 8 here, and the colour-scheme work gives the design its default schemes.
    GiveDesignRecord(pFirst, kMasterTypeSlide, IDS_DEFAULT_DESIGN_NAME);
    GiveDesignRecord(pSecond, kMasterTypeTitle, IDS_DEFAULT_DESIGN_NAME);
    UpdatePaneData(-1);
    ShowPageNumber(FALSE);
    ShowFooter(FALSE);
    ShowHeader(FALSE);
    ShowDate(FALSE);
}

int CRichTextObj::InitSlideFromMaster(int nMasterPage, int nSlide)
{
    // FIXME: the placeholders-and-layouts work fills the slide with the master's placeholders
    // and layout; until then the slide stays empty and only takes its master.
    if (CPageInfo* pSlide = GetPage(nSlide))
        pSlide->SetMasterIndex(nMasterPage);
    return 0;
}

int CRichTextObj::InitNotesPage(int nPage)
{
    if (m_nKind != kContainerNotesPages)
        return 1;
    // FIXME: the placeholders-and-layouts work copies the notes master's slide image and
    // notes body onto the page; until then the notes page stays empty.
    (void)nPage;
    return 0;
}

int CRichTextObj::CopyPageContent(int nDestination, int nSource, CRichTextObj* pSource)
{
    // FIXME: the page-copy work copies animation items, associations and placeholders across
    // documents and records the copy (kind 257); until then the page record and its objects
    // go through the page transfer form.
    CRichTextObj* pFrom = pSource != nullptr ? pSource : this;
    if (pFrom->GetPage(nSource) == nullptr || GetPage(nDestination) == nullptr)
        AfxThrowInvalidArgException();
    CMemFile memory;
    CEasyFile file(&memory);
    pFrom->WritePageToStream(&file, nSource);
    memory.SeekToBegin();
    std::unique_ptr<CPageInfo> pCopy = ReadPageFromStream(&file);
    file.Detach();
    pCopy->SetPageId(GetPage(nDestination)->GetPageId());
    RemovePageAt(nDestination).reset();
    InsertPageAt(nDestination, std::move(pCopy));
    return 1;
}
