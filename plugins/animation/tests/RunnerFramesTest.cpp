// The show runner's frame steps over the real library, as a show drives them: begin, frames
// from the show clock, drawing, and the end whose images and position the next effect on the
// same target starts from. The runner owns the frame states and their images here.

#include "AnimationScene.h"
#include "animation/XAnimationAct.h"

using namespace anitest;

namespace {

constexpr int kRunnerGrow = 1;
constexpr int kRunnerFadeOut = 20;

// An action on a red square at kAt whose frame state the runner owns.
struct CRunnerAction {
    SXAnimationParam action;
    CRunnerAction(DibSection* pDest, DWORD dwClass, int nIndex, DWORD dwOption)
    {
        action.build.effect.dwEffect = MakeEffectCode(dwClass, nIndex);
        action.build.effect.dwOption = dwOption;
        action.build.effect.nSpeed = 100;
        action.pFrames = new AniFrameState[1]();
        action.nFrameCount = 1;
        AniFrameState& f = action.pFrames[0];
        f.pOwner = &action;
        f.pBuild = &action.build;
        f.pDestination = pDest;
        f.pStartImage = f.pEndImage = Filled(CAniScene::kSquare, CAniScene::kSquare, kRed).release();
        f.pStartAlpha = f.pEndAlpha = Opaque(CAniScene::kSquare, CAniScene::kSquare).release();
        f.nStartX = f.nEndX = CAniScene::kAt.x;
        f.nStartY = f.nEndY = CAniScene::kAt.y;
    }
    AniFrameState& Frame() { return action.pFrames[0]; }
};

void Clear(DibSection* p)
{
    for (int y = 0; y < kShowHeight; ++y)
        std::fill_n(&Pixel(p, 0, y), kShowWidth, kWhite);
}

}  // namespace

TEST(RunnerWithAnimationLibrary, GrowThenFadeOutStartsFromTheGrownSquare)
{
    DibPtr pDest = Filled(kShowWidth, kShowHeight, kWhite);
    CXAnimationAct runner;
    CRunnerAction grow(pDest.get(), kEffectEmphasis, kRunnerGrow, (15000u << 12) | 2);
    runner.BeginAni(&grow.action);
    ASSERT_EQ(grow.Frame().nFrameCount, 100);
    runner.SetShowClock(499);
    runner.CalcCurrentAniFrame(&grow.action);
    EXPECT_EQ(grow.Frame().nCurrentFrame, 49);
    runner.DrawAniFrame(&grow.action);
    EXPECT_NEAR(RedBoxOf(pDest.get()).Width(), 125, 1);
    runner.SetShowClock(1000);
    runner.CalcCurrentAniFrame(&grow.action);
    runner.EndAni(&grow.action);
    // The grown square is now where the next effect starts.
    AniFrameState& f = grow.Frame();
    EXPECT_EQ(f.pStartImage, f.pEndImage);
    EXPECT_EQ(WidthOf(f.pStartImage), 150);
    EXPECT_EQ(f.nStartX, CAniScene::kAt.x - 25);
    EXPECT_EQ(f.pWorkImage, nullptr);

    // A fade-out on the same frame state, as a later action takes it over.
    grow.action.build.effect.dwEffect = MakeEffectCode(kEffectExit, kRunnerFadeOut);
    grow.action.build.effect.dwOption = 0;
    std::memset(f.abLibrary, 0, sizeof(f.abLibrary));
    runner.BeginAni(&grow.action);
    grow.action.nStartTime = 1000;
    runner.SetShowClock(1000);
    runner.CalcCurrentAniFrame(&grow.action);
    Clear(pDest.get());
    runner.DrawAniFrame(&grow.action);
    EXPECT_EQ(RedBoxOf(pDest.get()).nCount, 0);  // already a little faded
    EXPECT_NE(Pixel(pDest.get(), CAniScene::kAt.x - 20, CAniScene::kAt.y - 20), kWhite);
    runner.SetShowClock(3000);
    runner.CalcCurrentAniFrame(&grow.action);
    Clear(pDest.get());
    runner.DrawAniFrame(&grow.action);
    EXPECT_EQ(Pixel(pDest.get(), CAniScene::kAt.x - 20, CAniScene::kAt.y - 20), kWhite);
    runner.EndAni(&grow.action);
    runner.FreeActionFrames(&grow.action);
    EXPECT_EQ(grow.action.pFrames, nullptr);
}

TEST(RunnerWithAnimationLibrary, EarlierGrowOnTheSameTargetLeavesItsSizeInTheImages)
{
    DibPtr pDest = Filled(kShowWidth, kShowHeight, kWhite);
    CXAnimationAct runner;
    CRunnerAction action(pDest.get(), kEffectEmphasis, kRunnerGrow, (20000u << 12) | 2);
    // As ApplyEarlierEffects does for an earlier effect: begin, last frame, end.
    runner.BeginAni(&action.action);
    action.Frame().nCurrentFrame = action.Frame().nFrameCount - 1;
    runner.EndAni(&action.action);
    EXPECT_EQ(WidthOf(action.Frame().pStartImage), 200);
    EXPECT_EQ(HeightOf(action.Frame().pStartAlpha), 200);
    runner.FreeActionFrames(&action.action);
}
