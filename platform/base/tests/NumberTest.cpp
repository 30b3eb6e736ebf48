/*
 * Checks the conversions between UTF-16 text and numbers. The readers take the longest valid
 * prefix, clamp on overflow unless noted in a test, and those with an end pointer report where
 * they stopped. The tests compare both value and stop position, since a right value with a wrong
 * position would mislead a caller that goes on parsing. The writers are checked for base, sign and
 * buffer size.
 */
#include "platform/base/Number.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>

TEST(Number, AtoiTakesLeadingDigits)
{
    struct IntCase {
        const char16_t* psz;
        long long nExpected;
    };
    // Leading blanks are skipped, the ideographic space U+3000 among them, but a sign must touch
    // its digits, so "- 5" gives 0. "0x1A" stops at the x, and values outside 32 bits clamp to the
    // nearest limit.
    static const IntCase kCases[] = {
        {u"42", 42}, {u"  -17abc", -17}, {u"+8", 8}, {u"\u3000 12", 12}, {u"abc", 0}, {u"", 0},
        {u"- 5", 0}, {u"3.9", 3}, {u"0x1A", 0}, {u"2147483647", 2147483647}, {u"2147483648", 2147483647},
        {u"-2147483649", -2147483647LL - 1}, {u"99999999999999999999", 2147483647},
    };
    for (const IntCase& c : kCases) {
        SCOPED_TRACE(std::u16string(c.psz).size());
        EXPECT_EQ(_wtoi(c.psz), c.nExpected);
        // _wtol keeps to the 32-bit limits too, even on platforms where long has 64 bits.
        EXPECT_EQ(_wtol(c.psz), c.nExpected);
    }
    EXPECT_EQ(_wtoi(nullptr), 0);
    EXPECT_EQ(_wtoi64(u"-9000000000x"), -9000000000LL);
    EXPECT_EQ(_wtoi64(u"99999999999999999999"), 9223372036854775807LL);
}

TEST(Number, DoubleTakesTheLongestPrefix)
{
    struct DoubleCase {
        const char16_t* psz;
        double dExpected;
        int nUsed;
    };
    // nUsed counts from the start of the text, blanks included: "  -1.5e3xyz" uses 2 + 6 = 8. An
    // exponent without digits is given back, so "1e" uses 1, and text with no number uses 0.
    static const DoubleCase kCases[] = {
        {u"3.25", 3.25, 4}, {u"  -1.5e3xyz", -1500.0, 8}, {u"1e", 1.0, 1}, {u"1e+", 1.0, 1}, {u".5", 0.5, 2},
        {u"5.", 5.0, 2}, {u"0x10", 16.0, 4}, {u"abc", 0.0, 0}, {u"", 0.0, 0}, {u"-", 0.0, 0},
        {u"1.5对", 1.5, 3}, {u"0.1", 0.1, 3},
    };
    for (const DoubleCase& c : kCases) {
        SCOPED_TRACE(std::u16string(c.psz).size());
        LPCWSTR pEnd = nullptr;
        EXPECT_EQ(WcsToDouble(c.psz, &pEnd), c.dExpected);
        EXPECT_EQ(pEnd - c.psz, c.nUsed);
    }
    LPCWSTR pEnd = nullptr;
    EXPECT_TRUE(std::isinf(WcsToDouble(u"inf", &pEnd)));
    // A value too large for a double becomes infinity instead of clamping to the largest finite
    // one.
    EXPECT_TRUE(std::isinf(WcsToDouble(u"1e999", &pEnd)));
    EXPECT_EQ(_wtof(u" 2.5 "), 2.5);
}

TEST(Number, DoubleIgnoresTheProcessLocale)
{
    // A locale with a decimal comma must not change how "1.5" reads.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr)
        std::setlocale(LC_NUMERIC, "C");
    EXPECT_EQ(_wtof(u"1.5"), 1.5);
    // The locale is shared by the whole process and must not carry over into other tests.
    std::setlocale(LC_NUMERIC, "C");
}

TEST(Number, DecimalScannerForFormulas)
{
    struct DecimalCase {
        const char16_t* psz;
        double dExpected;
        int nUsed;
    };
    // Unlike WcsToDouble, this scanner takes d or D as an exponent mark, so "2D-1" is 0.2. It
    // leaves "inf" and "nan" unread and takes only the 0 of "0x10".
    static const DecimalCase kCases[] = {
        {u"1d3", 1000.0, 3}, {u"2D-1", 0.2, 4}, {u"1e-3*x", 0.001, 4}, {u"1e", 1.0, 1}, {u".5", 0.5, 2},
        {u"5.", 5.0, 2}, {u"0x10", 0.0, 1}, {u"inf", 0.0, 0}, {u"nan", 0.0, 0}, {u".", 0.0, 0},
        {u" -4.5", -4.5, 5}, {u"+-1", 0.0, 0},
    };
    for (const DecimalCase& c : kCases) {
        SCOPED_TRACE(std::u16string(c.psz).size());
        LPCWSTR pEnd = nullptr;
        // The comparison allows a few units in the last place, so the scanner need not round
        // exactly.
        EXPECT_DOUBLE_EQ(WcsToDoubleDecimal(c.psz, &pEnd), c.dExpected);
        EXPECT_EQ(pEnd - c.psz, c.nUsed);
    }
}

TEST(Number, IntegersWithBase)
{
    LPCWSTR pEnd = nullptr;
    EXPECT_EQ(WcsToLong(u"0x1fZ", &pEnd, 16), 31);
    EXPECT_EQ(*pEnd, u'Z');
    // Base 0 lets the prefix choose: 0x means 16 and a leading 0 means 8, so "017" is 8 + 7 = 15.
    EXPECT_EQ(WcsToLong(u"0x1f", &pEnd, 0), 31);
    EXPECT_EQ(WcsToLong(u"017", &pEnd, 0), 15);
    EXPECT_EQ(WcsToLong(u"101", &pEnd, 2), 5);
    // z is the digit 35, so "zz" is 35 * 36 + 35 = 1295.
    EXPECT_EQ(WcsToLong(u"zz", &pEnd, 36), 1295);
    EXPECT_EQ(WcsToLong(u"0x", &pEnd, 16), 0);
    EXPECT_EQ(*pEnd, u'x'); // the "0" is the number
    const char16_t none[] = u"  q";
    EXPECT_EQ(WcsToLong(none, &pEnd, 10), 0);
    // Without a digit the end goes back to the very start, before the blanks that were skipped.
    EXPECT_EQ(pEnd, none);
    EXPECT_EQ(WcsToLong(u"12", &pEnd, 1), 0); // bad base
    // A minus sign wraps the value around 32 bits, so -1 becomes the maximum; 4294967296 is too
    // large and clamps to that same maximum.
    EXPECT_EQ(WcsToULong(u"-1", &pEnd, 10), 4294967295UL);
    EXPECT_EQ(WcsToULong(u"4294967296", &pEnd, 10), 4294967295UL);
    EXPECT_EQ(WcsToUInt64(u"18446744073709551615", &pEnd, 10), 18446744073709551615ULL);
    char16_t* pMutableEnd = nullptr;
    EXPECT_EQ(WcsToLong(u"-0x10", &pEnd, 16), -16);
    EXPECT_EQ(_wcstoi64(u"-9223372036854775808", &pMutableEnd, 10), -9223372036854775807LL - 1);
}

TEST(Number, IntegersToText)
{
    char16_t buffer[80];
    EXPECT_EQ(std::u16string(_itow(-123, buffer, 10)), u"-123");
    // Only base 10 writes a minus sign. Other bases show the two's complement bits, eight hex
    // digits for int and long and sixteen for the 64-bit form.
    EXPECT_EQ(std::u16string(_itow(-1, buffer, 16)), u"ffffffff");
    EXPECT_EQ(std::u16string(_itow(255, buffer, 2)), u"11111111");
    EXPECT_EQ(std::u16string(_itow(0, buffer, 10)), u"0");
    EXPECT_EQ(std::u16string(_itow(-2147483647 - 1, buffer, 10)), u"-2147483648");
    EXPECT_EQ(std::u16string(_ltow(-1L, buffer, 16)), u"ffffffff");
    EXPECT_EQ(std::u16string(_ultow(4294967295UL, buffer, 10)), u"4294967295");
    EXPECT_EQ(std::u16string(_i64tow(-9000000000LL, buffer, 10)), u"-9000000000");
    EXPECT_EQ(std::u16string(_i64tow(-1, buffer, 16)), u"ffffffffffffffff");
    EXPECT_EQ(std::u16string(_ui64tow(35, buffer, 36)), u"z");
    EXPECT_EQ(_itow_s(12345, buffer, 6, 10), 0);
    EXPECT_EQ(std::u16string(buffer), u"12345");
    // Size 6 holds five digits and the terminator, so "12345" just fits. With six digits the call
    // fails and leaves an empty string.
    EXPECT_NE(_itow_s(123456, buffer, 6, 10), 0);
    EXPECT_EQ(buffer[0], 0);
    EXPECT_NE(_itow_s(1, buffer, 6, 99), 0);
}

TEST(Number, LeadingHexStopsAtTheFirstOtherCharacter)
{
    struct Case {
        const char16_t* psz;
        LONG nValue;
    };
    // No blanks, sign or 0x prefix are accepted, so "0x10" ends after its 0. Longer input keeps
    // the lowest 32 bits: "123456789" loses its leading 1.
    const Case kCases[] = {
        {u"3018", 0x3018}, {u"ff", 0xFF}, {u"1aG2", 0x1A}, {u"", 0}, {u" 12", 0}, {u"0x10", 0},
        {u"-5", 0},        {u"FFFFFFFF", -1}, {u"123456789", 0x23456789},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(ParseLeadingHex(c.psz), c.nValue) << CString(c.psz);
    EXPECT_EQ(ParseLeadingHex(nullptr), 0);
}
