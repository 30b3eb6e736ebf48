/*
 * Reads and writes the small records of a page field by field, and handles the number prefix in
 * design names. The readers rest on ReadPageBytes, which turns a short read into an archive
 * exception through ThrowPageRecordDamaged. Design and transition are built in a local copy and
 * assigned at the end, so a failed read leaves the caller's record as it was. Each writer has a
 * reader that must follow the same field order and the same conditions.
 */
#include "slides/PageRecords.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "framework/EasyFile.h"
#include "graphics/FileReference.h"
#include "platform/base/Exception.h"
#include "platform/base/File.h"
#include "platform/base/String.h"

namespace page_records {

constexpr UINT kSkipChunk = 4096;
constexpr DWORD kSoundKindMask = 0xF;

int NameLength(const WCHAR* psz, int nCapacity)
{
    int n = 0;
    while (n < nCapacity && psz[n] != 0)
        ++n;
    return n;
}

// The part of a design name after a leading "<digits>_"; the whole name when it has none.
const WCHAR* SkipNumberPrefix(const WCHAR* psz)
{
    const WCHAR* p = psz;
    while (*p >= u'0' && *p <= u'9')
        ++p;
    // "12_Blue" gives "Blue", while "12Blue" comes back whole. The result points into the given
    // string, so a caller can tell that nothing was skipped by comparing pointers.
    return *p == u'_' ? p + 1 : psz;
}

bool EqualIgnoringCase(const WCHAR* pszA, const WCHAR* pszB)
{
    return CString(pszA).CompareNoCase(pszB) == 0;
}

// Skips by reading into a scratch buffer, so a stream that ends early throws here. 10000 bytes go
// as 4096, 4096 and 1808.
void SkipBytes(CEasyFile* pFile, ULONGLONG nCount)
{
    BYTE buffer[kSkipChunk];
    while (nCount > 0) {
        const UINT nChunk = nCount < kSkipChunk ? static_cast<UINT>(nCount) : kSkipChunk;
        ReadPageBytes(pFile, buffer, nChunk);
        nCount -= nChunk;
    }
}

} // namespace page_records

void SXMASTERDESIGN::Reset()
{
    *this = SXMASTERDESIGN();
    CString strName;
    strName.LoadString(IDS_DEFAULT_DESIGN_NAME);
    // Leaves at least one unit of the field for the terminator, which the assignment above has
    // already zeroed.
    const int nLength = std::min(strName.GetLength(), kDesignNameUnits - 1);
    std::memcpy(szName, strName.GetString(), static_cast<size_t>(nLength) * sizeof(WCHAR));
}

void ThrowPageRecordDamaged(CEasyFile* pFile, int nCause)
{
    CFile* pStream = pFile->GetFile();
    AfxThrowArchiveException(nCause, pStream != nullptr ? pStream->GetFilePath() : CString());
}

void ReadPageBytes(CEasyFile* pFile, void* pBuffer, UINT nCount)
{
    // A partial read counts as the end of the stream. A count of zero does not touch the file.
    if (nCount != 0 && pFile->Read(pBuffer, nCount) != nCount)
        ThrowPageRecordDamaged(pFile, CArchiveException::endOfFile);
}

LONG ReadPageLong(CEasyFile* pFile)
{
    LONG nValue = 0;
    ReadPageBytes(pFile, &nValue, sizeof(nValue));
    return nValue;
}

void WriteColorScheme(CEasyFile* pFile, const SXCOLORSCHEME& scheme)
{
    for (COLORREF color : scheme.colors)
        pFile->WriteLong(static_cast<LONG>(color));
}

void ReadColorScheme(CEasyFile* pFile, SXCOLORSCHEME* pScheme)
{
    for (COLORREF& color : pScheme->colors)
        color = static_cast<COLORREF>(ReadPageLong(pFile));
}

void WriteDesignRecord(CEasyFile* pFile, const SXMASTERDESIGN& design)
{
    pFile->WriteLong(design.nMasterType);
    pFile->Write(design.szName, sizeof(design.szName));
    pFile->WriteLong(design.nSchemeCount);
    // Writes the full 16 schemes whatever the count says, which keeps the record at a fixed size:
    // 4 + 520 + 4 + 512 + 4 = 1044 bytes.
    for (const SXCOLORSCHEME& scheme : design.schemes)
        WriteColorScheme(pFile, scheme);
    pFile->WriteLong(design.nProtected);
}

void ReadDesignRecord(CEasyFile* pFile, SXMASTERDESIGN* pDesign, UINT nBytes)
{
    SXMASTERDESIGN design;
    design.nMasterType = ReadPageLong(pFile);
    ReadPageBytes(pFile, design.szName, sizeof(design.szName));
    // The stored name may fill the whole field, so its last unit is forced to zero before anything
    // treats it as a string.
    design.szName[kDesignNameUnits - 1] = 0;
    design.nSchemeCount = ReadPageLong(pFile);
    // The count does not steer the loop below, which reads 16 schemes regardless. It is checked
    // because it is kept in the record as the number of schemes in use.
    if (design.nSchemeCount < 0 || design.nSchemeCount > kMaxColorSchemes)
        ThrowPageRecordDamaged(pFile, CArchiveException::badIndex);
    for (SXCOLORSCHEME& scheme : design.schemes)
        ReadColorScheme(pFile, &scheme);
    // With the legacy size of 1040 the stream has no flag here, and reading one would eat into the
    // next field. The design then keeps its default of 1, protected.
    if (nBytes >= sizeof(SXMASTERDESIGN))
        design.nProtected = ReadPageLong(pFile);
    *pDesign = design;
}

void WriteTransition(CEasyFile* pFile, const SlideTransitionRecord& transition, CDocData* pDocData)
{
    pFile->WriteWord(transition.wEffect);
    pFile->WriteWord(transition.wFlags);
    pFile->WriteWord(transition.wDuration);
    pFile->WriteWord(transition.wReserved);
    pFile->WriteLong(static_cast<LONG>(transition.dwAdvanceTime));
    pFile->WriteLong(static_cast<LONG>(transition.dwSoundFlags));
    // The low four bits tell whether a sound part follows. ReadTransition applies the same mask,
    // so the two tests must change together.
    if ((transition.dwSoundFlags & page_records::kSoundKindMask) == 0)
        return;
    pFile->WriteLong(transition.nSoundFile);
    // A negative index is still written, but no file reference follows it.
    if (transition.nSoundFile >= 0)
        WriteFileRef(pFile, pDocData, transition.nSoundFile, kFileRefStore);
}

void ReadTransition(CEasyFile* pFile, SlideTransitionRecord* pTransition, CDocData* pDocData)
{
    SlideTransitionRecord transition;
    ReadPageBytes(pFile, &transition.wEffect, sizeof(WORD));
    ReadPageBytes(pFile, &transition.wFlags, sizeof(WORD));
    ReadPageBytes(pFile, &transition.wDuration, sizeof(WORD));
    ReadPageBytes(pFile, &transition.wReserved, sizeof(WORD));
    transition.dwAdvanceTime = static_cast<DWORD>(ReadPageLong(pFile));
    transition.dwSoundFlags = static_cast<DWORD>(ReadPageLong(pFile));
    if ((transition.dwSoundFlags & page_records::kSoundKindMask) != 0) {
        transition.nSoundFile = ReadPageLong(pFile);
        if (transition.nSoundFile >= 0) {
            // The stored index goes in, and whatever ReadFileRef leaves in the variable becomes
            // the sound's index in this document.
            int nIndex = transition.nSoundFile;
            ReadFileRef(pFile, pDocData, &nIndex, kFileRefStore);
            transition.nSoundFile = nIndex;
        }
    }
    *pTransition = transition;
}

void ReadStringIntoField(CEasyFile* pFile, WCHAR* pszField, UINT nCapacity)
{
    const LONG nUnits = ReadPageLong(pFile);
    if (nUnits < 0)
        ThrowPageRecordDamaged(pFile, CArchiveException::badIndex);
    CFile* pStream = pFile->GetFile();
    // Widened to 64 bits before the multiplication, so a large length cannot wrap and slip past
    // the size test.
    const ULONGLONG nBytes = static_cast<ULONGLONG>(nUnits) * sizeof(WCHAR);
    if (nBytes > pStream->GetLength() - pStream->GetPosition())
        ThrowPageRecordDamaged(pFile, CArchiveException::endOfFile);
    // Needs a capacity of at least 1. With a capacity of 128, a text of 200 units keeps 127, gets
    // its terminator at index 127, and the remaining 73 units (146 bytes) are skipped so that the
    // next field is read from the right place.
    const UINT nKept = std::min(static_cast<UINT>(nUnits), nCapacity - 1);
    ReadPageBytes(pFile, pszField, nKept * static_cast<UINT>(sizeof(WCHAR)));
    pszField[nKept] = 0;
    page_records::SkipBytes(pFile, nBytes - static_cast<ULONGLONG>(nKept) * sizeof(WCHAR));
}

void SetNumberedName(SXMASTERDESIGN* pDesign, int nNumber)
{
    if (pDesign == nullptr || nNumber <= 0)
        return;
    CString strName;
    // An existing number is replaced, not stacked: "3_Blue" with 7 becomes "7_Blue". The text is
    // formatted into its own string first, because the prefix helper points into the field that is
    // cleared next.
    strName.Format(u"%d_%s", nNumber, page_records::SkipNumberPrefix(pDesign->szName));
    const int nLength = std::min(strName.GetLength(), kDesignNameUnits - 1);
    // The whole field goes to the stream, so the tail of a longer old name is wiped too.
    std::memset(pDesign->szName, 0, sizeof(pDesign->szName));
    std::memcpy(pDesign->szName, strName.GetString(), static_cast<size_t>(nLength) * sizeof(WCHAR));
}

int GetNumberedNamePrefix(const SXMASTERDESIGN* pDesign)
{
    if (pDesign == nullptr)
        return 0;
    const WCHAR* psz = pDesign->szName;
    if (page_records::SkipNumberPrefix(psz) == psz)
        return 0;
    // A run of digits longer than an int holds (a damaged or hand-made name) keeps the largest.
    int nNumber = 0;
    for (; *psz >= u'0' && *psz <= u'9'; ++psz) {
        const int nDigit = *psz - u'0';
        // Tests before multiplying, as signed overflow is undefined. After 214748364 a digit of 7
        // still fits and gives 2147483647, while 8 returns INT_MAX.
        if (nNumber > (INT_MAX - nDigit) / 10)
            return INT_MAX;
        nNumber = nNumber * 10 + nDigit;
    }
    return nNumber;
}

BOOL SameNameIgnoringNumberPrefix(const WCHAR* pszFirst, const WCHAR* pszSecond)
{
    if (page_records::EqualIgnoringCase(pszFirst, pszSecond))
        return TRUE;
    // "3_Blue" matches both "7_blue" and plain "Blue".
    return page_records::EqualIgnoringCase(page_records::SkipNumberPrefix(pszFirst),
                                           page_records::SkipNumberPrefix(pszSecond))
               ? TRUE
               : FALSE;
}

BOOL SameNameIgnoringNumberPrefix(const SXMASTERDESIGN* pFirst, const SXMASTERDESIGN* pSecond)
{
    // A missing design matches nothing, not even another missing one.
    if (pFirst == nullptr || pSecond == nullptr)
        return FALSE;
    return SameNameIgnoringNumberPrefix(pFirst->szName, pSecond->szName);
}
