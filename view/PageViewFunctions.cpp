// How objects all over the program reach the page view that edits now and the document being
// drawn, and which of the page windows has the keyboard focus.

#include "view/PageView.h"

#include "app/QLDoc.h"
#include "framework/DrawingContext.h"
#include "framework/DocumentSite.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/MDIFrameWndEx.h"
#include "platform/ui/WinApp.h"

namespace page_view_functions {

CWnd* g_pThumbnailDrawWnd = nullptr;

// The window handle is checked first because GetFocus can return null, which would otherwise equal
// the null handle of a missing window. Focus on a child of the window does not count.
BOOL HasFocus(CWnd* pWnd)
{
    if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
        return FALSE;
    return ::GetFocus() == pWnd->GetSafeHwnd();
}

} // namespace page_view_functions

CPageView* GetMainFrameActiveView()
{
    auto* pFrame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    if (pFrame == nullptr)
        return nullptr;
    // With no MDI child open, MFC returns the frame itself here, so the cast below decides whether
    // its view is a page view.
    CFrameWnd* pChild = pFrame->GetActiveFrame();
    if (pChild == nullptr)
        return nullptr;
    return dynamic_cast<CPageView*>(pChild->GetActiveView());
}

CWnd* GetMainFrameClientWnd()
{
    auto* pFrame = dynamic_cast<CMDIFrameWndEx*>(AfxGetMainWnd());
    if (pFrame == nullptr || pFrame->m_hWndMDIClient == nullptr)
        return nullptr;
    // MFC may return a temporary object that is deleted in idle time, so callers should not keep
    // the pointer.
    return CWnd::FromHandle(pFrame->m_hWndMDIClient);
}

CQLDoc* GetActivePageDocument()
{
    // The document being drawn takes precedence over the active view's. If it is not a CQLDoc the
    // result is null, with no fall back to the view.
    if (CDocumentSite* pCurrent = GetCurrentDocument())
        return dynamic_cast<CQLDoc*>(pCurrent);
    CPageView* pView = GetActivePageView();
    return pView != nullptr ? dynamic_cast<CQLDoc*>(pView->GetDocument()) : nullptr;
}

int IsPageBrowseFocused()
{
    CPageView* pView = GetActivePageView();
    return pView != nullptr && pView->GetViewMode() == kPageViewModeBrowse && page_view_functions::HasFocus(pView) ? 1 : 0;
}

int IsPageListFocused()
{
    CPageView* pView = GetActivePageView();
    return pView != nullptr && page_view_functions::HasFocus(pView->GetPageListWnd()) ? 1 : 0;
}

// Gives 2 for the page list, 1 for browse mode and 0 for neither.
int GetPageFocusKind()
{
    if (IsPageListFocused())
        return 2;
    return IsPageBrowseFocused() ? 1 : 0;
}

void SetThumbnailDrawWnd(CWnd* pWnd)
{
    page_view_functions::g_pThumbnailDrawWnd = pWnd;
}

CWnd* GetThumbnailDrawWnd()
{
    return page_view_functions::g_pThumbnailDrawWnd;
}
