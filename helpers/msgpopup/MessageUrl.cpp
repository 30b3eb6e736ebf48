#include "helpers/msgpopup/MessageUrl.h"

#include <algorithm>

namespace halvex {

namespace {

char16_t Lower(char16_t ch) { return ch >= u'A' && ch <= u'Z' ? static_cast<char16_t>(ch - u'A' + u'a') : ch; }

std::u16string Lowered(std::u16string str)
{
    std::transform(str.begin(), str.end(), str.begin(), Lower);
    return str;
}

bool IsHostChar(char16_t ch)
{
    return (ch >= u'a' && ch <= u'z') || (ch >= u'0' && ch <= u'9') || ch == u'.' || ch == u'-';
}

}  // namespace

std::u16string HttpsOrigin(const std::u16string& strUrl)
{
    const std::u16string strLower = Lowered(strUrl);
    constexpr std::u16string_view kScheme = u"https://";
    if (strLower.compare(0, kScheme.size(), kScheme) != 0)
        return {};
    const size_t nEnd = strLower.find_first_of(u"/?#", kScheme.size());
    const std::u16string strAuthority =
        strLower.substr(kScheme.size(), nEnd == std::u16string::npos ? std::u16string::npos : nEnd - kScheme.size());
    // No user name or password, a plain host name or address, an optional decimal port.
    const size_t nColon = strAuthority.find(u':');
    const std::u16string strHost = strAuthority.substr(0, nColon);
    std::u16string strPort = nColon == std::u16string::npos ? u"443" : strAuthority.substr(nColon + 1);
    if (strHost.empty() || !std::all_of(strHost.begin(), strHost.end(), IsHostChar))
        return {};
    if (strPort.empty() || strPort.size() > 5 ||
        !std::all_of(strPort.begin(), strPort.end(), [](char16_t ch) { return ch >= u'0' && ch <= u'9'; }))
        return {};
    return std::u16string(kScheme) + strHost + u":" + strPort;
}

bool IsPageOfMessageOrigin(const std::u16string& strPage, const std::u16string& strMessageUrl)
{
    const std::u16string strOrigin = HttpsOrigin(strMessageUrl);
    return !strOrigin.empty() && HttpsOrigin(strPage) == strOrigin && strPage.size() <= kMaxUrlChars &&
           std::none_of(strPage.begin(), strPage.end(), [](char16_t ch) { return ch < 0x20 || ch == 0x7F; });
}

std::u16string WithInstallId(const std::u16string& strUrl, const std::u16string& strId)
{
    if (strId.empty())
        return strUrl;
    std::u16string str = strUrl + (strUrl.find(u'?') == std::u16string::npos ? u"?" : u"&") + u"InstallId=" + strId;
    return str.size() <= kMaxUrlChars ? str : strUrl;
}
}  // namespace halvex
