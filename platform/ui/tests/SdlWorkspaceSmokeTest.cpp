// The workspace program on a real display: the MDI frame with its bars shows in an SDL window,
// a click on a toolbar button goes through SDL's events to the active view and on along the
// command route, and the screenshot shows what the layer painted. Runs only with a display and
// LUMORA_SDL_SMOKE=1 (scripts/sdl-smoke).
#include <SDL2/SDL.h>

#include <cstdlib>
#include <string>

#include "platform/gdi/ImageFile.h"
#include "platform/host/SdlHost.h"
#include "platform/host/tests/SdlSmokeSupport.h"
#include "platform/ui/MFCVisualManager.h"
#include "platform/ui/WindowRender.h"
#include "platform/ui/tests/WorkspaceTestApp.h"

namespace apptest {
namespace {

class SdlSmoke : public WorkspaceTest {
protected:
    void TearDown() override
    {
        EndApp();
        CMFCVisualManager::SetDefaultManager(nullptr);
        LumoraUninstallSdlHost();
        WorkspaceTest::TearDown();
    }
};

TEST_F(SdlSmoke, TheMDIWorkspaceShowsItsBarsAndRoutesAToolbarClick)
{
    if (!sdlsmoke::IsWanted())
        GTEST_SKIP() << sdlsmoke::kSkipReason;
    CSdlHost* pHost = nullptr;
    ASSERT_NO_FATAL_FAILURE(sdlsmoke::InstallHost(pHost));
    ASSERT_TRUE(LumoraApplyApplicationLook(ID_VIEW_APPLOOK_OFF_2007_BLUE));

    StartWorkspace();
    OpenTwo();
    CWorkspaceFrame* pFrame = Frame();
    ASSERT_NE(pFrame, nullptr);
    pFrame->MoveWindow(20, 20, 1000, 700);
    pHost->Present();
    const Uint32 nId = pHost->GetSdlWindowId(pFrame->m_hWnd);
    ASSERT_NE(nId, 0u);

    CRect rcFrame;
    pFrame->GetWindowRect(&rcFrame);
    auto inFrame = [&](CWnd* pWnd, CPoint pt) {
        pWnd->ClientToScreen(&pt);
        return CPoint(pt.x - rcFrame.left, pt.y - rcFrame.top);
    };
    const CPoint ptButton = inFrame(&pFrame->m_wndToolBar, pFrame->m_wndToolBar.GetButton(0)->m_rect.CenterPoint());
    Route().clear();
    sdlsmoke::PushClick(nId, ptButton.x, ptButton.y);
    for (int i = 0; i < 100 && Route().size() < 5; ++i) {
        pHost->WaitForInput();
        CHeadlessHost::Get().PumpMessages();
    }
    EXPECT_EQ(Route(), (std::vector<std::string>{"view", "document", "child frame", "main frame", "application"}));

    CImageData shot;
    ASSERT_NO_FATAL_FAILURE(sdlsmoke::TakeScreenshot(pHost, pFrame->m_hWnd, "sdl-workspace-smoke.png", shot));
    ASSERT_EQ(shot.m_nWidth, rcFrame.Width());
    // What SDL shows is what the layer painted: the button, the menu bar, the docked pane, the
    // tasks pane and the status bar's progress pane.
    CRect rcMenu, rcLeft, rcTasks, rcProgress;
    pFrame->m_wndMenuBar.GetClientRect(&rcMenu);
    pFrame->m_wndLeftPane.GetClientRect(&rcLeft);
    pFrame->m_wndTasksPane.GetClientRect(&rcTasks);
    pFrame->m_wndStatusBar.GetItemRect(kWorkspaceProgressPane, &rcProgress);
    for (const CPoint& pt : {ptButton, inFrame(&pFrame->m_wndMenuBar, CPoint(rcMenu.right - 4, rcMenu.CenterPoint().y)),
                             inFrame(&pFrame->m_wndLeftPane, CPoint(8, rcLeft.bottom - 8)),
                             inFrame(&pFrame->m_wndTasksPane, CPoint(3, rcTasks.bottom - 4)),
                             inFrame(&pFrame->m_wndStatusBar, CPoint(rcProgress.left + 3, rcProgress.CenterPoint().y))}) {
        SCOPED_TRACE(testing::Message() << pt.x << "," << pt.y);
        sdlsmoke::ExpectShows(shot, pFrame->m_hWnd, pt);
    }
}

} // namespace
} // namespace apptest
