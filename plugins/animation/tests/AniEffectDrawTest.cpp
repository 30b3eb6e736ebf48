// The drawings of the effects over a red square on white, frame by frame.

#include <algorithm>
#include <cmath>
#include <iterator>

#include "AnimationScene.h"

using namespace anitest;

namespace {

constexpr int kFade = 20;
constexpr int kFadeIn = 25;
constexpr int kWipe = 11;
constexpr int kFly = 12;
constexpr int kZoom = 27;
constexpr int kZoomIn = 44;
constexpr int kAppear = 2;
constexpr int kGrowShrink = 1;
constexpr DWORD kFromLeft = 2;
constexpr DWORD kFromBottom = 1;

// Picks one byte of a 0x00RRGGBB pixel: a shift of 16 gives red, 8 green and 0 blue.
int Channel(std::uint32_t n, int nShift) { return int((n >> nShift) & 0xFF); }

}  // namespace

// Frame k of n stands at progress (k + 1) / n, so with an even count frame n / 2 - 1 is exactly
// half. Half red over white keeps red at 255 and brings green and blue to 127.5, which a byte
// holds as 127 or 128.
TEST(AniEffectDraw, FadeIsHalfwayAtItsMiddleFrameAndExactAtItsLast)
{
    for (int nIndex : {kFade, kFadeIn}) {
        SCOPED_TRACE(nIndex);
        CAniScene scene;
        scene.Begin(kEffectEntrance, nIndex, 0, 100);
        const int n = scene.FrameCount();
        ASSERT_EQ(n % 2, 0);
        scene.Draw(n / 2 - 1);
        const std::uint32_t nMiddle = Pixel(scene.pDest.get(), CAniScene::kAt.x + 50, CAniScene::kAt.y + 50);
        EXPECT_EQ(Channel(nMiddle, 16), 255);
        EXPECT_NEAR(Channel(nMiddle, 8), 127.5, 1);
        EXPECT_NEAR(Channel(nMiddle, 0), 127.5, 1);
        EXPECT_EQ(Pixel(scene.pDest.get(), CAniScene::kAt.x - 1, CAniScene::kAt.y), kWhite);
        scene.DrawLast();
        EXPECT_TRUE(scene.ShowsSquareAt(CAniScene::kAt));
    }
}

// Frame -1 stands for the time before the effect starts. An exit shows the picture then, where an
// entrance shows nothing.
TEST(AniEffectDraw, FadeOutEndsWithNothingLeftAndWaitsShowingTheSquare)
{
    CAniScene scene;
    scene.Begin(kEffectExit, kFade, 0, 100);
    scene.Draw(-1);
    EXPECT_TRUE(scene.ShowsSquareAt(CAniScene::kAt));
    scene.DrawLast();
    EXPECT_TRUE(scene.ShowsNothing());
}

TEST(AniEffectDraw, EntranceDrawsNothingBeforeItsFirstFrame)
{
    for (int nIndex : {kFade, kFly, kWipe, kZoom, kAppear}) {
        SCOPED_TRACE(nIndex);
        CAniScene scene;
        scene.Begin(kEffectEntrance, nIndex, 0, 100);
        scene.Draw(-1);
        EXPECT_TRUE(scene.ShowsNothing());
    }
}

// A speed of 0 still yields one frame, so frame 0 is both the first and the last and must already
// carry the final result.
TEST(AniEffectDraw, AppearAndDisappearAreOneFrame)
{
    CAniScene in;
    in.Begin(kEffectEntrance, kAppear, 0, 0);
    ASSERT_EQ(in.FrameCount(), 1);
    in.Draw(0);
    EXPECT_TRUE(in.ShowsSquareAt(CAniScene::kAt));
    CAniScene out;
    out.Begin(kEffectExit, kAppear, 0, 0);
    out.Draw(0);
    EXPECT_TRUE(out.ShowsNothing());
}

TEST(AniEffectDraw, FlyInFromTheLeftMovesTheLeftEdgeMonotonicallyToItsPlace)
{
    CAniScene scene;
    scene.Begin(kEffectEntrance, kFly, kFromLeft, 50);
    int nPrevious = -100000;
    for (int k = 0; k < scene.FrameCount(); ++k) {
        scene.Draw(k);
        const CRedBox red = scene.Red();
        ASSERT_FALSE(red.IsEmpty()) << k;
        // Partly off the left edge, the square's left edge is its right edge less its width.
        const int nLeft = red.nRight - (CAniScene::kSquare - 1);
        // red.nLeft would not do here, because clipping holds it at 0 while the square enters.
        // With nRight at 59 the true left edge is 59 - 99 = -40.
        EXPECT_GE(nLeft, nPrevious) << k;
        EXPECT_EQ(red.nTop, CAniScene::kAt.y) << k;
        nPrevious = nLeft;
    }
    // The loop left its last frame in the composition, so this checks the end of the flight before
    // frame 0 is drawn over it.
    EXPECT_TRUE(scene.ShowsSquareAt(CAniScene::kAt));
    scene.Draw(0);
    EXPECT_LT(scene.Red().nRight, CAniScene::kSquare);
}

// Each case gives the side as signs measured from the square's place, with y growing downwards:
// choice 1 is {0, 1}, below, and choice 6 is {-1, -1}, above and to the left. The square covers
// columns 400 to 499, so its centre is 449.5.
TEST(AniEffectDraw, FlyComesFromTheSideItsOptionNames)
{
    struct FlyCase {
        DWORD dwChoice;
        int nSignX;  // where the first frame stands against the square's place
        int nSignY;
    };
    static const FlyCase kCases[] = {{1, 0, 1},  {2, -1, 0}, {3, 1, 0},   {4, 0, -1},
                                     {5, -1, 1}, {6, -1, -1}, {7, 1, -1}, {8, 1, 1}};
    auto sign = [](double d) { return d > 0.5 ? 1 : d < -0.5 ? -1 : 0; };
    for (const FlyCase& c : kCases) {
        SCOPED_TRACE(c.dwChoice);
        CAniScene in;
        in.Begin(kEffectEntrance, kFly, c.dwChoice, 100);
        // Early enough to be off its place, late enough to be partly visible. Clipping trims the
        // red box but leaves its centre on the side it came from.
        in.Draw(in.FrameCount() / 4);
        const CRedBox red = in.Red();
        ASSERT_FALSE(red.IsEmpty());
        EXPECT_EQ(sign(red.CentreX() - (CAniScene::kAt.x + 49.5)), c.nSignX);
        EXPECT_EQ(sign(red.CentreY() - (CAniScene::kAt.y + 49.5)), c.nSignY);
        // The exit of the same choice leaves that way and is gone at its end.
        CAniScene out;
        out.Begin(kEffectExit, kFly, c.dwChoice, 100);
        out.Draw(out.FrameCount() / 2);
        const CRedBox away = out.Red();
        ASSERT_FALSE(away.IsEmpty());
        EXPECT_EQ(sign(away.CentreX() - (CAniScene::kAt.x + 49.5)), c.nSignX);
        EXPECT_EQ(sign(away.CentreY() - (CAniScene::kAt.y + 49.5)), c.nSignY);
        out.DrawLast();
        EXPECT_TRUE(out.ShowsNothing());
    }
}

// With 100 frames, frame 24 has progress 25 / 100 and uncovers 25 columns of 100 pixels, 2500 red
// ones. The left edge is checked just when something shows, since an empty box has nLeft -1.
TEST(AniEffectDraw, WipeUncoversAShareProportionalToTheFrame)
{
    CAniScene scene;
    scene.Begin(kEffectEntrance, kWipe, kFromLeft, 100);
    const int n = scene.FrameCount();
    for (int k : {0, n / 4 - 1, n / 2 - 1, n - 1}) {
        SCOPED_TRACE(k);
        scene.Draw(k);
        const CRedBox red = scene.Red();
        const long nColumns = std::lround(double(k + 1) / n * CAniScene::kSquare);
        EXPECT_EQ(red.nCount, nColumns * CAniScene::kSquare);
        if (!red.IsEmpty())
            EXPECT_EQ(red.nLeft, CAniScene::kAt.x);
    }
    EXPECT_TRUE(scene.ShowsSquareAt(CAniScene::kAt));
}

// Frame count / 4 - 1 stands at a quarter. The entrance has then uncovered the lowest 25 rows, and
// the exit with the same option has hidden the upper 25 and keeps 75, so in both the bottom red
// row is 300 + 100 - 1 = 399.
TEST(AniEffectDraw, WipeFromTheBottomAndItsExitKeepTheBottomRows)
{
    CAniScene in;
    in.Begin(kEffectEntrance, kWipe, kFromBottom, 100);
    in.Draw(in.FrameCount() / 4 - 1);
    EXPECT_EQ(in.Red().nBottom, CAniScene::kAt.y + CAniScene::kSquare - 1);
    EXPECT_EQ(in.Red().nCount, 25L * CAniScene::kSquare);
    // The exit from the top hides the upper rows first.
    CAniScene out;
    out.Begin(kEffectExit, kWipe, kFromBottom, 100);
    out.Draw(out.FrameCount() / 4 - 1);
    EXPECT_EQ(out.Red().nBottom, CAniScene::kAt.y + CAniScene::kSquare - 1);
    EXPECT_EQ(out.Red().nCount, 75L * CAniScene::kSquare);
    out.DrawLast();
    EXPECT_TRUE(out.ShowsNothing());
}

TEST(AniEffectDraw, BoxFromTheOutlineLeavesTheCentreForLast)
{
    CAniScene scene;
    scene.Begin(kEffectEntrance, 3, 0, 100);
    scene.Draw(scene.FrameCount() / 2 - 1);
    EXPECT_EQ(Pixel(scene.pDest.get(), CAniScene::kAt.x, CAniScene::kAt.y), kRed);
    EXPECT_EQ(Pixel(scene.pDest.get(), CAniScene::kAt.x + 50, CAniScene::kAt.y + 50), kWhite);
    scene.DrawLast();
    EXPECT_TRUE(scene.ShowsSquareAt(CAniScene::kAt));
}

// Frames are compared ten apart so that the growth outweighs rounding to whole pixels, and the
// centre may be off by 1 for the same reason.
TEST(AniEffectDraw, ZoomGrowsAboutTheCentre)
{
    for (int nIndex : {kZoom, kZoomIn}) {
        SCOPED_TRACE(nIndex);
        CAniScene scene;
        scene.Begin(kEffectEntrance, nIndex, 0, 100);
        int nPrevious = 0;
        for (int k = 0; k < scene.FrameCount(); k += 10) {
            scene.Draw(k);
            const CRedBox red = scene.Red();
            ASSERT_FALSE(red.IsEmpty()) << k;
            EXPECT_GT(red.Width(), nPrevious) << k;
            EXPECT_NEAR(red.CentreX(), CAniScene::kAt.x + 49.5, 1) << k;
            EXPECT_NEAR(red.CentreY(), CAniScene::kAt.y + 49.5, 1) << k;
            nPrevious = red.Width();
        }
        scene.DrawLast();
        EXPECT_TRUE(scene.ShowsSquareAt(CAniScene::kAt));
    }
}

TEST(AniEffectDraw, ZoomFromTheScreenCentreTravelsToItsPlace)
{
    CAniScene scene;
    scene.Begin(kEffectEntrance, kZoom, 4, 100);
    scene.Draw(scene.FrameCount() / 10);
    // Choice 4 starts at the middle of the show, column 640, and heads for the square's centre at
    // 450: a tenth of the way is 640 + (450 - 640) * 0.1 = 621. One frame of 100 moves 1.9 pixels,
    // so the tolerance covers progress being (k + 1) / n.
    EXPECT_NEAR(scene.Red().CentreX(), kShowWidth / 2.0 + (CAniScene::kAt.x + 50 - kShowWidth / 2.0) * 0.1, 2);
    scene.DrawLast();
    EXPECT_TRUE(scene.ShowsSquareAt(CAniScene::kAt));
}

TEST(AniEffectDraw, GrowEmphasisReachesItsSizeAndLeavesTheGrownImage)
{
    CAniScene scene;
    // The size sits from bit 12 up in hundredths of a percent, so 15000 is 150%; the low bits
    // choose the axes, 2 for both and 0 for across.
    scene.Begin(kEffectEmphasis, kGrowShrink, (15000u << 12) | 2, 100);
    scene.DrawLast();
    const CRedBox red = scene.Red();
    EXPECT_EQ(red.Width(), 150);
    EXPECT_EQ(red.nBottom - red.nTop + 1, 150);
    EXPECT_NEAR(red.CentreX(), CAniScene::kAt.x + 49.5, 1);
    ASSERT_EQ(EndAni(&scene.Frame()), 1);
    const AniFrameState& f = scene.Frame();
    // The emphasis ends on a new 150 x 150 picture instead of the start image, and its corner
    // moves by half the growth, (150 - 100) / 2 = 25, to keep the centre in place. The scene's
    // destructor frees such a replaced end image.
    ASSERT_NE(f.pEndImage, scene.pStart.get());
    EXPECT_EQ(WidthOf(f.pEndImage), 150);
    EXPECT_EQ(HeightOf(f.pEndAlpha), 150);
    EXPECT_EQ(Pixel(f.pEndImage, 149, 149), kRed);
    EXPECT_EQ(f.nEndX, CAniScene::kAt.x - 25);
    EXPECT_EQ(f.nEndY, CAniScene::kAt.y - 25);
    // One axis only: across.
    CAniScene across;
    across.Begin(kEffectEmphasis, kGrowShrink, (20000u << 12) | 0, 100);
    across.DrawLast();
    EXPECT_EQ(across.Red().Width(), 200);
    EXPECT_EQ(across.Red().nBottom - across.Red().nTop + 1, 100);
}

// The path is 200 + 100 = 300 pixels long, and progress is measured along that length, not per
// point. The square moves by the displacement from (640, 360), which is the first point and also
// the centre of the show.
TEST(AniEffectDraw, MotionFollowsThePathPointsByDistance)
{
    CAniScene scene;
    POINT arrPoints[] = {{640, 360}, {840, 360}, {840, 460}};
    MotionPolyline path;
    path.nCount = 3;
    path.pPoints = arrPoints;
    scene.action.pPathPoints = &path;
    scene.Begin(kEffectMotionPath, 5, 0, 100);
    scene.Draw(-1);
    EXPECT_TRUE(scene.ShowsSquareAt(CAniScene::kAt));
    // Halfway along 300 pixels of path: 150 along the first segment.
    scene.Draw(scene.FrameCount() / 2 - 1);
    EXPECT_TRUE(scene.ShowsSquareAt(POINT{CAniScene::kAt.x + 150, CAniScene::kAt.y}));
    scene.DrawLast();
    EXPECT_TRUE(scene.ShowsSquareAt(POINT{CAniScene::kAt.x + 200, CAniScene::kAt.y + 100}));
    ASSERT_EQ(EndAni(&scene.Frame()), 1);
    EXPECT_EQ(scene.Frame().nEndX, CAniScene::kAt.x + 200);
    EXPECT_EQ(scene.Frame().nEndY, CAniScene::kAt.y + 100);
    // The path lives in this test's locals, which are destroyed before the scene, so the action
    // lets go of them first.
    scene.action.pPathPoints = nullptr;
}

TEST(AniEffectDraw, AlphaMapAndLevelWeighTheSquare)
{
    CAniScene scene;
    scene.pAlpha = Opaque(CAniScene::kSquare, CAniScene::kSquare, 0);
    // Assigning pAlpha freed the map that the frame still pointed to, so both frame pointers must
    // follow it. The destructor also compares pEndAlpha with pAlpha to decide what to free.
    scene.Frame().pStartAlpha = scene.Frame().pEndAlpha = scene.pAlpha.get();
    scene.Begin(kEffectEntrance, kAppear, 0, 0);
    scene.Draw(0);
    EXPECT_TRUE(scene.ShowsNothing());
}

TEST(AniEffectDraw, ResizedBlendsScaleFromTheStartPositionAndMixTheColour)
{
    CAniScene scene;
    scene.Begin(kEffectEntrance, kAppear, 0, 0);
    ASSERT_EQ(AlphaBlendResized(&scene.Frame(), 255, 2.0, 0.5, 0, 0), 1);
    const CRedBox red = scene.Red();
    EXPECT_EQ(red.Width(), 200);
    EXPECT_EQ(red.nBottom - red.nTop + 1, 50);
    EXPECT_EQ(red.nLeft, CAniScene::kAt.x);
    EXPECT_EQ(red.nTop, CAniScene::kAt.y);
    // The composition is not cleared between these calls. Level 0 leaves it as it was, so the red
    // count stays at 200 x 50 = 10000.
    ASSERT_EQ(AlphaBlendResized(&scene.Frame(), 0, 1.0, 1.0, 0, 0), 1);
    EXPECT_EQ(scene.Red().nCount, red.nCount);
    // A mix of 1.0 replaces the colour entirely. RGB() keeps blue in bits 16 to 23 while a pixel
    // keeps it in the low byte, so blue must arrive as 0x000000FF; copied across unswapped it
    // would come out as kRed.
    ASSERT_EQ(AlphaBlendResizedMixedColor(&scene.Frame(), 255, 1.0, 1.0, 0, RGB(0, 0, 255), 1.0), 1);
    EXPECT_EQ(Pixel(scene.pDest.get(), CAniScene::kAt.x, CAniScene::kAt.y), 0x000000FFu);
}

TEST(AniEffectDraw, EveryEntranceEndsInItsPlaceAndEveryExitEndsGone)
{
    // The effects whose option chooses among more than two ways.
    static const int kManyChoices[] = {4, 5, 11, 12, 13, 15, 16, 26};
    CAniScene in, out;
    for (int nIndex = 1; nIndex <= 52; ++nIndex) {
        const bool bMany = std::find(std::begin(kManyChoices), std::end(kManyChoices), nIndex) != std::end(kManyChoices);
        for (DWORD dwChoice = 0; dwChoice < (bMany ? 9u : 2u); ++dwChoice) {
            SCOPED_TRACE(testing::Message() << nIndex << " choice " << dwChoice);
            in.Begin(kEffectEntrance, nIndex, dwChoice, 50);
            in.DrawLast();
            EXPECT_TRUE(in.ShowsSquareAt(CAniScene::kAt));
            // An exit by zoom may end at another scale instead of vanishing, so
            // ZoomChoicesStartAndEndAtTheirScale covers it.
            if (nIndex == kZoom)
                continue;
            out.Begin(kEffectExit, nIndex, dwChoice, 50);
            out.DrawLast();
            EXPECT_TRUE(out.ShowsNothing());
        }
    }
}

TEST(AniEffectDraw, ZoomChoicesStartAndEndAtTheirScale)
{
    struct ScaleCase {
        DWORD dwChoice;
        int nWidth;  // of the square at the entrance's first and the exit's last frame, about its centre
    };
    static const ScaleCase kCases[] = {{1, 50}, {2, 200}, {3, 150}};
    for (const ScaleCase& c : kCases) {
        SCOPED_TRACE(c.dwChoice);
        CAniScene in;
        // The long duration makes frame 0 a tiny step from the starting scale: with 1000 frames,
        // choice 2 has gone 1 / 1000 of the way from 200 to 100 and is about 199.9 wide. An exit's
        // last frame sits exactly on its scale.
        in.Begin(kEffectEntrance, kZoom, c.dwChoice, 1000);
        in.Draw(0);
        EXPECT_NEAR(in.Red().Width(), c.nWidth, 2);
        EXPECT_NEAR(in.Red().CentreX(), CAniScene::kAt.x + 49.5, 1);
        CAniScene out;
        out.Begin(kEffectExit, kZoom, c.dwChoice, 50);
        out.DrawLast();
        EXPECT_EQ(out.Red().Width(), c.nWidth);
        EXPECT_NEAR(out.Red().CentreY(), CAniScene::kAt.y + 49.5, 1);
    }
    CAniScene gone;
    gone.Begin(kEffectExit, kZoom, 0, 50);
    gone.DrawLast();
    EXPECT_TRUE(gone.ShowsNothing());
}

TEST(AniEffectDraw, EmphasesThatKeepTheSizeEndOnTheSquare)
{
    for (int nIndex = 2; nIndex <= 31; ++nIndex) {
        if (nIndex == 7 || nIndex == 23)
            continue;  // these end at their size
        SCOPED_TRACE(nIndex);
        CAniScene scene;
        scene.Begin(kEffectEmphasis, nIndex, 0, 50);
        scene.DrawLast();
        EXPECT_TRUE(scene.ShowsSquareAt(CAniScene::kAt));
    }
}
