// The reagents slide's board saved and opened again: every vessel comes back as its own class,
// the three on the rotated-frame base by their class ids, with its level and the turned
// bottle's angle, and saving the reopened deck again gives the same bytes; the show plays the
// slide; and the reagent bottle's command with a click puts a bottle of the default size there.
#include <gtest/gtest.h>

#include "chemistry/apparatus/CPContainerIF.h"
#include "chemistry/apparatus/CPFillerIF.h"
#include "chemistry/apparatus/CPPrickFillerIF.h"
#include "chemistry/apparatus/CPRgntBrttIF.h"
#include "chemistry/apparatus/CPScoopIF.h"
#include "chemistry/apparatus/CPShiJiPingIF.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/Input.h"
#include "platform/ui/WinUser.h"
#include "samples/SampleDeckReagents.h"
#include "tests/e2e/E2eBoardSlide.h"
#include "tests/e2e/E2eViewInput.h"
#include "view/QLView.h"

namespace reagents_board_round_trip_test {

constexpr UINT kReagentBottleCommand = 33318;
// Clear of every vessel on the board.
constexpr POINT kFreePlace = {8600, 3100};

class ReagentsBoardRoundTrip : public e2e::BoardSlideTest {
protected:
    void TearDown() override
    {
        LumoraResetInputState();
        CHeadlessHost::Get().Reset();
        BoardSlideTest::TearDown();
    }
};

TEST_F(ReagentsBoardRoundTrip, EveryVesselComesBackAsItsClassAndASecondSaveGivesTheSameBytes)
{
    CQLDoc* pDoc = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenSampleSavedAs(DocPath("reagents.lmd"), pDoc));
    CPgCollect* pBoard = e2e::BoardOnSlide(*pDoc, kReagentsSlide);
    ASSERT_NE(pBoard, nullptr);
    ASSERT_EQ(pBoard->GetObjects().size(), static_cast<size_t>(kSampleReagentsElements));
    auto* pConical = e2e::BoardElementAt<CCPPrickFillerIF>(pBoard, 0);
    auto* pDropper = e2e::BoardElementAt<CCPRgntBrttIF>(pBoard, 1);
    auto* pBottle = e2e::BoardElementAt<CCPShiJiPingIF>(pBoard, 2);
    auto* pSeparating = e2e::BoardElementAt<CCPFillerIF>(pBoard, 3);
    auto* pFlask = e2e::BoardElementAt<CCPContainerIF>(pBoard, 4);
    auto* pSpoon = e2e::BoardElementAt<CCPScoopIF>(pBoard, 5);
    auto* pTurned = e2e::BoardElementAt<CCPShiJiPingIF>(pBoard, 6);
    ASSERT_TRUE(pConical && pDropper && pBottle && pSeparating && pFlask && pSpoon && pTurned);
    EXPECT_EQ(pConical->GetTypeId(), 12991);
    EXPECT_EQ(pConical->GetHandle()->GetClassTypeId(), 17140);
    EXPECT_DOUBLE_EQ(pConical->GetLevelRatio(), 0.3);
    EXPECT_EQ(pDropper->GetBackgroundFill().nType, kFillNone);
    EXPECT_EQ(pBottle->GetFrame()[0].y, kSampleBottleFrom.y);
    EXPECT_NE(pSeparating->GetApparatusFlags() & kCPFlagLiquid, 0);
    EXPECT_NE(pFlask->GetApparatusFlags() & kCPFlagVesselStopper, 0);
    EXPECT_EQ(pTurned->GetRotation(), kSampleTurnedBottleAngle);
    EXPECT_DOUBLE_EQ(pTurned->GetLevelRatio(), 0.5);
    ExpectResavedToTheSameBytes(pDoc, "reagents");
}

// The show comes to the reagents slide and ends on it with the bottles' liquids drawn.
TEST_F(ReagentsBoardRoundTrip, TheShowPlaysTheReagentsSlide)
{
    e2e::ShowFrames frames;
    ASSERT_NO_FATAL_FAILURE(PlayShowOfSlide(kReagentsSlide, e2e::ShowPictures::FirstLastAndStill, frames));
    int nChanged = 0;
    int nPermanganate = 0;
    for (int y = 0; y < frames.last.m_nHeight && y < frames.first.m_nHeight; ++y) {
        for (int x = 0; x < frames.last.m_nWidth && x < frames.first.m_nWidth; ++x) {
            const DWORD c = frames.last.GetPixel(x, y);
            nChanged += frames.first.GetPixel(x, y) != c ? 1 : 0;
            // The turned bottle's liquid, (170, 40, 150).
            nPermanganate += e2e::ChannelDistance(c, 0xAA2896) <= 4 ? 1 : 0;
        }
    }
    EXPECT_GT(nChanged, 0) << "the slide came in";
    EXPECT_GT(nPermanganate, 500) << "the turned bottle holds its liquid on the last frame";
}

TEST_F(ReagentsBoardRoundTrip, TheReagentBottleCommandAndAClickPutADefaultBottleOnTheSlide)
{
    const std::string strDeck = DocPath("Sample.lmd");
    ASSERT_TRUE(WriteSampleDeck(strDeck));
    CQLDoc* pDoc = OpenRenderDocument(*m_pApp, strDeck);
    ASSERT_NE(pDoc, nullptr);
    CQLView* pView = e2e::EditingViewOf(*pDoc);
    ASSERT_NE(pView, nullptr);
    ASSERT_NO_FATAL_FAILURE(e2e::ShowViewOnSlide(*m_pApp, *pDoc, *pView, kReagentsSlide));
    pView->SendMessage(WM_COMMAND, kReagentBottleCommand, 0);
    EXPECT_TRUE(pView->IsCreating(CCPShiJiPingIF::kClassTypeId));
    e2e::ClickInView(*pView, kFreePlace);
    CCPShiJiPingIF* pMade = nullptr;
    auto* pSlides = dynamic_cast<CRichTextObj*>(pDoc->GetPageContainer(kPageKindSlides));
    for (CDrawableObj* pObject : pSlides->GetPage(kReagentsSlide)->GetObjects()) {
        auto* pBoard = dynamic_cast<CPgCollect*>(pObject);
        if (pBoard != nullptr && pBoard != e2e::BoardOnSlide(*pDoc, kReagentsSlide))
            pMade = e2e::FindOnBoard<CCPShiJiPingIF>(pBoard);
    }
    ASSERT_NE(pMade, nullptr);
    EXPECT_NEAR(pMade->GetFrame()[0].x, kFreePlace.x, 20);
    EXPECT_EQ(pMade->GetFrame()[1].x - pMade->GetFrame()[0].x, 806) << "20 mm";
    EXPECT_EQ(pMade->GetFrame()[3].y - pMade->GetFrame()[0].y, 1209) << "30 mm";
    EXPECT_EQ(pMade->GetHandle()->GetClassTypeId(), CCPShiJiPingIF::kClassTypeId);
}

// Each command of the six arms the creation tool with the class id its element is stored by.
TEST_F(ReagentsBoardRoundTrip, EachVesselsCommandArmsTheClassItsElementIsStoredBy)
{
    const std::string strDeck = DocPath("Sample.lmd");
    ASSERT_TRUE(WriteSampleDeck(strDeck));
    CQLDoc* pDoc = OpenRenderDocument(*m_pApp, strDeck);
    ASSERT_NE(pDoc, nullptr);
    CQLView* pView = e2e::EditingViewOf(*pDoc);
    ASSERT_NE(pView, nullptr);
    ASSERT_NO_FATAL_FAILURE(e2e::ShowViewOnSlide(*m_pApp, *pDoc, *pView, kReagentsSlide));
    struct CommandCase {
        UINT nCommand;
        WORD wClass;
    };
    static const CommandCase kCases[] = {
        {33322, CCPPrickFillerIF::kClassTypeId}, {33319, CCPRgntBrttIF::kClassTypeId},
        {33318, CCPShiJiPingIF::kClassTypeId},   {33289, CCPFillerIF::kTypeId},
        {33316, CCPContainerIF::kTypeId},        {33251, CCPScoopIF::kTypeId},
    };
    for (const CommandCase& c : kCases) {
        SCOPED_TRACE(c.nCommand);
        pView->SendMessage(WM_COMMAND, c.nCommand, 0);
        EXPECT_TRUE(pView->IsCreating(c.wClass));
    }
}

} // namespace reagents_board_round_trip_test
