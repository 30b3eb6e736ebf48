// The layer as a whole: the program of WorkspaceTestApp.h, its bars laid out around two
// documents, in three looks.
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
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/TooltipManager.h"
#include "platform/ui/WindowRender.h"
#include "platform/ui/tests/WorkspaceTestApp.h"

namespace apptest {
namespace {

// Checks the start-up layout from the outside in: the rows of the docking manager first, then the
// pixel edges where neighbouring bars and the MDI client must meet without a gap or an overlap.
TEST_F(WorkspaceTest, TheFrameHoldsEveryKindOfBarAroundTheDocuments)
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
    // Side 0 is the top. Each element is one row, and each row lists its panes from the leading
    // end.
    const auto& arrTop = pManager->GetRows(0);
    ASSERT_EQ(arrTop.size(), 2u);
    EXPECT_EQ(arrTop[0], std::vector<CBasePane*>{&pFrame->m_wndMenuBar});
    // OnCreate docks the second toolbar first and then puts the first one to its left, so this
    // order shows that DockPaneLeftOf worked.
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
    // GetWindowRect answers in screen coordinates, while the manager's bounds and the docked
    // entries of places are in the frame's client coordinates.
    pFrame->ScreenToClient(&rcMDI);
    // The real window and the manager's own record of the free area must agree; the four edges
    // below then tie that area to the bars around it.
    EXPECT_EQ(rcMDI, pManager->GetClientAreaBounds());
    EXPECT_EQ(rcMDI.left, places.at(&pFrame->m_wndLeftPane).right);
    EXPECT_EQ(rcMDI.right, places.at(&pFrame->m_wndTasksPane).left);
    EXPECT_EQ(rcMDI.top, places.at(&pFrame->m_wndToolBar).bottom);
    EXPECT_EQ(rcMDI.bottom, rcStatus.top);

    // Hidden, the status bar gives its strip back.
    pFrame->ShowPane(&pFrame->m_wndStatusBar, FALSE, FALSE, FALSE);
    EXPECT_FALSE(pFrame->m_wndStatusBar.IsWindowVisible());
    // With the strip given back, the free area reaches the bottom of the client area; shown again,
    // it ends at the old top of the status bar.
    EXPECT_EQ(pManager->GetClientAreaBounds().bottom, rcClient.bottom);
    pFrame->ShowPane(&pFrame->m_wndStatusBar, TRUE, FALSE, FALSE);
    EXPECT_EQ(pManager->GetClientAreaBounds().bottom, rcStatus.top);
}

// Each look goes through the same steps: set it, repaint, save pictures, then record the bar
// positions and a few sample pixels. The comparisons come after the loop, when the shots of the
// three looks are there to be set against each other.
TEST_F(WorkspaceTest, EachLookPaintsTheSameLayoutInItsOwnBarColours)
{
    StartWorkspace();
    OpenTwo();
    CWorkspaceFrame* pFrame = Frame();
    ASSERT_NE(pFrame, nullptr);
    // What one look leaves behind: the positions must match between looks, while the menu, status
    // and floating bar colours must differ.
    struct Shot {
        const char* pszName;
        UINT nLook;
        std::map<CBasePane*, CRect> places;
        COLORREF clrMenuBar, clrStatusBar, clrProgress, clrWorkspace, clrFloatingBar;
    };
    // A look of 0 stands for the default visual manager and is the reference the others are
    // compared with. The order matters, because the checks at the end use fixed indexes.
    std::vector<Shot> arrShots = {{"workspace-classic.png", 0, {}, 0, 0, 0, 0, 0},
                                  {"workspace-office2003.png", ID_VIEW_APPLOOK_OFF_2003, {}, 0, 0, 0, 0, 0},
                                  {"workspace-office2007-blue.png", ID_VIEW_APPLOOK_OFF_2007_BLUE, {}, 0, 0, 0, 0, 0}};
    for (Shot& shot : arrShots) {
        SCOPED_TRACE(shot.pszName);
        if (shot.nLook)
            ASSERT_TRUE(LumoraApplyApplicationLook(shot.nLook));
        else
            CMFCVisualManager::SetDefaultManager(nullptr);
        // The bars are child windows, so RDW_ALLCHILDREN is needed for them to be painted in the
        // new look as well.
        pFrame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        ASSERT_TRUE(CHeadlessHost::Get().SaveWindowPng(pFrame->m_hWnd, PngPath(shot.pszName).c_str()));
        // The floating toolbar is a window of its own on the screen.
        CWnd* pMiniFrame = pFrame->m_wndFloatingBar.GetParentMiniFrame();
        ASSERT_NE(pMiniFrame, nullptr);
        // The mini-frame is not a child of the main frame in this sense and needs a repaint and a
        // picture of its own.
        pMiniFrame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        const std::string strFloating = std::string("floating-") + shot.pszName;
        ASSERT_TRUE(CHeadlessHost::Get().SaveWindowPng(pMiniFrame->m_hWnd, PngPath(strFloating.c_str()).c_str()));
        shot.places = BarPlaces();
        CRect rcMenu, rcStatusPane, rcProgress;
        pFrame->m_wndMenuBar.GetClientRect(&rcMenu);
        pFrame->m_wndStatusBar.GetItemRect(0, &rcStatusPane);
        pFrame->m_wndStatusBar.GetItemRect(kWorkspaceProgressPane, &rcProgress);
        // Near the right end, past the two menu items, so the pixel shows the bar's background and
        // not a letter.
        shot.clrMenuBar = BarPixel(&pFrame->m_wndMenuBar, rcMenu.right - 4, rcMenu.CenterPoint().y);
        shot.clrStatusBar = BarPixel(&pFrame->m_wndStatusBar, rcStatusPane.right - 4, rcStatusPane.CenterPoint().y);
        // Three pixels in from the left lies within the filled part, since the frame sets the
        // progress to 60 of 100.
        shot.clrProgress = BarPixel(&pFrame->m_wndStatusBar, rcProgress.left + 3, rcProgress.CenterPoint().y);
        CRect rcMDI;
        ::GetClientRect(pFrame->m_hWndMDIClient, &rcMDI);
        // The bottom right corner of the client window, where the pixel should show the workspace
        // and not a document's frame.
        shot.clrWorkspace = BarPixel(CWnd::FromHandle(pFrame->m_hWndMDIClient), rcMDI.right - 5, rcMDI.bottom - 5);
        CRect rcFloating;
        pFrame->m_wndFloatingBar.GetClientRect(&rcFloating);
        // Two pixels in from the far corner, to sample the bar's background rather than a button.
        CPoint ptFloating(rcFloating.right - 2, rcFloating.bottom - 2);
        pFrame->m_wndFloatingBar.ClientToScreen(&ptFloating);
        CRect rcMini;
        pMiniFrame->GetWindowRect(&rcMini);
        // BarPixel reads the main frame's window, which does not hold the floating bar. The point
        // therefore goes from the bar to the screen and then relative to the mini-frame's corner.
        shot.clrFloatingBar = LumoraGetWindowPixel(pMiniFrame->m_hWnd, ptFloating.x - rcMini.left, ptFloating.y - rcMini.top);
    }
    // Compares each pair of looks once: 1 with 0, then 2 with 0 and 2 with 1. Positions need only
    // the first shot, since equality with it carries over to the rest.
    for (size_t i = 1; i < arrShots.size(); ++i) {
        SCOPED_TRACE(arrShots[i].pszName);
        EXPECT_EQ(arrShots[i].places, arrShots[0].places);
        for (size_t j = 0; j < i; ++j) {
            EXPECT_NE(arrShots[i].clrMenuBar, arrShots[j].clrMenuBar) << arrShots[j].pszName;
            EXPECT_NE(arrShots[i].clrStatusBar, arrShots[j].clrStatusBar) << arrShots[j].pszName;
            EXPECT_NE(arrShots[i].clrFloatingBar, arrShots[j].clrFloatingBar) << arrShots[j].pszName;
        }
    }
    // The empty workspace behind the documents: the system's colour, except where the look
    // has its own (the 2007 schemes).
    EXPECT_EQ(arrShots[0].clrWorkspace, ::GetSysColor(COLOR_APPWORKSPACE));
    EXPECT_EQ(arrShots[1].clrWorkspace, ::GetSysColor(COLOR_APPWORKSPACE));
    // GetInstance gives the manager in force now. That is the 2007 one only because its shot was
    // the last in the list.
    EXPECT_EQ(arrShots[2].clrWorkspace, CMFCVisualManager::GetInstance()->m_clrMDIClient);
    EXPECT_NE(arrShots[2].clrWorkspace, arrShots[0].clrWorkspace);
    // The progress bar of the fourth pane shows in every look.
    for (const Shot& shot : arrShots)
        EXPECT_NE(shot.clrProgress, shot.clrStatusBar) << shot.pszName;
}

// A child frame docks panes through a manager of its own. The ruler is docked into document b's
// frame, and the view must give up exactly the ruler's width.
TEST_F(WorkspaceTest, AChildFramesOwnPaneTakesItsStripBeforeTheView)
{
    StartWorkspace();
    OpenTwo();
    auto* pChild = dynamic_cast<CMDIChildWndEx*>(ChildOf(m_pDocB));
    ASSERT_NE(pChild, nullptr);
    ASSERT_NE(pChild->GetDockingManager(), Frame()->GetDockingManager());
    EXPECT_EQ(CDockingManager::FromFrame(pChild), pChild->GetDockingManager());
    CDockablePane ruler;
    ASSERT_TRUE(ruler.Create(u"标尺", pChild, CRect(0, 0, 40, 40), FALSE, 9770, WS_CHILD | WS_VISIBLE | CBRS_LEFT));
    // Docking needs consent on both sides, so the pane and the child frame are each enabled before
    // DockPane.
    ruler.EnableDocking(CBRS_ALIGN_LEFT);
    pChild->EnableDocking(CBRS_ALIGN_ANY);
    pChild->DockPane(&ruler, AFX_IDW_DOCKBAR_LEFT);
    CRect rcClient, rcRuler, rcView;
    pChild->GetClientRect(&rcClient);
    ruler.GetWindowRect(&rcRuler);
    pChild->ScreenToClient(&rcRuler);
    pChild->GetActiveView()->GetWindowRect(&rcView);
    pChild->ScreenToClient(&rcView);
    // From left to right, the ruler starts at the client edge, the view starts where the ruler
    // ends, and the view runs on to the far edge.
    EXPECT_EQ(rcRuler.left, rcClient.left);
    EXPECT_EQ(rcView.left, rcRuler.right);
    EXPECT_EQ(rcView.right, rcClient.right);
    // A strip on the left costs the view width only, so its height stays that of the whole client
    // area.
    EXPECT_EQ(rcView.Height(), rcClient.Height());
    // The main frame's bars are not the child's.
    EXPECT_EQ(Frame()->GetDockingManager()->FindPaneByID(9770), nullptr);
    // The ruler is a local object and the child frame outlives it, so its window is taken down
    // here while both still exist.
    ruler.DestroyWindow();
}

// Vertical tiling gives the two children equal heights and splits the client width between them.
TEST_F(WorkspaceTest, TileSetsTheTwoChildrenSideBySide)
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
    // Either document may be the left one, so both orders are accepted.
    EXPECT_TRUE(rcA.right <= rcB.left || rcB.right <= rcA.left);
    // Together with the check above this rules out a gap as well as an overlap: the two widths use
    // up the client width exactly.
    EXPECT_EQ(rcA.Width() + rcB.Width(), rcClient.Width());
}

} // namespace
} // namespace apptest
