// The workspace program's state: what one run leaves in the profile, the next one restores.
#include <cstdlib>
#include <iterator>
#include <map>
#include <string>
#include <vector>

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

// The first run replaces the frame's key table and closes. The second run has a new app and a new
// frame, so the keys it finds can only have come from the profile.
TEST_F(WorkspaceTest, TheUsersKeysComeBackWithTheWorkspace)
{
    StartWorkspace();
    const ACCEL kKeys[] = {{FVIRTKEY | FCONTROL, 'R', static_cast<WORD>(kCmdRouted)}, {FVIRTKEY, VK_F5, ID_FILE_OPEN}};
    // The null template makes this the table of the frame itself rather than of a document type.
    // The table is replaced as a whole: two entries go in, and exactly two are expected back.
    ASSERT_TRUE(afxKeyboardManager->UpdateAccelTable(nullptr, kKeys, 2, Frame()));
    Frame()->SendMessage(WM_CLOSE);
    EndApp();

    StartWorkspace();
    const std::vector<ACCEL> arr = CKeyboardManager::GetEntries(Frame()->GetDefaultAccelerator());
    // Asserted rather than expected, since the lines below index into the vector.
    ASSERT_EQ(arr.size(), 2u);
    EXPECT_EQ(arr[0].key, 'R');
    EXPECT_EQ(arr[0].cmd, kCmdRouted);
    EXPECT_EQ(arr[1].key, VK_F5);
}

// Print preview puts the frame's bars away while it is open, so a close at that moment must not
// record them as hidden.
TEST_F(WorkspaceTest, APreviewOpenAtTheEndDoesNotHideTheBarsOfTheNextRun)
{
    StartWorkspace();
    OpenTwo();
    POSITION pos = m_pDocB->GetFirstViewPosition();
    m_pDocB->GetNextView(pos)->OnFilePrintPreview();
    ASSERT_NE(Frame()->GetDlgItem(AFX_IDW_PREVIEW_VIEW), nullptr);
    Frame()->SendMessage(WM_CLOSE);
    EndApp();

    StartWorkspace();
    for (CBasePane* p : Frame()->Panes()) {
        EXPECT_TRUE(p->IsPaneVisible()) << p->GetDlgCtrlID();
        // A floating pane sits in a mini-frame, and what the user sees depends on that window too;
        // a docked pane answers for itself.
        CWnd* pShown = p->IsFloating() ? static_cast<CWnd*>(p->GetParentMiniFrame()) : p;
        EXPECT_TRUE(pShown->IsWindowVisible()) << p->GetDlgCtrlID();
    }
    // The preview's own bar must not enter the saved docking state either.
    EXPECT_EQ(Frame()->GetDockingManager()->FindPaneByID(AFX_IDW_PREVIEW_BAR), nullptr);
}

TEST_F(WorkspaceTest, TheNextRunRestoresTheDockingStateAndListsTheRecentFiles)
{
    StartWorkspace();
    OpenTwo();
    CWorkspaceFrame* pFrame = Frame();
    const CRect rcFloat(200, 150, 420, 400);
    ASSERT_TRUE(pFrame->FloatPane(&pFrame->m_wndLeftPane, rcFloat));
    pFrame->ShowPane(&pFrame->m_wndTasksPane, FALSE, FALSE, FALSE);
    pFrame->DockPane(&pFrame->m_wndToolBar2, AFX_IDW_DOCKBAR_BOTTOM);
    // Removing index 1 moves the next button, 706, into its place, which is what the second run
    // looks for.
    ASSERT_TRUE(pFrame->m_wndToolBar2.RemoveButton(1));  // a user's customisation
    pFrame->ShowPane(&pFrame->m_wndStatusBar, FALSE, FALSE, FALSE);
    CRect rcFloatingBar;
    // Read before the close, while the mini-frame still exists.
    pFrame->m_wndFloatingBar.GetParentMiniFrame()->GetWindowRect(&rcFloatingBar);
    // Closing the main frame is the way out that writes the workspace.
    pFrame->SendMessage(WM_CLOSE);
    EndApp();

    StartWorkspace();
    // The first run's frame went with its app, so the pointer has to be fetched again.
    pFrame = Frame();
    ASSERT_NE(pFrame, nullptr);
    ASSERT_TRUE(pFrame->m_wndLeftPane.IsFloating());
    CRect rcWindow;
    pFrame->m_wndLeftPane.GetParentMiniFrame()->GetWindowRect(&rcWindow);
    EXPECT_EQ(rcWindow, rcFloat);
    EXPECT_FALSE(pFrame->m_wndTasksPane.IsPaneVisible());
    EXPECT_FALSE(pFrame->m_wndTasksPane.IsWindowVisible());
    EXPECT_FALSE(pFrame->m_wndStatusBar.IsWindowVisible());
    EXPECT_EQ(pFrame->m_wndToolBar2.GetCurrentAlignment(), CBRS_ALIGN_BOTTOM);
    // Side 0 is the top. With the second toolbar at the bottom, two rows remain there: the menu
    // bar and the first toolbar.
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
    // Two recent files and the fixed task that OnCreate adds after them make three.
    ASSERT_GE(pFrame->m_wndTasksPane.GetTaskCount(nGroup), 3);
    EXPECT_EQ(pFrame->m_wndTasksPane.GetTask(nGroup, 0)->m_strName, CString(u"b.lmd"));
    EXPECT_EQ(pFrame->m_wndTasksPane.GetTask(nGroup, 1)->m_strName, CString(u"a.lmd"));
}

} // namespace
} // namespace apptest
