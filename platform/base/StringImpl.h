#pragma once
// Internals shared by the string sources; other code never includes this.

#include <algorithm>
#include <limits>
#include <type_traits>

#include "platform/base/String.h"

namespace lumora::strimpl {

// Keeps the byte size of a buffer far from overflow on every platform.
constexpr int kMaxStringLength = (std::numeric_limits<int>::max() / 4) - 64;

// Case folding for UTF-16: ASCII, Latin-1, Latin Extended-A, Greek, Cyrillic and the
// full-width Latin letters. Deterministic, so it does not depend on the machine locale.
char16_t FoldLowerWide(char16_t c) noexcept;
char16_t FoldUpperWide(char16_t c) noexcept;
// White space as the wide character tests see it, the ideographic space included.
bool IsSpaceWide(char16_t c) noexcept;

inline char FoldLowerNarrow(char c) noexcept { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 0x20) : c; }
inline char FoldUpperNarrow(char c) noexcept { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 0x20) : c; }

inline char16_t FoldLower(char16_t c) noexcept { return FoldLowerWide(c); }
inline char16_t FoldUpper(char16_t c) noexcept { return FoldUpperWide(c); }
inline char FoldLower(char c) noexcept { return FoldLowerNarrow(c); }
inline char FoldUpper(char c) noexcept { return FoldUpperNarrow(c); }

inline bool IsSpace(char16_t c) noexcept { return IsSpaceWide(c); }
inline bool IsSpace(char c) noexcept { return c == ' ' || (c >= 0x09 && c <= 0x0D); }

// Units that belong together when reversing or case-mapping: a surrogate pair in
// UTF-16, a lead and trail byte of code page 936 in bytes.
inline int CharUnitsAt(const char16_t* p, int nLeft) noexcept
{
    return (nLeft >= 2 && p[0] >= 0xD800 && p[0] <= 0xDBFF && p[1] >= 0xDC00 && p[1] <= 0xDFFF) ? 2 : 1;
}
inline int CharUnitsAt(const char* p, int nLeft) noexcept
{
    const auto b = static_cast<unsigned char>(p[0]);
    return (nLeft >= 2 && b >= 0x81 && b <= 0xFE && p[1] != 0) ? 2 : 1;
}

template <typename X>
inline bool InSet(const X* pszSet, X ch) noexcept
{
    if (pszSet == nullptr)
        return false;
    for (; *pszSet != 0; ++pszSet)
        if (*pszSet == ch)
            return true;
    return false;
}

template <typename X>
int CompareUnits(const X* a, int nA, const X* b, int nB, bool bFold) noexcept
{
    const int n = std::min(nA, nB);
    for (int i = 0; i < n; ++i) {
        using U = std::make_unsigned_t<X>;
        U ca = static_cast<U>(bFold ? FoldLower(a[i]) : a[i]);
        U cb = static_cast<U>(bFold ? FoldLower(b[i]) : b[i]);
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return nA == nB ? 0 : (nA < nB ? -1 : 1);
}

} // namespace lumora::strimpl
