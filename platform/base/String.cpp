/*
 * Implements a reference-counted string that copies its text only on write. m_pszData points at
 * the characters, and a CStringData header with count, length and capacity lies directly before
 * them in the same block. Copying shares the block; code that changes text first gets a block of
 * its own through PrepareWrite or by building a new string. Default-constructed and emptied
 * strings point to one static block outside the counting. Counts are atomic, so separate objects
 * may share text across threads, but a single object changed by several threads needs a lock
 * outside.
 */
#include "platform/base/String.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <ostream>

#include "platform/base/CodePage.h"
#include "platform/base/Exception.h"
#include "platform/base/StringFormat.h"
#include "platform/base/StringImpl.h"

namespace lumora::strimpl {

// Every empty string points here; it is never written and never freed.
struct alignas(8) StringNilBlock {
    CStringData data;
    // Zero in either character width, so the same block serves char and char16_t strings.
    char16_t zeros[4];
};
// The characters are found by stepping one header forward, so no padding may lie between the two.
static_assert(offsetof(StringNilBlock, zeros) == sizeof(CStringData));
// A count of -1 is not 1, so PrepareWrite takes this block for shared and allocates instead of
// writing here.
StringNilBlock g_stringNil = {{-1, 0, 0}, {0, 0, 0, 0}};

template <typename X>
X* NilChars() noexcept
{
    return reinterpret_cast<X*>(&g_stringNil.data + 1);
}

template <typename X>
X* AllocateChars(int nAllocLength)
{
    // Refuses lengths that are negative or above the limit, before the size is computed.
    if (nAllocLength < 0 || nAllocLength > kMaxStringLength)
        AfxThrowMemoryException();
    // One character more than asked for, for the terminator: 5 units of char16_t need the header
    // plus 12 bytes.
    const size_t cb = sizeof(CStringData) + (static_cast<size_t>(nAllocLength) + 1) * sizeof(X);
    auto* pData = static_cast<CStringData*>(std::malloc(cb));
    if (pData == nullptr)
        AfxThrowMemoryException();
    pData->nRefs = 1;
    // The new block holds an empty string with one owner; the caller fills in the text and then
    // sets the length.
    pData->nDataLength = 0;
    pData->nAllocLength = nAllocLength;
    X* psz = reinterpret_cast<X*>(pData + 1);
    psz[0] = 0;
    psz[nAllocLength] = 0;
    return psz;
}

inline int LoadRefs(CStringData* pData) noexcept
{
    // Acquire pairs with the release in ReleaseData: whoever sees 1 also sees that former owners
    // have finished with the block, and may write to it.
    return std::atomic_ref<int>(pData->nRefs).load(std::memory_order_acquire);
}

// The shared empty string is the only buffer that is never counted.
inline bool IsNilData(const CStringData* pData) noexcept
{
    return pData == &g_stringNil.data;
}

inline void AddRefData(CStringData* pData) noexcept
{
    // Relaxed order is enough, since the caller already holds a reference and the block cannot
    // vanish meanwhile.
    if (!IsNilData(pData))
        std::atomic_ref<int>(pData->nRefs).fetch_add(1, std::memory_order_relaxed);
}

inline void ReleaseData(CStringData* pData) noexcept
{
    if (IsNilData(pData))
        return;
    // fetch_sub returns the count before the subtraction, so 1 means that this was the last owner.
    if (std::atomic_ref<int>(pData->nRefs).fetch_sub(1, std::memory_order_acq_rel) == 1)
        std::free(pData);
}

} // namespace lumora::strimpl

namespace si = lumora::strimpl;

// ---- construction and assignment -------------------------------------------------

template <typename X, typename S>
CStringT<X, S>::CStringT() noexcept : m_pszData(si::NilChars<X>())
{
}

template <typename X, typename S>
CStringT<X, S>::CStringT(const CStringT& other) noexcept : m_pszData(other.m_pszData)
{
    // Only the count goes up; no text is copied, whatever the length.
    si::AddRefData(GetData());
}

template <typename X, typename S>
CStringT<X, S>::CStringT(CStringT&& other) noexcept : m_pszData(other.m_pszData)
{
    // The reference changes hands without touching the count. The source becomes a valid empty
    // string, which its destructor can release as usual.
    other.m_pszData = si::NilChars<X>();
}

template <typename X, typename S>
CStringT<X, S>::CStringT(PCXSTR psz) : CStringT(psz, SafeLength(psz))
{
}

template <typename X, typename S>
CStringT<X, S>::CStringT(PCXSTR pch, int nLength) : m_pszData(si::NilChars<X>())
{
    // A null pointer or a length of 0 or less leaves the shared empty block in place and allocates
    // nothing.
    if (pch != nullptr && nLength > 0) {
        m_pszData = si::AllocateChars<X>(nLength);
        std::memcpy(m_pszData, pch, static_cast<size_t>(nLength) * sizeof(X));
        SetLengthAndTerminate(nLength);
    }
}

template <typename X, typename S>
CStringT<X, S>::CStringT(X ch, int nRepeat) : m_pszData(si::NilChars<X>())
{
    // A character "-" with a count of 3 gives "---"; a count of 0 or less gives the empty string.
    if (nRepeat > 0) {
        m_pszData = si::AllocateChars<X>(nRepeat);
        std::fill_n(m_pszData, nRepeat, ch);
        SetLengthAndTerminate(nRepeat);
    }
}

template <typename X, typename S>
CStringT<X, S>::CStringT(StringView sv) : CStringT(sv.data(), static_cast<int>(sv.size()))
{
}

template <typename X, typename S>
CStringT<X, S>::~CStringT()
{
    si::ReleaseData(GetData());
}

template <typename X, typename S>
S& CStringT<X, S>::operator=(const CStringT& other)
{
    if (other.m_pszData != m_pszData) {
        // The new block is counted before the old one is released. Strings that already share a
        // block, self-assignment included, skip all this.
        si::AddRefData(other.GetData());
        si::ReleaseData(GetData());
        m_pszData = other.m_pszData;
    }
    return static_cast<S&>(*this);
}

template <typename X, typename S>
S& CStringT<X, S>::operator=(CStringT&& other) noexcept
{
    // Without this test a self-move would release the block and then go on using it.
    if (this != &other) {
        si::ReleaseData(GetData());
        m_pszData = other.m_pszData;
        other.m_pszData = si::NilChars<X>();
    }
    return static_cast<S&>(*this);
}

template <typename X, typename S>
S& CStringT<X, S>::operator=(PCXSTR psz)
{
    SetString(psz);
    return static_cast<S&>(*this);
}

template <typename X, typename S>
S& CStringT<X, S>::operator=(X ch)
{
    // The character was passed by value, so its address lies outside the buffer even for an
    // assignment such as s = s[0].
    SetString(&ch, 1);
    return static_cast<S&>(*this);
}

template <typename X, typename S>
int CStringT<X, S>::SafeLength(PCXSTR psz) noexcept
{
    // Null counts as an empty string throughout the class.
    return psz == nullptr ? 0 : static_cast<int>(std::char_traits<X>::length(psz));
}

// ---- buffer management -----------------------------------------------------------

template <typename X, typename S>
void CStringT<X, S>::PrepareWrite(int nLength)
{
    // Afterwards the string is the sole owner of a block with room for nLength characters, and the
    // text is kept up to that length. Pointers taken from the string earlier may be invalid, as
    // the block can change.
    CStringData* pOld = GetData();
    if (si::LoadRefs(pOld) == 1 && nLength <= pOld->nAllocLength)
        return;
    // A shared or static block is copied at exactly the size needed.
    int nAlloc = nLength;
    // Growth of an own buffer is geometric, so that appending in a loop stays linear.
    if (si::LoadRefs(pOld) == 1 && nLength > pOld->nAllocLength)
        nAlloc = std::max(nLength, std::min(si::kMaxStringLength, pOld->nAllocLength + pOld->nAllocLength / 2 + 16));
    X* pszNew = si::AllocateChars<X>(nAlloc);
    // When a shared text is longer than nLength, only its first part is taken over.
    const int nKeep = std::min(pOld->nDataLength, nLength);
    std::memcpy(pszNew, m_pszData, static_cast<size_t>(nKeep) * sizeof(X));
    m_pszData = pszNew;
    SetLengthAndTerminate(nKeep);
    // Released last, because the text was still being read from it. If the allocation throws, the
    // string is unchanged.
    si::ReleaseData(pOld);
}

template <typename X, typename S>
void CStringT<X, S>::SetLengthAndTerminate(int nLength) noexcept
{
    // Needs an own block with capacity for nLength; callers get one first, so the static empty
    // block is not written.
    GetData()->nDataLength = nLength;
    m_pszData[nLength] = 0;
}

template <typename X, typename S>
void CStringT<X, S>::Empty()
{
    // Gives up the capacity too, not only the text.
    si::ReleaseData(GetData());
    m_pszData = si::NilChars<X>();
}

template <typename X, typename S>
typename CStringT<X, S>::PXSTR CStringT<X, S>::GetBuffer()
{
    PrepareWrite(GetLength());
    return m_pszData;
}

template <typename X, typename S>
typename CStringT<X, S>::PXSTR CStringT<X, S>::GetBuffer(int nMinBufferLength)
{
    // A request below the current length does not cut the text. The length stays as it was until
    // ReleaseBuffer sets it.
    PrepareWrite(std::max(nMinBufferLength, GetLength()));
    return m_pszData;
}

template <typename X, typename S>
typename CStringT<X, S>::PXSTR CStringT<X, S>::GetBufferSetLength(int nLength)
{
    nLength = std::max(nLength, 0);
    PrepareWrite(nLength);
    // The length is set at once, before the caller writes; characters beyond the old text are not
    // initialized.
    SetLengthAndTerminate(nLength);
    return m_pszData;
}

template <typename X, typename S>
void CStringT<X, S>::ReleaseBuffer(int nNewLength)
{
    // Makes sure there is an own block, since the code below writes a terminator even if the
    // string is shared or empty.
    PrepareWrite(GetLength());
    const int nAlloc = GetData()->nAllocLength;
    if (nNewLength < 0) {
        // A negative length means finding the end by the first NUL, looking no further than the
        // capacity. If "abc" was written into a buffer of 260, the length becomes 3.
        const X* pEnd = std::char_traits<X>::find(m_pszData, static_cast<size_t>(nAlloc), X(0));
        nNewLength = pEnd != nullptr ? static_cast<int>(pEnd - m_pszData) : nAlloc;
    }
    SetLengthAndTerminate(std::min(nNewLength, nAlloc));
}

template <typename X, typename S>
void CStringT<X, S>::ReleaseBufferSetLength(int nNewLength)
{
    // Turns a negative length into 0, because ReleaseBuffer would take it as a request to search
    // for the end.
    ReleaseBuffer(std::max(nNewLength, 0));
}

template <typename X, typename S>
void CStringT<X, S>::Preallocate(int nLength)
{
    // Also separates a shared block, so that the reserved room belongs to this string alone. The
    // text and its length are kept.
    if (nLength > GetData()->nAllocLength || si::LoadRefs(GetData()) != 1)
        PrepareWrite(std::max(nLength, GetLength()));
}

template <typename X, typename S>
void CStringT<X, S>::FreeExtra()
{
    const int nLength = GetLength();
    // A shared block is left alone: copying it would need more memory while the other owners keep
    // the old one.
    if (si::LoadRefs(GetData()) != 1 || GetData()->nAllocLength == nLength)
        return;
    if (nLength == 0) {
        Empty();
        return;
    }
    // The constructor allocates exactly nLength characters, and the move then releases the larger
    // block.
    S copy(m_pszData, nLength);
    *this = std::move(copy);
}

// ---- setting and appending --------------------------------------------------------

template <typename X, typename S>
void CStringT<X, S>::SetString(PCXSTR pch, int nLength)
{
    if (pch == nullptr || nLength <= 0) {
        Empty();
        return;
    }
    // A source inside this very buffer is copied out first.
    if (pch >= m_pszData && pch <= m_pszData + GetLength()) {
        S copy(pch, nLength);
        *this = std::move(copy);
        return;
    }
    // An own block that is large enough is reused, which saves an allocation when a string is set
    // repeatedly.
    if (si::LoadRefs(GetData()) == 1 && nLength <= GetData()->nAllocLength) {
        std::memcpy(m_pszData, pch, static_cast<size_t>(nLength) * sizeof(X));
        SetLengthAndTerminate(nLength);
        return;
    }
    // Built as a new string instead of through PrepareWrite, which would copy the old text only to
    // have it overwritten.
    S copy(pch, nLength);
    *this = std::move(copy);
}

template <typename X, typename S>
void CStringT<X, S>::SetString(PCXSTR psz)
{
    SetString(psz, SafeLength(psz));
}

template <typename X, typename S>
void CStringT<X, S>::SetAt(int nIndex, X ch)
{
    // The index of the terminator is refused as well, so it cannot be overwritten.
    if (nIndex < 0 || nIndex >= GetLength())
        AfxThrowInvalidArgException();
    PrepareWrite(GetLength());
    m_pszData[nIndex] = ch;
}

template <typename X, typename S>
void CStringT<X, S>::Append(PCXSTR pch, int nLength)
{
    if (pch == nullptr || nLength <= 0)
        return;
    const int nOld = GetLength();
    // Written as a subtraction, because adding the two lengths first could overflow.
    if (nLength > si::kMaxStringLength - nOld)
        AfxThrowMemoryException();
    // PrepareWrite may free the block the source points into, so the piece is copied out first.
    // The copy has its own block, so the nested call does not come back here.
    if (pch >= m_pszData && pch <= m_pszData + nOld) {
        const S copy(pch, nLength);
        Append(copy.GetString(), nLength);
        return;
    }
    PrepareWrite(nOld + nLength);
    std::memcpy(m_pszData + nOld, pch, static_cast<size_t>(nLength) * sizeof(X));
    SetLengthAndTerminate(nOld + nLength);
}

template <typename X, typename S>
void CStringT<X, S>::Append(PCXSTR psz)
{
    Append(psz, SafeLength(psz));
}

template <typename X, typename S>
void CStringT<X, S>::Append(const CStringT& str)
{
    // An empty string takes over the other's block by sharing it, without copying the text.
    if (IsEmpty()) {
        *this = str;
        return;
    }
    Append(str.m_pszData, str.GetLength());
}

template <typename X, typename S>
void CStringT<X, S>::AppendChar(X ch)
{
    const int nOld = GetLength();
    // At the length limit the allocation throws and the string keeps its text.
    PrepareWrite(nOld + 1);
    m_pszData[nOld] = ch;
    SetLengthAndTerminate(nOld + 1);
}

template <typename X, typename S>
S& CStringT<X, S>::operator+=(const CStringT& str)
{
    Append(str);
    return static_cast<S&>(*this);
}

template <typename X, typename S>
S& CStringT<X, S>::operator+=(PCXSTR psz)
{
    Append(psz);
    return static_cast<S&>(*this);
}

template <typename X, typename S>
S& CStringT<X, S>::operator+=(X ch)
{
    AppendChar(ch);
    return static_cast<S&>(*this);
}

template <typename X, typename S>
S CStringT<X, S>::Concat(PCXSTR a, int nA, PCXSTR b, int nB)
{
    S result;
    // Two empty parts give the shared empty string without an allocation.
    if (nA + nB == 0)
        return result;
    if (nB > si::kMaxStringLength - nA)
        AfxThrowMemoryException();
    X* p = result.GetBuffer(nA + nB);
    // A part of length 0 may come with a null pointer, which memcpy must not be given.
    if (nA > 0)
        std::memcpy(p, a, static_cast<size_t>(nA) * sizeof(X));
    if (nB > 0)
        std::memcpy(p + nA, b, static_cast<size_t>(nB) * sizeof(X));
    // GetBuffer reserves room but leaves the length at 0, so it is set once both parts are in
    // place.
    result.SetLengthAndTerminate(nA + nB);
    return result;
}

// ---- comparison ---------------------------------------------------------------------

template <typename X, typename S>
int CStringT<X, S>::Compare(PCXSTR psz) const
{
    // This side's stored length is used, so a NUL inside the text does not end it; the argument
    // ends at its first NUL.
    return si::CompareUnits(m_pszData, GetLength(), psz, SafeLength(psz), false);
}

template <typename X, typename S>
int CStringT<X, S>::CompareNoCase(PCXSTR psz) const
{
    return si::CompareUnits(m_pszData, GetLength(), psz, SafeLength(psz), true);
}

template <typename X, typename S>
int CStringT<X, S>::Collate(PCXSTR psz) const
{
    // Collation has no language rules here: the order is that of Compare.
    return Compare(psz);
}

template <typename X, typename S>
int CStringT<X, S>::CollateNoCase(PCXSTR psz) const
{
    return CompareNoCase(psz);
}

// ---- extraction --------------------------------------------------------------------

template <typename X, typename S>
S CStringT<X, S>::Mid(int iFirst) const
{
    // The whole length is more than can follow iFirst; the other overload cuts it down.
    return Mid(iFirst, GetLength());
}

template <typename X, typename S>
S CStringT<X, S>::Mid(int iFirst, int nCount) const
{
    const int nLength = GetLength();
    // Out-of-range values are cut back instead of raising an error: on "abcdef" a start of 4 and a
    // count of 10 become 4 and 2 and give "ef".
    iFirst = std::clamp(iFirst, 0, nLength);
    nCount = std::clamp(nCount, 0, nLength - iFirst);
    // The whole string is returned as a sharing copy, without a new block.
    if (iFirst == 0 && nCount == nLength)
        return static_cast<const S&>(*this);
    return S(m_pszData + iFirst, nCount);
}

template <typename X, typename S>
S CStringT<X, S>::Left(int nCount) const
{
    return Mid(0, nCount);
}

template <typename X, typename S>
S CStringT<X, S>::Right(int nCount) const
{
    const int nLength = GetLength();
    nCount = std::clamp(nCount, 0, nLength);
    // The last 2 of "abcdef" are Mid(4, 2), "ef".
    return Mid(nLength - nCount, nCount);
}

template <typename X, typename S>
S CStringT<X, S>::SpanIncluding(PCXSTR pszCharSet) const
{
    // Counts the leading characters found in the set: "123abc" with the digits as the set gives
    // "123".
    int n = 0;
    while (n < GetLength() && si::InSet(pszCharSet, m_pszData[n]))
        ++n;
    return Left(n);
}

template <typename X, typename S>
S CStringT<X, S>::SpanExcluding(PCXSTR pszCharSet) const
{
    // Stops at the first character from the set: "key=value" with "=" gives "key". If none occurs,
    // the whole string is returned.
    int n = 0;
    while (n < GetLength() && !si::InSet(pszCharSet, m_pszData[n]))
        ++n;
    return Left(n);
}

// ---- formatting --------------------------------------------------------------------

template <typename X, typename S>
void CStringT<X, S>::FormatArgs(PCXSTR pszFormat, const lumora::strfmt::FormatArg* pArgs, int nArgs)
{
    auto& buffer = lumora::strfmt::ThreadFormatBuffer<X>();
    buffer.clear();
    // The text is formatted completely before this string changes, so the format or an argument
    // may point into the string itself.
    lumora::strfmt::FormatTo(buffer, pszFormat, pArgs, nArgs);
    SetString(buffer.data(), static_cast<int>(buffer.size()));
}

template <typename X, typename S>
void CStringT<X, S>::AppendFormatArgs(PCXSTR pszFormat, const lumora::strfmt::FormatArg* pArgs, int nArgs)
{
    auto& buffer = lumora::strfmt::ThreadFormatBuffer<X>();
    buffer.clear();
    lumora::strfmt::FormatTo(buffer, pszFormat, pArgs, nArgs);
    // As in FormatArgs the result is built apart first; here the existing text stays in front of
    // it.
    Append(buffer.data(), static_cast<int>(buffer.size()));
}


// Both specializations are declared extern in the header: this instantiates every member
// defined here, the inline ones too, for builds that do not inline them. The other sources
// instantiate the members they define.
template class CStringT<char16_t, CString>;
template class CStringT<char, CStringA>;
