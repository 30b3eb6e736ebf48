/*
 * Draws formatting marks, accents, paragraph marks and a marker glyph onto small test surfaces and
 * judges the result by the pixels left behind. Ink is either counted as non-white pixels in a
 * range of columns, or two whole surfaces are compared with each other. Each test builds its own
 * surfaces, so ink from one test cannot reach another.
 */
#include "slides/TextMarks.h"

#include <gtest/gtest.h>

#include "platform/gdi/FontTypes.h"
#include "platform/gdi/GdiObject.h"
#include "text/TextDocSite.h"
#include "view/tests/ViewTestSurface.h"

namespace text_marks_test {

using view_test::CTestSurface;

constexpr DWORD kWhite = 0xFFFFFF;

LOGFONTW TestFont(LONG lHeight)
{
    LOGFONTW lf{};
    lf.lfHeight = lHeight;
    // The array's size includes the terminating zero, so the loop copies 16 units and ends the
    // face name itself.
    const char16_t kFace[] = u"Times New Roman";
    for (size_t i = 0; i < sizeof(kFace) / sizeof(kFace[0]); ++i)
        lf.lfFaceName[i] = kFace[i];
    return lf;
}

// A surface with a 20-pixel font selected.
class CMarkSurface : public CTestSurface {
public:
    CMarkSurface() : CTestSurface(200, 60)
    {
        const LOGFONTW lf = TestFont(-20);
        m_font.CreateFontIndirect(&lf);
        DC()->SelectObject(&m_font);
    }
    // Counts all 60 rows of columns x0 up to but not including x1, so neighbouring ranges never
    // share a pixel.
    int CountInk(int x0, int x1) const
    {
        int n = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = x0; x < x1; ++x)
                n += At(x, y) != kWhite ? 1 : 0;
        return n;
    }

private:
    CFont m_font;
};

TEST(TextMarks, FormattingMarksShowOnlySpacesAndControlCharacters)
{
    // Starting at x = 10, these advances give the cells 10-22, 22-34, 34-46 and 46-58, the limits
    // counted below.
    const int kAdvances[] = {12, 12, 12, 12};
    CMarkSurface plain;
    // The result is 1 although nothing is drawn, so it is no count of marks.
    EXPECT_EQ(DrawFormattingMarks(plain.DC(), 10, 10, u"abcd", 4, kAdvances), 1);
    EXPECT_EQ(plain.CountInk(0, 200), 0);

    CMarkSurface spaced;
    const COLORREF oldText = spaced.DC()->GetTextColor();
    const int nOldMode = spaced.DC()->GetBkMode();
    DrawFormattingMarks(spaced.DC(), 10, 10, u"a b\r", 4, kAdvances);
    EXPECT_EQ(spaced.CountInk(10, 22), 0);         // 'a'
    EXPECT_GT(spaced.CountInk(22, 34), 0);         // the space, clipped to its own cell
    EXPECT_EQ(spaced.CountInk(34, 46), 0);         // 'b'
    EXPECT_GT(spaced.CountInk(46, 200), 0);        // the carriage return
    EXPECT_EQ(spaced.DC()->GetTextColor(), oldText);
    EXPECT_EQ(spaced.DC()->GetBkMode(), nOldMode);
    // Grey ink, smoothed towards the white page at its edges.
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 200; ++x) {
            const DWORD v = spaced.At(x, y);
            const DWORD r = (v >> 16) & 0xFF;
            ASSERT_TRUE(r == (v & 0xFF) && r == ((v >> 8) & 0xFF) && r >= 0x80) << x << "," << y;
        }
}

TEST(TextMarks, AccentKindsOutsideTheTableDrawATilde)
{
    const RECT rcBox{40, 30, 60, 55};
    CMarkSurface tilde;
    // 200 is itself outside the table; its tilde is the reference for the other kinds.
    DrawAccentMark(tilde.DC(), 200, &rcBox, TestFont(-20));
    // Without ink here the comparisons below would pass on blank pages.
    ASSERT_GT(tilde.CountInk(0, 200), 0);
    for (UINT nKind : {0u, 1u, 0x300u + 14u}) {
        SCOPED_TRACE(nKind);
        CMarkSurface other;
        EXPECT_EQ(DrawAccentMark(other.DC(), nKind, &rcBox, TestFont(-20)), 1);
        EXPECT_EQ(other.Pixels(), tilde.Pixels());
    }
    // Only the low byte names the accent.
    CMarkSurface caron;
    CMarkSurface caronHigh;
    DrawAccentMark(caron.DC(), 9, &rcBox, TestFont(-20));
    DrawAccentMark(caronHigh.DC(), 0x109, &rcBox, TestFont(-20));
    EXPECT_EQ(caron.Pixels(), caronHigh.Pixels());
    EXPECT_NE(caron.Pixels(), tilde.Pixels());
}

TEST(TextMarks, TextsDrawTheirParagraphMarksThroughThePainter)
{
    // Stops the test at once if no painter is installed.
    ASSERT_NE(GetTextMarkPainter(), nullptr);
    CMarkSurface hidden;
    GetTextViewSite()->DrawMark(hidden.DC(), 20, 10, 0x000D, kFormattingMarkColor, FALSE);
    EXPECT_EQ(hidden.CountInk(0, 200), 0);
    CMarkSurface shown;
    GetTextViewSite()->DrawMark(shown.DC(), 20, 10, 0x000D, kFormattingMarkColor, TRUE);
    EXPECT_GT(shown.CountInk(20, 60), 0);
    EXPECT_EQ(shown.CountInk(0, 20), 0);
}

TEST(TextMarks, MarkerGlyphIsTransparentWhereWhite)
{
    CTestSurface surface(20, 20);
    // A page that is not white, so a white pixel painted by the glyph would show up.
    surface.Fill(0x3366CC);
    const POINT pt{4, 4};
    DrawMarkerGlyph(surface.DC(), &pt);
    EXPECT_EQ(surface.At(4, 4), 0x000000u);        // the flag's black
    EXPECT_EQ(surface.At(4 + 7, 4), 0x3366CCu);    // white stays the page
    EXPECT_EQ(surface.At(4 + 8, 4), 0x3366CCu);    // outside the image
}

} // namespace text_marks_test
