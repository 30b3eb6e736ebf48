// The function graphs slide's board, saved and opened again: every curve comes back recompiled
// with its path, the dots stand where y = 3 crosses the parabola, and saving the reopened deck
// again gives the same bytes; its labels keep their scripts; the show plays the slide and ends on it as it renders.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Pg/curves/PgAgCrossDotIF.h"
#include "Pg/curves/PgAgGeneralIF.h"
#include "Pg/curves/PgAgMarkIF.h"
#include "Pg/curves/PgAgMultiLineIF.h"
#include "Pg/curves/PgAgParamEquationIF.h"
#include "Pg/curves/PgAgPolarIF.h"
#include "samples/SampleDeckFunctionGraphs.h"
#include "tests/e2e/E2eBoardSlide.h"

namespace function_graphs_round_trip_test {

class FunctionGraphsRoundTrip : public e2e::BoardSlideTest {};

TEST_F(FunctionGraphsRoundTrip, TheCurvesComeBackRecompiledAndASecondSaveGivesTheSameBytes)
{
    CQLDoc* pDoc = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenSampleSavedAs(DocPath("graphs.lmd"), pDoc));
    CPgCollect* pBoard = e2e::BoardOnSlide(*pDoc, kFunctionGraphsSlide);
    ASSERT_NE(pBoard, nullptr);
    int nCurves = 0;
    CPgAgCrossDotIF* pDots = nullptr;
    CString strLabels;
    for (CPgBase* pElement : pBoard->GetObjects()) {
        CPgInterface* pImpl = pElement->GetImpl();
        if (auto* pLabel = dynamic_cast<CPgAgMarkIF*>(pImpl)) {
            const MarkLabelRecord& r = pLabel->GetLabel();
            strLabels += CString(r.szText) + u"^" + CString(r.szSuperscript) + u"_" + CString(r.szSubscript) + u";";
        }
        if (auto* pGeneral = dynamic_cast<CPgAgGeneralIF*>(pImpl)) {
            EXPECT_TRUE(pGeneral->Formula().IsCompiled());
        }
        if (auto* pFound = dynamic_cast<CPgAgCrossDotIF*>(pImpl))
            pDots = pFound;
        if (dynamic_cast<CPgAgIFBase*>(pImpl) == nullptr || dynamic_cast<CPgAgMultiLineIF*>(pImpl) != nullptr)
            continue;
        ++nCurves;
        EXPECT_GT(pImpl->GetPathCount(), 1) << pImpl->GetTypeId();
    }
    EXPECT_EQ(nCurves, 8);
    EXPECT_TRUE(strLabels == CString(u"y = x^3_;a^_n;")) << Utf16ToUtf8(strLabels);
    EXPECT_EQ(pBoard->Settings().byLabelFormat >> 4, 1) << "one decimal place";
    EXPECT_NE(pBoard->Settings().byLabelFormat & 0x04, 0) << "X labels above the axis";
    ASSERT_NE(pDots, nullptr);
    ASSERT_EQ(pDots->GetDotCount(), 2);
    // The dots keep document positions; read back in axis units at the current view.
    pBoard->UpdateMapping();
    for (int i = 0; i < 2; ++i) {
        const DPOINT at = pBoard->DocToAxis(pDots->GetDotPos(i));
        // Crossings are found on whole device pixels.
        const double dPixels = pBoard->DeviceLengthXToAxis(2);
        EXPECT_NEAR(std::fabs(at.x), std::sqrt(3.0), dPixels);
        EXPECT_NEAR(at.y, 3.0, dPixels);
    }

    ExpectResavedToTheSameBytes(pDoc, "graphs");
}

TEST_F(FunctionGraphsRoundTrip, TheShowPlaysTheFunctionGraphsSlide)
{
    e2e::ShowFrames frames;
    ASSERT_NO_FATAL_FAILURE(PlayShowOfSlide(kFunctionGraphsSlide, e2e::ShowPictures::LastAndStill, frames));
    const CImageData& last = frames.last;
    const CImageData& still = frames.still;
    int nOff = 0;
    int nCurvePixels = 0;
    for (int y = 0; y < last.m_nHeight && y < still.m_nHeight; ++y) {
        for (int x = 0; x < last.m_nWidth && x < still.m_nWidth; ++x) {
            const DWORD c = last.GetPixel(x, y);
            const DWORD s = still.GetPixel(x, y);
            nOff += e2e::ChannelDistance(c, s) > 2 ? 1 : 0;
            // The teal Lissajous figure and the magenta rose are the slide's own colours.
            const int r = e2e::Channel(c, 16), g = e2e::Channel(c, 8), b = e2e::Channel(c, 0);
            nCurvePixels += (r < 60 && g > 90 && b > 120) || (r > 180 && g < 60 && b > 100) ? 1 : 0;
        }
    }
    // The curves are sampled per device-pixel column of each zoom, and the show's zoom rounds
    // the page a pixel larger: a few curve pixels may stand one column apart.
    EXPECT_LT(nOff, 200) << "the last frame is the slide as it renders";
    EXPECT_GT(nCurvePixels, 50) << "the curves are drawn";
}

} // namespace function_graphs_round_trip_test
