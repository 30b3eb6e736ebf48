// The bars on a real display: a frame with a menu bar, a toolbar, a docking pane and a tasks pane
// shows in an SDL window in the 2007 blue look; a click on a toolbar button reaches the frame's
// command map through SDL's events, and the screenshot shows the bars' pixels. Runs only with a
// display and LUMORA_SDL_SMOKE=1 (scripts/sdl-smoke).
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/gdi/ImageFile.h"
#include "platform/host/HeadlessHost.h"
#include "platform/host/SdlHost.h"
#include "platform/host/tests/SdlSmokeSupport.h"
#include "platform/ui/DockablePane.h"
#include "platform/ui/DockingManager.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/MFCMenuBar.h"
#include "platform/ui/MFCTasksPane.h"
#include "platform/ui/MFCToolBar.h"
#include "platform/ui/MFCVisualManager.h"
#include "platform/ui/Menu.h"
#include "platform/ui/WindowRender.h"

namespace {

// The two ids are neighbours, so one ON_COMMAND_RANGE entry covers both and OnSmokeCommand gets
// the id that was chosen.
constexpr UINT kCmdSmokeNew = 57600;
constexpr UINT kCmdSmokeOpen = 57601;

class CSmokeBarsFrame : public CFrameWnd {
public:
    CDockingManager m_dockManager;
    std::vector<UINT> m_arrCommands;
    // The docking manager gets the whole client area to share out among the bars; the base class's
    // layout is not run.
    void RecalcLayout(BOOL = TRUE) override
    {
        CRect rect;
        GetClientRect(&rect);
        m_dockManager.AdjustDockingLayout(rect);
    }
    void OnSmokeCommand(UINT nID) { m_arrCommands.push_back(nID); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CSmokeBarsFrame, CFrameWnd)
    ON_COMMAND_RANGE(kCmdSmokeNew, kCmdSmokeOpen, OnSmokeCommand)
END_MESSAGE_MAP()

TEST(SdlSmoke, AFrameWithBarsTakesAToolbarClickAndShowsItsBars)
{
    if (!sdlsmoke::IsWanted())
        GTEST_SKIP() << sdlsmoke::kSkipReason;
    CSdlHost* pHost = nullptr;
    // A fatal failure inside a helper only returns from that helper; the wrapper ends the test
    // here, before pHost is used.
    ASSERT_NO_FATAL_FAILURE(sdlsmoke::InstallHost(pHost));
    ASSERT_TRUE(LumoraApplyApplicationLook(ID_VIEW_APPLOOK_OFF_2007_BLUE));

    // As in MFC, a frame window deletes itself once destroyed, so DestroyWindow at the end takes
    // the place of a delete.
    auto* pFrame = new CSmokeBarsFrame;
    ASSERT_TRUE(pFrame->Create(nullptr, u"冒烟测试", WS_OVERLAPPEDWINDOW, CRect(40, 40, 680, 520)));
    ASSERT_TRUE(pFrame->m_dockManager.Create(pFrame));
    pFrame->m_dockManager.EnableDocking(CBRS_ALIGN_ANY);
    HMENU hMenu = ::CreateMenu();
    HMENU hFile = ::CreatePopupMenu();
    ::AppendMenuW(hFile, MF_STRING, kCmdSmokeNew, u"新建(&N)");
    ::AppendMenuW(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hFile), u"文件(&F)");
    ::SetMenu(pFrame->m_hWnd, hMenu);
    CMFCMenuBar menuBar;
    ASSERT_TRUE(menuBar.CreateEx(pFrame));
    CMFCToolBar toolBar;
    ASSERT_TRUE(toolBar.Create(pFrame, AFX_DEFAULT_TOOLBAR_STYLE, AFX_IDW_TOOLBAR));
    // Insertion order sets the index: 0 is the new command, 1 the open command clicked below. The
    // buttons carry text alone, so no image list is needed.
    for (auto [nID, pszText] : {std::pair{kCmdSmokeNew, u"新建"}, std::pair{kCmdSmokeOpen, u"打开"}}) {
        CMFCToolBarButton button(nID, -1, pszText);
        button.m_bText = TRUE;
        button.m_bImage = FALSE;
        toolBar.InsertButton(button);
    }
    CDockablePane pane;
    ASSERT_TRUE(pane.Create(u"Class View", pFrame, CRect(0, 0, 160, 160), TRUE, 32979, WS_CHILD | WS_VISIBLE | CBRS_LEFT));
    CMFCTasksPane tasks;
    ASSERT_TRUE(tasks.Create(u"任务面板", pFrame, CRect(0, 0, 180, 300), TRUE, 35362, WS_CHILD | WS_VISIBLE | CBRS_RIGHT));
    tasks.AddTask(tasks.AddGroup(0, u"开始工作"), u"打开...", -1, kCmdSmokeOpen);
    for (CBasePane* p : std::initializer_list<CBasePane*>{&menuBar, &toolBar, &pane, &tasks}) {
        p->EnableDocking(CBRS_ALIGN_ANY);
        pFrame->m_dockManager.DockPane(p);
    }
    // The loop above docked both panes without naming a side; these calls name the left and right
    // dock bars, so the panes lie apart.
    pFrame->m_dockManager.DockPane(&pane, AFX_IDW_DOCKBAR_LEFT);
    pFrame->m_dockManager.DockPane(&tasks, AFX_IDW_DOCKBAR_RIGHT);
    pFrame->ShowWindow(SW_SHOW);
    // The layout has to run before the button and pane rectangles are read below.
    pFrame->RecalcLayout();
    pHost->Present();
    const Uint32 nId = pHost->GetSdlWindowId(pFrame->m_hWnd);
    ASSERT_NE(nId, 0u);

    CRect rcFrame, rcButton = toolBar.GetButton(1)->m_rect;
    pFrame->GetWindowRect(&rcFrame);
    toolBar.ClientToScreen(&rcButton);
    // SDL counts from the corner of the frame's window, not of the screen, so the frame's origin
    // is taken off: with the frame at 40, 40 a screen point 100, 90 becomes 60, 50.
    const CPoint ptButton(rcButton.CenterPoint().x - rcFrame.left, rcButton.CenterPoint().y - rcFrame.top);
    sdlsmoke::PushClick(nId, ptButton.x, ptButton.y);
    // One round may bring only part of the click or some other event, so waiting and dispatching
    // repeat until a command is recorded, at most 100 times.
    for (int i = 0; i < 100 && pFrame->m_arrCommands.empty(); ++i) {
        pHost->WaitForInput();
        CHeadlessHost::Get().PumpMessages();
    }
    EXPECT_EQ(pFrame->m_arrCommands, std::vector<UINT>{kCmdSmokeOpen});

    CImageData shot;
    ASSERT_NO_FATAL_FAILURE(sdlsmoke::TakeScreenshot(pHost, pFrame->m_hWnd, "sdl-bars-smoke.png", shot));
    // Equal widths mean one screenshot pixel for one window pixel, so the offsets from the frame's
    // corner can be used on the shot unscaled.
    ASSERT_EQ(shot.m_nWidth, rcFrame.Width());
    // What SDL shows is the bars' pixels: the toolbar, the pane and the tasks pane.
    CRect rcPane, rcTasks;
    pane.GetWindowRect(&rcPane);
    tasks.GetWindowRect(&rcTasks);
    // The pane points lie a few pixels inside an edge: 4 from the left and 40 down in the docking
    // pane, 3 from the left and 4 above the bottom in the tasks pane.
    for (const CPoint& pt : {ptButton, CPoint(rcPane.left - rcFrame.left + 4, rcPane.top - rcFrame.top + 40),
                             CPoint(rcTasks.left - rcFrame.left + 3, rcTasks.bottom - rcFrame.top - 4)}) {
        SCOPED_TRACE(pt.x);
        sdlsmoke::ExpectShows(shot, pFrame->m_hWnd, pt);
    }
    // The loop compares the screenshot with the window's own pixels, which could agree on a wrong
    // colour; this holds the tasks pane to the visual manager's colour.
    const COLORREF crTasks = LumoraGetWindowPixel(pFrame->m_hWnd, rcTasks.left - rcFrame.left + 3, rcTasks.bottom - rcFrame.top - 4);
    EXPECT_EQ(crTasks, CMFCVisualManager::GetInstance()->m_clrTaskPaneBack);
    pFrame->DestroyWindow();
    // The look is shared by the whole process, so it is dropped here for the tests that follow.
    CMFCVisualManager::SetDefaultManager(nullptr);
    LumoraUninstallSdlHost();
}

} // namespace
