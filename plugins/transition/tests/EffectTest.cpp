// What every effect promises, and the drawing rules of the effects that place rectangles.

#include <algorithm>

#include "TransitionLibrary.h"

namespace {

constexpr int kFade = 21;
constexpr int kFadeThroughBlack = 22;
constexpr int kNewsflash = 23;

bool IsBlend(int nEffect) { return nEffect == kFade || nEffect == kFadeThroughBlack; }

TEST(TransEffects, FrameCountsOnA16By12Picture)
{
    struct {
        int nEffect, nFrames;
    } const cases[] = {{0, 1},   {2, 2},    {3, 3},   {4, 16},  {6, 3},    {8, 16},  {19, 2},  {20, 4800},
                       {21, 256}, {22, 512}, {23, 360}, {30, 11}, {31, 16}, {32, 8},  {37, 31}, {49, 28},
                       {50, 56}, {51, 28},  {52, 19}, {53, 14}, {54, 8},   {58, 12}};
    for (const auto& c : cases) {
        CTransPictures pictures(16, 12);
        ASSERT_EQ(pictures.Begin(c.nEffect), 0);
        EXPECT_EQ(pictures.state.nFrameCount, c.nFrames) << c.nEffect;
        EXPECT_EQ(pictures.state.nCurrentFrame, -1);
    }
}

// The last frame leaves exactly the new picture, for every effect, size and depth (the
// blends only where the bitmap library blends: 16 bits and up).
TEST(TransEffects, TheLastFrameCompletesEveryEffect)
{
    struct {
        int W, H, nBits;
    } const sizes[] = {{16, 12, 32}, {64, 48, 32}, {37, 53, 32}, {33, 21, 24}, {30, 41, 16}, {27, 19, 8}, {1, 1, 32}};
    for (const auto& size : sizes) {
        for (int nEffect = 0; nEffect < 59; ++nEffect) {
            if (nEffect == 1 || (IsBlend(nEffect) && size.nBits < 16))
                continue;
            CTransPictures pictures(size.W, size.H, size.nBits);
            ASSERT_EQ(pictures.Begin(nEffect), 0);
            // The blends go step by step; every other effect draws its last frame at once.
            if (IsBlend(nEffect))
                for (int i = 0; i < pictures.state.nFrameCount - 1; ++i)
                    pictures.Draw(i);
            EXPECT_EQ(pictures.Draw(pictures.state.nFrameCount - 1), 0);
            EXPECT_TRUE(pictures.ShowsNew()) << "effect " << nEffect << " on " << size.W << "x" << size.H << "x"
                                             << size.nBits;
        }
    }
}

TEST(TransEffects, BeginShowsTheOldPictureExceptForTheCuts)
{
    for (int nEffect = 0; nEffect < 59; ++nEffect) {
        if (nEffect == 1)
            continue;
        CTransPictures pictures(20, 14);
        FillBytes(pictures.pDest.get(), 0x77);
        CTransPictures untouched(20, 14);
        FillBytes(untouched.pDest.get(), 0x77);
        ASSERT_EQ(pictures.Begin(nEffect), 0);
        const bool bCut = nEffect == 0 || nEffect == 18 || nEffect == 19;
        if (bCut)
            EXPECT_TRUE(SamePixels(pictures.pDest.get(), untouched.pDest.get())) << nEffect;
        else
            EXPECT_TRUE(pictures.ShowsOld()) << nEffect;
    }
}

// The fades blend what the destination holds, so skipping frames changes the pictures on the
// way but not the end.
TEST(TransEffects, FadesWithSkippedFramesEndOnTheNewPicture)
{
    for (const int nEffect : {kFade, kFadeThroughBlack}) {
        CTransPictures stepped(24, 18), skipped(24, 18);
        ASSERT_EQ(stepped.Begin(nEffect), 0);
        ASSERT_EQ(skipped.Begin(nEffect), 0);
        const int nMiddle = stepped.state.nFrameCount * 3 / 8;
        for (int i = 0; i <= nMiddle; ++i)
            stepped.Draw(i);
        skipped.Draw(nMiddle / 2);
        skipped.Draw(nMiddle);
        EXPECT_FALSE(SamePixels(stepped.pDest.get(), skipped.pDest.get())) << nEffect;
        skipped.Draw(skipped.state.nFrameCount - 1);
        EXPECT_TRUE(skipped.ShowsNew()) << nEffect;
    }
}

// Skipping frames gives the same picture as drawing each one, but for the blends and the
// newsflash, whose frames build on what the previous ones left.
TEST(TransEffects, SkippedFramesGiveTheSamePicture)
{
    for (int nEffect = 0; nEffect < 59; ++nEffect) {
        if (nEffect == 1 || IsBlend(nEffect) || nEffect == kNewsflash)
            continue;
        CTransPictures stepped(37, 23), skipped(37, 23);
        ASSERT_EQ(stepped.Begin(nEffect), 0);
        ASSERT_EQ(skipped.Begin(nEffect), 0);
        const int nTarget = std::max(0, stepped.state.nFrameCount / 2);
        for (int i = 0; i <= nTarget; ++i)
            stepped.Draw(i);
        skipped.Draw(nTarget / 3);
        skipped.Draw(nTarget);
        EXPECT_TRUE(SamePixels(stepped.pDest.get(), skipped.pDest.get())) << nEffect;
    }
}

TEST(TransEffects, CutThroughBlackShowsBlackFirst)
{
    CTransPictures pictures(9, 7, 24);
    ASSERT_EQ(pictures.Begin(19), 0);
    pictures.Draw(0);
    EXPECT_TRUE(std::all_of(pictures.pDest->bits, pictures.pDest->bits + StrideOf(pictures.pDest.get()) * 7,
                            [](BYTE b) { return b == 0; }));
    pictures.Draw(1);
    EXPECT_TRUE(pictures.ShowsNew());
}

TEST(TransEffects, BoxInOnALandscapePictureHasEqualSideBands)
{
    CTransPictures pictures(40, 20);
    ASSERT_EQ(pictures.Begin(4), 0);
    pictures.Draw(9);  // n = 10 of 40: e = 5, f = 3
    for (int x = 0; x < 40; ++x) {
        const bool bBand = x < 5 || x >= 35;
        EXPECT_EQ(pictures.IsNewAt(x, 10), bBand) << x;
    }
    for (int y = 0; y < 20; ++y)
        EXPECT_EQ(pictures.IsNewAt(20, y), y < 3 || y >= 17) << y;
}

TEST(TransEffects, PushMovesBothPictures)
{
    CTransPictures pictures(30, 10);
    ASSERT_EQ(pictures.Begin(25), 0);  // push left
    pictures.Draw(11);                 // n = 12
    for (int x = 0; x < 30; ++x) {
        if (x < 18)
            EXPECT_EQ(PixelBytes(pictures.pDest.get(), x, 4), PixelBytes(pictures.pOld.get(), x + 12, 4)) << x;
        else
            EXPECT_EQ(PixelBytes(pictures.pDest.get(), x, 4), PixelBytes(pictures.pNew.get(), x - 18, 4)) << x;
    }
}

TEST(TransEffects, StripsGrowAStaircaseFromTheirCorner)
{
    CTransPictures pictures(16, 12);
    ASSERT_EQ(pictures.Begin(39), 0);  // right-down: from the top-left corner, block size 1
    pictures.Draw(3);                  // n = 4: rows 0..3 filled over 4, 3, 2, 1 pixels
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x)
            EXPECT_EQ(pictures.IsNewAt(x, y), y < 4 && x < 4 - y) << x << "," << y;
}

}  // namespace
