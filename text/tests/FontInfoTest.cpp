/*
 * Checks how a font record is stored, compared, measured and handed to the drawing layer, and how
 * a table of such records loads and finds entries. Storage tests move bytes through Store and Load
 * and probe them at fixed offsets, so the byte layout is pinned as well as the values. Metrics
 * tests call Realize before they read line height or ascent, which come from a cache that equal
 * records share by index. The remaining tests change a record through its setters or
 * ApplyAttributes and check the returned flag, the stored values and the LOGFONTW it fills.
 */
#include "text/FontInfo.h"

#include <gtest/gtest.h>

#include <cstring>

#include "framework/UnitMapper.h"
#include "platform/base/String.h"
#include "text/tests/TextTestSupport.h"

namespace font_info_test {

using text_test::ArchiveCause;
using text_test::Load;
using text_test::PutLong;
using text_test::PutWord;
using text_test::Store;

// Copies with memcpy because fields sit at offsets such as 2, 6 and 18, where a cast pointer could
// be misaligned. The offset is not checked against the size, so callers assert the record length
// first.
template <typename T>
T ReadAt(const std::vector<BYTE>& bytes, size_t nOffset)
{
    T value{};
    std::memcpy(&value, bytes.data() + nOffset, sizeof(T));
    return value;
}

// Arguments not offered here go in as zero. The record is not realized yet; tests that need
// metrics call Realize or a measuring getter.
CFontInfo MakeFont(LPCWSTR pszFace, int nHeight, DWORD dwStyle = 0, BYTE byOverMark = 0)
{
    CFontInfo font;
    font.InitFont(pszFace, 0, nHeight, 0, 0, 0, 0, dwStyle, byOverMark);
    return font;
}

// An old record: the format byte without bit 7 and a 32-byte face in code page 936.
std::vector<BYTE> OldRecord(const char* pszFaceGbk)
{
    std::vector<BYTE> bytes;
    PutWord(bytes, 1);
    PutLong(bytes, -200);
    PutLong(bytes, 0);
    PutWord(bytes, 0);
    bytes.push_back(0);  // over mark
    bytes.push_back(0);  // format byte
    PutWord(bytes, 0);
    PutWord(bytes, 0);
    PutLong(bytes, kFontStyleBold);
    char szFace[32] = {};
    // At most 31 bytes are copied into a zeroed array, so a terminator remains even for an
    // overlong face.
    std::strncpy(szFace, pszFaceGbk, sizeof(szFace) - 1);
    // The whole array is appended, whatever the face length, which makes an old record 22 + 32 =
    // 54 bytes.
    bytes.insert(bytes.end(), szFace, szFace + sizeof(szFace));
    return bytes;
}


TEST(FontInfo, WriteGivesTheCurrentRecordInFieldOrder)
{
    CFontInfo font;
    // Distinct values make a swapped pair of fields show up. The 7 reaches no field: the checks
    // below cover the record from byte 0 to its end and none of them finds it.
    font.InitFont(u"Arial", 7, -171, 85, 900, 450, -3, kFontStyleBold | (2u << kFontStyleUnderlineShift), 1);
    const std::vector<BYTE> bytes = Store([&](CArchive& ar) { font.Write(ar); });

    ASSERT_EQ(bytes.size(), kFontRecordBytes);
    EXPECT_EQ(ReadAt<WORD>(bytes, 0), 1);
    EXPECT_EQ(ReadAt<LONG>(bytes, 2), -171);
    EXPECT_EQ(ReadAt<LONG>(bytes, 6), 85);
    EXPECT_EQ(ReadAt<SHORT>(bytes, 10), 900);
    EXPECT_EQ(bytes[12], 1);
    EXPECT_EQ(bytes[13], 0x80);
    EXPECT_EQ(ReadAt<SHORT>(bytes, 14), 450);
    EXPECT_EQ(ReadAt<SHORT>(bytes, 16), -3);
    EXPECT_EQ(ReadAt<DWORD>(bytes, 18), kFontStyleBold | (2u << kFontStyleUnderlineShift));
    // The face starts at byte 22 and takes 5 units, or 10 bytes, so the padding check starts at
    // byte 32.
    const std::u16string strFace(reinterpret_cast<const char16_t*>(bytes.data() + 22), 5);
    EXPECT_EQ(strFace, u"Arial");
    for (size_t i = 22 + 10; i < bytes.size(); ++i)
        EXPECT_EQ(bytes[i], 0) << "face padding at " << i;
}

TEST(FontInfo, OldRecordReadsAnAnsiFaceAndWritesBackAsUtf16)
{
    CFontInfo font;
    // Nothing left over means the reader took exactly the 54 bytes of the old form and did not
    // expect the longer face of the current one.
    const ULONGLONG nLeft = Load(OldRecord("\xCB\xCE\xCC\xE5"), [&](CArchive& ar) { font.Read(ar); });
    EXPECT_EQ(nLeft, 0u);
    EXPECT_EQ(CString(font.GetFaceName()), CString(u"宋体"));
    EXPECT_EQ(font.GetHeight(), -200);
    EXPECT_TRUE(font.IsBold());
    EXPECT_GE(font.GetMetricsIndex(), 0) << "a record read is realized at once";

    const std::vector<BYTE> bytes = Store([&](CArchive& ar) { font.Write(ar); });
    ASSERT_EQ(bytes.size(), kFontRecordBytes);
    EXPECT_EQ(bytes[13], 0x80);
    // The length 3 is given explicitly so that the terminating zero takes part in the comparison;
    // without it the string would end after two units.
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(bytes.data() + 22), 3), std::u16string(u"宋体\0", 3));
}

TEST(FontInfo, RoundTripKeepsEveryStoredAttribute)
{
    CFontInfo font;
    font.InitFont(u"Times New Roman", 0, -300, 120, 10, 20, 5, kFontStyleStrikeOut | kFontStyleUnderMark, 1);
    CFontInfo back;
    Load(Store([&](CArchive& ar) { font.Write(ar); }), [&](CArchive& ar) { back.Read(ar); });
    EXPECT_TRUE(back.Equals(font));
}

TEST(FontInfo, TruncatedRecordThrowsEndOfFile)
{
    std::vector<BYTE> bytes = OldRecord("Arial");
    // 40 bytes keep the 22 bytes of fixed fields whole and cut the 32-byte face after 18, so the
    // read fails inside the face.
    bytes.resize(40);
    CFontInfo font;
    EXPECT_EQ(ArchiveCause([&] { Load(bytes, [&](CArchive& ar) { font.Read(ar); }); }), CArchiveException::endOfFile);
}

TEST(FontInfo, EqualityComparesEveryAttributeAndTheFaceExactly)
{
    struct EqualCase {
        const char* pszWhat;
        CFontInfo other;
        bool bEqual;
    };
    const CFontInfo base = MakeFont(u"Arial", -200);
    // MakeFont has no spacing argument, so this variant is made through the setter.
    CFontInfo spaced = base;
    spaced.SetSpacing(2);
    const EqualCase cases[] = {
        {"same", MakeFont(u"Arial", -200), true},
        {"face case", MakeFont(u"arial", -200), false},
        {"height", MakeFont(u"Arial", -201), false},
        {"bold", MakeFont(u"Arial", -200, kFontStyleBold), false},
        {"over mark", MakeFont(u"Arial", -200, 0, 1), false},
        {"spacing", spaced, false},
    };
    for (const EqualCase& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        // Equals gives a BOOL, so it is turned into a bool before it is compared with the expected
        // one.
        EXPECT_EQ(base.Equals(c.other) != FALSE, c.bEqual);
    }
}

TEST(FontInfo, RecordsDifferingInTheOverMarkGetTheirOwnCaches)
{
    CFontInfo plain = MakeFont(u"Arial", -220);
    CFontInfo marked = MakeFont(u"Arial", -220, 0, 1);
    ASSERT_TRUE(plain.Realize());
    ASSERT_TRUE(marked.Realize());
    EXPECT_NE(plain.GetMetricsIndex(), marked.GetMetricsIndex());
    EXPECT_NE(plain.GetWidths(), marked.GetWidths());

    // A separate object with the same attributes lands on the same index, so the cache is keyed by
    // content and not by object.
    CFontInfo again = MakeFont(u"Arial", -220);
    ASSERT_TRUE(again.Realize());
    EXPECT_EQ(again.GetMetricsIndex(), plain.GetMetricsIndex());
    EXPECT_EQ(again.GetLineHeight(), plain.GetLineHeight());
}

TEST(FontInfo, MeasuredMetricsFollowTheTextMetrics)
{
    CFontInfo font = MakeFont(u"Arial", -256);
    ASSERT_TRUE(font.Realize());
    EXPECT_GT(font.GetLineHeight(), 200);
    EXPECT_EQ(font.GetNegLineHeight(), -font.GetLineHeight());
    EXPECT_EQ(font.GetNegAscent(), -font.GetAscent());
    // Dividing by -2 truncates toward zero: a line height of 295 would give -147, not -148.
    EXPECT_EQ(font.GetHalfLineUp(), font.GetLineHeight() / -2);
    EXPECT_EQ(font.GetAscent() + font.GetDescent(), font.GetLineHeight());
}

TEST(FontInfo, CambriaMathRowsAreTighterByTheInternalLeading)
{
    // Both records measure the same substituted face; only the rule for the math face differs.
    CString strFallback;
    ASSERT_TRUE(strFallback.LoadString(kFallbackFaceStringId));
    CFontInfo fallback = MakeFont(strFallback, -300);
    CFontInfo math = MakeFont(u"Cambria Math", -300);
    ASSERT_TRUE(fallback.Realize());
    ASSERT_TRUE(math.Realize());
    // With no internal leading the equations below would hold even if the math face got no special
    // treatment. As an example, a line height of 360, ascent of 290 and leading of 60 must become
    // 300, 260 and 0.
    ASSERT_GT(fallback.GetInternalLeading(), 0);
    EXPECT_EQ(math.GetLineHeight(), fallback.GetLineHeight() - fallback.GetInternalLeading());
    EXPECT_EQ(math.GetAscent(), fallback.GetAscent() - fallback.GetInternalLeading() / 2);
    EXPECT_EQ(math.GetInternalLeading(), 0);
}

TEST(FontInfo, ApplyAttributesCopiesOnlyTheMaskedAttributes)
{
    CFontInfo font = MakeFont(u"Arial", -200);
    CFontInfo source = MakeFont(u"Courier New", -100, kFontStyleBold);
    source.SetSize(-100, 50);

    // This mask bit selects no attribute, so the call reports no change and the record stays equal
    // to a fresh one.
    EXPECT_FALSE(font.ApplyAttributes(source, 0x100000));
    EXPECT_TRUE(font.Equals(MakeFont(u"Arial", -200)));

    // The scale is carried over as a ratio, not as a width: the source is 50 wide at height 100,
    // so at height 200 the width becomes 50 * 200 / 100 = 100.
    EXPECT_TRUE(font.ApplyAttributes(source, kFontApplyBold | kFontApplyScale));
    EXPECT_TRUE(font.IsBold());
    EXPECT_EQ(CString(font.GetFaceName()), CString(u"Arial"));
    EXPECT_EQ(font.GetHeight(), -200);
    EXPECT_EQ(font.GetWidth(), 100) << "the source's character scale at this height";
    EXPECT_GE(font.GetMetricsIndex(), 0);

    EXPECT_TRUE(font.ApplyAttributes(source, kFontApplyFace | kFontApplyHeight));
    EXPECT_EQ(CString(font.GetFaceName()), CString(u"Courier New"));
    EXPECT_EQ(font.GetHeight(), -100);
}

TEST(FontInfo, LogFontKeepsTheFaceAndMapsTheStyleBits)
{
    CFontInfo font = MakeFont(u"ABCDEFGHIJKLMNOPQRST", -256, kFontStyleBold | (1u << kFontStyleUnderlineShift));
    font.SetItalic(2);
    LOGFONTW lf;
    // Without a mapper the height stays in the record's own units.
    font.GetLogFont(&lf, nullptr);
    EXPECT_EQ(CString(lf.lfFaceName), CString(u"ABCDEFGHIJKLMNOPQRST"));
    EXPECT_EQ(lf.lfHeight, -256);
    EXPECT_EQ(lf.lfWeight, 700);
    // The italic kind itself is passed on, not merely TRUE.
    EXPECT_EQ(lf.lfItalic, 2);
    EXPECT_EQ(lf.lfUnderline, 1);
    EXPECT_EQ(lf.lfCharSet, DEFAULT_CHARSET);
    EXPECT_EQ(lf.lfOutPrecision, OUT_TT_PRECIS);
    EXPECT_EQ(lf.lfQuality, CLEARTYPE_NATURAL_QUALITY);

    font.SetUnderline(2);
    font.GetLogFont(&lf, nullptr);
    EXPECT_EQ(lf.lfUnderline, 0) << "kinds other than 1 are drawn by the text engine";

    CUnitMapper mapper;
    mapper.SetResolution(96, 96);
    font.GetLogFont(&lf, &mapper);
    // 256 * 96 / 1024 = 24, and the sign is kept.
    EXPECT_EQ(lf.lfHeight, -24) << "1024 units to the inch at 96 pixels";
}

TEST(FontInfo, AFontTallerThanTheLayoutMeasuresIsDrawnAtTheMeasuredSize)
{
    // The layout measures no em above the platform's largest, so a damaged record's height
    // cannot draw glyphs (and emphasis dots) far past the rows laid out for it.
    struct Case {
        // The first two fields go into the record. nRealized is the height after the limit, still
        // in layout units, and the drawn values are that result mapped to pixels.
        int nHeight;
        int nWidth;
        int nRealized;
        LONG nDrawnHeight;  // at 96 pixels to the inch
        LONG nDrawnWidth;
    };
    // A negative height is limited to one largest em and a positive one to twice that. The huge
    // negative width is limited as well and draws at -768, while a width of 100 maps to 100 * 96 /
    // 1024 = 9.375 and is drawn as 9.
    static const Case kCases[] = {
        {-256, 0, -256, -24, 0},
        {-kMaxFontEmPixels, 0, -kMaxFontEmPixels, -768, 0},
        {-2034655738, 0, -kMaxFontEmPixels, -768, 0},
        {610909699, -2000000000, 2 * kMaxFontEmPixels, 1536, -768},
        {2 * kMaxFontEmPixels, 100, 2 * kMaxFontEmPixels, 1536, 9},
    };
    CUnitMapper mapper;
    mapper.SetResolution(96, 96);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.nHeight);
        // MakeFont leaves the width at 0, so SetSize adds it. Its result is dropped because rows
        // with width 0 change nothing.
        CFontInfo font = MakeFont(u"Arial", c.nHeight);
        (void)font.SetSize(c.nHeight, c.nWidth);
        EXPECT_EQ(font.GetHeight(), c.nHeight) << "the record keeps what it holds";
        EXPECT_EQ(font.GetRealizedHeight(), c.nRealized);
        LOGFONTW lf;
        font.GetLogFont(&lf, &mapper);
        EXPECT_EQ(lf.lfHeight, c.nDrawnHeight);
        EXPECT_EQ(lf.lfWidth, c.nDrawnWidth);
    }
}

TEST(FontInfo, SettersReportWhetherAnythingChanged)
{
    CFontInfo font = MakeFont(u"Arial", -200);
    EXPECT_FALSE(font.SetFaceName(u"Arial"));
    // A difference in case alone counts as a change, in line with Equals.
    EXPECT_TRUE(font.SetFaceName(u"arial"));
    EXPECT_TRUE(font.SetBold(TRUE));
    EXPECT_FALSE(font.SetBold(TRUE));
    EXPECT_TRUE(font.SetUnderline(31));
    EXPECT_EQ(font.GetUnderline(), 31);
    EXPECT_FALSE(font.SetSize(-200, 0));
    EXPECT_TRUE(font.SetSize(-200, 10));
    EXPECT_TRUE(font.SetFaceName(u"A face name that is much longer than thirty-one units"));
    // 31 units plus the terminator fill a 32-unit face array, so the longer name is cut.
    EXPECT_EQ(CString(font.GetFaceName()).GetLength(), 31);
}

TEST(FontInfoArray, LoadingATableGivesIndexesInFileOrderWithDuplicates)
{
    CFontInfoArray table;
    table.Add(new CFontInfo(MakeFont(u"Arial", -200)));
    table.Add(new CFontInfo(MakeFont(u"Courier New", -200)));
    table.Add(new CFontInfo(MakeFont(u"Arial", -200)));
    const std::vector<BYTE> bytes = Store([&](CArchive& ar) { (void)table.Save(ar); });
    // A short count takes two bytes, and the duplicate is written out in full.
    EXPECT_EQ(bytes.size(), 2 + 3 * kFontRecordBytes);

    CFontInfoArray back;
    // Loading must replace this entry; if it were kept, the size would be 4 and the file's indexes
    // would be shifted by one.
    back.Add(new CFontInfo(MakeFont(u"Stale", -1)));
    Load(bytes, [&](CArchive& ar) { back.Serialize(ar); });
    ASSERT_EQ(back.GetSize(), 3);
    EXPECT_EQ(CString(back.GetAt(1)->GetFaceName()), CString(u"Courier New"));
    EXPECT_TRUE(back.GetAt(2)->Equals(*back.GetAt(0)));
    // An index one past the end gives null instead of throwing.
    EXPECT_EQ(back.GetAt(3), nullptr);
    EXPECT_EQ(back.FindOrAdd(MakeFont(u"Arial", -200), FALSE), 0) << "the first equal entry wins";
    // With FALSE the call just searches and reports a miss as -1; with TRUE it appends, so the new
    // index is the old size, 3.
    EXPECT_EQ(back.FindOrAdd(MakeFont(u"Arial", -210), FALSE), -1);
    EXPECT_EQ(back.FindOrAdd(MakeFont(u"Arial", -210), TRUE), 3);
    EXPECT_GE(back.GetAt(3)->GetMetricsIndex(), 0) << "an added record is realized";
}

TEST(FontInfoArray, ACountBeyondTheDataIsRefusedBeforeReading)
{
    std::vector<BYTE> bytes;
    // The word 0xFFFF announces a 32-bit count, here 16,777,215 records, with 100 bytes behind it.
    PutWord(bytes, 0xFFFF);
    PutLong(bytes, 0x00FFFFFF);
    bytes.resize(bytes.size() + 100);
    CFontInfoArray table;
    // The cause is badIndex and not endOfFile, so the count is rejected itself and the load does
    // not simply run out of data.
    EXPECT_EQ(ArchiveCause([&] { Load(bytes, [&](CArchive& ar) { (void)table.Load(ar); }); }),
              CArchiveException::badIndex);
    EXPECT_EQ(table.GetSize(), 0);
}

} // namespace font_info_test
