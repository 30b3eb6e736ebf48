/*
 * Checks which characters a face can show and how the list of installed faces is built, ordered,
 * walked and used to replace missing faces. The coverage tests ask the shared CFontUnicodeRange
 * about real faces, or build a GLYPHSET by hand to test the range limits exactly. The list tests
 * work on state shared by the whole process: AddFontFace and LoadInstalledFontFaces fill the list,
 * and ResolveFontFace reads it and remembers its answers. The fixture therefore empties both
 * before a test and loads the installed faces again after it.
 */
#include "text/FontCoverage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/gdi/FontTypes.h"
#include "text/FontFaceList.h"
#include "text/FontInfo.h"
#include "text/tests/TextTestSupport.h"

namespace font_coverage_test {

// Tests that rebuild the installed font list put the start-up list back afterwards.
class FontFaceListTest : public ::testing::Test {
protected:
    // Clearing the list alone would not do: answers remembered by ResolveFontFace in an earlier
    // test would still be given, whatever faces this test adds.
    void SetUp() override
    {
        ResetFontFaceList();
        ResetFontFaceSubstitutes();
    }
    void TearDown() override
    {
        ResetFontFaceSubstitutes();
        LoadInstalledFontFaces(936, 0);
    }

    // Copies the names in list order, so a test can compare contents and order at once.
    static std::vector<CString> Names()
    {
        std::vector<CString> names;
        for (int i = 0; i < GetFontFaceCount(); ++i)
            names.push_back(GetFontFaceAt(i)->strName);
        return names;
    }
};

// ResolveFontFace rewrites the name in the caller's buffer. At most 31 units are copied into the
// zeroed 32, so the last stays zero and a longer name is cut.
CString Resolved(LPCWSTR pszFace)
{
    WCHAR szFace[32] = {};
    for (int i = 0; i < 31 && pszFace[i] != 0; ++i)
        szFace[i] = pszFace[i];
    ResolveFontFace(szFace);
    return CString(szFace);
}

// Read from the string resource, so the tests do not depend on which face is configured there.
CString FallbackFace()
{
    CString str;
    str.LoadString(kFallbackFaceStringId);
    return str;
}


TEST(FontUnicodeRange, SpacesAndControlsAreCoveredByEveryFace)
{
    CFontUnicodeRange& coverage = CFontUnicodeRange::Instance();
    // These are accepted before any font data is looked at, hence also for a face that does not
    // exist and for a null glyph set.
    for (WCHAR ch : {WCHAR(0), WCHAR(9), WCHAR(0x20)}) {
        SCOPED_TRACE(static_cast<int>(ch));
        EXPECT_TRUE(coverage.FaceCoversChar(u"No Such Face At All", ch));
        EXPECT_TRUE(GlyphSetCoversChar(nullptr, ch));
    }
}

TEST(FontUnicodeRange, CoverageTellsLatinFromChineseFaces)
{
    CFontUnicodeRange& coverage = CFontUnicodeRange::Instance();
    EXPECT_TRUE(coverage.FaceCoversChar(u"Arial", u'A'));
    EXPECT_FALSE(coverage.IsEastAsianFace(u"Arial"));
    EXPECT_TRUE(coverage.IsEastAsianFace(u"宋体"));
    EXPECT_TRUE(coverage.FaceCoversChar(u"宋体", 0x65E5));
    EXPECT_TRUE(GlyphSetHasCjk(coverage.GetGlyphSet(u"宋体")));

    const int nIndex = coverage.FindOrAddFace(u"Arial");
    EXPECT_EQ(coverage.FindOrAddFace(u"Arial"), nIndex) << "one record per face";
    EXPECT_EQ(CString(coverage.GetFaceAt(nIndex)), CString(u"Arial"));
    // Which face is found depends on the machine, so the test checks that its glyph set really has
    // the character instead of expecting a name.
    EXPECT_NE(coverage.FindFaceForChar(0x65E5), nullptr);
    EXPECT_TRUE(GlyphSetCoversChar(coverage.GetGlyphSet(coverage.FindFaceForChar(0x65E5)), 0x65E5));
}

TEST(FontUnicodeRange, AnIndexOutsideTheTableThrows)
{
    bool bThrown = false;
    try {
        // The count is the first index outside the table, one past the last record.
        CFontUnicodeRange::Instance().CoversCharAt(CFontUnicodeRange::Instance().GetCount(), u'A');
    } catch (CInvalidArgException* e) {
        bThrown = true;
        // MFC exceptions are thrown as pointers, and whoever catches one has to release it with
        // Delete.
        e->Delete();
    }
    EXPECT_TRUE(bThrown);
}

TEST(FontUnicodeRange, GlyphSetRangesBoundTheCoverage)
{
    // GLYPHSET ends in an array of one WCRANGE. The member placed after it supplies the memory for
    // a second range, and cRanges tells the reader that it is there.
    struct {
        GLYPHSET set;
        WCRANGE more[1];
    } record = {};
    record.set.cRanges = 2;
    // A range is a first character and a count, so the last one covered is first + count - 1: 0x41
    // + 26 - 1 = 0x5A, and 0x4E00 + 0x100 - 1 = 0x4EFF below.
    record.set.ranges[0] = {0x41, 26};
    record.more[0] = {0x4E00, 0x100};
    const GLYPHSET* pSet = &record.set;
    EXPECT_TRUE(GlyphSetCoversChar(pSet, 0x41));
    EXPECT_TRUE(GlyphSetCoversChar(pSet, 0x5A));
    EXPECT_FALSE(GlyphSetCoversChar(pSet, 0x5B));
    EXPECT_TRUE(GlyphSetCoversChar(pSet, 0x4EFF));
    EXPECT_FALSE(GlyphSetCoversChar(pSet, 0x4F00));
    // The set does contain 256 ideographs, but GlyphSetHasCjk asks for more than the start of that
    // block.
    EXPECT_FALSE(GlyphSetHasCjk(pSet));
}

TEST(FontUnicodeRange, FontCoversCharWalksTheRangesInclusively)
{
    struct {
        GLYPHSET set;
        WCRANGE more[1];
    } record = {};
    const GLYPHSET* pSet = &record.set;
    struct CoverCase {
        WCRANGE arrRanges[2];
        DWORD nRanges;
        WCHAR ch;
        int nCovered;
    };
    // Tests both ends of a range and the characters just outside: 0x4E00 with 20902 characters
    // ends at 0x9FA5. The range at 0xFF00 ends at 0xFFFF, and its first + count is 0x10000, which
    // would wrap to 0 in 16 bits and lose the whole range. 0x5B falls in the gap between two
    // ranges.
    static const CoverCase kCases[] = {
        {{}, 0, 0x00, 1},
        {{}, 0, 0x20, 1},
        {{}, 0, 0x21, 0},
        {{{0x4E00, 20902}}, 1, 0x4E00, 1},
        {{{0x4E00, 20902}}, 1, 0x65E5, 1},
        {{{0x4E00, 20902}}, 1, 0x9FA5, 1},
        {{{0x4E00, 20902}}, 1, 0x4DFF, 0},
        {{{0x4E00, 20902}}, 1, 0x9FA6, 0},
        {{{0xFF00, 256}}, 1, 0xFFFF, 1},
        {{{0x0041, 1}}, 1, 0x41, 1},
        {{{0x0041, 1}}, 1, 0x42, 0},
        {{{0x0041, 26}, {0x0061, 26}}, 2, 0x61, 1},
        {{{0x0041, 26}, {0x0061, 26}}, 2, 0x5B, 0},
    };
    for (const CoverCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << std::hex << "code " << int(c.ch) << " ranges " << c.nRanges);
        // One record serves every case, so the count and both ranges are set anew on each pass.
        record.set.cRanges = c.nRanges;
        record.set.ranges[0] = c.arrRanges[0];
        record.more[0] = c.arrRanges[1];
        EXPECT_EQ(FontCoversChar(pSet, c.ch), c.nCovered);
    }
}

TEST_F(FontFaceListTest, FacesAreKeptInNameOrderIgnoringCase)
{
    EXPECT_TRUE(AddFontFace(u"Times New Roman", 0, TRUETYPE_FONTTYPE));
    EXPECT_TRUE(AddFontFace(u"arial", 0, TRUETYPE_FONTTYPE));
    EXPECT_TRUE(AddFontFace(u"Courier New", 0, TRUETYPE_FONTTYPE));
    // The same name in other letters is a duplicate: FALSE comes back and the first spelling
    // stays. An order by character code would put "arial" last, after the capitals.
    EXPECT_FALSE(AddFontFace(u"ARIAL", 0, TRUETYPE_FONTTYPE));
    EXPECT_EQ(Names(), (std::vector<CString>{u"arial", u"Courier New", u"Times New Roman"}));
}

TEST_F(FontFaceListTest, AFamilyEnumeratedTwiceEndsUpTrueType)
{
    EXPECT_TRUE(AddFontFace(u"Demo", 0x22, DEVICE_FONTTYPE | kFontKindPrinter));
    // FALSE means that no entry was added, not that nothing changed: the new kind flags are joined
    // to those of the existing entry.
    EXPECT_FALSE(AddFontFace(u"demo", 0x22, TRUETYPE_FONTTYPE));
    ASSERT_EQ(GetFontFaceCount(), 1);
    EXPECT_EQ(GetFontFaceAt(0)->wKindFlags, DEVICE_FONTTYPE | kFontKindPrinter | TRUETYPE_FONTTYPE);
    EXPECT_EQ(GetFontFaceAt(0)->wPitchAndFamily, 0x22);
}

TEST_F(FontFaceListTest, SymbolAndVerticalFacesAreNeverListed)
{
    // TRUE here does not mean listed. The symbol face is accepted yet left out of the list, while
    // the vertical face, with its @ in front, is refused.
    EXPECT_TRUE(AddFontFace(u"symbol", 0, TRUETYPE_FONTTYPE));
    EXPECT_FALSE(RegisterFontFace(u"@宋体", u"CHINESE_GB2312", 0, TRUETYPE_FONTTYPE));
    EXPECT_TRUE(RegisterFontFace(u"宋体", u"CHINESE_GB2312", 0, TRUETYPE_FONTTYPE));
    EXPECT_EQ(Names(), (std::vector<CString>{u"宋体"}));
}

TEST_F(FontFaceListTest, TheStartUpListHasTheInstalledFacesInOrder)
{
    // Code page 437 leaves the list in plain name order. With 936 the faces with ideographs would
    // come first and the order check below would not hold.
    LoadInstalledFontFaces(437, 0);
    const std::vector<CString> names = Names();
    ASSERT_FALSE(names.empty());
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_NE(names[i][0], u'@') << i;
        EXPECT_NE(names[i].CompareNoCase(u"Symbol"), 0);
        if (i > 0) {
            // Strictly less also rules out two entries whose names differ only in case.
            EXPECT_LT(names[i - 1].CompareNoCase(names[i]), 0) << i;
        }
    }
    EXPECT_NE(std::find(names.begin(), names.end(), CString(u"宋体")), names.end());
}

TEST_F(FontFaceListTest, AChineseUiPutsTheFacesWithIdeographsFirst)
{
    struct OrderCase {
        UINT nCodePage;
        std::vector<CString> expected;
    };
    // The four faces are added out of order. Each group keeps its name order, and with 936 the
    // group with ideographs moves to the front as a whole.
    const OrderCase cases[] = {
        {936, {u"宋体", u"黑体", u"Arial", u"Courier New"}},
        {437, {u"Arial", u"Courier New", u"宋体", u"黑体"}},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.nCodePage);
        ResetFontFaceList();
        for (LPCWSTR pszFace : {u"黑体", u"Courier New", u"宋体", u"Arial"})
            AddFontFace(pszFace, 0, TRUETYPE_FONTTYPE);
        OrderFontFacesForLanguage(c.nCodePage);
        EXPECT_EQ(Names(), c.expected);
    }
}

TEST_F(FontFaceListTest, EnumerationStopsWhenTheCallbackSaysSo)
{
    // The callback would return 1, so the 0 shows that it was not called.
    EXPECT_EQ(EnumFontFaces([](const FONTFACEENTRY*, WORD, LPARAM) { return 1; }, 0), 0) << "an empty list";
    for (LPCWSTR pszFace : {u"A", u"B", u"C"})
        AddFontFace(pszFace, 0, TRUETYPE_FONTTYPE);
    int nSeen = 0;
    const int nResult = EnumFontFaces(
        [](const FONTFACEENTRY* pEntry, WORD, LPARAM lParam) {
            // The callback captures nothing, so the counter's address travels in the LPARAM.
            ++*reinterpret_cast<int*>(lParam);
            return pEntry->strName == u"B" ? 0 : 7;
        },
        reinterpret_cast<LPARAM>(&nSeen));
    // A non-zero return continues and 0 stops. The callback gives 7 for A and 0 for B, so C is
    // never seen and the last value, 0, is the result.
    EXPECT_EQ(nResult, 0);
    EXPECT_EQ(nSeen, 2);
}

TEST_F(FontFaceListTest, AFaceThatIsNotInstalledResolvesToTheFallbackFromThenOn)
{
    AddFontFace(u"Arial", 0, TRUETYPE_FONTTYPE);
    EXPECT_EQ(Resolved(u"Arial"), CString(u"Arial"));
    // Adding ignores case but resolving does not, so a name must be spelled as listed to be kept.
    EXPECT_EQ(Resolved(u"arial"), FallbackFace()) << "the list is matched exactly";
    EXPECT_EQ(Resolved(u"Nowhere Sans"), FallbackFace());

    AddFontFace(u"Nowhere Sans", 0, TRUETYPE_FONTTYPE);
    // Adding the face later does not undo the remembered answer. The reset in the fixture or a
    // load of the installed list does.
    EXPECT_EQ(Resolved(u"Nowhere Sans"), FallbackFace()) << "the first answer is cached";

    // The symbol face keeps its name in whatever case it was asked for, although it is never in
    // the list.
    for (LPCWSTR pszFace : {u"Symbol", u"symbol", u"SYMBOL"})
        EXPECT_EQ(Resolved(pszFace), CString(pszFace));
}

// A face resolved before the installed list was loaded got the fallback face; loading the list
// resolves it anew, and what was measured with the fallback face is measured again.
TEST_F(FontFaceListTest, LoadingTheListResolvesEarlierFacesAnewAndMeasuresThemAgain)
{
    constexpr LPCWSTR kFace = u"DejaVu Sans";
    // The list is still empty, so the face falls back and that answer is remembered. The test
    // needs this face to be installed.
    ASSERT_EQ(Resolved(kFace), FallbackFace());
    CFontInfo early;
    early.InitFont(kFace, 0, -40, 0, 0, 0, 0, 0, 0);
    // The width must be asked for before the load: this is what leaves a measurement made with the
    // fallback face for the load to discard.
    const int nEarlyWidth = early.GetCharWidth(u'W', 0);

    LoadInstalledFontFaces(936, 0);
    EXPECT_EQ(Resolved(kFace), CString(kFace));
    CFontInfo later;
    later.InitFont(kFace, 0, -40, 0, 0, 0, 0, 0, 0);
    const int nLaterWidth = later.GetCharWidth(u'W', 0);
    EXPECT_NE(nLaterWidth, nEarlyWidth);
    // The record measured early now has the real face's widths too.
    EXPECT_EQ(early.GetCharWidth(u'W', 0), nLaterWidth);
}

} // namespace font_coverage_test
