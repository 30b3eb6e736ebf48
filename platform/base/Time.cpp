/*
 * Converts between FILETIME, SYSTEMTIME, Unix seconds and local calendar parts. The FILETIME calls
 * work on one 64-bit count of 100 ns units, joined and split by two helpers, and shift between the
 * 1601 and 1970 origins by a fixed constant. Calendar dates are computed by integer arithmetic
 * here, while local time and daylight saving come from the C library. CTime stores plain seconds
 * and works out its local parts anew on each call.
 */
#include "platform/base/Time.h"

#include <cerrno>
#include <ctime>

#include "platform/base/Exception.h"

namespace {

bool TimeIsLeapYear(int nYear) { return (nYear % 4 == 0 && nYear % 100 != 0) || nYear % 400 == 0; }

int TimeDaysInMonth(int nYear, int nMonth)
{
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // nMonth must be 1 to 12, as it indexes the table directly; callers check it first.
    return nMonth == 2 && TimeIsLeapYear(nYear) ? 29 : kDays[nMonth - 1];
}

// Days since 1970-01-01 of a date in the proleptic Gregorian calendar.
LONGLONG TimeDaysFromCivil(LONGLONG y, unsigned m, unsigned d)
{
    // Years are counted from March, so January and February belong to the year before and the leap
    // day falls at the very end.
    y -= m <= 2;
    // Rounds down for negative years too, which keeps yoe within 0 to 399.
    const LONGLONG era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Maps March to 0 and February to 11; the -3 works through unsigned wraparound. The formula
    // yields the days before the month: for 1 May, (153 * 2 + 2) / 5 = 61, which is March plus
    // April.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 146097 is the number of days in 400 years, and 719468 the days from 1 March of year 0 to
    // 1970-01-01. That date gives 4 * 146097 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<LONGLONG>(doe) - 719468;
}

// Seconds east of UTC in local time at the moment t.
long TimeLocalOffset(__time64_t t)
{
    const time_t tt = static_cast<time_t>(t);
    tm tmLocal{};
    if (localtime_r(&tt, &tmLocal) == nullptr)
        return 0;
    return tmLocal.tm_gmtoff;
}

tm TimeLocalParts(__time64_t t)
{
    const time_t tt = static_cast<time_t>(t);
    tm tmLocal{};
    localtime_r(&tt, &tmLocal);
    return tmLocal;
}

ULONGLONG TimeFileTimeValue(const FILETIME& ft)
{
    return (static_cast<ULONGLONG>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
}

FILETIME TimeMakeFileTime(ULONGLONG ullValue)
{
    return FILETIME{static_cast<DWORD>(ullValue), static_cast<DWORD>(ullValue >> 32)};
}

} // namespace

namespace lumora {

FILETIME FileTimeFromUnixTime(__time64_t t, DWORD dwNanoseconds)
{
    // Nanoseconds are cut to whole 100 ns units, so 250 becomes 2. A time before 1970 makes
    // llUnits negative, and the unsigned addition below then subtracts it from the epoch.
    const LONGLONG llUnits = t * static_cast<LONGLONG>(kFileTimeUnitsPerSecond) + dwNanoseconds / 100;
    return TimeMakeFileTime(kFileTimeUnixEpoch + static_cast<ULONGLONG>(llUnits));
}

__time64_t UnixTimeFromFileTime(const FILETIME& ft)
{
    // A moment before 1970 wraps in the unsigned subtraction and turns negative through the cast.
    const LONGLONG llUnits = static_cast<LONGLONG>(TimeFileTimeValue(ft) - kFileTimeUnixEpoch);
    LONGLONG llSeconds = llUnits / static_cast<LONGLONG>(kFileTimeUnitsPerSecond);
    // Division rounds toward zero, so seconds before 1970 are stepped down: one unit before the
    // epoch is second -1, not 0.
    if (llUnits < 0 && llUnits % static_cast<LONGLONG>(kFileTimeUnitsPerSecond) != 0)
        --llSeconds;
    return llSeconds;
}

} // namespace lumora

BOOL FileTimeToSystemTime(const FILETIME* pft, LPSYSTEMTIME pst)
{
    // Counts with the top bit set, negative if read as signed, are refused, so the day number
    // below is never negative.
    if (pft == nullptr || pst == nullptr || (pft->dwHighDateTime & 0x80000000u) != 0)
        return FALSE;
    const ULONGLONG ullValue = TimeFileTimeValue(*pft);
    const LONGLONG llDays = static_cast<LONGLONG>(ullValue / (lumora::kFileTimeUnitsPerSecond * 86400));
    const ULONGLONG ullRest = ullValue % (lumora::kFileTimeUnitsPerSecond * 86400);
    // 1601-01-01 is day -134774 of the 1970 count; civil-from-days below.
    LONGLONG z = llDays - 134774 + 719468;
    // Undoes TimeDaysFromCivil step by step. For 1970-01-01 llDays is 134774, so z is 719468, era
    // 4 and doe 135080; that gives yoe 369, doy 306 and mp 10, hence day 1, month 1 and year 369 +
    // 1600 + 1 = 1970.
    const LONGLONG era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // The corrections take out the leap days before dividing by 365; the last one keeps the final
    // day of the 400-year cycle in year 399.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    const LONGLONG y = static_cast<LONGLONG>(yoe) + era * 400 + (m <= 2);
    const ULONGLONG ullSeconds = ullRest / lumora::kFileTimeUnitsPerSecond;
    pst->wYear = static_cast<WORD>(y);
    pst->wMonth = static_cast<WORD>(m);
    pst->wDay = static_cast<WORD>(d);
    pst->wDayOfWeek = static_cast<WORD>((llDays + 1) % 7); // 1601-01-01 was a Monday
    pst->wHour = static_cast<WORD>(ullSeconds / 3600);
    pst->wMinute = static_cast<WORD>(ullSeconds / 60 % 60);
    pst->wSecond = static_cast<WORD>(ullSeconds % 60);
    pst->wMilliseconds = static_cast<WORD>(ullRest % lumora::kFileTimeUnitsPerSecond / 10000);
    return TRUE;
}

BOOL SystemTimeToFileTime(const SYSTEMTIME* pst, LPFILETIME pft)
{
    if (pst == nullptr || pft == nullptr)
        return FALSE;
    const SYSTEMTIME& st = *pst;
    // The order matters: the month is checked before TimeDaysInMonth uses it as an index.
    // wDayOfWeek is ignored, and a leap second (60) is refused. The upper year keeps the result
    // below the top bit that FileTimeToSystemTime rejects.
    if (st.wYear < 1601 || st.wYear > 30827 || st.wMonth < 1 || st.wMonth > 12 || st.wDay < 1
        || st.wDay > TimeDaysInMonth(st.wYear, st.wMonth) || st.wHour > 23 || st.wMinute > 59 || st.wSecond > 59
        || st.wMilliseconds > 999)
        return FALSE;
    const LONGLONG llDays = TimeDaysFromCivil(st.wYear, st.wMonth, st.wDay);
    const LONGLONG llSeconds = llDays * 86400 + st.wHour * 3600 + st.wMinute * 60 + st.wSecond;
    *pft = lumora::FileTimeFromUnixTime(llSeconds, static_cast<DWORD>(st.wMilliseconds) * 1000000u);
    return TRUE;
}

BOOL FileTimeToLocalFileTime(const FILETIME* pft, LPFILETIME pftLocal)
{
    if (pft == nullptr || pftLocal == nullptr)
        return FALSE;
    // The offset is the one in force at the given moment, not today's. West of UTC it is negative,
    // and the unsigned addition wraps to a subtraction.
    const long nOffset = TimeLocalOffset(lumora::UnixTimeFromFileTime(*pft));
    *pftLocal = TimeMakeFileTime(TimeFileTimeValue(*pft)
                                 + static_cast<ULONGLONG>(static_cast<LONGLONG>(nOffset)
                                                          * static_cast<LONGLONG>(lumora::kFileTimeUnitsPerSecond)));
    return TRUE;
}

BOOL LocalFileTimeToFileTime(const FILETIME* pftLocal, LPFILETIME pft)
{
    if (pftLocal == nullptr || pft == nullptr)
        return FALSE;
    // The offset of the moment the local reading names, found from the reading taken as UTC.
    const __time64_t tLocal = lumora::UnixTimeFromFileTime(*pftLocal);
    long nOffset = TimeLocalOffset(tLocal);
    // The second look corrects readings near a clock change. Where +1 h becomes +2 h at 01:00 UTC,
    // local 01:30 first finds +2 h; looking again at 23:30 UTC finds +1 h, giving the right 00:30
    // UTC.
    nOffset = TimeLocalOffset(tLocal - nOffset);
    *pft = TimeMakeFileTime(TimeFileTimeValue(*pftLocal)
                            - static_cast<ULONGLONG>(static_cast<LONGLONG>(nOffset)
                                                     * static_cast<LONGLONG>(lumora::kFileTimeUnitsPerSecond)));
    return TRUE;
}

LONG CompareFileTime(const FILETIME* pft1, const FILETIME* pft2)
{
    // Both pointers must be valid, as there is no null check. Joining the halves lets one unsigned
    // comparison decide.
    const ULONGLONG a = TimeFileTimeValue(*pft1);
    const ULONGLONG b = TimeFileTimeValue(*pft2);
    return a < b ? -1 : (a > b ? 1 : 0);
}

CTime::CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST)
{
    tm tmLocal{};
    tmLocal.tm_year = nYear - 1900;
    tmLocal.tm_mon = nMonth - 1;
    tmLocal.tm_mday = nDay;
    tmLocal.tm_hour = nHour;
    tmLocal.tm_min = nMin;
    tmLocal.tm_sec = nSec;
    tmLocal.tm_isdst = nDST;
    // -1 is also the valid second before 1970, so errno has to tell the two apart and must be
    // cleared first. Parts out of range are not an error: mktime carries them over, making 32
    // January 1 February.
    errno = 0;
    const time_t t = mktime(&tmLocal);
    if (t == static_cast<time_t>(-1) && errno == EOVERFLOW)
        AfxThrowInvalidArgException();
    m_time = t;
}

// The milliseconds and the day of the week are dropped.
CTime::CTime(const SYSTEMTIME& st, int nDST) : CTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, nDST)
{
}

// The FILETIME is taken as UTC, so the daylight-saving argument has no bearing. Fractions of a
// second round down.
CTime::CTime(const FILETIME& ft, int /*nDST*/) : m_time(lumora::UnixTimeFromFileTime(ft)) {}

CTime CTime::GetCurrentTime() { return CTime(_time64(nullptr)); }

int CTime::GetYear() const { return TimeLocalParts(m_time).tm_year + 1900; }
int CTime::GetMonth() const { return TimeLocalParts(m_time).tm_mon + 1; }
int CTime::GetDay() const { return TimeLocalParts(m_time).tm_mday; }
int CTime::GetHour() const { return TimeLocalParts(m_time).tm_hour; }
int CTime::GetMinute() const { return TimeLocalParts(m_time).tm_min; }
int CTime::GetSecond() const { return TimeLocalParts(m_time).tm_sec; }
int CTime::GetDayOfWeek() const { return TimeLocalParts(m_time).tm_wday + 1; }

BOOL CTime::GetAsSystemTime(SYSTEMTIME& st) const
{
    const tm tmLocal = TimeLocalParts(m_time);
    // The same year range as SystemTimeToFileTime accepts; outside it st is left unchanged.
    if (tmLocal.tm_year + 1900 < 1601 || tmLocal.tm_year + 1900 > 30827)
        return FALSE;
    st.wYear = static_cast<WORD>(tmLocal.tm_year + 1900);
    st.wMonth = static_cast<WORD>(tmLocal.tm_mon + 1);
    st.wDay = static_cast<WORD>(tmLocal.tm_mday);
    // Counts from 0 for Sunday, unlike GetDayOfWeek, which starts at 1.
    st.wDayOfWeek = static_cast<WORD>(tmLocal.tm_wday);
    st.wHour = static_cast<WORD>(tmLocal.tm_hour);
    st.wMinute = static_cast<WORD>(tmLocal.tm_min);
    st.wSecond = static_cast<WORD>(tmLocal.tm_sec);
    st.wMilliseconds = 0;
    return TRUE;
}
