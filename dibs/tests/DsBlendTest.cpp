/*
 * Tests blending one picture into another or towards a colour, by a fixed level or by an 8-bit map
 * of weights. Mixed restates the blend in plain arithmetic, and the wide-row tests compare whole
 * pictures with it, including the fourth byte of each pixel, which must not change. Because a
 * blend overwrites its destination, those tests keep a copy of the earlier bytes to compute from.
 * Random data comes from fixed seeds, so a failure can be repeated.
 */
#include <random>
#include <vector>

#include "dibs/tests/DibsLibrary.h"

namespace {

BYTE Mixed(BYTE t, BYTE d, DWORD w)
{
    // w runs from 0, which gives d, to 32768, which gives t. The sum is at most 255 * 32768, which
    // fits a DWORD, and the shift truncates: t = 255, d = 0, w = 16448 gives 4194240 >> 15 = 127.
    return BYTE((DWORD(t) * w + DWORD(d) * (32768 - w)) >> 15);
}

DibPtr MakeWeights(int nWidth, int nHeight, BYTE nWeight)
{
    DibPtr map = MakeDib(nWidth, nHeight, 8);
    std::memset(map->bits, nWeight, ImageBytes(map.get()));
    return map;
}

}  // namespace

TEST(DsSpecialBlend, LevelsTakeChannelsPartWay)
{
    struct Case {
        int nLevel;
        BYTE nDest, nSource, nResult;
    };
    // A level becomes w = level * 32768 / 255. Level 1 gives 128, and 255 * 128 = 32640 is below
    // 32768, so the result is 0; level 2 gives 257, and 65535 >> 15 = 1. Level 511 has the low
    // byte 255 and copies the source.
    const Case kCases[] = {
        {128, 0, 255, 127}, {128, 255, 0, 127}, {0, 40, 200, 40}, {255, 40, 200, 200},
        {256, 40, 200, 40},  // only the low byte counts
        {511, 40, 200, 200}, {1, 0, 255, 0}, {2, 0, 255, 1},
    };
    for (int nBitCount : {24, 32}) {
        for (const Case& c : kCases) {
            SCOPED_TRACE(testing::Message() << nBitCount << " bits, level " << c.nLevel);
            DibPtr dest = MakeDib(3, 2, nBitCount), source = MakeDib(3, 2, nBitCount);
            std::memset(dest->bits, c.nDest, ImageBytes(dest.get()));
            std::memset(source->bits, c.nSource, ImageBytes(source.get()));
            EXPECT_TRUE(Dibs().DsSpecialBlend(dest.get(), 0, 0, 3, 2, source.get(), 0, 0, c.nLevel));
            const BYTE* pRow = RowFromTop(dest.get(), 1);
            EXPECT_EQ(pRow[0], c.nResult);
            EXPECT_EQ(pRow[2], c.nResult);
            // At 32 bits byte 3 is the fourth byte of pixel 0 and keeps the destination's value;
            // at 24 bits byte 5 is the red of pixel 1 and is blended.
            EXPECT_EQ(pRow[nBitCount == 32 ? 3 : 5], nBitCount == 32 ? c.nDest : c.nResult);
        }
    }
}

TEST(DsSpecialBlend, WideRowsMatchTheFormulaAndKeepTheFourthByte)
{
    // Long rows with odd lengths, so that every form of the row loop is met.
    std::mt19937 random(7);
    for (int nLevel : {1, 77, 128, 254, 255}) {
        SCOPED_TRACE(nLevel);
        DibPtr dest = MakeDib(37, 3, 32), source = MakeDib(37, 3, 32);
        std::vector<BYTE> before(ImageBytes(dest.get()));
        for (DWORD i = 0; i < before.size(); ++i) {
            dest->bits[i] = before[i] = BYTE(random());
            source->bits[i] = BYTE(random());
        }
        // The destination starts at column 2 and the source at column 1, so the matching source
        // byte lies 4 bytes earlier in its row; the check below uses i - 4 for that.
        ASSERT_TRUE(Dibs().DsSpecialBlend(dest.get(), 2, 0, 33, 3, source.get(), 1, 0, nLevel));
        const DWORD w = DWORD(nLevel) * 32768 / 255;
        for (int y = 0; y < 3; ++y) {
            const int nOffset = y * StrideOf(dest.get());
            for (int x = 0; x < 37; ++x) {
                for (int c = 0; c < 4; ++c) {
                    const int i = nOffset + 4 * x + c;
                    const bool bInside = x >= 2 && x < 35 && c < 3;
                    const BYTE nExpected = bInside ? Mixed(source->bits[i - 4], before[std::size_t(i)], w) : before[std::size_t(i)];
                    ASSERT_EQ(dest->bits[i], nExpected) << x << "," << y << " channel " << c;
                }
            }
        }
    }
}

TEST(DsSpecialAlphaBlend, WeightMapTimesLevel)
{
    DibPtr dest = MakeDib(4, 1, 32), source = MakeDib(4, 1, 32);
    Fill32(source.get(), 0x00FFFFFF);
    DibPtr map = MakeWeights(4, 1, 255);
    // Weight 128 at level 255 gives 128 * 255 * 32768 / 65025 = 16448, and 255 * 16448 >> 15 =
    // 127, which is 0x7F.
    RowFromTop(map.get(), 0)[1] = 128;
    RowFromTop(map.get(), 0)[2] = 0;
    EXPECT_TRUE(Dibs().DsSpecialAlphaBlend(dest.get(), 0, 0, 4, 1, source.get(), 0, 0, map.get(), 255));
    EXPECT_EQ(Pixel32(dest.get(), 0, 0), 0x00FFFFFFu);
    EXPECT_EQ(Pixel32(dest.get(), 1, 0), 0x007F7F7Fu);  // W = 16448
    EXPECT_EQ(Pixel32(dest.get(), 2, 0), 0u);
    Fill32(dest.get(), 0x10203040);
    EXPECT_TRUE(Dibs().DsSpecialAlphaBlend(dest.get(), 0, 0, 4, 1, source.get(), 0, 0, map.get(), 0));
    EXPECT_EQ(Pixel32(dest.get(), 0, 0), 0x10203040u);
    // The map must cover the rectangle: 3 columns for 4 pixels are refused.
    DibPtr narrow = MakeWeights(3, 1, 255);
    EXPECT_FALSE(Dibs().DsSpecialAlphaBlend(dest.get(), 0, 0, 4, 1, source.get(), 0, 0, narrow.get(), 255));
}

TEST(DsSpecialAlphaBlend, WideRowsWithRandomWeightsMatchTheFormula)
{
    std::mt19937 random(11);
    for (int nLevel : {255, 200, 3}) {
        SCOPED_TRACE(nLevel);
        DibPtr dest = MakeDib(29, 2, 32), source = MakeDib(29, 2, 32), map = MakeDib(29, 2, 8);
        std::vector<BYTE> before(ImageBytes(dest.get()));
        for (DWORD i = 0; i < before.size(); ++i) {
            dest->bits[i] = before[i] = BYTE(random());
            source->bits[i] = BYTE(random());
        }
        for (DWORD i = 0; i < ImageBytes(map.get()); ++i)
            map->bits[i] = i % 5 == 0 ? 255 : BYTE(random());  // full weights among the others
        ASSERT_TRUE(Dibs().DsSpecialAlphaBlend(dest.get(), 0, 0, 29, 2, source.get(), 0, 0, map.get(), nLevel));
        for (int k = 0; k < 2; ++k) {
            for (int x = 0; x < 29; ++x) {
                // The divisor 65025 is 255 * 255, so full weight at full level is exactly 32768.
                // The largest product, 255 * 255 * 32768 = 2130739200, still fits a DWORD, so
                // multiplying first loses nothing.
                const DWORD w = DWORD(map->bits[k * StrideOf(map.get()) + x]) * DWORD(nLevel) * 32768 / 65025;
                for (int c = 0; c < 4; ++c) {
                    const std::size_t i = std::size_t(k * StrideOf(dest.get()) + 4 * x + c);
                    const BYTE nExpected = c < 3 ? Mixed(source->bits[i], before[i], w) : before[i];
                    ASSERT_EQ(dest->bits[i], nExpected) << x << "," << k << " channel " << c;
                }
            }
        }
    }
}

TEST(DsSpecialAlphaBlendDimToColor, MapIsReadAtItsOwnOrigin)
{
    DibPtr dest = MakeDib(3, 1, 24);
    DibPtr map = MakeWeights(4, 1, 0);
    // Map origin 1 pairs pixel x with map column x + 1, so this weight falls on pixel 1, bytes 3
    // to 5.
    RowFromTop(map.get(), 0)[2] = 255;
    EXPECT_TRUE(Dibs().DsSpecialAlphaBlendDimToColor(dest.get(), 0, 0, 3, 1, map.get(), 1, 0, RGB(10, 20, 30), 255));
    const BYTE* pRow = RowFromTop(dest.get(), 0);
    EXPECT_EQ(pRow[0], 0);
    EXPECT_EQ(pRow[3], 30);  // blue
    EXPECT_EQ(pRow[5], 10);  // red
    EXPECT_EQ(pRow[6], 0);
}

TEST(DsSpecialBlendDimToColor, SixteenBitChannelsAndClipping)
{
    DibPtr dest = MakeDib(5, 2, 16);
    SetPixel16(dest.get(), 0, 0, 0x1234 & 0x7FFF);
    // The rectangle spans columns -1 to 8 and rows 0 to 9 and is cut to the 5 x 2 picture.
    EXPECT_TRUE(Dibs().DsSpecialBlendDimToColor(dest.get(), -1, 0, 10, 10, RGB(255, 255, 255), 255));
    for (int x = 0; x < 5; ++x)
        EXPECT_EQ(Pixel16(dest.get(), x, 1), 0x7FFF) << x;
    // Towards black half-way: 31 becomes 15 in every channel.
    EXPECT_TRUE(Dibs().DsSpecialBlendDimToColor(dest.get(), 0, 0, 1, 1, RGB(0, 0, 0), 128));
    // The first call left this pixel white, so each channel starts at 31: 31 * (32768 - 16448) >>
    // 15 = 15.
    EXPECT_EQ(Pixel16(dest.get(), 0, 0), (15 << 10) | (15 << 5) | 15);
    EXPECT_FALSE(Dibs().DsSpecialBlendDimToColor(dest.get(), 5, 0, 1, 1, RGB(0, 0, 0), 128));
}

TEST(DsBlend, RefusedFormats)
{
    DibPtr d8 = MakeDib(4, 4, 8), d32 = MakeDib(4, 4, 32), d24 = MakeDib(4, 4, 24);
    // Refused for its 8-bit destination; the next calls fail for unequal depths and for a map that
    // is not 8 bits deep.
    EXPECT_FALSE(Dibs().DsSpecialBlendDimToColor(d8.get(), 0, 0, 4, 4, 0, 128));
    EXPECT_FALSE(Dibs().DsSpecialBlend(d32.get(), 0, 0, 4, 4, d24.get(), 0, 0, 128));
    DibPtr map24 = MakeDib(4, 4, 24);
    EXPECT_FALSE(Dibs().DsSpecialAlphaBlend(d24.get(), 0, 0, 4, 4, d24.get(), 0, 0, map24.get(), 255));
}

TEST(DsCreateAlphaUseBlackOnWhite, WeightsFromTheBlueChannel)
{
    DibPtr picture = MakeDib(3, 1, 24);
    BYTE* pRow = RowFromTop(picture.get(), 0);
    pRow[0] = 255, pRow[3] = 0, pRow[6] = 100;
    DibPtr map(Dibs().DsCreateAlphaUseBlackOnWhite(picture.get()));
    ASSERT_TRUE(map);
    EXPECT_EQ(map->info->bmiHeader.biBitCount, 8);
    EXPECT_EQ(RowFromTop(map.get(), 0)[0], 0);
    EXPECT_EQ(RowFromTop(map.get(), 0)[1], 255);
    // The weight is 255 less the blue value, so blue 100 gives 155 and black weighs most.
    EXPECT_EQ(RowFromTop(map.get(), 0)[2], 155);
    DibPtr p16 = MakeDib(1, 1, 16);
    SetPixel16(p16.get(), 0, 0, 0x7C10);  // blue 16 of 31
    DibPtr m16(Dibs().DsCreateAlphaUseBlackOnWhite(p16.get()));
    ASSERT_TRUE(m16);
    // The 5-bit blue is scaled to the byte range: 15 * 255 / 31 = 123.
    EXPECT_EQ(m16->bits[0], (31 - 16) * 255 / 31);
    DibPtr p8 = MakeDib(3, 1, 8);
    EXPECT_EQ(Dibs().DsCreateAlphaUseBlackOnWhite(p8.get()), nullptr);
}
