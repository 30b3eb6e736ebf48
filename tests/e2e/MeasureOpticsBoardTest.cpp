// The measuring instruments of the mechanics slide and the optics of the circuit slide, saved and
// opened again: the caliper reads 23.45 mm on its 20-division vernier beside a ruler and a
// micrometer, the converging lens symbol keeps its centre on its axis, the biconvex lens hangs on
// nothing and the mirror is concave; the show plays both slides as the renderer draws them.
#include <gtest/gtest.h>

#include "physics/GPAoTuTouJingSimpleIF.h"
#include "physics/GPConcaveIF.h"
#include "physics/GPLensIF.h"
#include "physics/GPMicroMeterIF.h"
#include "physics/GPRulerIF.h"
#include "physics/GPVernierCaliperIF.h"
#include "samples/SampleDeckCircuit.h"
#include "samples/SampleDeckMechanics.h"
#include "tests/e2e/E2eBoardSlide.h"

namespace measure_optics_board_test {

class MeasureOpticsBoard : public e2e::BoardSlideTest {
protected:
    // Pixels of the region (in a 640 x 480 picture) that differ between the two pictures by more
    // than a little, and the pixels of it that are dark in the first.
    static void CompareRegion(const CImageData& a, const CImageData& b, RECT rc, int* pDiffering, int* pDark)
    {
        *pDiffering = *pDark = 0;
        for (int y = rc.top; y < rc.bottom && y < a.m_nHeight && y < b.m_nHeight; ++y) {
            for (int x = rc.left; x < rc.right && x < a.m_nWidth && x < b.m_nWidth; ++x) {
                *pDiffering += e2e::ChannelDistance(a.GetPixel(x, y), b.GetPixel(x, y)) > 48 ? 1 : 0;
                *pDark += e2e::ChannelDistance(a.GetPixel(x, y), 0) < 100 ? 1 : 0;
            }
        }
    }
};

TEST_F(MeasureOpticsBoard, TheInstrumentsAndTheOpticsComeBackAsDrawn)
{
    CQLDoc* pDoc = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenSampleSavedAs(DocPath("measure.lmd"), pDoc));
    CPgCollect* pMechanics = e2e::BoardOnSlide(*pDoc, kMechanicsSlide);
    ASSERT_NE(pMechanics, nullptr);
    auto* pCaliper = e2e::FindOnBoard<CGPVernierCaliperIF>(pMechanics);
    ASSERT_NE(pCaliper, nullptr);
    EXPECT_EQ(pCaliper->GetReading(), kSampleCaliperReading);
    EXPECT_EQ(pCaliper->GetWholeMillimetres(), 23);
    EXPECT_EQ(pCaliper->GetDivisions(), kSampleCaliperDivisions);
    auto* pRuler = e2e::FindOnBoard<CGPRulerIF>(pMechanics);
    ASSERT_NE(pRuler, nullptr);
    EXPECT_EQ(pRuler->GetCorners()[0].x, kSampleRulerFrom.x);
    auto* pMicrometer = e2e::FindOnBoard<CGPMicroMeterIF>(pMechanics);
    ASSERT_NE(pMicrometer, nullptr);
    EXPECT_EQ(pMicrometer->GetThimbleDivision(), 34);

    CPgCollect* pCircuit = e2e::BoardOnSlide(*pDoc, kCircuitSlide);
    ASSERT_NE(pCircuit, nullptr);
    auto* pSymbol = e2e::FindOnBoard<CGPAoTuTouJingSimpleIF>(pCircuit);
    ASSERT_NE(pSymbol, nullptr);
    EXPECT_EQ(pSymbol->GetVariant(), CGPAoTuTouJingSimpleIF::kVariantConvex);
    const CGPAoTuTouJingSimpleIF::Lines lines = CGPAoTuTouJingSimpleIF::GetLines(pSymbol->GetCorners(), pSymbol->GetCentre());
    EXPECT_EQ(lines.a1.y, pSymbol->GetCentre().y);
    EXPECT_EQ(pSymbol->GetCentre().y, (kSampleLensSymbolFrom.y + kSampleLensSymbolTo.y) / 2);
    auto* pLens = e2e::FindOnBoard<CGPConcaveTuIF>(pCircuit);
    ASSERT_NE(pLens, nullptr);
    EXPECT_FALSE(pLens->IsAttached());
    auto* pMirror = e2e::FindOnBoard<CGPConcaveIF>(pCircuit);
    ASSERT_NE(pMirror, nullptr);
    EXPECT_EQ(pMirror->GetVariant(), CGPConcaveIF::kVariantConcave);
    pDoc->OnCloseDocument();
}

TEST_F(MeasureOpticsBoard, TheShowPlaysTheInstrumentsAndTheOpticsAsTheyAreDrawn)
{
    // The mechanics slide's show first: its instruments are on its last frame.
    e2e::ShowFrames mechanics;
    ASSERT_NO_FATAL_FAILURE(PlayShowOfSlide(kMechanicsSlide, e2e::ShowPictures::FirstAndLast, mechanics));
    int nDiffering = 0;
    int nDark = 0;
    // The ruler below the floor and the caliper above it.
    CompareRegion(mechanics.last, mechanics.last, RECT{80, 430, 320, 465}, &nDiffering, &nDark);
    EXPECT_GT(nDark, 300);
    CompareRegion(mechanics.last, mechanics.last, RECT{200, 160, 340, 230}, &nDiffering, &nDark);
    EXPECT_GT(nDark, 200);

    std::filesystem::remove_all(OutFolder() + "/show");
    e2e::ShowFrames frames;
    ASSERT_NO_FATAL_FAILURE(PlayShowOfSlide(kCircuitSlide, e2e::ShowPictures::LastAndStill, frames));
    // The optics' row at the lower right, in 640 x 480 pixels.
    CompareRegion(frames.last, frames.still, RECT{380, 390, 600, 470}, &nDiffering, &nDark);
    EXPECT_GT(nDark, 200);
    EXPECT_LT(nDiffering, nDark / 10);
}

} // namespace measure_optics_board_test
