/*
 * Plays whole shows tick by tick and compares pixels, the current slide and the runner's state
 * with what should be seen at that moment. A test first puts shapes, builds, transitions and the
 * slide order in place, then starts the show, ticks until it waits for a click, sends input and
 * ticks again to let it act. Composed reads the picture the runner has put together, Shown the
 * window it was presented to. Timing checks count ticks of 15 ms on the manual clock, so they do
 * not depend on the speed of the machine.
 */
#include "animation/XAnimationAct.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "animation/tests/ShowRunTestSupport.h"
#include "app/DLLManager.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Path.h"
#include "platform/host/HeadlessHost.h"

namespace show_run_test {

using namespace runner_test;

// Inside the shape AddColourShape places by default, and a point of the slide outside it.
constexpr int kInsideX = 125;
constexpr int kInsideY = 110;
constexpr int kOutsideX = 300;
constexpr int kOutsideY = 20;

class ShowRun : public ShowRunTest {
protected:
    // Each slide is covered in white first, whatever the document's background.
    void WhiteSlides()
    {
        // The cover is far larger than the slide and goes in before the other shapes, which are
        // drawn over it; white therefore means that nothing else is showing at a point.
        for (int i = 0; i < 3; ++i)
            AddColourShape(90 + i, RGB(255, 255, 255), i, RECT{0, 0, 20000, 20000});
    }
    // Slides 0, 1 and 2 each show one shape: red, green, blue.
    void ThreeColouredSlides()
    {
        WhiteSlides();
        AddColourShape(101, RGB(255, 0, 0), 0);
        AddColourShape(102, RGB(0, 255, 0), 1);
        AddColourShape(103, RGB(0, 0, 255), 2);
    }
};

TEST_F(ShowRun, AWipeRunsFrameByFrameFromTheBlackStartAndEndsOnTheToPicture)
{
    ThreeColouredSlides();
    SetTransition(0, kTransitionWipeRight, 100, kTransFlagAdvanceOnClick);
    ASSERT_TRUE(Start());
    EXPECT_EQ(m_pRunner->GetTransitionPhase(), kTransRunning);
    std::vector<LONG> arrFrames;
    int nTicks = 0;
    // A duration of 100 is one second, about 67 ticks. The limit of 200 ends the loop if the phase
    // never changes, and the count checks below then fail.
    while (m_pRunner->GetTransitionPhase() == kTransRunning && nTicks < 200) {
        ASSERT_EQ(Tick(), 1);
        ++nTicks;
        arrFrames.push_back(m_pRunner->m_trans.nCurrentFrame);
        // 33 ticks of 15 ms make 495 ms, about half of the one-second wipe, so its edge is well
        // away from the two columns sampled near the sides.
        if (nTicks == 33) {
            // A third of a second into the wipe: the left part shows the slide, the right the black.
            EXPECT_EQ(Composed(2, kOutsideY), kWhitePixel);
            EXPECT_EQ(Composed(kShowWidth - 2, kOutsideY), kBlackPixel);
        }
    }
    // One second at 15 ms a tick, and a frame index that only grows.
    EXPECT_GE(nTicks, 60);
    EXPECT_LE(nTicks, 72);
    EXPECT_TRUE(std::is_sorted(arrFrames.begin(), arrFrames.end()));
    // Sorted order also allows repeated frames; asking for more than 30 different ones rules out a
    // wipe that stands still or jumps to its end.
    EXPECT_GT(std::set<LONG>(arrFrames.begin(), arrFrames.end()).size(), 30u);
    EXPECT_EQ(m_pRunner->GetShowClock(), 0) << "the show clock starts when the transition ends";
    (void)Tick();
    EXPECT_EQ(Composed(kInsideX, kInsideY), PixelFromColour(RGB(255, 0, 0)));
    EXPECT_EQ(Composed(kShowWidth - 2, kOutsideY), kWhitePixel);
    // The window pixel is compared with the COLORREF itself, the composed one with its swapped
    // form, because the two readers return red and blue in opposite byte places.
    EXPECT_EQ(Shown(kInsideX, kInsideY), RGB(255, 0, 0));
}

TEST_F(ShowRun, AnEntranceWaitsForItsClickThenPlaysAndLeavesItsObjectShown)
{
    ThreeColouredSlides();
    SXBuild* pWipe = Build(kTargetObject, 101, kEffectEntrance, 11, kStartOnClick);
    // A speed of 50 is half a second, about 33 ticks. It has to be set before AddPageBuild, which
    // stores a copy.
    pWipe->effect.nSpeed = 50;
    AddPageBuild(0, pWipe);
    ASSERT_TRUE(Start());
    ASSERT_GE(TickUntilWaiting(), 0);
    EXPECT_EQ(Composed(kInsideX, kInsideY), kWhitePixel) << "the entrance keeps its object away";
    EXPECT_TRUE(Key(VK_SPACE));
    int nTicks = 0;
    std::vector<int> arrRed;   // red pixels of the slide, per tick
    // Relies on the pending key ending the wait at once; if IsWaitingForClick still answered true
    // here, no frame would be counted.
    while (!m_pRunner->IsWaitingForClick() && nTicks < 200) {
        ASSERT_EQ(Tick(), 1);
        int nRed = 0;
        // Every second pixel in both directions is sampled, 160 by 120 points, which is enough to
        // see the red area grow from tick to tick.
        for (int y = 0; y < kShowHeight; y += 2) {
            for (int x = 0; x < kShowWidth; x += 2)
                nRed += Composed(x, y) == PixelFromColour(RGB(255, 0, 0)) ? 1 : 0;
        }
        arrRed.push_back(nRed);
        ++nTicks;
    }
    EXPECT_GE(nTicks, 30) << "half a second of frames";
    EXPECT_TRUE(std::is_sorted(arrRed.begin(), arrRed.end())) << "the wipe only uncovers";
    EXPECT_GT(std::set<int>(arrRed.begin(), arrRed.end()).size(), 10u);
    EXPECT_EQ(Composed(kInsideX, kInsideY), PixelFromColour(RGB(255, 0, 0)));
    EXPECT_EQ(Shown(kInsideX, kInsideY), RGB(255, 0, 0));
    EXPECT_EQ(m_pRunner->GetCurrentSlide(), 0) << "the click played the entrance, not the next slide";
}

TEST_F(ShowRun, PastTheLastSlideTheEndFrameShowsAndTheNextClickEndsTheRun)
{
    ThreeColouredSlides();
    ASSERT_TRUE(Start());
    // From slide 0, Page Down leads to slides 1 and 2; the click after the loop then steps past
    // the last entry.
    for (LONG nSlide : {1, 2}) {
        ASSERT_GE(TickUntilWaiting(), 0);
        EXPECT_TRUE(Key(VK_NEXT));
        ASSERT_EQ(Tick(), 1);
        EXPECT_EQ(m_pRunner->GetCurrentSlide(), nSlide);
    }
    ASSERT_GE(TickUntilWaiting(), 0);
    EXPECT_TRUE(Click(kOutsideX, kOutsideY));
    ASSERT_EQ(Tick(), 1);
    EXPECT_TRUE(m_pRunner->IsAtEndFrame());
    EXPECT_TRUE(m_pRunner->IsWaitingForClick());
    // Black with the white text across the middle, lowered by 20 pixels.
    EXPECT_EQ(Shown(2, 2), kBlackPixel);
    int nWhite = 0;
    // Counts white in rows 120 to 159 only, where the lowered text belongs; row 108 is then
    // checked to be black across the whole width.
    for (int x = 0; x < kShowWidth; ++x) {
        for (int y = kShowHeight / 2; y < kShowHeight / 2 + 40; ++y)
            nWhite += Shown(x, y) == kWhitePixel ? 1 : 0;
    }
    EXPECT_GT(nWhite, 50);
    for (int x = 0; x < kShowWidth; ++x)
        ASSERT_EQ(Shown(x, kShowHeight / 2 - 12), kBlackPixel) << "nothing above the lowered text, x " << x;
    // The end frame itself waits for a click, so the run needs this second one before a tick
    // answers 0.
    EXPECT_TRUE(Click(kOutsideX, kOutsideY));
    EXPECT_EQ(Tick(), 0) << "the run is over";
    EXPECT_EQ(m_pRunner->GetCurrentSlide(), kShowOrderFarPast);
    m_pRunner->EndShow();
    EXPECT_FALSE(m_pRunner->IsShowActive());
}

TEST_F(ShowRun, BlackAndWhiteScreensShowAtOnceAndAnyKeyLeavesThem)
{
    ThreeColouredSlides();
    ASSERT_TRUE(Start());
    ASSERT_GE(TickUntilWaiting(), 0);
    // Read before blanking: the 700 ticks below last 10.5 seconds, and the difference after them
    // shows whether that time was counted.
    const LONG nClock = m_pRunner->GetShowClock();
    EXPECT_TRUE(Key('B'));
    ASSERT_EQ(Tick(), 1);
    EXPECT_EQ(m_pRunner->GetBlankMode(), kBlankBlack);
    EXPECT_EQ(Shown(kInsideX, kInsideY), kBlackPixel);
    for (int i = 0; i < 700; ++i)   // ten seconds and more
        ASSERT_EQ(Tick(), 1);
    // 'X' has no meaning in a normal show and is refused there, so its being taken here comes from
    // the blank screen alone.
    EXPECT_TRUE(Key('X')) << "while blanked, any key is taken";
    ASSERT_EQ(Tick(), 1);
    EXPECT_EQ(m_pRunner->GetBlankMode(), kBlankNone);
    EXPECT_LT(m_pRunner->GetShowClock() - nClock, 100) << "blanked time does not count";
    EXPECT_EQ(Shown(kInsideX, kInsideY), RGB(255, 0, 0));
    EXPECT_TRUE(Key('W'));
    ASSERT_EQ(Tick(), 1);
    EXPECT_EQ(Shown(kInsideX, kInsideY), kWhitePixel);
    EXPECT_EQ(Shown(kOutsideX, kOutsideY), kWhitePixel);
}

TEST_F(ShowRun, BackAndForwardMoveBetweenSlidesAndHomeAndEndFollowTheOrder)
{
    ThreeColouredSlides();
    // Entries are slide indices, so position 0 shows slide 2, position 1 slide 0 and position 2
    // slide 1.
    UseOrder({2, 0, 1});
    ASSERT_TRUE(Start());
    EXPECT_EQ(m_pRunner->GetCurrentSlide(), 2);
    struct Move {
        UINT nKey;
        LONG nSlide;
    };
    // Each move starts where the last one ended. From slide 2 at position 0, Right gives 0, Down
    // 1, Left 0 and Page Up 2; End then jumps to the last entry, slide 1, and Home back to slide
    // 2.
    static const Move kMoves[] = {
        {VK_RIGHT, 0}, {VK_DOWN, 1}, {VK_LEFT, 0}, {VK_PRIOR, 2}, {VK_END, 1}, {VK_HOME, 2}, {'N', 0}, {'P', 2},
    };
    for (const Move& move : kMoves) {
        SCOPED_TRACE(move.nKey);
        ASSERT_GE(TickUntilWaiting(), 0);
        EXPECT_TRUE(Key(move.nKey));
        ASSERT_EQ(Tick(), 1);
        EXPECT_EQ(m_pRunner->GetCurrentSlide(), move.nSlide);
        // The editor's current page follows the show during the run, not just when it ends.
        EXPECT_EQ(Slides()->GetCurPageIndex(), move.nSlide);
    }
    ASSERT_GE(TickUntilWaiting(), 0);
    EXPECT_EQ(Composed(kInsideX, kInsideY), PixelFromColour(RGB(0, 0, 255)));
}

TEST_F(ShowRun, ClickingATriggerStartsEveryEffectItTriggers)
{
    WhiteSlides();
    AddColourShape(201, RGB(255, 0, 0), 0);
    AddColourShape(202, RGB(255, 255, 0), 0, RECT{7000, 5500, 9000, 7000});
    AddColourShape(203, RGB(0, 255, 0), 0, RECT{7000, 500, 9000, 2000});
    // The last argument is the id of shape 201 instead of a start kind: both builds start when
    // that shape is clicked.
    AddPageBuild(0, Build(kTargetObject, 202, kEffectEntrance, 2, 201));
    AddPageBuild(0, Build(kTargetObject, 203, kEffectEntrance, 2, 201));
    SetTransition(0, kTransitionCut, 100, 0);   // clicks on the slide itself do not advance
    ASSERT_TRUE(Start());
    ASSERT_GE(TickUntilWaiting(), 0);
    EXPECT_EQ(Composed(250, 195), kWhitePixel);
    EXPECT_TRUE(m_pRunner->IsClickTarget(POINT{kInsideX, kInsideY}));
    EXPECT_FALSE(m_pRunner->IsClickTarget(POINT{kOutsideX - 10, kShowHeight - 5}));
    EXPECT_TRUE(Click(kOutsideX - 10, kShowHeight - 5)) << "a click that is not used is swallowed";
    ASSERT_EQ(Tick(), 1);
    EXPECT_EQ(m_pRunner->GetRunningCount(), 0);
    // Called directly to get the number of effects the click started, which a message sent through
    // Click would not report.
    EXPECT_EQ(m_pRunner->HandleShowClick(POINT{kInsideX, kInsideY}), 2);
    EXPECT_EQ(m_pRunner->GetRunningCount(), 2);
    for (int i = 0; i < 60; ++i)
        ASSERT_EQ(Tick(), 1);
    EXPECT_EQ(Composed(250, 195), PixelFromColour(RGB(255, 255, 0)));
    EXPECT_EQ(Composed(250, 40), PixelFromColour(RGB(0, 255, 0)));
    EXPECT_EQ(m_pRunner->GetCurrentSlide(), 0);
}

TEST_F(ShowRun, AfterItsTimeASlideMovesOnThoughOnClickEffectsWait)
{
    ThreeColouredSlides();
    AddPageBuild(0, Build(kTargetObject, 101, kEffectEmphasis, 1, kStartOnClick));
    // The advance time of 5 is 500 ms, in tenths of a second, while the duration of 100 counts in
    // hundredths.
    SetTransition(0, kTransitionCut, 100, kTransFlagAdvanceOnClick | kTransFlagAdvanceAfterTime, 5);
    ASSERT_TRUE(Start());
    while (m_pRunner->GetTransitionPhase() != kTransNone)
        ASSERT_EQ(Tick(), 1);
    // Counting starts after the transition. The 500 ms are up on tick 34, at 510 ms; the limits of
    // 500 and 530 accept 34 or 35 ticks.
    int nTicks = 0;
    while (m_pRunner->GetCurrentSlide() == 0 && nTicks < 100) {
        ASSERT_EQ(Tick(), 1);
        ++nTicks;
    }
    EXPECT_EQ(m_pRunner->GetCurrentSlide(), 1);
    EXPECT_GE(nTicks * static_cast<int>(kTickMs), 500);
    EXPECT_LE(nTicks * static_cast<int>(kTickMs), 530);
}

TEST_F(ShowRun, ASlideShowOfHiddenSlidesOnlySaysSoAndDoesNotStart)
{
    ThreeColouredSlides();
    for (int i = 0; i < 3; ++i)
        Slides()->GetPage(i)->SetHidden(TRUE);
    EXPECT_FALSE(Start());
    EXPECT_FALSE(m_pRunner->IsShowActive());
    // Exactly one box can be asked for because the fixture clears the host's list in SetUp.
    ASSERT_EQ(CHeadlessHost::Get().GetMessageBoxes().size(), 1u);
    EXPECT_EQ(CHeadlessHost::Get().GetMessageBoxes()[0].strText,
              CString(u"No slide can be showed!\nCheck: all slides are hidden? There is no slide in user defined show?"));
}

TEST_F(ShowRun, HiddenSlidesAreSkippedForwardsAndAGoToCommandReachesThem)
{
    ThreeColouredSlides();
    Slides()->GetPage(1)->SetHidden(TRUE);
    ASSERT_TRUE(Start());
    ASSERT_GE(TickUntilWaiting(), 0);
    EXPECT_TRUE(Key(VK_RIGHT));
    ASSERT_EQ(Tick(), 1);
    EXPECT_EQ(m_pRunner->GetCurrentSlide(), 2);
    // Does by hand what a go-to menu command does: the position has to be stored before the tick
    // that carries out the action.
    m_pRunner->m_nGoToPosition = 1;
    m_pRunner->m_nPendingAction = kPendingGoTo;
    ASSERT_EQ(Tick(), 1);
    EXPECT_EQ(m_pRunner->GetCurrentSlide(), 1) << "a go-to includes hidden slides";
}

TEST_F(ShowRun, ATypedSlideNumberAndEnterGoToThatEntryAndANumberOutsideTheShowStaysPut)
{
    ThreeColouredSlides();
    UseOrder({2, 0, 1});
    ASSERT_TRUE(Start());
    struct Typed {
        std::vector<UINT> arrKeys;   // the digits, then Enter
        LONG nSlide;                 // where the show stands after them
    };
    // A number n means entry n - 1 of the order {2, 0, 1}: 3 gives slide 1, 1 gives slide 2 and 02
    // gives slide 0. The numbers after that match no entry and leave the show on slide 0, so the
    // rows depend on their sequence.
    static const Typed kTyped[] = {
        {{'3'}, 1},             // the third entry of the order, not the third slide
        {{'1'}, 2},
        {{'0', '2'}, 0},        // a leading zero is still the second entry
        {{'4'}, 0},             // past the order: nothing moves, Enter does not step on
        {{'0'}, 0},
        {{'9', '9', '9', '9', '9', '9', '9'}, 0},
    };
    for (const Typed& typed : kTyped) {
        SCOPED_TRACE(std::string(typed.arrKeys.begin(), typed.arrKeys.end()));
        ASSERT_GE(TickUntilWaiting(), 0);
        for (UINT nKey : typed.arrKeys)
            EXPECT_TRUE(Key(nKey)) << "a digit is taken and waits for Enter";
        // The tick between the digits and Enter makes sure that a passing tick does not drop the
        // number.
        ASSERT_EQ(Tick(), 1);
        EXPECT_TRUE(Key(VK_RETURN));
        ASSERT_EQ(Tick(), 1);
        EXPECT_EQ(m_pRunner->GetCurrentSlide(), typed.nSlide);
    }
    // Another key drops the number: Enter alone steps on again.
    ASSERT_GE(TickUntilWaiting(), 0);
    EXPECT_TRUE(Key('1'));
    // 'X' is not taken, yet it clears the typed 1. Had the number survived, Enter would go to
    // slide 2; it steps on from slide 0 to slide 1 instead.
    EXPECT_FALSE(Key('X'));
    EXPECT_TRUE(Key(VK_RETURN));
    ASSERT_EQ(Tick(), 1);
    EXPECT_EQ(m_pRunner->GetCurrentSlide(), 1);
}

TEST_F(ShowRun, ALoopingShowStartsAgainFromItsFirstEntryUntilEscape)
{
    ThreeColouredSlides();
    UseOrder({1, 2});
    // Leaves slide 1 as the only entry that can be shown, so moving on has to pass the hidden
    // slide 2, wrap round and come back to slide 1.
    Slides()->GetPage(2)->SetHidden(TRUE);
    m_pRunner->GetShowBehavior().m_bLoop = TRUE;
    ASSERT_TRUE(Start());
    EXPECT_EQ(m_pRunner->GetCurrentSlide(), 1);
    // The hidden last entry is skipped and the order starts again, twice round.
    for (int nRound = 0; nRound < 2; ++nRound) {
        ASSERT_GE(TickUntilWaiting(), 0);
        EXPECT_TRUE(Click(kOutsideX, kOutsideY));
        ASSERT_EQ(Tick(), 1);
        EXPECT_EQ(m_pRunner->GetCurrentSlide(), 1);
        EXPECT_FALSE(m_pRunner->IsAtEndFrame());
    }
    ASSERT_GE(TickUntilWaiting(), 0);
    EXPECT_TRUE(Key(VK_ESCAPE));
    EXPECT_EQ(Tick(), 0) << "Esc ends a looping show";
}

TEST_F(ShowRun, ALoopingShowPlaysItsEntrancesAgainOnEveryRound)
{
    ThreeColouredSlides();
    // With a single entry, going forward returns to the same slide, which must start afresh with
    // the entrance's object hidden, although the round before had shown it.
    UseOrder({0});
    AddPageBuild(0, Build(kTargetObject, 101, kEffectEntrance, 11, kStartOnClick));
    m_pRunner->GetShowBehavior().m_bLoop = TRUE;
    ASSERT_TRUE(Start());
    for (int nRound = 0; nRound < 2; ++nRound) {
        SCOPED_TRACE(nRound);
        ASSERT_GE(TickUntilWaiting(), 0);
        EXPECT_EQ(Composed(kInsideX, kInsideY), kWhitePixel) << "the entrance waits for its click";
        EXPECT_TRUE(Key(VK_SPACE));
        ASSERT_GE(TickUntilWaiting(), 0);
        EXPECT_EQ(Composed(kInsideX, kInsideY), PixelFromColour(RGB(255, 0, 0)));
        EXPECT_TRUE(Click(kOutsideX, kOutsideY));
        ASSERT_EQ(Tick(), 1);
        EXPECT_EQ(m_pRunner->GetCurrentSlide(), 0);
    }
}

TEST_F(ShowRun, KeysDuringATransitionEndItAndTheNextKeyMovesOn)
{
    ThreeColouredSlides();
    // 200 is two seconds, so the wipe is still running after the single tick of 15 ms.
    SetTransition(0, kTransitionWipeRight, 200, kTransFlagAdvanceOnClick);
    ASSERT_TRUE(Start());
    ASSERT_EQ(Tick(), 1);
    // The same key that moves forward on a standing slide only ends the transition here; it takes
    // a second press to leave slide 0.
    EXPECT_TRUE(Key(VK_RIGHT));
    EXPECT_EQ(m_pRunner->GetPendingAction(), kPendingEndTransition);
    ASSERT_EQ(Tick(), 1);
    EXPECT_EQ(m_pRunner->GetTransitionPhase(), kTransNone);
    EXPECT_EQ(m_pRunner->GetCurrentSlide(), 0);
    EXPECT_EQ(Composed(kShowWidth - 2, kOutsideY), kWhitePixel) << "the last frame was drawn";
    EXPECT_TRUE(Key(VK_RIGHT));
    ASSERT_EQ(Tick(), 1);
    EXPECT_EQ(m_pRunner->GetCurrentSlide(), 1);
}

TEST_F(ShowRun, APreviewEndsByItselfAndOnAnyKey)
{
    ThreeColouredSlides();
    AddPageBuild(0, Build(kTargetObject, 101, kEffectEntrance, 2, kStartOnClick));
    ASSERT_TRUE(Start(kShowSlidePreview));
    int nTicks = 0;
    // The limit is 4.5 seconds of show time; a preview that waited for a click would run into it
    // and fail the check below.
    while (Tick() == 1 && nTicks < 300)
        ++nTicks;
    EXPECT_LT(nTicks, 300) << "the on-click entrance played by itself and the preview ended";
    m_pRunner->EndShow();

    ASSERT_TRUE(Start(kShowSlidePreview));
    // 'Q' is not among the keys tested for a full show; in a preview it ends the run.
    EXPECT_TRUE(Key('Q'));
    EXPECT_EQ(Tick(), 0);
}

TEST_F(ShowRun, APreviewGivesEmphasesThatLastToAClickOrTheSlideEndTheirPreviewDuration)
{
    WhiteSlides();
    const LONG arrUntil[] = {kDurationUntilClick, kDurationUntilSlideEnd};
    for (int i = 0; i < 2; ++i) {
        AddColourShape(402 + i, RGB(255, 0, 0), 0);
        SXBuild* pEmphasis = Build(kTargetObject, 402 + i, kEffectEmphasis, kEmphasisTransparency, kStartOnClick);
        pEmphasis->effect.nSpeed = arrUntil[i];
        AddPageBuild(0, pEmphasis);
    }
    ASSERT_TRUE(Start(kShowSlidePreview));
    // The actions may not be there right after Start, so up to ten ticks are allowed before they
    // are counted.
    for (int i = 0; i < 10 && m_pRunner->GetActionCount() == 0; ++i)
        ASSERT_EQ(Tick(), 1);
    ASSERT_EQ(m_pRunner->GetActionCount(), 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        // The runner works on copies: the start kind and duration are changed in the action, while
        // the page's build keeps its open-ended value.
        EXPECT_EQ(m_pRunner->GetAction(i)->GetStart(), kStartAfterPrevious);
        EXPECT_EQ(m_pRunner->GetAction(i)->build.effect.nSpeed, 3000);
        EXPECT_EQ(Slides()->GetPage(0)->GetAnimationItem(i)->effect.nSpeed, arrUntil[i]) << "the slide's own build is kept";
    }
    m_pRunner->EndShow();
}

// A manager looking in a folder without the transition library.
class ShowRunWithoutTransitions : public ShowRun {
protected:
    void SetUp() override
    {
        // The base class registers a working library, so it has to run before this class replaces
        // that with the binding to the empty folder.
        ShowRun::SetUp();
        m_strFolder = lumora::ProgramFolder() + u"/no-transition-library/";
        ::CreateDirectoryW(m_strFolder, nullptr);
        m_manager.SetBaseFolder(m_strFolder);
        m_pBinding = CreateTransitionLibraryBinding(&m_manager);
        SetTransitionLibraryForTests(m_pBinding.get());
    }
    void TearDown() override
    {
        // The base class ends the show and unregisters the library; only then can the binding be
        // destroyed without leaving a pointer to it behind.
        ShowRun::TearDown();
        m_pBinding.reset();
        ::RemoveDirectoryW(m_strFolder);
    }
    CString m_strFolder;
    // Declared before m_pBinding, which is made from its address, so that it is destroyed after
    // it.
    CDLLManager m_manager;
    std::unique_ptr<CTransitionLibrary> m_pBinding;
};

TEST_F(ShowRunWithoutTransitions, AMissingLibraryIsReportedOnceAndSlidesShowAtOnce)
{
    ThreeColouredSlides();
    for (int i = 0; i < 3; ++i)
        SetTransition(i, kTransitionWipeRight, 100, kTransFlagAdvanceOnClick);
    ASSERT_TRUE(Start());
    // Counted after Start, not assumed to be 1; what matters is that showing the next slide, which
    // also has a wipe, adds no further box.
    const size_t nReported = CHeadlessHost::Get().GetMessageBoxes().size();
    EXPECT_GE(nReported, 1u);
    EXPECT_EQ(Composed(kInsideX, kInsideY), PixelFromColour(RGB(255, 0, 0))) << "the to picture at once";
    ASSERT_EQ(Tick(), 1);
    EXPECT_EQ(m_pRunner->GetTransitionPhase(), kTransNone);
    EXPECT_TRUE(Key(VK_RIGHT));
    ASSERT_EQ(Tick(), 1);
    ASSERT_EQ(Tick(), 1);
    EXPECT_EQ(m_pRunner->GetCurrentSlide(), 1);
    EXPECT_EQ(Composed(kInsideX, kInsideY), PixelFromColour(RGB(0, 255, 0)));
    EXPECT_EQ(CHeadlessHost::Get().GetMessageBoxes().size(), nReported) << "reported once, then remembered";
}

} // namespace show_run_test

namespace show_run_test {

TEST_F(ShowRun, ASlideThatPlaysByItselfGivesOnlyMediaPlayActionsFiveSeconds)
{
    WhiteSlides();
    AddMedia(401);
    AddColourShape(402, RGB(255, 0, 0), 0);
    SXBuild* pPlay = Build(kTargetSound, 401, kEffectMedia, kMediaPlay, kStartOnClick);
    SXBuild* pEntrance = Build(kTargetObject, 402, kEffectEntrance, 1, kStartOnClick);
    pEntrance->effect.nSpeed = 200;
    AddPageBuild(0, pPlay);
    AddPageBuild(0, pEntrance);
    // Advancing by time without advance-on-click makes this a slide that plays by itself, which
    // turns both on-click starts into after-previous.
    SetTransition(0, kTransitionCut, 100, kTransFlagAdvanceAfterTime, 50);
    // Prepares the slide without starting a show, so the actions can be read before any of them
    // plays.
    m_pRunner->PrepareSlide(0, /*bRestore=*/FALSE);
    ASSERT_EQ(m_pRunner->GetActionCount(), 2);
    EXPECT_EQ(m_pRunner->GetAction(0)->build.effect.nSpeed, 500);
    EXPECT_EQ(m_pRunner->GetAction(1)->build.effect.nSpeed, 200) << "an entrance of index 1 keeps its speed";
    EXPECT_EQ(m_pRunner->GetAction(0)->GetStart(), kStartAfterPrevious);
    EXPECT_EQ(m_pRunner->GetAction(1)->GetStart(), kStartAfterPrevious);
    m_pRunner->ClearSlideActions(/*bEndOfShow=*/TRUE);
}

TEST_F(ShowRun, BackAfterThreeClickGroupsShowsTheFirstTwoAtTheirEndAndTheThirdWaiting)
{
    WhiteSlides();
    const RECT arrPlaces[] = {{500, 500, 2500, 2500}, {3500, 500, 5500, 2500}, {6500, 500, 8500, 2500}};
    // Three on-click builds make three click groups. The pixels at x 40, 140 and 230 lie in the
    // first, second and third shape.
    for (int i = 0; i < 3; ++i) {
        AddColourShape(501 + i, RGB(255, 0, 0), 0, arrPlaces[i]);
        AddPageBuild(0, Build(kTargetObject, 501 + i, kEffectEntrance, 2, kStartOnClick));
    }
    ASSERT_TRUE(Start());
    for (int i = 0; i < 3; ++i) {
        ASSERT_GE(TickUntilWaiting(), 0);
        EXPECT_TRUE(Key(VK_SPACE));
        ASSERT_EQ(Tick(), 1);
    }
    ASSERT_GE(TickUntilWaiting(), 0);
    const DWORD dwRed = PixelFromColour(RGB(255, 0, 0));
    EXPECT_EQ(Composed(230, 40), dwRed);
    // Back undoes only the last click group here, so the show stays on slide 0 instead of leaving
    // it.
    EXPECT_TRUE(Key(VK_LEFT));
    ASSERT_EQ(Tick(), 1);
    EXPECT_EQ(m_pRunner->GetCurrentSlide(), 0);
    EXPECT_EQ(Composed(40, 40), dwRed);
    EXPECT_EQ(Composed(140, 40), dwRed);
    EXPECT_EQ(Composed(230, 40), kWhitePixel) << "the third group waits for its click again";
    EXPECT_TRUE(Key(VK_SPACE));
    ASSERT_GE(TickUntilWaiting(), 0);
    EXPECT_EQ(Composed(230, 40), dwRed);
}

} // namespace show_run_test

namespace show_run_test {

TEST_F(ShowRun, ClicksOnAMediaObjectWithoutAPlayActionPlayPauseAndResumeIt)
{
    WhiteSlides();
    CMediaObj* pMedia = AddMedia(601);
    pMedia->SetBounds(2000, 2000, 6000, 5000);
    SetTransition(0, kTransitionCut, 100, 0);
    ASSERT_TRUE(Start());
    ASSERT_GE(TickUntilWaiting(), 0);
    ASSERT_TRUE(m_pRunner->IsClickTarget(POINT{kInsideX, kInsideY}));
    // A click moves the same action between playing and paused, so the running count stays 1; a
    // paused medium reads as kRunFinished.
    static const int kStates[] = {kRunRunning, kRunFinished, kRunRunning};
    for (int nState : kStates) {
        SCOPED_TRACE(nState);
        EXPECT_EQ(m_pRunner->HandleShowClick(POINT{kInsideX, kInsideY}), 1);
        ASSERT_EQ(m_pRunner->GetRunningCount(), 1);
        EXPECT_EQ(m_pRunner->GetRunningState(0), nState);
    }
    EXPECT_EQ(m_pRunner->GetCurrentSlide(), 0);
}

} // namespace show_run_test

namespace show_run_test {

TEST_F(ShowRun, ABuildsPreviewSkipsTheTransitionAndPlaysTheGivenBuildsAtOnce)
{
    ThreeColouredSlides();
    // This two-second wipe would still be near its start at the first tick, so the white pixel at
    // the right edge shows that it was skipped.
    SetTransition(0, kTransitionWipeRight, 200, kTransFlagAdvanceOnClick);
    std::vector<SXBuild*> arrGiven = {Build(kTargetObject, 101, kEffectEntrance, 2, kStartOnClick)};
    ASSERT_TRUE(m_pRunner->StartShow(&m_wnd, RECT{0, 0, kShowWidth, kShowHeight}, kShowBuildsPreview, Slides(), &arrGiven,
                                     /*bOwnBuilds=*/FALSE));
    ASSERT_EQ(Tick(), 1);
    EXPECT_EQ(Composed(kShowWidth - 2, kOutsideY), kWhitePixel) << "the first tick shows the to picture";
    EXPECT_EQ(Shown(kShowWidth - 2, kOutsideY), kWhitePixel);
    ASSERT_EQ(Tick(), 1);
    EXPECT_EQ(m_pRunner->GetTransitionPhase(), kTransNone);
    // The sequence takes three ticks: the to picture, the end of the transition phase, then the
    // start of the build.
    ASSERT_EQ(Tick(), 1);
    EXPECT_EQ(m_pRunner->GetRunningCount(), 1) << "the given build follows on without a click";
    int nTicks = 0;
    while (Tick() == 1 && nTicks < 200)
        ++nTicks;
    EXPECT_LT(nTicks, 200) << "the preview ends once its builds are done";
}

TEST_F(ShowRun, ASlideEnteredAgainShowsItsFinishedEffectsAtTheirEnd)
{
    ThreeColouredSlides();
    AddColourShape(104, RGB(255, 0, 0), 0, RECT{7000, 500, 9000, 2000});
    AddPageBuild(0, Build(kTargetObject, 101, kEffectEntrance, 2, kStartOnClick));
    AddPageBuild(0, Build(kTargetObject, 104, kEffectEntrance, 2, kStartOnClick));
    ASSERT_TRUE(Start());
    ASSERT_GE(TickUntilWaiting(), 0);
    EXPECT_TRUE(Key(VK_SPACE));
    ASSERT_GE(TickUntilWaiting(), 0);
    EXPECT_EQ(Composed(kInsideX, kInsideY), PixelFromColour(RGB(255, 0, 0)));
    // Leaves the slide while the second entrance is still waiting, so the return finds one
    // finished effect and one not yet played.
    m_pRunner->m_nGoToPosition = 2;
    m_pRunner->m_nPendingAction = kPendingGoTo;
    ASSERT_GE(TickUntilWaiting(), 0);
    EXPECT_EQ(m_pRunner->GetCurrentSlide(), 2);
    EXPECT_TRUE(Key(VK_HOME));
    ASSERT_GE(TickUntilWaiting(), 0);
    EXPECT_EQ(m_pRunner->GetCurrentSlide(), 0);
    EXPECT_EQ(Composed(kInsideX, kInsideY), PixelFromColour(RGB(255, 0, 0))) << "the first entrance at its end";
    EXPECT_EQ(Composed(250, 40), kWhitePixel) << "the second still waits for its click";
    EXPECT_TRUE(Key(VK_SPACE));
    ASSERT_GE(TickUntilWaiting(), 0);
    EXPECT_EQ(Composed(250, 40), PixelFromColour(RGB(255, 0, 0)));
}

} // namespace show_run_test

namespace show_run_test {

TEST_F(ShowRun, APlayingVideoInItsOwnWindowIsNotPaintedOver)
{
    WhiteSlides();
    CMediaObj* pVideo = AddMedia(701, kMediaVideo);
    pVideo->SetBounds(2000, 2000, 6000, 5000);
    SetTransition(0, kTransitionCut, 100, 0);
    ASSERT_TRUE(Start());
    ASSERT_GE(TickUntilWaiting(), 0);
    ASSERT_EQ(m_pRunner->HandleShowClick(POINT{kInsideX, kInsideY}), 1);
    ASSERT_EQ(Tick(), 1);
    ASSERT_FALSE(pVideo->IsHidden());
    // What the player shows, and a point of the slide beside it.
    CDC* pDC = m_wnd.GetDC();
    // Magenta laid straight on the window stands for the player's picture. Nothing on the slide
    // has this colour, so where it survives the next Present the runner has not painted.
    pDC->FillSolidRect(CRect(0, 0, kShowWidth, kShowHeight), RGB(255, 0, 255));
    m_wnd.ReleaseDC(pDC);
    // Asks for a repaint; without it a standing slide may draw nothing, and magenta left inside
    // the video would then prove little.
    m_pRunner->m_bRepaint = 1;
    m_pRunner->Present();
    EXPECT_EQ(Shown(kInsideX, kInsideY), RGB(255, 0, 255)) << "the player's rectangle is left alone";
    EXPECT_EQ(Shown(kOutsideX, kOutsideY), kWhitePixel);
}

} // namespace show_run_test
