#pragma once
// The addresses the popup uses: the message page with its optional query, and the pages it
// may show (https only, on the message page's own scheme, host and port).

#include <string>

namespace halvex {

// The longest address the popup asks for, in characters.
inline constexpr size_t kMaxUrlChars = 1023;

// The scheme, host and port of an https address ("https://host:port", the port made explicit),
// empty for anything else.
std::u16string HttpsOrigin(const std::u16string& strUrl);
// Whether the page lies on the message address's origin (both https).
bool IsPageOfMessageOrigin(const std::u16string& strPage, const std::u16string& strMessageUrl);
// Whether a link has no scheme of its own ("notes.html", "/P/a.html", "?b", "//host/x").
bool IsRelativeLink(const std::u16string& strLink);
// A relative link resolved against the page's https address, with "." and ".." segments taken
// out; empty when the page has no https origin.
std::u16string ResolveRelativeLink(const std::u16string& strLink, const std::u16string& strPage);

// The address with "InstallId=<id>" appended ("?" or, after an existing query, "&"); the
// address as it is when the id is empty or the result would be longer than kMaxUrlChars.
std::u16string WithInstallId(const std::u16string& strUrl, const std::u16string& strId);

}  // namespace halvex
