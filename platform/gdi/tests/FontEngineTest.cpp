/*
 * Checks that logical font requests turn into the expected installed faces, metrics, glyph masks,
 * outlines and GDI-style buffers. A test builds a LOGFONTW, has the process-wide CFontEngine
 * realize it and queries the returned font; InkOf reduces a mask to its ink box where shape or
 * position matters. Font data is redirected through an environment variable before the first test
 * runs. Since the engine is shared, realized fonts and loaded glyphs carry over between tests.
 * Expected family names and pixel values hold only with those font families installed.
 */
#include "platform/gdi/FontEngine.h"

#include <gtest/gtest.h>

#include "platform/gdi/FontFaceTable.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The per-user font folder lives under the test root, never in the real home folder.
class FontTestEnvironment : public ::testing::Environment {
public:
    // Google Test runs this after main starts and before the first test, so a font folder looked
    // up during a test already sees the redirected path.
    void SetUp() override
    {
        // An unset and an empty root are treated alike: both give /tmp/font-user-data. The final 1
        // passed to setenv replaces a value inherited from the shell.
        const char* pszRoot = std::getenv("LUMORA_TEST_ROOT");
        const std::string strData = std::string(pszRoot && *pszRoot ? pszRoot : "/tmp") + "/font-user-data";
        setenv("XDG_DATA_HOME", strData.c_str(), 1);
    }
};
// Registration happens during static initialization, ahead of RUN_ALL_TESTS. Google Test takes
// ownership of the environment and deletes it, so nothing here may free it; the variable exists
// only to give the call a place to run.
[[maybe_unused]] ::testing::Environment* const g_pFontEnvironment =
    ::testing::AddGlobalTestEnvironment(new FontTestEnvironment);

// Builds a request with everything but face, height and charset left at zero, which means regular
// weight, upright, unrotated and natural width. Tests then change single fields, so a difference
// in the result comes from that field.
LOGFONTW MakeLogFont(std::u16string_view strFace, LONG nHeight)
{
    LOGFONTW lf{};
    lf.lfHeight = nHeight;
    lf.lfCharSet = DEFAULT_CHARSET;
    // Copies at most LF_FACESIZE - 1 units, so the last element keeps its zero from the
    // initializer and the name stays terminated even when a longer one is cut.
    std::copy_n(strFace.begin(), std::min<size_t>(strFace.size(), LF_FACESIZE - 1), lf.lfFaceName);
    return lf;
}

// Shortcut for tests that need only a face and a height. The sign of the height matters: negative
// asks for an em size, positive for a cell height.
RealizedFontPtr Realize(std::u16string_view strFace, LONG nHeight)
{
    return CFontEngine::Instance().Realize(MakeLogFont(strFace, nHeight));
}

// Ink bounds of a mask in pen-relative coordinates.
struct InkBox {
    // Right and bottom are exclusive, so right - left is the ink width. Y grows downwards from the
    // baseline, so ink above it has negative values.
    int left = 0, top = 0, right = 0, bottom = 0;
};
// Scans the whole mask and shifts each inked pixel by the mask's origin, which lets boxes of
// different glyphs be compared around the same pen position.
InkBox InkOf(const GlyphMask& mask)
{
    // Starts inside out so that the first inked pixel sets all four sides. A mask without ink
    // returns these extremes unchanged, so callers pass glyphs known to have ink before
    // subtracting sides.
    InkBox box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (int y = 0; y < mask.m_nHeight; ++y) {
        for (int x = 0; x < mask.m_nWidth; ++x) {
            // Counts pixels from about half coverage up, so the faint fringe of a grey mask does
            // not widen the box.
            if (mask.At(x, y) < 128)
                continue;
            box.left = std::min(box.left, mask.m_nLeft + x);
            // With m_nLeft = 2, a single pixel at x = 3 gives left 5 and right 6, a width of 1.
            box.right = std::max(box.right, mask.m_nLeft + x + 1);
            box.top = std::min(box.top, mask.m_nTop + y);
            box.bottom = std::max(box.bottom, mask.m_nTop + y + 1);
        }
    }
    return box;
}

}  // namespace

TEST(FontEngine, ChineseTextInSongMeasuresTwoEqualAdvancesAndCellHeight)
{
    RealizedFontPtr pFont = Realize(u"宋体", -16);
    const std::u16string str = u"汉字";
    const SIZE size = pFont->GetTextExtent(str.data(), static_cast<int>(str.size()));
    const TEXTMETRICW& tm = pFont->GetTextMetrics();
    EXPECT_EQ(pFont->GetCharWidth(u'汉'), pFont->GetCharWidth(u'字'));
    // The extent has to be the plain sum of the advances: two ideographs of 16 px give the 32
    // checked below.
    EXPECT_EQ(size.cx, 2 * pFont->GetCharWidth(u'汉'));
    EXPECT_EQ(size.cx, 32);  // full-width ideographs at a 16-pixel em
    EXPECT_EQ(size.cy, tm.tmAscent + tm.tmDescent);
    EXPECT_EQ(tm.tmHeight, 16);
    EXPECT_EQ(tm.tmAscent, 14);
    EXPECT_EQ(tm.tmDescent, 2);
    EXPECT_EQ(tm.tmAveCharWidth, 8);
    EXPECT_EQ(tm.tmCharSet, GB2312_CHARSET);
    EXPECT_EQ(pFont->GetFaceName(), u"宋体");
    EXPECT_EQ(pFont->GetFamilyName(), "AR PL UMing CN");
}

TEST(FontEngine, UserFontFolderIsUnderTheUserDataFolder)
{
    // Depends on the environment's SetUp having set XDG_DATA_HOME; getenv would otherwise return
    // null, which std::string cannot take.
    const std::string strFolder = CFontEngine::Instance().GetUserFontFolder();
    EXPECT_EQ(strFolder, std::string(std::getenv("XDG_DATA_HOME")) + "/Lumora/Fonts");
}

TEST(FontEngine, SameLogFontGivesSameObjectAndMeasuringIsCached)
{
    RealizedFontPtr a = Realize(u"Arial", -13);
    RealizedFontPtr b = Realize(u"Arial", -13);
    EXPECT_EQ(a.get(), b.get());
    // The font behind a is still held here, so a separately realized font cannot turn up at the
    // same address by reuse.
    EXPECT_NE(a.get(), Realize(u"Arial", -14).get());

    const std::u16string str = u"Hello, world";
    const SIZE first = a->GetTextExtent(str.data(), static_cast<int>(str.size()));
    // Read after the first measurement, which may load glyphs, and before the second, which must
    // not. Taking it earlier would count the legitimate first loads.
    const std::uint64_t nLoads = CFontEngine::Instance().GetGlyphLoadCount();
    const SIZE again = a->GetTextExtent(str.data(), static_cast<int>(str.size()));
    EXPECT_EQ(CFontEngine::Instance().GetGlyphLoadCount(), nLoads);
    EXPECT_EQ(first.cx, again.cx);
    EXPECT_GT(first.cx, 0);
}

// Realizes each height twice, once per sign. A positive height fixes the whole cell, a negative
// one fixes the em and lets the cell come out as tall as the face needs.
TEST(FontEngine, HeightSignSelectsEmOrCellHeight)
{
    struct HeightCase {
        std::u16string_view face;
        LONG nHeight;
    };
    static const HeightCase kCases[] = {
        {u"Arial", 20}, {u"Times New Roman", 20}, {u"宋体", 20}, {u"黑体", 33}, {u"TVL Math", 17}, {u"Courier New", 9},
    };
    for (const HeightCase& c : kCases) {
        SCOPED_TRACE(std::string(c.face.begin(), c.face.end()) + " " + std::to_string(c.nHeight));
        RealizedFontPtr pCell = Realize(c.face, c.nHeight);
        const TEXTMETRICW& tm = pCell->GetTextMetrics();
        EXPECT_EQ(tm.tmHeight, c.nHeight);
        EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
        // Internal leading is the part of the cell beyond the em, so a 20 px cell with 3 px of
        // leading must report an em of 17.
        EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, pCell->GetEmHeight());

        RealizedFontPtr pEm = Realize(c.face, -c.nHeight);
        EXPECT_EQ(pEm->GetEmHeight(), c.nHeight);
        EXPECT_EQ(pEm->GetTextMetrics().tmAscent + pEm->GetTextMetrics().tmDescent, pEm->GetTextMetrics().tmHeight);
        EXPECT_GE(pEm->GetTextMetrics().tmHeight, c.nHeight);
    }
}

TEST(FontEngine, WesternFacesUseMetricCompatibleFonts)
{
    // Arial at a 16-pixel em: ascent 1854/2048 and descent 434/2048 of the em.
    RealizedFontPtr pArial = Realize(u"Arial", -16);
    EXPECT_EQ(pArial->GetFamilyName(), "Liberation Sans");
    EXPECT_NE(pArial->GetFilePath().find("liberation2"), std::string::npos);
    // 1854 * 16 / 2048 is 14.48 and rounds to 14; the descent, 434 * 16 / 2048 = 3.39, rounds to
    // 3.
    EXPECT_EQ(pArial->GetTextMetrics().tmAscent, 14);
    EXPECT_EQ(pArial->GetTextMetrics().tmDescent, 3);
    EXPECT_EQ(Realize(u"times new roman", -16)->GetFamilyName(), "Liberation Serif");
    // The lookup ignores case, yet the reported face name has the canonical spelling rather than
    // the one asked for.
    EXPECT_EQ(Realize(u"times new roman", -16)->GetFaceName(), u"Times New Roman");
    EXPECT_EQ(Realize(u"Courier New", -16)->GetFamilyName(), "Liberation Mono");
    // The narrowest and widest letters share an advance only if the substitute is fixed-pitch too.
    EXPECT_EQ(Realize(u"Courier New", -16)->GetCharWidth('i'), Realize(u"Courier New", -16)->GetCharWidth('W'));
    EXPECT_EQ(Realize(u"楷体_GB2312", -16)->GetFamilyName(), "AR PL UKai CN");
    EXPECT_EQ(Realize(u"微软雅黑", -16)->GetFamilyName(), "WenQuanYi Micro Hei");
}

// With an unknown name the charset decides first: GB2312 leads to the Song face. For ANSI text the
// family bits are set as well, and FF_ROMAN yields the serif face.
TEST(FontEngine, UnknownFaceFallsBackByCharset)
{
    LOGFONTW lf = MakeLogFont(u"No Such Face 123", -16);
    lf.lfCharSet = GB2312_CHARSET;
    EXPECT_EQ(CFontEngine::Instance().Realize(lf)->GetFaceName(), u"宋体");
    lf.lfCharSet = ANSI_CHARSET;
    lf.lfPitchAndFamily = FF_ROMAN;
    EXPECT_EQ(CFontEngine::Instance().Realize(lf)->GetFaceName(), u"Times New Roman");
}

TEST(FontEngine, BoldAndItalicPickStyledFacesOrSimulate)
{
    LOGFONTW lf = MakeLogFont(u"Arial", -16);
    RealizedFontPtr pRegular = CFontEngine::Instance().Realize(lf);
    lf.lfWeight = FW_BOLD;
    RealizedFontPtr pBold = CFontEngine::Instance().Realize(lf);
    // A different file shows that a real bold face was chosen, not a thickened regular one.
    EXPECT_NE(pBold->GetFilePath(), pRegular->GetFilePath());
    EXPECT_EQ(pBold->GetTextMetrics().tmWeight, FW_BOLD);

    // The Song face has no bold file: emboldening widens each advance by a pixel.
    LOGFONTW lfSong = MakeLogFont(u"宋体", -16);
    const int nNormal = CFontEngine::Instance().Realize(lfSong)->GetCharWidth(u'汉');
    lfSong.lfWeight = FW_BOLD;
    RealizedFontPtr pSongBold = CFontEngine::Instance().Realize(lfSong);
    EXPECT_EQ(pSongBold->GetCharWidth(u'汉'), nNormal + 1);
    // The simulated weight must still be reported as bold, so callers cannot tell it from a real
    // bold face by tmWeight.
    EXPECT_EQ(pSongBold->GetTextMetrics().tmWeight, FW_BOLD);

    lfSong.lfWeight = FW_NORMAL;
    lfSong.lfItalic = TRUE;
    RealizedFontPtr pOblique = CFontEngine::Instance().Realize(lfSong);
    EXPECT_NE(pOblique->GetTextMetrics().tmItalic, 0);
    // A vertical bar leans when obliqued, so its ink grows wider.
    const InkBox upright = InkOf(CFontEngine::Instance().Realize(MakeLogFont(u"宋体", -32))->GetGlyphMask('|'));
    LOGFONTW lfSlanted = MakeLogFont(u"宋体", -32);
    lfSlanted.lfItalic = TRUE;
    const InkBox slanted = InkOf(CFontEngine::Instance().Realize(lfSlanted)->GetGlyphMask('|'));
    // The extra 3 px keep rounding or a slightly thicker stroke from passing as a slant.
    EXPECT_GT(slanted.right - slanted.left, upright.right - upright.left + 3);
}

TEST(FontEngine, EscapementTurnsGlyphsAndBaseline)
{
    LOGFONTW lf = MakeLogFont(u"Arial", -40);
    RealizedFontPtr pFlat = CFontEngine::Instance().Realize(lf);
    // Escapement counts tenths of a degree counterclockwise, so 900 is a quarter turn. Orientation
    // stays 0 here, yet the glyphs are expected to turn along with the baseline.
    lf.lfEscapement = 900;
    RealizedFontPtr pUp = CFontEngine::Instance().Realize(lf);
    EXPECT_NEAR(pUp->GetBaselineDx(), 0.0, 1e-9);
    // Upwards is -1 because device y grows downwards.
    EXPECT_NEAR(pUp->GetBaselineDy(), -1.0, 1e-9);

    // "l" is tall and thin; turned up it lies along the baseline, left of the pen, above it.
    const InkBox flat = InkOf(pFlat->GetGlyphMask('l'));
    const InkBox up = InkOf(pUp->GetGlyphMask('l'));
    EXPECT_GT(flat.bottom - flat.top, 3 * (flat.right - flat.left));
    EXPECT_GT(up.right - up.left, 3 * (up.bottom - up.top));
    // Allows one pixel of rounding to the right of the pen.
    EXPECT_LE(up.right, 1);
    EXPECT_LT(up.bottom, 0);

    // Angles are reduced to one full turn of 3600: 4500 - 3600 and -2700 + 3600 both give 900.
    lf.lfEscapement = 900 + 3600;
    EXPECT_EQ(CFontEngine::Instance().Realize(lf)->GetEscapement(), 900);
    lf.lfEscapement = -2700;
    EXPECT_EQ(CFontEngine::Instance().Realize(lf)->GetEscapement(), 900);
}

TEST(FontEngine, QualitySelectsAliasedOrGreyMasks)
{
    LOGFONTW lf = MakeLogFont(u"Times New Roman", -24);
    lf.lfQuality = NONANTIALIASED_QUALITY;
    const GlyphMask& aliased = CFontEngine::Instance().Realize(lf)->GetGlyphMask('O');
    lf.lfQuality = ANTIALIASED_QUALITY;
    const GlyphMask& grey = CFontEngine::Instance().Realize(lf)->GetGlyphMask('O');
    ASSERT_FALSE(aliased.IsEmpty());
    ASSERT_FALSE(grey.IsEmpty());
    // An aliased mask keeps the one-byte-per-pixel layout of a grey one but uses just the two end
    // values, so the same drawing code can read either.
    EXPECT_TRUE(std::all_of(aliased.m_arrCoverage.begin(), aliased.m_arrCoverage.end(),
                            [](BYTE v) { return v == 0 || v == 255; }));
    EXPECT_TRUE(std::any_of(grey.m_arrCoverage.begin(), grey.m_arrCoverage.end(),
                            [](BYTE v) { return v > 0 && v < 255; }));
    // The glyph sits on the baseline: its top above it, its bottom near it.
    EXPECT_LT(grey.m_nTop, -10);
    // Top plus height is the exclusive bottom row relative to the baseline. Round letters dip
    // slightly below it, hence the tolerance.
    EXPECT_NEAR(grey.m_nTop + grey.m_nHeight, 0, 2);
}

// Symbol text may arrive as 8-bit codes or shifted into the private-use area at 0xF000, so 0x41
// and 0xF041 must reach the same glyph with the same advance.
TEST(FontEngine, SymbolFaceMapsEightBitCodesAndPrivateUseToSameGlyph)
{
    RealizedFontPtr pSymbol = Realize(u"Symbol", -24);
    EXPECT_TRUE(pSymbol->IsSymbolFont());
    EXPECT_EQ(pSymbol->GetTextMetrics().tmCharSet, SYMBOL_CHARSET);
    const GlyphMask& a = pSymbol->GetGlyphMask(0x41);
    const GlyphMask& b = pSymbol->GetGlyphMask(0xF041);
    EXPECT_EQ(a.m_arrCoverage, b.m_arrCoverage);
    EXPECT_EQ(pSymbol->GetCharWidth(0x41), pSymbol->GetCharWidth(0xF041));
    // 0x41 is the capital Alpha, 0x61 the small alpha: different glyphs.
    EXPECT_NE(pSymbol->GetGlyphMask(0x61).m_arrCoverage, a.m_arrCoverage);
    EXPECT_TRUE(pSymbol->HasGlyph(0xF0E5));  // the summation sign
}

TEST(FontEngine, WingdingsDrawsTheBulletCodesAsDingbats)
{
    RealizedFontPtr pDingbats = Realize(u"Wingdings", -24);
    EXPECT_TRUE(pDingbats->IsSymbolFont());
    EXPECT_EQ(pDingbats->GetTextMetrics().tmCharSet, SYMBOL_CHARSET);
    // The codes the bullet pages offer: circle, square, diamond, star, arrowhead, check mark.
    static const UINT kCases[][2] = {{0x6C, 0x25CF}, {0x6E, 0x25A0}, {0x75, 0x25C6},
                                     {0xB2, 0x2727}, {0xD8, 0x27A2}, {0xFC, 0x2714}, {0xA7, 0x25AA}};
    // A text face serves as the counterexample: if the code were drawn without mapping, the result
    // would look like the letter, for instance 0x6C as "l".
    RealizedFontPtr pSans = Realize(u"Tahoma", -24);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c[0]);
        EXPECT_EQ(MapFaceCode(FaceCodeMap::Wingdings, c[0]), c[1]);
        EXPECT_TRUE(pDingbats->HasGlyph(c[0]));
        EXPECT_NE(pDingbats->GetGlyphMask(c[0]).m_arrCoverage, pSans->GetGlyphMask(c[0]).m_arrCoverage)
            << "a dingbat, not the letter of the code";
    }
    EXPECT_EQ(MapFaceCode(FaceCodeMap::Wingdings, 0xF0FC), 0x2714u) << "the private-use form";
}

TEST(FontEngine, CoverageRangesAndSignature)
{
    RealizedFontPtr pSong = Realize(u"宋体", -16);
    const auto& ranges = pSong->GetUnicodeRanges();
    // Each range is half-open: a low of 0x4E00 with 3 glyphs covers 0x4E00 to 0x4E02. The sum is
    // taken in UINT, so a range reaching 0xFFFF ends at 0x10000 instead of wrapping.
    auto covers = [&](UINT ch) {
        return std::any_of(ranges.begin(), ranges.end(),
                           [&](const WCRANGE& r) { return ch >= r.wcLow && ch < UINT(r.wcLow) + r.cGlyphs; });
    };
    EXPECT_TRUE(covers(0x65E5));
    // Ranges describe the face's own glyphs, so the ideograph is absent here although HasGlyph
    // finds it through a linked face. The begin and end iterators belong to one container because
    // equal requests return the same font object.
    EXPECT_FALSE(std::any_of(Realize(u"Arial", -16)->GetUnicodeRanges().begin(),
                             Realize(u"Arial", -16)->GetUnicodeRanges().end(),
                             [](const WCRANGE& r) { return 0x65E5 >= r.wcLow && 0x65E5 < UINT(r.wcLow) + r.cGlyphs; }));
    EXPECT_TRUE(pSong->GetFontSignature().fsCsb[0] & FS_CHINESESIMP);

    // Called with null, it returns only the byte count; the second call fills a buffer of that
    // size and must report the same count.
    const DWORD cb = pSong->GetFontUnicodeRanges(nullptr);
    ASSERT_GE(cb, sizeof(GLYPHSET));
    std::vector<BYTE> buffer(cb);
    auto* pgs = reinterpret_cast<GLYPHSET*>(buffer.data());
    EXPECT_EQ(pSong->GetFontUnicodeRanges(pgs), cb);
    EXPECT_EQ(pgs->cbThis, cb);
    EXPECT_EQ(pgs->cRanges, ranges.size());
    EXPECT_EQ(pgs->cGlyphsSupported, pSong->GetGlyphsSupported());

    // The Chinese math face covers ideographs through its Chinese part; the plain one does not.
    EXPECT_TRUE(Realize(u"TVL Math CN", -16)->HasGlyph(0x65E5));
    EXPECT_TRUE(Realize(u"TVL Math", -16)->HasGlyph(0x2211));
}

TEST(FontEngine, MissingGlyphsComeFromLinkedFaces)
{
    RealizedFontPtr pArial = Realize(u"Arial", -16);
    EXPECT_TRUE(pArial->HasGlyph(0x65E5));
    // The advance comes from the linked Song face at the same em, so mixed text lines up as if
    // that run were set in Song directly.
    EXPECT_EQ(pArial->GetCharWidth(0x65E5), Realize(u"宋体", -16)->GetCharWidth(0x65E5));
    EXPECT_FALSE(pArial->GetGlyphMask(0x65E5).IsEmpty());
}

TEST(FontEngine, AbcWidthsAddUpToAdvance)
{
    RealizedFontPtr pFont = Realize(u"Times New Roman", -32);
    // Covers a plain letter, one that may overhang its advance, a character without ink and an
    // ideograph that comes from a linked face.
    for (UINT ch : {UINT('A'), UINT('f'), UINT(' '), UINT(0x6C49)}) {
        SCOPED_TRACE(ch);
        const ABC abc = pFont->GetCharABCWidths(ch);
        // abcB is unsigned while abcA and abcC can be negative; the cast keeps the whole sum
        // signed.
        EXPECT_EQ(abc.abcA + static_cast<int>(abc.abcB) + abc.abcC, pFont->GetCharWidth(ch));
    }
    EXPECT_GT(pFont->GetCharABCWidths('f').abcB, 0u);
}

TEST(FontEngine, SurrogatePairsDecodeToOneCharacter)
{
    const char16_t pair[] = {0xD835, 0xDC00, u'x'};
    int nUnits = 0;
    // 0xD835 contributes (0xD835 - 0xD800) * 0x400 = 0xD400 and 0xDC00 contributes 0; adding
    // 0x10000 gives 0x1D400.
    EXPECT_EQ(CRealizedFont::DecodeChar(pair, 3, nUnits), 0x1D400u);
    EXPECT_EQ(nUnits, 2);
    // An unpaired surrogate is passed through as its own value and uses one unit, so a loop over
    // the text still moves forward.
    EXPECT_EQ(CRealizedFont::DecodeChar(pair + 1, 2, nUnits), 0xDC00u);  // a lone low surrogate
    EXPECT_EQ(nUnits, 1);
    RealizedFontPtr pMath = Realize(u"TVL Math", -20);
    const SIZE size = pMath->GetTextExtent(pair, 2);
    EXPECT_EQ(size.cx, pMath->GetCharWidth(0x1D400));
}

TEST(FontEngine, OutlinesFollowTheGlyph)
{
    RealizedFontPtr pFont = Realize(u"Arial", -40);
    GlyphOutline outline;
    ASSERT_TRUE(pFont->GetGlyphOutline('O', outline));
    EXPECT_EQ(outline.m_arrVerbs.front(), OutlineVerb::MoveTo);
    // The letter has an outer and an inner contour, and each must be closed.
    EXPECT_EQ(std::count(outline.m_arrVerbs.begin(), outline.m_arrVerbs.end(), OutlineVerb::Close), 2);
    // Y is negative above the baseline. The bottom starts far above the glyph so that any real
    // point replaces it.
    float fTop = 0, fBottom = -100;
    for (const OutlinePoint& pt : outline.m_arrPoints) {
        fTop = std::min(fTop, pt.y);
        fBottom = std::max(fBottom, pt.y);
    }
    EXPECT_LT(fTop, -25.0f);  // cap height above the baseline
    EXPECT_NEAR(fBottom, 0.0f, 1.5f);
    // A character without contours reports failure instead of an empty outline.
    EXPECT_FALSE(pFont->GetGlyphOutline(' ', outline));

    GLYPHMETRICS gm{};
    // Each FIXED lists its fraction before its whole part, so {0, 1} is 1.0 and the matrix leaves
    // the glyph unchanged.
    const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    const DWORD cb = pFont->GetGlyphOutlineW('O', GGO_NATIVE, &gm, 0, nullptr, &identity);
    ASSERT_NE(cb, GDI_ERROR);
    std::vector<BYTE> buffer(cb);
    ASSERT_EQ(pFont->GetGlyphOutlineW('O', GGO_NATIVE, &gm, cb, buffer.data(), &identity), cb);
    TTPOLYGONHEADER header;
    std::memcpy(&header, buffer.data(), sizeof(header));
    EXPECT_EQ(header.dwType, TT_POLYGON_TYPE);
    // The header's size covers its own contour only; the second contour follows it in the buffer.
    EXPECT_LE(header.cb, cb);
    EXPECT_EQ(gm.gmCellIncX, pFont->GetCharWidth('O'));

    const DWORD cbBits = pFont->GetGlyphOutlineW('O', GGO_GRAY8_BITMAP, &gm, 0, nullptr, &identity);
    // Rows are padded to a multiple of 4 bytes: a box 29 px wide takes 32 bytes per row.
    EXPECT_EQ(cbBits, ((gm.gmBlackBoxX + 3) & ~3u) * gm.gmBlackBoxY);
}

TEST(FontEngine, TextMetricsDescribeThePitchAndUnderline)
{
    RealizedFontPtr pMono = Realize(u"Courier New", -16);
    RealizedFontPtr pSans = Realize(u"Arial", -16);
    // TMPF_FIXED_PITCH has the reverse of its name's meaning: the bit is set for variable-pitch
    // fonts and clear for fixed-pitch ones.
    EXPECT_EQ(pMono->GetTextMetrics().tmPitchAndFamily & TMPF_FIXED_PITCH, 0);
    EXPECT_NE(pSans->GetTextMetrics().tmPitchAndFamily & TMPF_FIXED_PITCH, 0);
    EXPECT_EQ(pSans->GetTextMetrics().tmPitchAndFamily & 0xF0, FF_SWISS);
    // The underline distance is measured down from the baseline and the strike-out distance up
    // from it, so one is bounded by the descent and the other by the ascent.
    EXPECT_GE(pSans->GetUnderlinePosition(), 1);
    EXPECT_LE(pSans->GetUnderlinePosition(), pSans->GetTextMetrics().tmDescent);
    EXPECT_GT(pSans->GetStrikeOutPosition(), 1);
    EXPECT_LT(pSans->GetStrikeOutPosition(), pSans->GetTextMetrics().tmAscent);

    const UINT cb = pSans->GetOutlineTextMetrics(0, nullptr);
    // The size exceeds the structure because the name strings are stored behind it in the same
    // buffer.
    ASSERT_GT(cb, sizeof(OUTLINETEXTMETRICW));
    std::vector<BYTE> buffer(cb);
    auto* potm = reinterpret_cast<OUTLINETEXTMETRICW*>(buffer.data());
    ASSERT_EQ(pSans->GetOutlineTextMetrics(cb, potm), cb);
    EXPECT_EQ(potm->otmEMSquare, 2048u);
    // otmpFaceName holds a byte offset from the start of the buffer despite its pointer type, so
    // it has to be added to the base before reading.
    const auto* pszFace = reinterpret_cast<const char16_t*>(buffer.data() + reinterpret_cast<std::uintptr_t>(potm->otmpFaceName));
    EXPECT_EQ(std::u16string(pszFace), u"Arial");
}

TEST(FontEngine, WidthScalesTheAdvances)
{
    LOGFONTW lf = MakeLogFont(u"Arial", -20);
    RealizedFontPtr pNatural = CFontEngine::Instance().Realize(lf);
    // lfWidth asks for an average character width, so twice the natural average should double
    // every advance while the height stays put.
    lf.lfWidth = pNatural->GetTextMetrics().tmAveCharWidth * 2;
    RealizedFontPtr pWide = CFontEngine::Instance().Realize(lf);
    EXPECT_NEAR(pWide->GetTextMetrics().tmAveCharWidth, lf.lfWidth, 1);
    // Doubling an already rounded advance doubles its rounding error too, so a difference of up to
    // 2 px is accepted.
    EXPECT_NEAR(pWide->GetCharWidth('M'), 2 * pNatural->GetCharWidth('M'), 2);
    EXPECT_EQ(pWide->GetTextMetrics().tmHeight, pNatural->GetTextMetrics().tmHeight);
}

namespace {

// The mathematical faces draw their n-ary operators from display faces: an integral's ink
// fills nearly its line, a sum's the part of the line below its leading, both inside the
// line's cell, where the text face's own glyphs stand little more than a capital high. The
// outline and the glyph origin follow the mask.
TEST(FontEngine, MathFacesDrawTheirIntegralsAndSumsLargeInsideTheLine)
{
    // The flag sets where the allowed area starts: the top of the cell for integrals, below the
    // internal leading for sums and products.
    static const struct {
        const char16_t* pszFace;
        UINT ch;
        double fLeast;  // of the line's height
        bool bBelowLeading;
    } kCases[] = {{u"TVL Math", 0x222B, 0.85, false}, {u"TVL Math", 0x222E, 0.85, false},
                  {u"Symbol", 0xF2, 0.85, false},      {u"Symbol", 0xE5, 0.8, true},
                  {u"TVL Math", 0x2211, 0.8, true},    {u"TVL Math", 0x220F, 0.8, true}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << Utf16ToUtf8(c.pszFace) << " U+" << std::hex << c.ch);
        RealizedFontPtr pFont = Realize(c.pszFace, -48);
        ASSERT_NE(pFont, nullptr);
        const TEXTMETRICW& tm = pFont->GetTextMetrics();
        // For an ascent of 40, a descent of 12 and a leading of 6, the top is -40 or, below the
        // leading, -34. A share of 0.85 then needs 44.2 px of ink out of 52, and 0.8 needs 36.8
        // out of 46.
        const int nTop = -tm.tmAscent + (c.bBelowLeading ? tm.tmInternalLeading : 0);
        const InkBox ink = InkOf(pFont->GetGlyphMask(c.ch, GlyphMaskKind::Grey));
        EXPECT_GE(ink.bottom - ink.top, c.fLeast * (tm.tmDescent - nTop));
        EXPECT_GE(ink.top, nTop);
        EXPECT_LE(ink.bottom, tm.tmDescent);
        GlyphOutline outline;
        ASSERT_TRUE(pFont->GetGlyphOutline(c.ch, outline));
        // With y growing downwards, the smallest y is the top of the outline and the largest its
        // bottom.
        const auto [itLow, itHigh] = std::minmax_element(outline.m_arrPoints.begin(), outline.m_arrPoints.end(),
                                                         [](const OutlinePoint& a, const OutlinePoint& b) { return a.y < b.y; });
        EXPECT_NEAR(itLow->y, ink.top, 2.0);
        EXPECT_NEAR(itHigh->y, ink.bottom, 2.0);
    }
    // The family behind the face, asked for by its own name, keeps its text-sized integral.
    RealizedFontPtr pMath = Realize(u"TVL Math", -48);
    RealizedFontPtr pText = Realize(u"STIXGeneral", -48);
    ASSERT_NE(pText, nullptr);
    const InkBox large = InkOf(pMath->GetGlyphMask(0x222B, GlyphMaskKind::Grey));
    const InkBox small = InkOf(pText->GetGlyphMask(0x222B, GlyphMaskKind::Grey));
    // Requires over a fifth more ink height. Multiplying before dividing keeps the integer result
    // close: 35 px gives 210 / 5 = 42.
    EXPECT_GT(large.bottom - large.top, (small.bottom - small.top) * 6 / 5);
}

} // namespace
