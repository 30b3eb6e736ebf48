// The task pane's requests to the editing view (WM_SLIDE_ACTION): layouts, design templates,
// colour schemes, transitions and the show; the animation requests are in
// QLViewSlideActionEffects.cpp.

#include <cstdint>
#include <vector>

#include "animation/XAnimationAct.h"
#include "app/DLLManager.h"
#include "app/QLDoc.h"
#include "framework/DocData.h"
#include "framework/IntArray.h"
#include "platform/ui/Wnd.h"
#include "plugins/layouts/LayoutDef.h"
#include "slides/FullFrame.h"
#include "slides/PageInfo.h"
#include "slides/RichTextObj.h"
#include "slides/SlideActionMessage.h"
#include "view/PageGroupCtrl.h"
#include "view/QLView.h"

namespace qlview_slide_action {

// The page list's "nothing to do" message: it answers it by refreshing its items.
constexpr UINT kMsgPageListChanged = 3028;
// Flag bits of a slide that the pages keep when a whole transition record is applied: the
// show-pointer bit and the hidden bit.
constexpr WORD kTransFlagsKeptPerSlide = 0x000C;

using PFNGETMORVATH = int (*)(LayoutDef* pDef, int nId);

// Resolved once: a layout library that does not load is reported once by the manager.
PFNGETMORVATH GetMorvathBinding()
{
    // The flag is set before the lookup, so a null result is remembered too, and each later call
    // returns it without asking the manager again.
    static BOOL s_bResolved = FALSE;
    static PFNGETMORVATH s_pfn = nullptr;
    if (!s_bResolved) {
        s_bResolved = TRUE;
        if (CDLLManager* pManager = GetDLLManager())
            s_pfn = reinterpret_cast<PFNGETMORVATH>(pManager->GetFunction(u"Morvath", "GetMorvath"));
    }
    return s_pfn;
}

// Folds a missing binding and a zero answer from it into one FALSE, so callers need a single test
// before they use the layout. The binding takes the record first and the id second, the reverse of
// this function.
BOOL GetLayout(int nId, LayoutDef* pDef)
{
    PFNGETMORVATH pfn = GetMorvathBinding();
    return pfn != nullptr && pfn(pDef, nId) != 0 ? TRUE : FALSE;
}

// Replaces whatever the list held with 0 to count - 1, so three pages give 0, 1, 2. A null
// container leaves the list empty; ApplyDesignRequest relies on that when its cast of the masters
// container fails.
void AddAllPages(CRichTextObj* pContainer, CIntArray* pPages)
{
    pPages->RemoveAll();
    for (int i = 0; pContainer != nullptr && i < pContainer->GetPageCount(); ++i)
        pPages->Add(i);
}

} // namespace qlview_slide_action

using namespace qlview_slide_action;

// m_pPageContainer can hold masters or notes pages as well as slides, so the requests that make
// sense for slides alone ask this before they touch it.
BOOL CQLView::IsSlidesContainerShown() const
{
    return m_pPageContainer != nullptr && m_pPageContainer->GetKind() == kContainerSlides ? TRUE : FALSE;
}

// Chooses the pages a request acts on: the page list's selection while that list has the focus,
// otherwise the sorter's selection in browse mode, otherwise the current page. With five pages, a
// selection of 1 and 7 gives 1, and a selection of 7 alone gives the current page.
void CQLView::CollectRequestPages(CIntArray* pPages)
{
    pPages->RemoveAll();
    const int nCount = m_pPageContainer != nullptr ? m_pPageContainer->GetPageCount() : 0;
    if (IsPageListFocused()) {
        if (CPageGroupCtrl* pList = GetPageGroupCtrl()) {
            for (int nPage : pList->GetSelection())
                pPages->Add(nPage);
        }
    } else if (GetViewMode() == kPageViewModeBrowse) {
        pPages->Append(GetPageBrowse().GetSelection());
    }
    // A selection kept from before a change may name pages that are gone.
    for (int i = pPages->GetSize() - 1; i >= 0; --i) {
        // The loop runs from the end so that RemoveAt does not shift the entries still to be
        // checked.
        if ((*pPages)[i] < 0 || (*pPages)[i] >= nCount)
            pPages->RemoveAt(i);
    }
    // This comes after the filter, so a selection made up entirely of vanished pages also falls
    // back to the current page. The list stays empty only when the container is missing or has no
    // pages.
    if (pPages->GetSize() == 0 && nCount > 0)
        pPages->Add(m_pPageContainer->GetCurPageIndex());
}

void CQLView::StopRunningShow()
{
    CXAnimationAct* pRunner = GetAnimationAct();
    if (pRunner != nullptr && pRunner->IsShowActive())
        pRunner->EndShow();
}

// The message is sent, not posted, so the list has handled it by the time this returns. While the
// bar is hidden nothing is sent.
void CQLView::NotifyPageListOfChange()
{
    CWnd* pBar = GetBriefBar();
    CWnd* pList = GetBriefBarContent();
    if (pBar != nullptr && pList != nullptr && pBar->IsWindowVisible())
        pList->SendMessage(kMsgPageListChanged, 0, 0);
}

// Returns 1 for a request it does not take and 0 for one it dispatched, even if the handler then
// found nothing to do. The code decides what lParam is: a number, a path, or a pointer to a
// record. Such pointers are read during the call, so the sender must keep them valid until it
// returns.
LRESULT CQLView::OnSlideAction(WPARAM wParam, LPARAM lParam)
{
    const int nCode = static_cast<int>(wParam);
    // The container test here also covers ApplyDesignRequest and PreviewEffectRequest, which use
    // m_pPageContainer without a test of their own.
    if (m_pPageContainer == nullptr || nCode == kSlideActionAnswersOne || nCode < 0 ||
        nCode > kSlideActionLastViewRequest)
        return 1;
    const int nCurrent = m_pPageContainer->GetCurPageIndex();
    switch (nCode) {
    case kSlideActionApplyLayout:
    case kSlideActionApplyLayoutAlso:
        ApplyLayoutRequest(static_cast<int>(lParam));
        break;
    case kSlideActionNewSlideWithLayout:
        InsertSlideWithLayout(static_cast<int>(lParam));
        break;
    case kSlideActionDesignUsedPairs:
    case kSlideActionDesignAllPairs:
    case kSlideActionDesignListedPairs:
    case kSlideActionDesignAddPairs:
    case kSlideActionDesignSelectedSlides:
    case kSlideActionDesignAllSlides:
        ApplyDesignRequest(nCode, reinterpret_cast<const WCHAR*>(lParam));
        break;
    case kSlideActionSchemeToPages:
    case kSlideActionSchemeToAll: {
        CIntArray arrPages;
        CollectRequestPages(&arrPages);
        const int nMode = nCode == kSlideActionSchemeToPages ? kApplyToListedPages : kApplyToAllPages;
        if (const auto* pScheme = reinterpret_cast<const SXCOLORSCHEME*>(lParam))
            m_pPageContainer->ApplyColorScheme(pScheme, nMode, &arrPages);
        // UpdateWindow paints the new colours before the handler returns instead of leaving them
        // to the next paint message.
        if (m_hWnd != nullptr) {
            Invalidate(/*bErase=*/FALSE);
            UpdateWindow();
        }
        break;
    }
    case kSlideActionAddEffect:
        AddEffectRequest(static_cast<DWORD>(lParam));
        break;
    case kSlideActionChangeEffect:
        ChangeEffectRequest(reinterpret_cast<const SLIDEACTIONCHANGEEFFECT*>(lParam));
        break;
    case kSlideActionDeleteItem:
        DeleteItemRequest(reinterpret_cast<SXBuild*>(lParam));
        break;
    case kSlideActionPlaySlide:
    case kSlideActionPlaySlideAlso:
        if (IsSlidesContainerShown())
            m_pPageContainer->PlaySlide(nCurrent);
        break;
    case kSlideActionShowFromCurrent:
    case kSlideActionShowFromCurrentAlso:
        // The request is posted, so the show window handles it after this handler is done; the
        // slide index taken at the start travels in lParam.
        if (IsSlidesContainerShown()) {
            if (CFullFrameWnd* pShow = GetFullFrameWnd())
                pShow->PostMessage(kMsgShowFromCurrentSlide, 0, nCurrent);
        }
        break;
    case kSlideActionBeginItemsRecord:
        BeginItemsRecord();
        break;
    case kSlideActionCommitItemsRecord:
        CommitItemsRecord();
        break;
    case kSlideActionPreviewEffect:
        PreviewEffectRequest(static_cast<DWORD>(lParam));
        break;
    case kSlideActionTransitionEffect:
    case kSlideActionTransitionToAll:
    case kSlideActionTransitionToPages:
        ApplyTransitionRequest(nCode, lParam);
        break;
    default:
        break;
    }
    // Asked after the dispatch because a request may have stopped the show on its way. While a
    // show is active the view is not invalidated here.
    CXAnimationAct* pRunner = GetAnimationAct();
    if (m_hWnd != nullptr && (pRunner == nullptr || !pRunner->IsShowActive()))
        Invalidate(/*bErase=*/FALSE);
    return 0;
}

// The layout is looked up before the pages are collected, so an unknown id leaves the slides as
// they were.
void CQLView::ApplyLayoutRequest(int nLayoutId)
{
    LayoutDef layout{};
    if (!IsSlidesContainerShown() || !GetLayout(nLayoutId, &layout))
        return;
    CIntArray arrPages;
    CollectRequestPages(&arrPages);
    m_pPageContainer->ApplyLayoutToSlides(&layout, &arrPages);
}

// The new slide goes directly after the current one: with slide 2 current, InsertNewPage gets 2
// and the new slide is expected at index 3.
void CQLView::InsertSlideWithLayout(int nLayoutId)
{
    if (!IsSlidesContainerShown())
        return;
    CRichTextObj* pSlides = m_pPageContainer;
    const int nNew = pSlides->GetCurPageIndex() + 1;
    pSlides->InsertNewPage(nNew - 1);
    // Keeps nNew a valid index for the steps below. With slide 4 of five current, nNew is 5, which
    // exists only once the count has grown to six.
    if (nNew >= pSlides->GetPageCount())
        return;
    SendMessage(kMsgBriefPaneRelayout, 0, nNew);
    // Without the layout the new slide keeps the layout it was made with.
    LayoutDef layout{};
    if (GetLayout(nLayoutId, &layout))
        pSlides->ApplyLayout(&layout, nNew);
}

// Each design code becomes a template mode plus a page list. What the indexes count depends on the
// code: master pages for the all-pairs request, slides or the shown container's pages for the
// others.
void CQLView::ApplyDesignRequest(int nCode, const WCHAR* pszPath)
{
    if (pszPath == nullptr)
        return;
    const CString strPath(pszPath);
    CIntArray arrPages;
    switch (nCode) {
    case kSlideActionDesignUsedPairs:
        CollectRequestPages(&arrPages);
        m_pPageContainer->ApplyDesignTemplate(strPath, kDesignReplaceUsedPairs, &arrPages);
        break;
    case kSlideActionDesignAllPairs: {
        CDocData* pData = m_pPageContainer->GetDocData();
        CDocPageContainer* pMasters = pData != nullptr ? pData->GetContainer(kContainerSlideMasters) : nullptr;
        // These indexes belong to the masters container, although the call goes to the container
        // on show. Missing document data gives an empty list.
        AddAllPages(dynamic_cast<CRichTextObj*>(pMasters), &arrPages);
        m_pPageContainer->ApplyDesignTemplate(strPath, kDesignReplaceAllPairs, &arrPages);
        break;
    }
    case kSlideActionDesignListedPairs:
    case kSlideActionDesignAddPairs:
    case kSlideActionDesignSelectedSlides: {
        CollectRequestPages(&arrPages);
        // The three codes share one page list and differ only in the mode handed on.
        const int nMode = nCode == kSlideActionDesignListedPairs ? kDesignReplaceListedPairs
                          : nCode == kSlideActionDesignAddPairs   ? kDesignAddAllPairs
                                                                  : kDesignAddToSelectedSlides;
        m_pPageContainer->ApplyDesignTemplate(strPath, nMode, &arrPages);
        break;
    }
    // OnSlideAction routes six codes here, so the one left for this branch is
    // kSlideActionDesignAllSlides.
    default:
        AddAllPages(m_pPageContainer, &arrPages);
        m_pPageContainer->ApplyDesignTemplate(strPath, kDesignAddToAllSlides, &arrPages);
        break;
    }
}

// Request 21 sets the effect alone; 22 and 25 the whole record in one undo record, but every
// slide keeps its own show-pointer and hidden bits.
void CQLView::ApplyTransitionRequest(int nCode, LPARAM lParam)
{
    if (!IsSlidesContainerShown())
        return;
    CIntArray arrPages;
    if (nCode == kSlideActionTransitionToAll)
        AddAllPages(m_pPageContainer, &arrPages);
    else
        CollectRequestPages(&arrPages);
    if (nCode == kSlideActionTransitionEffect) {
        // Only wEffect is filled in; the TRUE in the request marks the other fields as not to be
        // applied.
        SlideTransitionRecord transition;
        transition.wEffect = static_cast<std::uint16_t>(lParam);
        const SLIDETRANSITIONSET request{&transition, &arrPages, TRUE};
        m_pPageContainer->SetSlideTransition(&request);
    } else if (const auto* pGiven = reinterpret_cast<const SlideTransitionRecord*>(lParam)) {
        // Must be read before SetSlideTransition overwrites the flags. arrKept runs parallel to
        // arrPages, so entry i of both means the same slide.
        std::vector<WORD> arrKept;
        for (int i = 0; i < arrPages.GetSize(); ++i)
            arrKept.push_back(m_pPageContainer->GetPage(arrPages[i])->GetTransition().wFlags & kTransFlagsKeptPerSlide);
        const SLIDETRANSITIONSET request{pGiven, &arrPages, FALSE};
        m_pPageContainer->SetSlideTransition(&request);
        // The record before the change is in the journal; the kept bits go back afterwards.
        for (int i = 0; i < arrPages.GetSize(); ++i) {
            SlideTransitionRecord& transition = m_pPageContainer->GetPage(arrPages[i])->GetTransition();
            // Takes every bit but the kept two from the given record. A slide that had 0x0004 and
            // is given 0x0009 ends with 0x0005: 0x0001 from the record and its own 0x0004.
            transition.wFlags = static_cast<std::uint16_t>((transition.wFlags & ~kTransFlagsKeptPerSlide) | arrKept[i]);
        }
    }
    NotifyPageListOfChange();
    // The preview plays on the current slide, even when the request went to other pages.
    m_pPageContainer->PreviewTransition(m_pPageContainer->GetCurPageIndex());
}
