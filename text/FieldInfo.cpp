#include "text/FieldInfo.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/base/Archive.h"
#include "platform/base/CodePage.h"
#include "platform/base/Exception.h"
#include "text/ArchiveBlocks.h"
#include "text/DocTextTables.h"

namespace field_info {

constexpr WCHAR kSwitchMark = u'\\';
constexpr WCHAR kQuote = u'"';
constexpr WCHAR kBlank = u' ';
constexpr UINT kHeaderBytes = 8;
constexpr LPCWSTR kAnimationKeyword = u"ANIMATION";

bool IsWhite(WCHAR ch)
{
    return ch == u' ' || ch == u'\t' || ch == u'\r' || ch == u'\n' || ch == u'\v' || ch == u'\f';
}

WCHAR UpperAscii(WCHAR ch)
{
    return (ch >= u'a' && ch <= u'z') ? static_cast<WCHAR>(ch - (u'a' - u'A')) : ch;
}

} // namespace field_info

CFieldCodeParser::CFieldCodeParser()
{
    m_mapSwitches.InitHashTable(kFieldSwitchHashSize);
}

CFieldCodeParser::~CFieldCodeParser() = default;

void CFieldCodeParser::Parse(LPCWSTR pszCode)
{
    m_mapSwitches.RemoveAll();
    if (pszCode == nullptr)
        return;
    m_strKeyword.Empty();
    const int n = CString::SafeLength(pszCode);
    // The search for separators never looks at the last two characters.
    const int nEnd = n - 2;
    int p = 0;
    while (p < nEnd) {
        int q = n;
        bool bInQuotes = false;
        for (int i = p + 1; i < nEnd; ++i) {
            if (pszCode[i] == field_info::kQuote)
                bInQuotes = !bInQuotes;
            else if (pszCode[i] == field_info::kSwitchMark && !bInQuotes) {
                q = i;
                break;
            }
        }
        int i = p;
        while (i < q && field_info::IsWhite(pszCode[i]))
            ++i;
        const int nKeyStart = i;
        while (i < q && !field_info::IsWhite(pszCode[i]))
            ++i;
        CString strKey(pszCode + nKeyStart, i - nKeyStart);
        while (i < q && field_info::IsWhite(pszCode[i]))
            ++i;
        const CString strValue(pszCode + i, q - i);
        if (!strKey.IsEmpty()) {
            strKey.MakeUpper();
            m_mapSwitches.SetAt(strKey, strValue);
            if (m_strKeyword.IsEmpty())
                m_strKeyword = strKey.Left(kFieldKeywordMaxLength);
        }
        p = q;
    }
}

BOOL CFieldCodeParser::LookupSwitch(LPCWSTR pszKey, CString& strValue) const
{
    if (pszKey == nullptr)
        return FALSE;
    return m_mapSwitches.Lookup(pszKey, strValue);
}

IMPLEMENT_DYNCREATE(CFieldInfoEx, CObjectEx)

CFieldInfoEx::CFieldInfoEx() = default;
CFieldInfoEx::~CFieldInfoEx() = default;

namespace field_info {

// The count of units before the first zero among the nUnits at pUnits, which need not be
// aligned, looked for sixteen units at a time where the processor compares them in its vectors,
// else four at a time: a word holds a zero unit exactly when the borrow trick leaves a top bit set.
size_t UnitsBeforeZero(const void* pUnits, size_t nUnits)
{
    const auto* pBytes = static_cast<const BYTE*>(pUnits);
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= nUnits; i += 16) {
        const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pBytes + 2 * i));
        const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pBytes + 2 * i + 16));
        const __m128i zeros = _mm_packs_epi16(_mm_cmpeq_epi16(low, zero), _mm_cmpeq_epi16(high, zero));
        const int nMask = _mm_movemask_epi8(zeros);
        if (nMask != 0)
            return i + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(nMask)));
    }
#endif
    constexpr std::uint64_t kLowBits = 0x0001000100010001ull;
    constexpr std::uint64_t kHighBits = 0x8000800080008000ull;
    for (; i + 4 <= nUnits; i += 4) {
        std::uint64_t nWord = 0;
        std::memcpy(&nWord, pBytes + 2 * i, sizeof(nWord));
        if (((nWord - kLowBits) & ~nWord & kHighBits) != 0)
            break;
    }
    for (; i < nUnits; ++i) {
        WCHAR unit = 0;
        std::memcpy(&unit, pBytes + 2 * i, sizeof(unit));
        if (unit == u'\0')
            break;
    }
    return i;
}

// Copies the units of pIn before its first zero (of nUnits at most; neither pointer need be
// aligned) to pOut and returns their count. Sixteen units go at a time where the processor
// has vectors, then eight: each group is stored before it is looked at, so pOut must have room
// for nUnits units (the copy may run on past the zero within its group, never past nUnits).
size_t CopyUnitsBeforeZero(WCHAR* pOut, const BYTE* pIn, size_t nUnits)
{
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    // The zero units of the eight at nAt, as a bit pair each.
    const auto CopyEight = [&](size_t nAt) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pIn + 2 * nAt));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pOut + nAt), units);
        return _mm_cmpeq_epi16(units, zero);
    };
    for (; i + 16 <= nUnits; i += 16) {
        const __m128i low = CopyEight(i);
        const __m128i high = CopyEight(i + 8);
        if (const int nMask = _mm_movemask_epi8(_mm_packs_epi16(low, high)); nMask != 0)
            return i + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(nMask)));
    }
    if (i + 8 <= nUnits) {
        if (const int nMask = _mm_movemask_epi8(CopyEight(i)); nMask != 0)
            return i + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(nMask))) / 2;
        i += 8;
    }
    if (i != nUnits && nUnits >= 8) {
        // The last few units as the group that ends with them: the units it shares with the
        // group before hold no zero, so its first zero is the first one of the whole code.
        const size_t nLast = nUnits - 8;
        const int nMask = _mm_movemask_epi8(CopyEight(nLast));
        return nMask != 0 ? nLast + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(nMask))) / 2 : nUnits;
    }
#endif
    for (; i < nUnits; ++i) {
        WCHAR unit = 0;
        std::memcpy(&unit, pIn + 2 * i, sizeof(unit));
        if (unit == u'\0')
            break;
        pOut[i] = unit;
    }
    return i;
}

} // namespace field_info

void CFieldInfoEx::TakeCode(const WCHAR* pUnits, size_t nUnits)
{
    nUnits = std::min(nUnits, static_cast<size_t>(kFieldCodeLength - 1));
    m_strCode.assign(pUnits, field_info::UnitsBeforeZero(pUnits, nUnits));
    m_pPooledCode = nullptr;
    m_nPooledCode = 0;
    m_pParser.reset();
}

void CFieldInfoEx::SetCode(LPCWSTR pszCode)
{
    TakeCode(pszCode, pszCode != nullptr ? static_cast<size_t>(CString::SafeLength(pszCode)) : 0);
}

const CFieldCodeParser& CFieldInfoEx::GetParser() const
{
    if (!m_pParser) {
        auto pParser = std::make_unique<CFieldCodeParser>();
        pParser->Parse(GetCode());
        m_pParser = std::move(pParser);
    }
    return *m_pParser;
}

BOOL CFieldInfoEx::StartsWith(LPCWSTR pszPrefix) const
{
    if (pszPrefix == nullptr)
        return FALSE;
    const int nPrefix = CString::SafeLength(pszPrefix);
    const std::u16string_view code = Code();
    if (nPrefix > static_cast<int>(code.size()))
        return FALSE;
    for (int i = 0; i < nPrefix; ++i) {
        if (field_info::UpperAscii(code[static_cast<size_t>(i)]) != field_info::UpperAscii(pszPrefix[i]))
            return FALSE;
    }
    return TRUE;
}

BOOL CFieldInfoEx::GetKeywordArgument(LPCWSTR pszKeyword, CString& strOut) const
{
    if (!StartsWith(pszKeyword))
        return FALSE;
    const CString strCode(GetCode());
    const int nFound = strCode.Find(CString(pszKeyword) + field_info::kBlank);
    if (nFound < 0)
        return TRUE;
    const int nStart = nFound + CString::SafeLength(pszKeyword) + 1;
    int nStop = strCode.Find(field_info::kBlank, nStart);
    if (nStop < 0)
        nStop = strCode.GetLength();
    strOut = strCode.Mid(nStart, nStop - nStart);
    strOut.Remove(field_info::kQuote);
    return TRUE;
}

BOOL CFieldInfoEx::GetAnimationArgument(CString& strOut) const
{
    return GetKeywordArgument(field_info::kAnimationKeyword, strOut);
}

void CFieldInfoEx::SetOwner(CObjectEx* pOwner)
{
    if (pOwner == nullptr) {
        CDocTextTables* pTables = GetActiveDocTextTables();
        pOwner = pTables != nullptr ? pTables->GetCurrentPageContainer() : nullptr;
    }
    m_pOwner = pOwner;
}

BOOL CFieldInfoEx::Save(CArchive& ar)
{
    m_dwFlags |= kFieldFlagUnicode;
    ar << static_cast<LONG>(field_info::kHeaderBytes) << m_nReserved << m_dwFlags;
    const std::u16string_view code = Code();
    ar << static_cast<LONG>(code.size() * 2);
    ar.Write(code.data(), static_cast<UINT>(code.size() * sizeof(WCHAR)));
    return TRUE;
}

CFieldInfoEx::StoredCode CFieldInfoEx::ReadCodeHeader(CArchive& ar)
{
    // A sized block: what it holds beyond the two values is skipped, what it lacks stays zero.
    LONG nBlock = 0;
    ar >> nBlock;
    if (nBlock == static_cast<LONG>(field_info::kHeaderBytes)) {
        // The usual block, exactly the two values: taken with the code's length in one go.
        if (const BYTE* pBlock = ar.TakeBuffered(field_info::kHeaderBytes + sizeof(LONG)); pBlock != nullptr) {
            LONG nBytes = 0;
            std::memcpy(&m_nReserved, pBlock, 4);
            std::memcpy(&m_dwFlags, pBlock + 4, 4);
            std::memcpy(&nBytes, pBlock + 8, 4);
            return CodeOfLength(ar, nBytes);
        }
    }
    if (nBlock < 0)
        AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
    BYTE header[field_info::kHeaderBytes] = {};
    const UINT nTakeBlock = std::min(static_cast<UINT>(nBlock), field_info::kHeaderBytes);
    if (const BYTE* pBlock = ar.TakeBuffered(nTakeBlock); pBlock != nullptr)
        std::memcpy(header, pBlock, nTakeBlock);
    else
        ReadArchiveExact(ar, header, nTakeBlock);
    if (static_cast<UINT>(nBlock) != nTakeBlock)
        SkipArchiveBytes(ar, static_cast<ULONGLONG>(nBlock) - nTakeBlock);
    std::memcpy(&m_nReserved, header, 4);
    std::memcpy(&m_dwFlags, header + 4, 4);

    LONG nBytes = 0;
    ar >> nBytes;
    return CodeOfLength(ar, nBytes);
}

CFieldInfoEx::StoredCode CFieldInfoEx::CodeOfLength(CArchive& ar, LONG nBytes)
{
    if (nBytes < 0)
        AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
    // A code longer than the record holds is cut; the rest of it is skipped.
    constexpr UINT kMaxCodeBytes = (kFieldCodeLength - 1) * sizeof(WCHAR);
    return {static_cast<UINT>(nBytes), std::min(static_cast<UINT>(nBytes), kMaxCodeBytes)};
}

size_t CFieldInfoEx::ReadWideCode(CArchive& ar, WCHAR* pUnits, UINT nTake)
{
    // Kept up to the first zero unit; an odd last byte makes a unit of its own, its high byte
    // zero.
    const size_t nUnits = (nTake + 1) / sizeof(WCHAR);
    if (nUnits != 0)
        pUnits[nUnits - 1] = u'\0';
    ReadArchiveExact(ar, pUnits, nTake);
    return field_info::UnitsBeforeZero(pUnits, nUnits);
}

void CFieldInfoEx::ReadNarrowCode(CArchive& ar, UINT nTake)
{
    auto pBytes = std::make_unique<char[]>(nTake + 1);
    ReadArchiveExact(ar, pBytes.get(), nTake);
    auto pUnits = std::make_unique<WCHAR[]>(nTake + 1);
    int nUnits = nTake > 0 ? MultiByteToWideChar(CP_ACP, 0, pBytes.get(), static_cast<int>(nTake), pUnits.get(),
                                                 static_cast<int>(nTake))
                           : 0;
    nUnits = std::clamp(nUnits, 0, kFieldCodeLength - 1);
    TakeCode(pUnits.get(), static_cast<size_t>(nUnits));
}

void CFieldInfoEx::EndCode(CArchive& ar, const StoredCode& code)
{
    if (code.nBytes != code.nTake)
        SkipArchiveBytes(ar, static_cast<ULONGLONG>(code.nBytes) - code.nTake);
    m_dwFlags |= kFieldFlagUnicode;
}

BOOL CFieldInfoEx::Load(CArchive& ar)
{
    const StoredCode code = ReadCodeHeader(ar);
    if (m_dwFlags & kFieldFlagUnicode) {
        // Read onto the stack, then kept in the field's string.
        WCHAR arrUnits[kFieldCodeLength];
        TakeCode(arrUnits, ReadWideCode(ar, arrUnits, code.nTake));
    } else {
        ReadNarrowCode(ar, code.nTake);
    }
    EndCode(ar, code);
    return TRUE;
}

size_t CFieldInfoEx::LoadPooled(CArchive& ar, WCHAR* pPool, size_t nRoom)
{
    const StoredCode code = ReadCodeHeader(ar);
    const size_t nNeeded = (code.nTake + 1) / sizeof(WCHAR) + 1;
    if ((m_dwFlags & kFieldFlagUnicode) == 0 || nNeeded > nRoom) {
        if (m_dwFlags & kFieldFlagUnicode) {
            WCHAR arrUnits[kFieldCodeLength];
            TakeCode(arrUnits, ReadWideCode(ar, arrUnits, code.nTake));
        } else {
            ReadNarrowCode(ar, code.nTake);
        }
        EndCode(ar, code);
        return 0;
    }
    // Copied into the pool from where the archive holds it, and looked at for a zero on the way
    // (in the bytes read rather than in the pool, which is still being written); an odd last
    // byte makes a unit of its own, its high byte zero. The field takes the code once the whole of it is there.
    const BYTE* pBytes = code.nTake != 0 ? ar.TakeBuffered(code.nTake) : nullptr;
    size_t nUnits = 0;
    if (pBytes != nullptr) {
        // Only the units before the first zero are kept: the code ends there, and the next
        // code is pooled behind it.
        const size_t nWhole = code.nTake / sizeof(WCHAR);
        nUnits = field_info::CopyUnitsBeforeZero(pPool, pBytes, nWhole);
        if (nUnits == nWhole && code.nTake % sizeof(WCHAR) != 0) {
            pPool[nWhole] = static_cast<WCHAR>(pBytes[code.nTake - 1]);
            if (pPool[nWhole] != u'\0')
                ++nUnits;
        }
    } else if (code.nTake != 0) {
        nUnits = ReadWideCode(ar, pPool, code.nTake);
    }
    pPool[nUnits] = u'\0';
    m_strCode.clear();
    m_pPooledCode = pPool;
    m_nPooledCode = nUnits;
    m_pParser.reset();
    EndCode(ar, code);
    return nUnits + 1;
}

CFieldInfoEx* CreateFieldInfo()
{
    return new CFieldInfoEx;
}

IMPLEMENT_DYNCREATE(CFieldInfoArray, CObjectEx)

CFieldInfoArray::~CFieldInfoArray()
{
    RemoveAll();
}

void CFieldInfoArray::Serialize(CArchive& ar)
{
    LoadTableFromArchive(*this, ar);
}

CFieldInfoEx* CFieldInfoArray::GetAt(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetSize())
        return nullptr;
    return m_arrFields[nIndex];
}

int CFieldInfoArray::Add(CFieldInfoEx* pField)
{
    return static_cast<int>(m_arrFields.Add(pField));
}

void CFieldInfoArray::RemoveAll()
{
    for (INT_PTR i = 0; i < m_arrFields.GetSize(); ++i) {
        if (!IsLoadedField(m_arrFields[i]))
            delete m_arrFields[i];
    }
    m_arrFields.RemoveAll();
    m_pLoadedFields.reset();
    m_nLoadedFields = 0;
    m_arrCodeBlocks.clear();
}

BOOL CFieldInfoArray::Save(CArchive& ar)
{
    ar.WriteCount(static_cast<DWORD_PTR>(GetSize()));
    for (int i = 0; i < GetSize(); ++i)
        (void)m_arrFields[i]->Save(ar);
    return TRUE;
}

BOOL CFieldInfoArray::Load(CArchive& ar)
{
    RemoveAll();
    const DWORD_PTR nCount = ar.ReadCount();
    // The smallest field: an empty header block and an empty code.
    constexpr UINT kMinFieldBytes = 8;
    RequireArchiveRecords(ar, nCount, kMinFieldBytes);
    if (nCount == 0)
        return TRUE;
    m_pLoadedFields = std::make_unique<CFieldInfoEx[]>(static_cast<size_t>(nCount));
    m_nLoadedFields = static_cast<size_t>(nCount);
    m_arrFields.SetSize(0, static_cast<INT_PTR>(nCount));
    // A block always has room for the longest code and its terminator when a field starts.
    static_assert(kCodeBlockUnits >= 2 * (kFieldCodeLength + 1));
    WCHAR* pRoom = nullptr;
    size_t nRoom = 0;
    for (DWORD_PTR i = 0; i < nCount; ++i) {
        if (nRoom < kFieldCodeLength + 1) {
            m_arrCodeBlocks.push_back(std::make_unique_for_overwrite<WCHAR[]>(kCodeBlockUnits));
            pRoom = m_arrCodeBlocks.back().get();
            nRoom = kCodeBlockUnits;
        }
        CFieldInfoEx* pField = &m_pLoadedFields[i];
        const size_t nTaken = pField->LoadPooled(ar, pRoom, nRoom);
        pRoom += nTaken;
        nRoom -= nTaken;
        Add(pField);
    }
    // Fields added later grow the array by the usual steps.
    m_arrFields.SetSize(m_arrFields.GetSize(), 0);
    return TRUE;
}

int IndexOfMinimum(const int* pValues, int nCount)
{
    int nBest = 0;
    for (int i = 1; i < nCount; ++i) {
        if (pValues[i] < pValues[nBest])
            nBest = i;
    }
    return nBest;
}

int IndexOfMaximum(const int* pValues, int nCount)
{
    int nBest = 0;
    for (int i = 1; i < nCount; ++i) {
        if (pValues[i] > pValues[nBest])
            nBest = i;
    }
    return nBest;
}

int IndexOfSecondMinimum(const int* pValues, int nCount)
{
    if (nCount < 2)
        return 0;
    // On a tie of the first two, the first counts as the smaller.
    int nFirst = pValues[1] < pValues[0] ? 1 : 0;
    int nSecond = 1 - nFirst;
    for (int i = 2; i < nCount; ++i) {
        if (pValues[i] < pValues[nFirst]) {
            nSecond = nFirst;
            nFirst = i;
        } else if (pValues[i] < pValues[nSecond]) {
            nSecond = i;
        }
    }
    return nSecond;
}

int IndexOfSecondMaximum(const int* pValues, int nCount)
{
    if (nCount < 2)
        return 0;
    int nFirst = pValues[1] > pValues[0] ? 1 : 0;
    int nSecond = 1 - nFirst;
    for (int i = 2; i < nCount; ++i) {
        if (pValues[i] > pValues[nFirst]) {
            nSecond = nFirst;
            nFirst = i;
        } else if (pValues[i] > pValues[nSecond]) {
            nSecond = i;
        }
    }
    return nSecond;
}
