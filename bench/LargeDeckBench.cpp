// Decks of one slide holding a board of free points, a board of a chain of points each built on
// the one before, or a structure of a chain of atoms: each is built in code element by element,
// as the editor adds them, at 25,000 and 100,000 elements, and, saved, is opened and its slide
// drawn at 1280 x 960, at 10,000 and at 100,000 elements. No peer reads these decks, so the
// figures are printed against their bounds: the large object builds in at most 1.5 s, its deck
// opens and draws in at most 5 s, and each costs an element at most twice what the small one
// costs (work that grows with the square of the size costs four or ten times as much). Each deck is opened once: the drawing keeps the rasterized outlines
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
#include "program/DocumentInUse.h"
#include "program/HeadlessRender.h"
#include "program/RenderApp.h"
#include "samples/LargeDeck.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 960;
constexpr int kSmall = 10000;
constexpr int kLarge = 100000;
constexpr int kSmallBuild = 25000;
constexpr double kLargeBoundSeconds = 5.0;
constexpr double kLargeBuildBoundSeconds = 1.5;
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

// Seconds to build the object on a new document's first slide; negative when it failed or the
// slide lacks elements.
double Build(LargeDeckKind kind, int nCount)
{
    CQLDoc doc;
    if (!doc.OnNewDocument())
        return -1;
    CDocumentInUse inUse(doc);
    const auto start = std::chrono::steady_clock::now();
    const BOOL bBuilt = BuildLargeDeck(doc, kind, nCount);
    const double fSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return bBuilt && ElementsOnFirstSlide(doc) == LargeDeckElements(kind, nCount) ? fSeconds : -1;
}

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

// Records and prints one timed run; a bound of 0 seconds sets none.
void RecordRun(benchcompare::CBenchReport& report, const std::string& strWork, double fSeconds, double fBoundSeconds,
               const char* pszUnit)
{
    benchcompare::Work work;
    work.strWork = strWork;
    work.fBound = fBoundSeconds > 0 ? 1.0 / fBoundSeconds : 0;
    report.Record(work, 1.0 / fSeconds, pszUnit);
    std::printf("%-58s %.3f s\n", strWork.c_str(), fSeconds);
}

// Prints what an element of the large object cost against one of the small, and fails the report
// when the large one took longer than its bound or grew faster than its size.
void CheckGrowth(benchcompare::CBenchReport& report, const std::string& strWork, const int arrCounts[2],
                 const double arrSeconds[2], double fLargeBound)
{
    const double fPerElement = (arrSeconds[1] / arrCounts[1]) / (arrSeconds[0] / arrCounts[0]);
    std::printf("%-58s %.2f x (bound %.1f x)\n",
                ("per element, " + std::to_string(arrCounts[1]) + " against " + std::to_string(arrCounts[0]) + ", " + strWork).c_str(),
                fPerElement, kPerElementBound);
    if (arrSeconds[1] > fLargeBound)
        report.Fail(strWork + " 100,000 took longer than its bound");
    if (fPerElement > kPerElementBound)
        report.Fail(strWork + " grows faster than its size");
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
    const int arrBuildCounts[2] = {kSmallBuild, kLarge};
    for (const Case& c : kCases) {
        double arrBuild[2] = {};
        for (int i = 0; i < 2; ++i) {
            arrBuild[i] = Build(c.kind, arrBuildCounts[i]);
            if (arrBuild[i] < 0) {
                report.Fail(std::string("the object of ") + c.pszName + " could not be built whole");
                return report.ExitStatus();
            }
            RecordRun(report, std::string("build ") + std::to_string(arrBuildCounts[i]) + " " + c.pszName, arrBuild[i],
                      i == 1 ? kLargeBuildBoundSeconds : 0, "objects/s");
        }
        CheckGrowth(report, std::string("building ") + c.pszName, arrBuildCounts, arrBuild, kLargeBuildBoundSeconds);
    }
    const int arrCounts[2] = {kSmall, kLarge};
    for (const Case& c : kCases) {
        double arrSeconds[2] = {};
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
            RecordRun(report, std::string("open and draw ") + std::to_string(arrCounts[i]) + " " + c.pszName, arrSeconds[i],
                      i == 1 ? kLargeBoundSeconds : 0, "decks/s");
        }
        CheckGrowth(report, std::string("opening and drawing ") + c.pszName, arrCounts, arrSeconds, kLargeBoundSeconds);
    }
    return report.ExitStatus();
}
