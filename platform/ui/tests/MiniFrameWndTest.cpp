/*
 * Checks which captions are drawn active as activation moves between a frame, its mini frames, a
 * borderless pop-up and an unrelated window. The fixture creates and activates the owner frame,
 * MakeMini adds mini frames owned by it, and the tests then shift the activation. They judge by a
 * rendered caption pixel compared with the system's active and inactive caption colours, so
 * painting is tested along with the state behind it.
 */
#include "platform/ui/MiniFrameWnd.h"

#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WindowRender.h"
#include "platform/ui/tests/UiTestFixture.h"

namespace {

class MiniFrameWndTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        m_pFrame = new CFrameWnd;
        ASSERT_TRUE(m_pFrame->Create(nullptr, u"F", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300)));
        m_pFrame->SetActiveWindow();
    }
    // The caption colour of a top-level window, taken from the middle of its caption.
    static COLORREF CaptionColour(CWnd* pWnd)
    {
        CRect rcWindow;
        pWnd->GetWindowRect(&rcWindow);
        CPoint ptClient(0, 0);
        pWnd->ClientToScreen(&ptClient);
        // Tool windows have the small caption, so the height has to follow the extended style.
        const int nCaption = GetSystemMetrics((pWnd->GetExStyle() & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
        // Rendered anew on each call, so that the pixel shows the present activation and not an
        // earlier picture.
        LumoraRenderWindow(pWnd->m_hWnd);
        // The client area starts right below the caption, so going up half a caption from there
        // hits its middle. With a client top 24 pixels down and a caption of 20, row 14 is read.
        return LumoraGetWindowPixel(pWnd->m_hWnd, rcWindow.Width() / 2, ptClient.y - rcWindow.top - nCaption / 2);
    }
    static COLORREF Active() { return ::GetSysColor(COLOR_ACTIVECAPTION); }
    static COLORREF Inactive() { return ::GetSysColor(COLOR_INACTIVECAPTION); }
    CMiniFrameWnd* MakeMini(DWORD dwMiniStyle, int x)
    {
        auto* pMini = new CMiniFrameWnd;
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. The top of 320 puts the window below the owner, which ends at 300.
        EXPECT_TRUE(pMini->Create(nullptr, u"M", WS_CAPTION | WS_SYSMENU | WS_VISIBLE | dwMiniStyle,
                                  CRect(x, 320, x + 150, 420), m_pFrame));
        return pMini;
    }

    CFrameWnd* m_pFrame = nullptr;
};

TEST_F(MiniFrameWndTest, ASynchronisedMiniFrameSharesItsOwnersActivation)
{
    CMiniFrameWnd* pMini = MakeMini(MFS_SYNCACTIVE, 20);
    EXPECT_EQ(pMini->GetWindow(GW_OWNER), m_pFrame);
    EXPECT_TRUE(pMini->GetExStyle() & WS_EX_TOOLWINDOW);
    // The small caption.
    CRect rcWindow;
    pMini->GetWindowRect(&rcWindow);
    CPoint ptClient(0, 0);
    pMini->ClientToScreen(&ptClient);
    EXPECT_LT(ptClient.y - rcWindow.top, GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME));

    pMini->SetActiveWindow();
    EXPECT_EQ(CaptionColour(m_pFrame), Active());
    EXPECT_EQ(CaptionColour(pMini), Active());
    // Has no owner, so it stands outside the group and activating it must turn both captions
    // inactive.
    HWND hOther = MakeTestWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, 600, 100);
    ::SetActiveWindow(hOther);
    EXPECT_EQ(CaptionColour(m_pFrame), Inactive());
    EXPECT_EQ(CaptionColour(pMini), Inactive());
    m_pFrame->SetActiveWindow();
    EXPECT_EQ(CaptionColour(m_pFrame), Active());
    EXPECT_EQ(CaptionColour(pMini), Active());
    // Back and forth inside the group nothing goes inactive.
    pMini->SetActiveWindow();
    m_pFrame->SetActiveWindow();
    EXPECT_EQ(CaptionColour(pMini), Active());
}

TEST_F(MiniFrameWndTest, OnlySynchronisedOrBorderlessPopupsKeepTheOwnerActive)
{
    // Without MFS_SYNCACTIVE the mini frame takes the activation for itself, although the same
    // frame owns it.
    CMiniFrameWnd* pLoose = MakeMini(0, 200);
    pLoose->SetActiveWindow();
    EXPECT_EQ(CaptionColour(m_pFrame), Inactive());
    EXPECT_EQ(CaptionColour(pLoose), Active());

    // A borderless pop-up frame owned by the frame belongs to its activation.
    auto* pPopup = new CFrameWnd;
    // For a WS_POPUP window the handle passed as parent becomes the owner.
    ASSERT_TRUE(pPopup->CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, 50, 50, 100, 100, m_pFrame->m_hWnd, nullptr));
    EXPECT_TRUE(LumoraIsSyncActivePopup(pPopup->m_hWnd));
    EXPECT_FALSE(LumoraIsSyncActivePopup(pLoose->m_hWnd));
    pPopup->SetActiveWindow();
    EXPECT_EQ(CaptionColour(m_pFrame), Active());
}

} // namespace
