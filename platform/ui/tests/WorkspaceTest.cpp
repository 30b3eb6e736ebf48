// The layer as a whole: the program of WorkspaceTestApp.h with two documents open.
#include <cstdlib>
#include <iterator>
#include <map>
#include <string>

#include "platform/base/Resource.h"
#include "platform/ui/ContextMenuManager.h"
#include "platform/ui/KeyboardManager.h"
#include "platform/ui/MFCColorMenuButton.h"
#include "platform/ui/Menu.h"
#include "platform/ui/TooltipManager.h"
#include "platform/ui/MFCToolBarMenuButton.h"
#include "platform/ui/MFCVisualManager.h"
#include "platform/ui/MDIChildWnd.h"
#include "platform/ui/PaneFrameWnd.h"
#include "platform/ui/PreviewView.h"
#include "platform/ui/WindowRender.h"
#include "platform/ui/tests/WorkspaceTestApp.h"

namespace apptest {
namespace {

class WorkspaceLayerTest : public WorkspaceTest {
protected:
    // Where each bar sits, in the frame's client coordinates (the floating ones on the screen).
    std::map<CBasePane*, CRect> BarPlaces() const
    {
        std::map<CBasePane*, CRect> map;
        for (CBasePane* p : Frame()->Panes()) {
            CRect rc;
            p->GetWindowRect(&rc);
            if (!p->IsFloating())
                Frame()->ScreenToClient(&rc);
            map[p] = rc;
        }
        return map;
    }
    // A pixel of the frame's window at a point of a bar's client area.
    COLORREF BarPixel(CWnd* pBar, int x, int y) const
    {
        CPoint pt(x, y);
        pBar->ClientToScreen(&pt);
        CRect rcFrame;
        Frame()->GetWindowRect(&rcFrame);
        return LumoraGetWindowPixel(Frame()->m_hWnd, pt.x - rcFrame.left, pt.y - rcFrame.top);
    }
    std::string PngPath(const char* pszName) const
    {
        const char* pszRoot = std::getenv("LUMORA_TEST_ROOT");
        return std::string(pszRoot && *pszRoot ? pszRoot : "/tmp") + "/" + pszName;
    }
    void ClickButton(CMFCToolBar* pBar, int iIndex, bool bArrow = false)
    {
        const CRect rc = pBar->GetButton(iIndex)->m_rect;
        CHeadlessHost::Get().QueueClickIn(pBar->m_hWnd, bArrow ? rc.right - 3 : rc.CenterPoint().x, rc.CenterPoint().y);
        while (AfxPumpMessage()) {
        }
        Pump();
    }
    static CMDIChildWnd* ChildOf(CDocument* pDoc)
    {
        POSITION pos = pDoc->GetFirstViewPosition();
        CView* pView = pDoc->GetNextView(pos);
        return pView ? dynamic_cast<CMDIChildWnd*>(pView->GetParentFrame()) : nullptr;
    }
};

TEST_F(WorkspaceLayerTest, TheFrameHoldsEveryKindOfBarAroundTheDocuments)
{
    StartWorkspace();
    OpenTwo();
    CWorkspaceFrame* pFrame = Frame();
    ASSERT_NE(pFrame, nullptr);
    EXPECT_EQ(m_pApp->GetOpenDocumentCount(), 2);

    // The menu bar took the frame's menu: the frame has none of its own.
    EXPECT_EQ(::GetMenu(pFrame->m_hWnd), nullptr);
    ASSERT_EQ(pFrame->m_wndMenuBar.GetCount(), 2);
    EXPECT_EQ(pFrame->m_wndMenuBar.GetButton(0)->m_strText, CString(u"文件(&F)"));

    // The two toolbars share the row under the menu bar, the first one leading.
    CDockingManager* pManager = pFrame->GetDockingManager();
    EXPECT_EQ(CDockingManager::FromFrame(pFrame), pManager);
    const auto& arrTop = pManager->GetRows(0);
    ASSERT_EQ(arrTop.size(), 2u);
    EXPECT_EQ(arrTop[0], std::vector<CBasePane*>{&pFrame->m_wndMenuBar});
    EXPECT_EQ(arrTop[1], (std::vector<CBasePane*>{&pFrame->m_wndToolBar, &pFrame->m_wndToolBar2}));
    EXPECT_NE(dynamic_cast<CMFCToolBarMenuButton*>(pFrame->m_wndToolBar.GetButton(1)), nullptr);
    EXPECT_NE(dynamic_cast<CMFCColorMenuButton*>(pFrame->m_wndToolBar.GetButton(3)), nullptr);
    EXPECT_TRUE(pFrame->m_wndFloatingBar.IsFloating());
    EXPECT_EQ(pFrame->m_wndLeftPane.GetCurrentAlignment(), CBRS_ALIGN_LEFT);
    EXPECT_EQ(pFrame->m_wndTasksPane.GetCurrentAlignment(), CBRS_ALIGN_RIGHT);

    // The status bar lies along the bottom edge, under everything the docking manager placed;
    // the MDI client has what the bars leave.
    const auto places = BarPlaces();
    CRect rcClient;
    pFrame->GetClientRect(&rcClient);
    const CRect rcStatus = places.at(&pFrame->m_wndStatusBar);
    EXPECT_EQ(rcStatus.bottom, rcClient.bottom);
    EXPECT_EQ(rcStatus.Width(), rcClient.Width());
    EXPECT_GE(rcStatus.top, places.at(&pFrame->m_wndLeftPane).bottom);
    EXPECT_EQ(pFrame->m_wndStatusBar.GetCount(), 8);
    EXPECT_TRUE(pFrame->m_wndStatusBar.HasPaneProgressBar(kWorkspaceProgressPane));
    CRect rcMDI;
    ::GetWindowRect(pFrame->m_hWndMDIClient, &rcMDI);
    pFrame->ScreenToClient(&rcMDI);
    EXPECT_EQ(rcMDI, pManager->GetClientAreaBounds());
    EXPECT_EQ(rcMDI.left, places.at(&pFrame->m_wndLeftPane).right);
    EXPECT_EQ(rcMDI.right, places.at(&pFrame->m_wndTasksPane).left);
    EXPECT_EQ(rcMDI.top, places.at(&pFrame->m_wndToolBar).bottom);
    EXPECT_EQ(rcMDI.bottom, rcStatus.top);

    // Hidden, the status bar gives its strip back.
    pFrame->ShowPane(&pFrame->m_wndStatusBar, FALSE, FALSE, FALSE);
    EXPECT_FALSE(pFrame->m_wndStatusBar.IsWindowVisible());
    EXPECT_EQ(pManager->GetClientAreaBounds().bottom, rcClient.bottom);
    pFrame->ShowPane(&pFrame->m_wndStatusBar, TRUE, FALSE, FALSE);
    EXPECT_EQ(pManager->GetClientAreaBounds().bottom, rcStatus.top);
}

TEST_F(WorkspaceLayerTest, EachLookPaintsTheSameLayoutInItsOwnBarColours)
{
    StartWorkspace();
    OpenTwo();
    CWorkspaceFrame* pFrame = Frame();
    ASSERT_NE(pFrame, nullptr);
    struct Shot {
        const char* pszName;
        UINT nLook;
        std::map<CBasePane*, CRect> places;
        COLORREF clrMenuBar, clrStatusBar, clrProgress;
    };
    std::vector<Shot> arrShots = {{"workspace-classic.png", 0, {}, 0, 0, 0},
                                  {"workspace-office2003.png", ID_VIEW_APPLOOK_OFF_2003, {}, 0, 0, 0},
                                  {"workspace-office2007-blue.png", ID_VIEW_APPLOOK_OFF_2007_BLUE, {}, 0, 0, 0}};
    for (Shot& shot : arrShots) {
        SCOPED_TRACE(shot.pszName);
        if (shot.nLook)
            ASSERT_TRUE(LumoraApplyApplicationLook(shot.nLook));
        else
            CMFCVisualManager::SetDefaultManager(nullptr);
        pFrame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        ASSERT_TRUE(CHeadlessHost::Get().SaveWindowPng(pFrame->m_hWnd, PngPath(shot.pszName).c_str()));
        shot.places = BarPlaces();
        CRect rcMenu, rcStatusPane, rcProgress;
        pFrame->m_wndMenuBar.GetClientRect(&rcMenu);
        pFrame->m_wndStatusBar.GetItemRect(0, &rcStatusPane);
        pFrame->m_wndStatusBar.GetItemRect(kWorkspaceProgressPane, &rcProgress);
        shot.clrMenuBar = BarPixel(&pFrame->m_wndMenuBar, rcMenu.right - 4, rcMenu.CenterPoint().y);
        shot.clrStatusBar = BarPixel(&pFrame->m_wndStatusBar, rcStatusPane.right - 4, rcStatusPane.CenterPoint().y);
        shot.clrProgress = BarPixel(&pFrame->m_wndStatusBar, rcProgress.left + 3, rcProgress.CenterPoint().y);
    }
    for (size_t i = 1; i < arrShots.size(); ++i) {
        SCOPED_TRACE(arrShots[i].pszName);
        EXPECT_EQ(arrShots[i].places, arrShots[0].places);
        for (size_t j = 0; j < i; ++j) {
            EXPECT_NE(arrShots[i].clrMenuBar, arrShots[j].clrMenuBar) << arrShots[j].pszName;
            EXPECT_NE(arrShots[i].clrStatusBar, arrShots[j].clrStatusBar) << arrShots[j].pszName;
        }
    }
    // The progress bar of the fourth pane shows in every look.
    for (const Shot& shot : arrShots)
        EXPECT_NE(shot.clrProgress, shot.clrStatusBar) << shot.pszName;
}

TEST_F(WorkspaceLayerTest, AChildFramesOwnPaneTakesItsStripBeforeTheView)
{
    StartWorkspace();
    OpenTwo();
    auto* pChild = dynamic_cast<CMDIChildWndEx*>(ChildOf(m_pDocB));
    ASSERT_NE(pChild, nullptr);
    ASSERT_NE(pChild->GetDockingManager(), Frame()->GetDockingManager());
    EXPECT_EQ(CDockingManager::FromFrame(pChild), pChild->GetDockingManager());
    CDockablePane ruler;
    ASSERT_TRUE(ruler.Create(u"标尺", pChild, CRect(0, 0, 40, 40), FALSE, 9770, WS_CHILD | WS_VISIBLE | CBRS_LEFT));
    ruler.EnableDocking(CBRS_ALIGN_LEFT);
    pChild->EnableDocking(CBRS_ALIGN_ANY);
    pChild->DockPane(&ruler, AFX_IDW_DOCKBAR_LEFT);
    CRect rcClient, rcRuler, rcView;
    pChild->GetClientRect(&rcClient);
    ruler.GetWindowRect(&rcRuler);
    pChild->ScreenToClient(&rcRuler);
    pChild->GetActiveView()->GetWindowRect(&rcView);
    pChild->ScreenToClient(&rcView);
    EXPECT_EQ(rcRuler.left, rcClient.left);
    EXPECT_EQ(rcView.left, rcRuler.right);
    EXPECT_EQ(rcView.right, rcClient.right);
    EXPECT_EQ(rcView.Height(), rcClient.Height());
    // The main frame's bars are not the child's.
    EXPECT_EQ(Frame()->GetDockingManager()->FindPaneByID(9770), nullptr);
    ruler.DestroyWindow();
}

TEST_F(WorkspaceLayerTest, TheApplicationsManagersServeTheBarsUntilItEnds)
{
    CWorkspaceApp& app = StartWorkspace();
    OpenTwo();
    EXPECT_EQ(afxContextMenuManager, app.GetContextMenuManager());
    EXPECT_EQ(afxKeyboardManager, app.GetKeyboardManager());
    EXPECT_EQ(afxTooltipManager, app.GetTooltipManager());

    // A context menu passes the main frame's hook and its command takes the whole route.
    static const MenuTemplateItem kContextMenu[] = {
        {MF_POPUP, 0, u"文档右键菜单"}, {MF_STRING, kCmdRouted, u"路由(&R)"}, {MF_END, 0, nullptr}};
    LumoraRegisterMenuTemplate(9780, kContextMenu, std::size(kContextMenu));
    ASSERT_TRUE(afxContextMenuManager->AddMenu(u"文档右键菜单", 9780));
    const int nPopups = Frame()->m_nPopupsShown;
    Route().clear();
    CHeadlessHost::Get().QueueMenuAnswer(kCmdRouted);
    EXPECT_TRUE(app.ShowPopupMenu(9780, CPoint(300, 300), Frame()));
    Pump();
    EXPECT_EQ(Frame()->m_nPopupsShown, nPopups + 1);
    EXPECT_EQ(Route(), (std::vector<std::string>{"view", "document", "child frame", "main frame", "application"}));

    EndApp();
    EXPECT_EQ(afxContextMenuManager, nullptr);
    EXPECT_EQ(afxKeyboardManager, nullptr);
    EXPECT_EQ(afxTooltipManager, nullptr);
}

TEST_F(WorkspaceLayerTest, TileSetsTheTwoChildrenSideBySide)
{
    StartWorkspace();
    OpenTwo();
    Frame()->MDITile(MDITILE_VERTICAL);
    CRect rcA, rcB, rcClient;
    ChildOf(m_pDocA)->GetWindowRect(&rcA);
    ChildOf(m_pDocB)->GetWindowRect(&rcB);
    ::GetClientRect(Frame()->m_hWndMDIClient, &rcClient);
    EXPECT_EQ(rcA.top, rcB.top);
    EXPECT_EQ(rcA.Height(), rcB.Height());
    EXPECT_TRUE(rcA.right <= rcB.left || rcB.right <= rcA.left);
    EXPECT_EQ(rcA.Width() + rcB.Width(), rcClient.Width());
}

TEST_F(WorkspaceLayerTest, TheMenuBarsWindowMenuListsTheChildrenAndActivatesTheChosenOne)
{
    StartWorkspace();
    OpenTwo();
    CMFCMenuBar& bar = Frame()->m_wndMenuBar;
    auto* pWindow = dynamic_cast<CMFCToolBarMenuButton*>(bar.GetButton(1));
    ASSERT_NE(pWindow, nullptr);
    std::vector<UINT> arrItems;
    for (const CMFCToolBarButton* p : pWindow->GetCommands())
        arrItems.push_back(p->m_nID);
    // Cascade, tile, a separator, then the two children.
    ASSERT_EQ(arrItems.size(), 5u);
    EXPECT_EQ(arrItems[3], AFX_IDM_FIRST_MDICHILD);
    EXPECT_EQ(arrItems[4], AFX_IDM_FIRST_MDICHILD + 1);
    EXPECT_EQ(pWindow->GetCommands()[3]->m_strText, CString(u"&1 a.lmd"));

    ASSERT_EQ(Frame()->MDIGetActive(), ChildOf(m_pDocB));
    CHeadlessHost::Get().QueueMenuAnswer(AFX_IDM_FIRST_MDICHILD);
    ClickButton(&bar, 1);
    EXPECT_EQ(Frame()->MDIGetActive(), ChildOf(m_pDocA));
}

TEST_F(WorkspaceLayerTest, AToolbarCommandGoesFromTheActiveViewToTheApplication)
{
    StartWorkspace();
    OpenTwo();
    Route().clear();
    ClickButton(&Frame()->m_wndToolBar, 0);
    EXPECT_EQ(Route(), (std::vector<std::string>{"view", "document", "child frame", "main frame", "application"}));

    // The menu button's popup passes the frame's hook, and its item is a command of the frame.
    CHeadlessHost::Get().QueueMenuAnswer(kWorkspaceMenuFirst + 1);
    const int nPopups = Frame()->m_nPopupsShown;
    ClickButton(&Frame()->m_wndToolBar, 1, true);
    EXPECT_EQ(Frame()->m_nPopupsShown, nPopups + 1);
}

TEST_F(WorkspaceLayerTest, ThePreviewShowsItsOwnToolbarInPlaceOfTheBarsAndClosesFromIt)
{
    StartWorkspace();
    OpenTwo();
    CWorkspaceFrame* pFrame = Frame();
    POSITION pos = m_pDocB->GetFirstViewPosition();
    CView* pView = m_pDocB->GetNextView(pos);
    ASSERT_NE(pView, nullptr);
    pView->OnFilePrintPreview();
    auto* pPreview = dynamic_cast<CPreviewViewEx*>(pFrame->GetDlgItem(AFX_IDW_PREVIEW_VIEW));
    ASSERT_NE(pPreview, nullptr);
    CMFCToolBar* pBar = pPreview->GetToolBar();
    ASSERT_NE(pBar, nullptr);
    ASSERT_EQ(pBar->GetCount(), static_cast<int>(std::size(CPreviewViewEx::kToolBarCommands)));
    for (int i = 0; i < pBar->GetCount(); ++i)
        EXPECT_EQ(pBar->GetItemID(i), CPreviewViewEx::kToolBarCommands[i]);
    EXPECT_TRUE(pBar->IsWindowVisible());
    for (CBasePane* p : pFrame->Panes()) {
        CWnd* pShown = p->IsFloating() ? static_cast<CWnd*>(p->GetParentMiniFrame()) : p;
        EXPECT_EQ(pShown->IsWindowVisible(), p == &pFrame->m_wndStatusBar) << p->GetDlgCtrlID();
    }
    // The preview has the view area under its bar.
    CRect rcBar, rcPreview;
    pBar->GetWindowRect(&rcBar);
    pPreview->GetWindowRect(&rcPreview);
    EXPECT_EQ(rcPreview.top, rcBar.bottom);

    // Its buttons are the preview's commands.
    ClickButton(pBar, 4);  // zoom in
    EXPECT_EQ(pPreview->GetZoomState(), 1u);
    ClickButton(pBar, 6);  // close
    Pump();
    EXPECT_EQ(pFrame->GetDlgItem(AFX_IDW_PREVIEW_VIEW), nullptr);
    EXPECT_FALSE(pFrame->GetDockingManager()->IsPrintPreviewValid());
    EXPECT_EQ(pFrame->GetDockingManager()->FindPaneByID(AFX_IDW_PREVIEW_BAR), nullptr);
    for (CBasePane* p : pFrame->Panes()) {
        CWnd* pShown = p->IsFloating() ? static_cast<CWnd*>(p->GetParentMiniFrame()) : p;
        EXPECT_TRUE(pShown->IsWindowVisible()) << p->GetDlgCtrlID();
    }
    EXPECT_TRUE(::IsWindowVisible(pFrame->m_hWndMDIClient));
}

TEST_F(WorkspaceLayerTest, TheNextRunRestoresTheDockingStateAndListsTheRecentFiles)
{
    StartWorkspace();
    OpenTwo();
    CWorkspaceFrame* pFrame = Frame();
    const CRect rcFloat(200, 150, 420, 400);
    ASSERT_TRUE(pFrame->FloatPane(&pFrame->m_wndLeftPane, rcFloat));
    pFrame->ShowPane(&pFrame->m_wndTasksPane, FALSE, FALSE, FALSE);
    pFrame->DockPane(&pFrame->m_wndToolBar2, AFX_IDW_DOCKBAR_BOTTOM);
    ASSERT_TRUE(pFrame->m_wndToolBar2.RemoveButton(1));  // a user's customisation
    CRect rcFloatingBar;
    pFrame->m_wndFloatingBar.GetParentMiniFrame()->GetWindowRect(&rcFloatingBar);
    // Closing the main frame is the way out that writes the workspace.
    pFrame->SendMessage(WM_CLOSE);
    EndApp();

    StartWorkspace();
    pFrame = Frame();
    ASSERT_NE(pFrame, nullptr);
    ASSERT_TRUE(pFrame->m_wndLeftPane.IsFloating());
    CRect rcWindow;
    pFrame->m_wndLeftPane.GetParentMiniFrame()->GetWindowRect(&rcWindow);
    EXPECT_EQ(rcWindow, rcFloat);
    EXPECT_FALSE(pFrame->m_wndTasksPane.IsPaneVisible());
    EXPECT_FALSE(pFrame->m_wndTasksPane.IsWindowVisible());
    EXPECT_EQ(pFrame->m_wndToolBar2.GetCurrentAlignment(), CBRS_ALIGN_BOTTOM);
    EXPECT_EQ(pFrame->GetDockingManager()->GetRows(0).size(), 2u);
    ASSERT_TRUE(pFrame->m_wndFloatingBar.IsFloating());
    pFrame->m_wndFloatingBar.GetParentMiniFrame()->GetWindowRect(&rcWindow);
    EXPECT_EQ(rcWindow.TopLeft(), rcFloatingBar.TopLeft());
    // The toolbars' buttons came back as the user left them, with their kinds.
    ASSERT_EQ(pFrame->m_wndToolBar2.GetCount(), 2);
    EXPECT_EQ(pFrame->m_wndToolBar2.GetItemID(1), 706u);
    EXPECT_NE(dynamic_cast<CMFCColorMenuButton*>(pFrame->m_wndToolBar.GetButton(3)), nullptr);

    // The tasks pane lists the application's recent files, the last opened first.
    const int nGroup = 0;
    ASSERT_GE(pFrame->m_wndTasksPane.GetTaskCount(nGroup), 3);
    EXPECT_EQ(pFrame->m_wndTasksPane.GetTask(nGroup, 0)->m_strName, CString(u"b.lmd"));
    EXPECT_EQ(pFrame->m_wndTasksPane.GetTask(nGroup, 1)->m_strName, CString(u"a.lmd"));
}

} // namespace
} // namespace apptest
