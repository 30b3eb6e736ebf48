// Motions: the end rules, one step of each driver kind, and the motion list's start, stop,
// page and ownership rules, with the state of the motion commands.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "Pg/board/PgCollect.h"
#include "platform/base/Random.h"
#include "Pg/shapes/tests/PgMotionFixture.h"

namespace pgmotiontest {

using namespace pgtest;

// Attaches motions to points and constants and checks where single steps and whole passes leave
// them, then how the motion list starts, stops and drops them. The end rules are tested on a plain
// number: RunUntilFinished moves it and hands it to ApplyLimits, so no element has to be redrawn
// or rounded. Other tests call Step on one motion and read the element's position, angle or value.
// The list tests rely on the fixture's site for the selection and on the difference between
// motions the list owns and those that belong to a button.
class PgMotion : public PgMotionBoard {
protected:
    PgConstParams Range(double dMinimum, double dMaximum, LONG nContinuous = 1)
    {
        PgConstParams params;
        params.dMinimum = dMinimum;
        params.dMaximum = dMaximum;
        params.nContinuous = nContinuous;
        return params;
    }
    // Steps the value by dStep through the end rules until the motion finishes or the count
    // runs out; the steps taken.
    static int RunUntilFinished(CPgMotion& motion, double* pValue, double dStep, double dUpper, double dLower, int nMost)
    {
        // The motion can turn round inside ApplyLimits, so its direction is asked for again before
        // each step.
        for (int i = 1; i <= nMost; ++i) {
            *pValue += motion.IsReversed() ? -dStep : dStep;
            motion.ApplyLimits(pValue, dUpper, dLower, dStep, -1);
            if (motion.RunState().nPasses == kPgMotionFinished)
                return i;
        }
        // One more than the limit means that the motion did not finish; callers compare with that
        // number.
        return nMost + 1;
    }
};

TEST_F(PgMotion, AOneWayPassOnALineWrapsAndFinishesBackAtItsStart)
{
    CPgBase* pA = AddPoint(POINT{1000, 1000});
    CPgBase* pB = AddPoint(POINT{2000, 1000});
    CPgBase* pOn = OnLine(pA, pB, POINT{1300, 1000});
    CPgMotion motion;
    motion.Attach(pOn, nullptr);
    motion.SetPassCount(1);
    // Reset takes the start value from the element's present place, so it comes after Attach: 1300
    // lies 300 of 1000 units along the line, hence 0.3.
    motion.Reset();
    EXPECT_NEAR(motion.RunState().dStartValue, 0.3, 1e-9);
    double dValue = 0.3;
    // Up to 1, wrapped to 0, then back within 1.1 steps of 0.3.
    const int nSteps = RunUntilFinished(motion, &dValue, 0.1, 1.0, 0.0, 40);
    // Ten steps of 0.1 make up both legs: 0.7 from the start to the upper end and 0.3 from the
    // lower end back to the start.
    EXPECT_EQ(nSteps, 10);
    EXPECT_NEAR(dValue, 0.3, 1e-9);
}

TEST_F(PgMotion, AConstantFinishesAtTheOtherEndOfItsRangeAndBackAndForthNeverEnds)
{
    CPgMotion atMinimum;
    atMinimum.Attach(Constant(0.0, Range(0.0, 1.0)), nullptr);
    atMinimum.SetPassCount(1);
    atMinimum.Reset();
    double dValue = 0.0;
    // A result below 40 shows that the pass ended by itself and not by the step limit. The end
    // value is compared exactly, since it must rest on the limit.
    EXPECT_LT(RunUntilFinished(atMinimum, &dValue, 0.25, 1.0, 0.0, 40), 40);
    EXPECT_DOUBLE_EQ(dValue, 1.0);

    CPgMotion atMaximum;
    atMaximum.Attach(Constant(1.0, Range(0.0, 1.0)), nullptr);
    atMaximum.SetPassCount(1);
    atMaximum.Reset();
    // The 2 marks a start at the upper limit. Without such a mark the first step, which meets that
    // limit at once, would pass for the end of the run.
    EXPECT_EQ(atMaximum.RunState().nStartAtLimit, 2);
    dValue = 1.0;
    // Its first step arrives at once and is not counted as the end.
    EXPECT_GT(RunUntilFinished(atMaximum, &dValue, 0.25, 1.0, 0.0, 40), 1);

    CPgMotion swinging;
    swinging.Attach(Constant(0.5, Range(0.0, 1.0)), nullptr);
    swinging.SetMotionFlags(kPgMotionBackAndForth);
    // A pass count is set on purpose: a back-and-forth motion must go on in spite of it, so all 40
    // steps are used and the result is 41.
    swinging.SetPassCount(1);
    swinging.Reset();
    dValue = 0.5;
    EXPECT_EQ(RunUntilFinished(swinging, &dValue, 0.25, 1.0, 0.0, 40), 41);
    EXPECT_GE(dValue, 0.0);
    EXPECT_LE(dValue, 1.0);

    // Counts are kept up to 255; a larger one such as 300 is stored as 0 and not cut to the
    // nearest allowed value.
    swinging.SetPassCount(300);
    EXPECT_EQ(swinging.GetPassCount(), 0);
    swinging.SetPassCount(255);
    EXPECT_EQ(swinging.GetPassCount(), 255);
}

TEST_F(PgMotion, APointOnACircleStepsItsAngleByTheTickLengthOverTheRadius)
{
    CPgBase* pCircle = Circle(POINT{5000, 5000}, 1000);
    CPgBase* pOn = OnCircle(pCircle, POINT{6000, 5000});
    CPgMotion motion;
    motion.Attach(pOn, nullptr);
    motion.Reset();
    const double dBefore = ImplOf<CPgPtOnCircleIF>(pOn)->GetAngle();
    // Step returns 0 as long as no target has been reached, and a motion without a target has none
    // to reach.
    EXPECT_EQ(motion.Step(), 0);
    // 10 mm a second at 20 ms and 100 %: 8.063 units a tick.
    EXPECT_NEAR(ImplOf<CPgPtOnCircleIF>(pOn)->GetAngle() - dBefore, 8.063 / 1000.0, 1e-6);
    motion.SetSpeed(2.0);
    // The first step left the angle at about 0.0081. At double speed one step back is 16.126
    // units, or 0.0161 on the radius of 1000, which falls below 0. The expected angle is exactly
    // two pi: the overshoot is dropped, not carried over.
    motion.ToggleDirection();
    EXPECT_EQ(motion.Step(), 0);
    // Backward below 0, a one-way motion goes on from the upper end.
    EXPECT_DOUBLE_EQ(ImplOf<CPgPtOnCircleIF>(pOn)->GetAngle(), 2.0 * std::numbers::pi);
}

TEST_F(PgMotion, AStepOnALineOfNoLengthOrACircleOfNoRadiusKeepsThePointWhereItIs)
{
    CPgBase* pA = AddPoint(POINT{1000, 1000});
    // Both ends lie on the same spot, and the circle below has radius 0. Turning a length into a
    // share of the line or into an angle would divide by zero, so the step has to leave the point
    // alone.
    CPgBase* pB = AddPoint(POINT{1000, 1000});
    CPgBase* pOnLine = OnLine(pA, pB, POINT{1000, 1000});
    CPgBase* pCircle = Circle(POINT{3000, 3000}, 0);
    CPgBase* pOnCircle = OnCircle(pCircle, POINT{3000, 3000});
    for (CPgBase* pElement : {pOnLine, pOnCircle}) {
        CPgMotion motion;
        motion.Attach(pElement, nullptr);
        motion.Reset();
        const POINT before = PosOf(pElement);
        EXPECT_EQ(motion.Step(), 0);
        EXPECT_EQ(PosOf(pElement).x, before.x);
        EXPECT_EQ(PosOf(pElement).y, before.y);
    }
}

TEST_F(PgMotion, AConstantWithAZeroPeriodKeepsItsValue)
{
    PgConstParams params = Range(0.0, 10.0);
    // The period is a divisor of the rate, so zero needs its own case; the value must stay 2.0 and
    // not become infinite or undefined.
    params.dPeriod = 0.0;
    CPgBase* pConstant = Constant(2.0, params);
    CPgMotion motion;
    motion.Attach(pConstant, nullptr);
    motion.Reset();
    EXPECT_EQ(motion.Step(), 0);
    EXPECT_DOUBLE_EQ(ImplOf<CPgVarConstIF>(pConstant)->GetValue(), 2.0);
    // A rate of 1 a second moves it 1/50 x 2 a tick at 20 ms.
    PgConstParams rated = Range(0.0, 10.0);
    // This one keeps the default period. Its step grows with the value: 2.0 / 50 = 0.04, so one
    // tick leads to 2.04.
    CPgBase* pRated = Constant(2.0, rated);
    CPgMotion ratedMotion;
    ratedMotion.Attach(pRated, nullptr);
    ratedMotion.Reset();
    EXPECT_EQ(ratedMotion.Step(), 0);
    EXPECT_NEAR(ImplOf<CPgVarConstIF>(pRated)->GetValue(), 2.04, 1e-12);
}

TEST_F(PgMotion, AFreePointJittersByTheSeededRandomSource)
{
    CPgBase* pFree = AddPoint(POINT{4000, 4000});
    pFree->GetImpl()->SetEditMode1(TRUE);
    CPgMotion motion;
    motion.Attach(pFree, nullptr);
    // The two numbers are drawn in the order the step uses them, x before y, and the same seed is
    // set again so that the step draws the same pair.
    PlatformSrand(7);
    const double r1 = PlatformRand() / 32767.0 - 0.5;
    const double r2 = PlatformRand() / 32767.0 - 0.5;
    PlatformSrand(7);
    EXPECT_EQ(motion.Step(), 0);
    // The product is cut to a whole number before it is multiplied by 4, so the point moves in
    // multiples of 4 units. A draw of 32767 gives 0.5, then 4.03, cut to 4, and a shift of 16.
    EXPECT_EQ(PosOf(pFree).x, 4000 + 4 * static_cast<int>(std::trunc(r1 * 8.063)));
    EXPECT_EQ(PosOf(pFree).y, 4000 + 4 * static_cast<int>(std::trunc(r2 * 8.063)));
}

TEST_F(PgMotion, APointHeadingForATargetOnItsCircleArrivesAndReportsIt)
{
    CPgBase* pCircle = Circle(POINT{5000, 5000}, 1000);
    CPgBase* pOn = OnCircle(pCircle, POINT{6000, 5000});
    CPgBase* pTarget = AddPoint(POINT{5000, 6000});
    CPgMotion motion;
    motion.Attach(pOn, pTarget);
    motion.Reset();
    // At 50 times the speed a tick covers about 403 units, or 0.4 radians here. The quarter turn
    // takes around four ticks, and even the long way round stays far below the limit of 100.
    motion.SetSpeed(50.0);
    int nTicks = 0;
    // The limit turns a motion that never arrives into a failed check instead of an endless loop.
    while (motion.Step() == 0 && nTicks < 100)
        ++nTicks;
    EXPECT_LT(nTicks, 100);
    EXPECT_NEAR(PosOf(pOn).x, 5000, 1);
    EXPECT_NEAR(PosOf(pOn).y, 6000, 1);
}

TEST_F(PgMotion, TheListKeepsOneMotionAnElementAndEmptiesItForAnotherPage)
{
    CPgBase* pCircle = Circle(POINT{5000, 5000}, 1000);
    CPgBase* pOn = OnCircle(pCircle, POINT{6000, 5000});
    m_list.AddMotionFor(pOn);
    m_list.AddMotionFor(pOn);
    // The second request for the same point must not add a second motion, which would move it
    // twice in a tick.
    EXPECT_EQ(m_list.GetCount(), 1);
    // A board of another page drops every running motion first.
    CPgCollect* pOther = m_doc.NewBoard(RECT{0, 0, 5000, 5000});
    // The page number must differ from that of the first board, since this is what makes the list
    // drop the motion of the first point.
    pOther->SetPageIndex(3);
    CPgBase* pElsewhere = CreatePgObject(CPgPointIF::kTypeId, 0, &m_doc.Doc(), pOther);
    pOther->AppendElement(pElsewhere);
    m_list.AddMotionFor(pElsewhere);
    ASSERT_EQ(m_list.GetCount(), 1);
    EXPECT_EQ(m_list.GetMotions().front()->GetElement(), pElsewhere);
    // A board that goes away takes its motions along.
    DestroyDrawableObject(pOther);
    EXPECT_EQ(m_list.GetCount(), 0);
}

TEST_F(PgMotion, StoppingTheSelectionDeletesFreeMotionsAndLeavesAButtonsMotionAlive)
{
    CPgBase* pCircle = Circle(POINT{5000, 5000}, 1000);
    CPgBase* pOn = OnCircle(pCircle, POINT{6000, 5000});
    CPgBase* pConstant = Constant(0.0, Range(0.0, 1.0));
    CPgBase* pButton = MotionButton(pConstant);
    auto* pMotion = ImplOf<CPgMotionButtonIF>(pButton);
    m_list.StartMotion(pMotion);
    m_site.m_arrSelected = {pOn, pConstant};
    m_list.StartSelected();
    // The constant already has its button's motion in the list, so starting the selection adds one
    // for the point alone: two and not three.
    EXPECT_EQ(m_list.GetCount(), 2);
    m_list.StopSelected();
    // Both leave the list, but the button owns its motion, which is why the pointer can still be
    // read below; the point's motion belonged to the list and is gone.
    EXPECT_EQ(m_list.GetCount(), 0);
    // The button's motion lives on, marked stopped.
    EXPECT_EQ(pMotion->RunState().nPasses, kPgMotionFinished);
}

TEST_F(PgMotion, TheCommandStateFollowsTheSelectedMotions)
{
    CPgBase* pCircle = Circle(POINT{5000, 5000}, 1000);
    CPgBase* pListed = OnCircle(pCircle, POINT{6000, 5000});
    CPgBase* pIdle = OnCircle(pCircle, POINT{4000, 5000});
    m_list.AddMotionFor(pListed);
    m_list.FindMotionOf(pListed)->SetPaused(TRUE);
    m_site.m_arrSelected = {pListed, pIdle};
    // None of the outputs may keep its -1, so a value the call fails to write shows up in the
    // checks.
    int nTarget = -1, nStart = -1, nPause = -1, nStop = -1, nReverse = -1, nSpeedEnabled = -1;
    double dSpeed = 0.0;
    GetMotionCommandState(0, &nTarget, &nStart, &nPause, &nStop, &nReverse, &dSpeed, &nSpeedEnabled);
    // The selection is mixed: one point has a paused motion and the other has none. Start is
    // offered because of the idle point, and pause is not shown as checked.
    EXPECT_EQ(nTarget, 1);
    EXPECT_EQ(nStart, 1);
    EXPECT_EQ(nStop, 1);
    EXPECT_EQ(nReverse, 0);
    EXPECT_EQ(nPause, 0);
    EXPECT_EQ(nSpeedEnabled, 1);
    EXPECT_DOUBLE_EQ(dSpeed, 1.0);

    // Every selected motion running and paused: pause checked, start and reverse off.
    m_site.m_arrSelected = {pListed};
    m_list.SetSpeedOfSelected(2.0);
    // The argument 0 computes the state from the present selection, 1 returns the last result.
    // That is why the cached call below still gives 3 although the selection has been emptied.
    const PgMotionCommandState& state = GetMotionCommandState(0);
    EXPECT_EQ(state.nPause, 3);
    EXPECT_EQ(state.nStart, 0);
    EXPECT_EQ(state.nReverse, 0);
    EXPECT_DOUBLE_EQ(state.dSpeed, 2.0);
    // The cached form reads what was computed.
    m_site.m_arrSelected.clear();
    EXPECT_EQ(GetMotionCommandState(1).nPause, 3);
}

TEST_F(PgMotion, ATickStepsTheRunningMotionsAndDropsTheFinishedOnes)
{
    CPgBase* pCircle = Circle(POINT{5000, 5000}, 1000);
    CPgBase* pRunning = OnCircle(pCircle, POINT{6000, 5000});
    CPgBase* pPaused = OnCircle(pCircle, POINT{4000, 5000});
    m_list.AddMotionFor(pRunning);
    m_list.AddMotionFor(pPaused);
    m_list.FindMotionOf(pPaused)->SetPaused(TRUE);
    const POINT pausedAt = PosOf(pPaused);
    m_list.Step();
    // The point starts at the right end of the circle, where the path runs straight up or down; a
    // step of about 8 units shows in y and hardly at all in x.
    EXPECT_NE(PosOf(pRunning).y, 5000);
    EXPECT_EQ(PosOf(pPaused).x, pausedAt.x);
    // One redraw request for the whole tick, not one for each motion.
    EXPECT_EQ(m_site.m_nInvalidations, 1);
    // Marking does not take the motion out of the list; the next tick does, and the paused motion
    // is the one that remains.
    m_list.FindMotionOf(pRunning)->MarkStopped();
    m_list.Step();
    EXPECT_EQ(m_list.GetCount(), 1);
}

} // namespace pgmotiontest
