#include "platform/ui/FrameWndEx.h"

#include <vector>

#include "platform/ui/Menu.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/tests/UiTestFixture.h"

namespace {

constexpr UINT kCmdFullScreen = 32978;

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
        m_pFrame = new CFrameWndEx;
        CCreateContext context{RUNTIME_CLASS(CPlainView), nullptr};
        HMENU hMenu = ::CreateMenu();
        ::AppendMenuW(hMenu, MF_STRING, 100, u"文件(&F)");
        ASSERT_TRUE(m_pFrame->CreateEx(0, nullptr, u"Lumora", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 80, 900, 600,
                                       nullptr, hMenu, &context));
        m_app.m_pMainWnd = m_pFrame;
    }
    void TearDown() override
    {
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
    HMENU hMenu = ::GetMenu(m_pFrame->m_hWnd);
    m_pFrame->EnableFullScreenMode(kCmdFullScreen);
    m_pFrame->EnableFullScreenMainMenu(FALSE);
    m_pFrame->SendMessage(WM_COMMAND, kCmdFullScreen);

    ASSERT_TRUE(m_pFrame->IsFullScreen());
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
    auto record = [&] { arrShown.push_back(host.IsCursorShown()); };
    host.QueueAdvanceClock(900);
    host.QueueStep(record);  // 0.9 s: still shown
    host.QueueAdvanceClock(100);
    host.QueueStep(record);  // 1 s: hidden
    host.QueueMouseMove(700, 500);
    host.QueueStep(record);  // moved: shown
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

} // namespace
