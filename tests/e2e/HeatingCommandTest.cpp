// The heating apparatus's insert commands in the editing view as a person uses them: each
// command arms the creation tool with its class and kind, and a click on the heating slide puts
// an apparatus of the default size there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "app/QLDoc.h"
#include "chemistry/apparatus/CPFlameIF.h"
#include "chemistry/apparatus/CPLampIF.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/Input.h"
#include "platform/ui/WinUser.h"
#include "samples/SampleDeck.h"
#include "samples/SampleDeckHeating.h"
#include "tests/e2e/E2eBoardSlide.h"
#include "tests/e2e/E2eRenderApp.h"
#include "tests/e2e/E2eSupport.h"
#include "tests/e2e/E2eViewInput.h"
#include "view/QLView.h"

namespace heating_command_test {

constexpr UINT kBlastBurnerCommand = 33250;
constexpr UINT kWaterDropCommand = 33248;
// Clear of every apparatus on the heating board, where the iron stand's room is.
constexpr POINT kFreePlace = {2600, 3600};

class HeatingCommand : public e2e::RenderAppTest {
protected:
    void TearDown() override
    {
        LumoraResetInputState();
        CHeadlessHost::Get().Reset();
        RenderAppTest::TearDown();
    }
};

TEST_F(HeatingCommand, TheBurnerAndDropCommandsAndAClickPutTheirDefaultApparatusOnTheSlide)
{
    const std::string strDeck = DocPath("Sample.lmd");
    ASSERT_TRUE(e2e::WriteSampleDeckCopy(strDeck));
    CQLDoc* pDoc = OpenRenderDocument(*m_pApp, strDeck);
    ASSERT_NE(pDoc, nullptr);
    CQLView* pView = e2e::EditingViewOf(*pDoc);
    ASSERT_NE(pView, nullptr);
    ASSERT_NO_FATAL_FAILURE(e2e::ShowViewOnSlide(*m_pApp, *pDoc, *pView, kHeatingSlide));
    const size_t nLamps = e2e::AllOnSlide<CCPLampIF>(*pDoc, kHeatingSlide).size();
    const size_t nFlames = e2e::AllOnSlide<CCPFlameIF>(*pDoc, kHeatingSlide).size();

    pView->SendMessage(WM_COMMAND, kBlastBurnerCommand, 0);
    EXPECT_TRUE(pView->IsCreating(CCPLampIF::kTypeId));
    e2e::ClickInView(*pView, kFreePlace);
    const std::vector<CCPLampIF*> lamps = e2e::AllOnSlide<CCPLampIF>(*pDoc, kHeatingSlide);
    ASSERT_EQ(lamps.size(), nLamps + 1);
    const CCPLampIF* pBurner = lamps.back();
    EXPECT_EQ(pBurner->GetVariant(), CCPLampIF::kBlastBurner);
    const RECT& rc = pBurner->GetLampFrame();
    EXPECT_NEAR(rc.left, kFreePlace.x, 20);
    EXPECT_EQ(rc.right - rc.left, 780) << "0.6455 of the height";
    EXPECT_EQ(rc.bottom - rc.top, 1209) << "30 mm";

    pView->SendMessage(WM_COMMAND, kWaterDropCommand, 0);
    EXPECT_TRUE(pView->IsCreating(CCPFlameIF::kTypeId));
    e2e::ClickInView(*pView, POINT{kFreePlace.x + 1000, kFreePlace.y});
    const std::vector<CCPFlameIF*> flames = e2e::AllOnSlide<CCPFlameIF>(*pDoc, kHeatingSlide);
    ASSERT_EQ(flames.size(), nFlames + 1);
    EXPECT_EQ(flames.back()->GetVariant(), CCPFlameIF::kWaterDrop);
    EXPECT_EQ(flames.back()->GetFrame()[2].x - flames.back()->GetFrame()[0].x, 121) << "3 mm";
}

} // namespace heating_command_test
