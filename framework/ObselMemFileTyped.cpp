// The typed records of the memory-window file, in the encodings shared by the program's streams.
#include "framework/ObselMemFile.h"

#include <algorithm>
#include <cstring>

#include "framework/FontRecord.h"
#include "platform/base/CodePage.h"
#include "platform/base/Exception.h"
#include "platform/gdi/FontTypes.h"

namespace obselmemfiletyped {

// The string form marks UTF-16 text with bit 31 of its length word.
constexpr DWORD kWideStringMark = 0x80000000u;

} // namespace obselmemfiletyped

// Subtracting after the position check avoids the overflow that position + nBytes could give. The
// position can lie past the end after a seek, and then even nBytes = 0 throws.
void CObselMemFile::RequireBytesLeft(ULONGLONG nBytes) const
{
    const ULONGLONG nLength = GetLength();
    const ULONGLONG nPosition = GetPosition();
    if (nPosition > nLength || nLength - nPosition < nBytes)
        AfxThrowArchiveException(CArchiveException::endOfFile, m_szSpillName);
}

// Leaves the cursor on the first character. The length must be below the capacity so that the
// terminator fits: a capacity of 32 admits 31 units. The remaining data is checked in bytes,
// widened to 64 bits before the multiplication, and so the string readers do not test Read's
// result.
UINT CObselMemFile::ReadCountedLength(UINT nUnitSize, UINT nCapacity)
{
    RequireBytesLeft(sizeof(LONG));
    LONG nLength = 0;
    Read(&nLength, sizeof(nLength));
    if (nLength < 0 || nCapacity == 0 || static_cast<UINT>(nLength) >= nCapacity)
        AfxThrowArchiveException(CArchiveException::badIndex, m_szSpillName);
    RequireBytesLeft(static_cast<ULONGLONG>(nLength) * nUnitSize);
    return static_cast<UINT>(nLength);
}

void CObselMemFile::WriteLogFont(const LOGFONTW* pFont)
{
    // Marks a copy, so the caller's font stays as it was; the record has the full size of
    // LOGFONTW.
    const LOGFONTW record = MarkFontRecord(*pFont);
    Write(&record, sizeof(record));
}

void CObselMemFile::ReadLogFont(LOGFONTW* pFont)
{
    std::memset(pFont, 0, sizeof(*pFont));
    RequireBytesLeft(kLogFontHeadSize);
    Read(pFont, kLogFontHeadSize);
    const UINT nFaceBytes = TakeFontRecordFaceSize(*pFont);
    // The head decides how many face bytes follow, which is why the record is read in two parts.
    // That count must not exceed this zeroed buffer of kLogFontFaceBytesW bytes.
    BYTE face[kLogFontFaceBytesW] = {};
    RequireBytesLeft(nFaceBytes);
    Read(face, nFaceBytes);
    SetFontRecordFace(*pFont, face, nFaceBytes);
}

void CObselMemFile::WriteStringA(const char* pszText)
{
    const LONG nLength = pszText != nullptr ? static_cast<LONG>(std::strlen(pszText)) : 0;
    Write(&nLength, sizeof(nLength));
    // A null pointer arrives here with length 0, and Write returns before touching it. No
    // terminator is stored: "abc" takes 4 + 3 bytes.
    Write(pszText, static_cast<UINT>(nLength));
}

int CObselMemFile::ReadStringA(char* pszOut, UINT nCapacity)
{
    const UINT nLength = ReadCountedLength(sizeof(char), nCapacity);
    Read(pszOut, nLength);
    pszOut[nLength] = '\0';
    return static_cast<int>(nLength);
}

void CObselMemFile::WriteStringW(LPCWSTR pszText)
{
    LONG nLength = 0;
    if (pszText != nullptr)
        nLength = static_cast<LONG>(std::char_traits<char16_t>::length(pszText));
    // The length counts UTF-16 units, not bytes: a text of two units is stored as the number 2
    // followed by 4 bytes.
    Write(&nLength, sizeof(nLength));
    Write(pszText, static_cast<UINT>(nLength) * sizeof(WCHAR));
}

int CObselMemFile::ReadStringW(LPWSTR pszOut, UINT nCapacity)
{
    const UINT nLength = ReadCountedLength(sizeof(WCHAR), nCapacity);
    Read(pszOut, nLength * static_cast<UINT>(sizeof(WCHAR)));
    pszOut[nLength] = u'\0';
    return static_cast<int>(nLength);
}

void CObselMemFile::WriteCString(const CString& strText)
{
    const DWORD dwLength = static_cast<DWORD>(strText.GetLength()) | obselmemfiletyped::kWideStringMark;
    Write(&dwLength, sizeof(dwLength));
    Write(strText.GetString(), static_cast<UINT>(strText.GetLength()) * sizeof(WCHAR));
}

void CObselMemFile::ReadCString(CString* pstrOut)
{
    DWORD dwLength = 0;
    RequireBytesLeft(sizeof(dwLength));
    Read(&dwLength, sizeof(dwLength));
    const bool bWide = (dwLength & obselmemfiletyped::kWideStringMark) != 0;
    const UINT nCount = dwLength & ~obselmemfiletyped::kWideStringMark;
    CString strText;
    if (bWide) {
        // The size is checked before the string is allocated, so a false length throws instead of
        // claiming memory. Length word 0x80000003 means 3 units, thus 6 bytes.
        RequireBytesLeft(static_cast<ULONGLONG>(nCount) * sizeof(WCHAR));
        std::u16string strUnits(nCount, u'\0');
        Read(strUnits.data(), nCount * static_cast<UINT>(sizeof(WCHAR)));
        // The text ends at its first NUL unit.
        strText = CString(strUnits.c_str());
    } else {
        RequireBytesLeft(nCount);
        std::string strBytes(nCount, '\0');
        Read(strBytes.data(), nCount);
        const int nBytes = static_cast<int>(std::strlen(strBytes.c_str()));
        // Text in the ANSI code page is converted in two calls, the first just measuring. Empty
        // text measures 0 and leaves strText empty.
        const int nUnits = MultiByteToWideChar(CP_ACP, 0, strBytes.c_str(), nBytes, nullptr, 0);
        if (nUnits > 0) {
            LPWSTR pszUnits = strText.GetBufferSetLength(nUnits);
            MultiByteToWideChar(CP_ACP, 0, strBytes.c_str(), nBytes, pszUnits, nUnits);
            strText.ReleaseBufferSetLength(nUnits);
        }
    }
    *pstrOut = strText;
}
