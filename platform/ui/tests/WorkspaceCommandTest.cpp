// The workspace program's commands: the route of a toolbar button, the menu bar's window
// list, the application's managers and the print preview's own toolbar.
#include <cstdlib>
#include <iterator>
#include <map>
#include <string>

#include "platform/base/Resource.h"
#include "platform/ui/ContextMenuManager.h"
#include "platform/ui/KeyboardManager.h"
#include "platform/ui/MDIChildWnd.h"
#include "platform/ui/MFCColorMenuButton.h"
#include "platform/ui/MFCToolBarMenuButton.h"
#include "platform/ui/MFCVisualManager.h"
#include "platform/ui/Menu.h"
#include "platform/ui/PaneFrameWnd.h"
#include "platform/ui/PreviewView.h"
#include "platform/ui/TooltipManager.h"
#include "platform/ui/WindowRender.h"
#include "platform/ui/tests/WorkspaceTestApp.h"

namespace apptest {
namespace {

// A program's preview with a bar of its own in place of the standard one.
class COwnBarPreview : public CPreviewViewEx {
    DECLARE_DYNCREATE(COwnBarPreview)
public:
    // A member of the view, so the bar goes away together with the preview.
    CMFCToolBar m_wndOwnBar;

protected:
    int OnCreate(LPCREATESTRUCT pcs)
    {
        // The base class sets up the preview first. Returning -1 at any of these steps makes the
        // creation of the window fail.
        if (CPreviewViewEx::OnCreate(pcs) == -1)
            return -1;
        CFrameWnd* pFrame = GetParentFrame();
        CDockingManager* pManager = CDockingManager::FromFrame(pFrame);
        // The bar is a child of the frame, not of the preview, because it is docked by the frame's
        // docking manager.
        if (!pManager || !m_wndOwnBar.Create(pFrame, AFX_DEFAULT_TOOLBAR_STYLE, 9790))
            return -1;
        m_wndOwnBar.InsertButton(CMFCToolBarButton(AFX_ID_PREVIEW_CLOSE, -1, u"关闭"));
        m_wndOwnBar.EnableDocking(CBRS_ALIGN_TOP);
        pManager->DockPane(&m_wndOwnBar, AFX_IDW_DOCKBAR_TOP);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(COwnBarPreview, CPreviewViewEx)
BEGIN_MESSAGE_MAP(COwnBarPreview, CPreviewViewEx)
    ON_WM_CREATE()
END_MESSAGE_MAP()

TEST_F(WorkspaceTest, TheMenuBarsWindowMenuListsTheChildrenAndActivatesTheChosenOne)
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
    // The ampersand makes the child's number its access key in the menu.
    EXPECT_EQ(pWindow->GetCommands()[3]->m_strText, CString(u"&1 a.lmd"));

    // The document opened last is active, so choosing the first child has to change something.
    ASSERT_EQ(Frame()->MDIGetActive(), ChildOf(m_pDocB));
    // The answer is queued before the click, because the popup waits for a choice while the click
    // is being handled.
    CHeadlessHost::Get().QueueMenuAnswer(AFX_IDM_FIRST_MDICHILD);
    ClickButton(&bar, 1);
    EXPECT_EQ(Frame()->MDIGetActive(), ChildOf(m_pDocA));
}

TEST_F(WorkspaceTest, AToolbarCommandGoesFromTheActiveViewToTheApplication)
{
    StartWorkspace();
    OpenTwo();
    // Forgets commands routed during startup, so the list holds this click only.
    Route().clear();
    ClickButton(&Frame()->m_wndToolBar, 0);
    // The full order matters: the active view is asked first and the application last.
    EXPECT_EQ(Route(), (std::vector<std::string>{"view", "document", "child frame", "main frame", "application"}));

    // The menu button's popup passes the frame's hook, and its item is a command of the frame.
    CHeadlessHost::Get().QueueMenuAnswer(kWorkspaceMenuFirst + 1);
    // The counter runs on for the life of the frame, so the test compares it with its value before
    // the click.
    const int nPopups = Frame()->m_nPopupsShown;
    ClickButton(&Frame()->m_wndToolBar, 1, true);
    EXPECT_EQ(Frame()->m_nPopupsShown, nPopups + 1);
}

TEST_F(WorkspaceTest, TheApplicationsManagersServeTheBarsUntilItEnds)
{
    CWorkspaceApp& app = StartWorkspace();
    OpenTwo();
    // The global pointers must refer to the application's own managers, not to separate ones.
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
    // Stands for the user choosing the routed command once the menu is open.
    CHeadlessHost::Get().QueueMenuAnswer(kCmdRouted);
    EXPECT_TRUE(app.ShowPopupMenu(9780, CPoint(300, 300), Frame()));
    // Lets the chosen command be delivered before the route is read.
    Pump();
    EXPECT_EQ(Frame()->m_nPopupsShown, nPopups + 1);
    EXPECT_EQ(Route(), (std::vector<std::string>{"view", "document", "child frame", "main frame", "application"}));

    EndApp();
    // Once the application has ended the globals are null, so code that runs later must test them
    // before use.
    EXPECT_EQ(afxContextMenuManager, nullptr);
    EXPECT_EQ(afxKeyboardManager, nullptr);
    EXPECT_EQ(afxTooltipManager, nullptr);
}

TEST_F(WorkspaceTest, ThePreviewShowsItsOwnToolbarInPlaceOfTheBarsAndClosesFromIt)
{
    StartWorkspace();
    OpenTwo();
    CWorkspaceFrame* pFrame = Frame();
    POSITION pos = m_pDocB->GetFirstViewPosition();
    CView* pView = m_pDocB->GetNextView(pos);
    ASSERT_NE(pView, nullptr);
    pView->OnFilePrintPreview();
    // The preview is a child of the frame and is found by its control ID; the cast also confirms
    // its class.
    auto* pPreview = dynamic_cast<CPreviewViewEx*>(pFrame->GetDlgItem(AFX_IDW_PREVIEW_VIEW));
    ASSERT_NE(pPreview, nullptr);
    CMFCToolBar* pBar = pPreview->GetToolBar();
    ASSERT_NE(pBar, nullptr);
    // The count is asserted before the loop, which uses it to index the command table.
    ASSERT_EQ(pBar->GetCount(), static_cast<int>(std::size(CPreviewViewEx::kToolBarCommands)));
    for (int i = 0; i < pBar->GetCount(); ++i)
        EXPECT_EQ(pBar->GetItemID(i), CPreviewViewEx::kToolBarCommands[i]);
    EXPECT_TRUE(pBar->IsWindowVisible());
    for (CBasePane* p : pFrame->Panes()) {
        // A floating pane sits in a mini frame of its own, and that frame's visibility is the one
        // that counts.
        CWnd* pShown = p->IsFloating() ? static_cast<CWnd*>(p->GetParentMiniFrame()) : p;
        // While the preview is open only the status bar stays up; the other panes must be hidden.
        EXPECT_EQ(pShown->IsWindowVisible(), p == &pFrame->m_wndStatusBar) << p->GetDlgCtrlID();
    }
    // The preview has the view area under its bar.
    CRect rcBar, rcPreview;
    pBar->GetWindowRect(&rcBar);
    pPreview->GetWindowRect(&rcPreview);
    // The two edges meet exactly, with neither a gap nor an overlap.
    EXPECT_EQ(rcPreview.top, rcBar.bottom);

    // Its buttons are the preview's commands.
    ClickButton(pBar, 4);  // zoom in
    EXPECT_EQ(pPreview->GetZoomState(), 1u);
    ClickButton(pBar, 6);  // close
    // Lets the close finish. pPreview and pBar are not used after this point, because the preview
    // is gone.
    Pump();
    EXPECT_EQ(pFrame->GetDlgItem(AFX_IDW_PREVIEW_VIEW), nullptr);
    EXPECT_FALSE(pFrame->GetDockingManager()->IsPrintPreviewValid());
    EXPECT_EQ(pFrame->GetDockingManager()->FindPaneByID(AFX_IDW_PREVIEW_BAR), nullptr);
    // The panes hidden for the preview must all be back, floating ones included.
    for (CBasePane* p : pFrame->Panes()) {
        CWnd* pShown = p->IsFloating() ? static_cast<CWnd*>(p->GetParentMiniFrame()) : p;
        EXPECT_TRUE(pShown->IsWindowVisible()) << p->GetDlgCtrlID();
    }
    EXPECT_TRUE(::IsWindowVisible(pFrame->m_hWndMDIClient));
}

TEST_F(WorkspaceTest, APreviewWithItsOwnBarShowsThatOneAlone)
{
    StartWorkspace();
    OpenTwo();
    CWorkspaceFrame* pFrame = Frame();
    POSITION pos = m_pDocB->GetFirstViewPosition();
    CView* pView = m_pDocB->GetNextView(pos);
    // The state is made with new because the preview goes on using it after this call has
    // returned.
    ASSERT_TRUE(pView->DoPrintPreview(16658, pView, RUNTIME_CLASS(COwnBarPreview), new CPrintPreviewState));
    auto* pPreview = dynamic_cast<COwnBarPreview*>(pFrame->GetDlgItem(AFX_IDW_PREVIEW_VIEW));
    ASSERT_NE(pPreview, nullptr);
    // The preview's own bar replaces the standard one, so that one is missing altogether and not
    // merely hidden.
    EXPECT_EQ(pPreview->GetToolBar(), nullptr);
    EXPECT_EQ(pFrame->GetDockingManager()->FindPaneByID(AFX_IDW_PREVIEW_BAR), nullptr);
    EXPECT_TRUE(pPreview->m_wndOwnBar.IsWindowVisible());
    EXPECT_FALSE(pFrame->m_wndMenuBar.IsWindowVisible());

    // The bar's single button, inserted in OnCreate, carries the preview's close command.
    ClickButton(&pPreview->m_wndOwnBar, 0);
    Pump();
    EXPECT_EQ(pFrame->GetDlgItem(AFX_IDW_PREVIEW_VIEW), nullptr);
    // The bar must also leave the docking manager, which would otherwise hold on to a pane that
    // went away with the view.
    EXPECT_EQ(pFrame->GetDockingManager()->FindPaneByID(9790), nullptr);
    EXPECT_TRUE(pFrame->m_wndMenuBar.IsWindowVisible());
}

} // namespace
} // namespace apptest
