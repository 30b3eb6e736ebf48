// Decks built to be hostile, with valid records in counts and depths no lesson reaches: each is
// made by the program's own classes and saved, then rendered and played by the program within
// bounds of processor time and memory, in whichever build runs the scenarios. Each case of the
// decks' table has its scenario here, which renders and plays it and checks what it is about.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <string>
#include <vector>

#include "app/QLDoc.h"
#include "formula/Equation.h"
#include "framework/DocPageContainer.h"
#include "framework/ObjectNesting.h"
#include "graph3d/Coordinate3D.h"
#include "graph3d/GPGraphic3DIF.h"
#include "graph3d/Graphic3D.h"
#include "program/HeadlessRender.h"
#include "slides/PageInfo.h"
#include "slides/RichTextObj.h"
#include "tests/e2e/E2eRenderApp.h"
#include "tests/e2e/hostile/HostileDecks.h"
#include "text/ObjectEmbedding.h"
#include "text/XTextRectObj.h"

namespace hostile_deck_test {

// Far above what a healthy one-slide deck costs even in the sanitizer build, far below what
// the hostile decks cost before their bounds.
constexpr double kMostProcessorSeconds = 60;
constexpr long kMostResidentKb = 1024L * 1024;

constexpr const char* kSize = "320x240";
constexpr int kWidth = 320;
constexpr int kHeight = 240;

void ExpectWithinBounds(const e2e::ChildResult& run)
{
    EXPECT_EQ(run.nExitCode, 0) << run.strErr;
    EXPECT_LT(run.dProcessorSeconds, kMostProcessorSeconds);
    EXPECT_LT(run.nMostResidentKb, kMostResidentKb);
}

class HostileDeck : public e2e::RenderAppTest {
protected:
    std::string WriteCase(const char* pszName)
    {
        const HostileDeckCase* pCase = FindHostileDeckCase(pszName);
        EXPECT_NE(pCase, nullptr);
        const std::string strPath = DocPath((std::string(pszName) + ".lmd").c_str());
        EXPECT_TRUE(pCase != nullptr && WriteHostileDeck(*pCase, strPath));
        return strPath;
    }
    // The deck rendered and its slide played, each within the bounds; answers the rendered
    // slide's PNG bytes, and the render's processor time in *pProcessorSeconds.
    std::vector<BYTE> RenderAndPlay(const std::string& strDeck, const char* pszName, double* pProcessorSeconds = nullptr)
    {
        const std::string strOut = OutFolder() + "/" + pszName;
        const e2e::ChildResult render = e2e::RunProgram({"--render", "--size", kSize, "--out", strOut, strDeck});
        ExpectWithinBounds(render);
        ExpectWithinBounds(e2e::RunProgram({"--show", "--slides", "1", "--size", kSize, "--out", strOut + "/show", strDeck}));
        if (pProcessorSeconds != nullptr)
            *pProcessorSeconds = render.dProcessorSeconds;
        return e2e::ReadBytes(strOut + "/" + pszName + "-1.png");
    }
};

template <class T>
std::vector<T*> ObjectsOnFirstSlide(CQLDoc& doc)
{
    std::vector<T*> found;
    auto* pSlides = dynamic_cast<CRichTextObj*>(doc.GetPageContainer(kPageKindSlides));
    CPageInfo* pPage = pSlides != nullptr ? pSlides->GetPage(0) : nullptr;
    for (CDrawableObj* pObject : pPage != nullptr ? pPage->GetObjects() : std::vector<CDrawableObj*>{})
        if (auto* pFound = dynamic_cast<T*>(pObject))
            found.push_back(pFound);
    return found;
}

double ProcessorSecondsSoFar()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec) + double(usage.ru_utime.tv_usec) / 1e6 + double(usage.ru_stime.tv_sec) +
           double(usage.ru_stime.tv_usec) / 1e6;
}

TEST_F(HostileDeck, TheDeepestFormulaADocumentHoldsRendersPlaysAndComesBackWhole)
{
    const std::string strDeck = WriteCase("DeepestFormula");
    EXPECT_FALSE(RenderAndPlay(strDeck, "DeepestFormula").empty());
    CQLDoc* pDoc = OpenRenderDocument(*m_pApp, strDeck);
    ASSERT_NE(pDoc, nullptr);
    CEquation* pOuter = nullptr;
    CTextEditObj* pText = nullptr;
    for (CXTextRectObj* pFrame : ObjectsOnFirstSlide<CXTextRectObj>(*pDoc)) {
        CTextEditObj* pInner = pFrame->GetInnerText();
        for (int i = 0; pInner != nullptr && i < pInner->GetLength() && pOuter == nullptr; ++i)
            if ((pOuter = dynamic_cast<CEquation*>(pInner->GetObjectAt(i))) != nullptr)
                pText = pInner;
    }
    ASSERT_NE(pOuter, nullptr);
    EXPECT_EQ(EmbeddingLevelOf(pText) + EmbeddedDepthOf(pOuter, 10000), kMostObjectNesting);
    pDoc->OnCloseDocument();
}

// Opening the deck of 40 surfaces samples none of them, and its slide draws as it did when every
// surface was sampled as it was read.
TEST_F(HostileDeck, ManySurfacesOpenUnsampledAndDrawAsWhenSampledOnReading)
{
    const std::string strDeck = WriteCase("ManySurfaces");
    const double dBeforeOpen = ProcessorSecondsSoFar();
    CQLDoc* pDoc = OpenRenderDocument(*m_pApp, strDeck);
    const double dOpen = ProcessorSecondsSoFar() - dBeforeOpen;
    ASSERT_NE(pDoc, nullptr);
    std::vector<CGPGraphic3DIF*> arrGraphs = ObjectsOnFirstSlide<CGPGraphic3DIF>(*pDoc);
    ASSERT_EQ(arrGraphs.size(), 1u);
    CCoordinate3D* pCoordinate = arrGraphs[0]->GetCoordinate();
    ASSERT_EQ(pCoordinate->GetCount(), kHostileSurfaceCount);
    for (int i = 0; i < pCoordinate->GetCount(); ++i) {
        EXPECT_TRUE(pCoordinate->GetAt(i)->IsSamplingDeferred()) << i;
        EXPECT_FALSE(pCoordinate->GetAt(i)->IsGridAllocated()) << i;
    }
    pDoc->OnCloseDocument();
    // The program draws the slide sampling each surface as it comes to it.
    double dRender = 0;
    const std::vector<BYTE> lazy = RenderAndPlay(strDeck, "ManySurfaces", &dRender);
    ASSERT_FALSE(lazy.empty());
    EXPECT_LT(dOpen, dRender / 4) << "opening costs a small part of what sampling the surfaces does";

    // Sampled where a read surface stood, then placed in the frame: the reading of before.
    pDoc = OpenRenderDocument(*m_pApp, strDeck);
    ASSERT_NE(pDoc, nullptr);
    pCoordinate = ObjectsOnFirstSlide<CGPGraphic3DIF>(*pDoc).at(0)->GetCoordinate();
    for (int i = 0; i < pCoordinate->GetCount(); ++i) {
        CGraphic3D* pSurface = pCoordinate->GetAt(i);
        CString strMessage;
        pSurface->AllocateGrid();
        const RECT& rc = kCoordLoadClip;
        (void)pSurface->Compute(pSurface->GetDefinition(), rc.left, rc.top, rc.right, rc.bottom, rc.left, rc.top,
                                &strMessage);
    }
    pCoordinate->SetFrameRect(pCoordinate->GetFrameRect());
    EXPECT_EQ(e2e::RenderSlidePng(*pDoc, 0, kWidth, kHeight), lazy);
    pDoc->OnCloseDocument();
}

} // namespace hostile_deck_test
