// The physics insert commands in the editing view as a person uses them: a command arms its
// class with the variant of its row, and a click on the mechanics slide makes that apparatus;
// a command of the range that no class answers says so and makes nothing.
#include <gtest/gtest.h>

#include <string>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "app/QLDoc.h"
#include "framework/DocPageContainer.h"
#include "physics/GPBallIF.h"
#include "physics/GPDialPlateIF.h"
#include "physics/GPMagneticFieldIF.h"
#include "physics/GPSWindingIF.h"
#include "physics/GPUTubeIF.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/Input.h"
#include "samples/SampleDeck.h"
#include "samples/SampleDeckMechanics.h"
#include "slides/PageInfo.h"
#include "slides/RichTextObj.h"
#include "tests/e2e/E2eRenderApp.h"
#include "tests/e2e/E2eSupport.h"
#include "tests/e2e/E2eViewInput.h"
#include "view/QLView.h"

namespace physics_insert_command_test {

// Beside the fork, where the mechanics board holds nothing.
constexpr POINT kFreePlace = {9000, 3000};

// Fixture for the three tests below. OpenMechanics fills m_pDoc and m_pView, and the counting
// helpers dereference m_pDoc without a check, so a test has to call OpenMechanics, and stop if it
// failed, before it counts or sends anything.
class PhysicsInsertCommand : public e2e::RenderAppTest {
protected:
    // The input state and the headless host are reached through global functions and outlive a
    // test. They are reset before the base class tears down the program, so that a button state or
    // a recorded message box can't leak into the next test.
    void TearDown() override
    {
        LumoraResetInputState();
        CHeadlessHost::Get().Reset();
        RenderAppTest::TearDown();
    }
    // A fatal assertion in here returns only from this method, not from the test that called it.
    // Callers therefore wrap the call in ASSERT_NO_FATAL_FAILURE; without that they would go on
    // with null pointers.
    void OpenMechanics()
    {
        const std::string strDeck = DocPath("Sample.lmd");
        ASSERT_TRUE(e2e::WriteSampleDeckCopy(strDeck));
        m_pDoc = OpenRenderDocument(*m_pApp, strDeck);
        ASSERT_NE(m_pDoc, nullptr);
        m_pView = e2e::EditingViewOf(*m_pDoc);
        ASSERT_NE(m_pView, nullptr);
        ASSERT_NO_FATAL_FAILURE(e2e::ShowViewOnSlide(*m_pApp, *m_pDoc, *m_pView, kMechanicsSlide));
    }
    // Every element of the boards on the mechanics slide that is a T, in their order.
    template <class T>
    std::vector<T*> AllOnSlide() const
    {
        std::vector<T*> found;
        auto* pSlides = dynamic_cast<CRichTextObj*>(m_pDoc->GetPageContainer(kPageKindSlides));
        for (CDrawableObj* pObject : pSlides->GetPage(kMechanicsSlide)->GetObjects()) {
            if (auto* pBoard = dynamic_cast<CPgCollect*>(pObject)) {
                // The cast is tried on what GetImpl() gives, not on the CPgBase element itself. A
                // class derived from T counts as a T too.
                for (CPgBase* pElement : pBoard->GetObjects())
                    if (auto* p = dynamic_cast<T*>(pElement->GetImpl()))
                        found.push_back(p);
            }
        }
        return found;
    }
    // Counts the objects lying directly on the slide, where a whole board is one object. Something
    // added inside an existing board leaves this number as it was, which is why it is used
    // together with AllOnSlide.
    size_t ObjectsOnSlide() const
    {
        auto* pSlides = dynamic_cast<CRichTextObj*>(m_pDoc->GetPageContainer(kPageKindSlides));
        return pSlides->GetPage(kMechanicsSlide)->GetObjects().size();
    }

    CQLDoc* m_pDoc = nullptr;
    CQLView* m_pView = nullptr;
};

TEST_F(PhysicsInsertCommand, EachCommandMakesItsClassWithTheVariantOfItsRow)
{
    ASSERT_NO_FATAL_FAILURE(OpenMechanics());
    struct Case {
        UINT nCommand;
        WORD wClass;
        BYTE byVariant;
    };
    // The sun's command once made a ball; the three tubes differ only by their variant.
    const Case kCases[] = {{33214, CGPBallIF::kTypeId, kGPBallVariantSun},
                           {33213, CGPBallIF::kTypeId, kGPBallVariantBall},
                           {33352, CGPUTubeIF::kTypeId, kGPUTubeClosedArm},
                           {33354, CGPUTubeIF::kTypeId, kGPUTubeSideTubes}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.nCommand);
        // Both counts are taken afresh in each pass, because what earlier rows made stays on the
        // slide: the second ball row starts with one ball more than the first did.
        const size_t nBalls = AllOnSlide<CGPBallIF>().size();
        const size_t nTubes = AllOnSlide<CGPUTubeIF>().size();
        m_pView->SendMessage(WM_COMMAND, c.nCommand, 0);
        // Checked before the click, so that a command wired to the wrong class is told apart from
        // a click that failed to place anything.
        ASSERT_TRUE(m_pView->IsCreating(c.wClass));
        // The rows share one place, so from the second row on the click lands where an earlier
        // apparatus was put. It still has to make a new one.
        e2e::ClickInView(*m_pView, kFreePlace);
        if (c.wClass == CGPBallIF::kTypeId) {
            const std::vector<CGPBallIF*> balls = AllOnSlide<CGPBallIF>();
            ASSERT_EQ(balls.size(), nBalls + 1);
            // The last element is taken as the new one. This relies on a new apparatus coming last
            // in the order in which AllOnSlide walks the slide.
            EXPECT_EQ(balls.back()->GetVariant(), c.byVariant);
        } else {
            const std::vector<CGPUTubeIF*> tubes = AllOnSlide<CGPUTubeIF>();
            ASSERT_EQ(tubes.size(), nTubes + 1);
            EXPECT_EQ(tubes.back()->GetParam()->variant, c.byVariant);
            // A click gives the tube its default size.
            const RECT& f = tubes.back()->GetParam()->frame;
            EXPECT_EQ(f.right - f.left, 605);
            EXPECT_EQ(f.bottom - f.top, 968);
        }
    }
}

TEST_F(PhysicsInsertCommand, ACommandNoClassAnswersSaysSoAndMakesNothing)
{
    ASSERT_NO_FATAL_FAILURE(OpenMechanics());
    constexpr UINT kUnmappedCommand = 33217;
    // Boxes shown while the deck was opened are dropped here, so that the count of one below
    // belongs to the command alone.
    CHeadlessHost::Get().ClearMessageBoxes();
    const size_t nObjects = ObjectsOnSlide();
    const size_t nTubes = AllOnSlide<CGPUTubeIF>().size();
    m_pView->SendMessage(WM_COMMAND, kUnmappedCommand, 0);
    // SendMessage returns only once the command has been handled, so the box is already recorded
    // and no waiting is needed.
    const std::vector<HeadlessMessageBox> boxes = CHeadlessHost::Get().GetMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes.front().strText, CString(u"this button has not impletement!"));
    // The click shows that the refused command left no class armed; an armed one would place its
    // apparatus here.
    e2e::ClickInView(*m_pView, kFreePlace);
    EXPECT_EQ(ObjectsOnSlide(), nObjects);
    // Tubes are counted besides the slide's objects, since a tube put into an existing board would
    // not change the object count.
    EXPECT_EQ(AllOnSlide<CGPUTubeIF>().size(), nTubes);
}

TEST_F(PhysicsInsertCommand, TheFieldCoilAndDialCommandsMakeTheirKindsWhereTheSlideIsClicked)
{
    ASSERT_NO_FATAL_FAILURE(OpenMechanics());
    m_pView->SendMessage(WM_COMMAND, 33273, 0);  // "电磁场(出)"
    ASSERT_TRUE(m_pView->IsCreating(CGPMagneticFieldIF::kTypeId));
    e2e::ClickInView(*m_pView, kFreePlace);
    const std::vector<CGPMagneticFieldIF*> fields = AllOnSlide<CGPMagneticFieldIF>();
    // An exact count rather than a growth by one: it holds only while the sample's mechanics slide
    // has no magnetic field of its own. The coils below are counted the same way.
    ASSERT_EQ(fields.size(), 1u);
    EXPECT_EQ(fields.back()->GetRecord()->byKind, kFieldOutOf);
    EXPECT_EQ(fields.back()->GetRecord()->nSize, kFieldDotSize);
    const RECT& f = fields.back()->GetRecord()->rcFrame;
    EXPECT_EQ(f.right - f.left, 1613);

    m_pView->SendMessage(WM_COMMAND, 33360, 0);  // "电磁线圈3"
    ASSERT_TRUE(m_pView->IsCreating(CGPSWindingIF::kTypeId));
    e2e::ClickInView(*m_pView, kFreePlace);
    const std::vector<CGPSWindingIF*> coils = AllOnSlide<CGPSWindingIF>();
    ASSERT_EQ(coils.size(), 1u);
    EXPECT_EQ(coils.back()->GetKind(), kWindingCoil);

    // Dials are counted beforehand and compared by growth, so this part holds however many dials
    // the sample already has on the slide.
    const size_t nDials = AllOnSlide<CGPDialPlateIF>().size();
    m_pView->SendMessage(WM_COMMAND, 33267, 0);  // "表盘"
    ASSERT_TRUE(m_pView->IsCreating(CGPDialPlateIF::kTypeId));
    e2e::ClickInView(*m_pView, kFreePlace);
    const std::vector<CGPDialPlateIF*> dials = AllOnSlide<CGPDialPlateIF>();
    ASSERT_EQ(dials.size(), nDials + 1);
    EXPECT_EQ(dials.back()->GetRecord()->byKind, kDialKindPlate);
    EXPECT_EQ(dials.back()->GetRecord()->nRadius, 1209);
}

} // namespace physics_insert_command_test
