// Decks of one slide holding a board of free points, a board of a chain of points each built on
// the one before, or a structure of a chain of atoms, made by the program's own classes and
// saved: opening the deck of four times the elements, and drawing its slide, each cost at most
// twice as much an element (about four times as much in all), where work that grows with the
// square of the size would cost four times as much an element. Each opened deck holds all its
// elements.
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "app/QLDoc.h"
#include "platform/gdi/ImageData.h"
#include "program/HeadlessRender.h"
#include "samples/LargeDeck.h"
#include "tests/e2e/E2eRenderApp.h"

namespace large_deck_test {

// The instrumented build runs the same with fewer elements, to stay within a few seconds.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LARGE_DECK_INSTRUMENTED 1
#endif
#endif
#if defined(LARGE_DECK_INSTRUMENTED) || defined(__SANITIZE_ADDRESS__)
constexpr int kSmall = 1500;
#else
constexpr int kSmall = 5000;
#endif
constexpr int kLarge = 4 * kSmall;
constexpr double kGrowthBound = 2.0 * kLarge / kSmall;

struct Case {
    const char* pszName;
    LargeDeckKind kind;
};

const Case kCases[] = {
    {"free points", LargeDeckKind::FreePoints},
    {"chained reflections", LargeDeckKind::DependentChain},
    {"chained atoms", LargeDeckKind::AtomChain},
};

double ProcessSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

class LargeDeckTest : public e2e::RenderAppTest {
protected:
    struct Costs {
        double fOpen = 0;
        double fDraw = 0;
    };

    // Processor seconds to open the saved deck and to draw its slide; the deck must hold every
    // element and the drawing must succeed.
    Costs OpenAndDraw(const Case& c, int nCount)
    {
        Costs costs;
        const std::string strDeck = DocPath((std::string("Large-") + std::to_string(nCount) + ".lmd").c_str());
        EXPECT_TRUE(WriteLargeDeck(strDeck, c.kind, nCount)) << c.pszName;
        const double fStart = ProcessSeconds();
        CQLDoc* pDoc = OpenRenderDocument(*m_pApp, strDeck);
        if (pDoc == nullptr) {
            ADD_FAILURE() << c.pszName << " did not open";
            return costs;
        }
        costs.fOpen = ProcessSeconds() - fStart;
        CImageData image;
        EXPECT_TRUE(DrawRenderPage(*pDoc, RenderPage{kPageKindSlides, 0}, 640, 480, image)) << c.pszName;
        costs.fDraw = ProcessSeconds() - fStart - costs.fOpen;
        EXPECT_EQ(ElementsOnFirstSlide(*pDoc), LargeDeckElements(c.kind, nCount)) << c.pszName;
        pDoc->OnCloseDocument();
        return costs;
    }
};

TEST_F(LargeDeckTest, OpeningAndDrawingGrowsWithTheElementsAndNoFaster)
{
    for (const Case& c : kCases) {
        const Costs small = OpenAndDraw(c, kSmall);
        const Costs large = OpenAndDraw(c, kLarge);
        EXPECT_LT(large.fOpen, kGrowthBound * small.fOpen) << c.pszName << ": opening " << kSmall << " took "
                                                           << small.fOpen << " s, " << kLarge << " took " << large.fOpen << " s";
        EXPECT_LT(large.fDraw, kGrowthBound * small.fDraw) << c.pszName << ": drawing " << kSmall << " took "
                                                           << small.fDraw << " s, " << kLarge << " took " << large.fDraw << " s";
    }
}

} // namespace large_deck_test
