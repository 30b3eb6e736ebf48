/*
 * Implements searching, editing, trimming and tokenizing for both string classes, along with the
 * wide letter folding and white space tests. Edits that work in place call PrepareWrite before the
 * first write, so that strings sharing the buffer keep their text, and set the new length last.
 * Edits that are easier to build from scratch fill a second string and move it into this one. The
 * template bodies live here, so the list at the end instantiates them for CString and CStringA.
 */
#include "platform/base/String.h"

#include <algorithm>
#include <cstring>

#include "platform/base/Exception.h"
#include "platform/base/StringImpl.h"

namespace lumora::strimpl {

// Folds by code ranges, one unit in and one unit out, so folding never changes a string's length.
// Whatever no range covers comes back unchanged.
char16_t FoldLowerWide(char16_t c) noexcept
{
    if (c < 0x80)
        return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 0x20) : c;
    // Latin-1, Greek and Cyrillic capitals sit 0x20 below their small letters: 0x410 gives 0x430.
    // The multiplication sign 0xD7 and the unassigned 0x3A2 lie inside these ranges but are not
    // letters.
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3AB && c != 0x3A2) ||
        (c >= 0x410 && c <= 0x42F))
        return static_cast<char16_t>(c + 0x20);
    if (c >= 0x400 && c <= 0x40F)
        return static_cast<char16_t>(c + 0x50);
    if (c >= 0xFF21 && c <= 0xFF3A)
        return static_cast<char16_t>(c + 0x20);
    // The small form of this letter is in Latin-1, far from the neighbouring pairs, so it needs
    // its own case.
    if (c == 0x178)
        return 0xFF;
    // In these ranges the capital is even and its small letter is the next odd code, so setting
    // the low bit folds either one: 0x100 and 0x101 both give 0x101.
    if ((c >= 0x100 && c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177))
        return static_cast<char16_t>(c | 1);
    // Here the parity is the other way round, with capitals odd: 0x139 gives 0x13A, and 0x13A
    // stays.
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E))
        return (c & 1) ? static_cast<char16_t>(c + 1) : c;
    if (c == 0x130)
        return u'i';
    return c;
}

// Mirrors the ranges of FoldLowerWide but is not its exact inverse: final sigma and dotless i fold
// to capitals whose small forms are other letters.
char16_t FoldUpperWide(char16_t c) noexcept
{
    if (c < 0x80)
        return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 0x20) : c;
    // The division sign 0xF7 is no letter, and final sigma 0x3C2 would land on the unassigned
    // 0x3A2, so both are left out here.
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7) || (c >= 0x3B1 && c <= 0x3CB && c != 0x3C2) ||
        (c >= 0x430 && c <= 0x44F))
        return static_cast<char16_t>(c - 0x20);
    if (c == 0x3C2)
        return 0x3A3;
    if (c >= 0x450 && c <= 0x45F)
        return static_cast<char16_t>(c - 0x50);
    if (c >= 0xFF41 && c <= 0xFF5A)
        return static_cast<char16_t>(c - 0x20);
    if (c == 0xFF)
        return 0x178;
    if ((c >= 0x100 && c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177))
        return static_cast<char16_t>(c & ~1);
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E))
        return (c & 1) ? c : static_cast<char16_t>(c - 1);
    if (c == 0x131)
        return u'I';
    return c;
}

bool IsSpaceWide(char16_t c) noexcept
{
    // Of the control characters only tab to carriage return count as white space; NUL and the
    // others do not.
    if (c <= 0x20)
        return c == 0x20 || (c >= 0x09 && c <= 0x0D);
    return c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 ||
           c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

} // namespace lumora::strimpl

namespace si = lumora::strimpl;

// ---- searching ---------------------------------------------------------------------

template <typename X, typename S>
int CStringT<X, S>::Find(X ch, int iStart) const noexcept
{
    const int nLength = GetLength();
    if (iStart < 0)
        iStart = 0;
    // NUL is never found, so the terminator cannot be reported as a match.
    if (iStart >= nLength || ch == 0)
        return -1;
    const X* p = std::char_traits<X>::find(m_pszData + iStart, static_cast<size_t>(nLength - iStart), ch);
    return p != nullptr ? static_cast<int>(p - m_pszData) : -1;
}

template <typename X, typename S>
int CStringT<X, S>::Find(PCXSTR pszSub, int iStart) const noexcept
{
    const int nLength = GetLength();
    if (iStart < 0)
        iStart = 0;
    // A start equal to the length is allowed here, unlike in the single character form, because an
    // empty substring matches there: searching "abc" for "" from 3 gives 3.
    if (iStart > nLength || pszSub == nullptr)
        return -1;
    const size_t nPos = View().find(StringView(pszSub), static_cast<size_t>(iStart));
    return nPos == StringView::npos ? -1 : static_cast<int>(nPos);
}

template <typename X, typename S>
int CStringT<X, S>::ReverseFind(X ch) const noexcept
{
    for (int i = GetLength() - 1; i >= 0; --i)
        if (m_pszData[i] == ch)
            return i;
    return -1;
}

template <typename X, typename S>
int CStringT<X, S>::FindOneOf(PCXSTR pszCharSet) const noexcept
{
    // The outer walk is over this string, so the result is the earliest position of any listed
    // character, whatever their order in the set.
    for (int i = 0; i < GetLength(); ++i)
        if (si::InSet(pszCharSet, m_pszData[i]))
            return i;
    return -1;
}

// ---- editing -----------------------------------------------------------------------

template <typename X, typename S>
int CStringT<X, S>::Replace(X chOld, X chNew)
{
    // Looking first avoids copying a shared buffer when there is nothing to replace.
    if (chOld == chNew || Find(chOld) < 0)
        return 0;
    PrepareWrite(GetLength());
    int nCount = 0;
    for (int i = 0; i < GetLength(); ++i) {
        if (m_pszData[i] == chOld) {
            m_pszData[i] = chNew;
            ++nCount;
        }
    }
    // Replacing with NUL ends the string there, as a C string would.
    if (chNew == 0)
        SetLengthAndTerminate(SafeLength(m_pszData));
    // Every replaced character counts, even those cut off by a new NUL: turning the commas of
    // "a,b,c" into NUL leaves "a" and returns 2.
    return nCount;
}

template <typename X, typename S>
int CStringT<X, S>::Replace(PCXSTR pszOld, PCXSTR pszNew)
{
    const int nOldLen = SafeLength(pszOld);
    // An empty search text would match at the same position forever in the loop below.
    if (nOldLen == 0)
        return 0;
    const int nNewLen = SafeLength(pszNew);
    const StringView svOld(pszOld, static_cast<size_t>(nOldLen));
    const StringView svThis = View();
    int nCount = 0;
    // The first pass only counts, so that the result can be allocated once. Stepping over the
    // whole match keeps matches from overlapping: "aa" is found twice in "aaaa".
    for (size_t nPos = svThis.find(svOld); nPos != StringView::npos; nPos = svThis.find(svOld, nPos + nOldLen))
        ++nCount;
    if (nCount == 0)
        return 0;
    // Worked out in 64 bits because the product can exceed an int. Replacing "-" with "--" in
    // "a-b-c" gives 5 + 2 * (2 - 1) = 7.
    const long long nResult = static_cast<long long>(GetLength()) + static_cast<long long>(nCount) * (nNewLen - nOldLen);
    if (nResult > si::kMaxStringLength)
        AfxThrowMemoryException();
    // Built in a fresh buffer, so that arguments pointing into this string stay valid.
    S result;
    X* pOut = result.GetBuffer(static_cast<int>(nResult));
    size_t nFrom = 0;
    // Each round copies the untouched text before a match and then the replacement. The view stays
    // valid because this string is not changed until the result is moved in.
    for (size_t nPos = svThis.find(svOld); nPos != StringView::npos; nPos = svThis.find(svOld, nFrom)) {
        std::memcpy(pOut, m_pszData + nFrom, (nPos - nFrom) * sizeof(X));
        pOut += nPos - nFrom;
        if (nNewLen > 0)
            std::memcpy(pOut, pszNew, static_cast<size_t>(nNewLen) * sizeof(X));
        pOut += nNewLen;
        nFrom = nPos + static_cast<size_t>(nOldLen);
    }
    // The tail after the last match; in "a-b-c" nFrom is 4 here and one character is left.
    std::memcpy(pOut, m_pszData + nFrom, (svThis.size() - nFrom) * sizeof(X));
    result.ReleaseBuffer(static_cast<int>(nResult));
    *this = std::move(result);
    return nCount;
}

template <typename X, typename S>
int CStringT<X, S>::Remove(X ch)
{
    if (Find(ch) < 0)
        return 0;
    PrepareWrite(GetLength());
    int nOut = 0;
    const int nLength = GetLength();
    // Compacts in place. nOut never gets ahead of i, so no character is overwritten before it is
    // read: "a-b-c" without "-" becomes "abc", and 5 - 3 = 2 is returned.
    for (int i = 0; i < nLength; ++i)
        if (m_pszData[i] != ch)
            m_pszData[nOut++] = m_pszData[i];
    SetLengthAndTerminate(nOut);
    return nLength - nOut;
}

template <typename X, typename S>
int CStringT<X, S>::Insert(int iIndex, X ch)
{
    // The temporary lives until the nested call has returned, so its pointer stays valid
    // throughout.
    return Insert(iIndex, S(ch, 1).GetString());
}

template <typename X, typename S>
int CStringT<X, S>::Insert(int iIndex, PCXSTR psz)
{
    const int nLength = GetLength();
    const int nInsert = SafeLength(psz);
    // A negative index inserts at the front and one past the end appends.
    iIndex = std::clamp(iIndex, 0, nLength);
    if (nInsert == 0)
        return nLength;
    // Written as a subtraction because the sum of the two lengths could overflow an int.
    if (nInsert > si::kMaxStringLength - nLength)
        AfxThrowMemoryException();
    // The text to insert may lie in this string's own buffer, which PrepareWrite can replace and
    // the move below shifts. It is copied first, and the nested call works from the copy.
    if (psz >= m_pszData && psz <= m_pszData + nLength) {
        const S copy(psz, nInsert);
        return Insert(iIndex, copy.GetString());
    }
    PrepareWrite(nLength + nInsert);
    // The tail must move before the gap is filled, and the two areas can overlap, hence memmove.
    // Inserting "cd" at 2 in "abef" moves "ef" from 2 to 4 and then writes "cd" at 2.
    std::memmove(m_pszData + iIndex + nInsert, m_pszData + iIndex, static_cast<size_t>(nLength - iIndex) * sizeof(X));
    std::memcpy(m_pszData + iIndex, psz, static_cast<size_t>(nInsert) * sizeof(X));
    SetLengthAndTerminate(nLength + nInsert);
    return nLength + nInsert;
}

template <typename X, typename S>
int CStringT<X, S>::Delete(int iIndex, int nCount)
{
    const int nLength = GetLength();
    // Only the index is clamped and the count stays as given, so Delete(-2, 3) removes the first
    // three characters.
    iIndex = std::max(iIndex, 0);
    if (iIndex >= nLength || nCount <= 0)
        return nLength;
    // Limiting the count to what is left keeps the move below inside the string. Delete(1, 2) on
    // "abcdef" moves three characters from 3 to 1 and leaves "adef".
    nCount = std::min(nCount, nLength - iIndex);
    PrepareWrite(nLength);
    std::memmove(m_pszData + iIndex, m_pszData + iIndex + nCount,
                 static_cast<size_t>(nLength - iIndex - nCount) * sizeof(X));
    SetLengthAndTerminate(nLength - nCount);
    return nLength - nCount;
}

template <typename X, typename S>
S& CStringT<X, S>::MakeUpper()
{
    PrepareWrite(GetLength());
    const int nLength = GetLength();
    for (int i = 0; i < nLength;) {
        // A character of more than one unit is stepped over whole. In a double-byte code page the
        // second byte can have the value of an ASCII letter, and folding it would turn the
        // character into another one.
        const int nUnits = si::CharUnitsAt(m_pszData + i, nLength - i);
        if (nUnits == 1)
            m_pszData[i] = si::FoldUpper(m_pszData[i]);
        i += nUnits;
    }
    return static_cast<S&>(*this);
}

template <typename X, typename S>
S& CStringT<X, S>::MakeLower()
{
    PrepareWrite(GetLength());
    const int nLength = GetLength();
    for (int i = 0; i < nLength;) {
        // Steps by whole characters for the same reason as MakeUpper.
        const int nUnits = si::CharUnitsAt(m_pszData + i, nLength - i);
        if (nUnits == 1)
            m_pszData[i] = si::FoldLower(m_pszData[i]);
        i += nUnits;
    }
    return static_cast<S&>(*this);
}

template <typename X, typename S>
S& CStringT<X, S>::MakeReverse()
{
    const int nLength = GetLength();
    if (nLength < 2)
        return static_cast<S&>(*this);
    // Characters are reversed, not units: a surrogate pair or a double byte stays whole.
    S result;
    X* pOut = result.GetBuffer(nLength);
    // Reads forwards and fills the result from its end. For a letter followed by a surrogate pair,
    // nOut goes from 3 to 2 for the letter and then to 0 for the pair, which keeps its inner
    // order.
    int nOut = nLength;
    for (int i = 0; i < nLength;) {
        const int nUnits = si::CharUnitsAt(m_pszData + i, nLength - i);
        nOut -= nUnits;
        std::memcpy(pOut + nOut, m_pszData + i, static_cast<size_t>(nUnits) * sizeof(X));
        i += nUnits;
    }
    result.ReleaseBuffer(nLength);
    *this = std::move(result);
    return static_cast<S&>(*this);
}

// ---- trimming ----------------------------------------------------------------------

namespace lumora::strimpl {

// What a trim removes: white space, one character or any of a set.
template <typename X>
struct TrimTarget {
    // The mode decides which of the other two fields is read; the one that does not apply keeps
    // its default.
    enum class Mode { Space, Char, Set } mode;
    X ch = 0;
    const X* pszSet = nullptr;
    bool Matches(X c) const noexcept
    {
        switch (mode) {
        case Mode::Space: return IsSpace(c);
        case Mode::Char: return c == ch;
        case Mode::Set: return InSet(pszSet, c);
        }
        return false;
    }
};

} // namespace lumora::strimpl

// Finds both ends by reading only, then does the least work that gives the result: nothing, a
// shorter length, or a new string. For "  ab " trimmed on both sides, nEnd drops from 5 to 4,
// nBegin rises to 2, and two characters are kept.
template <typename X, typename S>
static void TrimStringBy(CStringT<X, S>& str, const si::TrimTarget<X>& target, bool bLeft, bool bRight)
{
    const X* p = str.GetString();
    int nEnd = str.GetLength();
    int nBegin = 0;
    if (bRight)
        while (nEnd > 0 && target.Matches(p[nEnd - 1]))
            --nEnd;
    // Bounded by nEnd, so a string made up wholly of matching characters ends as an empty range.
    if (bLeft)
        while (nBegin < nEnd && target.Matches(p[nBegin]))
            ++nBegin;
    // Returning before any write leaves a shared buffer shared.
    if (nBegin == 0 && nEnd == str.GetLength())
        return;
    // With only the end to cut, the characters stay where they are. GetBuffer comes first because
    // ReleaseBuffer writes the new terminator; p must not be used after it.
    if (nBegin == 0) {
        str.GetBuffer();
        str.ReleaseBuffer(nEnd);
        return;
    }
    // p points into the buffer of str, so the kept part is copied out before str is assigned.
    S trimmed(p + nBegin, nEnd - nBegin);
    str = std::move(trimmed);
}

// Defines the three overloads of one trim method (white space, one character, a set), which differ
// only in the target they hand to TrimStringBy.
#define LUMORA_STRING_TRIM(Name, bLeft, bRight)                                          \
    template <typename X, typename S>                                                    \
    S& CStringT<X, S>::Name()                                                            \
    {                                                                                    \
        TrimStringBy(*this, si::TrimTarget<X>{si::TrimTarget<X>::Mode::Space}, bLeft, bRight); \
        return static_cast<S&>(*this);                                                   \
    }                                                                                    \
    template <typename X, typename S>                                                    \
    S& CStringT<X, S>::Name(X chTarget)                                                  \
    {                                                                                    \
        TrimStringBy(*this, si::TrimTarget<X>{si::TrimTarget<X>::Mode::Char, chTarget}, bLeft, bRight); \
        return static_cast<S&>(*this);                                                   \
    }                                                                                    \
    template <typename X, typename S>                                                    \
    S& CStringT<X, S>::Name(PCXSTR pszTargets)                                           \
    {                                                                                    \
        TrimStringBy(*this, si::TrimTarget<X>{si::TrimTarget<X>::Mode::Set, 0, pszTargets}, bLeft, bRight); \
        return static_cast<S&>(*this);                                                   \
    }
LUMORA_STRING_TRIM(Trim, true, true)
LUMORA_STRING_TRIM(TrimLeft, true, false)
LUMORA_STRING_TRIM(TrimRight, false, true)
#undef LUMORA_STRING_TRIM

// ---- tokens ------------------------------------------------------------------------

template <typename X, typename S>
S CStringT<X, S>::Tokenize(PCXSTR pszTokens, int& iStart) const
{
    // Callers start with iStart at 0 and repeat until it is -1, testing it before they use the
    // result. With "a,,b" and ",", the first call gives "a" and sets 2, the second skips the other
    // comma, gives "b" and sets 5, and the third sets -1.
    const int nLength = GetLength();
    if (iStart < 0 || iStart >= nLength) {
        iStart = -1;
        return S();
    }
    if (pszTokens == nullptr || *pszTokens == 0) {
        // No delimiters: the rest is one token, and the next call ends the walk.
        S rest = Mid(iStart);
        // A start at the length fails the range check above on the next call.
        iStart = nLength;
        return rest;
    }
    int nFrom = iStart;
    while (nFrom < nLength && si::InSet(pszTokens, m_pszData[nFrom]))
        ++nFrom;
    // Only delimiters were left, so a trailing run of them ends the walk and yields no empty
    // token.
    if (nFrom >= nLength) {
        iStart = -1;
        return S();
    }
    int nUntil = nFrom;
    while (nUntil < nLength && !si::InSet(pszTokens, m_pszData[nUntil]))
        ++nUntil;
    // Moves past the delimiter that ended the token. After the last token this is one more than
    // the length, which the next call turns into -1.
    iStart = nUntil + 1;
    return Mid(nFrom, nUntil - nFrom);
}

// The header declares both instantiations extern, so code elsewhere relies on the definitions
// emitted here. A member template body added to this file needs a line in this list too, or its
// callers may fail to link.
#define LUMORA_STRING_EDIT_MEMBERS(X, S)                                                   \
    template int CStringT<X, S>::Find(X, int) const noexcept;                              \
    template int CStringT<X, S>::Find(const X*, int) const noexcept;                       \
    template int CStringT<X, S>::ReverseFind(X) const noexcept;                            \
    template int CStringT<X, S>::FindOneOf(const X*) const noexcept;                       \
    template int CStringT<X, S>::Replace(X, X);                                            \
    template int CStringT<X, S>::Replace(const X*, const X*);                              \
    template int CStringT<X, S>::Remove(X);                                                \
    template int CStringT<X, S>::Insert(int, X);                                           \
    template int CStringT<X, S>::Insert(int, const X*);                                    \
    template int CStringT<X, S>::Delete(int, int);                                         \
    template S& CStringT<X, S>::MakeUpper();                                               \
    template S& CStringT<X, S>::MakeLower();                                               \
    template S& CStringT<X, S>::MakeReverse();                                             \
    template S& CStringT<X, S>::Trim();                                                    \
    template S& CStringT<X, S>::Trim(X);                                                   \
    template S& CStringT<X, S>::Trim(const X*);                                            \
    template S& CStringT<X, S>::TrimLeft();                                                \
    template S& CStringT<X, S>::TrimLeft(X);                                               \
    template S& CStringT<X, S>::TrimLeft(const X*);                                        \
    template S& CStringT<X, S>::TrimRight();                                               \
    template S& CStringT<X, S>::TrimRight(X);                                              \
    template S& CStringT<X, S>::TrimRight(const X*);                                       \
    template S CStringT<X, S>::Tokenize(const X*, int&) const;
LUMORA_STRING_EDIT_MEMBERS(char16_t, CString)
LUMORA_STRING_EDIT_MEMBERS(char, CStringA)
#undef LUMORA_STRING_EDIT_MEMBERS
