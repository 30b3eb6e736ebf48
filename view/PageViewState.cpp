// The page view's saved states: around browse mode and printing, and around the full-screen
// show window, which fits the page to the screen while it is shown.

#include "view/PageView.h"

#include <algorithm>

#include "framework/CmdObject.h"
#include "framework/DocData.h"
#include "framework/DocPageContainer.h"
#include "framework/DrawableObj.h"
#include "platform/ui/FrameWnd.h"
#include "slides/RichTextObj.h"
#include "view/MDIChildWndEx1.h"

namespace page_view_state {

// A zoom that no view uses, so that the zoom change that follows is never skipped.
constexpr int kUnusedZoom = 10;
constexpr int kFirstThumbZoom = 660;

// Shared by all page views; the first switch to browse mode clears it, and SetFirstPageBrowse can
// set it again.
BOOL g_bFirstPageBrowse = TRUE;

// Gives null without a document or without a container of the current kind, so callers must test
// the result.
CDrawableObj* CurrentContainer(CDocData* pDocData)
{
    if (pDocData == nullptr)
        return nullptr;
    CDocPageContainer* pContainer = pDocData->GetContainer(pDocData->GetCurrentKind());
    return pContainer != nullptr ? pContainer->GetContainerDrawable() : nullptr;
}

} // namespace page_view_state

BOOL IsFirstPageBrowse()
{
    return page_view_state::g_bFirstPageBrowse;
}

void SetFirstPageBrowse(BOOL bFirst)
{
    page_view_state::g_bFirstPageBrowse = bFirst;
}

// There is one set of saved values, so a second save replaces the first.
void CPageView::SaveViewState()
{
    m_nSavedZoom = m_unitMapper.GetZoom();
    m_nSavedPageIndex = GetCurrentPageIndex();
    m_ptSavedPageOrigin = m_ptPageOrigin;
    GetScrollPosition(&m_ptSavedScrollPos);
}

// The zoom goes back before the layout, which measures the page at the current zoom. With no pages
// the index becomes 0. Returns 0 without a container, otherwise the container's answer.
LONG CPageView::RestoreViewState()
{
    m_unitMapper.SetZoom(page_view_state::kUnusedZoom);
    SetZoom(m_nSavedZoom);
    UpdateScrollLayout();
    // A preview may end past the last page; the container is never sent a page it lacks.
    const int nPage = std::clamp(m_nSavedPageIndex, 0, std::max(0, GetPageCount() - 1));
    CDrawableObj* pContainer = page_view_state::CurrentContainer(GetDocData());
    if (pContainer == nullptr)
        return 0;
    return pContainer->SendObjectMessage(kObjMsgSetCurrentPage, static_cast<WPARAM>(nPage), 0);
}

void CPageView::SetBrowseMode(BOOL bOn)
{
    using namespace page_view_state;
    if (bOn) {
        DeselectAll();
        // Saved before the mode changes, so the values are those of the normal view.
        SaveViewState();
        m_nViewMode = kPageViewModeBrowse;
        auto* pPages = dynamic_cast<CRichTextObj*>(CurrentContainer(GetDocData()));
        // A container of another kind is not handed over, and the browse view keeps the one it
        // had.
        if (pPages != nullptr && (pPages->GetKind() == kContainerSlides || pPages->GetKind() == kContainerSlideMasters))
            m_pageBrowse.SetContainer(pPages);
        if (g_bFirstPageBrowse) {
            m_pageBrowse.SetThumbZoom(kFirstThumbZoom);
            g_bFirstPageBrowse = FALSE;
        } else {
            m_pageBrowse.Layout();
        }
        CDrawableObj* pContainer = CurrentContainer(GetDocData());
        // Browsing starts on the container's current page, or on item 0 without a container.
        m_pageBrowse.SelectItem(pContainer != nullptr ? static_cast<int>(pContainer->SendObjectMessage(kObjMsgCurrentPage, 0, 0)) : 0,
                                /*bSelect=*/TRUE);
        m_pageBrowse.OnSetFocus();
        Invalidate(/*bErase=*/TRUE);
        return;
    }
    m_nViewMode = kPageViewModeNormal;
    m_pageBrowse.OnKillFocus(nullptr);
    // Replaces the index saved on entry, so RestoreViewState lands on the page chosen while
    // browsing. Zoom still comes from the entry.
    m_nSavedPageIndex = m_pageBrowse.GetCurrentIndex();
    RestoreViewState();
    if (CWnd* pList = GetPageListWnd())
        pList->SendMessage(kMsgPageListSelectPage, 0, static_cast<LPARAM>(m_nSavedPageIndex));
}

// The flag keeps a repeated call from saving the fitted zoom over the user's zoom. The fit itself
// is done again on each call, so it follows a changed page size.
void CPageView::SaveZoomForShow()
{
    if (!m_nShowSaved) {
        m_nShowSaved = 1;
        m_nShowSavedZoom = m_unitMapper.GetZoom();
        m_ptShowSavedPageOrigin = m_ptPageOrigin;
    }
    SIZE szPage;
    GetPageSize(&szPage, /*bDevice=*/FALSE);
    m_unitMapper.FitZoomToScreen(&szPage);
    // The show draws from the screen's corner, so the editing origin is put aside until
    // RestoreZoomAfterShow.
    m_ptPageOrigin = POINT{0, 0};
}

// Works once per save: the flag is cleared, and a further call returns at once. The origin is put
// back directly, without a new scroll layout.
void CPageView::RestoreZoomAfterShow()
{
    if (!m_nShowSaved)
        return;
    m_nShowSaved = 0;
    m_unitMapper.SetZoom(m_nShowSavedZoom);
    m_ptPageOrigin = m_ptShowSavedPageOrigin;
    Invalidate(/*bErase=*/TRUE);
}

// 0 picks the horizontal ruler and any other value the vertical one. The result is also 0 without
// a suitable frame or before the ruler has a window, since a style can be read only from a window.
DWORD CPageView::GetRulerStyle(int nWhich)
{
    auto* pFrame = dynamic_cast<CMDIChildWndEx1*>(GetParentFrame());
    if (pFrame == nullptr)
        return 0;
    CWnd& ruler = nWhich == 0 ? static_cast<CWnd&>(pFrame->GetHorzRuler()) : static_cast<CWnd&>(pFrame->GetVertRuler());
    return ruler.GetSafeHwnd() != nullptr ? ruler.GetStyle() : 0;
}
