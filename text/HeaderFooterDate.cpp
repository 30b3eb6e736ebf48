#include "text/HeaderFooterDate.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/DateFormat.h"

namespace {

constexpr LCID kDateFieldLocale = 2052;
constexpr int kPictureMaxLength = 255;  // units of the picture read from the specification
constexpr int kFormattedMaxLength = 1024; // units of the formatted date or time, with the zero
constexpr WCHAR kCarriageReturn = 13;
constexpr WCHAR kTimeMark = u'@';

bool IsWhiteSpace(WCHAR ch)
{
    return ch == u' ' || (ch >= u'\t' && ch <= u'\r');
}

std::u16string_view::size_type SkipWhiteSpace(std::u16string_view str, std::u16string_view::size_type i)
{
    while (i < str.size() && IsWhiteSpace(str[i]))
        ++i;
    return i;
}

// Reads one integer as "%d" does; the position after it, or nothing when there is none.
std::optional<size_t> SkipInteger(std::u16string_view str, size_t i)
{
    i = SkipWhiteSpace(str, i);
    if (i < str.size() && (str[i] == u'-' || str[i] == u'+'))
        ++i;
    const size_t nDigitsStart = i;
    while (i < str.size() && str[i] >= u'0' && str[i] <= u'9')
        ++i;
    if (i == nDigitsStart)
        return std::nullopt;
    return i;
}

// The picture of "%d,%d,%d,%s": the three numbers are skipped, and the picture runs to the
// first white space, at most kPictureMaxLength units. Empty when the text does not scan.
std::u16string_view ReadPicture(std::u16string_view strSpec)
{
    size_t i = 0;
    for (int nNumber = 0; nNumber < 3; ++nNumber) {
        const std::optional<size_t> nAfter = SkipInteger(strSpec, i);
        if (!nAfter || *nAfter >= strSpec.size() || strSpec[*nAfter] != u',')
            return {};
        i = *nAfter + 1;
    }
    i = SkipWhiteSpace(strSpec, i);
    size_t nEnd = i;
    while (nEnd < strSpec.size() && !IsWhiteSpace(strSpec[nEnd]) && nEnd - i < kPictureMaxLength)
        ++nEnd;
    return strSpec.substr(i, nEnd - i);
}

// Formats a picture on the current date or time; nothing when it is empty or fails.
std::u16string FormatNow(std::u16string_view strPicture, bool bTime)
{
    if (strPicture.empty())
        return {};
    const std::u16string strPictureZ(strPicture);
    WCHAR szFormatted[kFormattedMaxLength] = {};
    const int nLength = bTime
        ? GetTimeFormatW(kDateFieldLocale, LOCALE_USE_CP_ACP, nullptr, strPictureZ.c_str(), szFormatted, kFormattedMaxLength)
        : GetDateFormatW(kDateFieldLocale, 0, nullptr, strPictureZ.c_str(), szFormatted, kFormattedMaxLength);
    if (nLength <= 0)
        return {};
    return std::u16string(szFormatted, static_cast<size_t>(nLength - 1));
}

void CopyFixedText(WCHAR* pszOut, int nCapacity, std::u16string_view strFixed)
{
    const size_t nRoom = static_cast<size_t>(std::max(nCapacity - 2, 0));
    const size_t nCopied = std::min(strFixed.size(), nRoom);
    std::copy_n(strFixed.begin(), nCopied, pszOut);
}

void WriteAutomaticText(WCHAR* pszOut, int nCapacity, std::u16string_view strSpec)
{
    const std::u16string_view strPicture = ReadPicture(strSpec);
    const size_t nMark = strPicture.find(kTimeMark);
    const std::u16string_view strDatePicture = strPicture.substr(0, nMark);
    const std::u16string_view strTimePicture =
        nMark == std::u16string_view::npos ? std::u16string_view() : strPicture.substr(nMark + 1);

    // Date and time together keep 3 units free: the carriage return, the zero and one spare.
    const size_t nRoom = static_cast<size_t>(std::max(nCapacity - 3, 0));
    const std::u16string strDate = FormatNow(strDatePicture, /*bTime=*/false);
    size_t nLength = std::min(strDate.size(), nRoom);
    std::copy_n(strDate.begin(), nLength, pszOut);
    if (nLength < nRoom) {
        const std::u16string strTime = FormatNow(strTimePicture, /*bTime=*/true);
        const size_t nTimeLength = std::min(strTime.size(), nRoom - nLength);
        std::copy_n(strTime.begin(), nTimeLength, pszOut + nLength);
        nLength += nTimeLength;
    }
    if (nLength + 1 < static_cast<size_t>(nCapacity))
        pszOut[nLength] = kCarriageReturn;
}

} // namespace

void FormatHeaderFooterDate(WCHAR* pszOut, int nCapacity, const WCHAR* pszSpec, int bFixed)
{
    if (pszOut == nullptr || nCapacity <= 0)
        return;
    std::fill_n(pszOut, nCapacity, u'\0');
    const std::u16string_view strSpec = pszSpec != nullptr ? std::u16string_view(pszSpec) : std::u16string_view();
    if (bFixed != 0)
        CopyFixedText(pszOut, nCapacity, strSpec);
    else
        WriteAutomaticText(pszOut, nCapacity, strSpec);
}
