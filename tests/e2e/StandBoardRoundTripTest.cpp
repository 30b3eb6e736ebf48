// The laboratory slide's iron stand and water trough, saved and opened again: the clamp comes
// back hanging on the stand's rod with its knob on the rod's axis, and saving the reopened deck
// again gives the same bytes.
#include <gtest/gtest.h>

#include "chemistry/apparatus/CPClampIF.h"
#include "chemistry/apparatus/CPFlumeIF.h"
#include "chemistry/apparatus/CPPlatformIF.h"
#include "samples/SampleDeckApparatus.h"
#include "samples/SampleDeckStands.h"
#include "tests/e2e/E2eBoardSlide.h"

namespace stand_board_round_trip_test {

class StandBoardRoundTrip : public e2e::BoardSlideTest {};

TEST_F(StandBoardRoundTrip, TheClampComesBackOnTheRodAndASecondSaveGivesTheSameBytes)
{
    CQLDoc* pDoc = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenSampleSavedAs(DocPath("stands.lmd"), pDoc));
    CPgCollect* pBoard = e2e::BoardOnSlide(*pDoc, kApparatusSlide);
    ASSERT_NE(pBoard, nullptr);
    auto* pStand = e2e::FindOnBoard<CCPPlatformIF>(pBoard);
    auto* pClamp = e2e::FindOnBoard<CCPClampIF>(pBoard);
    auto* pTrough = e2e::FindOnBoard<CCPFlumeIF>(pBoard);
    ASSERT_NE(pStand, nullptr);
    ASSERT_NE(pClamp, nullptr);
    ASSERT_NE(pTrough, nullptr);
    EXPECT_EQ(pTrough->GetFrame()[0].x, kSampleTroughPlace.left);
    EXPECT_EQ(pTrough->GetFrame()[2].y, kSampleTroughPlace.bottom);
    EXPECT_EQ(pClamp->GetVariant(), CCPClampIF::kClamp);
    ASSERT_TRUE(pClamp->IsAttached());
    EXPECT_EQ(pClamp->GetAttachedPoint(), pStand->GetHandle());
    EXPECT_EQ(pClamp->GetKnobCentre().x, pStand->GetRodTop().x);
    ExpectResavedToTheSameBytes(pDoc, "stands");
}

} // namespace stand_board_round_trip_test
