/*
 * Holds the program-wide links between the show runner, its show window, the editor and the main
 * frame. The two site getters hand out the installed site or a plain default, so callers always
 * get a usable reference. Binding a runner installs a view shell and frame services that forward
 * timer steps, input and state queries to it; both read the bound runner at each call.
 */
#include "animation/ShowWindowSite.h"

#include "animation/AnimationPathManager.h"
#include "animation/ShowEditorSite.h"
#include "animation/XAnimationAct.h"
#include "app/MainFrame.h"
#include "framework/DrawingContext.h"
#include "platform/ui/Wnd.h"
#include "view/PageView.h"
#include "view/QLView.h"

namespace {

// None of these three pointers is owned here. Whoever sets one must reset it to null before the
// object goes away.
CShowWindowSite* g_pWindowSite = nullptr;
CShowEditorSite* g_pEditorSite = nullptr;
CXAnimationAct* g_pBoundRunner = nullptr;

// The view shell while the runner is bound: a preview runs in the view it started in.
class CRunnerViewShell : public CPageViewShell {
public:
    BOOL IsShowWindowVisible() override { return GetShowWindowSite().IsShowWindowVisible(); }
    BOOL IsShowRunningInView(CPageView* pView) override
    {
        // Needs no visible show window, unlike the frame services' IsShowRunning: a preview inside
        // a view is running for that view but not for the main frame.
        return g_pBoundRunner != nullptr && g_pBoundRunner->IsShowActive() && g_pBoundRunner->IsRunningIn(pView) ? TRUE
                                                                                                                : FALSE;
    }
};

// The main frame's services while the runner is bound: timer 112 steps it and every message
// passes its input filter first.
class CRunnerFrameServices : public CMainFrameServices {
public:
    void StepRunner(void* pRunner) override
    {
        if (pRunner != nullptr)
            OnAnimationTimer(static_cast<CXAnimationAct*>(pRunner));
    }
    BOOL IsShowWindowVisible() override { return GetShowWindowSite().IsShowWindowVisible(); }
    BOOL IsShowRunning() override
    {
        return g_pBoundRunner != nullptr && g_pBoundRunner->IsShowActive() && GetShowWindowSite().IsShowWindowVisible()
                   ? TRUE
                   : FALSE;
    }
    BOOL TranslateShowInput(MSG* pMsg) override
    {
        return g_pBoundRunner != nullptr ? g_pBoundRunner->TranslateShowInput(pMsg) : FALSE;
    }
};

CRunnerViewShell g_viewShell;
CRunnerFrameServices g_frameServices;

} // namespace

void SetShowWindowSite(CShowWindowSite* pSite)
{
    g_pWindowSite = pSite;
}

CShowWindowSite& GetShowWindowSite()
{
    // Built at the first call and kept until the program ends, so a reference to the plain site
    // stays valid after another site is installed.
    static CShowWindowSite s_plain;
    return g_pWindowSite != nullptr ? *g_pWindowSite : s_plain;
}

void SetShowEditorSite(CShowEditorSite* pSite)
{
    g_pEditorSite = pSite;
}

void CShowEditorSite::ResetPathEditor()
{
    // Counted before the view is looked up, so the count also rises when no editing view or path
    // manager is there to reset.
    ++m_nPathEditorResets;
    auto* pView = dynamic_cast<CQLView*>(GetActivePageView());
    if (pView != nullptr && pView->GetAnimationPathManager() != nullptr)
        pView->GetAnimationPathManager()->ResetPaths();
}

CShowEditorSite& GetShowEditorSite()
{
    static CShowEditorSite s_plain;
    return g_pEditorSite != nullptr ? *g_pEditorSite : s_plain;
}

void BindShowRunnerServices(CXAnimationAct* pRunner)
{
    g_pBoundRunner = pRunner;
    if (pRunner == nullptr) {
        SetPageViewShell(nullptr);
        // The frame services are reset only while they are still the ones installed here; services
        // that someone else has set since then stay in place. The view shell is reset without such
        // a test.
        if (&GetMainFrameServices() == &g_frameServices)
            SetMainFrameServices(nullptr);
        return;
    }
    SetPageViewShell(&g_viewShell);
    SetMainFrameServices(&g_frameServices);
}
