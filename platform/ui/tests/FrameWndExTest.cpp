/*
 * Checks a single-document frame in a headless host: switching full screen on and off, hiding the
 * idle pointer there, and laying out docked bars around the view. The fixture gives each test a
 * real frame window with a menu and a plain view, and the tests drive it through its own methods
 * or through WM_COMMAND. Results are read from window rectangles and styles and from the host
 * singleton, which also plays the queued clock, mouse and menu input. The screen size lives in
 * that singleton, so it is set before the frame is created and put back afterwards.
 */
#include "platform/ui/FrameWndEx.h"

#include <vector>

#include "platform/ui/AppIds.h"
#include "platform/ui/DockablePane.h"
#include "platform/ui/MFCMenuBar.h"
#include "platform/ui/MFCStatusBar.h"
#include "platform/ui/Menu.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/tests/UiTestFixture.h"

namespace {

constexpr UINT kCmdFullScreen = 32978;

// OnDraw is pure virtual in CView and so needs a body; the dynamic-creation macros let the frame
// build the view from the runtime class in its create context.
class CPlainView : public CView {
    DECLARE_DYNCREATE(CPlainView)
public:
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CPlainView, CView)

class FrameWndExTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        CHeadlessHost::Get().SetScreenSize(1920, 1080);
        // No test deletes the frame, because an MFC frame window deletes its own object once its
        // window is destroyed.
        m_pFrame = new CFrameWndEx;
        CCreateContext context{RUNTIME_CLASS(CPlainView), nullptr};
        HMENU hMenu = ::CreateMenu();
        ::AppendMenuW(hMenu, MF_STRING, 100, u"文件(&F)");
        // The window spans (100, 80) to (1000, 680), so going full screen has to change both its
        // origin and its size.
        ASSERT_TRUE(m_pFrame->CreateEx(0, nullptr, u"Lumora", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 80, 900, 600,
                                       nullptr, hMenu, &context));
        m_app.m_pMainWnd = m_pFrame;
    }
    void TearDown() override
    {
        // The application must not keep a pointer to the frame while the base fixture tears down.
        m_app.m_pMainWnd = nullptr;
        UiTest::TearDown();
        CHeadlessHost::Get().SetScreenSize(1280, 800);
    }
    static CRect ClientOnScreen(CWnd* pWnd)
    {
        CRect rc;
        pWnd->GetClientRect(&rc);
        pWnd->ClientToScreen(&rc);
        return rc;
    }

    CWinApp m_app{u"Lumora"};
    CFrameWndEx* m_pFrame = nullptr;
};

TEST_F(FrameWndExTest, FullScreenCoversTheScreenWithTheClientOnTopAndComesBack)
{
    CRect rcBefore;
    m_pFrame->GetWindowRect(&rcBefore);
    // Kept because full screen takes the menu off the window, and the same handle has to come back
    // afterwards.
    HMENU hMenu = ::GetMenu(m_pFrame->m_hWnd);
    m_pFrame->EnableFullScreenMode(kCmdFullScreen);
    m_pFrame->EnableFullScreenMainMenu(FALSE);
    m_pFrame->SendMessage(WM_COMMAND, kCmdFullScreen);

    ASSERT_TRUE(m_pFrame->IsFullScreen());
    // Client areas are compared rather than window rectangles, so a caption or border left on the
    // screen would make the result too small.
    EXPECT_EQ(ClientOnScreen(m_pFrame), CRect(0, 0, 1920, 1080));
    EXPECT_EQ(ClientOnScreen(m_pFrame->GetActiveView()), CRect(0, 0, 1920, 1080));
    EXPECT_EQ(::GetMenu(m_pFrame->m_hWnd), nullptr);
    EXPECT_TRUE(m_pFrame->GetExStyle() & WS_EX_TOPMOST);
    EXPECT_EQ(CHeadlessHost::Get().GetFullScreenWindow(), m_pFrame->m_hWnd);
    // A window opened later stays below the topmost frame.
    HWND hOther = MakeTestWindow();
    EXPECT_EQ(::GetTopWindow(nullptr), m_pFrame->m_hWnd);
    ::SetWindowPos(hOther, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(::GetTopWindow(nullptr), m_pFrame->m_hWnd);
    // The update handler of the command shows the state.
    CTestCmdUI state;
    state.m_nID = kCmdFullScreen;
    // OnCmdMsg returns TRUE when a handler on the frame's command route took the update request.
    EXPECT_TRUE(m_pFrame->OnCmdMsg(kCmdFullScreen, CN_UPDATE_COMMAND_UI, &state, nullptr));

    m_pFrame->SendMessage(WM_COMMAND, kCmdFullScreen);
    EXPECT_FALSE(m_pFrame->IsFullScreen());
    CRect rcAfter;
    m_pFrame->GetWindowRect(&rcAfter);
    EXPECT_EQ(rcAfter, rcBefore);
    EXPECT_EQ(::GetMenu(m_pFrame->m_hWnd), hMenu);
    EXPECT_FALSE(m_pFrame->GetExStyle() & WS_EX_TOPMOST);
    EXPECT_EQ(CHeadlessHost::Get().GetFullScreenWindow(), nullptr);
}

TEST_F(FrameWndExTest, ThePointerHidesAfterASecondWithoutInputAndShowsOnAMove)
{
    auto& host = CHeadlessHost::Get();
    m_pFrame->EnableFullScreenPointerHiding(TRUE);
    m_pFrame->ShowFullScreen();
    ASSERT_TRUE(host.IsCursorShown());
    std::vector<BOOL> arrShown;
    // Each sample is taken inside the pump at its place in the queue, so it sees the effect of
    // what was queued before it and nothing later.
    auto record = [&] { arrShown.push_back(host.IsCursorShown()); };
    host.QueueAdvanceClock(900);
    host.QueueStep(record);  // 0.9 s: still shown
    host.QueueAdvanceClock(100);
    host.QueueStep(record);  // 1 s: hidden
    host.QueueMouseMove(700, 500);
    host.QueueStep(record);  // moved: shown
    // At 600 ms after the move the pointer still shows; the next 500 ms make 1100 ms without
    // input, past the one-second limit, so the last sample is FALSE.
    host.QueueAdvanceClock(600);
    host.QueueStep(record);  // the wait starts again from the move
    host.QueueAdvanceClock(500);
    host.QueueStep(record);
    while (AfxPumpMessage()) {
    }
    EXPECT_EQ(arrShown, std::vector<BOOL>({TRUE, FALSE, TRUE, TRUE, FALSE}));
    CURSORINFO ci{};
    ci.cbSize = sizeof(ci);
    ::GetCursorInfo(&ci);
    EXPECT_EQ(ci.flags & CURSOR_SHOWING, 0u);
    // Leaving full screen gives the pointer back.
    m_pFrame->ShowFullScreen();
    EXPECT_TRUE(host.IsCursorShown());
    ::GetCursorInfo(&ci);
    EXPECT_NE(ci.flags & CURSOR_SHOWING, 0u);
}

// The single-document frame lays out its bars through its docking manager: the menu bar takes
// the frame's menu, the status bar the bottom edge, and the view what is left; a popup of its
// bars asks its hook.
TEST_F(FrameWndExTest, TheDockedBarsAndTheStatusBarLeaveTheViewTheRest)
{
    CMFCMenuBar menuBar;
    ASSERT_TRUE(menuBar.CreateEx(m_pFrame));
    EXPECT_EQ(::GetMenu(m_pFrame->m_hWnd), nullptr);
    EXPECT_EQ(menuBar.GetCount(), 1);
    CDockablePane pane;
    ASSERT_TRUE(pane.Create(u"Class View", m_pFrame, CRect(0, 0, 150, 150), TRUE, 9801, WS_CHILD | WS_VISIBLE | CBRS_RIGHT));
    CMFCStatusBar statusBar;
    ASSERT_TRUE(statusBar.Create(m_pFrame));
    const UINT kPanes[] = {ID_SEPARATOR, ID_INDICATOR_CAPS};
    ASSERT_TRUE(statusBar.SetIndicators(kPanes, 2));
    m_pFrame->EnableDocking(CBRS_ALIGN_ANY);
    menuBar.EnableDocking(CBRS_ALIGN_ANY);
    pane.EnableDocking(CBRS_ALIGN_ANY);
    m_pFrame->DockPane(&menuBar);
    m_pFrame->DockPane(&pane, AFX_IDW_DOCKBAR_RIGHT);
    EXPECT_EQ(m_pFrame->GetPane(9801), &pane);

    CRect rcClient, rcMenu, rcPane, rcStatus, rcView;
    m_pFrame->GetClientRect(&rcClient);
    // Window rectangles are in screen coordinates; converting them all to the frame's client
    // coordinates lets their edges be compared directly.
    auto place = [&](CWnd* pWnd, CRect& rc) {
        pWnd->GetWindowRect(&rc);
        m_pFrame->ScreenToClient(&rc);
    };
    place(&menuBar, rcMenu);
    place(&pane, rcPane);
    place(&statusBar, rcStatus);
    place(m_pFrame->GetActiveView() ? static_cast<CWnd*>(m_pFrame->GetActiveView()) : m_pFrame->GetDlgItem(AFX_IDW_PANE_FIRST), rcView);
    EXPECT_EQ(rcStatus.bottom, rcClient.bottom);
    // The view must share an edge with each bar, so a gap or an overlap of a single pixel fails
    // here.
    EXPECT_EQ(rcView, CRect(rcClient.left, rcMenu.bottom, rcPane.left, rcStatus.top));
    EXPECT_EQ(m_pFrame->GetDockingManager()->GetClientAreaBounds(), rcView);

    // The frame is the popups' owner, and its default hook lets every popup show.
    EXPECT_NE(dynamic_cast<IPopupMenuOwner*>(static_cast<CFrameWnd*>(m_pFrame)), nullptr);
    CMFCPopupMenu popup;
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenuW(hMenu, MF_STRING, 101, u"新建");
    // Track does not return until the menu is answered, so the answer has to be queued before the
    // call.
    CHeadlessHost::Get().QueueMenuAnswer(101);
    EXPECT_EQ(popup.Track(m_pFrame, 10, 10, hMenu), 101u);
    ::DestroyMenu(hMenu);
}

} // namespace
