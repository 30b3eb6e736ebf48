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
#include <vector>

#include "bench/BenchCompare.h"
#include "bench/BenchProgram.h"
#include "platform/ui/WinApp.h"
#include "program/HeadlessRender.h"
#include "program/HeadlessShow.h"
#include "program/PictureWriter.h"
#include "program/RenderApp.h"

namespace {

constexpr int kSlides = 12;
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kRounds = 3;
constexpr double kFramesPerSecondBound = 150;
constexpr int kBoundProcessors = 4;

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
    benchprogram::CBenchProgram program("lumora-show-bench", kSlides, RenderOptions{});
    if (!program.Error().empty()) {
        report.Fail(program.Error());
        return report.ExitStatus();
    }
    CRenderApp& app = program.App();
    const std::string& strRoot = program.Root();
    const std::string& strDeck = program.Deck();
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
    return report.ExitStatus();
}
