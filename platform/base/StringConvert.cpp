/*
 * Converts text between UTF-16 strings, byte strings in the ANSI code page and UTF-8. The
 * constructors that take no length delegate to the ones that do, and those make the platform call.
 * Text bound for a CString or CStringA is written into a GetBuffer buffer, and ReleaseBuffer then
 * sets the length really produced.
 */
#include "platform/base/String.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <ostream>

#include "platform/base/CodePage.h"
#include "platform/base/Exception.h"

// ---- conversions between the two ----------------------------------------------------

CString::CString(const char* psz) : CString(psz, psz == nullptr ? 0 : static_cast<int>(std::strlen(psz)))
{
}

CString::CString(const char* pch, int nLength)
{
    if (pch == nullptr || nLength <= 0)
        return;
    // A byte never becomes more than one UTF-16 unit in the ANSI code page.
    LPWSTR p = GetBuffer(nLength);
    const int nWide = ::MultiByteToWideChar(CP_ACP, 0, pch, nLength, p, nLength);
    // A failed conversion returns 0 and leaves the string empty.
    ReleaseBuffer(std::max(nWide, 0));
}

CString::CString(const CStringA& str) : CString(str.GetString(), str.GetLength())
{
}

CString& CString::operator=(const char* psz)
{
    // Converting into a temporary first keeps the old text if the conversion throws.
    CString converted(psz);
    return *this = std::move(converted);
}

CStringA::CStringA(const char16_t* psz) : CStringA(psz, SafeLengthWide(psz))
{
}

CStringA::CStringA(const char16_t* pch, int nLength)
{
    if (pch == nullptr || nLength <= 0)
        return;
    // This call only measures, since one unit can need two bytes in a double-byte code page; the
    // second call fills the buffer.
    const int nBytes = ::WideCharToMultiByte(CP_ACP, 0, pch, nLength, nullptr, 0, nullptr, nullptr);
    if (nBytes <= 0)
        return;
    LPSTR p = GetBuffer(nBytes);
    const int nDone = ::WideCharToMultiByte(CP_ACP, 0, pch, nLength, p, nBytes, nullptr, nullptr);
    ReleaseBuffer(std::max(nDone, 0));
}

CStringA::CStringA(const CString& str) : CStringA(str.GetString(), str.GetLength())
{
}

CStringA& CStringA::operator=(const char16_t* psz)
{
    CStringA converted(psz);
    return *this = std::move(converted);
}

int CStringA::SafeLengthWide(const char16_t* psz) noexcept
{
    return CString::SafeLength(psz);
}

// ---- UTF-8 ---------------------------------------------------------------------------

std::string Utf16ToUtf8(LPCWSTR psz, int nLength)
{
    if (psz == nullptr)
        return {};
    if (nLength < 0)
        nLength = CString::SafeLength(psz);
    // Three bytes per unit are enough: a BMP character takes at most 3, and a surrogate pair takes
    // 4 where its two units reserve 6.
    std::string result(static_cast<size_t>(nLength) * 3, '\0');
    const int nBytes = lumora::codepage::EncodeUtf8(psz, nLength, result.data(), static_cast<int>(result.size()), false);
    result.resize(static_cast<size_t>(std::max(nBytes, 0)));
    return result;
}

std::string Utf16ToUtf8(const CString& str)
{
    return Utf16ToUtf8(str.GetString(), str.GetLength());
}

CString Utf8ToUtf16(std::string_view utf8)
{
    CString result;
    if (utf8.empty())
        return result;
    if (utf8.size() > static_cast<size_t>(std::numeric_limits<int>::max() / 4))
        AfxThrowMemoryException();
    const int nBytes = static_cast<int>(utf8.size());
    // UTF-8 text never has fewer bytes than UTF-16 units (3 bytes give one unit, 4 bytes give
    // two), so the byte count is room enough.
    LPWSTR p = result.GetBuffer(nBytes);
    const int nUnits = lumora::codepage::DecodeUtf8(utf8.data(), nBytes, p, nBytes, false);
    result.ReleaseBuffer(std::max(nUnits, 0));
    return result;
}

std::ostream& operator<<(std::ostream& os, const CString& str)
{
    return os << Utf16ToUtf8(str);
}

std::ostream& operator<<(std::ostream& os, const CStringA& str)
{
    return os.write(str.GetString(), str.GetLength());
}
