/*
 * Checks resizing, turning and skewing by following single pixels from source to result.
 * MakeNumbered gives each pixel a value that tells its position, so a test can name the source
 * pixel it expects. The library works on stored rows, which start at the bottom, while Pixel32
 * counts from the top; the expected rows are converted by hand. Results are new records, and null
 * stands for a size that cannot be made.
 */
#include <cmath>
#include <numbers>

#include "dibs/tests/DibsLibrary.h"

namespace {

// Each pixel holds its own top-down coordinates.
DibPtr MakeNumbered(int nWidth, int nHeight)
{
    // Row and column take one byte each, so the values are distinct up to 256 x 256. The added
    // 0x10000 keeps pixel (0, 0) from being 0.
    DibPtr p = MakeDib(nWidth, nHeight, 32);
    for (int y = 0; y < nHeight; ++y)
        for (int x = 0; x < nWidth; ++x)
            Pixel32(p.get(), x, y) = DWORD(0x10000 + 0x100 * y + x);
    return p;
}

int Width(const DibPtr& p)
{
    return p->info->bmiHeader.biWidth;
}

int Height(const DibPtr& p)
{
    return p->info->bmiHeader.biHeight;
}

}  // namespace

TEST(DsResize, EnlargingTakesTheNearestSourcePixelRoundedUp)
{
    DibPtr source = MakeNumbered(2, 2);
    // Each target index is scaled, raised by 0.5 and truncated. Here j * 0.5 + 0.5 gives 0, 1, 1
    // and 2 for columns 0 to 3; the last has to be limited to 1, the source's last column.
    DibPtr big(Dibs().DsResizeBitmapToNewSize(source.get(), 4, 4));
    ASSERT_TRUE(big);
    // Stored rows and columns 0, 1, 1, 1 of the source.
    const int kColumns[4] = {0, 1, 1, 1};
    for (int j = 0; j < 4; ++j)
        EXPECT_EQ(Pixel32(big.get(), j, 3) & 0xFF, DWORD(kColumns[j])) << j;
    // Row 3 from the top is stored row 0, which comes from source stored row 0.
    EXPECT_EQ(Pixel32(big.get(), 0, 3), Pixel32(source.get(), 0, 1));  // the bottom line stays at the bottom
    EXPECT_EQ(Pixel32(big.get(), 0, 0), Pixel32(source.get(), 0, 0));
    EXPECT_EQ(Pixel32(big.get(), 0, 2), Pixel32(source.get(), 0, 0));
    DibPtr one(Dibs().DsResizeBitmapToNewSize(source.get(), 1, 1));
    ASSERT_TRUE(one);
    EXPECT_EQ(Pixel32(one.get(), 0, 0), Pixel32(source.get(), 0, 1));  // the bottom-left pixel
}

TEST(DsResize, EveryDepthAndTheRefusals)
{
    for (int nBitCount : {1, 4, 8, 16, 24}) {
        SCOPED_TRACE(nBitCount);
        DibPtr source = MakeDib(4, 1, nBitCount);
        std::memset(source->bits, 0, 4);
        // Pixel 1 set to all ones at its depth.
        const int nBit = nBitCount;
        // Works bit by bit from the highest bit of each byte, so one loop serves all depths: at 4
        // bits it sets bits 4 to 7, giving 0x0F in byte 0.
        for (int b = nBit; b < 2 * nBit; ++b)
            source->bits[b / 8] |= BYTE(0x80 >> (b % 8));
        DibPtr half(Dibs().DsResizeBitmapToNewSize(source.get(), 2, 1));
        ASSERT_TRUE(half);
        EXPECT_EQ(half->info->bmiHeader.biBitCount, nBitCount);
        // Column 0 from source 0, column 1 from source trunc(1 x 2 + 0.5) = 2: all zero.
        EXPECT_EQ(half->bits[0], 0);
        DibPtr wide(Dibs().DsResizeBitmap(source.get(), 0.5, 1.0));
        ASSERT_TRUE(wide);
        EXPECT_EQ(Width(wide), 2);
    }
    DibPtr source = MakeNumbered(100, 10);
    // 100 * 0.001 leaves less than one column, and 1e300 goes far beyond what an int width can
    // hold.
    EXPECT_EQ(Dibs().DsResizeBitmap(source.get(), 0.001, 1.0), nullptr);
    EXPECT_EQ(Dibs().DsResizeBitmap(source.get(), 1e300, 1.0), nullptr);
    EXPECT_EQ(Dibs().DsResizeBitmapToNewSize(source.get(), 0, 5), nullptr);
}

TEST(DsRotate, ByZeroCopiesEveryPixelIncludingTheFirstRowAndColumn)
{
    DibPtr source = MakeNumbered(6, 4);
    DibPtr same(Dibs().DsRotateBitmap(source.get(), 0.0));
    ASSERT_TRUE(same);
    ASSERT_EQ(Width(same), 6);
    ASSERT_EQ(Height(same), 4);
    EXPECT_EQ(std::memcmp(same->bits, source->bits, ImageBytes(source.get())), 0);
}

TEST(DsRotate, QuarterTurnSwapsTheSidesAndTurnsCounterClockwise)
{
    DibPtr source = MakeNumbered(100, 50);
    DibPtr turned(Dibs().DsRotateBitmap(source.get(), std::numbers::pi / 2));
    ASSERT_TRUE(turned);
    EXPECT_EQ(Width(turned), 50);
    // A full quarter turn would bring source (98, 1) here; the expected pixel is one row higher,
    // (98, 0). The second check has the same step, row 47 instead of 48.
    EXPECT_EQ(Height(turned), 100);
    // The picture's right edge comes to the top: the top-right source pixel lies top-left.
    EXPECT_EQ(Pixel32(turned.get(), 1, 1), Pixel32(source.get(), 98, 0));
    EXPECT_EQ(Pixel32(turned.get(), 48, 98), Pixel32(source.get(), 1, 47));
    DibPtr dot = MakeNumbered(1, 1);
    EXPECT_EQ(Dibs().DsRotateBitmap(dot.get(), 0.3), nullptr);
}

TEST(DsRotate, UncoveredPixelsAreWhite)
{
    for (int nBitCount : {1, 8, 24, 32}) {
        SCOPED_TRACE(nBitCount);
        DibPtr source = MakeDib(20, 20, nBitCount);
        DibPtr turned(Dibs().DsRotateBitmap(source.get(), std::numbers::pi / 4));
        ASSERT_TRUE(turned);
        // 20 * (cos 45° + sin 45°) is 28.28, cut to 28.
        EXPECT_EQ(Width(turned), 28);
        // Corners lie outside the turned square; the middle comes from the black source.
        EXPECT_EQ(RowFromTop(turned.get(), 0)[0] & 0x80, 0x80);
        EXPECT_EQ(RowFromTop(turned.get(), 14)[14 * nBitCount / 8], 0);
    }
}

TEST(DsSkew, SizesAndTheCopyAtZero)
{
    DibPtr source = MakeNumbered(10, 10);
    DibPtr copy(Dibs().DsSkewBitmap(source.get(), 0.0, 0.0));
    ASSERT_TRUE(copy);
    EXPECT_EQ(std::memcmp(copy->bits, source->bits, ImageBytes(source.get())), 0);
    DibPtr leaning(Dibs().DsSkewBitmap(source.get(), std::numbers::pi / 4, 0.0));
    ASSERT_TRUE(leaning);
    // The tangent of 45° is 1 and the top row lies 9 rows above the bottom one, so 10 + 9 columns
    // are needed.
    EXPECT_EQ(Width(leaning), 19);
    EXPECT_EQ(Height(leaning), 10);
    // The bottom row stays in place; the top row moves right by the height.
    EXPECT_EQ(Pixel32(leaning.get(), 0, 9), Pixel32(source.get(), 0, 9));
    EXPECT_EQ(Pixel32(leaning.get(), 9, 0), Pixel32(source.get(), 0, 0));
    EXPECT_EQ(Pixel32(leaning.get(), 0, 0), 0xFFFFFFFFu);
    DibPtr down(Dibs().DsSkewBitmap(source.get(), 0.0, -std::numbers::pi / 4));
    ASSERT_TRUE(down);
    EXPECT_EQ(Height(down), 19);
    // The tangent grows without bound towards 90°, so no width would fit.
    EXPECT_EQ(Dibs().DsSkewBitmap(source.get(), std::numbers::pi / 2, 0.0), nullptr);
}
