// Actions through time: delays and start sounds, durations, repeats, auto-reverse, the
// after-effects of finished actions, rewinding, forced ends and what the step waits for.
#include "animation/XAnimationAct.h"

#include <gtest/gtest.h>

#include <vector>

#include "animation/ActionBits.h"
#include "animation/tests/ActionTimingSupport.h"
#include "platform/host/HeadlessHost.h"

namespace runner_test {
namespace {

// The scripted library counts a delay in units of 100 ms, so 15 puts the start at 1500. At 1490
// its time is -10 and the frame stays -1; at 1500 it is 0 and frame 0 appears. The sound has to
// keep to the same boundary.
TEST_F(ActionTimingTest, AnEffectWaitsForItsDelayAndPlaysItsSoundThen)
{
    AddShape(1);
    SXBuild* pBuild = Entrance(1, kStartOnClick);
    pBuild->effect.nDelay = 15;
    pBuild->effect.sound = SoundSetting{kSoundFile, -2};
    Prepare();
    CHeadlessHost& host = CHeadlessHost::Get();
    // The host is a singleton that outlives a test, so its recorded calls are dropped here to let
    // the counts below start from zero.
    host.ClearSoundCalls();
    m_pRunner->StartAction(0);
    // FrameOf gives -100 for an action without frame states, so the frame checks below would mean
    // nothing if this failed.
    ASSERT_GT(m_pRunner->GetAction(0)->nFrameCount, 0) << "the page container prepared the frames";
    EXPECT_FALSE(ItemOf(m_pRunner->GetAction(0)->pObject, -1)->IsHidden()) << "an entrance shows its object";
    TickTo(1490);
    EXPECT_EQ(FrameOf(0), -1);
    EXPECT_TRUE(host.GetSoundCalls().empty());
    TickTo(1500);
    EXPECT_EQ(FrameOf(0), 0);
    EXPECT_EQ(host.GetSoundCalls().size(), 1u);
    TickTo(1520);
    EXPECT_EQ(host.GetSoundCalls().size(), 1u) << "the sound plays once";
}

// Speed 100 lasts 1000 ms in the scripted library, 100 ms a frame: at 500 the frame is 500 * 10 /
// 1000 = 5. Frame 9 is reached at 900 while the action still runs, and the next 10 ms tick, 910,
// finishes it.
TEST_F(ActionTimingTest, AnEffectRunsItsFramesOverItsSpeedAndFinishesOnce)
{
    AddShape(1);
    Emphasis(1, kStartOnClick)->effect.nSpeed = 100;   // one second
    Prepare();
    m_pRunner->StartAction(0);
    TickTo(500);
    EXPECT_EQ(FrameOf(0), 5);
    EXPECT_EQ(StateOf(0), kRunRunning);
    EXPECT_EQ(RunUntilFinished(0, 510, 3000), 910) << "the tick after the last frame was reached";
    EXPECT_EQ(StateOf(0), kRunFinished);
    EXPECT_TRUE(m_pRunner->IsRepaintDue());
    // Advancing an action that has already finished reports 1 again, so a caller may repeat the
    // call.
    EXPECT_EQ(m_pRunner->AdvanceAction(0), 1);
}

// Cycles are counted from the recorded frame changes. At 100 ms for ten frames each 10 ms tick
// moves one frame, so no frame is skipped. With auto-reverse the library computes 19 - step: step
// 10 gives frame 9, step 19 gives frame 0 and step 20 gives -1, which marks the end of a way back.
TEST_F(ActionTimingTest, RepeatsAndAutoReversePlayEveryCycleBeforeTheEnd)
{
    struct Case {
        const char* pszName;
        DWORD dwRepeat;
        BOOL bAutoReverse;
        int nCycles;   // runs of the frames forward
    };
    const Case cases[] = {
        {"once", 1, FALSE, 1},
        {"three times", 3, FALSE, 3},
        {"three times there and back", 3, TRUE, 3},
    };
    AddShape(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        // The cases share one runner. Running actions are stopped before the slide lists are
        // cleared, in the order TearDown uses, and the old builds must go or Prepare would see
        // them beside the new one.
        m_pRunner->StopAllActions();
        m_pRunner->ClearSlideLists();
        m_arrBuilds.clear();
        SXBuild* pBuild = Emphasis(1, kStartOnClick);
        pBuild->effect.nSpeed = 10;   // 100 ms
        pBuild->effect.dwRepeat = c.dwRepeat;
        if (c.bAutoReverse)
            pBuild->effect.dwOption |= kOptionAutoReverse;
        Prepare();
        // TickTo advances by the difference between the wanted time and the show clock, so the
        // clock has to be back at 0 before a case asks for time 10.
        m_pRunner->SetShowClock(0);
        m_pRunner->StartAction(0);
        std::vector<LONG> frames;
        // RunUntilFinished gives -1 when the limit passes first, so a positive result means the
        // action really finished.
        ASSERT_GT(RunUntilFinished(0, 10, 10000, &frames), 0);
        int nForward = 0;
        int nBackward = 0;
        for (size_t i = 1; i < frames.size(); ++i) {
            // Arriving at frame 9 from a lower frame ends a run forward; falling from a shown
            // frame to a negative one ends a run back. Plain repeats must not pass through -1
            // between their cycles, so their second count stays 0.
            if (frames[i] == kScriptedFrames - 1 && frames[i - 1] < frames[i])
                ++nForward;
            if (frames[i] < 0 && frames[i - 1] >= 0)
                ++nBackward;
        }
        EXPECT_EQ(nForward, c.nCycles);
        EXPECT_EQ(nBackward, c.bAutoReverse ? c.nCycles : 0);
        EXPECT_EQ(m_pRunner->GetAction(0)->nRepeatCounter, static_cast<LONG>(c.dwRepeat));
    }
}

// An entrance normally leaves its object showing and an exit takes it away, while rewinding turns
// both around. A rewound entrance is merely hidden, whereas the exit and the flash set the whole
// kDrawHiddenAndTakenAway mask.
TEST_F(ActionTimingTest, FinishedEffectsLeaveTheirObjectAsTheirKindAndRewindSay)
{
    struct Case {
        const char* pszName;
        DWORD dwClass;
        int nIndex;
        DWORD dwOption;
        DWORD dwAfterEffect;
        DWORD dwFlags;
    };
    const Case cases[] = {
        {"an entrance", kEffectEntrance, 12, 0, 0, 0},
        {"an entrance that rewinds", kEffectEntrance, 12, kOptionRewind, 0, kDrawHidden},
        {"an entrance hidden after", kEffectEntrance, 12, 0, kAfterEffectHide, kDrawHidden},
        {"a flash once", kEffectEntrance, kEntranceFlashOnce, 0, 0, kDrawHiddenAndTakenAway},
        {"an exit", kEffectExit, 12, 0, 0, kDrawHiddenAndTakenAway},
        {"an exit that rewinds", kEffectExit, 12, kOptionRewind, 0, 0},
    };
    AddShape(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        m_pRunner->StopAllActions();
        m_pRunner->ClearSlideLists();
        m_arrBuilds.clear();
        SXBuild* pBuild = Build(kTargetObject, 1, c.dwClass, c.nIndex, kStartOnClick);
        pBuild->effect.dwOption = c.dwOption;
        pBuild->effect.dwAfterEffect = c.dwAfterEffect;
        Prepare();
        m_pRunner->SetShowClock(0);
        m_pRunner->StartAction(0);
        ASSERT_GT(RunUntilFinished(0, 10, 5000), 0);
        const SXObjectToDraw* pItem = m_pRunner->GetDrawItem(0);
        // Comparing under the full mask also demands that the remaining bits are clear: a row with
        // kDrawHidden fails if the object was taken away as well.
        EXPECT_EQ(pItem->dwFlags & kDrawHiddenAndTakenAway, c.dwFlags);
        const AniFrameState& frame = m_pRunner->GetAction(0)->pFrames[0];
        // A rewound frame state ends on its starting image and position, so drawing the end state
        // shows the object as it was before the effect.
        if (c.dwOption & kOptionRewind) {
            EXPECT_EQ(frame.pEndImage, frame.pStartImage);
            EXPECT_EQ(frame.nEndX, frame.nStartX);
        }
    }
}

// Speed 500 lasts 5000 ms, so the exit is still on its first frame at 100 when it is stopped.
// Stopping without force must still apply the final look, release the draw item and end the one
// frame state once.
TEST_F(ActionTimingTest, StoppingAnActionEndsItAndHandsItsItemBack)
{
    AddShape(1);
    Exit(1, kStartOnClick)->effect.nSpeed = 500;
    Prepare();
    m_pRunner->StartAction(0);
    SXObjectToDraw* pItem = m_pRunner->GetDrawItem(0);
    EXPECT_EQ(pItem->dwFlags & kDrawRunning, kDrawRunning);
    EXPECT_EQ(pItem->nActionIndex, 0);
    TickTo(100);
    m_pRunner->StopAction(0, /*bForce=*/FALSE);
    EXPECT_EQ(StateOf(0), kRunEnded);
    EXPECT_EQ(pItem->dwFlags & kDrawRunning, 0u);
    EXPECT_EQ(pItem->nActionIndex, -1);
    EXPECT_EQ(pItem->dwFlags & kDrawHiddenAndTakenAway, kDrawHiddenAndTakenAway) << "the exit reached its end";
    EXPECT_EQ(m_library.m_nEnded, 1);
}

// The frame states are handed over, not built again: the second action holds the same array and
// the first is left with null. The address is therefore read before the second start, and the
// owner stored in the frames has to follow the move.
TEST_F(ActionTimingTest, ALaterEffectOnTheSameTargetTakesOverItsFrames)
{
    AddShape(1);
    Entrance(1, kStartOnClick);
    Emphasis(1, kStartOnClick);
    Prepare();
    m_pRunner->StartAction(0);
    const AniFrameState* pFrames = m_pRunner->GetAction(0)->pFrames;
    m_pRunner->StartAction(1);
    EXPECT_EQ(StateOf(0), kRunEnded);
    EXPECT_EQ(m_pRunner->GetAction(0)->pFrames, nullptr);
    EXPECT_EQ(m_pRunner->GetAction(1)->pFrames, pFrames);
    EXPECT_EQ(m_pRunner->GetAction(1)->pFrames[0].pOwner, m_pRunner->GetAction(1));
    EXPECT_EQ(m_pRunner->GetDrawItem(0)->nActionIndex, 1);
}

// The result is the number of actions started. A click at index 0 starts actions 0, 1 and 2 and
// stops before the one that waits for its predecessor; that one needs its own group start at index
// 3, giving 3 + 1 = 4 running entries.
TEST_F(ActionTimingTest, AGroupStartsItsFirstActionAndEveryWithPreviousBehind)
{
    for (LONG nId = 1; nId <= 4; ++nId)
        AddShape(nId);
    Entrance(1, kStartOnClick);
    Entrance(2, kStartWithPrevious);
    Entrance(3, kStartWithPrevious);
    Entrance(4, kStartAfterPrevious);
    Prepare();
    EXPECT_EQ(m_pRunner->StartActionGroup(kStartGroupAfterPrevious, 0), 0) << "the first waits for a click";
    EXPECT_EQ(m_pRunner->StartActionGroup(kStartGroupClick, 0), 3);
    EXPECT_EQ(m_pRunner->StartActionGroup(kStartGroupWithPrevious, 3), 0);
    EXPECT_EQ(m_pRunner->StartActionGroup(kStartGroupAfterPrevious, 3), 1);
    EXPECT_EQ(m_pRunner->StartActionGroup(kStartGroupClick, 4), 0) << "past the list";
    EXPECT_EQ(m_pRunner->GetRunningCount(), 4);
}

// Prepare puts the entrance with start value 1 ahead of the click actions although it was built
// second. From here index 0 is the triggered entrance, 1 the endless emphasis and 2 the click
// entrance.
TEST_F(ActionTimingTest, TheStepWaitsForStartedActionsButNotForEndlessOnes)
{
    AddShape(1);
    AddShape(2);
    AddShape(3);
    SXBuild* pEndless = Emphasis(1, kStartOnClick);
    pEndless->effect.dwRepeat = kRepeatUntilSlideEnd;
    Entrance(2, 1);
    Entrance(3, kStartOnClick);
    Prepare();
    ASSERT_EQ(m_pRunner->GetAction(0)->GetStart(), 1);
    EXPECT_TRUE(m_pRunner->AreBlockingActionsDone(FALSE)) << "nothing runs";
    EXPECT_FALSE(m_pRunner->AreAllActionsComplete());
    m_pRunner->StartAction(1);
    m_pRunner->StartAction(0);
    EXPECT_TRUE(m_pRunner->AreBlockingActionsDone(FALSE)) << "repeating to the end and triggered";
    // TRUE makes the triggered entrance count as well. The endless emphasis is not what blocks
    // here, since the same call succeeds further down while it alone is running.
    EXPECT_FALSE(m_pRunner->AreBlockingActionsDone(TRUE));
    // Action 0 was started later, but a triggered action does not replace the last click action.
    EXPECT_EQ(m_pRunner->GetLastStartedClickAction(), 1);
    m_pRunner->StartAction(2);
    EXPECT_FALSE(m_pRunner->AreBlockingActionsDone(FALSE));
    EXPECT_EQ(m_pRunner->FinishRunningActions(FALSE), 2) << "the endless emphasis keeps going";
    EXPECT_EQ(StateOf(1), kRunRunning);
    EXPECT_TRUE(m_pRunner->AreBlockingActionsDone(TRUE));
    EXPECT_TRUE(m_pRunner->AreAllActionsComplete());
    EXPECT_EQ(m_pRunner->FinishRunningActions(TRUE), 1);
    EXPECT_EQ(StateOf(1), kRunFinished);
}

// Lasting until the slide ends exempts the emphasis from an unforced finish, so the first call
// ends just the two entrances. The forced call sets its single frame state to 1, not to the last
// frame 9 as for an entrance. The frame must be found by its place in the action, not by the
// running entry's index 2.
TEST_F(ActionTimingTest, FinishingADurationEmphasisMarksItsFirstFrameOnly)
{
    AddShape(1);
    AddShape(2);
    AddShape(3);
    Entrance(2, kStartOnClick);
    Entrance(3, kStartOnClick);
    SXBuild* pLasting = Build(kTargetObject, 1, kEffectEmphasis, kEmphasisTransparency, kStartOnClick);
    pLasting->effect.nSpeed = kDurationUntilSlideEnd;
    Prepare();
    m_pRunner->StartAction(0);
    m_pRunner->StartAction(1);
    m_pRunner->StartAction(2);   // its running entry lies past its one frame state
    ASSERT_EQ(m_pRunner->GetAction(2)->nFrameCount, 1);
    EXPECT_EQ(m_pRunner->FinishRunningActions(FALSE), 2);
    EXPECT_EQ(StateOf(2), kRunRunning) << "it lasts until the slide ends";
    EXPECT_EQ(FrameOf(2), -1);
    EXPECT_EQ(m_pRunner->FinishRunningActions(TRUE), 1);
    EXPECT_EQ(StateOf(2), kRunFinished);
    EXPECT_EQ(FrameOf(2), 1) << "the changed look";
    EXPECT_EQ(FrameOf(0), kScriptedFrames - 1);
}

// The first tick sets the base for later differences. A tick during a transition moves that base
// without adding time, otherwise the clock would read 250 instead of 50 after the next step. At
// the wrap the low 32 bits go from 0xFFFFFFFA to 0x1A: 5 up to 0xFFFFFFFF plus 26 make the
// expected 31.
TEST(ActionTiming, TheShowClockCountsTicksOutsideTransitions)
{
    lumora::CManualClockScope clock(0xFFFFFF00ull);
    CXAnimationAct runner;
    runner.SetShowClock(0);
    runner.TickShowClock(/*bTransitionRunning=*/TRUE);
    lumora::AdvanceManualClock(200);
    runner.TickShowClock(/*bTransitionRunning=*/TRUE);
    EXPECT_EQ(runner.GetShowClock(), 0) << "a transition's time is not slide time";
    lumora::AdvanceManualClock(50);
    runner.TickShowClock(/*bTransitionRunning=*/FALSE);
    EXPECT_EQ(runner.GetShowClock(), 50);
    lumora::AdvanceManualClock(32);   // the tick count wraps
    runner.TickShowClock(/*bTransitionRunning=*/FALSE);
    EXPECT_EQ(runner.GetShowClock(), 50 + 31);
}

// The attenuation follows 2000 * log10(volume / 100): 50 gives about -602 and 10 gives -2000.
// Volumes above 100 are held at 0, and zero or less, where the logarithm has no value, gives the
// floor of -10000.
TEST(ActionTiming, VolumesBecomeAttenuationsInHundredthsOfADecibel)
{
    const struct {
        int nVolume;
        LONG nAttenuation;
    } cases[] = {{25, -1204}, {10, -2000}, {150, 0}, {100, 0}, {50, -602}, {1, -4000}, {0, -10000}, {-3, -10000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nVolume);
        EXPECT_EQ(CXAnimationAct::VolumeToAttenuation(c.nVolume), c.nAttenuation);
    }
}

} // namespace
} // namespace runner_test
