/*
 * Reads and builds a template file: a signature, a count, a directory of fixed-size entries, then
 * the element lists those entries point to. Reading goes through FindChemTemplate, which checks
 * the header and returns an entry's offset; ReadChemTemplate then checks the version, seeks there
 * and lets ReadChemTemplateList fill the structure. BuildChemTemplateFile writes the same layout
 * in memory, so both sides share the offset constants. A CException raised while seeking or
 * reading is deleted here and turned into a failure result.
 */
#include "chemistry/structures/ChemTemplateFile.h"

#include <algorithm>
#include <cstring>

#include "chemistry/structures/CDCollect.h"
#include "framework/EasyFile.h"
#include "platform/base/Exception.h"
#include "platform/base/File.h"
#include "platform/base/Path.h"

namespace chem_template_file {

// Offsets inside a directory entry.
constexpr UINT kEntryVersionAt = 0;
constexpr UINT kEntryOffsetAt = 8;
constexpr UINT kEntryNameAt = 12;
constexpr UINT kEntryNameBytes = kChemTemplateEntryBytes - kEntryNameAt;

// A short read counts as failure just like a wrong seek or an exception, though the buffer may
// then be partly filled.
BOOL ReadExactly(CFile* pFile, ULONGLONG nAt, void* pBuffer, UINT nBytes)
{
    try {
        if (pFile->Seek(static_cast<LONGLONG>(nAt), CFile::begin) != nAt)
            return FALSE;
        return pFile->Read(pBuffer, nBytes) == nBytes ? TRUE : FALSE;
    } catch (CException* pError) {
        pError->Delete();
        return FALSE;
    }
}

// Bytes 2C 01 00 00 give 300. A top byte of 80 or more gives a negative number, which the caller
// has to rule out.
LONG LittleLong(const BYTE* p)
{
    return static_cast<LONG>(static_cast<DWORD>(p[0]) | static_cast<DWORD>(p[1]) << 8 |
                             static_cast<DWORD>(p[2]) << 16 | static_cast<DWORD>(p[3]) << 24);
}

// Overwrites four bytes in place and never grows the vector, so nAt + 4 must lie within its size.
void PutLong(std::vector<BYTE>* pBytes, size_t nAt, DWORD dw)
{
    for (int i = 0; i < 4; ++i)
        (*pBytes)[nAt + static_cast<size_t>(i)] = static_cast<BYTE>(dw >> (8 * i));
}

} // namespace chem_template_file

// The index counts from 1. Failure gives -1 and leaves *pdwVersion untouched; the pointer may be
// null.
LONG FindChemTemplate(CFile* pFile, int nIndex, DWORD* pdwVersion)
{
    using namespace chem_template_file;
    if (pFile == nullptr || nIndex <= 0)
        return -1;
    char szSignature[kChemTemplateSignatureBytes] = {};
    if (!ReadExactly(pFile, 0, szSignature, sizeof(szSignature)))
        return -1;
    // Ends the string inside the buffer whatever the file holds, so strcmp cannot run past it.
    szSignature[sizeof(szSignature) - 1] = 0;
    if (std::strcmp(szSignature, kChemTemplateSignature) != 0)
        return -1;
    BYTE abyCount[4] = {};
    if (!ReadExactly(pFile, kChemTemplateCountAt, abyCount, sizeof(abyCount)))
        return -1;
    // A negative count fails here too, because nIndex is at least 1.
    if (LittleLong(abyCount) < nIndex)
        return -1;
    BYTE abyEntry[kEntryNameAt] = {};
    const ULONGLONG nEntryAt = kChemTemplateDirectoryAt + static_cast<ULONGLONG>(kChemTemplateEntryBytes) * (nIndex - 1);
    if (!ReadExactly(pFile, nEntryAt, abyEntry, sizeof(abyEntry)))
        return -1;
    const LONG nOffset = LittleLong(abyEntry + kEntryOffsetAt);
    if (nOffset < 0)
        return -1;
    if (pdwVersion != nullptr)
        *pdwVersion = static_cast<DWORD>(LittleLong(abyEntry + kEntryVersionAt));
    return nOffset;
}

// Reads from the file's current position, so the caller must seek to the list first.
BOOL ReadChemTemplateList(CFile* pFile, CCDCollect* pInto)
{
    try {
        CEasyFile stream(pFile);
        return pInto->ReadElementList(&stream, /*bReport=*/FALSE);
    } catch (CException* pError) {
        pError->Delete();
        return FALSE;
    }
}

ChemTemplateRead ReadChemTemplate(CFile* pFile, int nIndex, CCDCollect* pInto)
{
    DWORD dwVersion = 0;
    const LONG nOffset = FindChemTemplate(pFile, nIndex, &dwVersion);
    if (nOffset < 0)
        return ChemTemplateRead::Missing;
    // Checked before any element is read, so a list in a newer format is never parsed.
    if (dwVersion > kChemTemplateNewestVersion)
        return ChemTemplateRead::Newer;
    try {
        if (pFile->Seek(nOffset, CFile::begin) != static_cast<ULONGLONG>(nOffset))
            return ChemTemplateRead::Missing;
    } catch (CException* pError) {
        pError->Delete();
        return ChemTemplateRead::Missing;
    }
    return ReadChemTemplateList(pFile, pInto) ? ChemTemplateRead::Read : ChemTemplateRead::Missing;
}

std::vector<BYTE> BuildChemTemplateFile(const std::vector<ChemTemplateRecord>& arrTemplates)
{
    using namespace chem_template_file;
    const size_t nDirectoryEnd = kChemTemplateDirectoryAt + kChemTemplateEntryBytes * arrTemplates.size();
    std::vector<BYTE> arrBytes(nDirectoryEnd, 0);
    std::memcpy(arrBytes.data(), kChemTemplateSignature, sizeof(kChemTemplateSignature));
    PutLong(&arrBytes, kChemTemplateCountAt, static_cast<DWORD>(arrTemplates.size()));
    for (size_t i = 0; i < arrTemplates.size(); ++i) {
        const size_t nEntryAt = kChemTemplateDirectoryAt + kChemTemplateEntryBytes * i;
        PutLong(&arrBytes, nEntryAt + kEntryVersionAt, kChemTemplateNewestVersion);
        // The size before this template's elements are appended is where they will start: the
        // first offset is nDirectoryEnd, and after a 100-byte list the second is nDirectoryEnd +
        // 100.
        PutLong(&arrBytes, nEntryAt + kEntryOffsetAt, static_cast<DWORD>(arrBytes.size()));
        const CStringA strName = CStringA(arrTemplates[i].strName);
        // Stopping one byte short leaves a zero from the initial fill to end a name that was cut.
        const size_t nNameBytes = std::min<size_t>(static_cast<size_t>(strName.GetLength()), kEntryNameBytes - 1);
        // The data pointer is fetched anew for each template, because the insert below can move
        // the buffer.
        std::memcpy(arrBytes.data() + nEntryAt + kEntryNameAt, strName.GetString(), nNameBytes);
        arrBytes.insert(arrBytes.end(), arrTemplates[i].arrElements.begin(), arrTemplates[i].arrElements.end());
    }
    return arrBytes;
}

CString GetChemTemplateFilePath()
{
    // Built on the first call and kept; later calls return the same path.
    static const CString s_strPath = lumora::ProgramFolder() + u"/" + kChemTemplateFileName;
    return s_strPath;
}
