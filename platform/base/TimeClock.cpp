// The real and the manual clock, and the calls that read them.
#include "platform/base/Time.h"

#include <sched.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

class CRealClock final : public lumora::CClock {
public:
    ULONGLONG TickMilliseconds() override
    {
        // The steady clock is unaffected by changes to the system time, which keeps intervals
        // between ticks meaningful.
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        return static_cast<ULONGLONG>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
    }
    LONGLONG WallMicroseconds() override
    {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        return std::chrono::duration_cast<std::chrono::microseconds>(now).count();
    }
    void Sleep(DWORD dwMilliseconds) override
    {
        // Zero gives up the rest of the time slice without a timed wait.
        if (dwMilliseconds == 0) {
            sched_yield();
            return;
        }
        // INFINITE never returns. Handed to sleep_for as a number it would end after about 49.7
        // days.
        if (dwMilliseconds == INFINITE) {
            for (;;)
                std::this_thread::sleep_for(std::chrono::hours(24));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(dwMilliseconds));
    }
};

// Ticks and wall time move together, only when stepped or slept on.
class CManualClock final : public lumora::CClock {
public:
    void Reset(ULONGLONG ullTicks, __time64_t tWall)
    {
        // Taking the starting ticks off the wall time makes the first reading come out as tWall.
        // With ticks 5000 and wall 1268870400 the base is 1268870395000000, and adding 5000 * 1000
        // restores the wall time. If the ticks exceed the wall time, the unsigned wrap cancels in
        // that addition.
        m_ullWallBaseMicroseconds.store(static_cast<ULONGLONG>(tWall) * 1000000ull - ullTicks * 1000ull);
        m_ullTicks.store(ullTicks);
    }
    void Advance(ULONGLONG ullMilliseconds) { m_ullTicks.fetch_add(ullMilliseconds); }

    ULONGLONG TickMilliseconds() override { return m_ullTicks.load(); }
    LONGLONG WallMicroseconds() override
    {
        return static_cast<LONGLONG>(m_ullWallBaseMicroseconds.load() + m_ullTicks.load() * 1000ull);
    }
    // Returns at once, even for INFINITE, which is added like any other count.
    void Sleep(DWORD dwMilliseconds) override { Advance(dwMilliseconds); }

private:
    std::atomic<ULONGLONG> m_ullTicks{0};
    // Wall time at tick 0, so that the two readings never drift apart.
    std::atomic<ULONGLONG> m_ullWallBaseMicroseconds{0};
};

CRealClock g_clockReal;
CManualClock g_clockManual;
// Points at one of the two static clocks and owns nothing, so switching frees no object.
std::atomic<lumora::CClock*> g_pClockCurrent{&g_clockReal};

} // namespace

namespace lumora {

void SetManualClock(ULONGLONG ullTickMilliseconds, __time64_t tWallTime)
{
    // Set up before it is published, so a thread that switches over from the real clock finds the
    // new start values.
    g_clockManual.Reset(ullTickMilliseconds, tWallTime);
    g_pClockCurrent.store(&g_clockManual);
}

// Steps the manual clock even while the real one is current; the next SetManualClock overwrites
// that.
void AdvanceManualClock(ULONGLONG ullMilliseconds) { g_clockManual.Advance(ullMilliseconds); }

void SetRealClock() { g_pClockCurrent.store(&g_clockReal); }

BOOL IsManualClock() { return g_pClockCurrent.load() == &g_clockManual ? TRUE : FALSE; }

// The reference stays valid after a switch but keeps naming the clock it was taken from.
CClock& GetClock() { return *g_pClockCurrent.load(); }

} // namespace lumora

// Keeps the low 32 bits. Unsigned differences stay right across the wrap: 5 - 0xFFFFFFFB is 10.
DWORD GetTickCount() { return static_cast<DWORD>(lumora::GetClock().TickMilliseconds()); }

ULONGLONG GetTickCount64() { return lumora::GetClock().TickMilliseconds(); }

DWORD timeGetTime() { return GetTickCount(); }

void Sleep(DWORD dwMilliseconds) { lumora::GetClock().Sleep(dwMilliseconds); }

BOOL QueryPerformanceCounter(LARGE_INTEGER* pCount)
{
    if (pCount == nullptr)
        return FALSE;
    lumora::CClock& clock = lumora::GetClock();
    // Manual ticks are scaled to microseconds to match QueryPerformanceFrequency. The real branch
    // reads the steady clock itself, because TickMilliseconds would lose everything below a
    // millisecond.
    if (&clock == &g_clockManual) {
        pCount->QuadPart = static_cast<LONGLONG>(clock.TickMilliseconds() * 1000ull);
        return TRUE;
    }
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    pCount->QuadPart = std::chrono::duration_cast<std::chrono::microseconds>(now).count();
    return TRUE;
}

BOOL QueryPerformanceFrequency(LARGE_INTEGER* pFrequency)
{
    if (pFrequency == nullptr)
        return FALSE;
    pFrequency->QuadPart = 1000000; // microseconds
    return TRUE;
}

__time64_t _time64(__time64_t* pTime)
{
    const LONGLONG llMicroseconds = lumora::GetClock().WallMicroseconds();
    __time64_t t = llMicroseconds / 1000000;
    // Rounds down before 1970, as UnixTimeFromFileTime does: -1 microsecond belongs to second -1.
    if (llMicroseconds < 0 && llMicroseconds % 1000000 != 0)
        --t;
    if (pTime != nullptr)
        *pTime = t;
    return t;
}

void GetSystemTimeAsFileTime(LPFILETIME pft)
{
    if (pft == nullptr)
        return;
    const LONGLONG llMicroseconds = lumora::GetClock().WallMicroseconds();
    // One microsecond is ten FILETIME units.
    const ULONGLONG ullUnits = lumora::kFileTimeUnixEpoch + static_cast<ULONGLONG>(llMicroseconds * 10);
    pft->dwLowDateTime = static_cast<DWORD>(ullUnits);
    pft->dwHighDateTime = static_cast<DWORD>(ullUnits >> 32);
}

void GetSystemTime(LPSYSTEMTIME pst)
{
    FILETIME ft;
    GetSystemTimeAsFileTime(&ft);
    // A null pst is turned away here, so the call then does nothing.
    FileTimeToSystemTime(&ft, pst);
}

void GetLocalTime(LPSYSTEMTIME pst)
{
    FILETIME ft;
    FILETIME ftLocal;
    GetSystemTimeAsFileTime(&ft);
    // Shifting the same reading, rather than taking a second one, ties the local time to a single
    // moment.
    FileTimeToLocalFileTime(&ft, &ftLocal);
    FileTimeToSystemTime(&ftLocal, pst);
}
