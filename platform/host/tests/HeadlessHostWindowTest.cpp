/*
 * Tests of windows on the headless host, from creation through the message loop to pixels. The
 * fixture makes one 160 by 120 window on a clock set by hand, and its window procedure copies the
 * mouse messages it gets into a list that outlives each test. The tests read back screen metrics,
 * a PNG saved from the window, and that list after a queued drag has been pumped. Host, clock and
 * list are shared by the process, so SetUp and TearDown put them back around each test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/base/Time.h"
#include "platform/gdi/ImageFile.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WinUser.h"

namespace {

std::vector<MSG>& Received()
{
    static std::vector<MSG> arr;
    return arr;
}

LRESULT RecordingProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    // Messages outside the mouse range stay out of the list, so painting or activation cannot
    // disturb the order the drag test compares.
    if (nMsg >= WM_MOUSEFIRST && nMsg <= WM_MOUSELAST)
        Received().push_back(MSG{hWnd, nMsg, wParam, lParam, 0, {0, 0}});
    return DefWindowProcW(hWnd, nMsg, wParam, lParam);
}

class HeadlessHostWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        lumora::SetManualClock(0);
        CHeadlessHost::Get().Reset();
        Received().clear();
        // A class name can be registered only once in a process, so the flag outlives the fixture
        // object, which is new for each test.
        static bool bRegistered = false;
        if (!bRegistered) {
            WNDCLASSW wc{};
            wc.lpfnWndProc = RecordingProc;
            wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<UINT_PTR>(COLOR_WINDOW + 1));
            wc.lpszClassName = u"HostTestWindow";
            bRegistered = RegisterClassW(&wc) != 0;
        }
        m_hWnd = CreateWindowExW(0, u"HostTestWindow", u"宿主", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 30, 160, 120,
                                 nullptr, nullptr, nullptr, nullptr);
    }
    void TearDown() override
    {
        DestroyWindow(m_hWnd);
        CHeadlessHost::Get().Reset();
        // The first test leaves the screen at 1024 by 768.
        CHeadlessHost::Get().SetScreenSize(1280, 800);
        lumora::SetRealClock();
    }
    HWND m_hWnd = nullptr;
};

TEST_F(HeadlessHostWindowTest, TheScreenIs1280By800UnlessSet)
{
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1280);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 800);
    CHeadlessHost::Get().SetScreenSize(1024, 768);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
    RECT rcWork{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &rcWork, 0);
    EXPECT_EQ(rcWork.right, 1024);
    // The maximised frame less two frame borders is the work area.
    EXPECT_EQ(GetSystemMetrics(SM_CXMAXIMIZED) - 2 * GetSystemMetrics(SM_CYFRAME), 1024);
}

TEST_F(HeadlessHostWindowTest, AWindowRendersToAPngOfItsSize)
{
    const char* pszRoot = std::getenv("LUMORA_TEST_ROOT");
    const std::string strPath = std::string(pszRoot ? pszRoot : "/tmp") + "/host-window.png";
    ASSERT_TRUE(CHeadlessHost::Get().SaveWindowPng(m_hWnd, strPath.c_str()));
    CImageData image;
    ASSERT_EQ(LoadImageFromFile(strPath, image), ImageError::None);
    EXPECT_EQ(image.m_nWidth, 160);
    EXPECT_EQ(image.m_nHeight, 120);
    // The client area is the class's window colour; the caption has the active caption colour.
    EXPECT_EQ(image.GetPixel(80, 80) & 0xFFFFFF, 0xFFFFFFu);
    const COLORREF crCaption = GetSysColor(COLOR_ACTIVECAPTION);
    // A COLORREF holds red in its low byte while the image's pixels hold blue there, so red and
    // blue change places: 0x00332211 becomes 0x112233.
    const DWORD dwCaption = (GetRValue(crCaption) << 16) | (GetGValue(crCaption) << 8) | GetBValue(crCaption);
    EXPECT_EQ(image.GetPixel(60, 8) & 0xFFFFFF, dwCaption);
}

TEST_F(HeadlessHostWindowTest, ADragIsAPressMovesWithTheButtonDownAndARelease)
{
    POINT pt0{20, 20}, pt1{60, 50};
    // The drag is queued in screen coordinates; the release must come back in client coordinates,
    // as 60, 50.
    ClientToScreen(m_hWnd, &pt0);
    ClientToScreen(m_hWnd, &pt1);
    CHeadlessHost::Get().QueueDrag(pt0.x, pt0.y, pt1.x, pt1.y, 2);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0))
        DispatchMessageW(&msg);
    // Runs of the same message fold into one, so move, down, move, move, up gives four kinds,
    // however many moves the drag is split into.
    std::vector<UINT> arrKinds;
    for (const MSG& m : Received())
        if (arrKinds.empty() || arrKinds.back() != m.message)
            arrKinds.push_back(m.message);
    EXPECT_EQ(arrKinds, std::vector<UINT>({WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_LBUTTONUP}));
    // With the release last, the message before it is a move made while the button was down.
    const MSG& moveDown = Received()[Received().size() - 2];
    EXPECT_TRUE(moveDown.wParam & MK_LBUTTON);
    EXPECT_EQ(GET_X_LPARAM(Received().back().lParam), 60);
    EXPECT_EQ(GET_Y_LPARAM(Received().back().lParam), 50);
}

} // namespace
