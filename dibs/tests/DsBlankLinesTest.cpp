/*
 * Tests counting and cutting the rows of one background colour at the top and bottom of a picture.
 * MakeFramedPicture supplies a known frame, 12 black rows between the blank ones, and the tests
 * compare the reported counts or the cut picture with it. The cutting calls return new objects, so
 * one source picture serves several cases in turn.
 */
#include "dibs/tests/DibsLibrary.h"
#include "platform/gdi/Gdi.h"

namespace {

constexpr int kHeight = 20;

// White with black rows from 5 to 16 (top-down): 5 white rows at the top, 3 at the bottom.
DibPtr MakeFramedPicture(int nBitCount)
{
    DibPtr p = MakeDib(9, kHeight, nBitCount);
    std::memset(p->bits, 0xFF, ImageBytes(p.get()));
    for (int y = 5; y < kHeight - 3; ++y)
        std::memset(RowFromTop(p.get(), y), 0x00, std::size_t(StrideOf(p.get())));
    return p;
}

}  // namespace

TEST(DsCountBlankLines, CountsWhiteRowsAtEachEndAtEveryDepth)
{
    for (int nBitCount : {1, 4, 8, 16, 24, 32}) {
        SCOPED_TRACE(nBitCount);
        DibPtr p = MakeFramedPicture(nBitCount);
        if (nBitCount == 16)
            for (int y = 0; y < kHeight; ++y)  // plain 16 bits: white is 0x7FFF
                for (int x = 0; x < 9; ++x)
                    if (Pixel16(p.get(), x, y) == 0xFFFF)
                        SetPixel16(p.get(), x, y, 0x7FFF);
        int nTop = -1, nBottom = -1;
        // The result is the number of rows left between the blank ends, 20 - 5 - 3 = 12.
        EXPECT_EQ(Dibs().DsCountBlankLines(p.get(), RGB(255, 255, 255), &nTop, &nBottom), kHeight - 8);
        EXPECT_EQ(nTop, 5);
        EXPECT_EQ(nBottom, 3);
    }
}

TEST(DsCountBlankLines, APictureBlankThroughoutAndOnePixelThatDiffers)
{
    DibPtr p = MakeDib(7, 4, 32);
    Fill32(p.get(), 0xAAFF0000);  // red, with a fourth byte that does not count
    int nTop = -1, nBottom = -1;
    // A wholly blank picture counts as having no blank ends: all 4 rows are returned, with 0 and
    // 0.
    EXPECT_EQ(Dibs().DsCountBlankLines(p.get(), RGB(0xFF, 0, 0), &nTop, &nBottom), 4);
    EXPECT_EQ(nTop, 0);
    EXPECT_EQ(nBottom, 0);
    // Blue 1 instead of 0 in the last column of row 1 is enough to end the blank run: 1 row above,
    // 2 below, 1 between.
    Pixel32(p.get(), 6, 1) = 0xFF0001;
    EXPECT_EQ(Dibs().DsCountBlankLines(p.get(), RGB(0xFF, 0, 0), &nTop, &nBottom), 1);
    EXPECT_EQ(nTop, 1);
    EXPECT_EQ(nBottom, 2);
    DibPtr rle = MakeDib(2, 2, 8);
    // Run-length data is refused with 0, and the count behind the caller's pointer stays as it
    // was.
    rle->info->bmiHeader.biCompression = BI_RLE8;
    nTop = -1;
    EXPECT_EQ(Dibs().DsCountBlankLines(rle.get(), 0, &nTop, nullptr), 0);
    EXPECT_EQ(nTop, -1);
}

TEST(BmDeleteTopBottomBlankLines, KeepsTheAskedRowsAtEachEnd)
{
    DibPtr p = MakeFramedPicture(24);
    struct Case {
        int nKeep;
        int nCutTop, nCutBottom;
    };
    // Each cut is the blank count less nKeep, but not below 0: keeping 2 cuts 5 - 2 = 3 and 3 - 2
    // = 1, keeping 4 cuts 1 and 0. A negative nKeep acts as 0.
    const Case kCases[] = {{2, 3, 1}, {4, 1, 0}, {0, 5, 3}, {-3, 5, 3}, {10, 0, 0}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.nKeep);
        DibPtr cut(Dibs().BmDeleteTopBottomBlankLines(p->bitmap, RGB(255, 255, 255), c.nKeep, nullptr));
        ASSERT_TRUE(cut);
        const int nHeight = kHeight - c.nCutTop - c.nCutBottom;
        ASSERT_EQ(cut->info->bmiHeader.biHeight, nHeight);
        // Nine 24-bit pixels are 27 bytes; the 28th byte of a row is padding and is not compared.
        for (int y = 0; y < nHeight; ++y)
            EXPECT_EQ(std::memcmp(RowFromTop(cut.get(), y), RowFromTop(p.get(), y + c.nCutTop), 27), 0) << y;
    }
}

TEST(BmDeleteTopBottomBlankLines, BlankPicturesStayWholeAndTheBareBitmapForm)
{
    DibPtr white = MakeDib(3, 6, 8);
    std::memset(white->bits, 255, ImageBytes(white.get()));
    DibPtr whole(Dibs().BmDeleteTopBottomBlankLines(white->bitmap, RGB(255, 255, 255), 0, nullptr));
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->info->bmiHeader.biHeight, 6);
    DibPtr p = MakeFramedPicture(32);
    HBITMAP hBitmap = Dibs().BmDeleteTopBottomBlankLinesBMP(p->bitmap, RGB(255, 255, 255), 0, nullptr);
    ASSERT_NE(hBitmap, nullptr);
    int size[2] = {};
    ASSERT_TRUE(Dibs().BmBitmapSize(hBitmap, size));
    EXPECT_EQ(size[1], kHeight - 8);
    EXPECT_TRUE(DeleteObject(hBitmap));
}
