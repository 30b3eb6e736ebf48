// The laboratory apparatus slide's board, saved and opened again: the spoon, both dishes and
// the drying tube come back on their frames with their kinds, flags and fills, and saving the
// reopened deck again gives the same bytes.
#include <gtest/gtest.h>

#include "chemistry/apparatus/CPBurnSpoonIF.h"
#include "chemistry/apparatus/CPDishIF.h"
#include "chemistry/apparatus/CPDrytubeIF.h"
#include "samples/SampleDeckApparatus.h"
#include "samples/SampleDeckStands.h"
#include "tests/e2e/E2eBoardSlide.h"

namespace apparatus_board_round_trip_test {

class ApparatusBoardRoundTrip : public e2e::BoardSlideTest {};

TEST_F(ApparatusBoardRoundTrip, TheApparatusComeBackOnTheirFramesAndASecondSaveGivesTheSameBytes)
{
    CQLDoc* pDoc = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenSampleSavedAs(DocPath("apparatus.lmd"), pDoc));
    CPgCollect* pBoard = e2e::BoardOnSlide(*pDoc, kApparatusSlide);
    ASSERT_NE(pBoard, nullptr);
    EXPECT_EQ(pBoard->GetObjects().size(), static_cast<size_t>(kSampleApparatusElements + kSampleTroughElements + kSampleLabStandElements));
    auto* pSpoon = e2e::FindOnBoard<CCPBurnSpoonIF>(pBoard);
    auto* pTube = e2e::FindOnBoard<CCPDrytubeIF>(pBoard);
    ASSERT_NE(pSpoon, nullptr);
    ASSERT_NE(pTube, nullptr);
    EXPECT_EQ(pSpoon->GetRotation(), kSampleSpoonRotation);
    EXPECT_EQ(pTube->GetFrame()[0].x, kSampleDryingTubeFrom.x);
    EXPECT_EQ(pTube->GetFrame()[2].y, kSampleDryingTubeTo.y);
    EXPECT_EQ(pTube->GetApparatusFlags() & (kCPFlagLiquid | kCPFlagStopper), kCPFlagLiquid | kCPFlagStopper);
    EXPECT_EQ(pTube->GetDesiccantFill().nValue, 294u);
    int nDishes = 0;
    int nGlasses = 0;
    for (CPgBase* pElement : pBoard->GetObjects()) {
        if (auto* pDish = dynamic_cast<CCPDishIF*>(pElement->GetImpl())) {
            nDishes += pDish->GetVariant() == CCPDishIF::kEvaporatingDish ? 1 : 0;
            nGlasses += pDish->GetVariant() == CCPDishIF::kWatchGlass ? 1 : 0;
            EXPECT_EQ(pDish->GetBackgroundFill().nType, kFillSolid);
        }
    }
    EXPECT_EQ(nDishes, 1);
    EXPECT_EQ(nGlasses, 1);
    ExpectResavedToTheSameBytes(pDoc, "apparatus");
}

} // namespace apparatus_board_round_trip_test
