// The 3-D graph slide, saved and opened again: the graph keeps its frame, its coordinate system
// and its surface, a second save gives the same bytes, and the show plays the slide as the
// renderer draws it.
#include <gtest/gtest.h>

#include "graph3d/Coordinate3D.h"
#include "graph3d/GPGraphic3DIF.h"
#include "graph3d/Graphic3D.h"
#include "samples/SampleDeckGraph3D.h"
#include "slides/RichTextObj.h"
#include "tests/e2e/E2eBoardSlide.h"

namespace graph3d_round_trip_test {

// Two scenarios share one slide of the sample deck. The first finds the graph in the reopened
// document with GraphOnSlide and reads its object model before the deck is saved once more; the
// second leaves the model alone and compares two pictures pixel by pixel. Both wrap the fixture's
// helpers in ASSERT_NO_FATAL_FAILURE, because a fatal failure inside a helper returns only from
// that helper.
class Graph3DRoundTrip : public e2e::BoardSlideTest {};

// Null stands for a missing slides container, page or graph alike, so the caller needs one check;
// of several graphs the first in page order is taken.
CGPGraphic3DIF* GraphOnSlide(CQLDoc& doc, int nSlide)
{
    auto* pSlides = dynamic_cast<CRichTextObj*>(doc.GetPageContainer(kPageKindSlides));
    CPageInfo* pPage = pSlides != nullptr ? pSlides->GetPage(nSlide) : nullptr;
    if (pPage == nullptr)
        return nullptr;
    for (CDrawableObj* pObject : pPage->GetObjects()) {
        if (auto* pGraph = dynamic_cast<CGPGraphic3DIF*>(pObject))
            return pGraph;
    }
    return nullptr;
}

TEST_F(Graph3DRoundTrip, TheGraphComesBackWithItsSurfaceAndASecondSaveGivesTheSameBytes)
{
    CQLDoc* pDoc = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenSampleSavedAs(DocPath("graph3d.lmd"), pDoc));
    CGPGraphic3DIF* pGraph = GraphOnSlide(*pDoc, kGraph3DSlide);
    ASSERT_NE(pGraph, nullptr);
    const RECT& rc = pGraph->GetBoundsRect();
    EXPECT_EQ(rc.left, kSampleGraph3DFrame.left);
    EXPECT_EQ(rc.bottom, kSampleGraph3DFrame.bottom);
    // Fatal, because GetAt(0) below needs a surface to be there.
    ASSERT_EQ(pGraph->GetCoordinate()->GetCount(), 1);
    CGraphic3D* pSurface = pGraph->GetCoordinate()->GetAt(0);
    EXPECT_EQ(pSurface->GetDefinition().strZ, CString(u"sin(x)*cos(y)"));
    EXPECT_EQ(pSurface->GetFillMode(), kSurfaceFillRamp);
    EXPECT_EQ(pGraph->GetCoordinate()->GetFrameRect().right, kSampleGraph3DFrame.right);
    ExpectResavedToTheSameBytes(pDoc, "graph3d");
}

TEST_F(Graph3DRoundTrip, TheShowPlaysTheGraphSlideAsTheRendererDrawsIt)
{
    e2e::ShowFrames frames;
    ASSERT_NO_FATAL_FAILURE(PlayShowOfSlide(kGraph3DSlide, e2e::ShowPictures::LastAndStill, frames));
    const CImageData& last = frames.last;
    const CImageData& still = frames.still;
    int nOff = 0;
    int nViolet = 0;
    // Only the area common to both pictures is walked, so GetPixel stays inside each.
    for (int y = 0; y < last.m_nHeight && y < still.m_nHeight; ++y) {
        for (int x = 0; x < last.m_nWidth && x < still.m_nWidth; ++x) {
            const DWORD c = last.GetPixel(x, y);
            nOff += e2e::ChannelDistance(c, still.GetPixel(x, y)) > 2 ? 1 : 0;
            // The ramp's violet: blue well above red, little green.
            const int r = e2e::Channel(c, 16), g = e2e::Channel(c, 8), b = e2e::Channel(c, 0);
            // With r=120, g=30, b=200 a pixel counts, as 120 < 160; with r=170 it does not.
            nViolet += b > 180 && g < 60 && r < b - 40 ? 1 : 0;
        }
    }
    EXPECT_GT(nViolet, 2000) << "the shaded surface shows in the show";
    // Half a percent of the pixels may differ: 640 by 480 would allow 1535.
    EXPECT_LT(nOff, last.m_nWidth * last.m_nHeight / 200) << "the show draws the slide as the renderer does";
}

} // namespace graph3d_round_trip_test
