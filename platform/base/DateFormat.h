#pragma once
// Dates and times written with pictures in a locale's own words: GetDateFormatW and
// GetTimeFormatW.
//
// The layer knows the words of two locales: Chinese (PRC, 2052), the program's own, and
// English (United States, 1033). A picture names its locale explicitly, so 2052 gives Chinese
// words whatever the user's locale is; LOCALE_USER_DEFAULT and LOCALE_SYSTEM_DEFAULT follow the
// process language (GetUserDefaultLCID). Any other locale fails with ERROR_INVALID_PARAMETER.
//
// Date pictures: d, dd (day), ddd, dddd (day name), M, MM (month), MMM, MMMM (month name),
// y, yy (year in the century), yyyy (year), g, gg (era). Time pictures: h, hh (12 hours),
// H, HH (24 hours), m, mm, s, ss, t (first character of the time marker), tt (time marker).
// Text in single quotes is copied as it stands ('' is a quote); every other character is
// copied too. A date picture leaves time letters alone and the other way round.
//
// A null date or time is the current local time (GetLocalTime, on the one clock). The result
// counts the terminating zero; cch 0 asks for that count and writes nothing; a buffer that is
// too small fails with ERROR_INSUFFICIENT_BUFFER. An invalid date or time fails with
// ERROR_INVALID_PARAMETER, flags that do not go together with ERROR_INVALID_FLAGS.

#include "platform/base/WinTypes.h"

struct SYSTEMTIME;

constexpr LCID LOCALE_USER_DEFAULT = 0x0400;
constexpr LCID LOCALE_SYSTEM_DEFAULT = 0x0800;

// Flags of both functions. The text of the wide functions needs no code page, so
// LOCALE_USE_CP_ACP is accepted and changes nothing there.
constexpr DWORD LOCALE_NOUSEROVERRIDE = 0x80000000;
constexpr DWORD LOCALE_USE_CP_ACP = 0x40000000;

// Date flags; the first three choose the locale's own picture and need a null picture.
constexpr DWORD DATE_SHORTDATE = 0x0001;
constexpr DWORD DATE_LONGDATE = 0x0002;
constexpr DWORD DATE_USE_ALT_CALENDAR = 0x0004;
constexpr DWORD DATE_YEARMONTH = 0x0008;
constexpr DWORD DATE_LTRREADING = 0x0010;
constexpr DWORD DATE_RTLREADING = 0x0020;

// Time flags: parts left out drop the separator that comes before them.
constexpr DWORD TIME_NOMINUTESORSECONDS = 0x0001;
constexpr DWORD TIME_NOSECONDS = 0x0002;
constexpr DWORD TIME_NOTIMEMARKER = 0x0004;
constexpr DWORD TIME_FORCE24HOURFORMAT = 0x0008;

int GetDateFormatW(LCID Locale, DWORD dwFlags, const SYSTEMTIME* lpDate, LPCWSTR lpFormat,
                   LPWSTR lpDateStr, int cchDate);
int GetTimeFormatW(LCID Locale, DWORD dwFlags, const SYSTEMTIME* lpTime, LPCWSTR lpFormat,
                   LPWSTR lpTimeStr, int cchTime);

inline int GetDateFormat(LCID Locale, DWORD dwFlags, const SYSTEMTIME* lpDate, LPCWSTR lpFormat,
                         LPWSTR lpDateStr, int cchDate)
{
    return GetDateFormatW(Locale, dwFlags, lpDate, lpFormat, lpDateStr, cchDate);
}
inline int GetTimeFormat(LCID Locale, DWORD dwFlags, const SYSTEMTIME* lpTime, LPCWSTR lpFormat,
                         LPWSTR lpTimeStr, int cchTime)
{
    return GetTimeFormatW(Locale, dwFlags, lpTime, lpFormat, lpTimeStr, cchTime);
}
