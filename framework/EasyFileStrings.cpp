// The string forms and the font record of CEasyFile.

#include "framework/EasyFile.h"

#include <cstring>
#include <vector>

#include "platform/base/CodePage.h"
#include "platform/base/Exception.h"
#include "platform/base/File.h"
#include "platform/gdi/FontTypes.h"


namespace easy_file_strings {

// Bytes in the ANSI code page, up to the first NUL, as UTF-16.
CString AnsiToString(const char* pBytes, size_t nBytes)
{
    // The bytes need not hold a NUL, so the search is bounded by nBytes. Five bytes "abc" NUL NUL
    // give a length of 3.
    const void* pNul = std::memchr(pBytes, 0, nBytes);
    const size_t nLength = pNul != nullptr ? static_cast<const char*>(pNul) - pBytes : nBytes;
    return CString(pBytes, static_cast<int>(nLength));
}

// Stops at nMax when there is no terminator.
size_t UnitLength(const WCHAR* psz, size_t nMax)
{
    size_t n = 0;
    while (n < nMax && psz[n] != 0)
        ++n;
    return n;
}

} // namespace easy_file_strings

// ---- the string form

void CEasyFile::WriteCString(const CString& str)
{
    const DWORD nUnits = static_cast<DWORD>(str.GetLength());
    // "abc" is written as 0x80000003 and 6 bytes; an empty string is the word 0x80000000 alone.
    const DWORD dwWord = nUnits | kStringUnicodeBit;
    Write(&dwWord, sizeof(dwWord));
    if (nUnits != 0)
        Write(str.GetString(), nUnits * sizeof(WCHAR));
}

void CEasyFile::ReadCString(CString* pStr)
{
    DWORD dwWord = 0;
    if (Read(&dwWord, sizeof(dwWord)) != sizeof(dwWord))
        AfxThrowArchiveException(CArchiveException::endOfFile, File().GetFilePath());
    const bool bUnicode = (dwWord & kStringUnicodeBit) != 0;
    // The word 0x80000003 means 6 bytes, a plain 3 means 3 bytes. The largest unit count,
    // 0x7FFFFFFF, doubles to 0xFFFFFFFE, so the UINT casts below lose nothing.
    const ULONGLONG nBytes = bUnicode ? static_cast<ULONGLONG>(dwWord & ~kStringUnicodeBit) * sizeof(WCHAR) : dwWord;
    // Checked before a buffer is sized, so a damaged length cannot ask for more memory than the
    // file has data.
    RequireBytesLeft(nBytes);

    if (bUnicode) {
        // Read straight into the string: its length is bounded by the data left.
        const int nUnits = static_cast<int>(nBytes / sizeof(WCHAR));
        CString strText;
        if (nUnits != 0) {
            WCHAR* pUnits = strText.GetBufferSetLength(nUnits);
            if (Read(pUnits, static_cast<UINT>(nBytes)) != nBytes)
                AfxThrowArchiveException(CArchiveException::endOfFile, File().GetFilePath());
            // The text ends at the first NUL, as in the ANSI form, but all the counted bytes have
            // been consumed and the file stands at the next item.
            const size_t nLength = easy_file_strings::UnitLength(pUnits, static_cast<size_t>(nUnits));
            strText.ReleaseBufferSetLength(static_cast<int>(nLength));
        }
        *pStr = strText;
        return;
    }
    // ANSI text passes through the scratch buffer, or a buffer of its own when longer.
    std::vector<BYTE> large;
    // Exactly 32768 bytes still fit the scratch block. An empty text also gets a valid pointer
    // here, though the read below is skipped.
    BYTE* pBytes = nBytes <= kScratchSize ? Scratch() : nullptr;
    if (nBytes > kScratchSize) {
        large.resize(static_cast<size_t>(nBytes));
        pBytes = large.data();
    }
    if (nBytes != 0 && Read(pBytes, static_cast<UINT>(nBytes)) != nBytes)
        AfxThrowArchiveException(CArchiveException::endOfFile, File().GetFilePath());
    *pStr = easy_file_strings::AnsiToString(reinterpret_cast<const char*>(pBytes), static_cast<size_t>(nBytes));
}

// ---- counted strings

void CEasyFile::WriteStringA(const char* psz)
{
    // Null is written like an empty string, as a count of 0, so a reader cannot tell them apart.
    const LONG nBytes = psz != nullptr ? static_cast<LONG>(std::strlen(psz)) : 0;
    Write(&nBytes, sizeof(nBytes));
    if (nBytes != 0)
        Write(psz, static_cast<UINT>(nBytes));
}

void CEasyFile::ReadStringA(char* pszOut, UINT nCapacity)
{
    LONG nBytes = 0;
    if (ReadInt32(&nBytes) != sizeof(LONG))
        AfxThrowArchiveException(CArchiveException::endOfFile, File().GetFilePath());
    // The count must leave room for the NUL: a capacity of 32 takes at most 31 bytes, and a
    // capacity of 0 refuses every count. The output buffer is untouched when this throws.
    if (nBytes < 0 || static_cast<ULONGLONG>(nBytes) >= nCapacity)
        AfxThrowArchiveException(CArchiveException::badIndex, File().GetFilePath());
    RequireBytesLeft(static_cast<ULONGLONG>(nBytes));
    const UINT nRead = nBytes != 0 ? Read(pszOut, static_cast<UINT>(nBytes)) : 0;
    // Placed after the bytes actually read, which also covers a count of 0.
    pszOut[nRead] = '\0';
}

void CEasyFile::WriteStringW(const WCHAR* psz)
{
    const LONG nUnits = psz != nullptr ? static_cast<LONG>(CString::SafeLength(psz)) : 0;
    Write(&nUnits, sizeof(nUnits));
    if (nUnits != 0)
        Write(psz, static_cast<UINT>(nUnits) * sizeof(WCHAR));
}

void CEasyFile::ReadStringW(WCHAR* pszOut, UINT nCapacity)
{
    LONG nUnits = 0;
    if (ReadInt32(&nUnits) != sizeof(LONG))
        AfxThrowArchiveException(CArchiveException::endOfFile, File().GetFilePath());
    if (nUnits < 0 || static_cast<ULONGLONG>(nUnits) >= nCapacity)
        AfxThrowArchiveException(CArchiveException::badIndex, File().GetFilePath());
    // Capacity was checked in units, but the file is read in bytes: 5 units are 10 bytes, and the
    // terminator goes to index 10 / 2 = 5.
    const ULONGLONG nBytes = static_cast<ULONGLONG>(nUnits) * sizeof(WCHAR);
    RequireBytesLeft(nBytes);
    const UINT nRead = nUnits != 0 ? Read(pszOut, static_cast<UINT>(nBytes)) : 0;
    pszOut[nRead / sizeof(WCHAR)] = 0;
}

// ---- the font record

void CEasyFile::WriteLogFont(const LOGFONTW* pLogFont)
{
    const LOGFONTW record = MarkFontRecord(*pLogFont);
    Write(&record, sizeof(record));
}

void CEasyFile::ReadLogFont(LOGFONTW* pLogFont)
{
    // Fields that a short read does not reach stay zero.
    std::memset(pLogFont, 0, sizeof(LOGFONTW));
    Read(pLogFont, kLogFontHeadSize);
    // The head must be in first, since its weight field tells which face size follows. This call
    // also removes the mark, so it can give the right answer only once per record.
    const UINT nFaceBytes = TakeFontRecordFaceSize(*pLogFont);
    // Sized for the larger form, so it holds either face.
    BYTE face[kLogFontFaceBytesW] = {};
    Read(face, nFaceBytes);
    SetFontRecordFace(*pLogFont, face, nFaceBytes);
}
