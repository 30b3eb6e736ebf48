// The titration slide's board saved and opened again, and the tubes' and burettes' insert
// commands as a person uses them: the bent tube comes back with its ends fastened to the two
// points, found again by id, and follows them; the condenser stands on its ring; a second save
// gives the same bytes; a command and a click put a burette or a tube of the default size there.
#include <gtest/gtest.h>

#include "Pg/board/PgPointIF.h"
#include "chemistry/apparatus/CPALAndACIF.h"
#include "chemistry/apparatus/CPBuretteIF.h"
#include "chemistry/apparatus/CPClampIF.h"
#include "chemistry/apparatus/CPCooltubeIF.h"
#include "chemistry/apparatus/CPCurveDTubeIF.h"
#include "chemistry/apparatus/CPCurveTubeIF.h"
#include "chemistry/apparatus/CPSingleTubeIF.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/Input.h"
#include "samples/SampleDeck.h"
#include "samples/SampleDeckTitration.h"
#include "tests/e2e/E2eBoardSlide.h"
#include "tests/e2e/E2eRenderApp.h"
#include "tests/e2e/E2eSupport.h"
#include "tests/e2e/E2eViewInput.h"
#include "view/QLView.h"

namespace titration_board_test {

// Ids sent to the view as WM_COMMAND; the test checks through IsCreating which type each of them
// starts.
constexpr UINT kAcidBuretteCommand = 33314;
constexpr UINT kBentTubeCommand = 33310;
// Clear of every apparatus on the titration board.
constexpr POINT kFreePlace = {3000, 7100};

class TitrationBoardRoundTrip : public e2e::BoardSlideTest {};

TEST_F(TitrationBoardRoundTrip, TheBentTubeComesBackFastenedToItsPointsAndASecondSaveGivesTheSameBytes)
{
    CQLDoc* pDoc = nullptr;
    // The helper hands the document back through pDoc. An ASSERT that fails inside it leaves only
    // the helper, so without this wrapper the test would go on with a null document.
    ASSERT_NO_FATAL_FAILURE(OpenSampleSavedAs(DocPath("titration.lmd"), pDoc));
    CPgCollect* pBoard = e2e::BoardOnSlide(*pDoc, kTitrationSlide);
    ASSERT_NE(pBoard, nullptr);
    EXPECT_EQ(pBoard->GetObjects().size(), static_cast<size_t>(kSampleTitrationElements));
    const std::vector<CCPALAndACIF*> burettes = e2e::AllOnBoard<CCPALAndACIF>(pBoard);
    // Asserted because the two are then read by index; the acid burette is expected before the
    // alkaline one.
    ASSERT_EQ(burettes.size(), 2u);
    EXPECT_EQ(burettes[0]->GetVariant(), CCPALAndACIF::kAcid);
    EXPECT_EQ(burettes[1]->GetVariant(), CCPALAndACIF::kAlkaline);
    EXPECT_NE(burettes[0]->GetApparatusFlags() & kCPFlagLiquid, 0);
    ASSERT_NE(e2e::FindOnBoard<CCPBuretteIF>(pBoard), nullptr);
    ASSERT_NE(e2e::FindOnBoard<CCPCurveDTubeIF>(pBoard), nullptr);
    ASSERT_NE(e2e::FindOnBoard<CCPSingleTubeIF>(pBoard), nullptr);

    auto* pTube = e2e::FindOnBoard<CCPCurveTubeIF>(pBoard);
    ASSERT_NE(pTube, nullptr);
    // An end that is fastened has a target. Finding both after loading shows that the links to the
    // points were restored, not just the tube's coordinates.
    ASSERT_NE(pTube->GetEndTarget(CCPTubeIF::kFirstEnd), nullptr);
    ASSERT_NE(pTube->GetEndTarget(CCPTubeIF::kSecondEnd), nullptr);
    EXPECT_EQ(pTube->GetFirstEnd().x, kSampleTubePointFirst.x);
    EXPECT_EQ(pTube->GetSecondEnd().y, kSampleTubePointSecond.y);
    auto* pCondenser = e2e::FindOnBoard<CCPCooltubeIF>(pBoard);
    ASSERT_NE(pCondenser, nullptr);
    EXPECT_TRUE(pCondenser->IsAttached());
    // Goes from the condenser to the point it hangs on and from there to the object behind that
    // point, which has to be a clamp and, below, the ring variant.
    auto* pRing = dynamic_cast<CCPClampIF*>(PgImplOf(pCondenser->GetAttachedPoint()));
    ASSERT_NE(pRing, nullptr);
    EXPECT_EQ(pRing->GetVariant(), CCPClampIF::kRing);
    // Comes last, since none of the board's objects is read after the second save.
    ExpectResavedToTheSameBytes(pDoc, "titration");
}

TEST_F(TitrationBoardRoundTrip, TheReopenedBentTubeFollowsItsPointAndKeepsItsCorner)
{
    CQLDoc* pDoc = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenSampleSavedAs(DocPath("titration-follow.lmd"), pDoc));
    CPgCollect* pBoard = e2e::BoardOnSlide(*pDoc, kTitrationSlide);
    ASSERT_NE(pBoard, nullptr);
    auto* pTube = e2e::FindOnBoard<CCPCurveTubeIF>(pBoard);
    ASSERT_NE(pTube, nullptr);
    CPgBase* pFirst = pTube->GetEndTarget(CCPTubeIF::kFirstEnd);
    // A tube without a first target gives null here, so the assertion below reports it instead of
    // the test reading through a null pointer.
    auto* pPoint = pFirst != nullptr ? dynamic_cast<CPgPointIF*>(pFirst->GetImpl()) : nullptr;
    ASSERT_NE(pPoint, nullptr);
    pPoint->SetPos(kSampleTubePointFirst.x - 300, kSampleTubePointFirst.y + 200);
    // The tube is checked only after the objects that depend on the moved point have been
    // collected, recomputed and cleared, in that order.
    pBoard->CollectDependents(pFirst);
    pBoard->RecomputeDependents();
    pBoard->ClearDependents();
    // The first end moves 300 to the left with its point, while the corner keeps the x of the
    // second point, which did not move.
    EXPECT_EQ(pTube->GetFirstEnd().x, kSampleTubePointFirst.x - 300);
    EXPECT_EQ(pTube->GetCorner().x, kSampleTubePointSecond.x) << "the corner stays";
}

class TitrationCommand : public e2e::RenderAppTest {
protected:
    // The injected input and the host are shared by the whole process, so both are reset before
    // the base class tears down; otherwise leftovers could reach the next test.
    void TearDown() override
    {
        LumoraResetInputState();
        CHeadlessHost::Get().Reset();
        RenderAppTest::TearDown();
    }
};

TEST_F(TitrationCommand, TheAcidBuretteAndBentTubeCommandsAndAClickPutTheirDefaultsOnTheSlide)
{
    const std::string strDeck = DocPath("Sample.lmd");
    ASSERT_TRUE(WriteSampleDeck(strDeck));
    CQLDoc* pDoc = OpenRenderDocument(*m_pApp, strDeck);
    ASSERT_NE(pDoc, nullptr);
    CQLView* pView = e2e::EditingViewOf(*pDoc);
    ASSERT_NE(pView, nullptr);
    ASSERT_NO_FATAL_FAILURE(e2e::ShowViewOnSlide(*m_pApp, *pDoc, *pView, kTitrationSlide));

    pView->SendMessage(WM_COMMAND, kAcidBuretteCommand, 0);
    // The command only starts the creation; the burette is put on the slide by the click that
    // follows.
    EXPECT_TRUE(pView->IsCreating(CCPALAndACIF::kTypeId));
    e2e::ClickInView(*pView, kFreePlace);
    const std::vector<CCPALAndACIF*> burettes = e2e::AllOnSlide<CCPALAndACIF>(*pDoc, kTitrationSlide);
    ASSERT_FALSE(burettes.empty());
    // The new burette is expected at the end of the list, after those the slide already had.
    const CCPALAndACIF* pBurette = burettes.back();
    EXPECT_EQ(pBurette->GetVariant(), CCPALAndACIF::kAcid);
    // Width is measured from corner 0 to corner 1 and height from corner 0 to corner 3, which
    // gives 96 by 1613.
    EXPECT_EQ(pBurette->GetFrame()[1].x - pBurette->GetFrame()[0].x, 96);
    EXPECT_EQ(pBurette->GetFrame()[3].y - pBurette->GetFrame()[0].y, 1613);

    // Counted before the command, so that exactly one more tube is required afterwards and the
    // last in the list is taken as the new one.
    const size_t nTubes = e2e::AllOnSlide<CCPCurveTubeIF>(*pDoc, kTitrationSlide).size();
    pView->SendMessage(WM_COMMAND, kBentTubeCommand, 0);
    EXPECT_TRUE(pView->IsCreating(CCPCurveTubeIF::kTypeId));
    // At (3800, 5900), to the right of and above the first click, away from where the burette was
    // put.
    e2e::ClickInView(*pView, POINT{kFreePlace.x + 800, kFreePlace.y - 1200});
    const std::vector<CCPCurveTubeIF*> tubes = e2e::AllOnSlide<CCPCurveTubeIF>(*pDoc, kTitrationSlide);
    ASSERT_EQ(tubes.size(), nTubes + 1);
    const CCPCurveTubeIF* pTube = tubes.back();
    // The differences are signed, so they check direction as well as size: the corner lies 1209 to
    // the right of the first end, and the second end 806 below the corner.
    EXPECT_EQ(pTube->GetCorner().x - pTube->GetFirstEnd().x, 1209);
    EXPECT_EQ(pTube->GetSecondEnd().y - pTube->GetCorner().y, 806);
}

} // namespace titration_board_test
