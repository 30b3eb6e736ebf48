// The wheels, the growing shapes and the newsflash.

#include <cmath>

#include "TransitionLibrary.h"

namespace {

constexpr int kCircleEffect = 30;
constexpr int kNewsflashEffect = 23;
constexpr int kWheel1 = 50;
constexpr int kWedge = 49;

TEST(ShapeEffects, OneSpokeWheelSweepsFromTheTopCentre)
{
    CTransPictures pictures(16, 12);
    ASSERT_EQ(pictures.Begin(kWheel1), 0);
    pictures.Draw(5);  // n = 6: the spoke ends at (14, 0)
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x)
            EXPECT_EQ(pictures.IsNewAt(x, y), y <= 5 && x >= 8 && x < 14 - y) << x << "," << y;
    pictures.Draw(13);  // n = 14 = hx + hy: the spoke lies on the centre row
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x)
            EXPECT_EQ(pictures.IsNewAt(x, y), y < 6 && x >= 8) << x << "," << y;
    pictures.Draw(27);  // n = 28: half the circuit, the right half
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x)
            EXPECT_EQ(pictures.IsNewAt(x, y), x >= 8) << x << "," << y;
}

TEST(ShapeEffects, WedgeOpensSymmetricallyFromTheTop)
{
    CTransPictures pictures(16, 12);
    ASSERT_EQ(pictures.Begin(kWedge), 0);
    pictures.Draw(13);  // n = 14: both spokes on the centre row, the top half filled
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x)
            EXPECT_EQ(pictures.IsNewAt(x, y), y < 6) << x << "," << y;
}

TEST(ShapeEffects, LandscapeCircleGrowsByRowsAndReachesTheCornersLast)
{
    CTransPictures pictures(64, 32);
    ASSERT_EQ(pictures.Begin(kCircleEffect), 0);
    const int nFrames = pictures.state.nFrameCount;
    pictures.Draw(9);  // n = 10: g = 5, a flat ellipse 20 wide on the centre rows
    EXPECT_TRUE(pictures.IsNewAt(32, 16));
    EXPECT_TRUE(pictures.IsNewAt(23, 16));
    EXPECT_FALSE(pictures.IsNewAt(21, 16));
    EXPECT_FALSE(pictures.IsNewAt(32, 9));
    pictures.Draw(nFrames - 2);
    EXPECT_FALSE(pictures.IsNewAt(0, 0) && pictures.IsNewAt(63, 31));
    pictures.Draw(nFrames - 1);
    EXPECT_TRUE(pictures.ShowsNew());
}

TEST(ShapeEffects, PortraitCircleGrowsByColumns)
{
    CTransPictures pictures(32, 64);
    ASSERT_EQ(pictures.Begin(kCircleEffect), 0);
    pictures.Draw(9);  // n = 10: h = 5, columns 11..21 from the centre column 16
    EXPECT_TRUE(pictures.IsNewAt(16, 32));
    EXPECT_TRUE(pictures.IsNewAt(16, 23));
    EXPECT_FALSE(pictures.IsNewAt(16, 21));
    EXPECT_FALSE(pictures.IsNewAt(9, 32));
}

TEST(ShapeEffects, NewsflashStartsEmptyAndEndsWithTheNewPicture)
{
    for (const int nBits : {8, 16, 24, 32}) {
        CTransPictures pictures(40, 30, nBits);
        ASSERT_EQ(pictures.Begin(kNewsflashEffect), 0);
        pictures.Draw(3);  // n = 4: the scaled height is still 0
        EXPECT_TRUE(pictures.ShowsOld()) << nBits;
        pictures.Draw(179);  // n = 180: half size, turned
        EXPECT_FALSE(pictures.ShowsOld()) << nBits;
        EXPECT_TRUE(pictures.IsOldAt(0, 0)) << nBits;
        pictures.Draw(359);
        EXPECT_TRUE(pictures.ShowsNew()) << nBits;
    }
}

TEST(ShapeEffects, NewsflashNeverReadsAPictureOfAnotherSize)
{
    CTransPictures pictures(40, 30);
    DibPtr pSmall(DsCreate(10, 10, 32));
    pictures.state.pNew = pSmall.get();
    ASSERT_EQ(pictures.Begin(kNewsflashEffect), 0);
    pictures.Draw(200);
    EXPECT_TRUE(pictures.ShowsOld());
}

}  // namespace
