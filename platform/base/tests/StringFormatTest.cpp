/*
 * Checks the printf-like formatting of CString and CStringA. Most conversions sit in one table
 * whose rows carry their own arguments, floating-point output is compared with snprintf, and the
 * remaining tests cover formats taken from string resources and narrow formats. The arguments are
 * typed, so a missing or unsuitable one gives an empty text or zero instead of reading foreign
 * memory.
 */
#include "platform/base/String.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>

#include "platform/base/Resource.h"

namespace {
constexpr UINT kFormatTestStringId = 63411;
// This id is left out of the table below, so that loading it fails.
constexpr UINT kMissingStringId = 63412;
const StringTableEntry kStringFormatTestStrings[] = {{kFormatTestStringId, u"第%d页，共%s"}};
LUMORA_REGISTER_STRINGS(kStringFormatTestStrings);
} // namespace

TEST(StringFormat, WideStringsAndNumbers)
{
    CString s;
    s.Format(u"%s %d", u"对象", 0);
    EXPECT_EQ(s, u"对象 0");
    // String objects can be passed for %s as they are, without a cast to a pointer.
    s.Format(u"%s=%s", CString(u"键"), std::u16string(u"值"));
    EXPECT_EQ(s, u"键=值");
    s.AppendFormat(u"[%d]", 5);
    EXPECT_EQ(s, u"键=值[5]");
    s.AppendFormat(u"%s", s); // the argument is this very string
    EXPECT_EQ(s, u"键=值[5]键=值[5]");
}

// The arguments differ in number and type from row to row, so a row cannot store them. It stores a
// function that has them built in and needs only the format.
struct StringFormatCase {
    const char16_t* pszFormat;
    CString (*pfnFormat)(const char16_t*);
    const char16_t* pszExpected;
};

template <typename... Args>
static CString StringFormatCaseWith(const char16_t* pszFormat, const Args&... args)
{
    CString s;
    s.Format(pszFormat, args...);
    return s;
}

// The lambda captures nothing, which lets it convert to the plain function pointer in the row;
// arguments must therefore be constants. __VA_OPT__ drops the comma when a row has no arguments.
#define FMT_CASE(fmt, expected, ...) \
    {fmt, [](const char16_t* f) { return StringFormatCaseWith(f __VA_OPT__(,) __VA_ARGS__); }, expected}

TEST(StringFormat, ConversionTable)
{
    // Some results to keep in mind: 5000000000 under %d keeps its low 32 bits, 5000000000 -
    // 4294967296 = 705032704. A width of -3 passed for * means left-aligned in 3 places. Zero with
    // precision 0 prints nothing. %n prints and stores nothing but uses up its argument, so the 2
    // goes to the following %d. An unknown conversion such as %y is copied as it stands.
    static const StringFormatCase kCases[] = {
        FMT_CASE(u"%d|%i|%u", u"-5|7|4294967295", -5, 7, -1),
        FMT_CASE(u"%5d|%-5d|%05d", u"   42|42   |00042", 42, 42, 42),
        FMT_CASE(u"%+d|% d|%+d", u"+3| 3|-3", 3, 3, -3),
        FMT_CASE(u"%-05d|%+u|%05.2d|%#o", u"7    |7|   07|0", 7, 7u, 7, 0),
        FMT_CASE(u"%x|%X|%#x|%#X|%o|%#o", u"ff|FF|0xff|0XFF|17|017", 255, 255, 255, 255, 15, 15),
        FMT_CASE(u"%x", u"ffffffff", -1),
        FMT_CASE(u"%08X", u"00ABCDEF", 0xABCDEF),
        FMT_CASE(u"%.3d|%.0d|%#x", u"007||0", 7, 0, 0),
        FMT_CASE(u"%*d|%-*d|%.*f", u"   7|7   |3.14", 4, 7, 4, 7, 2, 3.14159),
        FMT_CASE(u"%*d", u"7  ", -3, 7),
        FMT_CASE(u"%I64d|%I64u|%I64x", u"-9000000000|18446744073709551615|123456789a", -9000000000LL, ~0ULL,
                 0x123456789aLL),
        FMT_CASE(u"%lld|%llu", u"-1|42", -1LL, 42ULL),
        FMT_CASE(u"%ld|%lu|%lx", u"-2|3|1f", -2L, 3UL, 31L),
        FMT_CASE(u"%hd|%hu", u"-1|65535", 65535, -1),
        FMT_CASE(u"%d", u"705032704", 5000000000LL), // an int conversion reads 32 bits
        FMT_CASE(u"%.3f|%f|%lf", u"2.500|0.333333|-1.000000", 2.4999999, 1.0 / 3, -1.0),
        FMT_CASE(u"%0.15g|%g|%G", u"0.1|1e+20|1E-05", 0.1, 1e20, 0.00001),
        FMT_CASE(u"%e|%E|%.2e", u"1.234500e+03|1.234500E+03|1.23e+03", 1234.5, 1234.5, 1234.5),
        FMT_CASE(u"%8.2f|%-8.2f|%08.2f|%+.1f", u"    3.14|3.14    |00003.14|+3.1", 3.14159, 3.14159, 3.14159, 3.14159),
        FMT_CASE(u"%S|%hs|%ls", u"啊|ab|cd", "\xB0\xA1", "ab", u"cd"),
        FMT_CASE(u"%s", u"(null)", static_cast<LPCWSTR>(nullptr)),
        FMT_CASE(u"%S", u"(null)", static_cast<const char*>(nullptr)),
        FMT_CASE(u"%5s|%-5s|%.2s", u"   ab|ab   |ab", u"ab", u"ab", u"abcdef"),
        FMT_CASE(u"%c%c%C", u"A对B", u'A', u'对', 'B'),
        FMT_CASE(u"%3c|%-3c|", u"  x|x  |", u'x', u'x'),
        FMT_CASE(u"100%% %d%%", u"100% 5%", 5),
        FMT_CASE(u"%p", u"00000000000000FF", reinterpret_cast<const void*>(0xFF)),
        FMT_CASE(u"%d-%s-%f", u"0--0.000000", ), // missing arguments
        FMT_CASE(u"%d %d", u"1 0", 1),
        FMT_CASE(u"%s|%d", u"|0", 5, u"text"), // mismatched types read nothing foreign
        FMT_CASE(u"%y|%", u"%y|%", 1),
        FMT_CASE(u"%n|%d", u"|2", nullptr, 2),
    };
    for (const StringFormatCase& c : kCases) {
        SCOPED_TRACE(Utf16ToUtf8(c.pszFormat));
        EXPECT_EQ(c.pfnFormat(c.pszFormat), c.pszExpected);
    }
}

#undef FMT_CASE

TEST(StringFormat, DoublesMatchTheCLibrary)
{
    // The values 2.5 and 3.5 are ties for %.0f and give 2 and 4. The largest double has 309 digits
    // before the point under %f, which still fits the buffer of 512.
    static const double kValues[] = {0.0, -0.0, 1.0, 0.1, 123456.789, 1e-300, 1.7976931348623157e308,
                                     2.5, 3.5, 1e15, 1e16, std::numeric_limits<double>::infinity(),
                                     std::numeric_limits<double>::quiet_NaN(), -123.456e-7};
    static const char* const kFormats[] = {"%f", "%.0f", "%.3f", "%0.15g", "%g", "%e", "%.10E", "%#g", "%+12.4f"};
    for (const char* pszFormat : kFormats) {
        for (double d : kValues) {
            char szExpected[512];
            std::snprintf(szExpected, sizeof szExpected, pszFormat, d);
            SCOPED_TRACE(std::string(pszFormat) + " -> " + szExpected);
            // The same format is widened, so both sides work from identical instructions.
            CString strFormat(pszFormat);
            CString s;
            s.Format(strFormat, d);
            EXPECT_EQ(s, CString(szExpected));
        }
    }
}

TEST(StringFormat, FormatFromStringId)
{
    CString s(u"old");
    s.Format(kFormatTestStringId, 3, u"9页");
    EXPECT_EQ(s, u"第3页，共9页");
    s.AppendFormat(kFormatTestStringId, 4, u"");
    EXPECT_EQ(s, u"第3页，共9页第4页，共");
    // An unknown id leaves an empty string, not the text from before.
    s.Format(kMissingStringId, 1);
    EXPECT_EQ(s, u"");
}

TEST(StringFormat, NarrowFormat)
{
    CStringA a;
    // In a narrow format %S takes wide text and writes it in the ANSI code page, two bytes for
    // each of these characters. 0.125 is an exact tie and rounds to the even 0.12.
    a.Format("%s|%S|%d|%c|%.2f", "abc", u"对象", -3, 'z', 0.125);
    EXPECT_EQ(a, "abc|\xB6\xD4\xCF\xF3|-3|z|0.12");
}
