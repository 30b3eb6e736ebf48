/*
 * Hands key, wheel, mouse and menu command messages to the show runner and checks what it makes of
 * them. A message takes effect in two steps: translating it answers whether the show took it and
 * may leave a pending action, and the next tick carries that action out. Tests of the mapping
 * therefore read the pending action without ticking, while tests of the effect tick once and look
 * at the slide, the ink or the window. A window site registered by the fixture supplies the
 * window, claims one chosen key for the pens and counts ink erasures.
 */
#include "animation/XAnimationAct.h"

#include <gtest/gtest.h>

#include "animation/ShowWindowSite.h"
#include "animation/tests/ShowRunTestSupport.h"
#include "platform/ui/WindowRender.h"

namespace show_input_test {

using namespace runner_test;

// The test's window stands for the full-screen show window.
class CTestShowWindow : public CShowWindowSite {
public:
    explicit CTestShowWindow(CWnd* pWnd) : m_pWnd(pWnd) {}
    CWnd* GetFullFrameWnd() override { return m_pWnd; }
    BOOL IsShowWindowVisible() override { return TRUE; }
    // Claims just the key-down of m_nPenKey. The default 0 matches none of the keys these tests
    // send, so the filter stays out of the way until a test sets it.
    BOOL PreFilterInput(MSG* pMsg) override { return pMsg->message == WM_KEYDOWN && pMsg->wParam == m_nPenKey ? TRUE : FALSE; }
    void EraseSlideInk() override { ++m_nErased; }
    CWnd* m_pWnd;
    WPARAM m_nPenKey = 0;
    int m_nErased = 0;
};

class ShowInput : public ShowRunTest {
protected:
    void SetUp() override
    {
        ShowRunTest::SetUp();
        SetShowWindowSite(&m_window);
        for (int i = 0; i < 3; ++i)
            AddColourShape(300 + i, RGB(255, 0, 0), i);
    }
    void TearDown() override
    {
        // The base class ends the show first, while the site is still registered; the pointer is
        // then cleared because m_window goes away with the fixture.
        ShowRunTest::TearDown();
        SetShowWindowSite(nullptr);
    }
    BOOL Command(UINT nId) { return Send(WM_COMMAND, nId); }

    CTestShowWindow m_window{&m_wnd};
};

TEST_F(ShowInput, EachKeyOfTheShowGivesItsCode)
{
    ASSERT_TRUE(Start());
    ASSERT_GE(TickUntilWaiting(), 0);
    struct KeyCase {
        UINT nKey;
        LONG nCode;
    };
    // Virtual-key codes, several to an action: 33, 37 and 38 are Page Up, Left and Up and go back;
    // 34, 39 and 40 are their forward counterparts.
    static const KeyCase kKeys[] = {
        {8, kPendingBackward},  {33, kPendingBackward},  {37, kPendingBackward},    {38, kPendingBackward},
        {80, kPendingBackward}, {112, kPendingBackward}, {13, kPendingForward},     {32, kPendingForward},
        {34, kPendingForward},  {39, kPendingForward},   {40, kPendingForward},     {78, kPendingForward},
        {110, kPendingForward}, {27, kPendingEndShow},   {189, kPendingEndShow},    {35, kPendingLast},
        {36, kPendingFirst},    {66, kPendingBlackScreen}, {98, kPendingBlackScreen}, {190, kPendingBlackScreen},
        {69, kPendingEraseInk}, {101, kPendingEraseInk}, {72, kPendingToggleInk},   {104, kPendingToggleInk},
        {87, kPendingWhiteScreen}, {119, kPendingWhiteScreen}, {188, kPendingWhiteScreen},
    };
    for (const KeyCase& key : kKeys) {
        SCOPED_TRACE(key.nKey);
        // Cleared for each row, since neighbouring rows often share a code and a key that did
        // nothing would otherwise pass on the code left by the row before.
        m_pRunner->m_nPendingAction = kPendingNone;
        EXPECT_TRUE(Key(key.nKey));
        EXPECT_EQ(m_pRunner->GetPendingAction(), key.nCode);
    }
    m_pRunner->m_nPendingAction = kPendingNone;
    EXPECT_FALSE(Key('Z')) << "other keys are left to the window";
    EXPECT_EQ(m_pRunner->GetPendingAction(), kPendingNone);
    // 66, the code of 'B', gave the black screen in the table above; once the site's filter claims
    // it, the runner must neither take the key nor leave an action.
    m_window.m_nPenKey = 'B';
    EXPECT_FALSE(Key('B')) << "what the show window's pens take is not the runner's";
    EXPECT_EQ(m_pRunner->GetPendingAction(), kPendingNone);
}

TEST_F(ShowInput, ContextMenuCommandsOfTheShowWindowGiveTheirCodes)
{
    ASSERT_TRUE(Start());
    ASSERT_GE(TickUntilWaiting(), 0);
    struct CommandCase {
        UINT nId;
        LONG nCode;
    };
    // The go-to row must stay last: the checks after the loop use the position it stored and the
    // action it left pending. Identifier 2026 gives position 2, so position 0 belongs to 2024.
    static const CommandCase kCommands[] = {
        {35613, kPendingBackward},   {35614, kPendingForward},     {35615, kPendingPreviousSlide},
        {35616, kPendingBlackScreen}, {35617, kPendingWhiteScreen}, {35618, kPendingToggleInk},
        {35630, kPendingEndShow},     {36660, kPendingPause},       {2026, kPendingGoTo},
    };
    for (const CommandCase& command : kCommands) {
        SCOPED_TRACE(command.nId);
        m_pRunner->m_nPendingAction = kPendingNone;
        EXPECT_TRUE(Command(command.nId));
        EXPECT_EQ(m_pRunner->GetPendingAction(), command.nCode);
    }
    EXPECT_EQ(m_pRunner->m_nGoToPosition, 2) << "the first go-to command names position 0";
    ASSERT_EQ(Tick(), 1);
    EXPECT_EQ(m_pRunner->GetCurrentSlide(), 2);
    m_pRunner->m_nPendingAction = kPendingNone;
    EXPECT_FALSE(Command(35000));
    SetShowWindowSite(nullptr);
    EXPECT_FALSE(Command(35614)) << "commands of another window are not the show's";
}

TEST_F(ShowInput, AWheelTurnTowardsTheUserMovesForwardAndAwayBack)
{
    ASSERT_TRUE(Start());
    ASSERT_GE(TickUntilWaiting(), 0);
    // The wheel distance is the signed high word of wParam, so -120 travels as the WORD 65416 and
    // must be read back as negative.
    EXPECT_TRUE(Send(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120))));
    EXPECT_EQ(m_pRunner->GetPendingAction(), kPendingForward);
    EXPECT_TRUE(Send(WM_MOUSEWHEEL, MAKEWPARAM(0, 120)));
    EXPECT_EQ(m_pRunner->GetPendingAction(), kPendingBackward);
    m_pRunner->m_nPendingAction = kPendingNone;
    EXPECT_FALSE(Send(WM_MOUSEWHEEL, 0));
}

TEST_F(ShowInput, InkKeysToggleAndEraseTheInkOfTheShowWindow)
{
    ASSERT_TRUE(Start());
    ASSERT_GE(TickUntilWaiting(), 0);
    EXPECT_TRUE(Key('H'));
    // The key only sets a pending action; the ink flag changes in the tick, so a tick is needed
    // between the two presses.
    ASSERT_EQ(Tick(), 1);
    EXPECT_TRUE(m_pRunner->IsInkHidden());
    EXPECT_TRUE(Key('H'));
    ASSERT_EQ(Tick(), 1);
    EXPECT_FALSE(m_pRunner->IsInkHidden());
    EXPECT_TRUE(Key('E'));
    ASSERT_EQ(Tick(), 1);
    EXPECT_EQ(m_window.m_nErased, 1);
}

TEST_F(ShowInput, AClickOnASlideThatDoesNotAdvanceOnClickIsSwallowed)
{
    // Flags of 0 take away the advance-on-click that the fixture gives the slides.
    SetTransition(0, kTransitionCut, 100, 0);
    ASSERT_TRUE(Start());
    ASSERT_GE(TickUntilWaiting(), 0);
    EXPECT_TRUE(Click(300, 230));
    EXPECT_EQ(m_pRunner->GetPendingAction(), kPendingNone);
    ASSERT_EQ(Tick(), 1);
    EXPECT_EQ(m_pRunner->GetCurrentSlide(), 0);
    EXPECT_TRUE(Key(VK_RIGHT)) << "keys still move on";
    ASSERT_EQ(Tick(), 1);
    EXPECT_EQ(m_pRunner->GetCurrentSlide(), 1);
}

// A slide that stands still leaves the show window as it is, tick after tick: the screen has
// nothing to take again.
TEST_F(ShowInput, TicksOverASlideThatStandsStillDrawNothing)
{
    ASSERT_TRUE(Start());
    ASSERT_GE(TickUntilWaiting(), 0);
    const HWND hWnd = m_wnd.GetSafeHwnd();
    ::ValidateRect(hWnd, nullptr);
    for (int i = 0; i < 3; ++i)
        (void)Tick();
    // Taking the area also empties the record, so the next take reports only what the 20 ticks
    // drew.
    RECT rcChanged{};
    (void)LumoraTakeChangedArea(hWnd, &rcChanged);
    const int nFrames = m_pRunner->GetPresentedFrameCount();
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(Tick(), 1);
    EXPECT_FALSE(LumoraTakeChangedArea(hWnd, &rcChanged))
        << rcChanged.left << "," << rcChanged.top << " " << rcChanged.right << "," << rcChanged.bottom;
    EXPECT_EQ(m_pRunner->GetPresentedFrameCount(), nFrames);
    // A repaint asked for draws again.
    ::InvalidateRect(hWnd, nullptr, FALSE);
    (void)Tick();
    EXPECT_TRUE(LumoraTakeChangedArea(hWnd, &rcChanged));
}

TEST_F(ShowInput, NothingIsTakenWhileNoRunIsActive)
{
    EXPECT_FALSE(Key(VK_RIGHT));
    EXPECT_FALSE(Click(10, 10));
    EXPECT_EQ(m_pRunner->Step(), 0);
}

TEST_F(ShowInput, EscapeEndsTheRunAndTheEditorGetsItsSlideBack)
{
    ASSERT_TRUE(Start());
    ASSERT_GE(TickUntilWaiting(), 0);
    EXPECT_TRUE(Key(VK_RIGHT));
    ASSERT_EQ(Tick(), 1);
    ASSERT_GE(TickUntilWaiting(), 0);
    EXPECT_TRUE(Key(VK_ESCAPE));
    EXPECT_EQ(Tick(), 0);
    // The 0 from the tick says the run is over; the checks below describe the state after EndShow
    // has followed it.
    m_pRunner->EndShow();
    EXPECT_FALSE(m_pRunner->IsShowActive());
    EXPECT_EQ(Slides()->GetCurPageIndex(), 1) << "the editor shows the slide the run ended on";
    EXPECT_EQ(GetMotionTickInterval(), kDefaultTickIntervalMs);
}

} // namespace show_input_test
