// Decks of one slide holding a board of free points, a board of a chain of points each built on
// the one before, or a structure of a chain of atoms: each is opened and its slide drawn at
// 1280 x 960, at 10,000 and at 100,000 elements. No peer reads these decks, so the figures are
// printed against their bounds: the large deck opens and draws in at most 5 s, and costs an
// element at most twice what the small one costs (work that grows with the square of the size
// costs ten times as much). Each deck is opened once: the drawing keeps the rasterized outlines
// of one run for the next, so a second run of the small deck would cost less than a first.
// Before timing, each opened deck must hold all its elements.

#include <chrono>
#include <cstdio>
#include <string>

#include "app/QLDoc.h"
#include "bench/BenchCompare.h"
#include "bench/BenchProgram.h"
#include "framework/DocPageContainer.h"
#include "platform/gdi/ImageData.h"
#include "program/HeadlessRender.h"
#include "program/RenderApp.h"
#include "samples/LargeDeck.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 960;
constexpr int kSmall = 10000;
constexpr int kLarge = 100000;
constexpr double kLargeBoundSeconds = 5.0;
constexpr double kPerElementBound = 2.0;

struct Case {
    const char* pszName;
    LargeDeckKind kind;
};

constexpr Case kCases[] = {
    {"free points", LargeDeckKind::FreePoints},
    {"chained reflections", LargeDeckKind::DependentChain},
    {"chained atoms", LargeDeckKind::AtomChain},
};

// Seconds to open the deck and draw its slide; negative when either failed or the deck lacks
// elements.
double OpenAndDraw(CRenderApp& app, const std::string& strDeck, long long nExpected)
{
    const auto start = std::chrono::steady_clock::now();
    CQLDoc* pDoc = OpenRenderDocument(app, strDeck);
    if (pDoc == nullptr)
        return -1;
    CImageData image;
    const BOOL bDrawn = DrawRenderPage(*pDoc, RenderPage{kPageKindSlides, 0}, kWidth, kHeight, image);
    const double fSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const long long nHeld = ElementsOnFirstSlide(*pDoc);
    pDoc->OnCloseDocument();
    return bDrawn && nHeld == nExpected ? fSeconds : -1;
}

} // namespace

int main()
{
    benchcompare::CBenchReport report("large decks");
    RenderOptions options;
    options.nWidth = kWidth;
    options.nHeight = kHeight;
    benchprogram::CBenchProgram program("lumora-largedeck-bench", 1, options);
    if (!program.Error().empty()) {
        report.Fail(program.Error());
        return report.ExitStatus();
    }
    for (const Case& c : kCases) {
        double arrSeconds[2] = {};
        const int arrCounts[2] = {kSmall, kLarge};
        for (int i = 0; i < 2; ++i) {
            const std::string strDeck = program.Root() + "/Large-" + std::to_string(i) + ".lmd";
            if (!WriteLargeDeck(strDeck, c.kind, arrCounts[i])) {
                report.Fail(std::string("the deck of ") + c.pszName + " could not be written");
                return report.ExitStatus();
            }
            arrSeconds[i] = OpenAndDraw(program.App(), strDeck, LargeDeckElements(c.kind, arrCounts[i]));
            if (arrSeconds[i] < 0) {
                report.Fail(std::string("the deck of ") + c.pszName + " did not open and draw whole");
                return report.ExitStatus();
            }
            benchcompare::Work work;
            work.strWork = std::string("open and draw ") + std::to_string(arrCounts[i]) + " " + c.pszName;
            work.fBound = i == 1 ? 1.0 / kLargeBoundSeconds : 0;
            report.Record(work, 1.0 / arrSeconds[i], "decks/s");
            std::printf("%-58s %.3f s\n", work.strWork.c_str(), arrSeconds[i]);
        }
        const double fPerElement = (arrSeconds[1] / kLarge) / (arrSeconds[0] / kSmall);
        std::printf("%-58s %.2f x (bound %.1f x)\n", (std::string("per element, 100,000 against 10,000 ") + c.pszName).c_str(),
                    fPerElement, kPerElementBound);
        if (arrSeconds[1] > kLargeBoundSeconds)
            report.Fail(std::string("100,000 ") + c.pszName + " took longer than their bound");
        if (fPerElement > kPerElementBound)
            report.Fail(std::string("the deck of ") + c.pszName + " grows faster than its size");
    }
    return report.ExitStatus();
}
