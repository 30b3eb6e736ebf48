/*
 * Builds a frame window with two toolbars and three panes and checks where the docking manager
 * puts them when they are docked, tabbed, floated, hidden, auto-hidden, dragged, or saved and
 * loaded again. A test starts from DockedFrame::Build on a new frame, drives the manager or the
 * headless host, then compares rectangles and alignments. The frame's window is destroyed at the
 * end while the DockedFrame that owns the bars is still in scope. The state tests also share the
 * application's profile, where a pane's value is found by its control id.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "platform/ui/DockablePane.h"
#include "platform/ui/MFCToolBar.h"
#include "platform/ui/PaneFrameWnd.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/tests/BarsTestFrame.h"

namespace barstest {
namespace {

// The ids are also written out in the value names "Pane-32979" and "Pane-35362" further down. If
// an id changes here, those strings must change too, or the damaged values would belong to no pane
// and the tests would no longer exercise them.
constexpr UINT kLeftPaneID = 32979;
constexpr UINT kRightPaneID = 35362;
constexpr UINT kOtherPaneID = 35363;

// A frame with two toolbars at the top, a pane at the left and two at the right, all with ids.
struct DockedFrame {
    // Not owned: nothing here deletes it, and the tests end it with DestroyWindow.
    CBarsTestFrame* pFrame = nullptr;
    // The bars are owned here, so they outlive the DestroyWindow call on the frame and are freed
    // when the DockedFrame leaves its scope.
    std::unique_ptr<CMFCToolBar> pBarA, pBarB;
    std::unique_ptr<CDockablePane> pLeft, pRight, pOther;

    // Returns void because the ASSERT macros need that; a failed one leaves Build, not the test
    // that called it. Creation, loading of the toolbars, EnableDocking and docking follow in that
    // order, since a bar must exist as a window and know its permitted sides before it is docked.
    void Build(CBarsTestFrame* p)
    {
        pFrame = p;
        CDockingManager& dm = pFrame->m_dockManager;
        pBarA = std::make_unique<CMFCToolBar>();
        pBarB = std::make_unique<CMFCToolBar>();
        ASSERT_TRUE(pBarA->Create(pFrame, AFX_DEFAULT_TOOLBAR_STYLE, 59392));
        ASSERT_TRUE(pBarB->Create(pFrame, AFX_DEFAULT_TOOLBAR_STYLE, 35369));
        ASSERT_TRUE(pBarA->LoadToolBar(kBarA));
        ASSERT_TRUE(pBarB->LoadToolBar(kBarB));
        pLeft = std::make_unique<CDockablePane>();
        pRight = std::make_unique<CDockablePane>();
        pOther = std::make_unique<CDockablePane>();
        ASSERT_TRUE(pLeft->Create(u"Class View", pFrame, CRect(0, 0, 160, 160), TRUE, kLeftPaneID,
                                  WS_CHILD | WS_VISIBLE | CBRS_LEFT));
        ASSERT_TRUE(pRight->Create(u"任务面板", pFrame, CRect(0, 0, 200, 400), TRUE, kRightPaneID,
                                   WS_CHILD | WS_VISIBLE | CBRS_RIGHT));
        ASSERT_TRUE(pOther->Create(u"其他", pFrame, CRect(0, 0, 120, 300), TRUE, kOtherPaneID,
                                   WS_CHILD | WS_VISIBLE | CBRS_RIGHT));
        // The casts give both list elements one type, which a braced list in a range-for needs.
        for (CBasePane* pBar : {static_cast<CBasePane*>(pBarA.get()), static_cast<CBasePane*>(pBarB.get())})
            pBar->EnableDocking(CBRS_ALIGN_ANY);
        pLeft->EnableDocking(CBRS_ALIGN_ANY);
        // Left and right only, for this pane and the next: the drag test counts on the top being
        // refused.
        pRight->EnableDocking(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT);
        pOther->EnableDocking(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT);
        // B goes first because it is the neighbour that A is then placed beside. The result is one
        // row with A at x = 0 and B starting at A's right edge.
        dm.DockPane(pBarB.get());
        dm.DockPaneLeftOf(pBarA.get(), pBarB.get());
        dm.DockPane(pLeft.get(), AFX_IDW_DOCKBAR_LEFT);
        // Order decides the rows: the pane docked first touches the client edge, and pOther ends
        // up between it and the view.
        dm.DockPane(pRight.get(), AFX_IDW_DOCKBAR_RIGHT);
        dm.DockPane(pOther.get(), AFX_IDW_DOCKBAR_RIGHT);
    }
    // GetWindowRect answers in screen coordinates; ScreenToClient converts the rectangle in place,
    // so that all checks compare positions in the frame's client area. For a docked pane the
    // result leaves out the caption, which lies above the window.
    CRect RectInFrame(CWnd* pWnd) const
    {
        CRect rc;
        pWnd->GetWindowRect(&rc);
        pFrame->ScreenToClient(&rc);
        return rc;
    }
};

class DockingManagerTest : public BarsAppTest {};

TEST_F(DockingManagerTest, SidesAndRowsShareTheFrameAndLeaveTheRestToTheView)
{
    DockedFrame f;
    f.Build(MakeFrame(CRect(0, 0, 800, 600)));
    CRect rcClient;
    f.pFrame->GetClientRect(&rcClient);
    const CRect rcA = f.RectInFrame(f.pBarA.get()), rcB = f.RectInFrame(f.pBarB.get());
    // One row at the top: A left of B.
    EXPECT_EQ(rcA.top, 0);
    EXPECT_EQ(rcB.top, 0);
    EXPECT_EQ(rcA.left, 0);
    EXPECT_EQ(rcB.left, rcA.right);
    EXPECT_EQ(f.pFrame->m_dockManager.GetRows(0).size(), 1u);
    // The taller toolbar sets the height of the top row, and everything below starts there.
    const int nTop = std::max(rcA.bottom, rcB.bottom);
    // The left pane: its docked width and its caption above its content, below the top row.
    const CRect rcLeft = f.RectInFrame(f.pLeft.get());
    EXPECT_EQ(rcLeft.left, 0);
    EXPECT_EQ(rcLeft.Width(), 160);
    // The caption takes the space between the top row and the pane's own window, so the window
    // starts one caption height lower.
    EXPECT_EQ(rcLeft.top, nTop + f.pLeft->GetCaptionHeight());
    EXPECT_EQ(rcLeft.bottom, rcClient.bottom);
    // The two right panes stand on two rows, the first one outermost.
    const CRect rcRight = f.RectInFrame(f.pRight.get()), rcOther = f.RectInFrame(f.pOther.get());
    EXPECT_EQ(rcRight.right, rcClient.right);
    EXPECT_EQ(rcOther.right, rcRight.left);
    const CRect rcView = f.RectInFrame(&f.pFrame->m_wndView);
    // The view gets what is left: from 160, the width of the left pane, to the inner edge of
    // pOther, and from under the toolbars to the bottom.
    EXPECT_EQ(rcView, CRect(160, nTop, rcOther.left, rcClient.bottom));
    EXPECT_EQ(f.pFrame->m_dockManager.GetClientAreaBounds(), rcView);

    // Hiding a pane gives its room to the view; a floating pane lives in its own frame.
    f.pOther->ShowPane(FALSE, FALSE, FALSE);
    EXPECT_FALSE(f.pOther->IsWindowVisible());
    // rcRight was measured before the hiding and still holds, because the outermost pane does not
    // move when the inner one goes.
    EXPECT_EQ(f.RectInFrame(&f.pFrame->m_wndView).right, rcRight.left);
    // The rectangle is in screen coordinates and describes the whole mini frame, as the comparison
    // with its GetWindowRect shows.
    ASSERT_TRUE(f.pFrame->m_dockManager.FloatPane(f.pLeft.get(), CRect(530, 200, 730, 600)));
    ASSERT_NE(f.pLeft->GetParentMiniFrame(), nullptr);
    CRect rcFloat;
    f.pLeft->GetParentMiniFrame()->GetWindowRect(&rcFloat);
    EXPECT_EQ(rcFloat, CRect(530, 200, 730, 600));
    EXPECT_EQ(f.RectInFrame(&f.pFrame->m_wndView).left, 0);
    // Docked again, it is back at the left with its width.
    f.pFrame->m_dockManager.DockPane(f.pLeft.get(), AFX_IDW_DOCKBAR_LEFT);
    EXPECT_FALSE(f.pLeft->IsFloating());
    // The pane floated at a width of 730 - 530 = 200, yet it docks at 160: the floating size does
    // not replace the docked one.
    EXPECT_EQ(f.RectInFrame(&f.pFrame->m_wndView).left, 160);
    f.pFrame->DestroyWindow();
}

TEST_F(DockingManagerTest, TabbedPanesShareOneSlotAndAutoHiddenPanesSlideOverTheView)
{
    DockedFrame f;
    f.Build(MakeFrame());
    CDockingManager& dm = f.pFrame->m_dockManager;
    // The first argument leads the tab group and the second joins it. The newcomer becomes the
    // active tab, so pOther shows and the leader is hidden.
    ASSERT_TRUE(dm.AttachToTab(f.pRight.get(), f.pOther.get()));
    EXPECT_EQ(f.pRight->GetTabs().size(), 2u);
    EXPECT_TRUE(f.pOther->IsWindowVisible());
    EXPECT_FALSE(f.pRight->IsWindowVisible());
    // pOther was created 120 wide; in the group it takes the 200 of the leader.
    EXPECT_EQ(f.RectInFrame(f.pOther.get()).Width(), 200);  // the leader's slot
    // Tab 0 is the leader itself.
    f.pRight->SetActiveTab(0);
    EXPECT_TRUE(f.pRight->IsWindowVisible());
    EXPECT_FALSE(f.pOther->IsWindowVisible());
    dm.DetachFromTab(f.pOther.get());
    EXPECT_FALSE(f.pRight->IsTabbed());

    // Measured after the detach, so the comparison further down covers the auto-hide round trip
    // alone.
    const CRect rcViewBefore = f.RectInFrame(&f.pFrame->m_wndView);
    ASSERT_TRUE(dm.SetAutoHideMode(f.pLeft.get(), TRUE));
    EXPECT_FALSE(f.pLeft->IsWindowVisible());
    // An auto-hidden pane gives up its 160 pixels and leaves just the strip at the frame's edge.
    EXPECT_EQ(f.RectInFrame(&f.pFrame->m_wndView).left, CDockingManager::kAutoHideStripSize);
    dm.SlideAutoHidePane(f.pLeft.get(), TRUE);
    EXPECT_TRUE(f.pLeft->IsWindowVisible());
    // The pane comes out beside the strip while the view keeps the same left edge, so the two
    // overlap instead of the view being pushed aside.
    EXPECT_EQ(f.RectInFrame(f.pLeft.get()).left, CDockingManager::kAutoHideStripSize);
    EXPECT_EQ(f.RectInFrame(&f.pFrame->m_wndView).left, CDockingManager::kAutoHideStripSize);  // over the view
    ASSERT_TRUE(dm.SetAutoHideMode(f.pLeft.get(), FALSE));
    EXPECT_EQ(f.RectInFrame(&f.pFrame->m_wndView), rcViewBefore);
    // A pane that may not auto-hide stays where it is.
    f.pRight->SetControlBarStyle(AFX_CBRS_FLOAT | AFX_CBRS_CLOSE);
    // The style just set has the float and close flags but not the auto-hide flag, so the request
    // returns FALSE.
    EXPECT_FALSE(dm.SetAutoHideMode(f.pRight.get(), TRUE));
    f.pFrame->DestroyWindow();
}

TEST_F(DockingManagerTest, TheStateSavedUnderUIIsWhatTheNextRunRestores)
{
    {
        // The inner scope ends the first frame and its bars before the second set is built, so the
        // layout can reach the second run through the profile alone.
        DockedFrame f;
        f.Build(MakeFrame());
        CDockingManager& dm = f.pFrame->m_dockManager;
        // This and the next steps each move a bar away from where Build puts it, so a load that
        // did nothing would fail the checks below. Toolbar A stays at the top to show that
        // unchanged bars are kept.
        dm.DockPane(f.pBarB.get(), AFX_IDW_DOCKBAR_BOTTOM);
        ASSERT_TRUE(dm.FloatPane(f.pLeft.get(), CRect(40, 220, 300, 500)));
        f.pOther->ShowPane(FALSE, FALSE, FALSE);
        dm.DockPane(f.pRight.get(), AFX_IDW_DOCKBAR_LEFT);
        // Saved while the frame and its panes still exist, before DestroyWindow.
        ASSERT_TRUE(dm.SaveState(u"UI"));
        f.pFrame->DestroyWindow();
    }
    // The next run builds its bars as the program places them, then loads the state.
    DockedFrame f;
    // The bars must exist before LoadState, which moves existing panes from their Build positions
    // to the saved ones.
    f.Build(MakeFrame());
    CDockingManager& dm = f.pFrame->m_dockManager;
    ASSERT_TRUE(dm.LoadState(u"UI"));
    EXPECT_EQ(f.pBarB->GetCurrentAlignment(), CBRS_ALIGN_BOTTOM);
    EXPECT_EQ(f.pBarA->GetCurrentAlignment(), CBRS_ALIGN_TOP);
    ASSERT_TRUE(f.pLeft->IsFloating());
    CRect rcFloat;
    f.pLeft->GetParentMiniFrame()->GetWindowRect(&rcFloat);
    EXPECT_EQ(rcFloat, CRect(40, 220, 300, 500));
    EXPECT_FALSE(f.pOther->IsPaneVisible());
    EXPECT_FALSE(f.pOther->IsWindowVisible());
    EXPECT_EQ(f.pRight->GetCurrentAlignment(), CBRS_ALIGN_LEFT);
    // With pLeft floating, pRight is the outermost pane at the left and starts at 0.
    EXPECT_EQ(f.RectInFrame(f.pRight.get()).left, 0);
    // Another profile name has nothing to restore.
    EXPECT_FALSE(dm.LoadState(u"Other"));
    f.pFrame->DestroyWindow();
}

TEST_F(DockingManagerTest, DraggingAGripperOrCaptionFloatsOrDocksAndADoubleClickDocksBack)
{
    DockedFrame f;
    f.Build(MakeFrame(CRect(0, 0, 800, 600)));
    CDockingManager& dm = f.pFrame->m_dockManager;
    // The toolbar's gripper dragged into the middle: it floats there.
    CRect rcBar;
    f.pBarB->GetWindowRect(&rcBar);
    // The press point lies 3 pixels right and 8 down from the toolbar's corner, on the gripper;
    // the release is at (400, 300). The drag is only queued here, and RunScript plays it.
    CHeadlessHost::Get().QueueDrag(rcBar.left + 3, rcBar.top + 8, 400, 300);
    RunScript();
    ASSERT_TRUE(f.pBarB->IsFloating());
    CRect rcFloat;
    f.pBarB->GetParentMiniFrame()->GetWindowRect(&rcFloat);
    // The mini frame's corner lands on the release point itself; the offset of (3, 8) inside the
    // gripper is not subtracted.
    EXPECT_EQ(rcFloat.TopLeft(), CPoint(400, 300));
    // A double click on its caption: back at the top.
    f.pBarB->GetParentMiniFrame()->SendMessage(WM_NCLBUTTONDBLCLK, HTCAPTION, MAKELPARAM(410, 290));
    EXPECT_FALSE(f.pBarB->IsFloating());
    EXPECT_EQ(f.pBarB->GetCurrentAlignment(), CBRS_ALIGN_TOP);
    // The left pane's caption dropped at the right edge: docked at the right.
    CRect rcLeft, rcClient;
    f.pLeft->GetWindowRect(&rcLeft);
    f.pFrame->GetClientRect(&rcClient);
    // The drop points are given in screen coordinates, so the client rectangle is converted before
    // its edges are used.
    f.pFrame->ClientToScreen(&rcClient);
    // The caption lies above the pane's window, hence the press 8 pixels over its top. The release
    // is 5 pixels inside the right edge.
    CHeadlessHost::Get().QueueDrag(rcLeft.left + 20, rcLeft.top - 8, rcClient.right - 5, 300);
    RunScript();
    EXPECT_EQ(f.pLeft->GetCurrentAlignment(), CBRS_ALIGN_RIGHT);
    EXPECT_FALSE(f.pLeft->IsFloating());
    // The tasks pane may not dock at the top: dropped there, it floats.
    dm.OnPaneDropped(f.pRight.get(), CPoint(300, rcClient.top + 5));
    // The drop handler was called directly with a point 5 pixels below the top edge; Build allowed
    // this pane left and right only.
    EXPECT_TRUE(f.pRight->IsFloating());
    f.pFrame->DestroyWindow();
}

TEST_F(DockingManagerTest, DamagedStateValuesAreIgnored)
{
    DockedFrame f;
    f.Build(MakeFrame());
    // The section is the profile name given to LoadState followed by the manager's own key.
    CString strSection = u"UI\\DockingManager-0";
    // A value of 8 bytes for the left pane, against 60 for the next one.
    BYTE shortValue[8] = {1, 0, 0, 0, 1, 0, 0, 0};
    ASSERT_TRUE(m_pApp->WriteProfileBinary(strSection, u"Pane-32979", shortValue, sizeof(shortValue)));
    // The initialiser sets the first byte to 1 and the other 59 to zero; one byte is then changed.
    BYTE badSide[60] = {1};
    badSide[12] = 9;  // side 9
    ASSERT_TRUE(m_pApp->WriteProfileBinary(strSection, u"Pane-35362", badSide, sizeof(badSide)));
    // FALSE because neither value could be used. Both panes must still be on the sides where Build
    // docked them.
    EXPECT_FALSE(f.pFrame->m_dockManager.LoadState(u"UI"));
    EXPECT_EQ(f.pLeft->GetCurrentAlignment(), CBRS_ALIGN_LEFT);
    EXPECT_EQ(f.pRight->GetCurrentAlignment(), CBRS_ALIGN_RIGHT);
    f.pFrame->DestroyWindow();
}

// Saved values of the left pane that once broke the reader: it must keep its place.
TEST_F(DockingManagerTest, ValuesThatOnceBrokeTheReaderLeaveThePaneWhereItIs)
{
    static const char* const kFiles[] = {"dock-float-rect-overflow.bin", "dock-float-rect-upside-down.bin"};
    for (const char* pszFile : kFiles) {
        SCOPED_TRACE(pszFile);
        // Binary mode keeps the bytes as they are in the file.
        std::ifstream file(std::string(LUMORA_TEST_DATA_DIR) + "/" + pszFile, std::ios::binary);
        ASSERT_TRUE(file) << "missing test data";
        // The extra parentheses round the first argument keep this from being read as a function
        // declaration. The iterators copy each byte, white space included.
        std::vector<BYTE> arrValue((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        DockedFrame f;
        f.Build(MakeFrame());
        // Written after Build and before LoadState, under the same name for each file, so the
        // second file replaces the value of the first.
        ASSERT_TRUE(m_pApp->WriteProfileBinary(CString(u"UI\\DockingManager-0"), u"Pane-32979", arrValue.data(),
                                               static_cast<UINT>(arrValue.size())));
        EXPECT_FALSE(f.pFrame->m_dockManager.LoadState(u"UI"));
        EXPECT_FALSE(f.pLeft->IsFloating());
        EXPECT_EQ(f.pLeft->GetCurrentAlignment(), CBRS_ALIGN_LEFT);
        f.pFrame->DestroyWindow();
    }
}

} // namespace
} // namespace barstest
