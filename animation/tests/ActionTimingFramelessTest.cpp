// The special actions through time: media played with its start, volume and full screen,
// paused and stopped; stroke characters written step by step; boards, OLE objects and the
// look-up of a click's special action.
#include "animation/XAnimationAct.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <vector>

#include "animation/ActionBits.h"
#include "animation/tests/ActionTimingSupport.h"
#include "graphics/DXGraph.h"
#include "platform/media/FakeMediaPlayer.h"
#include "platform/media/MediaPlayer.h"

namespace runner_test {
namespace {

// Adds playable media to the shared timing fixture: a fake player whose call log the tests read
// and whose end they trigger themselves.
class ActionTimingFramelessTest : public ActionTimingTest {
protected:
    void TearDown() override
    {
        ActionTimingTest::TearDown();
        // The factory is global and its lambda holds this fixture's pointer, so it must be gone
        // before the fixture is.
        LumoraSetMediaPlayerFactory({});
    }
    // A media object whose file exists, played by a fake player.
    CMediaObj* AddPlayableMedia(LONG nId, int nMediaType)
    {
        FakeMediaScript script;
        if (nMediaType == kMediaVideo) {
            script.nVideoWidth = 32;
            script.nVideoHeight = 24;
        }
        // The player belongs to whoever asked the factory for it; m_pPlayer only watches the one
        // made last. The script is captured by value because it is a local of this method.
        LumoraSetMediaPlayerFactory([this, script] {
            auto pPlayer = std::make_unique<CFakeMediaPlayer>(script);
            m_pPlayer = pPlayer.get();
            return pPlayer;
        });
        // The temporary stream closes at the end of the statement, so the file is complete before
        // SetMedia names it.
        std::ofstream(m_scratch.Native("clip.bin"), std::ios::binary) << "media";
        CMediaObj* pMedia = Place(new CMediaObj, nId);
        pMedia->SetFlags(0);
        pMedia->SetMedia(m_scratch.Wide("clip.bin"), nMediaType);
        return pMedia;
    }
    // Looks for the whole text of a call anywhere in the log, so neither order nor number is
    // checked. A player must exist by then.
    BOOL Called(const char16_t* pszCall) const
    {
        const std::vector<CString>& calls = m_pPlayer->GetCalls();
        return std::any_of(calls.begin(), calls.end(), [pszCall](const CString& str) { return str == pszCall; })
                   ? TRUE
                   : FALSE;
    }

    // Stays null until the factory has run; not owned.
    CFakeMediaPlayer* m_pPlayer = nullptr;
};

TEST_F(ActionTimingFramelessTest, APlayActionPlaysFromItsStartWithItsVolumeAndFullScreenUntilTheEnd)
{
    CMediaObj* pMedia = AddPlayableMedia(1, kMediaVideo);
    SXBuild* pPlay = Build(kTargetVideo, 1, kEffectMedia, kMediaPlay, kStartOnClick);
    pPlay->effect.dwOption = 3;   // from second 3
    pPlay->dwTargetOptions = (25u << kMediaVolumeShift) | kMediaOptionFullScreen | kMediaOptionHiddenWhenIdle;
    Prepare();
    m_pRunner->StartAction(0);
    ASSERT_EQ(m_pRunner->GetAction(0)->nFrameCount, 1);
    EXPECT_EQ(m_pRunner->GetAction(0)->dSpare, 1.0);
    TickTo(10);
    ASSERT_NE(m_pPlayer, nullptr);
    // 3 seconds at ten million units a second.
    EXPECT_TRUE(Called(u"SetPosition 30000000"));
    // 25 percent as hundredths of a decibel: 2000 x log10(0.25) is about -1204.
    EXPECT_TRUE(Called(u"SetVolume -1204"));
    EXPECT_TRUE(Called(u"Run"));
    EXPECT_TRUE(Called(u"SetFullScreen 1"));
    EXPECT_FALSE(Called(u"SetFullScreen 0"));
    EXPECT_EQ(pMedia->GetPlayState(), kMediaPlaying);
    EXPECT_EQ(m_pRunner->GetDrawItem(0)->dwFlags & kDrawMediaActive, kDrawMediaActive);

    TickTo(5000);
    EXPECT_EQ(StateOf(0), kRunRunning) << "a play action lasts as long as its media";
    // The fake reaches its end only through this call, so the ticks before it prove that time
    // alone does not finish a play. The next tick then notices the end.
    m_pPlayer->Complete();
    TickTo(5010);
    EXPECT_EQ(StateOf(0), kRunFinished);
    EXPECT_TRUE(Called(u"SetFullScreen 0")) << "the end leaves full screen";
    EXPECT_TRUE(pMedia->IsHidden()) << "hidden while it does not play";

    m_pRunner->StopAction(0, /*bForce=*/TRUE);
    EXPECT_EQ(pMedia->GetPlayState(), kMediaStopped);
    EXPECT_EQ(m_pRunner->GetDrawItem(0)->dwFlags & kDrawMediaActive, 0u);
}

// If the start word were read as options, auto-reverse would be set and the action would wait for
// a reverse run that a special action never makes. Finishing after Complete shows that it is not.
TEST_F(ActionTimingFramelessTest, APlayFromTheBeginningOrFromWhereItStoodEndsWithItsMedia)
{
    // The start word of a play is a position: -1 and -2 set every bit of it.
    for (LONG nStartAt : {-1L, -2L}) {
        SCOPED_TRACE(nStartAt);
        m_pRunner->StopAllActions();
        m_pRunner->ClearSlideLists();
        m_arrBuilds.clear();
        // The ids come out as 11 and 12, so each round has a media object of its own.
        AddPlayableMedia(10 - nStartAt, kMediaSound);
        Build(kTargetSound, 10 - nStartAt, kEffectMedia, kMediaPlay, kStartOnClick)->effect.dwOption =
            static_cast<DWORD>(nStartAt);
        Prepare();
        m_pRunner->StartAction(0);
        // The show clock is not set back between the rounds, so the ticks are counted from where
        // it stands.
        TickTo(m_pRunner->GetShowClock() + 10);
        EXPECT_EQ(StateOf(0), kRunRunning);
        m_pPlayer->Complete();
        TickTo(m_pRunner->GetShowClock() + 10);
        EXPECT_EQ(StateOf(0), kRunFinished);
    }
}

TEST_F(ActionTimingFramelessTest, MutedMediaPlaysSilentAndPauseAndStopActionsHoldIt)
{
    CMediaObj* pMedia = AddPlayableMedia(1, kMediaSound);
    // The volume of 80 is there to show that mute overrides it; -10000 is silence on the player's
    // scale.
    Build(kTargetSound, 1, kEffectMedia, kMediaPlay, kStartOnClick)->dwTargetOptions = (80u << kMediaVolumeShift) | kMediaOptionMute;
    Build(kTargetSound, 1, kEffectMedia, kMediaPause, kStartOnClick);
    Build(kTargetSound, 1, kEffectMedia, kMediaStop, kStartOnClick);
    Prepare();
    m_pRunner->StartAction(0);
    TickTo(10);
    EXPECT_TRUE(Called(u"SetVolume -10000"));
    // The play action is still running on the same object here, and this start has to replace it.
    m_pRunner->StartAction(1);
    TickTo(20);
    EXPECT_EQ(pMedia->GetPlayState(), kMediaPaused);
    m_pRunner->StartAction(2);
    TickTo(30);
    EXPECT_EQ(pMedia->GetPlayState(), kMediaStopped);
    EXPECT_TRUE(Called(u"SetPosition 0")) << "a stop rewinds";
}

TEST_F(ActionTimingFramelessTest, APreviewPlaysMediaForItsSetDurationOnly)
{
    CMediaObj* pMedia = AddPlayableMedia(1, kMediaSound);
    m_pRunner->m_nMode = kShowSlidePreview;
    // 100 duration units make 1000 ms, as the ticks below show.
    Build(kTargetSound, 1, kEffectMedia, kMediaPlay, kStartAfterPrevious)->effect.nSpeed = 100;
    Prepare();
    m_pRunner->StartAction(0);
    TickTo(10);
    EXPECT_EQ(pMedia->GetPlayState(), kMediaPlaying);
    // Exactly 1000 ms is still within the limit, since AdvanceFrames asks for more than the
    // duration.
    TickTo(1000);
    EXPECT_EQ(pMedia->GetPlayState(), kMediaPlaying);
    TickTo(1010);
    EXPECT_EQ(pMedia->GetPlayState(), kMediaStopped);
    // The tick at 1010 stops the media and backdates the start; only this one finds the action
    // forced to its end. Complete is never called on the player.
    TickTo(1020);
    EXPECT_EQ(StateOf(0), kRunFinished) << "the preview does not wait for the media's end";
    EXPECT_TRUE(m_pRunner->AreAllActionsComplete());
}

TEST_F(ActionTimingFramelessTest, StrokesAreWrittenStepByStepAtTheirSpeed)
{
    struct Case {
        const char* pszName;
        int nSpeed;
        LONG nStepMs;
    };
    // The step time is 1000 ms divided by the speed, in whole milliseconds: 1000 / 3 gives 333.
    const Case cases[] = {{"ten a second", 10, 100}, {"three a second", 3, 333}, {"no speed: one a second", 0, 1000}};
    CBoardObj* pBoard = AddBoard(1);
    CStrokeElementObj* pElement = AddStrokeElement(pBoard, 11);
    m_boards.m_strokes[pElement].nCount = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        m_pRunner->StopAllActions();
        m_pRunner->ClearSlideLists();
        m_arrBuilds.clear();
        m_boards.m_strokes[pElement].nSpeed = c.nSpeed;
        // A leftover step from an earlier writing, so that the check for 0 after the start proves
        // something.
        m_boards.m_strokes[pElement].wStep = 5;
        Build(kTargetBoardElement, 1, kEffectStroke, kStrokeWrite, kStartOnClick, 11);
        Prepare();
        ASSERT_EQ(m_pRunner->GetActionCount(), 1) << "the slide's own write action stands for the automatic one";
        // The ticks below are absolute times, so each round needs the clock back at 0.
        m_pRunner->SetShowClock(0);
        m_pRunner->StartAction(0);
        EXPECT_EQ(m_boards.m_strokes[pElement].wStep, 0) << "the character starts empty";
        TickTo(10);
        EXPECT_EQ(m_pRunner->GetDrawItem(0)->dwFlags & kDrawStrokeActive, kDrawStrokeActive);
        // The step time runs from the tick at 10, not from the start at 0, and must be exceeded:
        // with 100 ms nothing happens at 110, and step 1 comes at 111.
        TickTo(10 + c.nStepMs);
        EXPECT_EQ(m_boards.m_strokes[pElement].wStep, 0) << "not before its step time has passed";
        TickTo(11 + c.nStepMs);
        EXPECT_EQ(m_boards.m_strokes[pElement].wStep, 1);
        LONG t = 11 + c.nStepMs;
        // The limit of 20 seconds ends the loop when an action fails to finish; the state check
        // after it then reports that.
        while (StateOf(0) == kRunRunning && t < 20 * 1000) {
            // One millisecond more than the step time, so each tick writes one step.
            t += c.nStepMs + 1;
            TickTo(t);
        }
        EXPECT_EQ(StateOf(0), kRunFinished);
        // Three strokes give 2 x (3 + 1) = 8.
        EXPECT_EQ(m_boards.m_strokes[pElement].wStep, 8) << "2 x (strokes + 1)";
        m_pRunner->StopAction(0, /*bForce=*/TRUE);
        EXPECT_EQ(m_boards.m_strokes[pElement].wStep, kStrokeStepFinished);
        EXPECT_EQ(m_pRunner->GetDrawItem(0)->dwFlags & kDrawStrokeActive, 0u);
    }
}

TEST_F(ActionTimingFramelessTest, ANewActionOnABoardStopsItsMotionAndItsOtherStrokes)
{
    CBoardObj* pBoard = AddBoard(1);
    AddStrokeElement(pBoard, 11);
    AddStrokeElement(pBoard, 12);
    Build(kTargetBoardElement, 1, kEffectStroke, kStrokeWrite, kStartOnClick, 11);
    Build(kTargetBoardElement, 1, kEffectStroke, kStrokeWrite, kStartOnClick, 12);
    Prepare();
    ASSERT_EQ(m_pRunner->GetActionCount(), 2);
    m_pRunner->StartAction(0);
    TickTo(10);
    // Marks the board as moving by hand. StartAction stops board motion only when the running list
    // is not empty, which the first action sees to.
    m_boards.m_running[pBoard] = 1;
    m_pRunner->StartAction(1);
    EXPECT_EQ(m_boards.m_running.count(pBoard), 0u);
    // The first action was stopped although it writes element 11 and the new one element 12: being
    // on the same board is enough.
    EXPECT_EQ(StateOf(0), kRunEnded);
    EXPECT_EQ(StateOf(1), kRunRunning);
    EXPECT_TRUE(m_pRunner->IsStrokeActionVisible(m_pRunner->GetAction(1)));
    // Element -1 is the item of the board itself, so the stroke's own item is not touched.
    ItemOf(pBoard, -1)->dwFlags |= kDrawHidden;
    EXPECT_FALSE(m_pRunner->IsStrokeActionVisible(m_pRunner->GetAction(1))) << "its board is hidden";
    m_pRunner->MarkHideShowClicked(pBoard);
    EXPECT_EQ(ItemOf(pBoard, 11)->dwFlags & kDrawHideShowClicked, kDrawHideShowClicked);
    EXPECT_EQ(m_pRunner->FindSpecialAction(kStrokeWrite, 1, 12), 1);
    // There is no element 13 on the board, and the look-up answers -1 instead of falling back to
    // another stroke.
    EXPECT_EQ(m_pRunner->FindSpecialAction(kStrokeWrite, 1, 13), -1);
}

TEST_F(ActionTimingFramelessTest, AClickFindsTheMediasOwnPlayAction)
{
    AddMedia(1);
    AddMedia(2);
    Build(kTargetSound, 2, kEffectMedia, kMediaPlay, kStartOnClick);
    Prepare();
    // Media 1 has no build in the document, so the action found is one the runner added itself,
    // marked by bAutomatic. Media 2 brings its own.
    const int nAutomatic = m_pRunner->FindSpecialAction(kMediaPlay, 1, -1);
    ASSERT_GE(nAutomatic, 0);
    EXPECT_EQ(m_pRunner->GetAction(nAutomatic)->bAutomatic, 1);
    const int nOwn = m_pRunner->FindSpecialAction(kMediaPlay, 2, -1);
    ASSERT_GE(nOwn, 0);
    EXPECT_EQ(m_pRunner->GetAction(nOwn)->bAutomatic, 0);
    // A play action does not answer a search for a pause on the same media.
    EXPECT_EQ(m_pRunner->FindSpecialAction(kMediaPause, 2, -1), -1);
}

TEST_F(ActionTimingFramelessTest, AnOleObjectIsNotDrawnWhileItsActionRuns)
{
    AddShape(1);
    Build(kTargetObject, 1, kEffectOle, 1, kStartOnClick);
    Prepare();
    m_pRunner->StartAction(0);
    TickTo(10);
    EXPECT_EQ(m_pRunner->GetDrawItem(0)->dwFlags & kDrawOleActive, kDrawOleActive);
    // An OLE action has neither media nor strokes to wait for: the first tick applies it and the
    // second finds its pass done.
    TickTo(20);
    EXPECT_EQ(StateOf(0), kRunFinished);
    // The object is drawn again once the action is stopped; even an unforced stop is enough.
    m_pRunner->StopAction(0, /*bForce=*/FALSE);
    EXPECT_EQ(m_pRunner->GetDrawItem(0)->dwFlags & kDrawOleActive, 0u);
}

} // namespace
} // namespace runner_test

namespace runner_test {
namespace {

TEST_F(ActionTimingFramelessTest, AClickOnAStrokeElementFindsOnlyStrokeActions)
{
    CBoardObj* pBoard = AddBoard(1);
    AddStrokeElement(pBoard, 11);
    // A document's media build on the board itself beside the runner's own write action.
    Build(kTargetSound, 1, kEffectMedia, kMediaPlay, kStartOnClick);
    Prepare();
    // Board and media build share the id 1, so the id alone cannot tell them apart. The effect
    // asked for and the element, 11 or -1 for none, have to pick the right class.
    const int nStroke = m_pRunner->FindSpecialAction(kStrokeWrite, 1, 11);
    ASSERT_GE(nStroke, 0);
    EXPECT_EQ(m_pRunner->GetAction(nStroke)->GetEffectClass(), kEffectStroke);
    const int nMedia = m_pRunner->FindSpecialAction(kMediaPlay, 1, -1);
    ASSERT_GE(nMedia, 0);
    EXPECT_EQ(m_pRunner->GetAction(nMedia)->GetEffectClass(), kEffectMedia);
}

} // namespace
} // namespace runner_test

namespace runner_test {
namespace {

TEST_F(ActionTimingFramelessTest, MediaThatPlaysOverTheNextSlidesIsNotStoppedOrWaitedFor)
{
    CMediaObj* pMedia = AddPlayableMedia(1, kMediaSound);
    // The play may last over two slides, and StartAction counts the current one as the first.
    Build(kTargetSound, 1, kEffectMedia, kMediaPlay, kStartOnClick)->effect.nMediaStop = 2;
    Prepare();
    m_pRunner->StartAction(0);
    TickTo(10);
    ASSERT_EQ(pMedia->GetPlayState(), kMediaPlaying);
    EXPECT_TRUE(m_pRunner->IsCrossSlideMediaAction(m_pRunner->GetAction(0)));
    // The action is still running here, yet it neither holds the slide up nor is finished along
    // with the others.
    EXPECT_TRUE(m_pRunner->AreBlockingActionsDone(TRUE));
    EXPECT_EQ(m_pRunner->FinishRunningActions(TRUE), 0);
    m_pRunner->StopAction(0, /*bForce=*/FALSE);
    EXPECT_EQ(StateOf(0), kRunRunning) << "it has played on one slide of two";
    EXPECT_EQ(pMedia->GetPlayState(), kMediaPlaying);

    // Set by hand in place of a slide change. With two slides of two played, the same unforced
    // stop that had no effect above now ends the media.
    m_pRunner->GetAction(0)->nSlidesPlayed = 2;
    m_pRunner->StopAction(0, /*bForce=*/FALSE);
    EXPECT_EQ(StateOf(0), kRunEnded);
    EXPECT_EQ(pMedia->GetPlayState(), kMediaStopped);
}

} // namespace
} // namespace runner_test
