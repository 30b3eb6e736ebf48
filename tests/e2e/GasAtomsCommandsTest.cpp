// The gas generator's, the glass pieces', the wooden block's and the shell diagram's insert commands in the editing
// view as a person uses them: each command arms its class with its kind, and a click on an
// empty part of the page makes the apparatus at its default size there.
#include <gtest/gtest.h>

#include <string>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "app/QLDoc.h"
#include "chemistry/apparatus/CPNuclearOutElectronIF.h"
#include "chemistry/apparatus/CPProducerIF.h"
#include "chemistry/apparatus/CPWandIF.h"
#include "chemistry/apparatus/CPWoodIF.h"
#include "framework/DocPageContainer.h"
#include "mathkit/GeoMath.h"
#include "platform/ui/Input.h"
#include "platform/ui/WinUser.h"
#include "samples/SampleDeck.h"
#include "samples/SampleDeckGasAtoms.h"
#include "slides/PageInfo.h"
#include "slides/RichTextObj.h"
#include "tests/e2e/E2eRenderApp.h"
#include "tests/e2e/E2eSupport.h"
#include "tests/e2e/E2eViewInput.h"
#include "view/QLView.h"

namespace gas_atoms_commands_test {

// Drives the insert commands by sending them to the view and clicking on the page, then reads the
// results from the board elements on the slide. OnSlide gathers the elements of one class from the
// page's boards, and CommandAndClick pairs a command with the click that places its object. Each
// test must set m_pDoc and m_pView before it uses these helpers. The second test uses the same
// lookup on the sample's own slide to follow one thermometer through deletion and undo.
constexpr int kFirstSlide = 0;

class GasAtomsCommands : public e2e::RenderAppTest {
protected:
    void TearDown() override
    {
        // Injected keys and buttons change input state that outlives the view, so it is cleared
        // even after a test that stopped halfway.
        LumoraResetInputState();
        RenderAppTest::TearDown();
    }
    // The elements of the class on the boards of the first slide, in board order.
    template <class T>
    std::vector<T*> OnFirstSlide() const
    {
        return OnSlide<T>(kFirstSlide);
    }
    template <class T>
    std::vector<T*> OnSlide(int nSlide) const
    {
        std::vector<T*> found;
        auto* pSlides = dynamic_cast<CRichTextObj*>(m_pDoc->GetPageContainer(kPageKindSlides));
        for (CDrawableObj* pObject : pSlides->GetPage(nSlide)->GetObjects()) {
            auto* pBoard = dynamic_cast<CPgCollect*>(pObject);
            // Page objects that are not boards yield an empty temporary vector, so the inner loop
            // simply skips them.
            for (CPgBase* pElement : pBoard != nullptr ? pBoard->GetObjects() : std::vector<CPgBase*>{}) {
                // A board lists handles; the class asked for is that of the implementation behind
                // the handle, so the cast is made on GetImpl().
                if (auto* pImpl = dynamic_cast<T*>(pElement->GetImpl()))
                    found.push_back(pImpl);
            }
        }
        return found;
    }
    void CommandAndClick(UINT nCommand, WORD wClass, POINT pt)
    {
        m_pView->SendMessage(WM_COMMAND, nCommand, 0);
        // The class must be armed before the click, or the click would be an ordinary one. A fatal
        // failure here leaves only this helper, which is why the callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(m_pView->IsCreating(wClass));
        e2e::ClickInView(*m_pView, pt);
    }

    CQLDoc* m_pDoc = nullptr;
    CQLView* m_pView = nullptr;
};

TEST_F(GasAtomsCommands, EachCommandAndAClickMakeItsApparatusOfItsKind)
{
    const std::string strDeck = DocPath("Sample.lmd");
    ASSERT_TRUE(WriteSampleDeck(strDeck, 1));
    m_pDoc = OpenRenderDocument(*m_pApp, strDeck);
    ASSERT_NE(m_pDoc, nullptr);
    m_pView = e2e::EditingViewOf(*m_pDoc);
    ASSERT_NE(m_pView, nullptr);
    ASSERT_NO_FATAL_FAILURE(e2e::ShowViewOnSlide(*m_pApp, *m_pDoc, *m_pView, kFirstSlide));

    ASSERT_NO_FATAL_FAILURE(CommandAndClick(33241, CCPProducerIF::kTypeId, POINT{1000, 3000}));
    const std::vector<CCPProducerIF*> generators = OnFirstSlide<CCPProducerIF>();
    // Expecting exactly one relies on the first slide holding no generator beforehand; the counts
    // for the other classes rest on the same condition.
    ASSERT_EQ(generators.size(), 1u);
    const RECT& rc = generators[0]->GetFrame();
    // The helper takes hundredths of a millimetre, so 5000 means a height of 50 mm, while the
    // width below is given directly in document units.
    EXPECT_EQ(rc.bottom - rc.top, HundredthsMmToDocUnits(5000));
    EXPECT_EQ(rc.right - rc.left, 1068);

    struct WandCase {
        UINT nCommand;
        BYTE byVariant;
    };
    // The order matters: the check below compares the wand at index i with the case at index i, so
    // it relies on the board listing the wands in the order in which they were made.
    static const WandCase kWands[] = {{33279, CCPWandIF::kGlassRod}, {33280, CCPWandIF::kPointedTube},
                                      {33317, CCPWandIF::kThermometer}};
    // The wands go side by side, at x = 3000, 3600 and 4200, so that no click falls on the piece
    // made before it.
    LONG x = 3000;
    for (const WandCase& c : kWands) {
        ASSERT_NO_FATAL_FAILURE(CommandAndClick(c.nCommand, CCPWandIF::kTypeId, POINT{x, 3000}));
        x += 600;
    }
    const std::vector<CCPWandIF*> wands = OnFirstSlide<CCPWandIF>();
    ASSERT_EQ(wands.size(), 3u);
    for (size_t i = 0; i < wands.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(wands[i]->GetVariant(), kWands[i].byVariant);
        // The difference is signed, so this also checks that a new wand runs downwards from its
        // start, over 40 mm.
        EXPECT_EQ(wands[i]->GetEnd().y - wands[i]->GetStart().y, HundredthsMmToDocUnits(4000));
    }

    ASSERT_NO_FATAL_FAILURE(CommandAndClick(33309, CCPWoodIF::kTypeId, POINT{6000, 3000}));
    const std::vector<CCPWoodIF*> blocks = OnFirstSlide<CCPWoodIF>();
    ASSERT_EQ(blocks.size(), 1u);
    // Corners 0 and 2 lie on opposite sides of the block, so their x values differ by its whole
    // width, 10 mm.
    EXPECT_EQ(blocks[0]->GetCorners()[2].x - blocks[0]->GetCorners()[0].x, HundredthsMmToDocUnits(1000));

    ASSERT_NO_FATAL_FAILURE(CommandAndClick(33357, CCPNuclearOutElectronIF::kTypeId, POINT{7000, 3000}));
    const std::vector<CCPNuclearOutElectronIF*> diagrams = OnFirstSlide<CCPNuclearOutElectronIF>();
    ASSERT_EQ(diagrams.size(), 1u);
    EXPECT_STREQ(diagrams[0]->GetText(CCPNuclearOutElectronIF::kSymbol), "Fe") << "a new diagram shows iron";
    // Iron's 26 electrons fill four shells as 2, 8, 14 and 2.
    EXPECT_EQ(diagrams[0]->GetShellCount(), 4);
}

// The sample's thermometer, written and read back with its 0.5 mm red scale line, selected by a
// click on its stem and deleted with the Delete key, comes back with Ctrl+Z with the same line.
TEST_F(GasAtomsCommands, TheReopenedThermometerKeepsItsScaleLineThroughADeleteAndUndo)
{
    const std::string strDeck = DocPath("Sample.lmd");
    ASSERT_TRUE(WriteSampleDeck(strDeck));
    m_pDoc = OpenRenderDocument(*m_pApp, strDeck);
    ASSERT_NE(m_pDoc, nullptr);
    m_pView = e2e::EditingViewOf(*m_pDoc);
    ASSERT_NE(m_pView, nullptr);
    ASSERT_NO_FATAL_FAILURE(e2e::ShowViewOnSlide(*m_pApp, *m_pDoc, *m_pView, kGasAtomsSlide));
    // The lookup runs afresh on each call and no pointer is kept, because the delete and the undo
    // change which objects the board holds.
    const auto thermometers = [&] {
        std::vector<CCPWandIF*> found;
        for (CCPWandIF* p : OnSlide<CCPWandIF>(kGasAtomsSlide))
            if (p->GetVariant() == CCPWandIF::kThermometer)
                found.push_back(p);
        return found;
    };
    ASSERT_EQ(thermometers().size(), 1u);
    // The width counts hundredths of a millimetre, so 50 is the 0.5 mm line.
    EXPECT_EQ(thermometers().front()->GetScaleLine().nWidth, 50u);
    EXPECT_EQ(thermometers().front()->GetScaleLine().crColor, static_cast<COLORREF>(RGB(255, 0, 0)));
    // This is the point a quarter of the way from start to end: with y running from 2000 to 4000
    // it gives (2000 * 3 + 4000) / 4 = 2500. Taking x from the start alone presumes an upright
    // thermometer.
    const POINT ptStem = {thermometers().front()->GetStart().x, (thermometers().front()->GetStart().y * 3 + thermometers().front()->GetEnd().y) / 4};
    e2e::ClickInView(*m_pView, POINT{2500, 6800});
    e2e::ClickInView(*m_pView, ptStem);
    // The modifier goes down before the key and up after it, so that the key arrives as a
    // combination; 0 means no modifier. The events are pumped together once they are all queued.
    auto key = [](UINT nVirtKey, UINT nModifier) {
        if (nModifier != 0)
            LumoraInjectKey(nModifier, TRUE);
        LumoraInjectKey(nVirtKey, TRUE);
        LumoraInjectKey(nVirtKey, FALSE);
        if (nModifier != 0)
            LumoraInjectKey(nModifier, FALSE);
        e2e::PumpTranslated();
    };
    key(VK_DELETE, 0);
    // The thermometer must be gone first, or the count after Ctrl+Z would prove nothing about the
    // undo.
    ASSERT_TRUE(thermometers().empty()) << "Delete takes the thermometer away";
    key('Z', VK_CONTROL);
    ASSERT_EQ(thermometers().size(), 1u) << "Ctrl+Z brings it back";
    // The line is read from the thermometer found after the undo, which shows that the undo
    // restores its attributes and not just its place on the board.
    EXPECT_EQ(thermometers().front()->GetScaleLine().nWidth, 50u);
    EXPECT_EQ(thermometers().front()->GetScaleLine().crColor, static_cast<COLORREF>(RGB(255, 0, 0)));
}

} // namespace gas_atoms_commands_test
