/*
 * Checks the clock functions, CTime with CTimeSpan, and the conversions between FILETIME and
 * SYSTEMTIME. A manual clock makes tick counts and wall time exact, and its scope object brings
 * the real clock back. Tests that build a time from calendar parts hold a CUtcScope, because CTime
 * works in local time and the expected numbers would otherwise depend on the machine.
 */
#include "platform/base/Time.h"

#include <stdlib.h>

#include <ctime>

#include <gtest/gtest.h>

#include "platform/base/String.h"

namespace time_test {

// Runs a test in UTC, so that local time is known.
class CUtcScope {
public:
    CUtcScope()
    {
        const char* pszOld = getenv("TZ");
        m_bHadOld = pszOld != nullptr;
        // Copied, because the text getenv points to may change with the setenv below.
        if (m_bHadOld)
            m_strOld = pszOld;
        setenv("TZ", "UTC", 1);
        // Makes the C library take up the new TZ value; the destructor does the same after
        // restoring it.
        tzset();
    }
    ~CUtcScope()
    {
        if (m_bHadOld)
            setenv("TZ", m_strOld.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    bool m_bHadOld = false;
    std::string m_strOld;
};

} // namespace time_test

TEST(Time, TheManualClockDrivesTicksWallTimeAndSleep)
{
    // Starts 0x100 ms before the 32-bit counter wraps. Sleeping 0x200 ms leads to 0x100000100, of
    // which GetTickCount shows the low 0x100.
    lumora::CManualClockScope clock(0xFFFFFF00ull);
    EXPECT_TRUE(lumora::IsManualClock());
    EXPECT_EQ(GetTickCount(), 0xFFFFFF00u);
    Sleep(0x200); // no waiting: the clock moves
    EXPECT_EQ(GetTickCount(), 0x100u); // 32 bits wrap
    EXPECT_EQ(GetTickCount64(), 0x100000100ull);
    EXPECT_EQ(timeGetTime(), GetTickCount());
    lumora::AdvanceManualClock(1500);
    EXPECT_EQ(GetTickCount64(), 0x100000100ull + 1500);
    // The clock has moved 512 + 1500 = 2012 ms: two whole seconds here, and the remaining 12 ms
    // show up in wMilliseconds.
    EXPECT_EQ(CTime::GetCurrentTime().GetTime(), lumora::kManualClockDefaultWallTime + 2);
    FILETIME ft;
    GetSystemTimeAsFileTime(&ft);
    SYSTEMTIME st;
    ASSERT_TRUE(FileTimeToSystemTime(&ft, &st));
    EXPECT_EQ(st.wYear, 2010);
    EXPECT_EQ(st.wMonth, 3);
    EXPECT_EQ(st.wDay, 18);
    EXPECT_EQ(st.wSecond, 2);
    EXPECT_EQ(st.wMilliseconds, 12);
    LARGE_INTEGER counter, frequency;
    QueryPerformanceCounter(&counter);
    QueryPerformanceFrequency(&frequency);
    EXPECT_EQ(counter.QuadPart / frequency.QuadPart, static_cast<LONGLONG>(GetTickCount64() / 1000));
}

TEST(Time, TheRealClockComesBackAfterTheScope)
{
    {
        lumora::CManualClockScope clock;
    }
    EXPECT_FALSE(lumora::IsManualClock());
    const ULONGLONG ullBefore = GetTickCount64();
    Sleep(5);
    // One millisecond less than slept, as both readings are rounded to whole ticks.
    EXPECT_GE(GetTickCount64() - ullBefore, 4u);
    EXPECT_LE(std::llabs(CTime::GetCurrentTime().GetTime() - static_cast<long long>(std::time(nullptr))), 2);
}

TEST(Time, PartsFormatAndSpans)
{
    time_test::CUtcScope utc;
    const CTime time(2010, 3, 18, 9, 5, 7);
    EXPECT_EQ(time.GetTime(), 1268903107);
    EXPECT_EQ(time.GetYear(), 2010);
    EXPECT_EQ(time.GetMonth(), 3);
    EXPECT_EQ(time.GetDay(), 18);
    EXPECT_EQ(time.GetHour(), 9);
    EXPECT_EQ(time.GetMinute(), 5);
    EXPECT_EQ(time.GetSecond(), 7);
    // CTime counts days from Sunday as 1, while SYSTEMTIME counts from 0, so a Thursday is 5 here
    // and 4 there.
    EXPECT_EQ(time.GetDayOfWeek(), 5); // a Thursday
    EXPECT_TRUE(time.Format(u"%Y-%m-%d %H:%M:%S") == u"2010-03-18 09:05:07");
    // The # drops the leading zero, so 03 becomes 3.
    EXPECT_TRUE(time.Format(u"%#m/%#d %b %A %%") == u"3/18 Mar Thursday %");
    EXPECT_TRUE(time.Format(u"%Y年%m月%d日") == u"2010年03月18日");
    const CTimeSpan span = CTime(2010, 3, 19, 10, 6, 9) - time;
    EXPECT_EQ(span.GetDays(), 1);
    EXPECT_EQ(span.GetHours(), 1);
    EXPECT_EQ(span.GetMinutes(), 1);
    EXPECT_EQ(span.GetSeconds(), 2);
    EXPECT_TRUE(span.Format(u"%D:%H:%M:%S") == u"1:01:01:02");
    EXPECT_TRUE(time + span == CTime(2010, 3, 19, 10, 6, 9));
}

TEST(Time, FileTimesAndSystemTimesConvertBothWays)
{
    time_test::CUtcScope utc;
    // The third field is the day of the week, before the day of the month. This date is the zero
    // point of FILETIME.
    const SYSTEMTIME st{1601, 1, 0, 1, 0, 0, 0, 0};
    FILETIME ft;
    ASSERT_TRUE(SystemTimeToFileTime(&st, &ft));
    EXPECT_EQ(ft.dwLowDateTime, 0u);
    EXPECT_EQ(ft.dwHighDateTime, 0u);
    // The weekday is passed as 0 and comes back as 4: it is ignored on the way in and worked out
    // from the date on the way back.
    const SYSTEMTIME stLeap{2024, 2, 0, 29, 23, 59, 58, 999};
    ASSERT_TRUE(SystemTimeToFileTime(&stLeap, &ft));
    SYSTEMTIME stBack{};
    ASSERT_TRUE(FileTimeToSystemTime(&ft, &stBack));
    EXPECT_EQ(stBack.wYear, 2024);
    EXPECT_EQ(stBack.wMonth, 2);
    EXPECT_EQ(stBack.wDay, 29);
    EXPECT_EQ(stBack.wDayOfWeek, 4);
    EXPECT_EQ(stBack.wMilliseconds, 999);
    // CTime holds whole seconds, so the 999 ms are dropped and not rounded up.
    EXPECT_EQ(CTime(ft).GetTime(), CTime(2024, 2, 29, 23, 59, 58).GetTime());
    // 2023 is no leap year, so the date does not exist and the conversion fails.
    const SYSTEMTIME stBad{2023, 2, 0, 29, 0, 0, 0, 0};
    EXPECT_FALSE(SystemTimeToFileTime(&stBad, &ft));
    const FILETIME ftEpoch = lumora::FileTimeFromUnixTime(0);
    // The two halves are joined into one 64-bit count of 100 ns steps since 1601.
    EXPECT_EQ((static_cast<ULONGLONG>(ftEpoch.dwHighDateTime) << 32) | ftEpoch.dwLowDateTime,
              lumora::kFileTimeUnixEpoch);
}
