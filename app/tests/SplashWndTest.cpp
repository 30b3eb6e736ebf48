// The splash: up for five seconds of the program clock over the frame being made, down at the
// first press, which it takes; never shown when the command line asks for none.
#include "app/SplashWnd.h"

#include <filesystem>
#include <fstream>
#include <vector>

#include "app/tests/QLAppFixture.h"
#include "platform/gdi/DrawnBitmap.h"
#include "platform/ui/Input.h"
#include "platform/ui/WindowRender.h"
#include "platform/base/Time.h"
#include "platform/ui/WinMessages.h"
#include "platform/ui/WinUser.h"

namespace splash_wnd_test {

namespace fs = std::filesystem;
using apptest::Host;

// Shows the splash over a plain owner window and takes it down by clock, by press or by destroying
// the owner, checking each time that the shared splash pointer is null afterwards. The enabled
// flag and that pointer are static, so they outlive a single test: set-up switches the splash on,
// and tear-down hides one still up and switches it off again. Time passes only as the host is told
// to run, which makes the five seconds exact. A second fixture repeats the main points with the
// whole program started.
class SplashWndTest : public apptest::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // The owner lies at the origin with a size of 1280 by 800, the numbers the centring check
        // is worked out from.
        ASSERT_TRUE(m_owner.CreateEx(0, AfxRegisterWndClass(0), u"owner", WS_POPUP | WS_VISIBLE, 0, 0, 1280, 800,
                                     nullptr, nullptr));
        CSplashWnd::EnableSplashScreen(TRUE);
    }
    void TearDown() override
    {
        // A test that ends with the splash still up would otherwise hand it on to the next one.
        if (CSplashWnd* pSplash = CSplashWnd::GetSplashWnd())
            pSplash->HideSplashScreen();
        CSplashWnd::EnableSplashScreen(FALSE);
        m_owner.DestroyWindow();
        AppTest::TearDown();
    }
    static MSG Message(UINT nMessage)
    {
        MSG msg{};
        msg.message = nMessage;
        return msg;
    }
    CWnd m_owner;
};

TEST_F(SplashWndTest, ShowsTheBitmapCentredForFiveSecondsOfTheProgramClock)
{
    CSplashWnd::ShowSplashScreen(&m_owner);
    CSplashWnd* pSplash = CSplashWnd::GetSplashWnd();
    ASSERT_NE(pSplash, nullptr);
    const HWND hSplash = pSplash->GetSafeHwnd();
    EXPECT_TRUE(::IsWindowVisible(hSplash));
    CRect rc;
    ::GetWindowRect(hSplash, &rc);
    EXPECT_EQ(rc.Size(), CSize(480, 300)) << "the window takes the bitmap's size";
    // With these sizes the corner comes to (400, 250).
    EXPECT_EQ(rc.TopLeft(), CPoint((1280 - 480) / 2, (800 - 300) / 2)) << "centred over the frame";
    EXPECT_EQ(::GetWindow(hSplash, GW_OWNER), m_owner.GetSafeHwnd());

    CSplashWnd::ShowSplashScreen(&m_owner);
    EXPECT_EQ(CSplashWnd::GetSplashWnd(), pSplash) << "one splash at a time";

    // The two runs add up to exactly 5000 ms, so the test holds both sides of the limit.
    Host().RunFor(4999);
    ASSERT_TRUE(::IsWindow(hSplash)) << "still up at 4999 ms";
    Host().RunFor(1);
    EXPECT_FALSE(::IsWindow(hSplash)) << "gone at 5000 ms";
    EXPECT_EQ(CSplashWnd::GetSplashWnd(), nullptr);
}

TEST_F(SplashWndTest, TheFirstPressTakesItDownAndIsTaken)
{
    struct Case {
        UINT nMessage;
        BOOL bTaken;
    };
    // Presses of keys and of mouse buttons, in the client area or outside it, are taken. Moves,
    // releases, characters and painting pass through and leave the splash up.
    static const Case kCases[] = {
        {WM_KEYDOWN, TRUE},       {WM_SYSKEYDOWN, TRUE},    {WM_LBUTTONDOWN, TRUE},   {WM_RBUTTONDOWN, TRUE},
        {WM_MBUTTONDOWN, TRUE},   {WM_NCLBUTTONDOWN, TRUE}, {WM_NCRBUTTONDOWN, TRUE}, {WM_NCMBUTTONDOWN, TRUE},
        {WM_MOUSEMOVE, FALSE},    {WM_KEYUP, FALSE},        {WM_CHAR, FALSE},         {WM_PAINT, FALSE},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.nMessage);
        CSplashWnd::ShowSplashScreen(&m_owner);
        ASSERT_NE(CSplashWnd::GetSplashWnd(), nullptr);
        MSG msg = Message(c.nMessage);
        EXPECT_EQ(CSplashWnd::PreTranslateAppMessage(&msg), c.bTaken);
        // Taking the message and closing the splash go together: neither may happen without the
        // other.
        EXPECT_EQ(CSplashWnd::GetSplashWnd() == nullptr, c.bTaken == TRUE);
        // After a message that was not taken the splash is still up, and it must go before the
        // check below and before the next case.
        if (CSplashWnd* pSplash = CSplashWnd::GetSplashWnd())
            pSplash->HideSplashScreen();
        EXPECT_FALSE(CSplashWnd::PreTranslateAppMessage(&msg)) << "without a splash nothing is taken";
    }
}

// It takes no activation, shown or pressed: the frame being made stays the active window, so the
// press that takes the splash down leaves the frame as it was.
TEST_F(SplashWndTest, ItTakesNoActivationShownOrPressed)
{
    ::SetActiveWindow(m_owner.GetSafeHwnd());
    CSplashWnd::ShowSplashScreen(&m_owner);
    CSplashWnd* pSplash = CSplashWnd::GetSplashWnd();
    ASSERT_NE(pSplash, nullptr);
    EXPECT_TRUE(::IsWindowVisible(pSplash->GetSafeHwnd()));
    EXPECT_EQ(::GetActiveWindow(), m_owner.GetSafeHwnd()) << "shown";
    CRect rc;
    pSplash->GetWindowRect(&rc);
    LumoraInjectMouseButton(VK_LBUTTON, TRUE, rc.CenterPoint().x, rc.CenterPoint().y);
    EXPECT_EQ(::GetActiveWindow(), m_owner.GetSafeHwnd()) << "pressed";
    LumoraInjectMouseButton(VK_LBUTTON, FALSE, rc.CenterPoint().x, rc.CenterPoint().y);
}

TEST_F(SplashWndTest, TheOemPictureFillsTheTopRightCornerOnlyWhenItIsThere)
{
    const fs::path picture = fs::path(lumora::NativePath(lumora::ProgramFolder())) / "OEMPicture.bmp";
    // A picture left in the program folder would spoil the first reading, which needs the file to
    // be absent.
    fs::remove(picture);
    // Makes a new splash for each reading, so a picture written between two calls can be found by
    // the second.
    auto cornerPixel = [this] {
        CSplashWnd::ShowSplashScreen(&m_owner);
        CSplashWnd* pSplash = CSplashWnd::GetSplashWnd();
        if (pSplash == nullptr)
            return CLR_INVALID;
        // The splash is marked for painting and painted at once, as the pixel is read straight
        // afterwards.
        pSplash->Invalidate();
        LumoraUpdateAllWindows();
        // The picture's box runs from (width - 52, 5) to (width - 5, 57).
        const COLORREF cr = LumoraGetWindowPixel(pSplash->GetSafeHwnd(), 480 - 30, 30);
        pSplash->HideSplashScreen();
        return cr;
    };
    EXPECT_NE(cornerPixel(), RGB(255, 0, 0)) << "without the file the splash's own picture shows";
    // A red picture of 4 by 4 pixels. The pixel read at (450, 30) lies 22 right of and 25 below
    // the box's corner at (428, 5), so it turns red only if the picture is stretched over the box.
    const std::vector<BYTE> bytes = EncodeBmp24(4, 4, std::vector<DWORD>(16, 0xFF0000));
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before the next splash looks for it.
    std::ofstream(picture, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    EXPECT_EQ(cornerPixel(), RGB(255, 0, 0));
    fs::remove(picture);
}

TEST_F(SplashWndTest, TheFrameGoingTakesTheSplashWithIt)
{
    CSplashWnd::ShowSplashScreen(&m_owner);
    ASSERT_NE(CSplashWnd::GetSplashWnd(), nullptr);
    // Windows destroys owned windows along with their owner. The static pointer has to be cleared
    // on that path too, or the key message below would reach a splash that is gone.
    m_owner.DestroyWindow();
    EXPECT_EQ(CSplashWnd::GetSplashWnd(), nullptr);
    MSG msg = Message(WM_KEYDOWN);
    EXPECT_FALSE(CSplashWnd::PreTranslateAppMessage(&msg));
}

TEST_F(SplashWndTest, DisabledItShowsNothing)
{
    // Undoes what set-up switched on.
    CSplashWnd::EnableSplashScreen(FALSE);
    CSplashWnd::ShowSplashScreen(&m_owner);
    EXPECT_EQ(CSplashWnd::GetSplashWnd(), nullptr);
}

class SplashAppTest : public qlapp_start_test::QLAppStart {
protected:
    void TearDown() override
    {
        // The splash goes while the program that made it is still there.
        if (CSplashWnd* pSplash = CSplashWnd::GetSplashWnd())
            pSplash->HideSplashScreen();
        QLAppStart::TearDown();
    }
};

TEST_F(SplashAppTest, AKeyWhileTheSplashIsUpNeverReachesTheFrame)
{
    CQLApp& app = StartApp();
    ASSERT_NE(CSplashWnd::GetSplashWnd(), nullptr) << "the frame shows the splash while it is made";
    MSG msg{};
    // The key is addressed to the main window, and the application still takes it before it is
    // dispatched.
    msg.hwnd = app.m_pMainWnd->GetSafeHwnd();
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_ESCAPE;
    EXPECT_TRUE(app.PreTranslateMessage(&msg));
    EXPECT_EQ(CSplashWnd::GetSplashWnd(), nullptr);
}

TEST_F(SplashAppTest, TheNoSplashSwitchesShowNone)
{
    // The second switch is the one COM passes when it starts a program as a server, where no user
    // is waiting for a window.
    for (const char* pszSwitch : {"/nosplash", "-Embedding"}) {
        SCOPED_TRACE(pszSwitch);
        (void)StartApp({pszSwitch});
        EXPECT_EQ(CSplashWnd::GetSplashWnd(), nullptr);
    }
}

} // namespace splash_wnd_test
