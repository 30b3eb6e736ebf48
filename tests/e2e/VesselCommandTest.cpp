// The beaker's insert command in the editing view as a person uses it: the command arms the
// creation tool with the vessel class and the beaker's kind, and a click on the apparatus board
// puts a beaker of the default size there, on a board of its own.
#include <gtest/gtest.h>

#include <string>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "app/QLDoc.h"
#include "chemistry/apparatus/CPBeakerIF.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/Input.h"
#include "platform/ui/WinUser.h"
#include "samples/SampleDeck.h"
#include "samples/SampleDeckApparatus.h"
#include "tests/e2e/E2eBoardSlide.h"
#include "tests/e2e/E2eRenderApp.h"
#include "tests/e2e/E2eSupport.h"
#include "tests/e2e/E2eViewInput.h"
#include "view/QLView.h"

namespace vessel_command_test {

constexpr UINT kBeakerCommand = 33259;
// Clear of every apparatus on the board.
constexpr POINT kFreePlace = {6600, 5200};

// Every vessel on the slide's boards: a vessel made by its command comes on a board of its own.
std::vector<CCPBeakerIF*> VesselsOnSlide(CQLDoc& doc, int nSlide)
{
    std::vector<CCPBeakerIF*> vessels;
    auto* pSlides = dynamic_cast<CRichTextObj*>(doc.GetPageContainer(kPageKindSlides));
    for (CDrawableObj* pObject : pSlides->GetPage(nSlide)->GetObjects()) {
        if (auto* pBoard = dynamic_cast<CPgCollect*>(pObject)) {
            const std::vector<CCPBeakerIF*> on = e2e::AllOnBoard<CCPBeakerIF>(pBoard);
            vessels.insert(vessels.end(), on.begin(), on.end());
        }
    }
    return vessels;
}

class VesselCommand : public e2e::RenderAppTest {
protected:
    void TearDown() override
    {
        LumoraResetInputState();
        CHeadlessHost::Get().Reset();
        RenderAppTest::TearDown();
    }
};

TEST_F(VesselCommand, TheBeakerCommandAndAClickPutADefaultBeakerOnTheSlide)
{
    const std::string strDeck = DocPath("Sample.lmd");
    ASSERT_TRUE(e2e::WriteSampleDeckCopy(strDeck));
    CQLDoc* pDoc = OpenRenderDocument(*m_pApp, strDeck);
    ASSERT_NE(pDoc, nullptr);
    CQLView* pView = e2e::EditingViewOf(*pDoc);
    ASSERT_NE(pView, nullptr);
    ASSERT_NO_FATAL_FAILURE(e2e::ShowViewOnSlide(*m_pApp, *pDoc, *pView, kApparatusSlide));
    const size_t nBefore = VesselsOnSlide(*pDoc, kApparatusSlide).size();

    pView->SendMessage(WM_COMMAND, kBeakerCommand, 0);
    EXPECT_TRUE(pView->IsCreating(CCPBeakerIF::kTypeId));
    e2e::ClickInView(*pView, kFreePlace);
    const std::vector<CCPBeakerIF*> vessels = VesselsOnSlide(*pDoc, kApparatusSlide);
    ASSERT_EQ(vessels.size(), nBefore + 1);
    const CCPBeakerIF* pBeaker = vessels.back();
    EXPECT_EQ(pBeaker->GetVariant(), static_cast<BYTE>(VesselKind::Beaker));
    const RECT& rc = pBeaker->GetFrameRectStored();
    EXPECT_NEAR(rc.left, kFreePlace.x, 20);
    EXPECT_NEAR(rc.top, kFreePlace.y, 20);
    EXPECT_EQ(rc.right - rc.left, 1129) << "28 mm";
    EXPECT_EQ(rc.bottom - rc.top, 1209) << "30 mm";
}

} // namespace vessel_command_test
