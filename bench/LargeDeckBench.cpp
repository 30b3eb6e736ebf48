// Decks of one slide holding a board of free points, a board of a chain of points each built on
// the one before, or a structure of a chain of atoms: each is opened and its slide drawn at
// 1280 x 960, at 10,000 and at 100,000 elements. No peer reads these decks, so the figures are
// printed against their bounds: the large deck opens and draws in at most 5 s, and costs an
// element at most twice what the small one costs (work that grows with the square of the size
// costs ten times as much). Before timing, each opened deck must hold all its elements.

#include <chrono>
#include <cstdio>
#include <string>

#include "Pg/board/PgCollect.h"
#include "app/QLDoc.h"
#include "bench/BenchCompare.h"
#include "bench/BenchProgram.h"
#include "chemistry/structures/CDCollect.h"
#include "framework/DocPageContainer.h"
#include "platform/gdi/ImageData.h"
#include "program/HeadlessRender.h"
#include "program/RenderApp.h"
#include "samples/LargeDeck.h"
#include "slides/PageInfo.h"
#include "slides/RichTextObj.h"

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
    // Elements the object holds beyond the count asked for (a chain's centre and start), and
    // per element (an atom chain's bonds).
    int nExtra;
    int nPerElement;
};

constexpr Case kCases[] = {
    {"free points", LargeDeckKind::FreePoints, 0, 1},
    {"chained reflections", LargeDeckKind::DependentChain, 2, 1},
    {"chained atoms", LargeDeckKind::AtomChain, -1, 2},
};

// How many elements the first object of the first slide holds; -1 when it is neither kind.
long long ElementsOnFirstSlide(CQLDoc& doc)
{
    auto* pSlides = dynamic_cast<CRichTextObj*>(doc.GetPageContainer(kPageKindSlides));
    CPageInfo* pPage = pSlides != nullptr ? pSlides->GetPage(0) : nullptr;
    for (CDrawableObj* pObject : pPage != nullptr ? pPage->GetObjects() : std::vector<CDrawableObj*>{}) {
        if (auto* pBoard = dynamic_cast<CPgCollect*>(pObject))
            return static_cast<long long>(pBoard->GetObjects().size());
        if (auto* pStructure = dynamic_cast<CCDCollect*>(pObject))
            return pStructure->GetElementCount();
    }
    return -1;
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
            const long long nExpected = static_cast<long long>(arrCounts[i]) * c.nPerElement + c.nExtra;
            arrSeconds[i] = OpenAndDraw(program.App(), strDeck, nExpected);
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
