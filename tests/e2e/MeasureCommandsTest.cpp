// The ruler's, the caliper's and the lens symbol's insert commands in the editing view as a person
// uses them: each command arms its class, and a click on an empty part of the page makes the
// apparatus at its default size on a board of its own there.
#include <gtest/gtest.h>

#include <string>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "app/QLDoc.h"
#include "framework/DocPageContainer.h"
#include "physics/GPAoTuTouJingSimpleIF.h"
#include "physics/GPRulerIF.h"
#include "physics/GPVernierCaliperIF.h"
#include "platform/ui/Input.h"
#include "samples/SampleDeck.h"
#include "slides/PageInfo.h"
#include "slides/RichTextObj.h"
#include "tests/e2e/E2eBoardSlide.h"
#include "tests/e2e/E2eRenderApp.h"
#include "tests/e2e/E2eSupport.h"
#include "tests/e2e/E2eViewInput.h"
#include "view/QLView.h"

namespace measure_commands_test {

constexpr int kFirstSlide = 0;

class MeasureCommands : public e2e::RenderAppTest {
protected:
    // The input state is shared by the process, so it is reset here, before the base class tears
    // down, to keep one test's mouse input out of the next.
    void TearDown() override
    {
        LumoraResetInputState();
        RenderAppTest::TearDown();
    }
    // Searches the first slide's boards by class alone and gives null if none is found. Because
    // position plays no part, a test that means to find a new element needs a slide without one of
    // that class.
    template <class T>
    T* OnFirstSlide() const
    {
        return e2e::FindOnSlideBoards<T>(*m_pDoc, kFirstSlide);
    }
    void CommandAndClick(UINT nCommand, WORD wClass, POINT pt) { e2e::CommandAndClick(*m_pView, nCommand, wClass, pt); }

    // The test body fills in both pointers, not a set-up step. The helpers above dereference them
    // unchecked, so they must be set before the first lookup or click.
    CQLDoc* m_pDoc = nullptr;
    CQLView* m_pView = nullptr;
};

TEST_F(MeasureCommands, TheRulerCaliperAndLensSymbolCommandsAndAClickMakeThemAtTheirDefaultSizes)
{
    const std::string strDeck = DocPath("Sample.lmd");
    ASSERT_TRUE(WriteSampleDeck(strDeck, 1));
    m_pDoc = OpenRenderDocument(*m_pApp, strDeck);
    ASSERT_NE(m_pDoc, nullptr);
    m_pView = e2e::EditingViewOf(*m_pDoc);
    ASSERT_NE(m_pView, nullptr);
    // The view has to be on this slide before any click, because the clicks go to the view while
    // the lookups read the slide. The wrapper stops the test if an assertion inside the helper
    // fails, which would otherwise end only the helper.
    ASSERT_NO_FATAL_FAILURE(e2e::ShowViewOnSlide(*m_pApp, *m_pDoc, *m_pView, kFirstSlide));

    ASSERT_NO_FATAL_FAILURE(CommandAndClick(33237, CGPRulerIF::kTypeId, POINT{1000, 4000}));
    CGPRulerIF* pRuler = OnFirstSlide<CGPRulerIF>();
    ASSERT_NE(pRuler, nullptr);
    // Corners 0 and 2 are diagonally opposite, so their differences give the width and height
    // wherever the click placed the ruler.
    EXPECT_EQ(pRuler->GetCorners()[2].x - pRuler->GetCorners()[0].x, 3628);
    EXPECT_EQ(pRuler->GetCorners()[2].y - pRuler->GetCorners()[0].y, 484);

    ASSERT_NO_FATAL_FAILURE(CommandAndClick(33321, CGPVernierCaliperIF::kClassTypeId, POINT{5500, 3000}));
    CGPVernierCaliperIF* pCaliper = OnFirstSlide<CGPVernierCaliperIF>();
    ASSERT_NE(pCaliper, nullptr);
    EXPECT_EQ(pCaliper->GetFrame()[2].x - pCaliper->GetFrame()[0].x, 2822);
    EXPECT_EQ(pCaliper->GetFrame()[2].y - pCaliper->GetFrame()[0].y, 2419);
    // A new caliper does not start closed at zero: it comes with this reading already set.
    EXPECT_EQ(pCaliper->GetReading(), 123450);

    ASSERT_NO_FATAL_FAILURE(CommandAndClick(33290, CGPAoTuTouJingSimpleIF::kTypeId, POINT{1000, 5500}));
    CGPAoTuTouJingSimpleIF* pSymbol = OnFirstSlide<CGPAoTuTouJingSimpleIF>();
    ASSERT_NE(pSymbol, nullptr);
    EXPECT_EQ(pSymbol->GetVariant(), CGPAoTuTouJingSimpleIF::kVariantConvex);
    // Only the height is checked for the symbol, again from opposite corners.
    EXPECT_EQ(pSymbol->GetCorners()[2].y - pSymbol->GetCorners()[0].y, 1209);
}

} // namespace measure_commands_test
