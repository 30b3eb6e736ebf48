// The stretchable fences: the thickness a rectangle gives, the extension pieces' nudges, and
// fences drawn from the font's pieces.

#include "formula/FenceGlyphs.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/gdi/DC.h"
#include "platform/gdi/Dib32.h"

namespace {

TEST(FenceGlyphs, ARectangleShorterThanTheAspectLimitTakesItsLengthOverTheLimit)
{
    // The case of 240 shows where the division stops: 240 / 5.1 would give 47, yet the width of 40
    // is kept. Below the limit the result may be smaller or larger than the width, as with 39 and
    // 43 for a width of 40. A rectangle without extent across the fence gives 0 however long it
    // is.
    static const struct {
        FenceGlyph glyph;
        RECT rc;
        int nThickness;
    } kCases[] = {
        {FenceGlyph::LeftParen, {0, 0, 40, 200}, 39},     // five widths high: 200 / 5.1
        {FenceGlyph::LeftParen, {0, 0, 40, 240}, 40},     // six widths high keeps its width
        {FenceGlyph::RightBracket, {0, 0, 40, 220}, 43},  // 5.5 widths: wider than the rectangle
        {FenceGlyph::LeftBrace, {0, 0, 40, 280}, 39},     // braces: 7.1
        {FenceGlyph::RightBrace, {0, 0, 40, 320}, 40},
        {FenceGlyph::OverBrace, {0, 0, 300, 45}, 42},     // horizontal: the length over 7.1
        {FenceGlyph::UnderBrace, {0, 0, 400, 45}, 45},
        {FenceGlyph::LeftParen, {10, 0, 10, 300}, 0},     // no width
        {FenceGlyph::UnderBrace, {0, 10, 300, 10}, 0},    // no height
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.glyph) << " " << c.rc.right << "x" << c.rc.bottom);
        EXPECT_EQ(FenceGlyphThickness(c.glyph, c.rc), c.nThickness);
    }
}

TEST(FenceGlyphs, ALeftParenthesisInFortyByTwoHundredPixelsTakesAFont66High)
{
    // The two functions form a chain, from rectangle to thickness to font height. A thickness of 0
    // carries through as height 0, so an empty rectangle asks for no font.
    const int nThickness = FenceGlyphThickness(FenceGlyph::LeftParen, RECT{0, 0, 40, 200});
    EXPECT_EQ(nThickness, 39);
    EXPECT_EQ(FenceGlyphFontHeight(nThickness), 66);
    EXPECT_EQ(FenceGlyphFontHeight(45), 76);
    EXPECT_EQ(FenceGlyphFontHeight(0), 0);
}

TEST(FenceGlyphs, BracesMoveTheirExtensionPiecesByTheirTables)
{
    // The nudge does not follow the thickness steadily: horizontal braces give -1 at 131, 0 at 132
    // and -1 again at 133, so it has to be looked up. Upright and horizontal braces differ too: 45
    // gives 1 for a left brace and 0 for an over brace. The parenthesis case has no nudge.
    static const struct {
        FenceGlyph glyph;
        int nThickness;
        int nNudge;
    } kCases[] = {
        {FenceGlyph::LeftBrace, 45, 1},   {FenceGlyph::RightBrace, 20, 1}, {FenceGlyph::LeftBrace, 19, -1},
        {FenceGlyph::RightBrace, 31, -1}, {FenceGlyph::LeftBrace, 30, 0},  {FenceGlyph::OverBrace, 45, 0},
        {FenceGlyph::UnderBrace, 130, -1}, {FenceGlyph::OverBrace, 131, -1}, {FenceGlyph::OverBrace, 132, 0},
        {FenceGlyph::UnderBrace, 133, -1}, {FenceGlyph::UnderBrace, 142, -1}, {FenceGlyph::UnderBrace, 255, 0},
        {FenceGlyph::LeftParen, 45, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.glyph) << " " << c.nThickness);
        EXPECT_EQ(FenceExtensionNudge(c.glyph, c.nThickness), c.nNudge);
    }
}

TEST(FenceGlyphs, EveryFenceDrawsInsideItsRowInTheColourAndLeavesTheTextColour)
{
    static const FenceGlyph kGlyphs[] = {FenceGlyph::LeftParen,  FenceGlyph::RightParen, FenceGlyph::LeftBracket,
                                         FenceGlyph::RightBracket, FenceGlyph::LeftBrace, FenceGlyph::RightBrace};
    for (FenceGlyph glyph : kGlyphs) {
        SCOPED_TRACE(static_cast<int>(glyph));
        DWORD* pBits = nullptr;
        HBITMAP hBitmap = lumora::gdi::CreateDib32(120, 400, &pBits);
        CDC dc;
        dc.Attach(::CreateCompatibleDC(nullptr));
        // A new memory DC holds a one-pixel bitmap, so the real one is selected before filling.
        // The old handle is kept because a bitmap must be deselected before it can be deleted.
        HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), hBitmap);
        dc.FillSolidRect(0, 0, 120, 400, RGB(255, 255, 255));
        // Blue differs from the red passed to the draw call, so a text colour left changed would
        // show up afterwards.
        dc.SetTextColor(RGB(0, 0, 255));
        DrawFenceGlyph(glyph, RECT{40, 50, 80, 350}, &dc, RGB(200, 0, 0));
        EXPECT_EQ(dc.GetTextColor(), RGB(0, 0, 255));
        // Ink reaches from near the top of the rectangle to near its bottom.
        int nTop = 400, nBottom = -1;
        for (int y = 0; y < 400; ++y)
            for (int x = 0; x < 120; ++x) {
                const COLORREF cr = dc.GetPixel(x, y);
                // White has equal red and green, and the full ink differs by 200. A smoothed edge
                // pixel therefore counts once the ink covers a little over 30 percent of it.
                if (GetRValue(cr) > GetGValue(cr) + 60) {
                    nTop = std::min(nTop, y);
                    nBottom = std::max(nBottom, y);
                }
            }
        // The starting values 400 and -1 make a blank bitmap fail these checks. Ink has to begin
        // above row 90 and end between rows 311 and 360, which leaves some room for the blank
        // space within a glyph.
        EXPECT_LT(nTop, 50 + 40);
        EXPECT_GT(nBottom, 350 - 40);
        EXPECT_LE(nBottom, 350 + 10);
        ::SelectObject(dc.GetSafeHdc(), hOld);
        ::DeleteDC(dc.Detach());
        ::DeleteObject(hBitmap);
    }
}

} // namespace
