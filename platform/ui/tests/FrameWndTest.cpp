/*
 * Checks how a frame window routes commands, refreshes menu items and turns keystrokes into
 * commands. The test view, document, frame and application each have message-map handlers that
 * append a word to one shared list, so the list shows who handled a command and in what order. The
 * fixture empties that list before each test. Commands arrive by WM_COMMAND or by an accelerator
 * during message pumping, and the first test also follows the main frame's closing through to
 * WM_QUIT.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Accelerator.h"
#include "platform/ui/Document.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/tests/UiTestFixture.h"

namespace {

constexpr UINT kCmdViewOnly = 700;
constexpr UINT kCmdDocOnly = 701;
constexpr UINT kCmdBoth = 702;
constexpr UINT kCmdFrameOnly = 703;
constexpr UINT kCmdAppOnly = 704;
constexpr UINT kCmdNobody = 705;

// A function-local static that every handler writes to; it outlives the tests, hence the clearing
// in SetUp.
std::vector<std::string>& Route()
{
    static std::vector<std::string> arr;
    return arr;
}

class CTestDoc : public CDocument {
public:
    void OnDocOnly() { Route().push_back("doc"); }
    // This entry must not turn up in the list: the view also handles kCmdBoth and is asked first.
    void OnBoth() { Route().push_back("doc both"); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTestDoc, CDocument)
    ON_COMMAND(kCmdDocOnly, OnDocOnly)
    ON_COMMAND(kCmdBoth, OnBoth)
END_MESSAGE_MAP()

class CTestView : public CView {
    DECLARE_DYNCREATE(CTestView)
public:
    int m_nUpdates = 0;
    void OnDraw(CDC*) override {}
    void OnUpdate(CView*, LPARAM, CObject*) override { ++m_nUpdates; }
    void OnViewOnly() { Route().push_back("view"); }
    void OnBoth() { Route().push_back("view both"); }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CTestView, CView)
BEGIN_MESSAGE_MAP(CTestView, CView)
    ON_COMMAND(kCmdViewOnly, OnViewOnly)
    ON_COMMAND(kCmdBoth, OnBoth)
END_MESSAGE_MAP()

class CTestFrame : public CFrameWnd {
public:
    void OnFrameOnly() { Route().push_back("frame"); }
    // The check mark is what shows, in the menu test, that this update handler ran.
    void OnUpdateFrameOnly(CCmdUI* pCmdUI) { pCmdUI->SetCheck(1); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTestFrame, CFrameWnd)
    ON_COMMAND(kCmdFrameOnly, OnFrameOnly)
    ON_UPDATE_COMMAND_UI(kCmdFrameOnly, OnUpdateFrameOnly)
END_MESSAGE_MAP()

class CTestApp : public CWinApp {
public:
    CTestApp() : CWinApp(u"Lumora") {}
    void OnAppOnly() { Route().push_back("app"); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTestApp, CWinApp)
    ON_COMMAND(kCmdAppOnly, OnAppOnly)
END_MESSAGE_MAP()

class FrameWndTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        Route().clear();
    }
};

TEST_F(FrameWndTest, CommandsGoToTheViewThenTheDocumentThenTheFrameThenTheApplication)
{
    CTestApp app;
    auto* pDoc = new CTestDoc;
    // An MFC document deletes itself when its last view goes; this one must survive the frame, as
    // its view count is read after the close and the test deletes it.
    pDoc->m_bAutoDelete = FALSE;
    CCreateContext context{RUNTIME_CLASS(CTestView), pDoc};
    auto* pFrame = new CTestFrame;
    ASSERT_TRUE(pFrame->Create(nullptr, u"frame", WS_OVERLAPPEDWINDOW, CFrameWnd::kDefaultRect, nullptr, nullptr, 0, &context));
    // Closing a frame ends the message loop when it is the application's main window, so this has
    // to be set before WM_CLOSE is sent.
    app.m_pMainWnd = pFrame;
    ASSERT_NE(pFrame->GetActiveView(), nullptr);
    EXPECT_EQ(pFrame->GetActiveDocument(), pDoc);
    for (UINT nID : {kCmdViewOnly, kCmdDocOnly, kCmdBoth, kCmdFrameOnly, kCmdAppOnly, kCmdNobody})
        pFrame->SendMessage(WM_COMMAND, nID);
    // Six commands leave five entries: kCmdBoth stops at the view without going on to the
    // document, and kCmdNobody leaves none.
    EXPECT_EQ(Route(), std::vector<std::string>({"view", "doc", "view both", "frame", "app"}));
    // Document changes reach every view but the sender.
    auto* pView = static_cast<CTestView*>(pFrame->GetActiveView());
    // Creating the frame may already have updated the view, so only the difference is tested.
    const int nBefore = pView->m_nUpdates;
    pDoc->UpdateAllViews(nullptr);
    pDoc->UpdateAllViews(pView);
    // The null sender excludes no view and adds one update; naming the view as sender skips it and
    // adds none.
    EXPECT_EQ(pView->m_nUpdates, nBefore + 1);
    // Closing the main frame ends the loop.
    pFrame->SendMessage(WM_CLOSE);
    MSG msg;
    // GetMessage returns zero for WM_QUIT; the checks below tell a real quit from a queue that
    // merely ran out of input.
    EXPECT_FALSE(::GetMessageW(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_FALSE(LumoraIsInputExhausted());
    EXPECT_EQ(pDoc->GetViewCount(), 0);
    delete pDoc;
}

TEST_F(FrameWndTest, MenuItemsAreUpdatedWhenTheirPopupOpensAndAcceleratorsBecomeCommands)
{
    auto* pFrame = new CTestFrame;
    ASSERT_TRUE(pFrame->Create(nullptr, u"frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE));
    HMENU hPopup = ::CreatePopupMenu();
    ::AppendMenuW(hPopup, MF_STRING, kCmdFrameOnly, u"框架");
    ::AppendMenuW(hPopup, MF_STRING, kCmdNobody, u"无人");
    // A colour button's entries (and the system's ids) are no commands.
    constexpr UINT kColourEntry = 0xF700;
    ::AppendMenuW(hPopup, MF_STRING, kColourEntry, u"红色");
    // Answer 0 dismisses the menu without a choice, so opening the popup is all that happens and
    // no command gets into the list.
    CHeadlessHost::Get().QueueMenuAnswer(0);
    ::TrackPopupMenu(hPopup, TPM_RETURNCMD, 0, 0, 0, pFrame->m_hWnd, nullptr);
    EXPECT_TRUE(::GetMenuState(hPopup, kCmdFrameOnly, MF_BYCOMMAND) & MF_CHECKED);
    // A command nobody handles is greyed; an entry of a colour list stays as it is.
    EXPECT_TRUE(::GetMenuState(hPopup, kCmdNobody, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_FALSE(::GetMenuState(hPopup, kColourEntry, MF_BYCOMMAND) & MF_GRAYED);
    ::DestroyMenu(hPopup);

    // FVIRTKEY makes 'F' a virtual key code instead of a character, and FCONTROL matches it only
    // while Ctrl is down.
    const ACCEL kAccel[] = {{FVIRTKEY | FCONTROL, 'F', static_cast<WORD>(kCmdFrameOnly)}};
    pFrame->SetAccelTable(::CreateAcceleratorTableW(kAccel, 1));
    ::SetFocus(pFrame->m_hWnd);
    auto& host = CHeadlessHost::Get();
    host.QueueKeyDown(VK_CONTROL);
    host.QueueKey('F');
    host.QueueKeyUp(VK_CONTROL);
    host.QueueKey('F');  // without Ctrl: no command
    while (AfxPumpMessage()) {
    }
    // Two F presses were queued, but just the one between Ctrl down and Ctrl up matches the table.
    EXPECT_EQ(Route(), std::vector<std::string>({"frame"}));
    pFrame->DestroyWindow();
}

} // namespace
