/*
 * Checks the conversions between numbers and edit-field text, the extension helpers that work on
 * the last dot of a path, and the writer that packs file filter pairs into a fixed buffer. Parsing
 * never reports an error here: unusable text reads as 0 and excess is clamped.
 */
#include "mathkit/NumberFields.h"

#include <gtest/gtest.h>

TEST(NumberFields, ThousandthsShowWithThreeDecimalsInSixPlaces)
{
    struct FormatCase {
        int nValue;
        const char16_t* pszText;
    };
    // Six places is a minimum: 123456 needs seven characters and is not cut. The sign survives
    // when the whole part is 0.
    static const FormatCase kCases[] = {
        {1500, u" 1.500"}, {-25, u"-0.025"}, {0, u" 0.000"}, {123456, u"123.456"}, {-1, u"-0.001"}};
    for (const FormatCase& c : kCases)
        EXPECT_EQ(FormatThousandths(c.nValue), CString(c.pszText)) << c.nValue;
}

TEST(NumberFields, ThousandthsReadHalvesAwayFromZero)
{
    struct ParseCase {
        const char16_t* pszText;
        int nValue;
    };
    // 0.0625 is exact in binary, so 62.5 is a true half and rounds to 63. Reading stops at the
    // first character that does not fit: "1.5kg" gives 1500, and "1e" drops its unfinished
    // exponent.
    static const ParseCase kCases[] = {
        {u"0.0625", 63}, {u"-0.0625", -63}, {u"", 0},       {u"abc", 0},   {u"  1.5kg", 1500},
        {u"+2", 2000},   {u"1e-3", 1},      {u"-.5", -500}, {u"1e400", 2147483647}, {u"--1", 0},
        // Decimal text only: no infinities, NaN or hexadecimal.
        {u"nan", 0},     {u"-inf", 0},      {u"infinity", 0}, {u"0x10", 0}, {u"0x1p3", 0}, {u"1e", 1000},
    };
    for (const ParseCase& c : kCases)
        EXPECT_EQ(ParseThousandths(c.pszText), c.nValue) << CString(c.pszText).GetLength();
    EXPECT_EQ(ParseThousandths(nullptr), 0);
    EXPECT_EQ(ParseScaled(u"2.5", 10.0), 25);
    EXPECT_EQ(ParseScaled(u"-2.25", 2.0), -5);
}

TEST(NumberFields, NumbersWithAMissingUnitGetNoText)
{
    EXPECT_EQ(FormatNumberWithUnit(2.5, u"%6.3lf", 0xFFF0), CString(u" 2.500"));
    EXPECT_EQ(FormatNumberWithUnit(2.5, u"%.1f", 0xFFF0), CString(u"2.5"));
}

TEST(NumberFields, FileExtensions)
{
    struct ExtensionCase {
        const char16_t* pszPath;
        const char16_t* pszExtension;
        BOOL bHas;
    };
    // A path without a dot counts as all extension. Case is folded on the path's side only, so
    // callers must pass the extension in lower case, and it must match in full.
    static const ExtensionCase kCases[] = {
        {u"C:\\A.GIF", u"gif", TRUE},   {u"C:\\a.gif.bak", u"gif", FALSE}, {u"photo", u"photo", TRUE},
        {u"PHOTO", u"photo", TRUE},     {u"a.gif", u"GIF", FALSE},        {u"a.gif", u"gi", FALSE},
        {u"a.", u"", TRUE},             {u"a.png", u"png", TRUE},
    };
    for (const ExtensionCase& c : kCases)
        EXPECT_EQ(HasFileExtension(c.pszPath, c.pszExtension), c.bHas) << CString(c.pszPath).GetLength();
    EXPECT_EQ(GetFileExtension(u"photo"), CString(u"photo"));
    EXPECT_EQ(GetFileExtension(u"C:\\x.y\\pic.JPG"), CString(u"JPG"));
    EXPECT_EQ(ReverseFindChar(u"a.b.c", u'.'), 3);
    EXPECT_EQ(ReverseFindChar(u"abc", u'.'), -1);
}

TEST(NumberFields, FilterPairsStayInsideTheirBuffer)
{
    WCHAR buffer[16];
    LPWSTR p = buffer;
    ASSERT_TRUE(AppendFilterPair(&p, buffer + 16, u"BMP", u"*.bmp"));
    // Each string takes its terminator along: 4 + 6 = 10 characters. The next pair needs 10 more
    // but 6 are left, so it is refused and the write position stays put.
    EXPECT_EQ(p, buffer + 10);
    EXPECT_EQ(CString(buffer), CString(u"BMP"));
    EXPECT_EQ(CString(buffer + 4), CString(u"*.bmp"));
    EXPECT_FALSE(AppendFilterPair(&p, buffer + 16, u"JPG", u"*.jpg"));
    EXPECT_EQ(p, buffer + 10);
    EXPECT_EQ(GetMediaIconSize(), 24);
}
