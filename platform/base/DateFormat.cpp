// GetDateFormatW and GetTimeFormatW.
#include "platform/base/DateFormat.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <string_view>

#include "platform/base/DateFormatWords.h"
#include "platform/base/System.h"
#include "platform/base/Time.h"

namespace {

using lumora::dateformat::LocaleWords;

constexpr WCHAR kQuote = u'\'';
// The years a Windows SYSTEMTIME may hold, both ends included.
constexpr int kFirstYear = 1601;
constexpr int kLastYear = 30827;

// Accepted by both functions. No text written here depends on LOCALE_USE_CP_ACP.
constexpr DWORD kLocaleFlags = LOCALE_NOUSEROVERRIDE | LOCALE_USE_CP_ACP;
// At most one of these may be set, and only with a null picture; HasValidDateFlags checks both.
constexpr DWORD kDatePictureFlags = DATE_SHORTDATE | DATE_LONGDATE | DATE_YEARMONTH;
constexpr DWORD kDateFlags = kDatePictureFlags | DATE_USE_ALT_CALENDAR | DATE_LTRREADING |
                             DATE_RTLREADING | kLocaleFlags;
constexpr DWORD kTimeFlags = TIME_NOMINUTESORSECONDS | TIME_NOSECONDS | TIME_NOTIMEMARKER |
                             TIME_FORCE24HOURFORMAT | kLocaleFlags;

// What an element of a picture gave: text, or nothing because a flag leaves it out (the
// separator before it then goes too).
enum class ElementResult { Written, LeftOut };

// Walks a picture: each run of one of the element letters goes to writeElement(letter, count,
// out); quoted text and every other character are copied.
template <typename WriteElement>
std::u16string ExpandPicture(std::u16string_view strPicture, std::u16string_view strLetters,
                             WriteElement writeElement)
{
    std::u16string strOut;
    // The length of strOut just after the last element written. Cutting back to it removes the
    // separator before an element that is left out; npos means no element has been written yet.
    size_t nEndOfLastElement = std::u16string::npos;
    // True while the elements at the start of the picture have all been left out. Literal text,
    // quoted or not, is then dropped until an element is written.
    bool bSkipSeparator = false;
    size_t i = 0;
    while (i < strPicture.size()) {
        const WCHAR ch = strPicture[i];
        if (ch == kQuote) {
            ++i;
            if (i < strPicture.size() && strPicture[i] == kQuote) {
                // Two quotes outside quoted text stand for one.
                if (!bSkipSeparator)
                    strOut += kQuote;
                ++i;
                continue;
            }
            // Inside quotes, letters are plain text and a doubled quote gives one quote: 'a''b'
            // gives a'b. Text whose closing quote is missing runs to the end of the picture.
            while (i < strPicture.size()) {
                if (strPicture[i] == kQuote) {
                    if (i + 1 < strPicture.size() && strPicture[i + 1] == kQuote) {
                        if (!bSkipSeparator)
                            strOut += kQuote;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                if (!bSkipSeparator)
                    strOut += strPicture[i];
                ++i;
            }
            continue;
        }
        if (strLetters.find(ch) == std::u16string_view::npos) {
            if (!bSkipSeparator)
                strOut += ch;
            ++i;
            continue;
        }
        // The length of the run chooses the form, so the whole run is taken as one element: "dddd"
        // is one day name, not two "dd".
        size_t nCount = 1;
        while (i + nCount < strPicture.size() && strPicture[i + nCount] == ch)
            ++nCount;
        i += nCount;
        const size_t nBefore = strOut.size();
        if (writeElement(ch, nCount, strOut) == ElementResult::Written) {
            nEndOfLastElement = strOut.size();
            bSkipSeparator = false;
            continue;
        }
        // With 9:05:07, "H:mm:ss" and TIME_NOSECONDS, strOut is "9:05:" when ss is left out. It is
        // cut back to length 4, giving "9:05". Text after the element is still copied, so "h:mm:ss
        // tt" keeps the space before its marker: "9:05 AM".
        strOut.resize(nBefore);
        if (nEndOfLastElement != std::u16string::npos)
            strOut.resize(nEndOfLastElement);
        else
            bSkipSeparator = true; // a leading element: the separator after it goes instead
    }
    return strOut;
}

// Appends nValue in decimal, padded with zeros to nMinDigits. The width is a minimum: 7 with 2
// gives "07", 12 with 1 gives "12". nValue must not be negative.
void AppendNumber(std::u16string& strOut, int nValue, size_t nMinDigits)
{
    std::u16string strDigits;
    // The digits come out lowest first, so each goes in at the front. The body runs once even for
    // 0, which gives "0" instead of nothing.
    do {
        strDigits.insert(strDigits.begin(), static_cast<WCHAR>(u'0' + nValue % 10));
        nValue /= 10;
    } while (nValue > 0);
    if (strDigits.size() < nMinDigits)
        strDigits.insert(0, nMinDigits - strDigits.size(), u'0');
    strOut += strDigits;
}

// 0 = Sunday; the day of the week of the record is not trusted.
int DayOfWeek(const SYSTEMTIME& st)
{
    using namespace std::chrono;
    // Computed from year, month and day, which must form a real date; GetDateFormatW checks that
    // before any element is written. 1 January 2024 gives 1, Monday, which is also the index into
    // the day name arrays.
    const year_month_day ymd{year(st.wYear), month(st.wMonth), day(st.wDay)};
    return static_cast<int>(weekday(sys_days(ymd)).c_encoding());
}

bool IsValidDate(const SYSTEMTIME& st)
{
    using namespace std::chrono;
    if (st.wYear < kFirstYear || st.wYear > kLastYear)
        return false;
    // ok() checks the day against the length of the month, leap years included: 29 February passes
    // in 2024 and is refused in 2023.
    return year_month_day{year(st.wYear), month(st.wMonth), day(st.wDay)}.ok();
}

// Looks at the time fields only, so a record with an empty date can still be formatted as a time.
// A leap second (60) is refused.
bool IsValidTime(const SYSTEMTIME& st)
{
    return st.wHour < 24 && st.wMinute < 60 && st.wSecond < 60 && st.wMilliseconds < 1000;
}

// Writes one date element and reports Written in every case, since no date flag leaves an element
// out. Runs longer than the longest form count as that form, so "ddddd" gives the full day name.
ElementResult WriteDateElement(const LocaleWords& words, const SYSTEMTIME& st, WCHAR chLetter,
                               size_t nCount, std::u16string& strOut)
{
    switch (chLetter) {
    case u'd':
        if (nCount <= 2)
            AppendNumber(strOut, st.wDay, nCount);
        else if (nCount == 3)
            strOut += words.arrAbbrevDayNames[DayOfWeek(st)];
        else
            strOut += words.arrDayNames[DayOfWeek(st)];
        break;
    case u'M':
        if (nCount <= 2)
            AppendNumber(strOut, st.wMonth, nCount);
        else if (nCount == 3)
            strOut += words.arrAbbrevMonthNames[st.wMonth - 1];
        else
            strOut += words.arrMonthNames[st.wMonth - 1];
        break;
    case u'y':
        // 2005 gives "5" for y and "05" for yy. Three or more letters give the whole year, which
        // has five digits from 10000 on.
        if (nCount <= 2)
            AppendNumber(strOut, st.wYear % 100, nCount);
        else
            AppendNumber(strOut, st.wYear, 1);
        break;
    default: // g, gg: the era
        strOut += words.pszEra;
        break;
    }
    return ElementResult::Written;
}

// Writes one time element, or reports LeftOut when a flag removes it. ExpandPicture then removes
// the separator, so nothing needs undoing here.
ElementResult WriteTimeElement(const LocaleWords& words, const SYSTEMTIME& st, DWORD dwFlags,
                               WCHAR chLetter, size_t nCount, std::u16string& strOut)
{
    // Runs longer than two letters are written like two: "hhh" gives the same as "hh".
    const size_t nDigits = std::min<size_t>(nCount, 2);
    switch (chLetter) {
    case u'h':
        // The flag turns h into a 24-hour element, but the marker stays unless TIME_NOTIMEMARKER
        // is set too. On the 12-hour clock, hours 0 and 12 both give 12, and 13 gives 1.
        if ((dwFlags & TIME_FORCE24HOURFORMAT) != 0)
            AppendNumber(strOut, st.wHour, nDigits);
        else
            AppendNumber(strOut, st.wHour % 12 == 0 ? 12 : st.wHour % 12, nDigits);
        return ElementResult::Written;
    case u'H':
        AppendNumber(strOut, st.wHour, nDigits);
        return ElementResult::Written;
    case u'm':
        if ((dwFlags & TIME_NOMINUTESORSECONDS) != 0)
            return ElementResult::LeftOut;
        AppendNumber(strOut, st.wMinute, nDigits);
        return ElementResult::Written;
    case u's':
        // Leaving out the minutes leaves out the seconds as well, so the hour is never followed
        // directly by seconds.
        if ((dwFlags & (TIME_NOMINUTESORSECONDS | TIME_NOSECONDS)) != 0)
            return ElementResult::LeftOut;
        AppendNumber(strOut, st.wSecond, nDigits);
        return ElementResult::Written;
    default: { // t: the first character of the marker, tt: the whole marker
        if ((dwFlags & TIME_NOTIMEMARKER) != 0)
            return ElementResult::LeftOut;
        const std::u16string_view strMarker = st.wHour < 12 ? words.pszAM : words.pszPM;
        strOut += nCount == 1 ? strMarker.substr(0, 1) : strMarker;
        return ElementResult::Written;
    }
    }
}

// A null buffer is allowed only with cch 0, the size query. Refusing negative counts here lets
// CopyResult convert cch to size_t.
bool IsValidBuffer(LPWSTR pszOut, int cch)
{
    return cch >= 0 && (cch == 0 || pszOut != nullptr);
}

// The count with the terminating zero; cch 0 only asks for it.
int CopyResult(const std::u16string& strResult, LPWSTR pszOut, int cch)
{
    const size_t nNeeded = strResult.size() + 1;
    if (cch == 0)
        return static_cast<int>(nNeeded);
    // The size is checked before anything is copied, so a buffer that is too small is left
    // untouched. "9:05" needs 5 characters.
    if (static_cast<size_t>(cch) < nNeeded) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::copy(strResult.begin(), strResult.end(), pszOut);
    pszOut[strResult.size()] = u'\0';
    return static_cast<int>(nNeeded);
}

// Refuses unknown bits, a picture flag beside an explicit picture, more than one picture flag, and
// both reading directions at once.
bool HasValidDateFlags(DWORD dwFlags, LPCWSTR pszFormat)
{
    if ((dwFlags & ~kDateFlags) != 0)
        return false;
    const DWORD dwPicture = dwFlags & kDatePictureFlags;
    if (pszFormat != nullptr && dwPicture != 0)
        return false;
    // Clearing the lowest set bit leaves something only when two or more are set: 3 & 2 is 2, but
    // 2 & 1 is 0. No flag at all also passes, and DefaultDatePicture then takes the short date.
    if ((dwPicture & (dwPicture - 1)) != 0)
        return false;
    return (dwFlags & (DATE_LTRREADING | DATE_RTLREADING)) != (DATE_LTRREADING | DATE_RTLREADING);
}

LPCWSTR DefaultDatePicture(const LocaleWords& words, DWORD dwFlags)
{
    if ((dwFlags & DATE_LONGDATE) != 0)
        return words.pszLongDate;
    if ((dwFlags & DATE_YEARMONTH) != 0)
        return words.pszYearMonth;
    return words.pszShortDate;
}

// Sets the error and gives the 0 that both functions return on failure, so a caller can do both in
// one return statement.
int FailWith(DWORD dwError)
{
    SetLastError(dwError);
    return 0;
}

} // namespace

int GetDateFormatW(LCID Locale, DWORD dwFlags, const SYSTEMTIME* lpDate, LPCWSTR lpFormat,
                   LPWSTR lpDateStr, int cchDate)
{
    // The checks run in a fixed order: locale and buffer, then flags, then the date. That order
    // decides which error is reported when several arguments are wrong.
    const LocaleWords* pWords = lumora::dateformat::FindLocaleWords(Locale);
    if (pWords == nullptr || !IsValidBuffer(lpDateStr, cchDate))
        return FailWith(ERROR_INVALID_PARAMETER);
    if (!HasValidDateFlags(dwFlags, lpFormat))
        return FailWith(ERROR_INVALID_FLAGS);
    SYSTEMTIME st{};
    if (lpDate != nullptr)
        st = *lpDate;
    else
        GetLocalTime(&st);
    if (!IsValidDate(st))
        return FailWith(ERROR_INVALID_PARAMETER);
    // An empty picture is not a null one: it expands to an empty string, and the result is 1 for
    // the terminating zero alone.
    const LPCWSTR pszPicture = lpFormat != nullptr ? lpFormat : DefaultDatePicture(*pWords, dwFlags);
    const std::u16string strResult = ExpandPicture(
        pszPicture, u"dMyg", [&](WCHAR chLetter, size_t nCount, std::u16string& strOut) {
            return WriteDateElement(*pWords, st, chLetter, nCount, strOut);
        });
    return CopyResult(strResult, lpDateStr, cchDate);
}

int GetTimeFormatW(LCID Locale, DWORD dwFlags, const SYSTEMTIME* lpTime, LPCWSTR lpFormat,
                   LPWSTR lpTimeStr, int cchTime)
{
    const LocaleWords* pWords = lumora::dateformat::FindLocaleWords(Locale);
    if (pWords == nullptr || !IsValidBuffer(lpTimeStr, cchTime))
        return FailWith(ERROR_INVALID_PARAMETER);
    // An explicit picture leaves no locale setting to override, so LOCALE_NOUSEROVERRIDE is
    // refused beside one. The other time flags work with an explicit picture too.
    if ((dwFlags & ~kTimeFlags) != 0 || (lpFormat != nullptr && (dwFlags & LOCALE_NOUSEROVERRIDE) != 0))
        return FailWith(ERROR_INVALID_FLAGS);
    SYSTEMTIME st{};
    if (lpTime != nullptr)
        st = *lpTime;
    else
        GetLocalTime(&st);
    if (!IsValidTime(st))
        return FailWith(ERROR_INVALID_PARAMETER);
    // The locale's picture decides between the clocks: 13:05:09 gives "13:05:09" in Chinese
    // (H:mm:ss) and "1:05:09 PM" in English (h:mm:ss tt).
    const LPCWSTR pszPicture = lpFormat != nullptr ? lpFormat : pWords->pszTime;
    const std::u16string strResult = ExpandPicture(
        pszPicture, u"hHmst", [&](WCHAR chLetter, size_t nCount, std::u16string& strOut) {
            return WriteTimeElement(*pWords, st, dwFlags, chLetter, nCount, strOut);
        });
    return CopyResult(strResult, lpTimeStr, cchTime);
}
