/*
 * Checks window timers on the manual clock, so no test waits in real time. RunFor moves the clock
 * and handles messages as it goes, while AdvanceManualClock only jumps ahead and leaves delivery
 * to a later Pump or PeekMessage. The fired timers are read from the log that the test window
 * fills.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/ui/tests/UiTestFixture.h"

namespace {

class TimerTest : public UiTest {};

std::vector<std::pair<UINT_PTR, ULONGLONG>> TimerFirings(HWND hWnd)
{
    std::vector<std::pair<UINT_PTR, ULONGLONG>> arr;
    // Keeps the log's order, which is the order of firing. Only the timer id is filled in; the
    // second value is a constant 0.
    for (const auto& e : TestLog().arr)
        if (e.hWnd == hWnd && e.nMsg == WM_TIMER)
            arr.emplace_back(e.wParam, 0);
    return arr;
}

TEST_F(TimerTest, TwoTimersFireInTimeOrderOnTheManualClock)
{
    HWND h = MakeTestWindow();
    // Drops what creating the window logged.
    TestLog().arr.clear();
    ASSERT_TRUE(::SetTimer(h, 1, 100, nullptr));
    ASSERT_TRUE(::SetTimer(h, 2, 250, nullptr));
    CHeadlessHost::Get().RunFor(500);
    const auto arr = TimerFirings(h);
    // 100, 200, 250, 300, 400, 500 (timer 1 first at the tie: it was set first), 500.
    const std::vector<UINT_PTR> expected = {1, 1, 2, 1, 1, 1, 2};
    // Stops here on a wrong count, so the loop cannot read past the end of arr.
    ASSERT_EQ(arr.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(arr[i].first, expected[i]);
    }
}

TEST_F(TimerTest, ATimerThatFellBehindFiresOnceAndKillStopsIt)
{
    HWND h = MakeTestWindow();
    TestLog().arr.clear();
    ::SetTimer(h, 9, 100, nullptr);
    // Ten periods of 100 ms pass in one jump, yet missed ticks are not made up for: one WM_TIMER
    // arrives.
    lumora::AdvanceManualClock(1000);
    Pump();
    EXPECT_EQ(TimerFirings(h).size(), 1u);
    EXPECT_TRUE(::KillTimer(h, 9));
    // The second call finds no timer 9 any more and says so.
    EXPECT_FALSE(::KillTimer(h, 9));
    CHeadlessHost::Get().RunFor(1000);
    EXPECT_EQ(TimerFirings(h).size(), 1u);
}

TEST_F(TimerTest, TimersComeOnlyWhenNothingElseWaitsAndDieWithTheirWindow)
{
    HWND h = MakeTestWindow();
    ::SetTimer(h, 3, 10, nullptr);
    // The timer is due before the message is posted, yet the posted message must be taken out
    // first.
    lumora::AdvanceManualClock(10);
    ::PostMessageW(h, WM_USER, 0, 0);
    MSG msg;
    ASSERT_TRUE(::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_USER);
    ::DestroyWindow(h);
    // Destroying the window took its timer along, so none is left that could fall due.
    EXPECT_FALSE(LumoraGetNextTimerDue(nullptr));
}

} // namespace
