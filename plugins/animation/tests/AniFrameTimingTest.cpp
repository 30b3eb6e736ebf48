// Frames from the elapsed time, as the runner asks for them on every tick.

#include "AnimationScene.h"
#include "plugins/animation/AniFrameTiming.h"

using namespace anitest;

namespace {

// Far past the end of the timed effects here, yet less than an open-ended duration of 0xFFFFFFF
// hundredths of a second, so reaching the last frame there is not a matter of dividing time.
constexpr double kForcedElapsed = 214748364.0;
constexpr int kTimedFade = 20;

}  // namespace

// The delay counts tenths of a second and the speed hundredths, one frame each: at 2500 ms, (2500
// - 1500) / 10 = 100 = n / 2. Until the delay is over the frame is -1, and past the end it stays
// at n - 1.
TEST(AniFrameTiming, FramesFollowTheDelayAndTheSpeed)
{
    CAniScene scene;
    scene.action.build.effect.nDelay = 15;  // 1.5 s
    scene.Begin(kEffectEntrance, kTimedFade, 0, 200);  // 2 s
    const int n = scene.FrameCount();
    ASSERT_EQ(n, 200);
    struct TimeCase {
        double dElapsed;
        int nFrame;
    };
    const TimeCase kCases[] = {{0, -1},         {1499, -1},    {1500, 0},       {2500, n / 2},
                               {3499, n - 1},   {3500, n - 1}, {kForcedElapsed, n - 1}};
    for (const TimeCase& c : kCases) {
        SCOPED_TRACE(c.dElapsed);
        ASSERT_EQ(CalcCurrentAniFrame(&scene.action, c.dElapsed), 1);
        EXPECT_EQ(scene.Frame().nCurrentFrame, c.nFrame);
    }
}

// Elapsed time keeps running from the start of the cycle through the reverse phase, so the second
// 1000 ms step from n - 2 back to -1, the frame before the first.
TEST(AniFrameTiming, ReversePhaseCountsBackBelowTheFirstFrame)
{
    CAniScene scene;
    scene.Begin(kEffectEmphasis, 1, 15000u << 12, 100);
    CalcCurrentAniFrame(&scene.action, 1000);
    const int n = scene.FrameCount();
    ASSERT_EQ(scene.Frame().nCurrentFrame, n - 1);
    scene.action.bReverse = 1;
    CalcCurrentAniFrame(&scene.action, 1000);
    EXPECT_EQ(scene.Frame().nCurrentFrame, n - 2);
    CalcCurrentAniFrame(&scene.action, 1500);
    EXPECT_LT(scene.Frame().nCurrentFrame, n / 2);
    EXPECT_GE(scene.Frame().nCurrentFrame, 0);
    CalcCurrentAniFrame(&scene.action, 2000);
    EXPECT_EQ(scene.Frame().nCurrentFrame, -1);
    // A new cycle starts forward again.
    scene.action.bReverse = 0;
    CalcCurrentAniFrame(&scene.action, 0);
    EXPECT_EQ(scene.Frame().nCurrentFrame, 0);
}

// An open-ended effect has two frames, the held look and the end. At half transparency the held
// pixel is neither plain red nor plain white.
TEST(AniFrameTiming, OpenEndedDurationHoldsItsFirstFrameUntilForced)
{
    CAniScene scene;
    scene.Begin(kEffectEmphasis, 9, 5000u << 12, 0xFFFFFFF);
    ASSERT_EQ(scene.FrameCount(), 2);
    CalcCurrentAniFrame(&scene.action, 600000);
    EXPECT_EQ(scene.Frame().nCurrentFrame, 0);
    scene.Draw(0);
    const std::uint32_t nHeld = Pixel(scene.pDest.get(), CAniScene::kAt.x + 1, CAniScene::kAt.y + 1);
    EXPECT_NE(nHeld, kRed);
    EXPECT_NE(nHeld, kWhite);
    CalcCurrentAniFrame(&scene.action, kForcedElapsed);
    EXPECT_EQ(scene.Frame().nCurrentFrame, 1);
    scene.Draw(1);
    EXPECT_TRUE(scene.ShowsSquareAt(CAniScene::kAt));
}

TEST(AniFrameTiming, PiecesSentByWordStartOneAfterAnother)
{
    CAniScene scene;
    scene.arrFrames.resize(3);
    // Resizing may move the vector's storage, so the action's pointer and count are set again. The
    // pieces are begun by hand because Begin starts just the first.
    scene.action.pFrames = scene.arrFrames.data();
    scene.action.nFrameCount = 3;
    // By word, 50% of the duration between words (5000 hundredths of a percent, stored / 10).
    scene.action.build.effect.dwAfterEffect = (1u << 4) | (500u << 8);
    scene.action.build.effect.dwEffect = MakeEffectCode(kEffectEntrance, kTimedFade);
    scene.action.build.effect.nSpeed = 100;
    for (AniFrameState& f : scene.arrFrames) {
        f.pOwner = &scene.action;
        f.pBuild = &scene.action.build;
        ASSERT_EQ(BeginAni(&f), 1);
    }
    // Half of the 1 s duration lies between starts, which fall at 0, 500 and 1000 ms: at 600 ms
    // the first two pieces are at frames 60 and 10 and the third has not begun.
    CalcCurrentAniFrame(&scene.action, 600);
    EXPECT_EQ(scene.arrFrames[0].nCurrentFrame, 60);
    EXPECT_EQ(scene.arrFrames[1].nCurrentFrame, 10);
    EXPECT_EQ(scene.arrFrames[2].nCurrentFrame, -1);
    CalcCurrentAniFrame(&scene.action, kForcedElapsed);
    for (const AniFrameState& f : scene.arrFrames)
        EXPECT_EQ(f.nCurrentFrame, f.nFrameCount - 1);
}

// Plain progress is (k + 1) / n, so frame 49 of 100 is 0.5 and frame 24 is 0.25; option 0x10 lags
// behind that and 0x20 runs ahead.
TEST(AniFrameTiming, SmoothStartAndEndEaseTheMiddleButKeepTheEnds)
{
    using animationlib::ProgressOf;
    EXPECT_DOUBLE_EQ(ProgressOf(49, 100, 0), 0.5);
    EXPECT_LT(ProgressOf(24, 100, 0x10), 0.25);
    EXPECT_GT(ProgressOf(24, 100, 0x20), 0.25);
    for (DWORD dwOption : {0u, 0x10u, 0x20u, 0x30u}) {
        EXPECT_DOUBLE_EQ(ProgressOf(99, 100, dwOption), 1.0);
        EXPECT_DOUBLE_EQ(ProgressOf(-1, 100, dwOption), 0.0);
    }
}
