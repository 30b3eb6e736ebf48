// The program's headless show of the generator's deck at 1280 x 720, as `--show` plays it:
// every frame drawn, copied out of the show window and written as a PNG file. Frames a second
// over the whole show, with the pictures written by one thread and by as many as the machine
// has processors; the bound is 150 frames a second on a machine of four processors or more.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench/BenchCompare.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"
#include "program/HeadlessRender.h"
#include "program/HeadlessShow.h"
#include "program/PictureWriter.h"
#include "program/ProgramGlobals.h"
#include "program/RenderApp.h"
#include "samples/SampleDeck.h"

namespace {

constexpr int kSlides = 12;
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kRounds = 3;
constexpr double kFramesPerSecondBound = 150;
constexpr int kBoundProcessors = 4;

std::string MakeScratchRoot()
{
    std::string strRoot = "/tmp/lumora-show-bench-XXXXXX";
    if (::mkdtemp(strRoot.data()) == nullptr)
        return {};
    for (const char* pszVariable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "TMPDIR"})
        ::setenv(pszVariable, strRoot.c_str(), 1);
    return strRoot;
}

size_t CountLines(const std::string& str)
{
    return static_cast<size_t>(std::count(str.begin(), str.end(), '\n'));
}

// One whole show; its frames a second, or 0 when it failed.
double PlayOnce(CWinApp& app, const ShowOptions& options)
{
    std::error_code error;
    std::filesystem::remove_all(options.strOutFolder, error);
    std::ostringstream out;
    std::ostringstream err;
    const auto tStart = std::chrono::steady_clock::now();
    const int nResult = RunHeadlessShow(app, options, out, err);
    const double fSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - tStart).count();
    app.CloseAllDocuments(TRUE);
    if (nResult != kRenderSucceeded) {
        std::printf("the show failed: %s\n", err.str().c_str());
        return 0;
    }
    return static_cast<double>(CountLines(out.str())) / std::max(fSeconds, 1e-9);
}

double MedianFramesPerSecond(CWinApp& app, const ShowOptions& options)
{
    std::vector<double> arrRates;
    for (int i = 0; i < kRounds; ++i)
        arrRates.push_back(PlayOnce(app, options));
    std::sort(arrRates.begin(), arrRates.end());
    return arrRates[arrRates.size() / 2];
}

} // namespace

int main()
{
    benchcompare::CBenchReport report("headless show");
    const std::string strRoot = MakeScratchRoot();
    CProgramGlobalsScope globals;
    if (strRoot.empty() || !globals.IsReady()) {
        report.Fail("the bench's folders or the program's globals could not be set up");
        return report.ExitStatus();
    }
    const std::string strDeck = strRoot + "/Deck.lmd";
    if (!WriteSampleDeck(strDeck, kSlides)) {
        report.Fail("the generator could not write the deck");
        return report.ExitStatus();
    }
    const char* arrArguments[] = {"Lumora"};
    LumoraSetCommandLineArguments(1, arrArguments);
    std::ostringstream out;
    std::ostringstream err;
    RenderOptions renderOptions;
    CRenderApp app(renderOptions, out, err);
    if (!app.StartForRender()) {
        report.Fail("the start-up failed: " + err.str());
        return report.ExitStatus();
    }
    ShowOptions options;
    options.strDocument = strDeck;
    options.nScreenWidth = kWidth;
    options.nScreenHeight = kHeight;
    options.strOutFolder = strRoot + "/frames";
    const int nProcessors = GetMachineJobCount();
    for (int nJobs : {1, nProcessors}) {
        options.nJobs = nJobs;
        const double fRate = MedianFramesPerSecond(app, options);
        if (fRate <= 0) {
            report.Fail("the headless show did not play");
            break;
        }
        benchcompare::Work work;
        work.strWork = "headless show 1280x720 to PNG, " + std::to_string(nJobs) + (nJobs == 1 ? " job" : " jobs");
        report.Record(work, fRate, "frames/s");
        if (nJobs == nProcessors && nProcessors >= kBoundProcessors && fRate < kFramesPerSecondBound)
            report.Fail("the headless show writes " + std::to_string(fRate) + " frames a second, under " +
                        std::to_string(kFramesPerSecondBound));
    }
    if (CWnd* pMain = app.m_pMainWnd; pMain != nullptr && pMain->m_hWnd != nullptr)
        pMain->DestroyWindow();
    (void)app.ExitInstance();
    std::error_code error;
    std::filesystem::remove_all(strRoot, error);
    return report.ExitStatus();
}
