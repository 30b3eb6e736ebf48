/*
 * Checks the scripted player that stands in for real playback, with time moved by hand so that
 * positions can be compared exactly. The fixture starts each test at clock zero and afterwards
 * removes any installed factory and restores the real clock. The tests follow one playback to its
 * posted completion, a player made through the factory that is then made to fail, and a player
 * whose opening fails.
 */
#include <gtest/gtest.h>

#include "platform/base/Time.h"
#include "platform/host/HeadlessHost.h"
#include "platform/media/FakeMediaPlayer.h"
#include "platform/media/tests/MediaTestSupport.h"

namespace {

class FakeMediaPlayerTest : public MediaTest {
protected:
    void SetUp() override
    {
        MediaTest::SetUp();
        lumora::SetManualClock(0);
    }
    void TearDown() override
    {
        // The factory outlives the test that installs it, and one here captures a local by
        // reference, so it must be gone before the next test.
        LumoraSetMediaPlayerFactory(nullptr);
        MediaTest::TearDown();
        lumora::SetRealClock();
    }
};

constexpr UINT kNotify = WM_APP + 20;

TEST_F(FakeMediaPlayerTest, ItRunsOnTheManualClockAndPostsItsCompletion)
{
    HWND hWnd = MakeLogWindow();
    FakeMediaScript script;
    script.llDuration = 2 * kMediaUnitsPerSecond;
    CFakeMediaPlayer player(script);
    ASSERT_TRUE(player.Open(u"a.wav"));
    player.SetNotifyWindow(hWnd, kNotify, 3);
    ASSERT_TRUE(player.Run());
    lumora::AdvanceManualClock(500);
    double dPosition = 0;
    ASSERT_TRUE(player.GetPositionSeconds(&dPosition));
    EXPECT_DOUBLE_EQ(dPosition, 0.5);
    ASSERT_TRUE(player.Pause());
    // Five seconds pass while paused, and the position must not move.
    lumora::AdvanceManualClock(5000);
    ASSERT_TRUE(player.GetPositionSeconds(&dPosition));
    EXPECT_DOUBLE_EQ(dPosition, 0.5);
    ASSERT_TRUE(player.Run());
    // 0.5 s played before the pause plus 1.5 s now reach the 2 s duration exactly.
    lumora::AdvanceManualClock(1500);
    EXPECT_TRUE(player.IsComplete());
    // The completion is posted, not sent, so the window logs it only once the queue is pumped.
    CHeadlessHost::Get().PumpMessages();
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].nMsg, kNotify);
    EXPECT_EQ(Messages()[0].wParam, static_cast<WPARAM>(EC_COMPLETE));
    EXPECT_EQ(Messages()[0].lParam, 3);
    const std::vector<CString> kExpected = {u"Open a.wav", u"Run", u"Pause", u"Run"};
    EXPECT_EQ(player.GetCalls(), kExpected);
}

TEST_F(FakeMediaPlayerTest, AnInstalledFactoryMakesThePlayersAndAScriptedFailureIsAnErrorEvent)
{
    CFakeMediaPlayer* pMade = nullptr;
    LumoraSetMediaPlayerFactory([&pMade] {
        FakeMediaScript script;
        script.nVideoWidth = 4;
        script.nVideoHeight = 2;
        script.dwFrameColor = 0x00FF8000;
        auto p = std::make_unique<CFakeMediaPlayer>(script);
        // The test keeps a plain pointer to reach Fail, which it calls on the concrete class;
        // pPlayer owns the object and must stay alive meanwhile.
        pMade = p.get();
        return p;
    });
    auto pPlayer = CreateMediaPlayer();
    ASSERT_EQ(pPlayer.get(), pMade);
    ASSERT_TRUE(pPlayer->Open(u"v.avi"));
    std::vector<BYTE> arrDib;
    ASSERT_TRUE(pPlayer->GetCurrentImage(&arrDib));
    ASSERT_EQ(arrDib.size(), 40u + 4 * 2 * 4);
    // The colour 0x00FF8000 lies in memory lowest byte first, so blue 00, green 80 and red FF
    // follow the 40-byte header.
    EXPECT_EQ(arrDib[40], 0x00);
    EXPECT_EQ(arrDib[41], 0x80);
    EXPECT_EQ(arrDib[42], 0xFF);
    pMade->Fail(u"broken");
    MediaEvent event;
    ASSERT_TRUE(pPlayer->GetEvent(&event));
    EXPECT_EQ(event.nCode, EC_ERRORABORT);
    EXPECT_EQ(pPlayer->GetErrorText(), CString(u"broken"));
    EXPECT_TRUE(pPlayer->IsComplete());
}

TEST_F(FakeMediaPlayerTest, AScriptedOpenFailureLeavesNothingToPlay)
{
    FakeMediaScript script;
    script.bOpenFails = TRUE;
    CFakeMediaPlayer player(script);
    EXPECT_FALSE(player.Open(u"gone.wav"));
    EXPECT_FALSE(player.Run());
    EXPECT_FALSE(player.SetVideoWindow(nullptr, RECT{}, TRUE));
}

} // namespace
