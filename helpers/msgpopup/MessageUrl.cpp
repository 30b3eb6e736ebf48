/*
 * Compares and joins addresses as plain text for the popup. HttpsOrigin is the base of the rest:
 * it reduces an address to one normal form, so two origins can be compared as strings, and its
 * empty result means refusal to its callers. ResolveRelativeLink puts a link onto that origin, and
 * WithoutDotSegments then tidies the joined path. The functions keep no state and report failure
 * by an empty string or false.
 */
#include "helpers/msgpopup/MessageUrl.h"

#include <algorithm>
#include <vector>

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

// The path with "." and ".." segments taken out; ".." never climbs above the root.
std::u16string WithoutDotSegments(const std::u16string& strPath)
{
    // Segments are kept as a stack, and ".." pops the latest. "/a/b/../c" leaves a and c, giving
    // "/a/c". When the path ends in "." or "..", an empty segment is added so that the closing
    // slash stays: "/a/b/.." gives "/a/".
    std::vector<std::u16string> arrSegments;
    size_t nStart = 1;  // after the leading "/"
    for (;;) {
        const size_t nEnd = strPath.find(u'/', nStart);
        const std::u16string strSegment = strPath.substr(nStart, nEnd == std::u16string::npos ? std::u16string::npos : nEnd - nStart);
        const bool bLast = nEnd == std::u16string::npos;
        if (strSegment == u"..") {
            if (!arrSegments.empty())
                arrSegments.pop_back();
            if (bLast)
                arrSegments.emplace_back();
        } else if (strSegment == u".") {
            if (bLast)
                arrSegments.emplace_back();
        } else {
            arrSegments.push_back(strSegment);
        }
        if (bLast)
            break;
        nStart = nEnd + 1;
    }
    std::u16string str;
    for (const std::u16string& strSegment : arrSegments)
        str += u"/" + strSegment;
    return str.empty() ? u"/" : str;
}

}  // namespace

bool IsRelativeLink(const std::u16string& strLink)
{
    // A colon belongs to a scheme only when no "/", "?" or "#" comes before it: "mailto:x" has a
    // scheme, "a/b:c" is relative.
    const size_t nColon = strLink.find(u':');
    return nColon == std::u16string::npos || strLink.find_first_of(u"/?#") < nColon;
}

std::u16string ResolveRelativeLink(const std::u16string& strLink, const std::u16string& strPage)
{
    const std::u16string strOrigin = HttpsOrigin(strPage);
    if (strOrigin.empty())
        return {};
    if (strLink.rfind(u"//", 0) == 0)
        return u"https:" + strLink;
    // The page's path and query, after its authority.
    const size_t nPathStart = strPage.find_first_of(u"/?#", 8);
    const std::u16string strRest = nPathStart == std::u16string::npos ? std::u16string(u"/") : strPage.substr(nPathStart);
    const std::u16string strWithoutFragment = strRest.substr(0, strRest.find(u'#'));
    const std::u16string strPath = strWithoutFragment.substr(0, strWithoutFragment.find(u'?'));
    // A fragment, or an empty link, keeps the page's path and query, while a link starting with
    // "?" replaces the query and keeps the path.
    if (strLink.empty() || strLink[0] == u'#')
        return strOrigin + strWithoutFragment + strLink;
    if (strLink[0] == u'?')
        return strOrigin + (strPath.empty() ? std::u16string(u"/") : strPath) + strLink;
    // The link's query and fragment are set aside so that dots and slashes in them are not taken
    // for path segments. On page "/P/news/m.html", "../../up.html?x=1" joins to
    // "/P/news/../../up.html", is reduced to "/up.html" and gets "?x=1" back.
    const size_t nTail = strLink.find_first_of(u"?#");
    const std::u16string strLinkPath = strLink.substr(0, nTail);
    const std::u16string strLinkTail = nTail == std::u16string::npos ? std::u16string() : strLink.substr(nTail);
    std::u16string strJoined;
    if (strLinkPath.empty())
        strJoined = strPath.empty() ? std::u16string(u"/") : strPath;
    else if (strLinkPath[0] == u'/')
        strJoined = strLinkPath;
    else
        strJoined = strPath.substr(0, strPath.rfind(u'/') + 1) + strLinkPath;
    if (strJoined.empty() || strJoined[0] != u'/')
        strJoined = u"/" + strJoined;
    return strOrigin + WithoutDotSegments(strJoined) + strLinkTail;
}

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
    // The split is at the first colon. "user@host" fails because "@" is no host character, and
    // "user:pw@host" because "pw@host" is no port.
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
    // The test for an empty origin comes first, as two addresses that are both refused would
    // otherwise compare equal.
    return !strOrigin.empty() && HttpsOrigin(strPage) == strOrigin && strPage.size() <= kMaxUrlChars &&
           std::none_of(strPage.begin(), strPage.end(), [](char16_t ch) { return ch < 0x20 || ch == 0x7F; });
}

std::u16string WithInstallId(const std::u16string& strUrl, const std::u16string& strId)
{
    if (strId.empty())
        return strUrl;
    std::u16string str = strUrl + (strUrl.find(u'?') == std::u16string::npos ? u"?" : u"&") + u"InstallId=" + strId;
    // Past the limit the address goes out without the id, so the id is not cut short.
    return str.size() <= kMaxUrlChars ? str : strUrl;
}
}  // namespace halvex
