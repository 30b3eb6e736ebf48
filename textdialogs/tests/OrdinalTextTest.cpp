/*
 * Checks the conversion of numbers to ordinal texts by calling the two formatting functions on
 * local buffers and comparing what they leave there. FormatOrdinalText starts a new text in a
 * buffer of kOrdinalTextCapacity units and falls back to decimal digits when a style cannot write
 * the value. FormatChineseNumber appends to the text already in the buffer, so its result depends
 * on the calls before it. Both must stay within the buffer they are given.
 */
#include "textdialogs/OrdinalText.h"

#include <gtest/gtest.h>

#include <string>

namespace ordinal_text_test {

std::u16string Formatted(LONG nValue, BYTE byStyle)
{
    WCHAR szOut[kOrdinalTextCapacity];
    FormatOrdinalText(szOut, nValue, byStyle);
    return std::u16string(szOut);
}

// Letters, stems, branches and enclosed numbers give decimal digits outside their range, and so do
// the unknown styles 63 and 200. Zero is empty in Roman and Chinese.
// CInsertNumberDlg::FormatInStyle differs: stem 11 is empty there but "11" here.
TEST(OrdinalText, EachStyleWritesItsNumerals)
{
    struct OrdinalCase {
        BYTE byStyle;
        LONG nValue;
        const char16_t* pszText;
    };
    // In 100010 the upper group 10 leads and is written 十, then 万; the lower group 10 is short of
    // four digits, so 零 comes first, and since it does not lead it is written 一十.
    const OrdinalCase cases[] = {
        {kOrdinalArabic, 42, u"42"},
        {kOrdinalArabic, -7, u"-7"},
        {kOrdinalUpperLetter, 1, u"A"},
        {kOrdinalUpperLetter, 26, u"Z"},
        {kOrdinalUpperLetter, 27, u"27"},
        {kOrdinalUpperLetter, 0, u"0"},
        {kOrdinalLowerLetter, 3, u"c"},
        {kOrdinalUpperRoman, 3999, u"MMMCMXCIX"},
        {kOrdinalUpperRoman, 4000, u"MMMM"},
        {kOrdinalUpperRoman, 0, u""},
        {kOrdinalUpperRoman, 1994, u"MCMXCIV"},
        {kOrdinalLowerRoman, 14, u"xiv"},
        {kOrdinalStem, 10, u"癸"},
        {kOrdinalStem, 11, u"11"},
        {kOrdinalBranch, 12, u"亥"},
        {kOrdinalStemBranch, 1, u"甲子"},
        {kOrdinalStemBranch, 2, u"乙丑"},
        {kOrdinalStemBranch, 11, u"甲戌"},
        {kOrdinalStemBranch, 60, u"癸亥"},
        {kOrdinalStemBranch, 61, u"61"},
        {kOrdinalChinesePlain, 10, u"十"},
        {kOrdinalChinesePlain, 15, u"十五"},
        {kOrdinalChinesePlain, 20, u"二十"},
        {kOrdinalChinesePlain, 110, u"一百一十"},
        {kOrdinalChinesePlain, 1001, u"一千零一"},
        {kOrdinalChinesePlain, 1010, u"一千零一十"},
        {kOrdinalChinesePlain, 9999, u"九千九百九十九"},
        {kOrdinalChinesePlain, 100000, u"十万"},
        {kOrdinalChinesePlain, 10005, u"一万零五"},
        {kOrdinalChinesePlain, 100010, u"十万零一十"},
        {kOrdinalChinesePlain, 110000, u"十一万"},
        {kOrdinalChinesePlain, 12345, u"一万二千三百四十五"},
        {kOrdinalChinesePlain, 1000500, u"一百万零五百"},
        {kOrdinalChinesePlain, 100000005, u"一亿零五"},
        {kOrdinalChinesePlain, 100001000, u"一亿零一千"},
        {kOrdinalChinesePlain, 100100000, u"一亿零一十万"},
        {kOrdinalChinesePlain, 2147483647, u"二十一亿四千七百四十八万三千六百四十七"},
        {kOrdinalChinesePlain, 150000, u"十五万"},
        {kOrdinalChinesePlain, 100000000, u"一亿"},
        {kOrdinalChinesePlain, 2000000000, u"二十亿"},
        {kOrdinalChinesePlain, 0, u""},
        {kOrdinalChineseFinancial, 1234, u"壹仟贰佰叁拾肆"},
        {kOrdinalChineseFinancial, 15, u"拾伍"},
        {kOrdinalChineseFinancial, 1010, u"壹仟零壹拾"},
        {kOrdinalChineseFinancial, 30000, u"叁萬"},
        {kOrdinalParenthesized, 1, u"⑴"},
        {kOrdinalParenthesized, 20, u"⒇"},
        {kOrdinalParenthesized, 21, u"21"},
        {kOrdinalCircled, 1, u"①"},
        {kOrdinalCircled, 10, u"⑩"},
        {kOrdinalParenIdeograph, 10, u"㈩"},
        {kOrdinalParenIdeograph, 11, u"11"},
        {63, 5, u"5"},
        {200, 5, u"5"},
    };
    for (const OrdinalCase& c : cases) {
        // A BYTE would be printed as a character, so the style is shown as an int.
        SCOPED_TRACE(testing::Message() << "style " << int(c.byStyle) << " value " << c.nValue);
        EXPECT_EQ(Formatted(c.nValue, c.byStyle), std::u16string(c.pszText));
    }
}

TEST(OrdinalText, ARomanNumeralTooLongForTheBufferFallsBackToDigits)
{
    // The eight extra units hold a mark that must survive the call. Written in full, 2000000000
    // would take two million M's.
    WCHAR szOut[kOrdinalTextCapacity + 8];
    for (WCHAR& ch : szOut)
        ch = u'#';
    FormatOrdinalText(szOut, 2000000000, kOrdinalUpperRoman);
    EXPECT_EQ(std::u16string(szOut), u"2000000000");
    for (int i = kOrdinalTextCapacity; i < kOrdinalTextCapacity + 8; ++i)
        EXPECT_EQ(szOut[i], u'#') << "nothing is written past the buffer";
    // 255 M's and the terminator need 256 units and still fit, so this stays Roman.
    EXPECT_EQ(Formatted(255000, kOrdinalUpperRoman), std::u16string(255, u'M'));
}

// TRUE writes plain numerals and FALSE financial ones. The number goes after the text already
// there; 10000 and 0 are outside the range 1 to 9999 and leave the buffer as it was.
TEST(OrdinalText, ChineseNumbersAppendOnlyWithinRange)
{
    WCHAR szOut[16] = u"第";
    FormatChineseNumber(szOut, 16, 305, TRUE);
    EXPECT_EQ(std::u16string(szOut), u"第三百零五");
    FormatChineseNumber(szOut, 16, 10000, TRUE);
    FormatChineseNumber(szOut, 16, 0, FALSE);
    EXPECT_EQ(std::u16string(szOut), u"第三百零五");
    // Four units hold three characters and the terminator, so 玖仟玖佰玖拾玖 ends after its third
    // character.
    WCHAR szSmall[4] = u"";
    FormatChineseNumber(szSmall, 4, 9999, FALSE);
    EXPECT_EQ(std::u16string(szSmall), u"玖仟玖") << "cut at the buffer";
}

} // namespace ordinal_text_test
