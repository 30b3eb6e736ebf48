// The editor at a display as a person meets it: the real program on the SDL host under a
// virtual X server, driven by XTest. The editor's CPU while it waits with the sample open, and
// again with the caret blinking in a text; the time from a key press to its character in the X
// screen, on a quiet machine and with eight processes keeping the editor's cores busy; and its
// resident memory with the sample open and after thousands of edits with saves.
//
// The bench, the server, the editor and the busy processes share two cores, so that "busy"
// means every core the editor may run on, whatever the machine has.
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchCompare.h"
#include "tests/display/SampleSession.h"

namespace display_bench {

using xdisplay::Picture;
using xdisplay::Rect;

constexpr int kStartTimeoutMs = 30000;
constexpr int kIdleSeconds = 10;
constexpr double kIdleBoundPercent = 0.5;
constexpr int kKeys = 100;
constexpr double kMedianBoundMs = 5;
constexpr double kLoadedP95BoundMs = 30;
constexpr int kBusyProcesses = 8;
constexpr double kOpenMemoryBoundMiB = 160;
// Edits (a character typed, then taken back) and a save after every so many of them.
constexpr int kMemoryEdits = 2000;
constexpr int kEditsBetweenSaves = 250;
constexpr double kEditedMemoryBoundRatio = 1.2;
constexpr int kCores = 2;
constexpr int kKeyTimeoutMs = 5000;
// A character changes more pixels than the caret's blink does.
constexpr int kCharacterPixels = 150;
constexpr int kNear = 16;

// Keeps this process and all it starts on the first two cores it may use.
void UseTwoCores()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof(allowed), &allowed) != 0)
        return;
    cpu_set_t chosen;
    CPU_ZERO(&chosen);
    int nChosen = 0;
    for (int nCpu = 0; nCpu < CPU_SETSIZE && nChosen < kCores; ++nCpu) {
        if (CPU_ISSET(nCpu, &allowed)) {
            CPU_SET(nCpu, &chosen);
            ++nChosen;
        }
    }
    (void)sched_setaffinity(0, sizeof(chosen), &chosen);
}

class CBusyProcesses {
public:
    explicit CBusyProcesses(int nCount)
    {
        for (int i = 0; i < nCount; ++i) {
            const pid_t pid = fork();
            if (pid == 0) {
                volatile unsigned long n = 0;
                for (;;)
                    n = n + 1;
            }
            if (pid > 0)
                m_arrPids.push_back(pid);
        }
    }
    ~CBusyProcesses()
    {
        for (pid_t pid : m_arrPids)
            kill(pid, SIGKILL);
        for (pid_t pid : m_arrPids)
            waitpid(pid, nullptr, 0);
    }
    CBusyProcesses(const CBusyProcesses&) = delete;
    CBusyProcesses& operator=(const CBusyProcesses&) = delete;

private:
    std::vector<pid_t> m_arrPids;
};

double Percentile(std::vector<double> arr, double fFraction)
{
    if (arr.empty())
        return 0;
    std::sort(arr.begin(), arr.end());
    const size_t n = std::min(arr.size() - 1, static_cast<size_t>(fFraction * static_cast<double>(arr.size())));
    return arr[n];
}

// The milliseconds from each key press to its character on the screen. Each character is
// taken back with BackSpace (not timed), so the line keeps its length.
std::vector<double> KeyLatencies(xdisplay::CSampleSession& session, const Rect& rcLine, int nKeys)
{
    std::vector<double> arrMs;
    xdisplay::CXDisplayDriver& driver = session.driver;
    for (int i = 0; i < nKeys; ++i) {
        const Picture before = driver.WaitForStill(rcLine, 60, 2000);
        // Timed from the press, which types the character; the release comes after.
        const char* pszKey = i % 2 ? "x" : "k";
        const double fPressed = xdisplay::NowMs();
        driver.PressKey(pszKey);
        const double fWaitFrom = xdisplay::NowMs();
        const double fWaited = driver.WaitForChange(rcLine, before, kNear, kCharacterPixels, kKeyTimeoutMs);
        driver.ReleaseKey(pszKey);
        if (fWaited < 0)
            return {};
        arrMs.push_back(fWaitFrom - fPressed + fWaited);
        xdisplay::SleepMs(10);
        const Picture typed = driver.Capture(rcLine);
        driver.Key("BackSpace");
        (void)driver.WaitForChange(rcLine, typed, kNear, kCharacterPixels, kKeyTimeoutMs);
    }
    return arrMs;
}

// The editor's processor time over kIdleSeconds in which nothing is asked of it.
void RecordIdle(benchcompare::CBenchReport& report, xdisplay::CSampleSession& session, const std::string& strWhat)
{
    const double fCpuBefore = session.program.CpuSeconds();
    xdisplay::SleepMs(kIdleSeconds * 1000);
    const double fIdlePercent = (session.program.CpuSeconds() - fCpuBefore) * 100.0 / kIdleSeconds;
    report.Record({strWhat, "none", kIdleBoundPercent}, fIdlePercent, "%");
    if (fIdlePercent >= kIdleBoundPercent)
        report.Fail(strWhat + ": " + std::to_string(fIdlePercent) + " %, over its bound");
}

// Thousands of edits at the end of the subtitle, saved now and then: what the editor holds
// afterwards against what it held with the sample just open.
void RecordEditedMemory(benchcompare::CBenchReport& report, xdisplay::CSampleSession& session, const Rect& rcLine,
                        double fOpenMiB)
{
    xdisplay::CXDisplayDriver& driver = session.driver;
    for (int i = 0; i < kMemoryEdits; i += 2) {
        driver.Key(i % 4 ? "m" : "w");
        driver.Key("BackSpace");
        if ((i + 2) % kEditsBetweenSaves == 0) {
            driver.Key("s", {"ctrl"});
            (void)driver.WaitForStill(rcLine, 200, 5000);
        }
    }
    (void)driver.WaitForStill(rcLine, 500, 10000);
    const double fEditedMiB = session.program.ResidentMiB();
    const double fBound = fOpenMiB * kEditedMemoryBoundRatio;
    std::printf("  memory: %.0f MiB open, %.0f MiB after %d edits with saves\n", fOpenMiB, fEditedMiB, kMemoryEdits);
    report.Record({"resident memory after 2,000 edits with saves", "none", fBound}, fEditedMiB, "MiB");
    if (fEditedMiB > fBound)
        report.Fail("the editor grew to " + std::to_string(fEditedMiB) + " MiB after its edits");
}

int Run()
{
    UseTwoCores();
    benchcompare::CBenchReport report("DisplayBench");
    const char* pszTemp = std::getenv("TMPDIR");
    xdisplay::CSampleSession session;
    const std::string strError = session.Start(std::string(pszTemp && *pszTemp ? pszTemp : "/tmp") + "/lumora-display-bench-" +
                                                   std::to_string(getpid()),
                                               LUMORA_PROGRAM, LUMORA_SAMPLE_DECK);
    if (!strError.empty()) {
        report.Fail(strError);
        return report.ExitStatus();
    }
    const Rect rcSubtitle = session.WaitForSubtitle(kStartTimeoutMs);
    if (rcSubtitle.IsEmpty()) {
        report.Fail("the editor shows no subtitle");
        session.program.Stop(SIGKILL, 2000);
        return report.ExitStatus();
    }

    // Idle: the sample open, nothing asked of the editor.
    const Rect rcScreen{0, 0, xdisplay::CSampleSession::kScreenWidth, xdisplay::CSampleSession::kScreenHeight};
    (void)session.driver.WaitForStill(rcScreen, 500, 10000);
    RecordIdle(report, session, "editor idle with the sample open, CPU of one core");
    const double fOpenMiB = session.program.ResidentMiB();
    report.Record({"resident memory with the sample open", "none", kOpenMemoryBoundMiB}, fOpenMiB, "MiB");
    if (fOpenMiB > kOpenMemoryBoundMiB)
        report.Fail("the editor holds " + std::to_string(fOpenMiB) + " MiB with the sample open");

    // Typing at the end of the subtitle; the whole text frame's width is watched, as a centred
    // line moves as it grows.
    session.driver.Click(rcSubtitle.right - 2, (rcSubtitle.top + rcSubtitle.bottom) / 2);
    session.driver.Key("End");
    // Idle again, with the caret blinking at the end of the subtitle.
    RecordIdle(report, session, "editor idle, caret blinking in a text, CPU of one core");
    const Rect rcPage = xdisplay::CSampleSession::PageArea();
    const Rect rcLine{rcPage.left, rcSubtitle.top - 4, rcPage.right, rcSubtitle.bottom + 4};

    const std::vector<double> arrQuiet = KeyLatencies(session, rcLine, kKeys);
    std::vector<double> arrLoaded;
    if (!arrQuiet.empty()) {
        CBusyProcesses busy(kBusyProcesses);
        arrLoaded = KeyLatencies(session, rcLine, kKeys);
    }
    if (arrQuiet.empty() || arrLoaded.empty()) {
        report.Fail("a typed character did not show within " + std::to_string(kKeyTimeoutMs) + " ms");
    } else {
        const double fMedian = Percentile(arrQuiet, 0.5);
        const double fLoaded95 = Percentile(arrLoaded, 0.95);
        report.Record({"key press to character on screen, median", "none", kMedianBoundMs}, fMedian, "ms");
        report.Record({"key press to character, 95th percentile, 8 busy processes", "none", kLoadedP95BoundMs}, fLoaded95,
                      "ms");
        std::printf("  quiet: median %.1f ms, 95th %.1f ms; loaded: median %.1f ms, 95th %.1f ms\n", fMedian,
                    Percentile(arrQuiet, 0.95), Percentile(arrLoaded, 0.5), fLoaded95);
        if (fMedian >= kMedianBoundMs)
            report.Fail("the median key-to-screen time is over its bound");
        if (fLoaded95 >= kLoadedP95BoundMs)
            report.Fail("the loaded 95th percentile key-to-screen time is over its bound");
    }
    RecordEditedMemory(report, session, rcLine, fOpenMiB);
    // The scratch copy is not kept: the editor is ended without its prompts.
    (void)session.program.Stop(SIGKILL, 2000);
    std::error_code error;
    std::filesystem::remove_all(session.strRoot, error);
    return report.ExitStatus();
}

} // namespace display_bench

int main() { return display_bench::Run(); }
