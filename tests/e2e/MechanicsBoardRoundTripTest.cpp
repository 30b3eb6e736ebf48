// The mechanics slide's board, saved and opened again: the floor, the wall, the cart with its
// sized wheels and hubs, the ball, the sun and the U-tube with its two liquids come back as they were drawn, and saving the
// reopened deck again gives the same bytes.
#include <gtest/gtest.h>

#include "physics/GPBallIF.h"
#include "physics/GPCarIF.h"
#include "physics/GPDialPlateIF.h"
#include "physics/GPUTubeIF.h"
#include "physics/GPWallIF.h"
#include "samples/SampleDeckFields.h"
#include "samples/SampleDeckMechanics.h"
#include "tests/e2e/E2eBoardSlide.h"

namespace mechanics_board_round_trip_test {

class MechanicsBoardRoundTrip : public e2e::BoardSlideTest {};

TEST_F(MechanicsBoardRoundTrip, TheApparatusComeBackAsDrawnAndASecondSaveGivesTheSameBytes)
{
    CQLDoc* pDoc = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenSampleSavedAs(DocPath("mechanics.lmd"), pDoc));
    CPgCollect* pBoard = e2e::BoardOnSlide(*pDoc, kMechanicsSlide);
    ASSERT_NE(pBoard, nullptr);
    ASSERT_EQ(pBoard->GetObjects().size(), static_cast<size_t>(kSampleMechanicsElements));
    auto* pFloor = dynamic_cast<CGPWallIF*>(pBoard->GetObjects()[0]->GetImpl());
    auto* pWall = dynamic_cast<CGPWallIF*>(pBoard->GetObjects()[1]->GetImpl());
    auto* pCart = e2e::FindOnBoard<CGPCarIF>(pBoard);
    ASSERT_NE(pFloor, nullptr);
    ASSERT_NE(pWall, nullptr);
    ASSERT_NE(pCart, nullptr);
    EXPECT_EQ(pFloor->GetEnd().x, kSampleFloorTo.x);
    EXPECT_EQ(pWall->GetEnd().y, kSampleWallTo.y);
    EXPECT_EQ(pCart->GetCorners()[2].x, kSampleCartTo.x);
    EXPECT_EQ(pCart->GetWheelRadius(), kSampleWheelRadius);
    EXPECT_EQ(pCart->GetCarFlags(), kGPCarHubs);
    int nSuns = 0;
    for (CPgBase* pHandle : pBoard->GetObjects()) {
        if (auto* pBall = dynamic_cast<CGPBallIF*>(pHandle->GetImpl()))
            nSuns += pBall->GetVariant() == kGPBallVariantSun ? 1 : 0;
    }
    EXPECT_EQ(nSuns, 1);
    auto* pTube = e2e::FindOnBoard<CGPUTubeIF>(pBoard);
    ASSERT_NE(pTube, nullptr);
    EXPECT_EQ(pTube->GetParam()->variant, kGPUTubeSideTubes);
    EXPECT_EQ(pTube->GetParam()->segmentCount, 2);
    EXPECT_EQ(pTube->GetParam()->surfaceType, kMeniscusConvex);
    EXPECT_NE(pTube->GetLiquidFills()[0].crColor, pTube->GetLiquidFills()[1].crColor);

    auto* pWave = e2e::FindOnBoard<CGPDialPlateIF>(pBoard);
    ASSERT_NE(pWave, nullptr);
    EXPECT_EQ(pWave->GetRecord()->byKind, kDialKindWave);
    EXPECT_EQ(pWave->GetRecord()->nStartAngle, kSampleWaveStart);
    EXPECT_EQ(pWave->GetRecord()->nEndAngle, kSampleWaveEnd);

    ExpectResavedToTheSameBytes(pDoc, "mechanics");
}

} // namespace mechanics_board_round_trip_test
