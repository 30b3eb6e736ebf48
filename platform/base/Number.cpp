/*
 * Converts between UTF-16 text and numbers. Integer parsing runs in two stages: ParseInteger reads
 * sign and magnitude into a ParsedInteger, then SignedFromParsed or UnsignedFromParsed fits that
 * to the result's range, setting errno to ERANGE when it has to clamp. Floating-point text is
 * first copied into a narrow string and then handed to strtod_l under one shared C locale. In the
 * other direction the integer-to-text functions end in UnsignedToText, with SignedToText choosing
 * between a minus sign and a bit mask.
 */
#include "platform/base/Number.h"

#include <cerrno>
#include <cstdint>
#include <limits>
#include <locale.h>
#include <string>

namespace lumora::number {

// Taken from the 32-bit types because long is 64 bits wide on many platforms, where its own limits
// would let larger values through.
constexpr long long kLongMin = std::numeric_limits<std::int32_t>::min();
constexpr long long kLongMax = std::numeric_limits<std::int32_t>::max();
constexpr unsigned long long kULongMax = std::numeric_limits<std::uint32_t>::max();
constexpr unsigned long long kUInt64Max = std::numeric_limits<unsigned long long>::max();

bool IsNumberSpace(char16_t c) noexcept
{
    if (c <= 0x20)
        return c == 0x20 || (c >= 0x09 && c <= 0x0D);
    return c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 ||
           c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// Needs a non-null text, which the callers check first; the terminator is no space, so the loop
// ends there.
const char16_t* SkipNumberSpace(const char16_t* p) noexcept
{
    while (IsNumberSpace(*p))
        ++p;
    return p;
}

// Letters run from 10 to 35. The 99 for other characters, the terminator included, is above the
// highest base, so the comparison with the base also ends the digit loop.
int DigitValue(char16_t c) noexcept
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'z')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'Z')
        return c - u'A' + 10;
    return 99;
}

// The C locale, so that the decimal point is '.' whatever the process locale says.
locale_t CLocale()
{
    // Made once, on first use, and kept for the life of the process.
    static const locale_t s_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return s_locale;
}

// *pnUsed is the number of characters strtod_l took, 0 when the text starts with no number.
double StrToDoubleC(const std::string& text, size_t* pnUsed)
{
    char* pEnd = nullptr;
    const double d = strtod_l(text.c_str(), &pEnd, CLocale());
    *pnUsed = static_cast<size_t>(pEnd - text.c_str());
    return d;
}

// Reads an integer as magnitude and sign; *pbOverflow when the magnitude passes nLimit.
struct ParsedInteger {
    // Not usable once bOverflow is set, since digits that did not fit are left out of it.
    unsigned long long nMagnitude = 0;
    bool bNegative = false;
    bool bOverflow = false;
    const char16_t* pEnd = nullptr;
};

ParsedInteger ParseInteger(const char16_t* psz, int nBase, unsigned long long nLimit)
{
    ParsedInteger result;
    result.pEnd = psz;
    if (psz == nullptr || nBase < 0 || nBase == 1 || nBase > 36)
        return result;
    const char16_t* p = SkipNumberSpace(psz);
    if (*p == u'+' || *p == u'-')
        result.bNegative = *p++ == u'-';
    // The prefix counts only when a hexadecimal digit follows: "0x1F" gives 31, while "0xg" reads
    // as a plain 0 and ends at the x. The tests stop at the first mismatch, so p[2] is never
    // beyond the terminator.
    if ((nBase == 0 || nBase == 16) && p[0] == u'0' && (p[1] == u'x' || p[1] == u'X') && DigitValue(p[2]) < 16) {
        p += 2;
        nBase = 16;
    } else if (nBase == 0) {
        // The 0 is left in place to be read as a digit, so "0" alone is still a number; "08" gives
        // 0 and ends at the 8.
        nBase = p[0] == u'0' ? 8 : 10;
    }
    const char16_t* pDigits = p;
    for (int d; (d = DigitValue(*p)) < nBase; ++p) {
        // Dividing the limit keeps the test itself from wrapping: with a limit of 255 in base 10,
        // 25 followed by 5 passes because (255 - 5) / 10 is 25, and 25 followed by 6 fails because
        // 249 / 10 is 24. After an overflow the loop still consumes digits, so pEnd lands behind
        // the whole number.
        if (result.nMagnitude > (nLimit - static_cast<unsigned>(d)) / static_cast<unsigned>(nBase))
            result.bOverflow = true;
        else
            result.nMagnitude = result.nMagnitude * static_cast<unsigned>(nBase) + static_cast<unsigned>(d);
    }
    // Without a digit, pEnd stays at psz, before the spaces and sign already skipped.
    if (p != pDigits)
        result.pEnd = p;
    else
        result.nMagnitude = 0;
    return result;
}

// The negative side reaches one further than the positive, hence nMax + 1: in the 32-bit range
// "-2147483648" is exact and "-2147483649" clamps.
template <typename T>
T SignedFromParsed(const ParsedInteger& parsed, long long nMin, long long nMax)
{
    if (parsed.bNegative) {
        if (parsed.bOverflow || parsed.nMagnitude > static_cast<unsigned long long>(nMax) + 1) {
            errno = ERANGE;
            return static_cast<T>(nMin);
        }
        // Taking 1 off before negating and 1 after keeps 2^63 representable on its way to the
        // minimum. For "-0" the subtraction wraps, converts to -1, and the result is still 0.
        return static_cast<T>(-static_cast<long long>(parsed.nMagnitude - 1) - 1);
    }
    if (parsed.bOverflow || parsed.nMagnitude > static_cast<unsigned long long>(nMax)) {
        errno = ERANGE;
        return static_cast<T>(nMax);
    }
    return static_cast<T>(parsed.nMagnitude);
}

// A minus sign wraps within the width of nMax and is no error: "-1" in 32 bits gives 4294967295. A
// magnitude above nMax gives nMax whatever the sign.
template <typename T>
T UnsignedFromParsed(const ParsedInteger& parsed, unsigned long long nMax)
{
    if (parsed.bOverflow || parsed.nMagnitude > nMax) {
        errno = ERANGE;
        return static_cast<T>(nMax);
    }
    const unsigned long long n = parsed.bNegative ? (0 - parsed.nMagnitude) & nMax : parsed.nMagnitude;
    return static_cast<T>(n);
}

// The buffer's size is not known here, so the caller must provide enough room. A bad radix leaves
// an empty string.
LPWSTR UnsignedToText(unsigned long long nValue, bool bNegative, LPWSTR pszBuffer, int nRadix)
{
    if (pszBuffer == nullptr)
        return pszBuffer;
    if (nRadix < 2 || nRadix > 36) {
        pszBuffer[0] = 0;
        return pszBuffer;
    }
    // The longest case is 64 binary digits.
    char16_t digits[66];
    int n = 0;
    // Runs at least once, so that 0 gives "0". Digits come out lowest first and are copied back in
    // reverse.
    do {
        const unsigned d = static_cast<unsigned>(nValue % static_cast<unsigned>(nRadix));
        digits[n++] = static_cast<char16_t>(d < 10 ? u'0' + d : u'a' + d - 10);
        nValue /= static_cast<unsigned>(nRadix);
    } while (nValue != 0);
    LPWSTR p = pszBuffer;
    if (bNegative)
        *p++ = u'-';
    while (n > 0)
        *p++ = digits[--n];
    *p = 0;
    return pszBuffer;
}

// nMask cuts the sign extension to the value's own width: -1 in radix 16 gives "ffffffff" with the
// 32-bit mask.
LPWSTR SignedToText(long long nValue, unsigned long long nMask, LPWSTR pszBuffer, int nRadix)
{
    // Negated as unsigned, because the lowest 64-bit value has no positive counterpart.
    if (nRadix == 10 && nValue < 0)
        return UnsignedToText(0 - static_cast<unsigned long long>(nValue), true, pszBuffer, nRadix);
    return UnsignedToText(static_cast<unsigned long long>(nValue) & nMask, false, pszBuffer, nRadix);
}

// Formats into a local buffer first, so the caller's buffer is written only once the length is
// known.
int CheckedToText(long long nValue, unsigned long long nMask, LPWSTR pszBuffer, size_t cchBuffer, int nRadix)
{
    if (pszBuffer == nullptr || cchBuffer == 0)
        return EINVAL;
    if (nRadix < 2 || nRadix > 36) {
        pszBuffer[0] = 0;
        return EINVAL;
    }
    char16_t text[68];
    SignedToText(nValue, nMask, text, nRadix);
    size_t n = 0;
    while (text[n] != 0)
        ++n;
    // The terminator needs a unit too: "-12" takes 4, so a buffer of 3 gives ERANGE.
    if (n + 1 > cchBuffer) {
        pszBuffer[0] = 0;
        return ERANGE;
    }
    std::char_traits<char16_t>::copy(pszBuffer, text, n + 1);
    return 0;
}

} // namespace lumora::number

namespace ni = lumora::number;


long WcsToLong(LPCWSTR psz, LPCWSTR* ppEnd, int nBase)
{
    // Parsed against the full 64-bit limit; the 32-bit clamp comes afterwards, so *ppEnd passes
    // all the digits even when the value is out of range.
    const ni::ParsedInteger parsed = ni::ParseInteger(psz, nBase, ni::kUInt64Max);
    if (ppEnd != nullptr)
        *ppEnd = parsed.pEnd;
    return ni::SignedFromParsed<long>(parsed, ni::kLongMin, ni::kLongMax);
}

unsigned long WcsToULong(LPCWSTR psz, LPCWSTR* ppEnd, int nBase)
{
    const ni::ParsedInteger parsed = ni::ParseInteger(psz, nBase, ni::kUInt64Max);
    if (ppEnd != nullptr)
        *ppEnd = parsed.pEnd;
    return ni::UnsignedFromParsed<unsigned long>(parsed, ni::kULongMax);
}

long long WcsToInt64(LPCWSTR psz, LPCWSTR* ppEnd, int nBase)
{
    const ni::ParsedInteger parsed = ni::ParseInteger(psz, nBase, ni::kUInt64Max);
    if (ppEnd != nullptr)
        *ppEnd = parsed.pEnd;
    return ni::SignedFromParsed<long long>(parsed, std::numeric_limits<long long>::min(),
                                           std::numeric_limits<long long>::max());
}

unsigned long long WcsToUInt64(LPCWSTR psz, LPCWSTR* ppEnd, int nBase)
{
    const ni::ParsedInteger parsed = ni::ParseInteger(psz, nBase, ni::kUInt64Max);
    if (ppEnd != nullptr)
        *ppEnd = parsed.pEnd;
    return ni::UnsignedFromParsed<unsigned long long>(parsed, ni::kUInt64Max);
}

// The cast loses nothing, as WcsToLong has already clamped to 32 bits.
int _wtoi(LPCWSTR psz) { return static_cast<int>(WcsToLong(psz, nullptr, 10)); }
long _wtol(LPCWSTR psz) { return WcsToLong(psz, nullptr, 10); }
long long _wtoi64(LPCWSTR psz) { return WcsToInt64(psz, nullptr, 10); }

double WcsToDouble(LPCWSTR psz, LPCWSTR* ppEnd)
{
    if (ppEnd != nullptr)
        *ppEnd = psz;
    if (psz == nullptr)
        return 0.0;
    const char16_t* pStart = ni::SkipNumberSpace(psz);
    // Only these characters can be part of a number the C library reads.
    std::string text;
    // Letters, parentheses and the underscore are let through for hexadecimal, "inf" and
    // "nan(...)" forms. Taking too much is harmless, since strtod_l decides where the number ends.
    for (const char16_t* p = pStart; *p != 0 && *p < 0x80; ++p) {
        const char c = static_cast<char>(*p);
        const bool bNumberChar = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                                 c == '.' || c == '+' || c == '-' || c == '(' || c == ')' || c == '_';
        if (!bNumberChar)
            break;
        text.push_back(c);
    }
    size_t nUsed = 0;
    const double d = ni::StrToDoubleC(text, &nUsed);
    // One char was stored for each UTF-16 unit, so the count also serves as an offset from pStart:
    // "1.5kg" uses 3 and ends at the k.
    if (nUsed > 0 && ppEnd != nullptr)
        *ppEnd = pStart + nUsed;
    return nUsed > 0 ? d : 0.0;
}

double WcsToDoubleDecimal(LPCWSTR psz, LPCWSTR* ppEnd)
{
    if (ppEnd != nullptr)
        *ppEnd = psz;
    if (psz == nullptr)
        return 0.0;
    const char16_t* p = ni::SkipNumberSpace(psz);
    std::string text;
    if (*p == u'+' || *p == u'-')
        text.push_back(static_cast<char>(*p++));
    int nDigits = 0;
    for (; *p >= u'0' && *p <= u'9'; ++p, ++nDigits)
        text.push_back(static_cast<char>(*p));
    if (*p == u'.') {
        text.push_back('.');
        for (++p; *p >= u'0' && *p <= u'9'; ++p, ++nDigits)
            text.push_back(static_cast<char>(*p));
    }
    // Digits on both sides of the point count together, so "5." and ".5" are numbers and "." is
    // not; *ppEnd then still holds psz.
    if (nDigits == 0)
        return 0.0;
    if (*p == u'e' || *p == u'E' || *p == u'd' || *p == u'D') {
        const char16_t* q = p + 1;
        // Written as e whichever letter was found, as strtod_l does not know d: "1.5d3" becomes
        // "1.5e3", 1500.
        std::string exponent = "e";
        if (*q == u'+' || *q == u'-')
            exponent.push_back(static_cast<char>(*q++));
        // An exponent without digits is not taken, so "2e+" gives 2 and ends at the e.
        if (*q >= u'0' && *q <= u'9') {
            for (; *q >= u'0' && *q <= u'9'; ++q)
                exponent.push_back(static_cast<char>(*q));
            text += exponent;
            p = q;
        }
    }
    size_t nUsed = 0;
    const double d = ni::StrToDoubleC(text, &nUsed);
    if (ppEnd != nullptr)
        *ppEnd = p;
    return d;
}

double _wtof(LPCWSTR psz) { return WcsToDouble(psz, nullptr); }

LONG ParseLeadingHex(LPCWSTR psz)
{
    std::uint32_t nValue = 0;
    for (; psz != nullptr && *psz != 0; ++psz) {
        const char16_t ch = *psz;
        int nDigit = -1;
        if (ch >= u'0' && ch <= u'9')
            nDigit = ch - u'0';
        else if (ch >= u'A' && ch <= u'F')
            nDigit = ch - u'A' + 10;
        else if (ch >= u'a' && ch <= u'f')
            nDigit = ch - u'a' + 10;
        if (nDigit < 0)
            break;
        // The shift drops the top digit once eight are held: "123456789" gives 0x23456789, and
        // "FFFFFFFF" comes out as -1.
        nValue = (nValue << 4) | static_cast<std::uint32_t>(nDigit);
    }
    return static_cast<LONG>(nValue);
}

// The local pEnd is needed because a char16_t** does not convert to the const pointer type that
// Impl takes.
#define LUMORA_NUMBER_END_WRAPPER(Type, Name, Impl)                        \
    Type Name(const char16_t* psz, char16_t** ppEnd, int nBase)            \
    {                                                                      \
        LPCWSTR pEnd = nullptr;                                            \
        const Type n = Impl(psz, &pEnd, nBase);                            \
        if (ppEnd != nullptr)                                              \
            *ppEnd = const_cast<char16_t*>(pEnd);                          \
        return n;                                                          \
    }
LUMORA_NUMBER_END_WRAPPER(long long, _wcstoi64, WcsToInt64)
LUMORA_NUMBER_END_WRAPPER(unsigned long long, _wcstoui64, WcsToUInt64)
#undef LUMORA_NUMBER_END_WRAPPER

LPWSTR _itow(int nValue, LPWSTR pszBuffer, int nRadix)
{
    return ni::SignedToText(nValue, ni::kULongMax, pszBuffer, nRadix);
}

LPWSTR _ltow(long nValue, LPWSTR pszBuffer, int nRadix)
{
    // A long is the system's 32-bit LONG.
    return ni::SignedToText(static_cast<std::int32_t>(nValue), ni::kULongMax, pszBuffer, nRadix);
}

LPWSTR _ultow(unsigned long nValue, LPWSTR pszBuffer, int nRadix)
{
    // Drops the upper half where unsigned long has 64 bits, keeping the text within 32 bits.
    return ni::UnsignedToText(nValue & ni::kULongMax, false, pszBuffer, nRadix);
}

LPWSTR _i64tow(long long nValue, LPWSTR pszBuffer, int nRadix)
{
    return ni::SignedToText(nValue, ni::kUInt64Max, pszBuffer, nRadix);
}

LPWSTR _ui64tow(unsigned long long nValue, LPWSTR pszBuffer, int nRadix)
{
    return ni::UnsignedToText(nValue, false, pszBuffer, nRadix);
}

int _itow_s(int nValue, LPWSTR pszBuffer, size_t cchBuffer, int nRadix)
{
    return ni::CheckedToText(nValue, ni::kULongMax, pszBuffer, cchBuffer, nRadix);
}

int _i64tow_s(long long nValue, LPWSTR pszBuffer, size_t cchBuffer, int nRadix)
{
    return ni::CheckedToText(nValue, ni::kUInt64Max, pszBuffer, cchBuffer, nRadix);
}
