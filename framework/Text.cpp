/*
 * Stores and edits a counted run of UTF-16 units in a pool block. SetLength does the resizing, and
 * MoveTail builds on it to open or close gaps; Insert, Replace and Delete all go through MoveTail.
 * An empty text has a null buffer, so code that touches the units first checks that there are
 * some. The searches and range functions leave the text unchanged, while the double-byte
 * conversion rewrites units in place without changing their number.
 */
#include "framework/Text.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "framework/HeapPool.h"
#include "platform/base/CodePage.h"
#include "platform/base/Exception.h"

namespace textcore {

constexpr WCHAR kSpace = u' ';
constexpr WCHAR kFirstKeptControl = 9;    // tab
constexpr WCHAR kLastKeptControl = 17;
constexpr WCHAR kFirstPrintable = 32;
constexpr WCHAR kSingleByteLimit = 255;

size_t UnitBytes(int n)
{
    return static_cast<size_t>(n) * sizeof(WCHAR);
}

} // namespace textcore

CText::CText(LPCWSTR s, int n)
{
    if (s == nullptr)
        return;
    if (n < 0)
        n = static_cast<int>(std::char_traits<char16_t>::length(s));
    // Assign allocates before it copies, so after a failure the members still have their initial
    // empty values.
    try {
        Assign(s, n);
    } catch (CMemoryException* e) {
        e->Delete();
    }
}

CText::CText(const CText& other)
{
    try {
        Assign(other.m_pBuffer, other.m_nCount);
    } catch (CMemoryException* e) {
        e->Delete();
    }
}

CText& CText::operator=(const CText& other)
{
    if (this != &other)
        Assign(other.m_pBuffer, other.m_nCount);
    return *this;
}

CText::~CText()
{
    FreeBuffer();
}

void CText::FreeBuffer()
{
    if (m_pBuffer != nullptr) {
        void* pBlock = m_pBuffer;
        if (PoolFree(kHeapText, &pBlock))
            m_pBuffer = nullptr;
    }
    m_pBuffer = nullptr;
    m_nCount = 0;
}

// Takes ownership without copying. The old block is freed first, so pBlock must not be the text's
// own buffer.
void CText::Adopt(LPWSTR pBlock, int n)
{
    FreeBuffer();
    m_pBuffer = pBlock;
    m_nCount = n;
}

void CText::Assign(LPCWSTR pChars, int n)
{
    SetLength(n);
    if (n > 0)
        std::memmove(m_pBuffer, pChars, textcore::UnitBytes(n));
}

void CText::SetLength(int n)
{
    if (n < 0)
        n = 0;
    if (n == m_nCount)
        return;
    // Freeing here keeps the rule that a text of length 0 has a null buffer.
    if (n == 0) {
        FreeBuffer();
        return;
    }
    auto* pNew = static_cast<LPWSTR>(PoolRealloc(kHeapText, m_pBuffer, textcore::UnitBytes(n)));
    if (pNew == nullptr)
        AfxThrowMemoryException();
    if (n > m_nCount)
        std::memset(pNew + m_nCount, 0, textcore::UnitBytes(n - m_nCount));
    m_pBuffer = pNew;
    m_nCount = n;
}

int CText::MoveTail(int nTo, int nFrom)
{
    nFrom = std::clamp(nFrom, 0, m_nCount);
    nTo = std::max(nTo, 0);
    const int nTail = m_nCount - nFrom;
    const int nNewCount = nTo + nTail;
    // Growing needs the room before the tail can move up; shrinking must move the tail down before
    // SetLength cuts the end off. On "abcdef", MoveTail(2, 4) moves "ef" to index 2 and cuts to
    // "abef".
    if (nNewCount > m_nCount) {
        SetLength(nNewCount);
        if (nTail > 0)
            std::memmove(m_pBuffer + nTo, m_pBuffer + nFrom, textcore::UnitBytes(nTail));
    } else {
        if (nTail > 0 && nTo != nFrom)
            std::memmove(m_pBuffer + nTo, m_pBuffer + nFrom, textcore::UnitBytes(nTail));
        SetLength(nNewCount);
    }
    return 1;
}

void CText::ReplaceControlChars(LPWSTR pChars, int n)
{
    for (int i = 0; i < n; ++i) {
        const WCHAR ch = pChars[i];
        if (ch < textcore::kFirstPrintable && (ch < textcore::kFirstKeptControl || ch > textcore::kLastKeptControl))
            pChars[i] = textcore::kSpace;
    }
}

int CText::Insert(int nIndex, LPWSTR pChars, int n)
{
    return Replace(nIndex, 0, pChars, n);
}

int CText::Replace(int nIndex, int nRemoveCount, LPWSTR pChars, int n)
{
    nIndex = std::clamp(nIndex, 0, m_nCount);
    nRemoveCount = std::clamp(nRemoveCount, 0, m_nCount - nIndex);
    // Setting n to 0 for a null array also keeps ReplaceControlChars from reading it.
    if (pChars == nullptr || n < 0)
        n = 0;
    ReplaceControlChars(pChars, n);
    // One move both removes the old units and opens the gap. Replacing 2 units at index 1 of
    // "abcdef" with "XYZ" calls MoveTail(4, 3), and the copy then gives "aXYZdef".
    MoveTail(nIndex + n, nIndex + nRemoveCount);
    if (n > 0)
        std::memcpy(m_pBuffer + nIndex, pChars, textcore::UnitBytes(n));
    return n;
}

int CText::Delete(int nIndex, int n)
{
    // Unlike Replace, an index outside the text is refused rather than clamped.
    if (nIndex < 0 || nIndex >= m_nCount || n <= 0)
        return 0;
    n = std::min(n, m_nCount - nIndex);
    MoveTail(nIndex, nIndex + n);
    return n;
}

void CText::RemoveRaw(int nIndex, int n)
{
    Delete(nIndex, n);
}

CText* CText::Mid(int nIndex, int n) const
{
    if (n == 0)
        return nullptr;
    if (n < 0) {
        nIndex += n;
        n = -n;
    }
    // Each end is clamped separately, so units outside the text are lost, not shifted in: with 10
    // units, Mid(3, -5) covers -2 to 3 and returns the first 3.
    const int nStart = std::clamp(nIndex, 0, m_nCount);
    const int nEnd = std::clamp(nIndex + n, 0, m_nCount);
    return new CText(m_pBuffer != nullptr ? m_pBuffer + nStart : u"", nEnd - nStart);
}

BOOL CText::FindChar(WCHAR ch, int* pPos) const
{
    // *pPos is both the start and the result; it keeps its value when nothing is found.
    const int nStart = std::max(*pPos, 0);
    for (int i = nStart; i < m_nCount; ++i) {
        if (m_pBuffer[i] == ch) {
            *pPos = i;
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CText::FindOneOf(LPCWSTR pszSet, int* pPos, int nLimit) const
{
    if (nLimit == 0 || pszSet == nullptr || pszSet[0] == u'\0')
        return FALSE;
    const int nStart = std::max(*pPos, 0);
    const int nLeft = m_nCount - nStart;
    // A limit beyond the end fails without searching: with 4 units left, a limit of 5 finds
    // nothing even if a match is among them.
    if (nLimit > nLeft)
        return FALSE;
    const int nEnd = nLimit < 0 ? m_nCount : nStart + nLimit;
    for (int i = nStart; i < nEnd; ++i) {
        for (LPCWSTR p = pszSet; *p != u'\0'; ++p) {
            if (*p == m_pBuffer[i]) {
                *pPos = i;
                return TRUE;
            }
        }
    }
    return FALSE;
}

void CText::ClampIndex(int* pIndex) const
{
    // The upper bound comes first: in an empty text it gives -1, which the second test raises to
    // 0.
    if (*pIndex >= m_nCount)
        *pIndex = m_nCount - 1;
    if (*pIndex < 0)
        *pIndex = 0;
}

void CText::ClampRange(int* pIndex, int* pCount) const
{
    // The index is settled first because the room for the count is measured from it: with 10
    // units, (7, 5) becomes (7, 3).
    ClampIndex(pIndex);
    *pCount = std::clamp(*pCount, 0, m_nCount - *pIndex);
}

int CText::GetText(int nIndex, int n, LPWSTR pOut, UINT nCapacity) const
{
    // Without this case, -1 would mean the one unit before index 0.
    if (nIndex == 0 && n == -1) {
        n = m_nCount;
    } else {
        if (n < 0) {
            nIndex += n;
            n = -n;
        }
        ClampRange(&nIndex, &n);
    }
    if (pOut == nullptr)
        return n;
    const int nCopy = static_cast<int>(std::min<UINT>(static_cast<UINT>(n), nCapacity));
    if (nCopy > 0)
        std::memcpy(pOut, m_pBuffer + nIndex, textcore::UnitBytes(nCopy));
    return nCopy;
}

int CText::ConvertDoubleByte(UINT nCodePage)
{
    return ConvertDoubleByteRange(nCodePage, 0, m_nCount);
}

// Run this once per stored text: a converted character above 255 would be taken for a byte pair
// again by a second pass.
int CText::ConvertDoubleByteRange(UINT nCodePage, int nIndex, int n)
{
    const int nStart = std::clamp(nIndex, 0, m_nCount);
    const int nEnd = std::clamp(nIndex + std::max(n, 0), nStart, m_nCount);
    for (int i = nStart; i < nEnd; ++i) {
        const WCHAR ch = m_pBuffer[i];
        if (ch <= textcore::kSingleByteLimit)
            continue;
        // The unit 0xE082 yields the bytes 82 and E0, in that order.
        const char bytes[2] = {static_cast<char>(ch & 0xFF), static_cast<char>(ch >> 8)};
        WCHAR chWide = 0;
        // A pair that does not convert to exactly one unit leaves the stored unit as it was.
        if (MultiByteToWideChar(nCodePage, 0, bytes, 2, &chWide, 1) == 1)
            m_pBuffer[i] = chWide;
    }
    return 1;
}
