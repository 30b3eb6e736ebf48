// The ellipses slide's board, saved and opened again: the dashed, sector and arc ellipses, the
// ellipse on two points and the source's copies and images come back in their kinds, modes and
// places, and saving the reopened deck again gives the same bytes; the show plays the slide.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "Pg/curves/PgEllipseBy2PtIF.h"
#include "Pg/curves/PgEllipseByRatioIF.h"
#include "Pg/curves/PgEllipseIF.h"
#include "Pg/curves/PgEllipseMirrorIF.h"
#include "Pg/curves/PgEllipseRotateBySelPtIF.h"
#include "samples/SampleDeckEllipses.h"
#include "tests/e2e/E2eBoardSlide.h"

namespace ellipse_board_round_trip_test {

class EllipseBoardRoundTrip : public e2e::BoardSlideTest {
protected:
    // Only the elements of that very kind, not those of kinds derived from it.
    template <class T>
    static std::vector<T*> All(CPgCollect* pBoard)
    {
        std::vector<T*> found;
        for (CPgBase* pElement : pBoard->GetObjects()) {
            if (auto* p = dynamic_cast<T*>(pElement->GetImpl()); p != nullptr && p->GetTypeId() == T::kTypeId)
                found.push_back(p);
        }
        return found;
    }
};

TEST_F(EllipseBoardRoundTrip, TheEllipsesComeBackAndASecondSaveGivesTheSameBytes)
{
    CQLDoc* pDoc = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenSampleSavedAs(DocPath("ellipses.lmd"), pDoc));
    CPgCollect* pBoard = e2e::BoardOnSlide(*pDoc, kEllipsesSlide);
    ASSERT_NE(pBoard, nullptr);
    ASSERT_EQ(pBoard->GetObjects().size(), static_cast<size_t>(kSampleEllipseElements));
    const std::vector<CPgEllipseIF*> free = All<CPgEllipseIF>(pBoard);
    ASSERT_EQ(free.size(), 4u) << "dashed, sector, arc and the source";
    struct Expected {
        RECT rcFrame;
        short nArcMode;
    };
    static const Expected kFree[] = {{kSampleDashedEllipse, kPgArcFull}, {kSampleEllipseSector, kPgArcSector},
                                     {kSampleEllipseArc, kPgArcOnly}, {kSampleEllipseSource, kPgArcFull}};
    for (size_t i = 0; i < std::size(kFree); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(EqualRect(&free[i]->ShapeRect(), &kFree[i].rcFrame));
        EXPECT_EQ(free[i]->GetArcMode(), kFree[i].nArcMode);
    }
    // The dashed ellipse's first split point stands on its left vertex: the lower half is dashed.
    const POINT ptSplit = PgPointOf(free[0]->GetSplitPoint(0))->Pos();
    EXPECT_NEAR(ptSplit.x, kSampleDashedEllipse.left, 1);
    EXPECT_EQ(free[0]->GetSecondLineStyle()->byDashType, kPgEllipseSecondDash);
    ASSERT_EQ(All<CPgEllipseBy2PtIF>(pBoard).size(), 1u);
    EXPECT_GT(All<CPgEllipseBy2PtIF>(pBoard).front()->GetRotation(), 18000) << "rising to the right";
    const std::vector<CPgEllipseByRatioIF*> copies = All<CPgEllipseByRatioIF>(pBoard);
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[0]->GetMode(), 1);
    EXPECT_DOUBLE_EQ(copies[1]->GetRatio(), 0.6);
    ASSERT_EQ(All<CPgEllipseMirrorIF>(pBoard).size(), 1u);
    const RECT& rcImage = All<CPgEllipseMirrorIF>(pBoard).front()->ShapeRect();
    EXPECT_NEAR(rcImage.right, 2 * kSampleEllipseMirrorEnds[0].x - kSampleEllipseSource.left, 1);
    ASSERT_EQ(All<CPgEllipseRotateBySelPtIF>(pBoard).size(), 1u);
    EXPECT_NEAR(All<CPgEllipseRotateBySelPtIF>(pBoard).front()->GetRotation(), 36000 - 4000, 1);

    ExpectResavedToTheSameBytes(pDoc, "ellipses");
}

// The show plays the ellipses slide: it comes in over several frames and ends on the slide as
// it renders, the sector's fill in its upper half.
TEST_F(EllipseBoardRoundTrip, TheShowPlaysTheEllipsesSlide)
{
    e2e::ShowFrames frames;
    ASSERT_NO_FATAL_FAILURE(PlayShowOfSlide(kEllipsesSlide, e2e::ShowPictures::FirstLastAndStill, frames));
    const CImageData& first = frames.first;
    const CImageData& last = frames.last;
    const CImageData& still = frames.still;
    int nChanged = 0;
    int nSectorFill = 0;
    for (int y = 0; y < last.m_nHeight && y < still.m_nHeight; ++y) {
        for (int x = 0; x < last.m_nWidth && x < still.m_nWidth; ++x) {
            const DWORD c = last.GetPixel(x, y);
            nChanged += first.GetPixel(x, y) != c ? 1 : 0;
            // The sector's fill, (248, 216, 160).
            nSectorFill += std::abs(e2e::Channel(c, 16) - 248) <= 4 && std::abs(e2e::Channel(c, 8) - 216) <= 4 &&
                                   std::abs(e2e::Channel(c, 0) - 160) <= 4
                               ? 1
                               : 0;
        }
    }
    EXPECT_GT(nChanged, 0) << "the slide came in";
    EXPECT_GT(nSectorFill, 200) << "the sector is filled on the last frame";
}

} // namespace ellipse_board_round_trip_test
