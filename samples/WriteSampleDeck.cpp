// Writes the sample deck: SampleDeckWriter PATH [SLIDES].
#include <charconv>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "app/DLLManager.h"
#include "framework/TempFileList.h"
#include "program/ProgramGlobals.h"
#include "samples/SampleDeck.h"

namespace {

constexpr int kMaxSlides = 10000;

int SlideCountOf(const char* pszValue)
{
    int nSlides = 0;
    const char* pEnd = pszValue + std::strlen(pszValue);
    const auto result = std::from_chars(pszValue, pEnd, nSlides);
    if (result.ec != std::errc() || result.ptr != pEnd || nSlides < 1 || nSlides > kMaxSlides)
        return 0;
    return nSlides;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: " << argv[0] << " PATH [SLIDES]\n";
        return 2;
    }
    const int nSlides = argc == 3 ? SlideCountOf(argv[2]) : kSampleSlideCount;
    if (nSlides == 0) {
        std::cerr << argv[0] << ": SLIDES is a count from 1 to " << kMaxSlides << '\n';
        return 2;
    }
    CProgramGlobalsScope globals;
    const bool bWritten = globals.IsReady() && WriteSampleDeck(argv[1], nSlides);
    // The pictures the deck took in went through temporary files of this run.
    DeleteClipboardTempFiles();
    if (!bWritten) {
        std::cerr << argv[0] << ": the sample deck could not be written to " << argv[1] << '\n';
        return 1;
    }
    // An object that calls a library the program loads as it runs is left unfinished when the
    // library cannot be loaded (a colour control paints nothing): that deck is not what the
    // program makes, and it is not left where the tests would take it for the sample.
    if (const int nFailures = GetDLLManager()->GetFailureCount(); nFailures > 0) {
        (void)std::remove(argv[1]);
        std::cerr << argv[0] << ": " << nFailures << " library loads failed while writing the sample deck; "
                  << "it was not written to " << argv[1] << '\n';
        return 1;
    }
    std::cout << argv[1] << '\n';
    return 0;
}
