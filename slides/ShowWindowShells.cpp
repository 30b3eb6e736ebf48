/*
 * Answers the page views' and the main frame's questions about a running show by forwarding them
 * to the full-frame functions and the animation runner. The two adapters are static objects that
 * hold no state of their own; BindShowWindowShells puts them in place and takes them out.
 */
#include "slides/ShowWindowShells.h"

#include "animation/XAnimationAct.h"
#include "slides/FullFrame.h"
#include "slides/FullFrameRunnerLink.h"

namespace show_window_shells {

CShowPageViewShell g_pageViewShell;
CShowMainFrameServices g_mainFrameServices;
CMainFrameServices* g_pPreviousServices = nullptr;
BOOL g_bBound = FALSE;

} // namespace show_window_shells

BOOL CShowPageViewShell::IsShowWindowVisible()
{
    return IsFullFrameVisible();
}

BOOL CShowPageViewShell::IsShowRunningInView(CPageView* pView)
{
    // A running show counts only when the runner's window is this very view; a show in another
    // window gives FALSE.
    CXAnimationAct* pRunner = GetAnimationAct();
    return pRunner != nullptr && pView != nullptr && pRunner->IsRunning() &&
                   pRunner->m_pWnd == static_cast<CWnd*>(pView)
               ? TRUE
               : FALSE;
}

BOOL CShowMainFrameServices::IsShowWindowVisible()
{
    return IsFullFrameVisible();
}

BOOL CShowMainFrameServices::IsShowRunning()
{
    return IsFullFramePenBusy();
}

BOOL CShowMainFrameServices::TranslateShowInput(MSG* pMsg)
{
    return show_runner_link::TranslateShowInput(pMsg);
}

void CShowMainFrameServices::AdjustPopupMenu(CMFCPopupMenu* pMenuPopup)
{
    InstallInkColourButton(pMenuPopup);
}

void BindShowWindowShells(BOOL bBind)
{
    using namespace show_window_shells;
    // Binding twice would save g_mainFrameServices as its own predecessor, and unbinding could
    // then no longer bring back the earlier services.
    if (bBind == g_bBound)
        return;
    g_bBound = bBind;
    if (bBind) {
        SetPageViewShell(&g_pageViewShell);
        g_pPreviousServices = SetMainFrameServices(&g_mainFrameServices);
        return;
    }
    SetPageViewShell(nullptr);
    SetMainFrameServices(g_pPreviousServices);
    g_pPreviousServices = nullptr;
}
