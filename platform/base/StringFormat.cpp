/*
 * Expands printf-style format strings into UTF-16 or byte strings from one set of templates.
 * FormatEngine copies literal runs, lets ParseFormatSpec turn the text after a '%' into a
 * FormatSpec, then passes that and the next argument to the formatter chosen by the type letter.
 * One FormatArgCursor serves the whole call, so '*' fields and converted values come from the same
 * list in the order the format names them. An argument's tag, not the type letter, decides how its
 * value is read: %d given the double 3.7 prints 3. Output is appended, and what the string already
 * holds stays.
 */
#include "platform/base/StringFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>

#include "platform/base/CodePage.h"

namespace lumora::strfmt {

// One parsed conversion: %[flags][width][.precision][length]type
struct FormatSpec {
    bool bLeft = false;    // '-'
    bool bPlus = false;    // '+'
    bool bSpace = false;   // ' '
    bool bAlt = false;     // '#'
    bool bZero = false;    // '0'
    // Never negative: a negative '*' width is turned into bLeft plus its absolute value.
    int nWidth = 0;
    int nPrecision = -1;   // -1: none given
    int nIntBits = 32;     // width of an integer conversion
    // Set by h, l and w, and read only by the character conversions; strings go by the argument's
    // own tag.
    enum class CharSize { Default, Narrow, Wide } charSize = CharSize::Default;
    // 0 when the format ended early or the unit is not ASCII; FormatEngine then copies the text
    // through unchanged.
    char chType = 0;
};

// Walks the argument list; past its end every argument is "missing".
class FormatArgCursor {
public:
    FormatArgCursor(const FormatArg* pArgs, int nArgs) : m_pArgs(pArgs), m_nArgs(nArgs) {}
    // Once the list is used up the index stays put, so further calls keep returning null.
    const FormatArg* Next() { return m_nNext < m_nArgs ? &m_pArgs[m_nNext++] : nullptr; }
    // Reads a '*' width or precision, which uses up an argument just as a converted value does.
    int NextInt()
    {
        const FormatArg* pArg = Next();
        if (pArg == nullptr)
            return 0;
        switch (pArg->kind) {
        case FormatArg::Kind::Signed: return static_cast<int>(pArg->i);
        case FormatArg::Kind::Unsigned: return static_cast<int>(pArg->u);
        // The bound of 1e9 lies inside the int range, and NaN and infinities are refused first,
        // because casting an out-of-range double to int is undefined.
        case FormatArg::Kind::Double: return std::isfinite(pArg->d) && std::fabs(pArg->d) < 1e9 ? static_cast<int>(pArg->d) : 0;
        default: return 0;
        }
    }

private:
    const FormatArg* m_pArgs;
    int m_nArgs;
    int m_nNext = 0;
};

// The value an integer conversion sees, cut to the conversion's width.
static unsigned long long FormatIntegerBits(const FormatArg* pArg)
{
    if (pArg == nullptr)
        return 0;
    switch (pArg->kind) {
    case FormatArg::Kind::Signed:
    // Both signednesses come back as raw bits; FormatInteger masks them to the width and works out
    // the sign from the type letter.
    case FormatArg::Kind::Unsigned: return pArg->u;
    case FormatArg::Kind::Double:
        // 9.2e18 is just under 2^63 (about 9.223e18), so the cast below stays in range.
        if (!std::isfinite(pArg->d) || std::fabs(pArg->d) >= 9.2e18)
            return 0;
        // Going through the signed type gives negative values their two's complement bits, so -1.0
        // becomes all ones. A direct cast of a negative double to unsigned would be undefined.
        return static_cast<unsigned long long>(static_cast<long long>(pArg->d));
    case FormatArg::Kind::Pointer: return reinterpret_cast<std::uintptr_t>(pArg->p);
    case FormatArg::Kind::WideString:
    case FormatArg::Kind::NarrowString:
        // A string given to a number conversion is a caller's slip: it prints as 0.
        return 0;
    }
    return 0;
}

// Integers are widened by value, so %f given 3 prints 3.000000; strings, pointers and missing
// arguments count as 0.
static double FormatDoubleValue(const FormatArg* pArg)
{
    if (pArg == nullptr)
        return 0.0;
    switch (pArg->kind) {
    case FormatArg::Kind::Double: return pArg->d;
    case FormatArg::Kind::Signed: return static_cast<double>(pArg->i);
    case FormatArg::Kind::Unsigned: return static_cast<double>(pArg->u);
    default: return 0.0;
    }
}

template <typename X>
static void AppendPadding(std::basic_string<X>& out, int nCount, X ch)
{
    // Callers pass width minus content, which is negative when the content overflows the field;
    // cast to size_t, that would be a huge count.
    if (nCount > 0)
        out.append(static_cast<size_t>(nCount), ch);
}

// Places body (with its sign or prefix already split off) into the field width.
template <typename X>
static void AppendField(std::basic_string<X>& out, const FormatSpec& conv, const char* pszPrefix, int nPrefix,
                        const X* pBody, int nBody, bool bZeroPad)
{
    // With width 6, prefix "-" and body "42", nPad is 3: the result is "   -42", "-00042" with
    // zero padding, or "-42   " when left-aligned. Content wider than the field is never cut.
    const int nPad = conv.nWidth - nPrefix - nBody;
    if (!conv.bLeft && !bZeroPad)
        AppendPadding(out, nPad, X(' '));
    for (int i = 0; i < nPrefix; ++i)
        out.push_back(static_cast<X>(pszPrefix[i]));
    // Zeros go after the prefix so that the sign or 0x stays in front of the digits. Left
    // alignment overrides zero padding.
    if (!conv.bLeft && bZeroPad)
        AppendPadding(out, nPad, X('0'));
    out.append(pBody, static_cast<size_t>(nBody));
    if (conv.bLeft)
        AppendPadding(out, nPad, X(' '));
}

template <typename X>
static void FormatInteger(std::basic_string<X>& out, const FormatSpec& conv, const FormatArg* pArg)
{
    unsigned long long nBits = FormatIntegerBits(pArg);
    const bool bSigned = conv.chType == 'd' || conv.chType == 'i';
    // A shift by 64 would be undefined, so the full width has its own mask.
    const unsigned long long nMask = conv.nIntBits >= 64 ? ~0ULL : ((1ULL << conv.nIntBits) - 1);
    nBits &= nMask;
    bool bNegative = false;
    // The top bit of the cut value is the sign. For %hd and 65535 the mask leaves 0xFFFF, bit 15
    // is set, and negation gives 1, printed as "-1".
    if (bSigned && conv.nIntBits < 64 && (nBits >> (conv.nIntBits - 1)) & 1) {
        bNegative = true;
        // The magnitude is kept unsigned so that the lowest value survives: in 8 bits 0x80 negates
        // to 0x80, which prints as -128.
        nBits = (~nBits + 1) & nMask;
    } else if (bSigned && conv.nIntBits >= 64 && static_cast<long long>(nBits) < 0) {
        bNegative = true;
        nBits = ~nBits + 1;
    }

    unsigned nBase = 10;
    const char* pszDigits = "0123456789abcdef";
    if (conv.chType == 'x' || conv.chType == 'X' || conv.chType == 'p')
        nBase = 16;
    else if (conv.chType == 'o')
        nBase = 8;
    if (conv.chType == 'X' || conv.chType == 'p')
        pszDigits = "0123456789ABCDEF";

    // 64 bits need at most 22 octal digits, and the zero fill below stops at 64, so even with the
    // extra octal zero no more than 65 entries are used.
    X digits[80];
    int nDigits = 0;
    // Digits are produced lowest first and reversed later. Zero produces none here; the minimum of
    // one digit supplies its "0", while an explicit precision of 0 leaves it blank.
    for (unsigned long long v = nBits; v != 0; v /= nBase)
        digits[nDigits++] = static_cast<X>(pszDigits[v % nBase]);
    const int nMinDigits = conv.nPrecision >= 0 ? conv.nPrecision : 1;
    while (nDigits < nMinDigits && nDigits < 64)
        digits[nDigits++] = X('0');
    // Before the reversal the last entry is the leading digit. For %#o and 8 the digits are 0, 1;
    // the 1 is not a zero, so one is added and the result is "010".
    if (conv.chType == 'o' && conv.bAlt && (nDigits == 0 || digits[nDigits - 1] != X('0')))
        digits[nDigits++] = X('0');
    std::reverse(digits, digits + nDigits);

    char szPrefix[3] = {};
    int nPrefix = 0;
    if (bSigned) {
        if (bNegative)
            szPrefix[nPrefix++] = '-';
        else if (conv.bPlus)
            szPrefix[nPrefix++] = '+';
        else if (conv.bSpace)
            szPrefix[nPrefix++] = ' ';
    } else if (conv.bAlt && nBase == 16 && nBits != 0 && conv.chType != 'p') {
        // Zero gets no prefix. The type letter doubles as the second character, giving 0x or 0X to
        // match the digits' case.
        szPrefix[nPrefix++] = '0';
        szPrefix[nPrefix++] = conv.chType;
    }
    // A given precision switches off the '0' flag: %05.3d with 7 gives "  007", not "00007".
    const bool bZeroPad = conv.bZero && conv.nPrecision < 0;
    AppendField(out, conv, szPrefix, nPrefix, digits, nDigits, bZeroPad);
}

// Rebuilds a narrow format and leaves the digits, sign and padding to snprintf, so AppendField is
// not used here. The finished characters are widened one by one.
template <typename X>
static void FormatDouble(std::basic_string<X>& out, const FormatSpec& conv, const FormatArg* pArg)
{
    // The longest text is '%', five flags, "*.*", the type letter and the terminator: 11
    // characters.
    char szSpec[16];
    int n = 0;
    szSpec[n++] = '%';
    if (conv.bLeft)
        szSpec[n++] = '-';
    if (conv.bPlus)
        szSpec[n++] = '+';
    if (conv.bSpace)
        szSpec[n++] = ' ';
    if (conv.bAlt)
        szSpec[n++] = '#';
    if (conv.bZero)
        szSpec[n++] = '0';
    szSpec[n++] = '*';
    szSpec[n++] = '.';
    szSpec[n++] = '*';
    szSpec[n++] = conv.chType;
    szSpec[n] = 0;

    const double d = FormatDoubleValue(pArg);
    // Without a precision the usual default of 6 applies, except for %a, where a negative value
    // tells snprintf that none was given and it prints enough digits to be exact.
    const int nPrecision = conv.nPrecision >= 0 ? std::min(conv.nPrecision, 400) : (conv.chType == 'a' || conv.chType == 'A' ? -1 : 6);
    const int nWidth = std::min(conv.nWidth, 4096);
    char szBuffer[512];
    // snprintf returns the full length without the terminator even when the buffer is too small.
    // 1e308 with %.400f needs 710 characters and so takes the second pass below.
    int nLength = std::snprintf(szBuffer, sizeof szBuffer, szSpec, nWidth, nPrecision, d);
    if (nLength < 0)
        return;
    if (static_cast<size_t>(nLength) < sizeof szBuffer) {
        for (int i = 0; i < nLength; ++i)
            out.push_back(static_cast<X>(szBuffer[i]));
        return;
    }
    // One extra byte holds the terminator; the loop then copies only nLength characters.
    std::string large(static_cast<size_t>(nLength) + 1, '\0');
    std::snprintf(large.data(), large.size(), szSpec, nWidth, nPrecision, d);
    for (int i = 0; i < nLength; ++i)
        out.push_back(static_cast<X>(large[static_cast<size_t>(i)]));
}

// Text of a string argument in the output's unit type.
static std::u16string_view StringArgText(const FormatArg* pArg, char16_t*, CString& strKeep)
{
    // The caller must have ruled out null text and kinds other than the two string kinds, as
    // whatever is not wide is read as narrow.
    if (pArg->kind == FormatArg::Kind::WideString) {
        // A negative length means the text is terminated and has to be measured; a length of zero
        // or more is taken as it is.
        const int n = pArg->nLength >= 0 ? pArg->nLength : CString::SafeLength(pArg->pszWide);
        return std::u16string_view(pArg->pszWide, static_cast<size_t>(n));
    }
    const int n = pArg->nLength >= 0 ? pArg->nLength : static_cast<int>(std::strlen(pArg->pszNarrow));
    strKeep = CString(pArg->pszNarrow, n);
    return strKeep.View();
}

// The unnamed pointer only selects the overload for the output type. Text already in that type is
// viewed in place; otherwise it is converted into strKeep, which must outlive the returned view.
static std::string_view StringArgText(const FormatArg* pArg, char*, CStringA& strKeep)
{
    if (pArg->kind == FormatArg::Kind::NarrowString) {
        const int n = pArg->nLength >= 0 ? pArg->nLength : static_cast<int>(std::strlen(pArg->pszNarrow));
        return std::string_view(pArg->pszNarrow, static_cast<size_t>(n));
    }
    const int n = pArg->nLength >= 0 ? pArg->nLength : CString::SafeLength(pArg->pszWide);
    strKeep = CStringA(pArg->pszWide, n);
    return strKeep.View();
}

template <typename X>
static void FormatStringArg(std::basic_string<X>& out, const FormatSpec& conv, const FormatArg* pArg)
{
    // Spelled out unit by unit because a string literal has one fixed unit type, while X varies.
    static constexpr X kNull[] = {'(', 'n', 'u', 'l', 'l', ')', 0};
    // Stays empty for a missing argument, a number or a non-null pointer, but the field is still
    // padded: %5s then gives five spaces.
    std::basic_string_view<X> text;
    // Declared at function level because text may point into it until AppendField has copied the
    // characters.
    std::conditional_t<std::is_same_v<X, char16_t>, CString, CStringA> strKeep;
    if (pArg == nullptr) {
        // A missing argument prints nothing.
    } else if ((pArg->kind == FormatArg::Kind::WideString && pArg->pszWide == nullptr) ||
               (pArg->kind == FormatArg::Kind::NarrowString && pArg->pszNarrow == nullptr) ||
               (pArg->kind == FormatArg::Kind::Pointer && pArg->p == nullptr)) {
        text = std::basic_string_view<X>(kNull, 6);
    } else if (pArg->kind == FormatArg::Kind::WideString || pArg->kind == FormatArg::Kind::NarrowString) {
        text = StringArgText(pArg, static_cast<X*>(nullptr), strKeep);
    }
    // Precision counts output units after any conversion and applies to the null text as well:
    // %.3s of a null string gives "(nu".
    if (conv.nPrecision >= 0 && text.size() > static_cast<size_t>(conv.nPrecision))
        text = text.substr(0, static_cast<size_t>(conv.nPrecision));
    AppendField(out, conv, "", 0, text.data(), static_cast<int>(text.size()), conv.bZero);
}

template <typename X>
static void FormatCharArg(std::basic_string<X>& out, const FormatSpec& conv, const FormatArg* pArg)
{
    const unsigned long long nValue = FormatIntegerBits(pArg);
    // Which kind of character the argument is: the output's own unless the size says otherwise.
    bool bWideChar = std::is_same_v<X, char16_t>;
    if (conv.charSize == FormatSpec::CharSize::Narrow)
        bWideChar = false;
    else if (conv.charSize == FormatSpec::CharSize::Wide)
        bWideChar = true;

    X units[4] = {};
    int nUnits = 0;
    // The two output types need different conversion calls, and if constexpr keeps the branch that
    // would not compile for X out of the instantiation.
    if constexpr (std::is_same_v<X, char16_t>) {
        if (bWideChar) {
            units[nUnits++] = static_cast<char16_t>(nValue & 0xFFFF);
        } else {
            const char ch = static_cast<char>(nValue & 0xFF);
            // std::max turns any negative result into an empty character, since nUnits becomes a
            // length in AppendField.
            nUnits = std::max(0, ::MultiByteToWideChar(CP_ACP, 0, &ch, 1, units, 2));
        }
    } else {
        if (bWideChar) {
            const char16_t ch = static_cast<char16_t>(nValue & 0xFFFF);
            nUnits = std::max(0, ::WideCharToMultiByte(CP_ACP, 0, &ch, 1, units, 4, nullptr, nullptr));
        } else {
            units[nUnits++] = static_cast<char>(nValue & 0xFF);
        }
    }
    // A NUL character would end the string; it adds nothing.
    if (nUnits == 1 && units[0] == 0)
        nUnits = 0;
    // An empty character still fills its field, so %3c with 0 gives three spaces.
    AppendField(out, conv, "", 0, units, nUnits, conv.bZero);
}

// Parses one conversion after the '%'; returns the position after it.
template <typename X>
static const X* ParseFormatSpec(const X* p, FormatSpec& conv, FormatArgCursor& cursor)
{
    // A continue moves the for loop to the next unit, while the default's break leaves only the
    // switch, so the second break ends the flags. Leading zeros are taken here as flags, before
    // the width is read.
    for (;; ++p) {
        switch (*p) {
        case '-': conv.bLeft = true; continue;
        case '+': conv.bPlus = true; continue;
        case ' ': conv.bSpace = true; continue;
        case '#': conv.bAlt = true; continue;
        case '0': conv.bZero = true; continue;
        default: break;
        }
        break;
    }
    // Clamping after each digit keeps the next step inside int: 1048576 * 10 + 9 is about 10.5
    // million.
    constexpr int kMaxField = 1 << 20;
    if (*p == '*') {
        int nWidth = cursor.NextInt();
        if (nWidth < 0) {
            conv.bLeft = true;
            // The lowest int has no positive counterpart, so negating it would overflow; it goes
            // straight to the cap.
            nWidth = nWidth == std::numeric_limits<int>::min() ? kMaxField : -nWidth;
        }
        conv.nWidth = std::min(nWidth, kMaxField);
        ++p;
    } else {
        for (; *p >= '0' && *p <= '9'; ++p)
            conv.nWidth = std::min(conv.nWidth * 10 + (*p - '0'), kMaxField);
    }
    if (*p == '.') {
        ++p;
        // A '.' with no digits means precision 0, not "none given".
        conv.nPrecision = 0;
        if (*p == '*') {
            const int nPrecision = cursor.NextInt();
            // A negative '*' precision counts as not given, which also leaves the '0' flag in
            // force for integers.
            conv.nPrecision = nPrecision < 0 ? -1 : std::min(nPrecision, kMaxField);
            ++p;
        } else {
            for (; *p >= '0' && *p <= '9'; ++p)
                conv.nPrecision = std::min(conv.nPrecision * 10 + (*p - '0'), kMaxField);
        }
    }
    // Size letters may be repeated, and the last one to set a field wins.
    for (;;) {
        if (*p == 'h') {
            conv.nIntBits = p[1] == 'h' ? 8 : 16;
            p += p[1] == 'h' ? 2 : 1;
            conv.charSize = FormatSpec::CharSize::Narrow;
        } else if (*p == 'l') {
            // A single l means 32 bits whatever the platform's long is: %ld with 4294967297 prints
            // 1, and %lld prints it whole.
            conv.nIntBits = p[1] == 'l' ? 64 : 32;
            p += p[1] == 'l' ? 2 : 1;
            conv.charSize = FormatSpec::CharSize::Wide;
        } else if (*p == 'w') {
            conv.charSize = FormatSpec::CharSize::Wide;
            ++p;
        } else if (*p == 'I' && p[1] == '6' && p[2] == '4') {
            conv.nIntBits = 64;
            p += 3;
        } else if (*p == 'I' && p[1] == '3' && p[2] == '2') {
            conv.nIntBits = 32;
            p += 3;
        } else if (*p == 'I' || *p == 'z' || *p == 't' || *p == 'j' || *p == 'q') {
            conv.nIntBits = 64;
            ++p;
        } else if (*p == 'L') {
            ++p;
        } else {
            break;
        }
    }
    conv.chType = (*p > 0 && *p < 0x80) ? static_cast<char>(*p) : 0;
    // The terminator is not stepped over, so a format ending inside a conversion ends the engine's
    // loop too.
    return *p != 0 ? p + 1 : p;
}

template <typename X>
static void FormatEngine(std::basic_string<X>& out, const X* pszFormat, const FormatArg* pArgs, int nArgs)
{
    if (pszFormat == nullptr)
        return;
    FormatArgCursor cursor(pArgs, nArgs);
    const X* p = pszFormat;
    while (*p != 0) {
        const X* pRun = p;
        while (*p != 0 && *p != '%')
            ++p;
        // Copies the whole literal run in one append; the run is empty when two conversions
        // adjoin.
        out.append(pRun, static_cast<size_t>(p - pRun));
        if (*p == 0)
            break;
        const X* pSpecStart = p;
        // Created afresh for each conversion, so no flag or width carries over to the next.
        FormatSpec conv;
        p = ParseFormatSpec(p + 1, conv, cursor);
        const bool bWideOut = std::is_same_v<X, char16_t>;
        switch (conv.chType) {
        // Takes no argument for itself, though a '*' before it would already have taken one.
        case '%': out.push_back(X('%')); break;
        case 'd': case 'i': case 'u': case 'x': case 'X': case 'o':
            FormatInteger(out, conv, cursor.Next());
            break;
        case 'p':
            conv.nIntBits = 64;
            // Precision 16 pads a pointer to the full 64 bits in capital hex without a prefix:
            // 0x1F prints as 000000000000001F.
            conv.nPrecision = 16;
            FormatInteger(out, conv, cursor.Next());
            break;
        case 'f': case 'F': case 'e': case 'E': case 'g': case 'G': case 'a': case 'A':
            FormatDouble(out, conv, cursor.Next());
            break;
        case 's': case 'S':
            FormatStringArg(out, conv, cursor.Next());
            break;
        case 'c':
            FormatCharArg(out, conv, cursor.Next());
            break;
        case 'C':
            // %C means the character type opposite to the output's, unless an explicit size letter
            // has already settled it.
            if (conv.charSize == FormatSpec::CharSize::Default)
                conv.charSize = bWideOut ? FormatSpec::CharSize::Narrow : FormatSpec::CharSize::Wide;
            FormatCharArg(out, conv, cursor.Next());
            break;
        case 'n':
            // Writing through an argument is never done; the pointer is consumed.
            cursor.Next();
            break;
        default:
            // An unknown conversion stands as written.
            out.append(pSpecStart, static_cast<size_t>(p - pSpecStart));
            break;
        }
    }
}

// The two overloads fix the unit type; all behaviour is shared in FormatEngine.
void FormatTo(std::u16string& out, const char16_t* pszFormat, const FormatArg* pArgs, int nArgs)
{
    FormatEngine(out, pszFormat, pArgs, nArgs);
}

void FormatTo(std::string& out, const char* pszFormat, const FormatArg* pArgs, int nArgs)
{
    FormatEngine(out, pszFormat, pArgs, nArgs);
}

template <typename X>
std::basic_string<X>& ThreadFormatBuffer()
{
    // Each call on a thread returns the same string with its earlier contents. As FormatTo
    // appends, a user has to clear it first, and nested uses on one thread share it.
    thread_local std::basic_string<X> buffer;
    return buffer;
}

// The template body is visible only in this source, so the two supported unit types are
// instantiated here for other sources to link against.
template std::u16string& ThreadFormatBuffer<char16_t>();
template std::string& ThreadFormatBuffer<char>();

} // namespace lumora::strfmt
