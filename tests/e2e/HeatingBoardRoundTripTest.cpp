// The heating slide's board and the laboratory slide's lamp, saved and opened again: the
// burner's flame and the lamp's flame come back attached to the tops of their burner and wick,
// found again by id, the holder, hose clamp, drop and pointed tube with their kinds, and saving
// the reopened deck again gives the same bytes.
#include <gtest/gtest.h>

#include "chemistry/apparatus/CPClipIF.h"
#include "chemistry/apparatus/CPFlameIF.h"
#include "chemistry/apparatus/CPLampIF.h"
#include "chemistry/apparatus/CPPrickIF.h"
#include "samples/SampleDeckApparatus.h"
#include "samples/SampleDeckHeating.h"
#include "tests/e2e/E2eBoardSlide.h"

namespace heating_board_round_trip_test {

class HeatingBoardRoundTrip : public e2e::BoardSlideTest {
protected:
    // The flame stands with its foot on the lamp's connection point, attached to that lamp.
    static void ExpectOnTheWick(CCPFlameIF* pFlame, CCPLampIF* pLamp)
    {
        ASSERT_NE(pFlame, nullptr);
        ASSERT_NE(pLamp, nullptr);
        EXPECT_TRUE(pFlame->IsAttached());
        EXPECT_EQ(pFlame->GetAttachedPoint(), pLamp->GetHandle());
        EXPECT_EQ(pFlame->GetAttachedPointId(), pLamp->GetHandle()->GetObjectId());
        POINT ptFoot;
        pFlame->GetAttachPoint(&ptFoot);
        EXPECT_EQ(ptFoot.x, pLamp->GetFlamePoint().x);
        EXPECT_EQ(ptFoot.y, pLamp->GetFlamePoint().y);
    }
};

TEST_F(HeatingBoardRoundTrip, TheFlamesComeBackOnTheirBurnersAndASecondSaveGivesTheSameBytes)
{
    CQLDoc* pDoc = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenSampleSavedAs(DocPath("heating.lmd"), pDoc));
    CPgCollect* pBoard = e2e::BoardOnSlide(*pDoc, kHeatingSlide);
    ASSERT_NE(pBoard, nullptr);
    EXPECT_EQ(pBoard->GetObjects().size(), static_cast<size_t>(kSampleHeatingElements));
    auto* pBurner = e2e::FindOnBoard<CCPLampIF>(pBoard);
    ASSERT_NE(pBurner, nullptr);
    EXPECT_EQ(pBurner->GetVariant(), CCPLampIF::kBlastBurner);
    std::vector<CCPFlameIF*> flames = e2e::AllOnBoard<CCPFlameIF>(pBoard);
    ASSERT_EQ(flames.size(), 2u);
    EXPECT_EQ(flames[0]->GetVariant(), CCPFlameIF::kBurnerFlame);
    EXPECT_EQ(flames[1]->GetVariant(), CCPFlameIF::kWaterDrop);
    ExpectOnTheWick(flames[0], pBurner);
    EXPECT_FALSE(flames[1]->IsAttached());
    std::vector<CCPClipIF*> clips = e2e::AllOnBoard<CCPClipIF>(pBoard);
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(clips[0]->GetVariant(), CCPClipIF::kTubeHolder);
    EXPECT_EQ(clips[1]->GetVariant(), CCPClipIF::kHoseClamp);
    auto* pTube = e2e::FindOnBoard<CCPPrickIF>(pBoard);
    ASSERT_NE(pTube, nullptr);
    EXPECT_EQ(pTube->GetFrame()[0].x, kSamplePointedTubeFrom.x);
    EXPECT_NE(pTube->GetApparatusFlags() & kCPFlagPlug, 0);

    CPgCollect* pApparatus = e2e::BoardOnSlide(*pDoc, kApparatusSlide);
    ASSERT_NE(pApparatus, nullptr);
    auto* pLamp = e2e::FindOnBoard<CCPLampIF>(pApparatus);
    ASSERT_NE(pLamp, nullptr);
    EXPECT_EQ(pLamp->GetVariant(), CCPLampIF::kAlcoholLamp);
    EXPECT_EQ(pLamp->GetFlamePoint().x, kSampleLabWickTop.x);
    EXPECT_EQ(pLamp->GetFlamePoint().y, kSampleLabWickTop.y);
    ExpectOnTheWick(e2e::FindOnBoard<CCPFlameIF>(pApparatus), pLamp);
    ExpectResavedToTheSameBytes(pDoc, "heating");
}

} // namespace heating_board_round_trip_test
