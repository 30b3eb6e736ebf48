// CTime::Format and CTimeSpan::Format.
#include "platform/base/Time.h"

#include <clocale>
#include <ctime>
#include <locale.h>
#include <string>

#include "platform/base/String.h"

namespace {

// "%#d" drops leading zeros; the C library writes that as "%-d".
std::string TimeFormatPicture(LPCWSTR pszFormat)
{
    std::string strPicture = Utf16ToUtf8(pszFormat);
    std::string strOut;
    strOut.reserve(strPicture.size());
    for (size_t i = 0; i < strPicture.size(); ++i) {
        strOut += strPicture[i];
        if (strPicture[i] != '%' || i + 1 >= strPicture.size())
            continue;
        // A doubled percent sign is copied as a pair and stepped over, so "%%#d" stays a literal
        // percent followed by "#d" instead of its second sign being taken for the start of "%#".
        if (strPicture[i + 1] == '%') {
            strOut += '%';
            ++i;
        } else if (strPicture[i + 1] == '#') {
            strOut += '-';
            ++i;
        }
    }
    return strOut;
}

CString TimeFormatParts(const tm& parts, LPCWSTR pszFormat)
{
    if (pszFormat == nullptr || *pszFormat == u'\0')
        return CString();
    // The "C" locale is made once and kept, so month and day names come out in English whatever
    // locale the process runs in.
    static const locale_t s_localeC = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    const std::string strPicture = TimeFormatPicture(pszFormat);
    std::string strOut(128 + strPicture.size() * 4, '\0');
    for (int nTry = 0; nTry < 6; ++nTry) {
        const size_t n = strftime_l(strOut.data(), strOut.size(), strPicture.c_str(), &parts, s_localeC);
        // strftime_l returns 0 both for a buffer that is too small and for an empty result, so
        // growth has to be bounded. A two-character picture starts at 136 bytes and reaches 139264
        // on the sixth try, where a result of 0 is accepted as an empty string.
        if (n != 0 || strOut.size() > 65536) {
            strOut.resize(n);
            return Utf8ToUtf16(strOut);
        }
        strOut.resize(strOut.size() * 4);
    }
    return CString();
}

} // namespace

CString CTime::Format(LPCWSTR pszFormat) const
{
    const time_t t = static_cast<time_t>(m_time);
    tm parts{};
    localtime_r(&t, &parts);
    return TimeFormatParts(parts, pszFormat);
}

CString CTime::FormatGmt(LPCWSTR pszFormat) const
{
    const time_t t = static_cast<time_t>(m_time);
    tm parts{};
    // Differs from Format just in breaking the time down as UTC, not in the local zone.
    gmtime_r(&t, &parts);
    return TimeFormatParts(parts, pszFormat);
}

CString CTimeSpan::Format(LPCWSTR pszFormat) const
{
    CString strOut;
    if (pszFormat == nullptr)
        return strOut;
    for (const WCHAR* p = pszFormat; *p != u'\0'; ++p) {
        // A percent sign that ends the picture has no letter to go with it and is copied as it
        // stands.
        if (*p != u'%' || p[1] == u'\0') {
            strOut += *p;
            continue;
        }
        ++p;
        CString strPart;
        switch (*p) {
        case u'D': strPart.Format(u"%lld", static_cast<long long>(GetDays())); break;
        case u'H': strPart.Format(u"%02d", GetHours()); break;
        case u'M': strPart.Format(u"%02d", GetMinutes()); break;
        case u'S': strPart.Format(u"%02d", GetSeconds()); break;
        case u'%': strPart = u"%"; break;
        // An unknown letter keeps its percent sign, so "%X" comes out as "%X".
        default:
            strPart += u'%';
            strPart += *p;
            break;
        }
        strOut += strPart;
    }
    return strOut;
}
