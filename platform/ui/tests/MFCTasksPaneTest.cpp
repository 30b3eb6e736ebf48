/*
 * Drives a tasks pane docked in a test frame through one long scenario: building pages, groups and
 * tasks, clicking a task, switching pages and walking the page history. CFillingTasksPane
 * stretches one hosted window to the free height and counts page activations. Clicks and menu
 * choices are queued on the headless host and take effect when RunScript plays them. The steps
 * build on each other: the history left by one step decides what the back, forward and menu steps
 * after it find.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/Cursor.h"
#include "platform/ui/MFCTasksPane.h"
#include "platform/ui/tests/BarsTestFrame.h"

namespace barstest {
namespace {

std::vector<CString> TwoRecentFiles() { return {u"/home/t/课件二.lmr", u"/home/t/课件一.lmr"}; }

// The program's kind of layout hook: the window task with user data 1 takes the free height.
class CFillingTasksPane : public CMFCTasksPane {
public:
    int m_nActivations = 0;
    void OnActivateTasksPanePage() override { ++m_nActivations; }
    // Runs the base layout first to get the content height, then gives the marked window what the
    // others leave and lays out again. With a client height of 400 and a content height of 150, 30
    // of it the window's own, nOthers is 120 and the window becomes 280 high.
    void RecalcLayout(BOOL bRedraw) override
    {
        CMFCTasksPane::RecalcLayout(bRedraw);
        if (m_bInLayout || !m_hWnd)
            return;
        CRect rc;
        GetClientRect(&rc);
        for (int g = 0; g < GetGroupCount(); ++g)
            for (int t = 0; t < GetTaskCount(g); ++t) {
                CMFCTasksPaneTask* p = GetTask(g, t);
                // A marked window on a page that is not shown keeps its height.
                if (p->m_dwUserData != 1 || p->m_pGroup->m_nPage != GetActivePage())
                    continue;
                const int nOthers = GetTotalContentHeight() - p->m_nWindowHeight;
                // Nothing is done when the other tasks already fill the pane, which would give a
                // height of zero or less, or when the content fits exactly, which spares the
                // second pass.
                if (nOthers < rc.Height() && GetTotalContentHeight() != rc.Height()) {
                    // While the flag is set, a nested call that reaches this override stops after
                    // the base pass instead of resizing again.
                    m_bInLayout = TRUE;
                    p->m_nWindowHeight = rc.Height() - nOthers;
                    CMFCTasksPane::RecalcLayout(bRedraw);
                    m_bInLayout = FALSE;
                }
            }
    }
    BOOL m_bInLayout = FALSE;
};

class MFCTasksPaneTest : public BarsTest {
protected:
    HWND MakeChild(CWnd* pParent)
    {
        return ::CreateWindowExW(0, TestWindowClass(), u"grid", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, pParent->m_hWnd,
                                 nullptr, nullptr, nullptr);
    }
};

TEST_F(MFCTasksPaneTest, PagesGroupsAndTasksLayOutAndAClickSendsTheTasksCommand)
{
    CBarsTestFrame* pFrame = MakeFrame(CRect(0, 0, 800, 600));
    CMFCTasksPane::SetRecentFilesSource(&TwoRecentFiles);
    CFillingTasksPane pane;
    ASSERT_TRUE(pane.Create(u"任务面板", pFrame, CRect(0, 0, 200, 400), TRUE, 35362,
                            WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | CBRS_RIGHT));
    pane.EnableDocking(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT);
    pane.EnableNavigationToolbar(TRUE);
    pane.SetCaption(u"任务栏");
    pane.SetPageCaption(0, u"开始工作");
    const int nOnline = pane.AddGroup(0, u"Tavrel Online");
    pane.AddTask(nOnline, u"连接到 Tavrel Online", 2, 733);
    const int nRecent = pane.AddGroup(0, u"", FALSE, TRUE);
    ASSERT_TRUE(pane.AddMRUFilesList(nRecent, 4));
    pane.AddTask(nRecent, u"打开...", 0, 57601);
    const int nPage = pane.AddPage(u"幻灯片 - 版式");
    const int nLayout = pane.AddGroup(nPage, u"");
    pane.AddLabel(nLayout, u"应用幻灯片版式:");
    const HWND hGrid = MakeChild(&pane);
    pane.AddWindow(nLayout, hGrid, 0, FALSE, 1);
    pane.AddSeparator(nLayout);
    const HWND hButton = MakeChild(&pane);
    pane.AddWindow(nLayout, hButton, 16);
    pFrame->m_dockManager.DockPane(&pane, AFX_IDW_DOCKBAR_RIGHT);
    ASSERT_FALSE(pane.AddMRUFilesList(99));

    // The recent files, most recent first, as commands 57616 on.
    ASSERT_EQ(pane.GetTaskCount(nRecent), 3);
    EXPECT_EQ(pane.GetTask(nRecent, 0)->m_strName, CString(u"课件二.lmr"));
    EXPECT_EQ(pane.GetTask(nRecent, 1)->m_uiCommandID, 57617u);
    const CRect rcTask = pane.GetTask(nOnline, 0)->m_rect;
    ASSERT_FALSE(rcTask.IsRectEmpty());
    CHeadlessHost::Get().QueueClickIn(pane.m_hWnd, rcTask.CenterPoint().x, rcTask.CenterPoint().y);
    RunScript();
    EXPECT_EQ(pFrame->m_arrCommands, std::vector<UINT>{733});
    CString strTitle;
    pane.GetWindowText(strTitle);
    // The title is the caption of the active page, not the text given to Create or SetCaption.
    EXPECT_EQ(strTitle, CString(u"开始工作"));

    // The layout page: its windows are shown, the main control fills the free height.
    EXPECT_FALSE(::IsWindowVisible(hGrid));
    pane.SetActivePage(nPage);
    EXPECT_TRUE(::IsWindowVisible(hGrid));
    CRect rcPane, rcButton;
    pane.GetClientRect(&rcPane);
    ::GetWindowRect(hButton, &rcButton);
    pane.ScreenToClient(&rcButton);
    EXPECT_EQ(rcButton.Height(), 16);
    EXPECT_EQ(pane.GetTotalContentHeight(), rcPane.Height());
    // Task 0 of the group is the label, so the grid is task 1.
    EXPECT_GT(pane.GetTask(nLayout, 1)->m_nWindowHeight, 100);

    // Back, forward and home through the pages shown.
    EXPECT_TRUE(pane.IsBackButtonEnabled());
    pane.OnPressBackButton();
    EXPECT_EQ(pane.GetActivePage(), 0);
    EXPECT_FALSE(::IsWindowVisible(hGrid));
    EXPECT_TRUE(pane.IsForwardButtonEnabled());
    const CRect rcForward = pane.GetNavigationButtonRect(1);
    CHeadlessHost::Get().QueueClickIn(pane.m_hWnd, rcForward.CenterPoint().x, rcForward.CenterPoint().y);
    RunScript();
    EXPECT_EQ(pane.GetActivePage(), nPage);
    pane.OnPressHomeButton();
    EXPECT_EQ(pane.GetActivePage(), 0);
    EXPECT_FALSE(pane.IsForwardButtonEnabled());  // a new page cuts the forward history
    EXPECT_EQ(pane.m_nActivations, 4);  // shown, back, forward, home
    // The history menu of back lists the pages behind, nearest first.
    pane.EnableHistoryMenuButtons(TRUE);
    const CRect rcBack = pane.GetNavigationButtonRect(0);
    CHeadlessHost::Get().QueueMenuAnswer(2);  // the second page behind: page 0 again
    CHeadlessHost::Get().QueueClickIn(pane.m_hWnd, rcBack.right - 2, rcBack.CenterPoint().y);
    RunScript();
    // The history was page 0, layout page, page 0, so the active page is 0 before and after the
    // jump. The forward button being enabled again is what shows that the history moved.
    EXPECT_EQ(pane.GetActivePage(), 0);
    EXPECT_TRUE(pane.IsForwardButtonEnabled());
    // The pages drop-down at the strip's right end lists every page, the shown one first here.
    const CRect rcPages = pane.GetPagesMenuButtonRect();
    ASSERT_FALSE(rcPages.IsRectEmpty());
    CRect rcClient;
    pane.GetClientRect(&rcClient);
    EXPECT_EQ(rcPages.right, rcClient.right - 2);
    CHeadlessHost::Get().QueueMenuAnswer(2);  // the second page: the layout page
    CHeadlessHost::Get().QueueClickIn(pane.m_hWnd, rcPages.CenterPoint().x, rcPages.CenterPoint().y);
    RunScript();
    EXPECT_EQ(pane.GetActivePage(), nPage);
    EXPECT_TRUE(::IsWindowVisible(hGrid));
    EXPECT_TRUE(pane.IsBackButtonEnabled());  // the page went into the history
    // The source is set on the class, not on this pane, so it would stay in place for later tests.
    CMFCTasksPane::SetRecentFilesSource(nullptr);
    pFrame->DestroyWindow();
}

} // namespace
} // namespace barstest
