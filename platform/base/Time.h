#pragma once
// Time values and the one clock of the program.
// GetTickCount, Sleep, CTime::GetCurrentTime, GetLocalTime and every other reading of the time
// go through one clock object. Tests replace it by a manual clock and step it; Sleep on the
// manual clock advances it instead of waiting.

#include <compare>
#include <cstdint>

#include "platform/base/WinTypes.h"

class CString;

using __time64_t = std::int64_t;

struct SYSTEMTIME {
    WORD wYear;
    WORD wMonth;
    WORD wDayOfWeek; // 0 = Sunday
    WORD wDay;
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
};
using LPSYSTEMTIME = SYSTEMTIME*;
static_assert(sizeof(SYSTEMTIME) == 16);

// 100-nanosecond intervals since 1 January 1601 (UTC unless named local).
struct FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};
using LPFILETIME = FILETIME*;
static_assert(sizeof(FILETIME) == 8);

union LARGE_INTEGER {
    struct {
        DWORD LowPart;
        LONG HighPart;
    };
    LONGLONG QuadPart;
};
static_assert(sizeof(LARGE_INTEGER) == 8);

class CTimeSpan {
public:
    constexpr CTimeSpan() noexcept = default;
    constexpr CTimeSpan(__time64_t nSeconds) noexcept : m_timeSpan(nSeconds) {}
    constexpr CTimeSpan(LONG lDays, int nHours, int nMins, int nSecs) noexcept
        : m_timeSpan(nSecs + 60 * (nMins + 60 * (nHours + static_cast<__time64_t>(24) * lDays)))
    {
    }

    constexpr LONGLONG GetDays() const noexcept { return m_timeSpan / (24 * 3600); }
    constexpr LONGLONG GetTotalHours() const noexcept { return m_timeSpan / 3600; }
    constexpr LONG GetHours() const noexcept { return static_cast<LONG>(GetTotalHours() - GetDays() * 24); }
    constexpr LONGLONG GetTotalMinutes() const noexcept { return m_timeSpan / 60; }
    constexpr LONG GetMinutes() const noexcept { return static_cast<LONG>(GetTotalMinutes() - GetTotalHours() * 60); }
    constexpr LONGLONG GetTotalSeconds() const noexcept { return m_timeSpan; }
    constexpr LONG GetSeconds() const noexcept { return static_cast<LONG>(GetTotalSeconds() - GetTotalMinutes() * 60); }
    constexpr __time64_t GetTimeSpan() const noexcept { return m_timeSpan; }

    constexpr CTimeSpan operator+(CTimeSpan span) const noexcept { return CTimeSpan(m_timeSpan + span.m_timeSpan); }
    constexpr CTimeSpan operator-(CTimeSpan span) const noexcept { return CTimeSpan(m_timeSpan - span.m_timeSpan); }
    constexpr CTimeSpan& operator+=(CTimeSpan span) noexcept { m_timeSpan += span.m_timeSpan; return *this; }
    constexpr CTimeSpan& operator-=(CTimeSpan span) noexcept { m_timeSpan -= span.m_timeSpan; return *this; }
    constexpr auto operator<=>(const CTimeSpan&) const noexcept = default;

    // %D days, %H hours, %M minutes, %S seconds of the span, %% a percent sign.
    CString Format(LPCWSTR pszFormat) const;

private:
    __time64_t m_timeSpan = 0;
};

// Seconds since 1970 UTC; the broken-down parts are local time.
class CTime {
public:
    constexpr CTime() noexcept = default;
    constexpr CTime(__time64_t time) noexcept : m_time(time) {}
    // Local time; nDST < 0 lets the C library decide on daylight saving.
    CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST = -1);
    CTime(const SYSTEMTIME& st, int nDST = -1);
    CTime(const FILETIME& ft, int nDST = -1);

    static CTime GetCurrentTime();

    constexpr __time64_t GetTime() const noexcept { return m_time; }
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    // 1 = Sunday .. 7 = Saturday.
    int GetDayOfWeek() const;
    BOOL GetAsSystemTime(SYSTEMTIME& st) const;

    // The strftime conversions (%Y %m %d %H %M %S %a %A %b %B %c %x %X %j %p %y %%, and %#d and
    // the like without leading zeros) in the C locale; Format gives local time, FormatGmt UTC.
    CString Format(LPCWSTR pszFormat) const;
    CString FormatGmt(LPCWSTR pszFormat) const;

    constexpr CTimeSpan operator-(CTime time) const noexcept { return CTimeSpan(m_time - time.m_time); }
    constexpr CTime operator-(CTimeSpan span) const noexcept { return CTime(m_time - span.GetTimeSpan()); }
    constexpr CTime operator+(CTimeSpan span) const noexcept { return CTime(m_time + span.GetTimeSpan()); }
    constexpr CTime& operator+=(CTimeSpan span) noexcept { m_time += span.GetTimeSpan(); return *this; }
    constexpr CTime& operator-=(CTimeSpan span) noexcept { m_time -= span.GetTimeSpan(); return *this; }
    constexpr auto operator<=>(const CTime&) const noexcept = default;

private:
    __time64_t m_time = 0;
};

// Milliseconds from the clock; GetTickCount wraps after 49.7 days.
DWORD GetTickCount();
ULONGLONG GetTickCount64();
DWORD timeGetTime();
void Sleep(DWORD dwMilliseconds);
BOOL QueryPerformanceCounter(LARGE_INTEGER* pCount);
BOOL QueryPerformanceFrequency(LARGE_INTEGER* pFrequency);
__time64_t _time64(__time64_t* pTime);

void GetSystemTime(LPSYSTEMTIME pst);
void GetLocalTime(LPSYSTEMTIME pst);
void GetSystemTimeAsFileTime(LPFILETIME pft);
BOOL FileTimeToSystemTime(const FILETIME* pft, LPSYSTEMTIME pst);
BOOL SystemTimeToFileTime(const SYSTEMTIME* pst, LPFILETIME pft);
BOOL FileTimeToLocalFileTime(const FILETIME* pft, LPFILETIME pftLocal);
BOOL LocalFileTimeToFileTime(const FILETIME* pftLocal, LPFILETIME pft);
// -1, 0 or 1.
LONG CompareFileTime(const FILETIME* pft1, const FILETIME* pft2);

namespace lumora {

// FILETIME units between 1601 and 1970.
constexpr ULONGLONG kFileTimeUnixEpoch = 116444736000000000ull;
constexpr ULONGLONG kFileTimeUnitsPerSecond = 10000000ull;

FILETIME FileTimeFromUnixTime(__time64_t t, DWORD dwNanoseconds = 0);
__time64_t UnixTimeFromFileTime(const FILETIME& ft);

// The clock that every time reading goes through.
class CClock {
public:
    virtual ~CClock() = default;
    // Milliseconds on a steady count; never goes back.
    virtual ULONGLONG TickMilliseconds() = 0;
    // Microseconds since 1970 UTC.
    virtual LONGLONG WallMicroseconds() = 0;
    virtual void Sleep(DWORD dwMilliseconds) = 0;
};

// The manual clock starts at the given tick count and wall time; the wall time moves with
// the ticks. A new manual clock replaces the current one; SetRealClock goes back.
constexpr __time64_t kManualClockDefaultWallTime = 1268870400; // 18 March 2010 00:00 UTC
void SetManualClock(ULONGLONG ullTickMilliseconds = 0, __time64_t tWallTime = kManualClockDefaultWallTime);
void AdvanceManualClock(ULONGLONG ullMilliseconds);
void SetRealClock();
BOOL IsManualClock();
CClock& GetClock();

// Puts a manual clock in place for a scope and the real clock back at its end.
class CManualClockScope {
public:
    explicit CManualClockScope(ULONGLONG ullTickMilliseconds = 0,
                               __time64_t tWallTime = kManualClockDefaultWallTime)
    {
        SetManualClock(ullTickMilliseconds, tWallTime);
    }
    ~CManualClockScope() { SetRealClock(); }
    CManualClockScope(const CManualClockScope&) = delete;
    CManualClockScope& operator=(const CManualClockScope&) = delete;
};

} // namespace lumora
