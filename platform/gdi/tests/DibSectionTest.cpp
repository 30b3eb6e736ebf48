// DIB sections of every depth: layout, drawing through them, and the bit transfers.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/tests/GdiTestSurface.h"

namespace dibsectiontest {

// BITMAPINFO itself declares room for one colour entry. This has the same leading layout with all
// 256, so a pointer to it can be cast to BITMAPINFO* at each depth up to 8 bits without the table
// being read past its end.
struct Info {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[256];
};

// Fills a header with one plane and leaves the size and colour counts at zero, which means the
// defaults for the depth. A positive nHeight gives bottom-up rows. Depths above 8 bits get no
// colour table.
Info MakeInfo(int nWidth, int nHeight, int nBits, DWORD dwCompression = BI_RGB)
{
    Info info{};
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), nWidth, nHeight, 1, WORD(nBits), dwCompression, 0, 0, 0, 0, 0};
    // A grey ramp from black to white for the palette depths.
    const int nEntries = nBits <= 8 ? 1 << nBits : 0;
    for (int i = 0; i < nEntries; ++i) {
        // Spreads the entries evenly and reaches 255 exactly at the last one: with 4 bits there
        // are 16 entries and entry 1 is 1 * 255 / 15 = 17; with 1 bit the two entries are 0 and
        // 255.
        const BYTE v = BYTE(i * 255 / (nEntries - 1));
        info.bmiColors[i] = RGBQUAD{v, v, v, 0};
    }
    return info;
}

}  // namespace dibsectiontest

TEST(DibSection, EveryDepthHasTheStrideRuleAndBottomUpRows)
{
    for (int nBits : {1, 4, 8, 16, 24, 32}) {
        SCOPED_TRACE(nBits);
        auto info = dibsectiontest::MakeInfo(5, 3, nBits);
        void* pBits = nullptr;
        HBITMAP hBitmap = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &pBits, nullptr, 0);
        ASSERT_NE(hBitmap, nullptr);
        DIBSECTION ds{};
        ASSERT_EQ(GetObject(hBitmap, sizeof(ds), &ds), int(sizeof(DIBSECTION)));
        EXPECT_EQ(ds.dsBm.bmBits, pBits);
        // Rows are padded to whole 32-bit units. Five pixels of 24 bits are 120 bits, and (120 +
        // 31) / 32 * 4 gives 16 bytes; five pixels of 1 bit still take 4 bytes.
        EXPECT_EQ(ds.dsBm.bmWidthBytes, ((nBits * 5 + 31) / 32) * 4);
        EXPECT_EQ(ds.dsBmih.biSizeImage, DWORD(ds.dsBm.bmWidthBytes * 3));
        // A red pixel drawn at the top-left lands in the last stored row.
        HDC hDC = CreateCompatibleDC(nullptr);
        HGDIOBJ hOld = SelectObject(hDC, hBitmap);
        SetPixel(hDC, 0, 0, RGB(255, 255, 255));
        EXPECT_EQ(GetPixel(hDC, 0, 0), RGB(255, 255, 255));
        // Three rows stored bottom-up put the top row at index 2. White sets bits in that row's
        // first byte at every depth in the list, while the first stored row keeps the zeros it was
        // created with.
        const BYTE* pLastRow = static_cast<BYTE*>(pBits) + 2 * ds.dsBm.bmWidthBytes;
        EXPECT_NE(pLastRow[0], 0);
        EXPECT_EQ(static_cast<BYTE*>(pBits)[0], 0);
        SelectObject(hDC, hOld);
        DeleteDC(hDC);
        DeleteObject(hBitmap);
    }
}

TEST(DibSection, DrawingUsesTheColourTableAndCallerWritesAreSeen)
{
    auto info = dibsectiontest::MakeInfo(8, 1, 8);
    // Limits the table to the three entries set below, so the grey ramp that MakeInfo put in the
    // later entries cannot win the nearest-colour search.
    info.bmiHeader.biClrUsed = 3;
    info.bmiColors[0] = RGBQUAD{0, 0, 0, 0};
    info.bmiColors[1] = RGBQUAD{0, 0, 255, 0};  // red
    info.bmiColors[2] = RGBQUAD{255, 0, 0, 0};  // blue
    BYTE* pBits = nullptr;
    HBITMAP hBitmap = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS,
                                       reinterpret_cast<void**>(&pBits), nullptr, 0);
    ASSERT_NE(hBitmap, nullptr);
    HDC hDC = CreateCompatibleDC(nullptr);
    SelectObject(hDC, hBitmap);
    // No entry matches this colour exactly; red, entry 1, is the closest of the three.
    SetPixel(hDC, 1, 0, RGB(250, 10, 10));
    EXPECT_EQ(pBits[1], 1);  // nearest entry
    pBits[2] = 2;            // written behind the DC's back
    // Index 2 resolves through the table. RGBQUAD lists blue first, so {255, 0, 0, 0} reads back
    // as RGB(0, 0, 255).
    EXPECT_EQ(GetPixel(hDC, 2, 0), RGB(0, 0, 255));
    RGBQUAD arrColors[3] = {};
    EXPECT_EQ(GetDIBColorTable(hDC, 0, 3, arrColors), 3u);
    EXPECT_EQ(arrColors[2].rgbBlue, 255);
    // The bitmap is still selected here, and a selected bitmap cannot be deleted, so the DC has to
    // go first.
    DeleteDC(hDC);
    DeleteObject(hBitmap);
}

TEST(DibSection, SixteenBitPlainIsFiveFiveFive)
{
    auto info = dibsectiontest::MakeInfo(1, 1, 16);
    WORD* pBits = nullptr;
    HBITMAP hBitmap = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS,
                                       reinterpret_cast<void**>(&pBits), nullptr, 0);
    HDC hDC = CreateCompatibleDC(nullptr);
    SelectObject(hDC, hBitmap);
    SetPixel(hDC, 0, 0, RGB(255, 0, 0));
    // Five bits each for red, green and blue from bit 10 down: full red is 31 << 10 = 0x7C00. A
    // 5-6-5 layout would give 0xF800.
    EXPECT_EQ(*pBits, 0x7C00);
    DeleteDC(hDC);
    DeleteObject(hBitmap);
}

TEST(DibSection, GetDIBitsTwoPassesThenPixels)
{
    CTestSurface s(3, 2);
    s.Set(0, 0, 0x112233);  // top-left
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    // With no bits pointer and a zero bit count, the call only fills in the header from the
    // bitmap. biSize must be set beforehand, since it tells the call which header it was given.
    ASSERT_NE(GetDIBits(s.DC(), s.Bitmap(), 0, 0, nullptr, &bmi, DIB_RGB_COLORS), 0);
    EXPECT_EQ(bmi.bmiHeader.biWidth, 3);
    EXPECT_EQ(bmi.bmiHeader.biHeight, 2);
    EXPECT_EQ(bmi.bmiHeader.biBitCount, 32);
    // Asked as 24 bits bottom-up: the top-left pixel is in the second stored row.
    bmi.bmiHeader.biBitCount = 24;
    bmi.bmiHeader.biCompression = BI_RGB;
    // Three pixels of 3 bytes are 9 bytes, padded to 12 per row, so two rows need 24. The 0xEE
    // filler differs from every value checked below, so a byte left unwritten would show.
    std::vector<BYTE> bits(24, 0xEE);
    EXPECT_EQ(GetDIBits(s.DC(), s.Bitmap(), 0, 2, bits.data(), &bmi, DIB_RGB_COLORS), 2);
    // Byte 12 begins the second stored row, and 24-bit pixels are stored blue, green, red:
    // 0x112233 becomes 33 22 11.
    EXPECT_EQ(bits[12], 0x33);
    EXPECT_EQ(bits[13], 0x22);
    EXPECT_EQ(bits[14], 0x11);
    EXPECT_EQ(bits[0], 0xFF);
    // And back with SetDIBits: paint the bottom row black.
    std::memset(bits.data(), 0, 12);
    EXPECT_EQ(SetDIBits(s.DC(), s.Bitmap(), 0, 1, bits.data(), &bmi, DIB_RGB_COLORS), 1);
    EXPECT_EQ(s.At(1, 1), 0u);
    EXPECT_EQ(s.At(1, 0), kPixelWhite);
}

TEST(DibSection, RefusesBadFormatsAndSizes)
{
    auto info = dibsectiontest::MakeInfo(4, 4, 7);
    EXPECT_EQ(CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, nullptr, nullptr, 0), nullptr);
    info = dibsectiontest::MakeInfo(4, 4, 8, BI_RLE8);
    EXPECT_EQ(CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, nullptr, nullptr, 0), nullptr);
    // Width times height times four bytes is far beyond 32 bits, so a size computed without an
    // overflow check could wrap to a small allocation. The non-null start value of pBits shows
    // that the failing call resets it.
    info = dibsectiontest::MakeInfo(0x7FFFFFFF, 0x7FFFFFFF, 32);
    void* pBits = reinterpret_cast<void*>(1);
    EXPECT_EQ(CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &pBits, nullptr, 0), nullptr);
    EXPECT_EQ(pBits, nullptr);
    EXPECT_EQ(CreateBitmap(0, 4, 1, 1, nullptr), nullptr);
}

TEST(DibSection, CompatibleBitmapsAreThirtyTwoBitAndMonoForAFreshMemoryDC)
{
    HDC hScreen = CreateDC(u"DISPLAY", nullptr, nullptr, nullptr);
    HBITMAP hColour = CreateCompatibleBitmap(hScreen, 4, 4);
    BITMAP bm{};
    ASSERT_EQ(GetObject(hColour, sizeof(bm), &bm), int(sizeof(BITMAP)));
    EXPECT_EQ(bm.bmBitsPixel, 32);
    EXPECT_EQ(bm.bmBits, nullptr);  // a device bitmap hands out no bits
    HDC hMemory = CreateCompatibleDC(hScreen);
    HBITMAP hMono = CreateCompatibleBitmap(hMemory, 4, 4);  // the 1x1 mono bitmap is selected
    GetObject(hMono, sizeof(bm), &bm);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    DIBSECTION ds{};
    // Asking for a DIBSECTION from a bitmap that is not a DIB section fills only the BITMAP part.
    // The returned size is how a caller tells the two kinds apart.
    EXPECT_EQ(GetObject(hColour, sizeof(ds), &ds), int(sizeof(BITMAP)));
    for (HBITMAP h : {hColour, hMono})
        DeleteObject(h);
    DeleteDC(hMemory);
    DeleteDC(hScreen);
}
