/*
 * Checks the character widths a font record reports against what the drawing layer gives for the
 * same logical font. MakeFont builds a record, GetLogFont turns it into a LOGFONTW, and
 * DeviceWidth measures that on a screen context as the reference value. Between the two sits a
 * width cache made of character ranges: SplitGlyphRange leaves some blocks out of it, and
 * characters without an entry take a default width. The tests follow both paths, and also the
 * special handling of control characters and the Symbol face.
 */
#include "text/FontInfo.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/gdi/DC.h"
#include "platform/gdi/FontEngine.h"
#include "platform/gdi/Gdi.h"
#include "text/tests/TextTestSupport.h"

namespace font_widths_test {

using RANGE = CFontInfo::CFontWidths::RANGE;

CFontInfo MakeFont(LPCWSTR pszFace, int nHeight, DWORD dwStyle = 0)
{
    CFontInfo font;
    font.InitFont(pszFace, 0, nHeight, 0, 0, 0, 0, dwStyle, 0);
    return font;
}

// The advance the drawing layer gives a character in a logical font, measured on the screen.
int DeviceWidth(const LOGFONTW& lf, UINT ch)
{
    CDC dc;
    EXPECT_TRUE(dc.CreateDC(u"DISPLAY", nullptr, nullptr, nullptr));
    CFont font;
    EXPECT_TRUE(font.CreateFontIndirect(&lf));
    // The previous font is kept and selected back before the function ends, because a GDI font
    // must not be destroyed while a context still has it selected.
    CFont* pOld = dc.SelectObject(&font);
    int nWidth = 0;
    dc.GetCharWidth32(ch, ch, &nWidth);
    dc.SelectObject(pOld);
    return nWidth;
}


TEST(FontWidths, SplitGlyphRangeLeavesTheUncachedBlocksOut)
{
    struct SplitCase {
        UINT nFirst;
        UINT nEnd;
        std::vector<std::pair<UINT, UINT>> arrPieces;
    };
    // Ranges are half open, and an end of 0 stands for 0x10000, which a 16-bit value cannot hold.
    // The first and last character of a left-out block stay in: 0x1100..0x1200 gives 0x1100 and
    // 0x11FF alone, while 0x4E00..0x9FA6 lies wholly inside a block and gives nothing.
    const SplitCase cases[] = {
        {0, 0x10000,
         {{0x0000, 0x0001}, {0x001F, 0x1101}, {0x11FF, 0x3201}, {0x9FFF, 0xAC01}, {0xD7AF, 0xF901}, {0xFAFF, 0x10000}}},
        {0x20, 0x7F, {{0x20, 0x7F}}},
        {0x4E00, 0x9FA6, {}},
        {0x3000, 0x3100, {{0x3000, 0x3100}}},
        {0xFF00, 0, {{0xFF00, 0x10000}}},
        {0x1100, 0x1200, {{0x1100, 0x1101}, {0x11FF, 0x1200}}},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.nFirst << ".." << c.nEnd);
        std::vector<RANGE> pieces;
        SplitGlyphRange(c.nFirst, c.nEnd, pieces);
        ASSERT_EQ(pieces.size(), c.arrPieces.size());
        for (size_t i = 0; i < pieces.size(); ++i) {
            EXPECT_EQ(pieces[i].nFirst, c.arrPieces[i].first);
            EXPECT_EQ(pieces[i].nEnd, c.arrPieces[i].second);
            EXPECT_EQ(pieces[i].dwFlags, 0u);
        }
    }
}

TEST(FontWidths, IdeographsAndUncoveredCharactersMeasureAsTheIdeographicSpace)
{
    CString strFallback;
    ASSERT_TRUE(strFallback.LoadString(kFallbackFaceStringId));
    CFontInfo font = MakeFont(strFallback, -200);
    CFontInfo::CFontWidths* pWidths = font.GetWidths();
    ASSERT_NE(pWidths, nullptr);
    ASSERT_GT(pWidths->GetRangeCount(), 0);
    const int nDefault = pWidths->GetDefaultWidth();
    ASSERT_GT(nDefault, 0);

    LOGFONTW lf;
    font.GetLogFont(&lf, nullptr);
    EXPECT_EQ(nDefault, DeviceWidth(lf, 0x3000));
    EXPECT_EQ(font.GetCharWidth(0x4E2D, 0), nDefault) << "中";
    // 0xAC00 itself is the kept edge of its block, hence the + 1.
    EXPECT_EQ(font.GetCharWidth(0xAC00 + 1, 0), nDefault) << "a Hangul syllable is never cached";

    // A character outside every cached range of the face.
    UINT chUncovered = 0;
    // Which characters a face lacks depends on the face, so one is searched for. The search ends
    // below 0x1100 to stay clear of the blocks that are left out for any face.
    for (UINT ch = 0x0100; ch < 0x1100 && chUncovered == 0; ++ch) {
        if (pWidths->IndexOf(ch) < 0)
            chUncovered = ch;
    }
    ASSERT_NE(chUncovered, 0u);
    EXPECT_EQ(font.GetCharWidth(static_cast<WCHAR>(chUncovered), 0), nDefault);
}

TEST(FontWidths, ControlCharactersMeasureLikeX)
{
    CFontInfo font = MakeFont(u"Arial", -200);
    // The tab, the carriage return and 0x0001 have no useful glyph width, so X supplies one for
    // them.
    const int nX = font.GetCharWidth(u'X', 0);
    ASSERT_GT(nX, 0);
    for (WCHAR ch : {WCHAR(0x0009), WCHAR(0x000D), WCHAR(0x0001)}) {
        SCOPED_TRACE(static_cast<int>(ch));
        EXPECT_EQ(font.GetCharWidth(ch, 0), nX);
    }
}

TEST(FontWidths, CoveredCharactersTakeTheDrawingLayersAdvancePlusSpacing)
{
    CFontInfo font = MakeFont(u"Times New Roman", -300);
    LOGFONTW lf;
    font.GetLogFont(&lf, nullptr);
    for (WCHAR ch : {u'a', u'W', u'1', WCHAR(0x00E9)}) {
        SCOPED_TRACE(static_cast<int>(ch));
        EXPECT_EQ(font.GetCharWidth(ch, 0), DeviceWidth(lf, ch));
    }
    CFontInfo spaced = MakeFont(u"Times New Roman", -300);
    spaced.SetSpacing(-7);
    // The spacing is added unscaled after the lookup. lf comes from the font without spacing,
    // which is valid here because face and height are the same.
    EXPECT_EQ(spaced.GetCharWidth(u'a', 0), DeviceWidth(lf, u'a') - 7);

    int arrWidths[3] = {};
    const WCHAR text[] = u"a\tb";
    EXPECT_TRUE(font.GetCharWidths(text, 3, arrWidths));
    EXPECT_EQ(arrWidths[1], font.GetCharWidth(u'X', 0));
}

TEST(FontWidths, MeasuringAgainDoesNotReachTheFontEngine)
{
    CFontInfo font = MakeFont(u"Courier New", -250);
    const WCHAR text[] = u"Measure me: 0123456789 àéîõü";
    // The terminator is part of the array size and is not measured.
    const int nCount = static_cast<int>(std::size(text)) - 1;
    std::vector<int> arrFirst(static_cast<size_t>(nCount));
    font.GetCharWidths(text, nCount, arrFirst.data());
    // The count is taken after the first pass, which may load glyphs; the ten passes after it must
    // be answered from the cache.
    const std::uint64_t nLoads = CFontEngine::Instance().GetGlyphLoadCount();
    std::vector<int> arrAgain(static_cast<size_t>(nCount));
    for (int i = 0; i < 10; ++i)
        font.GetCharWidths(text, nCount, arrAgain.data());
    EXPECT_EQ(CFontEngine::Instance().GetGlyphLoadCount(), nLoads);
    EXPECT_EQ(arrAgain, arrFirst);
}

TEST(FontWidths, SymbolIsATenthWiderAndNeverItalic)
{
    CFontInfo font = MakeFont(u"Symbol", -400, /*italic kind 1*/ 0x2);
    LOGFONTW lf;
    font.GetLogFont(&lf, nullptr);
    // Italic is cleared so that the reference is the upright glyph, which the record uses despite
    // its italic style.
    lf.lfItalic = 0;
    const int nReported = DeviceWidth(lf, u'a');
    ASSERT_GT(nReported, 0);
    // Integer arithmetic, multiplied first: a reported 251 gives 2761 / 10 = 276.
    EXPECT_EQ(font.GetCharWidth(u'a', 0), nReported * 11 / 10);

    CFontInfo upright = MakeFont(u"Symbol", -400);
    EXPECT_EQ(font.GetCharWidth(u'W', 0), upright.GetCharWidth(u'W', 0));
    EXPECT_EQ(font.GetLineHeight(), upright.GetLineHeight());
}

TEST(FontWidths, ABCWidthsOfControlAndUncachedCharacters)
{
    CFontInfo font = MakeFont(u"Arial", -200);
    CFontInfo::CFontWidths* pWidths = font.GetWidths();
    ABC abc = {};
    font.GetCharABC(&abc, 0x4E2D);
    EXPECT_EQ(abc.abcA, 0);
    EXPECT_EQ(abc.abcC, 0);
    // The whole default advance sits in the B part, with A and C at zero.
    EXPECT_EQ(abc.abcB, pWidths->GetDefaultABC().abcB);
    font.GetCharABC(&abc, 0x0009);
    EXPECT_EQ(abc.abcA, 0);
    // Control characters take the entry at index 0 as their B part.
    EXPECT_EQ(static_cast<int>(abc.abcB), pWidths->GetWidthAt(0));
}

TEST(FontWidths, AMetricsIndexOutsideTheTableThrows)
{
    bool bThrown = false;
    try {
        // Valid indexes end at GetSize() - 1, so this is the first one outside.
        CFontMetricsTable::Instance().GetWidths(CFontMetricsTable::Instance().GetSize());
    } catch (CInvalidArgException* e) {
        bThrown = true;
        // The exception arrives as a pointer, and the handler has to release it through Delete.
        e->Delete();
    }
    EXPECT_TRUE(bThrown);
}

} // namespace font_widths_test
