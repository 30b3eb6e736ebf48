// The main frame's task pane: its pages and flags, the palette page rendered with a document
// open, the embedded windows following whether an editing view is active, the input filter
// and the main control that fills a tall pane.
#include <cstdio>
#include <string>
#include <vector>

#include "animation/XAnimationAct.h"
#include "app/MainFrame.h"
#include "app/QLDoc.h"
#include "app/tests/QLAppFixture.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/ui/MFCVisualManager.h"
#include "platform/ui/WindowRender.h"
#include "slides/RichTextObj.h"
#include "slides/SlidePanData.h"
#include "slides/TaskMathbars.h"
#include "view/QLView.h"

namespace main_frame_task_pane_test {

class MainFrameTaskPaneTest : public qlapp_start_test::QLAppStart {
protected:
    CMainFrame& StartFrame()
    {
        CQLApp& app = StartApp();
        auto* pFrame = dynamic_cast<CMainFrame*>(app.GetMainFrame());
        EXPECT_NE(pFrame, nullptr);
        pFrame->MoveWindow(0, 0, 1024, 700);
        pFrame->RecalcLayout();
        return *pFrame;
    }
    static MSG Message(HWND hWnd, UINT nMessage, WPARAM wParam = 0)
    {
        MSG msg{};
        msg.hwnd = hWnd;
        msg.message = nMessage;
        msg.wParam = wParam;
        return msg;
    }
    static void CloseAllWindows(CMainFrame& frame)
    {
        frame.GetActiveChildDocument()->SetModifiedFlag(FALSE);
        frame.SendMessage(WM_COMMAND, kIdCloseAllWindows, 0);
    }
};

TEST_F(MainFrameTaskPaneTest, ThePaneHasItsNinePagesFlagsAndPageCommands)
{
    CMainFrame& frame = StartFrame();
    CTaskPane& pane = frame.GetTaskPane();
    EXPECT_EQ(pane.GetPageCount(), 9);
    EXPECT_EQ(GetSlidePanData()->GetTaskPane(), static_cast<CSlideTaskPaneLink*>(&pane));
    EXPECT_TRUE(pane.HasLayoutPageWindow());
    EXPECT_TRUE(pane.IsNavigationToolbarEnabled());
    // The flags of the three show buttons: text edit, new slide, auto-preview.
    EXPECT_TRUE(pane.GetShowButton(0).GetFlag());
    EXPECT_FALSE(pane.IsShowLayoutOnNewSlide());
    EXPECT_TRUE(pane.IsAutoPreview());
    EXPECT_TRUE(GetSlidePanData()->IsAutoPreview());
    // Unchecking "自动预览" is what the page container reads before it previews a change.
    pane.GetShowButton(2).Click();
    EXPECT_FALSE(GetSlidePanData()->IsAutoPreview());
    pane.GetShowButton(1).Click();
    EXPECT_TRUE(GetSlidePanData()->IsShowLayoutOnNewSlide());

    // Page 0: the online group with the contact command, the recent files with open and new.
    CMFCTasksPaneTaskGroup* pOnline = pane.GetTaskGroup(0);
    ASSERT_NE(pOnline, nullptr);
    EXPECT_EQ(pOnline->m_strName, CString(u"Tavrel Online"));
    ASSERT_EQ(pane.GetTaskCount(0), 4);
    EXPECT_EQ(pane.GetTask(0, 0)->m_strName, CString(u"连接到 Tavrel Online"));
    EXPECT_EQ(pane.GetTask(0, 2)->m_uiCommandID, 33175u);
    EXPECT_EQ(pane.GetTask(0, 3)->m_uiCommandID, 222u);
    CMFCTasksPaneTaskGroup* pRecent = pane.GetTaskGroup(1);
    ASSERT_NE(pRecent, nullptr);
    EXPECT_TRUE(pRecent->m_bIsSpecial);
    const int nRecent = pane.GetTaskCount(1);
    ASSERT_GE(nRecent, 3);
    EXPECT_LE(nRecent, 3 + kTaskPaneRecentFiles);
    EXPECT_EQ(pane.GetTask(1, nRecent - 3)->m_uiCommandID, 57601u);
    EXPECT_EQ(pane.GetTask(1, nRecent - 1)->m_strName, CString(u"新建文档"));

    // The frame's page commands show their pages; the animation scheme command has none.
    const struct {
        UINT nCommand;
        int nPage;
    } kCommands[] = {{kIdDesignPage, pane.GetLayoutPage()},        {kIdMasterPage, pane.GetLayoutPage()},
                     {kIdTemplatePage, pane.GetDesignPage()},       {kIdColorSchemePage, pane.GetSchemesPage()},
                     {kIdCustomAnimationPage, pane.GetActionPage()}, {kIdTransitionPage, pane.GetTransitionPage()},
                     {kIdFormulaPalettePage, pane.GetPalettePage(0)}};
    for (const auto& c : kCommands) {
        SCOPED_TRACE(c.nCommand);
        ASSERT_GE(c.nPage, 1);
        frame.SendMessage(WM_COMMAND, c.nCommand, 0);
        EXPECT_EQ(pane.GetActivePage(), c.nPage);
    }
    EXPECT_EQ(pane.GetCommandPage(kIdAnimationSchemePage), -1);
    CString strCaption;
    pane.GetWindowText(strCaption);
    EXPECT_EQ(strCaption, CString(u"数学公式"));
    // The caption strip above the pane shows the new page's name at once.
    const auto captionPixels = [&] {
        LumoraUpdateAllWindows();
        CRect rcPane, rcFrame;
        pane.GetWindowRect(&rcPane);
        frame.GetWindowRect(&rcFrame);
        const int y = rcPane.top - rcFrame.top - pane.GetCaptionHeight() / 2;
        std::vector<COLORREF> arr;
        for (int x = rcPane.left - rcFrame.left; x < rcPane.left - rcFrame.left + 100; ++x)
            arr.push_back(LumoraGetWindowPixel(frame.GetSafeHwnd(), x, y));
        return arr;
    };
    const std::vector<COLORREF> arrBefore = captionPixels();
    frame.SendMessage(WM_COMMAND, kIdTransitionPage, 0);
    EXPECT_NE(captionPixels(), arrBefore);

    frame.SendMessage(WM_COMMAND, kIdCustomAnimationPage, 0);
    EXPECT_TRUE(frame.IsAnimationPageActive());
    EXPECT_TRUE(GetSlidePanData()->IsAnimationPageActive());
    frame.SendMessage(WM_COMMAND, kIdTransitionPage, 0);
    EXPECT_FALSE(frame.IsAnimationPageActive());
}

TEST_F(MainFrameTaskPaneTest, TheSymbolPageShowsItsTwelveHeadingsWithTheirCells)
{
    CMainFrame& frame = StartFrame();
    CTaskPane& pane = frame.GetTaskPane();
    pane.SetActivePage(pane.GetPalettePage(kMathbarKindSymbol));
    CTaskMathbars* pBar = pane.GetMathbars(kMathbarKindSymbol);
    ASSERT_NE(pBar, nullptr);
    ASSERT_TRUE(pBar->IsWindowVisible());
    ASSERT_TRUE(pBar->IsWindowEnabled());
    CRect rcClient;
    pBar->GetClientRect(&rcClient);
    ASSERT_GT(rcClient.Height(), 200) << "the palette fills the pane";

    const COLORREF clrHeading = CMFCVisualManager::GetInstance()->m_clrTaskGroupCaption;
    const COLORREF clrBack = CMFCVisualManager::GetInstance()->m_clrTaskPaneBack;
    const std::vector<MATHBARITEM>& arrItems = pBar->GetItems();
    int nHeadings = 0;
    for (int i = 0; i < pBar->GetItemCount(); ++i) {
        if (!arrItems[static_cast<size_t>(i)].bHeading)
            continue;
        SCOPED_TRACE(i);
        ++nHeadings;
        // Scroll until the heading and the first row of its cells are in view.
        for (int nStep = 0; nStep < 200 && pBar->GetItemRect(i + 1).bottom > rcClient.bottom; ++nStep)
            pBar->SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
        for (int nStep = 0; nStep < 200 && pBar->GetItemRect(i).top < rcClient.top; ++nStep)
            pBar->SendMessage(WM_VSCROLL, SB_LINEUP, 0);
        const CRect rcHeading = pBar->GetItemRect(i);
        const CRect rcCell = pBar->GetItemRect(i + 1);
        ASSERT_GE(rcHeading.top, 0);
        ASSERT_LE(rcCell.bottom, rcClient.bottom);
        LumoraUpdateAllWindows();
        EXPECT_EQ(LumoraGetWindowPixel(pBar->GetSafeHwnd(), rcHeading.right - 2, rcHeading.top + 1), clrHeading);
        int nInk = 0;
        for (int y = rcCell.top + 2; y < rcCell.top + 18; ++y)
            for (int x = rcCell.left + 2; x < rcCell.left + 18; ++x)
                nInk += LumoraGetWindowPixel(pBar->GetSafeHwnd(), x, y) != clrBack ? 1 : 0;
        EXPECT_GT(nInk, 4) << "the cell shows its symbol";
    }
    EXPECT_EQ(nHeadings, 12);
    // The headings are the math symbol bar's buttons: they show its pictures.
    EXPECT_GE(arrItems[0].nImage, 0);

    // A click on a cell goes to the frame as the command and leaves the focus in the view.
    pBar->SendMessage(WM_VSCROLL, SB_TOP, 0);
    const CRect rcFirst = pBar->GetItemRect(1);
    pBar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rcFirst.left + 5, rcFirst.top + 5));
    CView* pView = frame.GetActiveChildView();
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(::GetFocus(), pView->GetSafeHwnd());
    const std::string strPng = ::testing::TempDir() + "/task-pane-symbols.png";
    ASSERT_TRUE(LumoraSaveWindowPng(frame.GetSafeHwnd(), strPng.c_str()));
    EXPECT_EQ(std::remove(strPng.c_str()), 0);
}

TEST_F(MainFrameTaskPaneTest, EmbeddedWindowsAreDisabledWithoutAnEditingView)
{
    CMainFrame& frame = StartFrame();
    CTaskPane& pane = frame.GetTaskPane();
    auto expectEnabled = [&](BOOL bEnabled) {
        for (CWnd* pWnd : pane.GetEmbeddedWindows()) {
            ASSERT_NE(pWnd, nullptr);
            ASSERT_NE(pWnd->GetSafeHwnd(), nullptr);
            EXPECT_EQ(pWnd->IsWindowEnabled(), bEnabled);
        }
        for (int nButton = 0; nButton < 3; ++nButton)
            EXPECT_EQ(pane.GetShowButton(nButton).IsWindowEnabled(), bEnabled) << nButton;
    };
    pane.SetActivePage(pane.GetTransitionPage());
    expectEnabled(TRUE);
    CloseAllWindows(frame);
    ASSERT_EQ(frame.GetActiveChildView(), nullptr);
    pane.SetActivePage(pane.GetLayoutPage());
    expectEnabled(FALSE);
}

TEST_F(MainFrameTaskPaneTest, EnterAndEscapeStopAtThePaneAndTheSettingsWindowStays)
{
    CMainFrame& frame = StartFrame();
    CTaskPane& pane = frame.GetTaskPane();
    pane.SetActivePage(pane.GetTransitionPage());
    CWnd* pSettings = pane.GetTransitionWnd();
    ASSERT_TRUE(pSettings->IsWindowVisible());
    for (WPARAM nKey : {WPARAM(VK_RETURN), WPARAM(VK_ESCAPE)}) {
        MSG msg = Message(pSettings->GetSafeHwnd(), WM_KEYDOWN, nKey);
        EXPECT_TRUE(CWnd::WalkPreTranslateTree(frame.GetSafeHwnd(), &msg)) << nKey;
        EXPECT_TRUE(pSettings->IsWindowVisible()) << nKey;
    }
    // In a window of the pane that is no dialog, the pane is the one that stops them.
    const HWND hPalette = pane.GetMathbars(kMathbarKindSymbol)->GetSafeHwnd();
    for (WPARAM nKey : {WPARAM(VK_RETURN), WPARAM(VK_ESCAPE)}) {
        MSG msg = Message(hPalette, WM_KEYDOWN, nKey);
        EXPECT_TRUE(CWnd::WalkPreTranslateTree(frame.GetSafeHwnd(), &msg)) << nKey;
    }
    MSG msgLetter = Message(hPalette, WM_KEYDOWN, 'A');
    EXPECT_FALSE(CWnd::WalkPreTranslateTree(frame.GetSafeHwnd(), &msgLetter));
    MSG msgKeyUp = Message(pane.GetSafeHwnd(), WM_KEYUP, VK_RETURN);
    EXPECT_FALSE(pane.PreTranslateMessage(&msgKeyUp));
}

TEST_F(MainFrameTaskPaneTest, AClickInThePaneStopsARunningPreview)
{
    CMainFrame& frame = StartFrame();
    CTaskPane& pane = frame.GetTaskPane();
    auto* pView = dynamic_cast<CQLView*>(frame.GetActiveChildView());
    ASSERT_NE(pView, nullptr);
    auto* pDoc = dynamic_cast<CQLDoc*>(frame.GetActiveChildDocument());
    ASSERT_NE(pDoc, nullptr);
    auto* pSlides = dynamic_cast<CRichTextObj*>(pDoc->GetCurrentPageContainer());
    ASSERT_NE(pSlides, nullptr);
    if (pSlides->GetPageCount() == 0)
        pSlides->InsertNewPage(0);
    CreateAnimationAct();
    CXAnimationAct* pRunner = GetAnimationAct();
    ASSERT_NE(pRunner, nullptr);
    CRect rcView;
    pView->GetClientRect(&rcView);
    ASSERT_TRUE(pRunner->StartShow(pView, rcView, kShowTransitionPreview, pSlides, nullptr, /*bOwnBuilds=*/FALSE));
    ASSERT_TRUE(pRunner->IsShowActive());
    // A key up is no reason to stop; a button down is.
    MSG msgKeyUp = Message(pane.GetSafeHwnd(), WM_KEYUP, 'A');
    (void)pane.PreTranslateMessage(&msgKeyUp);
    EXPECT_TRUE(pRunner->IsShowActive());
    MSG msgClick = Message(pane.GetMathbars(0)->GetSafeHwnd(), WM_LBUTTONDOWN);
    EXPECT_FALSE(CWnd::WalkPreTranslateTree(frame.GetSafeHwnd(), &msgClick));
    EXPECT_FALSE(pRunner->IsShowActive());
    DestroyAnimationAct();
}

TEST_F(MainFrameTaskPaneTest, TheLayoutGridFillsATallPaneAboveItsShowButton)
{
    CMainFrame& frame = StartFrame();
    CTaskPane& pane = frame.GetTaskPane();
    pane.SetActivePage(pane.GetLayoutPage());
    CRect rcPane, rcGrid, rcButton;
    auto measure = [&] {
        pane.GetClientRect(&rcPane);
        pane.GetLayoutCtrl()->GetWindowRect(&rcGrid);
        pane.ScreenToClient(&rcGrid);
        pane.GetShowButton(1).GetWindowRect(&rcButton);
        pane.ScreenToClient(&rcButton);
    };
    measure();
    EXPECT_EQ(pane.GetTotalContentHeight(), rcPane.Height());
    EXPECT_GT(rcGrid.Height(), rcPane.Height() / 2);
    EXPECT_EQ(rcButton.Height(), kTaskPaneShowButtonHeight);
    EXPECT_GT(rcButton.top, rcGrid.bottom);
    EXPECT_GT(rcButton.bottom, rcPane.bottom - 40) << "the show button sits at the bottom";
    // A taller frame: the grid grows with it.
    const int nGridBefore = rcGrid.Height();
    frame.MoveWindow(0, 0, 1024, 900);
    frame.RecalcLayout();
    measure();
    EXPECT_EQ(pane.GetTotalContentHeight(), rcPane.Height());
    EXPECT_EQ(rcGrid.Height(), nGridBefore + 200);
    // The play window shows on the transition page as on the custom animation page.
    pane.SetActivePage(pane.GetActionPage());
    EXPECT_TRUE(pane.GetPlayWnd()->IsWindowVisible());
    pane.SetActivePage(pane.GetTransitionPage());
    EXPECT_TRUE(pane.GetPlayWnd()->IsWindowVisible());
    EXPECT_TRUE(pane.GetShowButton(2).IsWindowVisible());
}

} // namespace main_frame_task_pane_test
