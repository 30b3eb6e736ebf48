/*
 * Checks drawing through 1-bit masks and making such masks by comparing pictures. In the blits a
 * set mask bit selects the foreground operation and a clear one the background operation. In masks
 * made from pictures a set bit marks a pixel that differs from the background. The leftmost pixel
 * is the highest bit of a byte, so the binary literals read like the picture from left to right.
 * Expected bytes are looked up with RowFromTop where a test thinks in top-down rows, and directly
 * in bits where it means stored rows.
 */
#include "dibs/tests/DibsLibrary.h"
#include "platform/gdi/Gdi.h"

namespace {

// Raster operation that leaves the destination as it is. As one half of MAKEROP4 it limits a blit
// to the pixels chosen by the other half.
constexpr DWORD kKeepDest = 0x00AA0029;

// A 1-bit mask of width 8 per row, rows given top-down.
DibPtr MakeMask(int nWidth, std::initializer_list<BYTE> rows)
{
    // The number of rows gives the height. One byte is written per row, so in a mask wider than 8
    // the columns from 8 on keep what MakeDib put there.
    DibPtr mask = MakeDib(nWidth, int(rows.size()), 1);
    int y = 0;
    for (BYTE b : rows)
        RowFromTop(mask.get(), y++)[0] = b;
    return mask;
}

}  // namespace

TEST(DsMaskBlt, CopiesSourcePixelsUnderSetBitsOnly)
{
    for (int nBitCount : {8, 16, 24, 32}) {
        SCOPED_TRACE(nBitCount);
        DibPtr source = MakeDib(8, 2, nBitCount), dest = MakeDib(8, 2, nBitCount);
        // Filling with one repeated byte makes the expected values the same at each depth,
        // whatever the channel layout or colour table.
        std::memset(source->bits, 0x11, ImageBytes(source.get()));
        std::memset(dest->bits, 0x99, ImageBytes(dest.get()));
        DibPtr mask = MakeMask(8, {0b10100000, 0b00000001});
        // Bytes per pixel, so n * nPixel is the first byte of column n. In row 0 the mask selects
        // columns 0 and 2, in row 1 column 7.
        const int nPixel = nBitCount / 8;
        EXPECT_TRUE(Dibs().DsMaskBlt(dest.get(), 0, 0, 8, 2, source.get(), 0, 0, mask.get(), 0, 0,
                                     MAKEROP4(SRCCOPY, kKeepDest)));
        EXPECT_EQ(RowFromTop(dest.get(), 0)[0], 0x11);
        EXPECT_EQ(RowFromTop(dest.get(), 0)[nPixel], 0x99);
        EXPECT_EQ(RowFromTop(dest.get(), 0)[2 * nPixel], 0x11);
        EXPECT_EQ(RowFromTop(dest.get(), 1)[7 * nPixel], 0x11);
        EXPECT_EQ(RowFromTop(dest.get(), 1)[6 * nPixel], 0x99);
        // The other way round: source where the bit is 0.
        std::memset(dest->bits, 0x99, ImageBytes(dest.get()));
        EXPECT_TRUE(Dibs().DsMaskBlt(dest.get(), 0, 0, 8, 2, source.get(), 0, 0, mask.get(), 0, 0,
                                     MAKEROP4(kKeepDest, SRCCOPY)));
        EXPECT_EQ(RowFromTop(dest.get(), 0)[0], 0x99);
        EXPECT_EQ(RowFromTop(dest.get(), 0)[nPixel], 0x11);
    }
}

TEST(DsMaskBlt, MaskOriginAndGeneralOperations)
{
    DibPtr source = MakeDib(4, 1, 32), dest = MakeDib(4, 1, 32);
    Fill32(source.get(), 0x0F0F0F);
    Fill32(dest.get(), 0xFF00FF00);
    DibPtr mask = MakeMask(16, {0b00010100});
    // The mask is read from its bit 3: 1, 0, 1, 0. Foreground XOR, background NOT SOURCE.
    EXPECT_TRUE(Dibs().DsMaskBlt(dest.get(), 0, 0, 4, 1, source.get(), 0, 0, mask.get(), 3, 0,
                                 MAKEROP4(SRCINVERT, NOTSRCCOPY)));
    // Per colour byte, 00 XOR 0F is 0F and FF XOR 0F is F0. Where the mask is 0, NOT 0F gives F0
    // in all three.
    EXPECT_EQ(Pixel32(dest.get(), 0, 0), 0xFF0FF00Fu);  // the fourth byte stays
    EXPECT_EQ(Pixel32(dest.get(), 1, 0), 0xFFF0F0F0u);
    EXPECT_EQ(Pixel32(dest.get(), 2, 0), 0xFF0FF00Fu);
    // At 1 bit every pixel goes through the functions.
    DibPtr s1 = MakeDib(8, 1, 1), d1 = MakeDib(8, 1, 1);
    s1->bits[0] = 0xFF, d1->bits[0] = 0x0F;
    DibPtr m1 = MakeMask(8, {0b11000011});
    EXPECT_TRUE(Dibs().DsMaskBlt(d1.get(), 0, 0, 8, 1, s1.get(), 0, 0, m1.get(), 0, 0, MAKEROP4(SRCCOPY, kKeepDest)));
    // Mask bits 0, 1, 6 and 7 take the source's ones; between them the destination's 0011 stays.
    EXPECT_EQ(d1->bits[0], 0b11001111);
}

TEST(DsMaskBlt, RefusesBrushOperations)
{
    DibPtr source = MakeDib(4, 1, 32), dest = MakeDib(4, 1, 32);
    DibPtr mask = MakeMask(8, {0xFF});
    // The foreground operation in this code needs a brush, and DsMaskBlt has no parameter for one.
    EXPECT_FALSE(Dibs().DsMaskBlt(dest.get(), 0, 0, 4, 1, source.get(), 0, 0, mask.get(), 0, 0, 0xAAF00021));
    // Here the operations are fine, but mask column 8 lies outside a mask whose last column is 7.
    EXPECT_FALSE(Dibs().DsMaskBlt(dest.get(), 0, 0, 4, 1, source.get(), 0, 0, mask.get(), 8, 0, MAKEROP4(SRCCOPY, kKeepDest)));
}

TEST(DsMaskDstToColor, PaintsThePixelValueOfTheFormat)
{
    struct Case {
        int nBitCount;
        DWORD nRed;  // the value red has at that depth
    };
    // Up to 8 bits the value is an index into the default colour table, 249 or 9; above that it is
    // the channel pattern itself, 5-5-5 at 16 bits.
    const Case kCases[] = {{16, 0x7C00}, {24, 0xFF0000}, {32, 0x00FF0000}, {8, 249}, {4, 9}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.nBitCount);
        DibPtr dest = MakeDib(8, 1, c.nBitCount);
        DibPtr mask = MakeMask(8, {0b01000000});
        ASSERT_TRUE(Dibs().DsMaskDstToColor(dest.get(), mask.get(), RGB(255, 0, 0)));
        const BYTE* pRow = RowFromTop(dest.get(), 0);
        switch (c.nBitCount) {
        case 16: EXPECT_EQ(Pixel16(dest.get(), 1, 0), c.nRed); break;
        // A 24-bit pixel stores blue first and red last, so the three bytes are put together from
        // the low end.
        case 24: EXPECT_EQ(pRow[3] | pRow[4] << 8 | pRow[5] << 16, int(c.nRed)); break;
        case 32: EXPECT_EQ(Pixel32(dest.get(), 1, 0), c.nRed); break;
        case 8: EXPECT_EQ(pRow[1], c.nRed); break;
        // Column 1 is the low nibble of byte 0. The value is 9 and not 0x99 because column 0 was
        // left at 0.
        case 4: EXPECT_EQ(pRow[0], c.nRed); break;
        }
        // The neighbour must be untouched: this is the first byte of column 2, or at 4 bits the
        // byte with columns 2 and 3.
        EXPECT_EQ(pRow[c.nBitCount >= 8 ? 2 * c.nBitCount / 8 : 1], 0);
    }
    DibPtr dest = MakeDib(8, 2, 32);
    DibPtr mask = MakeMask(8, {0xFF});
    // The mask has one row and the picture two; sizes that do not match are refused instead of
    // painting a part.
    EXPECT_FALSE(Dibs().DsMaskDstToColor(dest.get(), mask.get(), RGB(255, 0, 0)));
}

TEST(DsInvertMask, InvertsTheClippedRectangleOfStoredRows)
{
    DibPtr mask = MakeDib(12, 3, 1);
    // Left of the edge 2 of the 6 columns are lost, and 5 rows from row 1 on are cut to 2. Twelve
    // pixels take 4 bytes per row with padding, so stored rows begin at bytes 0, 4 and 8.
    EXPECT_TRUE(Dibs().DsInvertMask(mask.get(), -2, 1, 6, 5));
    // Stored rows 1 and 2, columns 0..3.
    EXPECT_EQ(mask->bits[0], 0x00);
    EXPECT_EQ(mask->bits[4], 0xF0);
    EXPECT_EQ(mask->bits[8], 0xF0);
    // Columns 6 to 9 cross a byte boundary: the last two bits of one byte and the first two of the
    // next.
    EXPECT_TRUE(Dibs().DsInvertMask(mask.get(), 6, 0, 4, 1));
    EXPECT_EQ(mask->bits[0], 0x03);
    EXPECT_EQ(mask->bits[1], 0xC0);
    // A rectangle with nothing to invert gives FALSE, whether it starts behind column 11 or has no
    // width.
    EXPECT_FALSE(Dibs().DsInvertMask(mask.get(), 12, 0, 4, 1));
    EXPECT_FALSE(Dibs().DsInvertMask(mask.get(), 0, 0, 0, 1));
}

TEST(DsMonoMask, AgainstAColourAndAgainstABackground)
{
    DibPtr picture = MakeDib(10, 2, 32);
    Fill32(picture.get(), 0xFF0000FF);  // blue, with a fourth byte that must not count
    Pixel32(picture.get(), 3, 0) = 0x00FF00;
    Pixel32(picture.get(), 9, 1) = 0x00FF00;
    DibPtr mask(Dibs().DsCreateMonoClrMaskBmpUseBgClr(picture.get(), RGB(0, 0, 255)));
    ASSERT_TRUE(mask);
    EXPECT_EQ(mask->info->bmiHeader.biBitCount, 1);
    EXPECT_EQ(RowFromTop(mask.get(), 0)[0], 0b00010000);
    EXPECT_EQ(RowFromTop(mask.get(), 0)[1], 0);
    // Column 9 is the second pixel of the second byte, hence 01000000.
    EXPECT_EQ(RowFromTop(mask.get(), 1)[1], 0b01000000);

    DibPtr background = MakeDib(10, 2, 32);
    Fill32(background.get(), 0x000000FF);
    DibPtr byPicture(Dibs().DsCreateMonoClrMaskBmpUseBgBmp(picture.get(), background.get()));
    ASSERT_TRUE(byPicture);
    // Background and picture differ in their fourth bytes, yet the mask equals the one made from
    // the colour. memcmp covers the row padding too, so both ways have to leave the same bytes
    // there.
    EXPECT_EQ(std::memcmp(byPicture->bits, mask->bits, ImageBytes(mask.get())), 0);
    DibPtr other = MakeDib(10, 2, 24);
    EXPECT_EQ(Dibs().DsCreateMonoClrMaskBmpUseBgBmp(picture.get(), other.get()), nullptr);
}

TEST(DsMonoMask, EightBitPicturesCompareTheColoursTheyIndex)
{
    DibPtr a = MakeDib(4, 1, 8), b = MakeDib(4, 1, 8);
    b->info->bmiColors[7] = a->info->bmiColors[3];  // another index, the same colour
    RowFromTop(a.get(), 0)[0] = 3, RowFromTop(b.get(), 0)[0] = 7;
    // Index 3 and index 4 are different colours in the default table, so this pixel is marked; the
    // one before it compares equal through the changed entry.
    RowFromTop(a.get(), 0)[1] = 3, RowFromTop(b.get(), 0)[1] = 4;
    DibPtr mask(Dibs().DsCreateMonoClrMaskBmpUseBgBmp(a.get(), b.get()));
    ASSERT_TRUE(mask);
    EXPECT_EQ(mask->bits[0], 0b01000000);
}

// A pixel counts as background when it is white in the first picture and black in the second.
// Either condition alone would miss objects that are themselves white or black.
TEST(DsMonoMask, DrawnOnWhiteAndOnBlack)
{
    DibPtr onWhite = MakeDib(8, 1, 32), onBlack = MakeDib(8, 1, 32);
    Fill32(onWhite.get(), 0xFFFFFF);
    DibPtr empty(Dibs().DsCreateMonoClrMaskBmpUseBgWB(onWhite.get(), onBlack.get()));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->bits[0], 0);
    // A grey object at 1, a white object at 5: white shows on black only.
    Pixel32(onWhite.get(), 1, 0) = 0x808080, Pixel32(onBlack.get(), 1, 0) = 0x808080;
    Pixel32(onBlack.get(), 5, 0) = 0xFFFFFF;
    DibPtr mask(Dibs().DsCreateMonoClrMaskBmpUseBgWB(onWhite.get(), onBlack.get()));
    ASSERT_TRUE(mask);
    EXPECT_EQ(mask->bits[0], 0b01000100);
    DibPtr whites = MakeDib(8, 1, 32), c = MakeDib(8, 1, 32), d = MakeDib(8, 1, 32);
    Fill32(whites.get(), 0xFFFFFF);
    Fill32(c.get(), 0xFFFFFF);
    Pixel32(c.get(), 2, 0) = 0;
    // The first two pictures are the same one and show no difference. The third differs from the
    // black fourth except in column 2, where both are 0, so that bit alone stays clear.
    DibPtr four(Dibs().DsCreateMonoClrMaskBmpUseBgWBBmp(whites.get(), whites.get(), c.get(), d.get()));
    ASSERT_TRUE(four);
    EXPECT_EQ(four->bits[0], 0b11011111);
}
