// Block transfers and the ternary raster operations.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/Rop3.h"
#include "platform/gdi/tests/GdiTestSurface.h"

TEST(Blit, EveryTernaryCodeMatchesItsTruthTable)
{
    // All 8 combinations of pattern, source and destination bits sit in one word each.
    const DWORD p = 0xF0F0F0F0, s = 0xCCCCCCCC, d = 0xAAAAAAAA;
    for (int nIndex = 0; nIndex < 256; ++nIndex) {
        SCOPED_TRACE(nIndex);
        DWORD dest = d;
        Rop3Row(BYTE(nIndex), &dest, &s, &p, 1);
        // Bit n of the index answers P, S, D = bits 2, 1, 0 of n; byte 0 of the word holds n = 0..7.
        DWORD expected = 0;
        for (int n = 0; n < 8; ++n) {
            const bool bP = (n & 4) != 0, bS = (n & 2) != 0, bD = (n & 1) != 0;
            for (int bit = 0; bit < 32; ++bit) {
                const bool pb = (p >> bit) & 1, sb = (s >> bit) & 1, db = (d >> bit) & 1;
                if (pb == bP && sb == bS && db == bD && (nIndex >> n) & 1)
                    expected |= 1u << bit;
            }
        }
        EXPECT_EQ(dest, expected);
        EXPECT_EQ(Rop3Value(BYTE(nIndex), p, s, d), expected);
    }
}

TEST(Blit, PatBltDstInvertTwiceRestores)
{
    CTestSurface s(9, 7);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 9; ++x)
            s.Set(x, y, DWORD(x * 27) << 16 | DWORD(y * 33) << 8 | 0x42);
    const auto before = s.Snapshot();
    PatBlt(s.DC(), 1, 1, 6, 4, DSTINVERT);
    EXPECT_EQ(s.At(1, 1), ~before[10] & 0xFFFFFF);
    EXPECT_EQ(s.At(0, 0), before[0] & 0xFFFFFF);
    PatBlt(s.DC(), 1, 1, 6, 4, DSTINVERT);
    EXPECT_EQ(s.Snapshot(), before);
}

TEST(Blit, NamedCodesCombineSourceAndDestination)
{
    struct Case {
        DWORD dwRop;
        DWORD dwExpected;  // source 0x00FF00F0 over destination 0x0000FFFF (as pixels)
    };
    static const Case kCases[] = {{SRCCOPY, 0x00FF00F0},   {SRCPAINT, 0x00FFFFFF},  {SRCAND, 0x000000F0},
                                  {SRCINVERT, 0x00FFFF0F}, {NOTSRCCOPY, 0xFF00FF0F}, {BLACKNESS, 0},
                                  {WHITENESS, 0xFFFFFFFF}, {SRCERASE, 0x00FF0000}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.dwRop);
        CTestSurface src(2, 2, 0x00FF00F0), dst(2, 2, 0x0000FFFF);
        ASSERT_TRUE(BitBlt(dst.DC(), 0, 0, 2, 2, src.DC(), 0, 0, c.dwRop));
        EXPECT_EQ(dst.At(1, 1), c.dwExpected & 0xFFFFFF);
    }
}

TEST(Blit, MonoSourceTakesTheDestinationsTextAndBackgroundColours)
{
    HDC hMono = CreateCompatibleDC(nullptr);
    const BYTE arrBits[2] = {0x80, 0};  // pixel 0 white (1), the others black (0)
    HBITMAP hBitmap = CreateBitmap(2, 1, 1, 1, arrBits);
    HGDIOBJ hOld = SelectObject(hMono, hBitmap);
    CTestSurface dst(2, 1);
    SetTextColor(dst.DC(), RGB(255, 0, 0));
    SetBkColor(dst.DC(), RGB(0, 255, 0));
    BitBlt(dst.DC(), 0, 0, 2, 1, hMono, 0, 0, SRCCOPY);
    EXPECT_EQ(dst.At(0, 0), 0x00FF00u);
    EXPECT_EQ(dst.At(1, 0), 0xFF0000u);
    // Colour to mono: the source's background colour becomes white, all else black.
    CTestSurface colour(2, 1, 0x123456);
    colour.Set(1, 0, 0x0000FF);
    SetBkColor(colour.DC(), RGB(0, 0, 255));
    BitBlt(hMono, 0, 0, 2, 1, colour.DC(), 0, 0, SRCCOPY);
    BYTE arrOut[2] = {0, 0};
    GetBitmapBits(hBitmap, 2, arrOut);
    EXPECT_EQ(arrOut[0] & 0xC0, 0x40);
    SelectObject(hMono, hOld);
    DeleteObject(hBitmap);
    DeleteDC(hMono);
}

TEST(Blit, StretchBltMirrorsWithNegativeExtents)
{
    CTestSurface src(3, 1);
    src.Set(0, 0, 0x000001);
    src.Set(1, 0, 0x000002);
    src.Set(2, 0, 0x000003);
    CTestSurface dst(6, 1);
    SetStretchBltMode(dst.DC(), COLORONCOLOR);
    StretchBlt(dst.DC(), 5, 0, -6, 1, src.DC(), 0, 0, 3, 1, SRCCOPY);
    const DWORD expected[6] = {3, 3, 2, 2, 1, 1};
    for (int x = 0; x < 6; ++x)
        EXPECT_EQ(dst.At(x, 0), expected[x]) << x;
    SetStretchBltMode(dst.DC(), HALFTONE);
    CTestSurface wide(4, 1, 0);
    wide.Set(1, 0, 0x0000FF);
    StretchBlt(dst.DC(), 0, 0, 2, 1, wide.DC(), 0, 0, 4, 1, SRCCOPY);
    EXPECT_EQ(dst.At(0, 0), 0x000080u);  // the average of 0 and 255
}

TEST(Blit, BitBltClipsToTheSourceAndTheClipRegion)
{
    CTestSurface src(4, 4, 0);
    CTestSurface dst(8, 8);
    HRGN hClip = CreateRectRgn(0, 0, 8, 2);
    SelectClipRgn(dst.DC(), hClip);
    DeleteObject(hClip);
    BitBlt(dst.DC(), 0, 0, 8, 8, src.DC(), -2, 0, SRCCOPY);
    EXPECT_EQ(dst.At(1, 0), kPixelWhite);  // left of the source
    EXPECT_EQ(dst.At(2, 0), kPixelBlack);
    EXPECT_EQ(dst.At(5, 1), kPixelBlack);
    EXPECT_EQ(dst.At(6, 1), kPixelWhite);  // right of the source
    EXPECT_EQ(dst.At(3, 2), kPixelWhite);  // below the clip
}

TEST(Blit, MaskBltChoosesForegroundWhereTheMaskBitIsOne)
{
    CTestSurface src(4, 1, 0x112233), dst(4, 1, 0x445566);
    const BYTE arrMask[2] = {0xA0, 0};  // columns 0 and 2
    HBITMAP hMask = CreateBitmap(4, 1, 1, 1, arrMask);
    ASSERT_TRUE(MaskBlt(dst.DC(), 0, 0, 4, 1, src.DC(), 0, 0, hMask, 0, 0, MAKEROP4(SRCCOPY, 0x00AA0029)));
    EXPECT_EQ(dst.At(0, 0), 0x112233u);
    EXPECT_EQ(dst.At(1, 0), 0x445566u);
    EXPECT_EQ(dst.At(2, 0), 0x112233u);
    // Foreground paints the brush, background keeps the destination.
    HBRUSH hRed = CreateSolidBrush(RGB(255, 0, 0));
    SelectObject(dst.DC(), hRed);
    ASSERT_TRUE(MaskBlt(dst.DC(), 0, 0, 4, 1, nullptr, 0, 0, hMask, 0, 0, 0xAAF00021));
    EXPECT_EQ(dst.At(0, 0), 0xFF0000u);
    EXPECT_EQ(dst.At(1, 0), 0x445566u);
    SelectObject(dst.DC(), GetStockObject(WHITE_BRUSH));
    DeleteObject(hRed);
    DeleteObject(hMask);
}

TEST(Blit, AlphaBlendConstantAndPremultiplied)
{
    CTestSurface src(1, 1), dst(1, 1, 0x000000);
    src.Set(0, 0, 0x00FFFFFF);
    BLENDFUNCTION constant{AC_SRC_OVER, 0, 128, 0};
    ASSERT_TRUE(AlphaBlend(dst.DC(), 0, 0, 1, 1, src.DC(), 0, 0, 1, 1, constant));
    EXPECT_EQ(dst.At(0, 0), 0x808080u);
    // A premultiplied half-transparent red over blue.
    src.Set(0, 0, 0x80800000);
    dst.Fill(0x000000FF);
    BLENDFUNCTION perPixel{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    ASSERT_TRUE(AlphaBlend(dst.DC(), 0, 0, 1, 1, src.DC(), 0, 0, 1, 1, perPixel));
    EXPECT_EQ(dst.At(0, 0), 0x80007Fu);
    // A source rectangle outside the source is refused.
    EXPECT_FALSE(AlphaBlend(dst.DC(), 0, 0, 1, 1, src.DC(), 1, 0, 1, 1, perPixel));
}

TEST(Blit, AlphaBlendOfARowMatchesThePerChannelRuleOnEveryPixel)
{
    // Eleven pixels, so that both the four-at-a-time loop and the tail run.
    constexpr int kWidth = 11;
    CTestSurface src(kWidth, 1), dst(kWidth, 1);
    DWORD before[kWidth];
    for (int x = 0; x < kWidth; ++x) {
        const DWORD a = DWORD(x * 25);
        const DWORD premultiplied = (a << 24) | ((a * 200 / 255) << 16) | ((a * 17 / 255) << 8) | (a * 90 / 255);
        src.Set(x, 0, premultiplied);
        before[x] = 0x00000000u | DWORD(0x10 + x * 20) << 16 | DWORD(0xF0 - x * 9) << 8 | DWORD(x * 23);
        dst.Set(x, 0, before[x]);
    }
    const BLENDFUNCTION perPixel{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    ASSERT_TRUE(AlphaBlend(dst.DC(), 0, 0, kWidth, 1, src.DC(), 0, 0, kWidth, 1, perPixel));
    for (int x = 0; x < kWidth; ++x) {
        SCOPED_TRACE(x);
        const DWORD a = DWORD(x * 25);
        DWORD expected = 0;
        for (int shift = 0; shift < 24; shift += 8) {
            const DWORD sc = (a == 0 ? 0 : ((a * (shift == 16 ? 200 : shift == 8 ? 17 : 90)) / 255));
            const DWORD t = ((before[x] >> shift) & 0xFF) * (255 - a) + 128;
            const DWORD dc = (t + (t >> 8)) >> 8;
            expected |= std::min<DWORD>(sc + dc, 255) << shift;
        }
        EXPECT_EQ(dst.At(x, 0), expected);
    }
}

TEST(Blit, TransparentBltSkipsTheKeyColour)
{
    CTestSurface src(2, 1, 0xFF00FF), dst(2, 1, 0x000000);
    src.Set(1, 0, 0x123456);
    ASSERT_TRUE(TransparentBlt(dst.DC(), 0, 0, 2, 1, src.DC(), 0, 0, 2, 1, RGB(255, 0, 255)));
    EXPECT_EQ(dst.At(0, 0), 0u);
    EXPECT_EQ(dst.At(1, 0), 0x123456u);
}

TEST(Blit, StretchDIBitsReadsBottomUpRows)
{
    // A 1x2 24-bit DIB: stored row 0 (the bottom line) red, row 1 (the top line) blue.
    const BYTE arrBits[8] = {0, 0, 255, 0, 255, 0, 0, 0};
    BITMAPINFO bmi{};
    bmi.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 1, 2, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    CTestSurface dst(1, 2);
    EXPECT_EQ(StretchDIBits(dst.DC(), 0, 0, 1, 2, 0, 0, 1, 2, arrBits, &bmi, DIB_RGB_COLORS, SRCCOPY), 2);
    EXPECT_EQ(dst.At(0, 0), 0x0000FFu);
    EXPECT_EQ(dst.At(0, 1), 0xFF0000u);
}

// A blit of whole surfaces, which runs over all rows at once, gives the bytes of the same blit
// done one row at a time, for plain and general codes; a clipped or offset blit, which runs
// row by row, gives them too.
TEST(Blit, WholeSurfaceBlitsGiveTheBytesOfRowByRowBlits)
{
    constexpr int kWidth = 37, kHeight = 11;
    const auto Fill = [](CTestSurface& surface, DWORD dwSeed) {
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                surface.Set(x, y, (DWORD(x * 7 + y * 131) * 2654435761u) ^ dwSeed);
    };
    struct Case {
        DWORD dwRop;
        int x, y;  // where the blit lands
    };
    const Case kCases[] = {{SRCCOPY, 0, 0}, {SRCINVERT, 0, 0}, {SRCAND, 0, 0}, {NOTSRCCOPY, 0, 0},
                           {0x00990066, 0, 0}, {SRCINVERT, 1, 0}, {SRCINVERT, 0, 3}, {SRCINVERT, -2, -1}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.dwRop << std::dec << " at " << c.x << "," << c.y);
        CTestSurface src(kWidth, kHeight), whole(kWidth, kHeight), rows(kWidth, kHeight);
        Fill(src, 0x5A5A5A5A);
        Fill(whole, 0x01234567);
        Fill(rows, 0x01234567);
        ASSERT_TRUE(BitBlt(whole.DC(), c.x, c.y, kWidth, kHeight, src.DC(), 0, 0, c.dwRop));
        for (int y = 0; y < kHeight; ++y)
            ASSERT_TRUE(BitBlt(rows.DC(), c.x, c.y + y, kWidth, 1, src.DC(), 0, y, c.dwRop));
        EXPECT_EQ(whole.Snapshot(), rows.Snapshot());
    }
    // Clipped to a band: the rows outside it keep their bytes.
    CTestSurface src(kWidth, kHeight), dest(kWidth, kHeight);
    Fill(src, 0x5A5A5A5A);
    Fill(dest, 0x01234567);
    const std::vector<DWORD> before = dest.Snapshot();
    HRGN hBand = CreateRectRgn(0, 2, kWidth, 5);
    SelectClipRgn(dest.DC(), hBand);
    DeleteObject(hBand);
    ASSERT_TRUE(BitBlt(dest.DC(), 0, 0, kWidth, kHeight, src.DC(), 0, 0, SRCINVERT));
    const std::vector<DWORD> after = dest.Snapshot();
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const std::size_t i = std::size_t(y) * kWidth + x;
            const DWORD dwSource = (DWORD(x * 7 + y * 131) * 2654435761u) ^ 0x5A5A5A5A;
            ASSERT_EQ(after[i], y >= 2 && y < 5 ? before[i] ^ dwSource : before[i]) << x << "," << y;
        }
    }
}

// A copy gives the source's words exactly, whatever the row's length against the wide copy's
// blocks, and within one row it moves the words as memmove does in either direction.
TEST(Blit, SourceCopyRowsGiveTheSourceWordsAtEveryLengthAndOverlap)
{
    std::vector<DWORD> arrSource(200), arrDest(200);
    for (size_t i = 0; i < arrSource.size(); ++i)
        arrSource[i] = DWORD(0x9E3779B9u * (i + 1));
    for (int n : {0, 1, 7, 8, 31, 32, 33, 64, 95, 97, 150}) {
        SCOPED_TRACE(n);
        std::fill(arrDest.begin(), arrDest.end(), 0x12345678u);
        Rop3Row(0xCC, arrDest.data() + 3, arrSource.data() + 1, nullptr, n);
        EXPECT_TRUE(std::equal(arrSource.begin() + 1, arrSource.begin() + 1 + n, arrDest.begin() + 3));
        EXPECT_EQ(arrDest[2], 0x12345678u);
        EXPECT_EQ(arrDest[3 + n], 0x12345678u) << "nothing past the row is written";
    }
    for (int nShift : {-40, -1, 1, 5, 40}) {
        SCOPED_TRACE(nShift);
        std::vector<DWORD> arrRow = arrSource;
        std::vector<DWORD> arrExpected = arrSource;
        std::memmove(arrExpected.data() + 50 + nShift, arrExpected.data() + 50, 100 * 4);
        Rop3Row(0xCC, arrRow.data() + 50 + nShift, arrRow.data() + 50, nullptr, 100);
        EXPECT_EQ(arrRow, arrExpected);
    }
}
