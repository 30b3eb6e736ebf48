// Arrows on points: where the knob stands for a head length, how a knob drag turns the head,
// the arrow following its point, its hits and its record.

#include <gtest/gtest.h>

#include "Pg/shapes/tests/PgMarkFixture.h"
#include "platform/base/MemFile.h"

namespace pgarrowtest {

using namespace pgtest;

class PgArrow : public PgMark {
protected:
    CPgArrowIF* ArrowOn(POINT pt)
    {
        // The point is kept so that a test can move the parent under a finished arrow.
        m_pPoint = AddPoint(pt);
        return ImplOf<CPgArrowIF>(Build(CPgArrowIF::kTypeId, {m_pPoint}));
    }
    CPgBase* m_pPoint = nullptr;
};

TEST_F(PgArrow, ANewArrowPointsRightWithItsKnobTwentyMillimetresBehindItsTip)
{
    CPgArrowIF* pArrow = ArrowOn(POINT{3000, 2000});
    ASSERT_NE(pArrow, nullptr);
    EXPECT_EQ(pArrow->Head().nLength, 250);
    EXPECT_EQ(pArrow->Head().nRotation, 0);
    EXPECT_EQ(pArrow->GetKnob().x, 3000 - 806);
    EXPECT_EQ(pArrow->GetKnob().y, 2000);
    // The knob stands six head lengths behind the tip, by magnitude and at most 806 units: 120 and
    // -120 both give 720, 134 gives 804, and 135 would give 810 and is held at 806.
    const struct {
        LONG nLength;
        int nBehind;
    } kLengths[] = {{100, 600}, {120, 720}, {-120, 720}, {134, 804}, {135, 806}, {1000, 806}};
    for (const auto& c : kLengths) {
        SCOPED_TRACE(c.nLength);
        pArrow->Head().nLength = c.nLength;
        pArrow->Recompute();
        EXPECT_EQ(pArrow->GetKnob().x, 3000 - c.nBehind);
    }
}

TEST_F(PgArrow, TheKnobDraggedTurnsTheHeadTowardsThePointer)
{
    CPgArrowIF* pArrow = ArrowOn(POINT{3000, 2000});
    pArrow->Head().nLength = 120;
    pArrow->Recompute();
    // Rotations are hundredths of a degree, positive clockwise on the screen, and the arrow points
    // from the knob to the tip. A knob straight above the tip makes it point down, which is 9000.
    // Each drag starts where the one before left the knob.
    const struct {
        POINT pt;
        LONG nRotation;
    } kDrags[] = {{{3100, 2100}, -13500}, {{3000, 1000}, 9000}, {{3000, 3000}, -9000}, {{2000, 2000}, 0}};
    for (const auto& drag : kDrags) {
        SCOPED_TRACE(testing::Message() << drag.pt.x << "," << drag.pt.y);
        ASSERT_EQ(pArrow->HitTest(pArrow->GetKnob(), 0, 0), kPgHitHandle);
        Reshape(pArrow, pArrow->GetKnob(), drag.pt);
        EXPECT_EQ(pArrow->Head().nRotation, drag.nRotation);
    }
    // Rotation -13500 puts the knob 720 units out towards lower right.
    Reshape(pArrow, pArrow->GetKnob(), POINT{3100, 2100});
    // The head length is still 120, so the distance is 720, and 720 x cos 45 degrees is 509 on
    // each axis.
    EXPECT_EQ(pArrow->GetKnob().x, 3000 + 509);
    EXPECT_EQ(pArrow->GetKnob().y, 2000 + 509);
}

TEST_F(PgArrow, TheArrowFollowsItsPointAndAKnobHitKeepsTheStoredCode)
{
    CPgArrowIF* pArrow = ArrowOn(POINT{3000, 2000});
    Point(m_pPoint)->SetPos(4000, 2500);
    PgDragRecord move = Drag(POINT{4000, 2500}, POINT{4500, 3000});
    // The drag record spans 500 units each way, yet the tip must land on the moved point itself:
    // it is read from the parent and not shifted by the drag.
    pArrow->MoveStep(&move);
    EXPECT_EQ(pArrow->GetTip().x, 4000);
    EXPECT_EQ(pArrow->GetTip().y, 2500);
    pArrow->SetHitCode(77);
    EXPECT_EQ(pArrow->HitTest(pArrow->GetKnob(), 0, 0), kPgHitHandle);
    EXPECT_EQ(pArrow->GetHitCode(), 77);
    EXPECT_EQ(pArrow->HitTest(POINT{4000 - 400, 2500}, 0, 0), -1) << "on the shaft";
    EXPECT_EQ(pArrow->HitTest(POINT{4000 - 400, 2900}, 0, 0), kPgHitMiss);
}

TEST_F(PgArrow, ItsRecordHoldsThePointAndTheRawHead)
{
    CPgArrowIF* pArrow = ArrowOn(POINT{3000, 2000});
    pArrow->Head().nRotation = 4500;
    pArrow->Recompute();
    // After the base record come 4 bytes for the point and 84 for the head.
    EXPECT_EQ(RecordSize(pArrow), kPgBaseRecordSize + 4u + 84u);
    CMemFile file;
    CEasyFile stream(&file);
    ASSERT_TRUE(pArrow->SaveToStream(&stream));
    file.SeekToBegin();
    CPgBase* pCopy = CreatePgObject(CPgArrowIF::kTypeId, 0, &m_doc.Doc(), m_pBoard);
    auto* pLoaded = ImplOf<CPgArrowIF>(pCopy);
    ASSERT_TRUE(pLoaded->LoadFromStream(&stream));
    // Parents are resolved after the load as a step of its own; the copy sits on the same board,
    // where the point still stands.
    EXPECT_TRUE(pLoaded->ResolveParents());
    EXPECT_EQ(pLoaded->Head().nRotation, 4500);
    EXPECT_EQ(pLoaded->GetKnob().x, pArrow->GetKnob().x);
    DestroyDrawableObject(pCopy);
    EXPECT_TRUE(IsRefused([&] { (void)Build(CPgArrowIF::kTypeId, {}); }));
}

} // namespace pgarrowtest
