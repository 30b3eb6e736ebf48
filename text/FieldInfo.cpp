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
// A record of the stored form: the header block's length, the block (reserved value and
// flags) and the code's length in bytes, then the code.
constexpr UINT kRecordHeaderBytes = 16;

struct RecordHeader {
    LONG nBlock;
    LONG nReserved;
    DWORD dwFlags;
    LONG nBytes;
};

inline RecordHeader ReadRecordHeader(const BYTE* pRecord)
{
    RecordHeader header;
    std::memcpy(&header.nBlock, pRecord, 4);
    std::memcpy(&header.nReserved, pRecord + 4, 4);
    std::memcpy(&header.dwFlags, pRecord + 8, 4);
    std::memcpy(&header.nBytes, pRecord + 12, 4);
    return header;
}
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
    m_bRecordCode = false;
    m_pParser.reset();
}

void CFieldInfoEx::InitFromRecord(LONG nReserved, DWORD dwFlags, const BYTE* pUnits, size_t nUnits)
{
    m_nReserved = nReserved;
    m_dwFlags = dwFlags;
    m_strCode.resize(std::min(nUnits, static_cast<size_t>(kFieldCodeLength - 1)));
    std::memcpy(m_strCode.data(), pUnits, m_strCode.size() * sizeof(WCHAR));
    m_pParser.reset();
    m_bRecordCode = true;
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
    Slot& slot = m_arrSlots[static_cast<size_t>(nIndex)];
    if (slot.pField == nullptr && slot.nRecord != kNoRecord) {
        const BYTE* pRecord = RecordAt(slot.nRecord);
        const field_info::RecordHeader header = field_info::ReadRecordHeader(pRecord);
        auto pField = std::make_unique<CFieldInfoEx>();
        pField->InitFromRecord(header.nReserved, header.dwFlags, pRecord + field_info::kRecordHeaderBytes,
                               static_cast<size_t>(header.nBytes) / sizeof(WCHAR));
        slot.pField = pField.release();
    }
    return slot.pField;
}

int CFieldInfoArray::Add(CFieldInfoEx* pField)
{
    if (pField == nullptr)
        return -1;
    m_arrSlots.push_back({pField, kNoRecord, 0});
    return GetSize() - 1;
}

int CFieldInfoArray::AddCode(LPCWSTR pszCode)
{
    const size_t nLength = pszCode != nullptr ? static_cast<size_t>(CString::SafeLength(pszCode)) : 0;
    const size_t nUnits = std::min(nLength, static_cast<size_t>(kFieldCodeLength - 1));
    const LONG arrHeader[] = {static_cast<LONG>(field_info::kHeaderBytes), 0, static_cast<LONG>(kFieldFlagUnicode),
                              static_cast<LONG>(nUnits * sizeof(WCHAR))};
    static_assert(sizeof arrHeader == field_info::kRecordHeaderBytes);
    if (!HasChunkRoom(sizeof arrHeader + nUnits * sizeof(WCHAR)))
        StartChunk();
    m_arrSlots.push_back({nullptr, NextPlace(), static_cast<UINT>(sizeof arrHeader + nUnits * sizeof(WCHAR))});
    AppendToChunk(reinterpret_cast<const BYTE*>(arrHeader), sizeof arrHeader);
    AppendToChunk(reinterpret_cast<const BYTE*>(pszCode), nUnits * sizeof(WCHAR));
    return GetSize() - 1;
}

void CFieldInfoArray::RemoveAll()
{
    for (const Slot& slot : m_arrSlots)
        delete slot.pField;
    m_arrSlots.clear();
    m_arrChunks.clear();
    m_nChunkUsed = 0;
}

void CFieldInfoArray::StartChunk()
{
    static_assert(kChunkBytes >= field_info::kRecordHeaderBytes + (kFieldCodeLength - 1) * sizeof(WCHAR) &&
                  kChunkBytes < 0x10000);
    if (m_arrChunks.size() >= kMaxChunks)
        AfxThrowMemoryException();
    m_arrChunks.push_back(std::make_unique_for_overwrite<BYTE[]>(kChunkBytes));
    m_nChunkUsed = 0;
}

void CFieldInfoArray::AppendToChunk(const BYTE* pBytes, size_t nBytes)
{
    if (nBytes == 0)
        return;
    std::memcpy(m_arrChunks.back().get() + m_nChunkUsed, pBytes, nBytes);
    m_nChunkUsed += nBytes;
}

BOOL CFieldInfoArray::Save(CArchive& ar)
{
    ar.WriteCount(static_cast<DWORD_PTR>(GetSize()));
    // The records that still hold their field's code wait here, a run of neighbours at a time.
    UINT nRunStart = 0, nRunEnd = 0;
    const auto WriteRun = [&] {
        if (nRunEnd != nRunStart)
            ar.Write(RecordAt(nRunStart), nRunEnd - nRunStart);
        nRunStart = nRunEnd = 0;
    };
    for (const Slot& slot : m_arrSlots) {
        if (slot.nRecord != kNoRecord && (slot.pField == nullptr || slot.pField->IsRecordCode())) {
            if (slot.nRecord != nRunEnd || nRunEnd == nRunStart) {
                WriteRun();
                nRunStart = slot.nRecord;
            }
            nRunEnd = slot.nRecord + slot.nRecordBytes;
            continue;
        }
        WriteRun();
        (void)slot.pField->Save(ar);
    }
    WriteRun();
    return TRUE;
}

const BYTE* CFieldInfoArray::PeekStoredRecord(CArchive& ar, UINT& nRecordBytes)
{
    const BYTE* pHeader = ar.PeekBuffered(field_info::kRecordHeaderBytes);
    if (pHeader == nullptr)
        return nullptr;
    const field_info::RecordHeader header = field_info::ReadRecordHeader(pHeader);
    constexpr LONG kMaxCodeBytes = (kFieldCodeLength - 1) * sizeof(WCHAR);
    if (header.nBlock != static_cast<LONG>(field_info::kHeaderBytes) || (header.dwFlags & kFieldFlagUnicode) == 0 ||
        header.nBytes < 0 || header.nBytes > kMaxCodeBytes || header.nBytes % sizeof(WCHAR) != 0)
        return nullptr;
    nRecordBytes = field_info::kRecordHeaderBytes + static_cast<UINT>(header.nBytes);
    return ar.PeekBuffered(nRecordBytes);
}

bool CFieldInfoArray::TakeStoredRecord(CArchive& ar)
{
    UINT nBytes = 0;
    const BYTE* pRecord = PeekStoredRecord(ar, nBytes);
    if (pRecord == nullptr)
        return false;
    if (!HasChunkRoom(nBytes))
        StartChunk();
    // Copied behind the last record and looked at for a zero on the way: a code with one is of
    // another form, and the copy is left behind as unused room.
    BYTE* pOut = m_arrChunks.back().get() + m_nChunkUsed;
    std::memcpy(pOut, pRecord, field_info::kRecordHeaderBytes);
    const size_t nUnits = (nBytes - field_info::kRecordHeaderBytes) / sizeof(WCHAR);
    if (field_info::CopyUnitsBeforeZero(reinterpret_cast<WCHAR*>(pOut + field_info::kRecordHeaderBytes),
                                        pRecord + field_info::kRecordHeaderBytes, nUnits) != nUnits)
        return false;
    m_arrSlots.push_back({nullptr, NextPlace(), nBytes});
    m_nChunkUsed += nBytes;
    (void)ar.TakeBuffered(nBytes);
    return true;
}

void CFieldInfoArray::LoadSlots(CArchive& ar, DWORD_PTR nCount)
{
    m_arrSlots.reserve(static_cast<size_t>(nCount));
    for (DWORD_PTR i = 0; i < nCount; ++i) {
        if (TakeStoredRecord(ar))
            continue;
        auto pField = std::make_unique<CFieldInfoEx>();
        (void)pField->Load(ar);
        m_arrSlots.push_back({pField.release(), kNoRecord, 0});
    }
}

BOOL CFieldInfoArray::Load(CArchive& ar)
{
    RemoveAll();
    const DWORD_PTR nCount = ar.ReadCount();
    // The smallest field: an empty header block and an empty code.
    constexpr UINT kMinFieldBytes = 8;
    RequireArchiveRecords(ar, nCount, kMinFieldBytes);
    try {
        LoadSlots(ar, nCount);
    } catch (...) {
        // A damaged table keeps none of its fields.
        RemoveAll();
        throw;
    }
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
