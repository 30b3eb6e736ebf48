// The iron stand's, the clamp's and the ring's insert commands in the editing view as a person
// uses them: each command arms its class with its kind, and a click on an empty part of the
// page makes the apparatus at its default size on a board of its own there.
#include <gtest/gtest.h>

#include <string>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "app/QLDoc.h"
#include "chemistry/apparatus/CPClampIF.h"
#include "chemistry/apparatus/CPFlumeIF.h"
#include "chemistry/apparatus/CPPlatformIF.h"
#include "framework/DocPageContainer.h"
#include "mathkit/GeoMath.h"
#include "platform/ui/Input.h"
#include "samples/SampleDeck.h"
#include "slides/PageInfo.h"
#include "slides/RichTextObj.h"
#include "tests/e2e/E2eBoardSlide.h"
#include "tests/e2e/E2eRenderApp.h"
#include "tests/e2e/E2eSupport.h"
#include "tests/e2e/E2eViewInput.h"
#include "view/QLView.h"

namespace stand_commands_test {

constexpr int kFirstSlide = 0;

class StandCommands : public e2e::RenderAppTest {
protected:
    void TearDown() override
    {
        LumoraResetInputState();
        RenderAppTest::TearDown();
    }
    template <class T>
    T* OnFirstSlide() const
    {
        return e2e::FindOnSlideBoards<T>(*m_pDoc, kFirstSlide);
    }
    void CommandAndClick(UINT nCommand, WORD wClass, POINT pt) { e2e::CommandAndClick(*m_pView, nCommand, wClass, pt); }

    CQLDoc* m_pDoc = nullptr;
    CQLView* m_pView = nullptr;
};

TEST_F(StandCommands, EachCommandAndAClickMakeItsApparatusOfItsKind)
{
    const std::string strDeck = DocPath("Sample.lmd");
    ASSERT_TRUE(e2e::WriteSampleDeckCopy(strDeck));
    m_pDoc = OpenRenderDocument(*m_pApp, strDeck);
    ASSERT_NE(m_pDoc, nullptr);
    m_pView = e2e::EditingViewOf(*m_pDoc);
    ASSERT_NE(m_pView, nullptr);
    ASSERT_NO_FATAL_FAILURE(e2e::ShowViewOnSlide(*m_pApp, *m_pDoc, *m_pView, kFirstSlide));

    ASSERT_NO_FATAL_FAILURE(CommandAndClick(33293, CCPPlatformIF::kTypeId, POINT{1000, 4000}));
    CCPPlatformIF* pStand = OnFirstSlide<CCPPlatformIF>();
    ASSERT_NE(pStand, nullptr);
    EXPECT_EQ(pStand->GetBaseRect().right - pStand->GetBaseRect().left, HundredthsMmToDocUnits(4000));
    EXPECT_EQ(pStand->GetRodTop().y - 4000, 0) << "the overall top at the click";

    ASSERT_NO_FATAL_FAILURE(CommandAndClick(33306, CCPClampIF::kTypeId, POINT{4000, 4000}));
    CCPClampIF* pRing = OnFirstSlide<CCPClampIF>();
    ASSERT_NE(pRing, nullptr);
    EXPECT_EQ(pRing->GetVariant(), CCPClampIF::kRing);
    EXPECT_EQ(pRing->GetGauzeFlag(), 1);
    EXPECT_EQ(pRing->GetFrame()[1].x - pRing->GetFrame()[0].x, HundredthsMmToDocUnits(3500));

    ASSERT_NO_FATAL_FAILURE(CommandAndClick(33257, CCPFlumeIF::kTypeId, POINT{6000, 5000}));
    CCPFlumeIF* pTrough = OnFirstSlide<CCPFlumeIF>();
    ASSERT_NE(pTrough, nullptr);
    EXPECT_EQ(pTrough->GetFrame()[2].x - pTrough->GetFrame()[0].x, 1209);
    EXPECT_EQ(pTrough->GetFrame()[2].y - pTrough->GetFrame()[0].y, 806);
}

} // namespace stand_commands_test
