/*
 * Exercises the calls that take plain bitmap handles on two kinds of target: the bitmap of a
 * MakeDib record, whose pixels the test reads directly, and a device bitmap from CreateBitmap. A
 * device bitmap is read back by cloning it into a record with DsCloneFromBitmap. Those reads mask
 * off the fourth byte, so they compare the three colour channels alone. Refused calls sit next to
 * the accepted ones.
 */
#include "dibs/tests/DibsLibrary.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/PixelBuffer.h"

namespace {

// Raster code 0xAA yields the destination unchanged; as the background half of MAKEROP4 it leaves
// pixels whose mask bit is 0 alone.
constexpr DWORD kBmKeepDest = 0x00AA0029;

}  // namespace

TEST(BmBitBlt, SectionsTakeTheDirectPathAndDeviceBitmapsThePlatform)
{
    DibPtr source = MakeDib(4, 4, 32), dest = MakeDib(4, 4, 32);
    Pixel32(source.get(), 0, 0) = 0x123456;
    EXPECT_TRUE(Dibs().BmBitBlt(dest->bitmap, 3, 3, 1, 1, source->bitmap, 0, 0, SRCCOPY, nullptr));
    EXPECT_EQ(Pixel32(dest.get(), 3, 3), 0x123456u);
    HBITMAP hDevice = CreateBitmap(4, 4, 1, 32, nullptr);
    EXPECT_TRUE(Dibs().BmBitBlt(hDevice, 0, 0, 4, 4, dest->bitmap, 0, 0, SRCCOPY, nullptr));
    DibPtr clone(Dibs().DsCloneFromBitmap(hDevice, nullptr));
    ASSERT_TRUE(clone);
    EXPECT_EQ(Pixel32(clone.get(), 3, 3) & 0xFFFFFF, 0x123456u);
    // PATCOPY needs the brush, so it is refused for a device bitmap too; the next call is refused
    // for its zero width.
    EXPECT_FALSE(Dibs().BmBitBlt(hDevice, 0, 0, 4, 4, dest->bitmap, 0, 0, 0x00F00021, nullptr));
    EXPECT_FALSE(Dibs().BmBitBlt(hDevice, 0, 0, 0, 4, dest->bitmap, 0, 0, SRCCOPY, nullptr));
    DeleteObject(hDevice);
}

TEST(BmMaskBlt, IntoADeviceBitmapChangesIt)
{
    HBITMAP hDevice = CreateBitmap(8, 1, 1, 32, nullptr);
    DibPtr source = MakeDib(8, 1, 32), mask = MakeDib(8, 1, 1);
    Fill32(source.get(), 0x00FF00);
    // The leftmost pixel is the highest bit, so 0b00100000 selects pixel 2 alone.
    mask->bits[0] = 0b00100000;
    EXPECT_TRUE(Dibs().BmMaskBlt(hDevice, 0, 0, 8, 1, source->bitmap, 0, 0, mask->bitmap, 0, 0,
                                 MAKEROP4(SRCCOPY, kBmKeepDest), nullptr));
    DibPtr after(Dibs().DsCloneFromBitmap(hDevice, nullptr));
    ASSERT_TRUE(after);
    EXPECT_EQ(Pixel32(after.get(), 2, 0) & 0xFFFFFF, 0x00FF00u);
    EXPECT_EQ(Pixel32(after.get(), 3, 0) & 0xFFFFFF, 0u);
    // A background that uses the brush is refused.
    EXPECT_FALSE(Dibs().BmMaskBlt(hDevice, 0, 0, 8, 1, source->bitmap, 0, 0, mask->bitmap, 0, 0, 0xF0CC0020, nullptr));
    DeleteObject(hDevice);
}

TEST(BmMaskDstToColor, PaintsThroughTheMaskOnSectionsAndDeviceBitmaps)
{
    DibPtr dest = MakeDib(8, 2, 24), mask = MakeDib(8, 2, 1);
    RowFromTop(mask.get(), 1)[0] = 0x80;
    EXPECT_TRUE(Dibs().BmMaskDstToColor(dest->bitmap, mask->bitmap, RGB(255, 0, 0), nullptr));
    // At 24 bits the channels lie blue, green, red, so byte 2 is the red of pixel 0, the one pixel
    // whose mask bit is set.
    EXPECT_EQ(RowFromTop(dest.get(), 1)[2], 255);
    EXPECT_EQ(RowFromTop(dest.get(), 0)[2], 0);
    HBITMAP hDevice = CreateBitmap(8, 2, 1, 32, nullptr);
    EXPECT_TRUE(Dibs().BmMaskDstToColor(hDevice, mask->bitmap, RGB(0, 0, 255), nullptr));
    DibPtr after(Dibs().DsCloneFromBitmap(hDevice, nullptr));
    ASSERT_TRUE(after);
    EXPECT_EQ(Pixel32(after.get(), 0, 1) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(Pixel32(after.get(), 1, 1) & 0xFFFFFF, 0u);
    DibPtr small = MakeDib(4, 2, 1);
    EXPECT_FALSE(Dibs().BmMaskDstToColor(hDevice, small->bitmap, RGB(0, 0, 255), nullptr));
    DeleteObject(hDevice);
}

TEST(BmDrawBitmapOnDC, DrawsWholeAndStretched)
{
    CPixelBuffer buffer;
    ASSERT_TRUE(buffer.Create(8, 8));
    HDC hDC = CreateDCForBuffer(&buffer, DT_RASDISPLAY);
    ASSERT_NE(hDC, nullptr);
    DibPtr picture = MakeDib(2, 2, 32);
    Fill32(picture.get(), 0x00C08040);
    EXPECT_TRUE(Dibs().BmDrawBitmapOnDC(hDC, picture->bitmap, 1, 1, 2, 2));
    EXPECT_EQ(buffer.GetPixel(1, 1), 0x00C08040u);
    EXPECT_EQ(buffer.GetPixel(3, 3), 0u);
    // Stretched to 4 x 4 at (4, 4), the picture fills columns and rows 4 to 7, so (7, 7) is its
    // last pixel.
    EXPECT_TRUE(Dibs().BmDrawBitmapOnDC(hDC, picture->bitmap, 4, 4, 4, 4));
    EXPECT_EQ(buffer.GetPixel(7, 7), 0x00C08040u);
    EXPECT_FALSE(Dibs().BmDrawBitmapOnDC(hDC, nullptr, 0, 0, 2, 2));
    DeleteDC(hDC);
}
