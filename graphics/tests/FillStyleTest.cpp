/*
 * Builds a small BMP file in memory, registers it as a bitmap resource and fills a surface with
 * brushes made from style records. The pixels read back show whether a brush came from the bitmap
 * or from the record's own type and colour. The closing cases are records from which no brush can
 * be made.
 */
#include "graphics/FillStyle.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "mathkit/tests/StyledTestSurface.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/GdiObject.h"

namespace fill_style_test {

constexpr UINT kCheckerBitmapId = 29901;

// Writes the low nSize bytes of dw, lowest first, as BMP headers store numbers: 54 in four bytes
// becomes 36 00 00 00 in hex. The vector must already reach nAt + nSize.
void PutWord(std::vector<BYTE>& bytes, size_t nAt, DWORD dw, int nSize)
{
    for (int i = 0; i < nSize; ++i)
        bytes[nAt + i] = static_cast<BYTE>(dw >> (8 * i));
}

// An 8 x 8 24-bit BMP file: red where x + y is even, blue elsewhere.
const std::vector<BYTE>& CheckerBmp()
{
    static const std::vector<BYTE> bytes = [] {
        // Eight pixels of three bytes give 24-byte rows, already a multiple of four, so no row
        // padding is needed.
        std::vector<BYTE> b(54 + 8 * 8 * 3);
        b[0] = 'B';
        b[1] = 'M';
        PutWord(b, 2, static_cast<DWORD>(b.size()), 4);
        PutWord(b, 10, 54, 4);
        PutWord(b, 14, 40, 4);
        PutWord(b, 18, 8, 4);
        PutWord(b, 22, 8, 4);
        PutWord(b, 26, 1, 2);
        PutWord(b, 28, 24, 2);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                BYTE* p = &b[54 + (y * 8 + x) * 3];  // blue, green, red
                const bool bRed = (x + 7 - y) % 2 == 0;  // rows are stored bottom up
                p[0] = bRed ? 0 : 255;
                p[2] = bRed ? 255 : 0;
            }
        }
        return b;
    }();
    return bytes;
}

} // namespace fill_style_test

TEST(FillStyle, AStyleBrushIsAPatternFromItsBitmapOrTheRecordsOwnBrush)
{
    const std::vector<BYTE>& bmp = fill_style_test::CheckerBmp();
    static const BitmapResourceEntry kEntry[] = {{fill_style_test::kCheckerBitmapId, bmp.data(), bmp.size()}};
    LumoraRegisterBitmaps(kEntry, 1);

    CStyledSurface surface(8, 8);
    const RECT rc = {0, 0, 8, 8};
    // The value is 0x174CD, the id with a bit set above its low word, and the bitmap must still be
    // found. The checker has no green, so a green pixel would mean the colour was used instead.
    SFillStyle pattern(kFillSolid, 0x00FF00, 0x10000 | fill_style_test::kCheckerBitmapId, -1);
    pattern.bPattern = 1;
    CBrush brush;
    ASSERT_TRUE(CreateStyleBrush(brush, pattern));
    surface.DC()->FillRect(&rc, &brush);
    EXPECT_EQ(surface.At(0, 0), 0xFF0000u);
    EXPECT_EQ(surface.At(1, 0), 0x0000FFu);
    EXPECT_EQ(surface.At(1, 1), 0xFF0000u);

    CBrush solid;
    ASSERT_TRUE(CreateStyleBrush(solid, SFillStyle(kFillSolid, RGB(0, 255, 0), 0, -1)));
    surface.DC()->FillRect(&rc, &solid);
    EXPECT_EQ(surface.At(3, 3), 0x00FF00u);

    SFillStyle missing = pattern;
    missing.nValue = 29999;
    CBrush none;
    EXPECT_FALSE(CreateStyleBrush(none, missing));

    // A stored record naming a brush style whose value is a pointer or a handle makes none.
    for (DWORD nType : {3u, 5u, 6u, 0xFFFFFFFFu}) {
        CBrush stray;
        EXPECT_FALSE(CreateStyleBrush(stray, SFillStyle(nType, 0, 0x1234, -1))) << nType;
    }
}
