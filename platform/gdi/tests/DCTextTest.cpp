// Text output and metrics through a DC.

#include <gtest/gtest.h>

#include "platform/gdi/DC.h"
#include "platform/gdi/tests/GdiTestSurface.h"

namespace dctexttest {

// Checks text measuring and drawing through a DC by comparing extents with each other and by
// looking at which pixels changed, so no font's exact widths are written down. Each test makes a
// font, selects it, and selects the stock font again before deleting its own, because a selected
// object is not freed until it is replaced. The heights passed are negative, which asks for a
// character height rather than a cell height. A second helper finds the box around all pixels that
// differ from the background.
HFONT MakeFont(const char16_t* pszFace, int nHeight, BYTE nQuality = DEFAULT_QUALITY)
{
    return CreateFontW(nHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, nQuality, 0, pszFace);
}

RECT InkBounds(const CTestSurface& s, int nWidth, int nHeight, DWORD dwBackground)
{
    // Starts inside out so that the first differing pixel sets all four sides; with no ink, left
    // stays greater than right. Right and bottom are exclusive: a lone pixel at (3, 4) gives 3, 4,
    // 4, 5.
    RECT rc{nWidth, nHeight, -1, -1};
    for (int y = 0; y < nHeight; ++y)
        for (int x = 0; x < nWidth; ++x)
            if (s.At(x, y) != dwBackground) {
                rc.left = std::min<LONG>(rc.left, x);
                rc.top = std::min<LONG>(rc.top, y);
                rc.right = std::max<LONG>(rc.right, x + 1);
                rc.bottom = std::max<LONG>(rc.bottom, y + 1);
            }
    return rc;
}

}  // namespace dctexttest

TEST(DCText, ChineseExtentIsTwoEqualAdvancesAndTheCellHeight)
{
    CTestSurface s(4, 4);
    HFONT hFont = dctexttest::MakeFont(u"宋体", -16);
    SelectObject(s.DC(), hFont);
    SIZE one{}, two{};
    ASSERT_TRUE(GetTextExtentPoint32W(s.DC(), u"汉", 1, &one));
    ASSERT_TRUE(GetTextExtentPoint32W(s.DC(), u"汉字", 2, &two));
    // Without this, a font that measured everything as 0 would pass the doubling check.
    EXPECT_GT(one.cx, 0);
    EXPECT_EQ(two.cx, 2 * one.cx);
    TEXTMETRICW tm{};
    ASSERT_TRUE(GetTextMetricsW(s.DC(), &tm));
    EXPECT_EQ(two.cy, tm.tmAscent + tm.tmDescent);
    INT nWidth = 0;
    // First and last are the same character, so a single INT is enough room for the result.
    ASSERT_TRUE(GetCharWidth32W(s.DC(), u'字', u'字', &nWidth));
    EXPECT_EQ(nWidth, one.cx);
    EXPECT_FALSE(GetCharWidth32W(s.DC(), u'汉', u'字', &nWidth));  // last before first
    // Character extra is added to each advance.
    SetTextCharacterExtra(s.DC(), 3);
    SIZE extra{};
    GetTextExtentPoint32W(s.DC(), u"汉字", 2, &extra);
    // Two characters with 3 extra each, the last one included: 2 * 3 = 6.
    EXPECT_EQ(extra.cx, two.cx + 6);
    SelectObject(s.DC(), GetStockObject(SYSTEM_FONT));
    DeleteObject(hFont);
}

TEST(DCText, TextOutDrawsInTheTextColourBelowTheTopAlignedPoint)
{
    CTestSurface s(80, 40);
    HFONT hFont = dctexttest::MakeFont(u"Arial", -20, NONANTIALIASED_QUALITY);
    SelectObject(s.DC(), hFont);
    SetBkMode(s.DC(), TRANSPARENT);
    SetTextColor(s.DC(), RGB(255, 0, 0));
    ASSERT_TRUE(TextOutW(s.DC(), 10, 5, u"HI", 2));
    const RECT rc = dctexttest::InkBounds(s, 80, 40, kPixelWhite);
    EXPECT_GE(rc.left, 10);
    EXPECT_GE(rc.top, 5);
    EXPECT_GT(s.Count(0xFF0000), 20);  // aliased glyphs: the text colour and nothing between
    // Every one of the 3200 pixels is either red or white, so a single blended edge pixel would
    // break the sum.
    EXPECT_EQ(s.Count(0xFF0000) + s.Count(kPixelWhite), 80 * 40);
    // Baseline alignment puts the same text above the point.
    s.Fill(kPixelWhite);
    SetTextAlign(s.DC(), TA_BASELINE | TA_LEFT);
    TextOutW(s.DC(), 10, 30, u"HI", 2);
    const RECT rcBase = dctexttest::InkBounds(s, 80, 40, kPixelWhite);
    EXPECT_EQ(rcBase.bottom, 30);
    SelectObject(s.DC(), GetStockObject(SYSTEM_FONT));
    DeleteObject(hFont);
}

TEST(DCText, ExtTextOutOpaqueFillsAndClipsToTheRectangle)
{
    CTestSurface s(40, 20);
    HFONT hFont = dctexttest::MakeFont(u"Arial", -16);
    SelectObject(s.DC(), hFont);
    SetBkColor(s.DC(), RGB(0, 0, 255));
    const RECT rc{0, 0, 12, 20};
    ASSERT_TRUE(ExtTextOutW(s.DC(), 2, 2, ETO_OPAQUE | ETO_CLIPPED, &rc, u"WWWW", 4, nullptr));
    // This pixel lies left of the text's start at x = 2, so its blue comes from the opaque fill
    // and not from the text background.
    EXPECT_EQ(s.At(0, 19), 0x0000FFu);
    for (int y = 0; y < 20; ++y)
        for (int x = 12; x < 40; ++x)
            ASSERT_EQ(s.At(x, y), kPixelWhite) << x << "," << y;
    // With a widths array each character starts where the array says.
    s.Fill(kPixelWhite);
    SetBkMode(s.DC(), TRANSPARENT);
    INT arrDx[2] = {25, 25};
    ExtTextOutW(s.DC(), 0, 0, 0, nullptr, u"II", 2, arrDx);
    const RECT rcInk = dctexttest::InkBounds(s, 40, 20, kPixelWhite);
    EXPECT_GE(rcInk.right, 26);
    SelectObject(s.DC(), GetStockObject(SYSTEM_FONT));
    DeleteObject(hFont);
}

TEST(DCText, DrawTextCalcRectMeasuresLinesAndUpdateCPMovesThePosition)
{
    CTestSurface s(200, 100);
    CDC* pDC = CDC::FromHandle(s.DC());
    HFONT hFont = dctexttest::MakeFont(u"Arial", -14);
    SelectObject(s.DC(), hFont);
    TEXTMETRICW tm{};
    pDC->GetTextMetrics(&tm);
    RECT rc{0, 0, 200, 0};
    // The -1 means the text is zero-terminated. The \r\n pair counts as one break, giving three
    // lines, and the rectangle shrinks from 200 to the widest of them.
    const int nHeight = pDC->DrawText(u"one\r\ntwo\nthree", -1, &rc, DT_CALCRECT);
    EXPECT_EQ(nHeight, 3 * tm.tmHeight);
    EXPECT_EQ(rc.bottom, 3 * tm.tmHeight);
    EXPECT_EQ(rc.right, pDC->GetTextExtent(u"three", 5).cx);
    RECT rcPrefix{0, 0, 200, 0};
    pDC->DrawText(u"&&a&b", -1, &rcPrefix, DT_CALCRECT | DT_SINGLELINE);
    // The doubled ampersand measures as one and the single one only marks the b, so the width is
    // that of "&ab".
    EXPECT_EQ(rcPrefix.right, pDC->GetTextExtent(u"&ab", 3).cx);
    SetTextAlign(s.DC(), TA_UPDATECP);
    MoveToEx(s.DC(), 5, 5, nullptr);
    // The 0, 0 is ignored under TA_UPDATECP: the text starts at the current position, x = 5, and
    // moves it on by its own width.
    TextOutW(s.DC(), 0, 0, u"ab", 2);
    POINT pt{};
    GetCurrentPositionEx(s.DC(), &pt);
    EXPECT_EQ(pt.x, 5 + pDC->GetTextExtent(u"ab", 2).cx);
    SelectObject(s.DC(), GetStockObject(SYSTEM_FONT));
    DeleteObject(hFont);
}

TEST(DCText, TextInAnOpenPathAddsOutlinesInsteadOfPixels)
{
    CTestSurface s(60, 40);
    HFONT hFont = dctexttest::MakeFont(u"Arial", -30);
    SelectObject(s.DC(), hFont);
    BeginPath(s.DC());
    TextOutW(s.DC(), 5, 5, u"O", 1);
    EndPath(s.DC());
    EXPECT_EQ(s.Count(kPixelWhite), 60 * 40);
    // With a size of 0 GetPath stores nothing and returns the number of points.
    EXPECT_GT(GetPath(s.DC(), nullptr, nullptr, 0), 8);
    // The DC's default brush is white and would leave no trace on the white surface.
    SelectObject(s.DC(), GetStockObject(BLACK_BRUSH));
    FillPath(s.DC());
    EXPECT_GT(s.Count(kPixelBlack), 50);
    SelectObject(s.DC(), GetStockObject(SYSTEM_FONT));
    DeleteObject(hFont);
}
