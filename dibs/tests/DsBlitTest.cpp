/*
 * Tests the rectangle copy between records on pixels whose values can be computed: raster
 * functions, clipping, row order, packed 1-bit and 4-bit pixels, overlap and conversion between
 * formats. Several tests also look at pixels beside the rectangle, since a copy must leave them as
 * they were. Coordinates count from the top, as in RowFromTop, while the records store the bottom
 * row first.
 */
#include <vector>

#include "dibs/tests/DibsLibrary.h"
#include "platform/gdi/Gdi.h"

namespace {

// The brush-free raster functions by their low nibble, as plain formulas.
BYTE Expected(unsigned nNibble, BYTE s, BYTE d)
{
    BYTE r = 0;
    for (int bit = 0; bit < 8; ++bit) {
        // Each pair of source and destination bits picks one bit of the nibble, at position 2 * sb
        // + db: 0xC has bits 2 and 3 set, so the result follows the source, a plain copy.
        const int sb = (s >> bit) & 1, db = (d >> bit) & 1;
        r |= BYTE(((nNibble >> (2 * sb + db)) & 1) << bit);
    }
    return r;
}

DWORD RopWithNibble(unsigned n)
{
    // Equal high and low nibbles make the function independent of the brush: n = 0xC gives
    // 0x00CC0000, the function byte of SRCCOPY.
    return DWORD((n << 4 | n) << 16);
}

}  // namespace

TEST(DsBitBlt, EveryBrushFreeFunctionAtEightBits)
{
    DibPtr source = MakeDib(13, 2, 8), dest = MakeDib(13, 2, 8);
    for (unsigned n = 0; n < 16; ++n) {
        SCOPED_TRACE(n);
        // Both rows are refilled for each function because the call before changed dest.
        for (int i = 0; i < 13; ++i) {
            RowFromTop(source.get(), 0)[i] = BYTE(0x35 * i + 1);
            RowFromTop(dest.get(), 0)[i] = BYTE(0x5A ^ (7 * i));
        }
        ASSERT_TRUE(Dibs().DsBitBlt(dest.get(), 1, 0, 11, 1, source.get(), 2, 0, RopWithNibble(n)));
        EXPECT_EQ(RowFromTop(dest.get(), 0)[0], 0x5A);
        EXPECT_EQ(RowFromTop(dest.get(), 0)[12], BYTE(0x5A ^ 84));
        for (int i = 1; i < 12; ++i)
            EXPECT_EQ(RowFromTop(dest.get(), 0)[i], Expected(n, BYTE(0x35 * (i + 1) + 1), BYTE(0x5A ^ (7 * i)))) << i;
    }
}

TEST(DsBitBlt, RefusesOperationsThatUseTheBrush)
{
    DibPtr source = MakeDib(4, 4, 32), dest = MakeDib(4, 4, 32);
    Fill32(dest.get(), 0x123456);
    // The two nibbles of F0, 5A and C0 differ, so the result would depend on a brush, and the call
    // takes none.
    for (DWORD dwRop : {DWORD(0x00F00021), DWORD(0x005A0049), DWORD(0x00C000CA)})
        EXPECT_FALSE(Dibs().DsBitBlt(dest.get(), 0, 0, 4, 4, source.get(), 0, 0, dwRop)) << std::hex << dwRop;
    EXPECT_EQ(Pixel32(dest.get(), 2, 2), 0x123456u);
    EXPECT_FALSE(Dibs().DsBitBlt(dest.get(), 0, 0, 0, 4, source.get(), 0, 0, SRCCOPY));
    // Column 4 is past the last column, so clipping leaves nothing and the call fails.
    EXPECT_FALSE(Dibs().DsBitBlt(dest.get(), 4, 0, 2, 2, source.get(), 0, 0, SRCCOPY));
    EXPECT_FALSE(Dibs().DsBitBlt(dest.get(), 0, 0, 2, 2, nullptr, 0, 0, SRCCOPY));
}

TEST(DsBitBlt, FillsAndNoOperation)
{
    DibPtr source = MakeDib(3, 3, 24), dest = MakeDib(3, 3, 24);
    std::memset(dest->bits, 0x5C, ImageBytes(dest.get()));
    EXPECT_TRUE(Dibs().DsBitBlt(dest.get(), 0, 0, 3, 3, source.get(), 0, 0, 0x00AA0029));
    EXPECT_EQ(RowFromTop(dest.get(), 1)[4], 0x5C);
    EXPECT_TRUE(Dibs().DsBitBlt(dest.get(), 0, 0, 3, 2, source.get(), 0, 0, WHITENESS));
    EXPECT_EQ(RowFromTop(dest.get(), 0)[8], 0xFF);
    EXPECT_EQ(RowFromTop(dest.get(), 2)[0], 0x5C);  // the line below the rectangle
    // Pixel (1, 1) is bytes 3 to 5 of its row; byte 2 belongs to its left neighbour and stays
    // white.
    EXPECT_TRUE(Dibs().DsBitBlt(dest.get(), 1, 1, 1, 1, source.get(), 0, 0, BLACKNESS));
    EXPECT_EQ(RowFromTop(dest.get(), 1)[3], 0x00);
    EXPECT_EQ(RowFromTop(dest.get(), 1)[2], 0xFF);
}

TEST(DsBitBlt, NegativeOriginsCutTheRectangle)
{
    DibPtr source = MakeDib(8, 1, 32), dest = MakeDib(8, 1, 32);
    for (int x = 0; x < 8; ++x)
        Pixel32(source.get(), x, 0) = DWORD(x + 1);
    // Columns -3 to -1 are cut from both sides, leaving source columns 3 and 4 (values 4 and 5)
    // for destination columns 0 and 1.
    EXPECT_TRUE(Dibs().DsBitBlt(dest.get(), -3, 0, 5, 1, source.get(), 0, 0, SRCCOPY));
    EXPECT_EQ(Pixel32(dest.get(), 0, 0), 4u);
    EXPECT_EQ(Pixel32(dest.get(), 1, 0), 5u);
    EXPECT_EQ(Pixel32(dest.get(), 2, 0), 0u);
    Fill32(dest.get(), 0);
    EXPECT_TRUE(Dibs().DsBitBlt(dest.get(), 0, 0, 5, 1, source.get(), -3, 0, SRCCOPY));
    EXPECT_EQ(Pixel32(dest.get(), 2, 0), 0u);
    EXPECT_EQ(Pixel32(dest.get(), 3, 0), 1u);
    EXPECT_EQ(Pixel32(dest.get(), 4, 0), 2u);
    EXPECT_EQ(Pixel32(dest.get(), 5, 0), 0u);  // the width shrank by 3
}

TEST(DsBitBlt, CoordinatesAreTopDown)
{
    DibPtr source = MakeDib(4, 4, 32), dest = MakeDib(4, 4, 32);
    Pixel32(source.get(), 0, 0) = 0xABCDEF;
    EXPECT_TRUE(Dibs().DsBitBlt(dest.get(), 2, 1, 1, 1, source.get(), 0, 0, SRCCOPY));
    EXPECT_EQ(Pixel32(dest.get(), 2, 1), 0xABCDEFu);
    EXPECT_EQ(reinterpret_cast<DWORD*>(dest->bits + 2 * 16)[2], 0xABCDEFu);  // stored row 2 of 4
}

TEST(DsBitBlt, OneBitCopyChangesOnlyTheRectanglesBits)
{
    DibPtr source = MakeDib(16, 1, 1), dest = MakeDib(16, 1, 1);
    source->bits[0] = 0xFF, source->bits[1] = 0xFF;
    dest->bits[0] = 0x00, dest->bits[1] = 0x00;
    // Pixels 6 to 8 cross a byte boundary: the two low bits of byte 0 and the top bit of byte 1.
    EXPECT_TRUE(Dibs().DsBitBlt(dest.get(), 6, 0, 3, 1, source.get(), 0, 0, SRCCOPY));
    EXPECT_EQ(dest->bits[0], 0b00000011);
    EXPECT_EQ(dest->bits[1], 0b10000000);
    // A source phase different from the destination's: bits 1..10 onto 5..14.
    source->bits[0] = 0b01101100, source->bits[1] = 0b10100000;
    dest->bits[0] = 0xFF, dest->bits[1] = 0xFF;
    // The ten source bits read 1101100101; placed at 5 to 14 they leave the five high bits of byte
    // 0 and the lowest bit of byte 1 set as before.
    EXPECT_TRUE(Dibs().DsBitBlt(dest.get(), 5, 0, 10, 1, source.get(), 1, 0, SRCCOPY));
    EXPECT_EQ(dest->bits[0], 0b11111110);
    EXPECT_EQ(dest->bits[1], 0b11001011);
}

TEST(DsBitBlt, FourBitCopiesKeepTheNeighbouringNibbles)
{
    DibPtr source = MakeDib(8, 1, 4), dest = MakeDib(8, 1, 4);
    const BYTE kSource[4] = {0x12, 0x34, 0x56, 0x78};
    std::memcpy(source->bits, kSource, 4);
    std::memset(dest->bits, 0xEE, 4);
    // Nibbles 3, 4, 5, 6 go to pixels 1 to 4; pixel 0 is the high half of byte 0 and pixel 5 the
    // low half of byte 2, so both keep E.
    EXPECT_TRUE(Dibs().DsBitBlt(dest.get(), 1, 0, 4, 1, source.get(), 2, 0, SRCCOPY));
    EXPECT_EQ(dest->bits[0], 0xE3);
    EXPECT_EQ(dest->bits[1], 0x45);
    EXPECT_EQ(dest->bits[2], 0x6E);
    EXPECT_EQ(dest->bits[3], 0xEE);
}

TEST(DsBitBlt, OverlappingCopiesWithinOneRecord)
{
    DibPtr p = MakeDib(6, 6, 32);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            Pixel32(p.get(), x, y) = DWORD(10 * y + x);
    // Moving down and right, a top-to-bottom copy would read rows it had already overwritten;
    // moving back up and left needs the other order.
    EXPECT_TRUE(Dibs().DsBitBlt(p.get(), 1, 1, 5, 5, p.get(), 0, 0, SRCCOPY));
    for (int y = 1; y < 6; ++y)
        for (int x = 1; x < 6; ++x)
            EXPECT_EQ(Pixel32(p.get(), x, y), DWORD(10 * (y - 1) + x - 1)) << x << "," << y;
    EXPECT_TRUE(Dibs().DsBitBlt(p.get(), 0, 0, 5, 5, p.get(), 1, 1, SRCCOPY));
    EXPECT_EQ(Pixel32(p.get(), 0, 0), 0u);
    EXPECT_EQ(Pixel32(p.get(), 4, 4), 44u);
}

TEST(DsBitBlt, DifferentFormatsGoThroughThePlatformToTheSamePlace)
{
    DibPtr source = MakeDib(4, 4, 16);
    BITMAPINFO256 info{};
    info.bmiHeader = source->info->bmiHeader;
    const DWORD k565[3] = {0xF800, 0x07E0, 0x001F};
    // The masks go where a colour table would start, which makes this record 5-6-5 while the
    // source is 5-5-5.
    std::memcpy(info.bmiColors, k565, sizeof(k565));
    DibPtr dest(Dibs().DsCreateRefDIB(4, 4, reinterpret_cast<BITMAPINFO*>(&info), nullptr));
    ASSERT_TRUE(dest);
    SetPixel16(source.get(), 0, 0, 0x7C00);  // red in 5-5-5
    EXPECT_TRUE(Dibs().DsBitBlt(dest.get(), 2, 1, 2, 2, source.get(), 0, 0, SRCCOPY));
    EXPECT_EQ(Pixel16(dest.get(), 2, 1), 0xF800);  // red in 5-6-5
    EXPECT_EQ(Pixel16(dest.get(), 1, 1), 0);
    EXPECT_EQ(Pixel16(dest.get(), 2, 0), 0);
}
