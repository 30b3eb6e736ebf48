/*
 * Splits the server's answer into its lines and reads the show flag, size and address from them.
 * The size is checked before the rest is stored, so an answer refused for its size leaves the flag
 * 0 and the address empty.
 */
#include "helpers/msgpopup/PopupReply.h"

#include <charconv>

#include "platform/base/String.h"

namespace halvex {

namespace {

// A leading decimal number, 0 when there is none (as "%d" reads it, without overflow).
int LeadingNumber(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    int n = 0;
    // Reading stops at the first character that is no digit, so "320,240" followed by a carriage
    // return gives 320 and, after the comma, 240. A number too large for int counts as 0.
    const auto result = std::from_chars(text.data(), text.data() + text.size(), n);
    return result.ec == std::errc() ? n : 0;
}

}  // namespace

bool ParsePopupReply(std::string_view bytes, PopupReply& reply)
{
    reply = {};
    const size_t nFirst = bytes.find('\n');
    if (nFirst == std::string_view::npos)
        return false;
    // Both line feeds are required, but the address line may end without one.
    const size_t nSecond = bytes.find('\n', nFirst + 1);
    if (nSecond == std::string_view::npos)
        return false;
    const std::string_view line1 = bytes.substr(0, nFirst);
    const std::string_view line2 = bytes.substr(nFirst + 1, nSecond - nFirst - 1);
    std::string_view line3 = bytes.substr(nSecond + 1);
    line3 = line3.substr(0, line3.find('\n'));
    if (!line3.empty() && (line3.back() == '\r' || line3.back() == ' ' || line3.back() == '\t'))
        line3.remove_suffix(1);
    const size_t nComma = line2.find(',');
    reply.nWidth = LeadingNumber(line2);
    reply.nHeight = nComma == std::string_view::npos ? 0 : LeadingNumber(line2.substr(nComma + 1));
    if (nComma == std::string_view::npos)
        reply.nWidth = 0;
    if (reply.nWidth <= 0 || reply.nHeight <= 0)
        return false;
    reply.nShow = LeadingNumber(line1);
    const CString strUrl = Utf8ToUtf16(line3);
    reply.strUrl.assign(strUrl.GetString(), static_cast<size_t>(strUrl.GetLength()));
    return true;
}

}  // namespace halvex
