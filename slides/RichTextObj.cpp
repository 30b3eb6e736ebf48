/*
 * Acts as a container for one kind of page: it answers framework messages about its pages,
 * children and page size, and keeps the header and footer flags. The kind, set at creation,
 * selects the page setup and decides whether the object is a master, which the deletion marks
 * require. Document data comes from the container itself or else from its document, and either may
 * be absent, so callers check for null. One flag word holds show bits and deletion marks together,
 * and an item shows when its bit is set and its mark is clear.
 */
#include "slides/RichTextObj.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "framework/CmdObject.h"
#include "framework/DocData.h"
#include "framework/DocumentSite.h"
#include "framework/EasyFile.h"
#include "framework/ObjCreate.h"
#include "framework/PageSetupInfo.h"
#include "framework/TypeRegistration.h"
#include "framework/UnitMapper.h"
#include "platform/base/Array.h"
#include "platform/base/File.h"
#include "slides/TemplatePreviewBlock.h"

IMPLEMENT_DYNCREATE(CRichTextObj, CDrawableObj)
BIND_OBJECT_TYPE(CRichTextObj);

// Each entry's signature tag has to match its handler: l_l takes an LPARAM, l_w a WPARAM and l_v
// no argument, and each returns a LONG. A handler given the wrong tag would be called with the
// wrong arguments.
BEGIN_OBJECT_MESSAGE_MAP(CRichTextObj, CDrawableObj)
    ON_OBJECT_MESSAGE(kObjMsgCreate, kObjSig_l_l, OnCreateContainer)
    ON_OBJECT_MESSAGE(kObjMsgDestroy, kObjSig_l_v, OnDestroyContainer)
    ON_OBJECT_MESSAGE(kObjMsgActivate, kObjSig_l_v, OnActivateContainer)
    ON_OBJECT_MESSAGE(kObjMsgTakeChild, kObjSig_l_l, OnAddChild)
    ON_OBJECT_MESSAGE(kObjMsgCollectHits, kObjSig_l_w, OnCollectHitCandidates)
    ON_OBJECT_MESSAGE(kObjMsgRemoveChild, kObjSig_l_l, OnRemoveChild)
    ON_OBJECT_MESSAGE(kObjMsgPageDescription, kObjSig_l_w, OnPageDescription)
    ON_OBJECT_MESSAGE(kObjMsgIsPageContainer, kObjSig_l_v, OnIsPageContainer)
    ON_OBJECT_MESSAGE(kObjMsgGetBounds, kObjSig_l_l, OnGetPageRect)
    ON_OBJECT_MESSAGE(kObjMsgWritePreview, kObjSig_l_l, OnWritePreview)
    ON_OBJECT_MESSAGE(kObjMsgCurrentPage, kObjSig_l_v, OnCurrentPage)
    ON_OBJECT_MESSAGE(kObjMsgTextStatistics, kObjSig_l_w, OnTextStatistics)
    ON_OBJECT_MESSAGE(kObjMsgSetCurrentPage, kObjSig_l_w, OnSetCurrentPage)
END_OBJECT_MESSAGE_MAP()

namespace rich_text_obj {

// The ruler's step: a tenth of 850 in the screen's display unit, in document units.
constexpr int kRulerStepUnits = 850;
constexpr int kRulerStepDivisor = 10;
constexpr int kFullZoom = 1000;

// One bit per kind, counted up from the header's: the header has the base bit and the kind three
// above it the base shifted by 3, eight times as large. A kind below the header would give a
// negative shift, which is undefined; the master methods below rule that out with IsMarkedKind.
LONG PlaceholderMark(int nKind)
{
    return kPlaceholderDeletedBase << (nKind - kPlaceholderHeader);
}

bool IsMarkedKind(int nKind)
{
    return nKind >= kPlaceholderHeader && nKind <= kPlaceholderLastMarked;
}

} // namespace rich_text_obj

CRichTextObj::CRichTextObj()
{
    m_arrAniNumberFlags.reserve(16);
}

// Refuses a kind outside the valid range. The kind is stored already at this point, before the
// create message arrives.
BOOL CRichTextObj::OnPreCreate(OBJCREATE* pCreate)
{
    if (pCreate == nullptr || pCreate->nContainerKind < kPageKindSlides || pCreate->nContainerKind > kPageKindCount)
        return FALSE;
    m_nKind = pCreate->nContainerKind;
    return TRUE;
}

BOOL CRichTextObj::IsMasterContainer() const
{
    return m_nKind == kPageKindSlideMasters || m_nKind == kPageKindNotesMasters || m_nKind == kPageKindHandoutMasters
               ? TRUE
               : FALSE;
}

// The container's own pointer takes precedence over the document's.
CDocData* CRichTextObj::GetDocData() const
{
    if (m_pDocData != nullptr)
        return m_pDocData;
    return m_pDocument != nullptr ? m_pDocument->GetDocData() : nullptr;
}

PAGESETUPINFO* CRichTextObj::GetPageSetup() const
{
    CDocData* pDocData = GetDocData();
    return pDocData != nullptr ? pDocData->GetPageLayout(m_nKind) : nullptr;
}

// Containers of the other kinds draw from the slides container's counter, so that page ids do not
// repeat between kinds. Without document data or a slides container of this class, the container
// counts for itself.
CPageIdCounter& CRichTextObj::GetPageIdCounter()
{
    CDocData* pDocData = GetDocData();
    if (m_nKind == kPageKindSlides || pDocData == nullptr)
        return m_pageIds;
    CDocPageContainer* pSlides = pDocData->GetContainer(kPageKindSlides);
    auto* pSlidesObj = dynamic_cast<CRichTextObj*>(pSlides);
    return pSlidesObj != nullptr ? pSlidesObj->m_pageIds : m_pageIds;
}

// ---- header and footer flags

BOOL CRichTextObj::IsItemShown(LONG nBit, int nPlaceholderKind) const
{
    if ((m_nHeaderFooterFlags & nBit) == 0)
        return FALSE;
    // A deletion mark outweighs the show bit, so an item whose bit is set still counts as hidden
    // while marked.
    return (m_nHeaderFooterFlags & rich_text_obj::PlaceholderMark(nPlaceholderKind)) == 0 ? TRUE : FALSE;
}

LONG CRichTextObj::ShowItem(LONG nBit, int nPlaceholderKind, BOOL bShow)
{
    // The mark is cleared whether the item is shown or hidden; otherwise showing a deleted
    // placeholder again would have no effect.
    m_nHeaderFooterFlags &= ~(nBit | rich_text_obj::PlaceholderMark(nPlaceholderKind));
    if (bShow)
        m_nHeaderFooterFlags |= nBit;
    return m_nHeaderFooterFlags;
}

void CRichTextObj::SetHiddenOnTitleSlide(BOOL bHidden)
{
    if (bHidden)
        m_nHeaderFooterFlags |= kHiddenOnTitleSlide;
    else
        m_nHeaderFooterFlags &= ~kHiddenOnTitleSlide;
}

// Leaves the show bit alone, so ClearPlaceholderDeleted brings back the visibility the item had
// before. Containers that are not masters, and kinds without a mark, are refused.
BOOL CRichTextObj::MarkPlaceholderDeleted(int nKind)
{
    if (!IsMasterContainer() || !rich_text_obj::IsMarkedKind(nKind))
        return FALSE;
    m_nHeaderFooterFlags |= rich_text_obj::PlaceholderMark(nKind);
    return TRUE;
}

BOOL CRichTextObj::ClearPlaceholderDeleted(int nKind)
{
    if (!IsMasterContainer() || !rich_text_obj::IsMarkedKind(nKind))
        return FALSE;
    m_nHeaderFooterFlags &= ~rich_text_obj::PlaceholderMark(nKind);
    return TRUE;
}

// Returns the mark's own bit, not 1, so the result should be tested against zero.
LONG CRichTextObj::TestMasterItemFlag(int nKind) const
{
    if (!IsMasterContainer() || !rich_text_obj::IsMarkedKind(nKind))
        return 0;
    return m_nHeaderFooterFlags & rich_text_obj::PlaceholderMark(nKind);
}

// A null text clears the date, and a longer one is cut one unit short of the limit to keep the
// terminating zero. The old text is wiped first, so pszText must not point into m_szDateText.
void CRichTextObj::SetFixedDateText(const WCHAR* pszText)
{
    std::memset(m_szDateText, 0, sizeof(m_szDateText));
    for (int i = 0; pszText != nullptr && i < kContainerTextUnits - 1 && pszText[i] != 0; ++i)
        m_szDateText[i] = pszText[i];
}

// ---- messages

LONG CRichTextObj::OnCreateContainer(LPARAM lParam)
{
    // The base creation comes first, and its failure ends the message with -1 before the kind is
    // applied.
    if (OnCreate(lParam) != 0)
        return -1;
    const auto* pCreate = reinterpret_cast<const OBJCREATE*>(lParam);
    if (pCreate != nullptr && pCreate->nContainerKind >= kPageKindSlides && pCreate->nContainerKind <= kPageKindCount)
        SetContainerKind(pCreate->nContainerKind);
    return 0;
}

LONG CRichTextObj::OnActivateContainer()
{
    // The cached background is dropped on activation, so it is not reused from before.
    m_backgroundCache.Invalidate();
    return 0;
}

LONG CRichTextObj::OnAddChild(LPARAM lParam)
{
    return InsertObject(reinterpret_cast<CDrawableObj*>(lParam)) ? 1 : 0;
}

// The result is the filled array; the return value is 0 with or without one.
LONG CRichTextObj::OnCollectHitCandidates(WPARAM wParam)
{
    auto* pArray = reinterpret_cast<CPtrArray*>(wParam);
    if (pArray == nullptr)
        return 0;
    GetObjectsTopFirst(GetCurPageIndex(), pArray);
    return 0;
}

LONG CRichTextObj::OnRemoveChild(LPARAM lParam)
{
    RemoveAndDeleteChild(reinterpret_cast<CDrawableObj*>(lParam));
    return 1;
}

// Fills the caller's structure from the page setup of this kind. Without a structure or a setup it
// answers 0 and writes nothing; without a view the origin is (0, 0).
LONG CRichTextObj::OnPageDescription(WPARAM wParam)
{
    auto* pInfo = reinterpret_cast<PAGEDESCINFO*>(wParam);
    const PAGESETUPINFO* pSetup = GetPageSetup();
    if (pInfo == nullptr || pSetup == nullptr)
        return 0;
    const POINT ptOrigin = m_pView != nullptr ? m_pView->GetPageOrigin() : POINT{0, 0};
    pInfo->nOriginX = ptOrigin.x;
    pInfo->nOriginY = ptOrigin.y;
    pInfo->nPageWidth = pSetup->nWidth;
    pInfo->nPageHeight = pSetup->nHeight;
    pInfo->rcContent = pSetup->rcContent;
    pInfo->nLimit = pSetup->nLimit;
    pInfo->nLimit2 = pSetup->nLimit2;
    pInfo->nLimitAgain = pSetup->nLimit;
    pInfo->nSecondContentWidth = pSetup->rcContent2.right - pSetup->rcContent2.left;
    std::memset(pInfo->anZero, 0, sizeof(pInfo->anZero));
    // The step is a length in the screen's display unit, as the rulers show it.
    CUnitMapper mapper;
    // A copy of the screen converter is used because its zoom is changed next; the shared
    // converter keeps its own. At the fixed zoom the step does not depend on how far the view is
    // zoomed.
    if (const CUnitMapper* pScreen = GetUnitConverter(0))
        mapper.Copy(*pScreen);
    mapper.SetZoom(rich_text_obj::kFullZoom);
    pInfo->nRulerStep = mapper.UnitToLogical(rich_text_obj::kRulerStepUnits) / rich_text_obj::kRulerStepDivisor;
    pInfo->nColumnCount = pSetup->nColumnCount;
    // The sizes are those of the destination arrays, so the setup's arrays must be at least as
    // long.
    std::memcpy(pInfo->anColumnWidths, pSetup->anColumnWidths, sizeof(pInfo->anColumnWidths));
    std::memcpy(pInfo->anColumnGaps, pSetup->anColumnGaps, sizeof(pInfo->anColumnGaps));
    return 1;
}

// Falls back to the default page size without a setup. The edges are ordered around the origin, so
// a negative extent still gives a proper rectangle: width 1000 and height -700 give left 0, top
// -700, right 1000 and bottom 0.
LONG CRichTextObj::OnGetPageRect(LPARAM lParam)
{
    auto* pRect = reinterpret_cast<RECT*>(lParam);
    if (pRect == nullptr)
        return 0;
    const PAGESETUPINFO* pSetup = GetPageSetup();
    const int nWidth = pSetup != nullptr ? pSetup->nWidth : kDefaultPageWidth;
    const int nHeight = pSetup != nullptr ? pSetup->nHeight : kDefaultPageHeight;
    *pRect = RECT{std::min(0, nWidth), std::min(0, nHeight), std::max(0, nWidth), std::max(0, nHeight)};
    return 1;
}

LONG CRichTextObj::OnSetCurrentPage(WPARAM wParam)
{
    const int nPage = static_cast<int>(wParam);
    // The current page again is no change: the selection, the scroll position and running motions
    // stay.
    if (nPage == m_nCurPage)
        return 0;
    // The selection is dropped while the old page is still current; scrolling and the panes follow
    // once the new number is stored, so that they see the new page. The pane data is updated even
    // without a view.
    if (m_pView != nullptr) {
        m_pView->DeselectAll();
        m_pView->ReturnToSelectionTool();
    }
    m_nCurPage = nPage;
    if (m_pView != nullptr) {
        m_pView->ScrollToPage(nPage);
        m_pView->InvalidateView();
    }
    UpdatePaneData(-1);
    if (m_pView != nullptr) {
        m_pView->NotifyBriefPane(nPage);
        m_pView->StopMotions();
    }
    return 0;
}

// The preview is encoded from this container first and then written as a block; the answer is that
// of the block writer, or 0 without a file.
LONG CRichTextObj::OnWritePreview(LPARAM lParam)
{
    auto* pFile = reinterpret_cast<CEasyFile*>(lParam);
    if (pFile == nullptr)
        return 0;
    return WritePreviewBlock(pFile, EncodeContainerPreview(this));
}
