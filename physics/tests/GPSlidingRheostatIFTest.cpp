/*
 * Checks that a rheostat's frame, stem position and four terminals stay in step through dragging,
 * turning and reloading. The position is a percentage along the rail and may go beyond 100. A stem
 * drag needs the stem's hit code set before Reshape, and a direct change of the frame needs
 * Recompute before the handle points are used again.
 */
#include <gtest/gtest.h>

#include "Pg/board/PgPointIFBase.h"
#include "Pg/tests/PgTestSurface.h"
#include "physics/GPSlidingRheostatIF.h"
#include "physics/tests/PhysicsFixture.h"

namespace phystest {

class GPFramedSymbol : public PhysicsApparatus {
protected:
    static void ExpectPoint(POINT pt, POINT expected)
    {
        EXPECT_EQ(pt.x, expected.x);
        EXPECT_EQ(pt.y, expected.y);
    }
    static void Turn(CPgInterface* p, int nAngle, POINT ptCentre)
    {
        p->RotateBy(nAngle, ptCentre.x, ptCentre.y);
    }
};

TEST_F(GPFramedSymbol, ARheostatClickIs968By323WithItsTerminalsOnTheRailAndResistorEnds)
{
    CGPSlidingRheostatIF* p = Create<CGPSlidingRheostatIF>(POINT{1000, 1000}, POINT{1000, 1000});
    ASSERT_NE(p, nullptr);
    ExpectRect(*p->GetFrame(), RECT{1000, 1000, 1968, 1323});
    EXPECT_EQ(p->GetPosition(), 50);
    EXPECT_EQ(p->GetOwnRecordSize(), 56u);
    ExpectPoint(ChildAt(p, 0), POINT{1000, 1000});
    ExpectPoint(ChildAt(p, 1), POINT{1968, 1000});
    // 323 / 6 truncates to 53, so the two resistor terminals sit at y 1270, a sixth of the height
    // above the lower edge.
    ExpectPoint(ChildAt(p, 2), POINT{1000, 1323 - 323 / 6});
    ExpectPoint(ChildAt(p, 3), POINT{1968, 1323 - 323 / 6});
    // The stem dragged past the rail's right end stands beyond 100.
    p->SetHitCode(kRheostatStemHandle);
    Reshape(p, POINT{1484, 1100}, POINT{2500, 1100});
    EXPECT_GT(p->GetPosition(), 100);
    // 150000 / 968 truncates to 154. The stem leaves the rail, but the terminals stay where they
    // were.
    EXPECT_EQ(p->GetPosition(), (2500 - 1000) * 100 / 968);
    ExpectPoint(ChildAt(p, 3), POINT{1968, 1323 - 323 / 6});
}

TEST_F(GPFramedSymbol, AtRotation9000TheStemFollowsThePointerAlongTheTurnedRail)
{
    CGPSlidingRheostatIF* p = Create<CGPSlidingRheostatIF>(POINT{0, 0}, POINT{1000, 400});
    POINT ptRef;
    p->GetRefPoint(&ptRef);
    Turn(p, 9000, ptRef);
    EXPECT_EQ(p->GetRotation(), 9000);
    // The rail now runs down the screen; a point a quarter of the way along it gives 25.
    const POINT* pts = p->GetHandlePoints();
    const POINT a = pts[0], b = pts[1];
    EXPECT_EQ(a.x, b.x);
    // The point is 30 units to the side of the rail; that offset must not count, just the distance
    // along the rail.
    const POINT ptQuarter = {a.x + 30, a.y + (b.y - a.y) / 4};
    p->SetHitCode(kRheostatStemHandle);
    // Start and end are the same point, yet the position goes from 50 to 25: it comes from where
    // the pointer is, not from how far it moved.
    Reshape(p, ptQuarter, ptQuarter);
    EXPECT_EQ(p->GetPosition(), 25);
    // A rail of no length keeps the position.
    p->GetFrame()->right = p->GetFrame()->left;
    p->Recompute();
    Reshape(p, ptQuarter, POINT{ptQuarter.x, ptQuarter.y + 300});
    EXPECT_EQ(p->GetPosition(), 25);
}

TEST_F(GPFramedSymbol, TurnsFromTheRotationAtTheStartSoTheyDoNotDrift)
{
    CGPSlidingRheostatIF* p = Create<CGPSlidingRheostatIF>(POINT{2000, 2000}, POINT{3000, 2400});
    const RECT rcStart = *p->GetFrame();
    PgDragRecord record;
    record.ptCentre = POINT{2500, 2200};
    p->BeginRotate(&record);
    for (int i = 1; i <= 36; ++i) {
        // Each step passes the whole angle since BeginRotate in radians, not an increment: i times
        // 10 degrees, ending at a full turn. Rounding in one step therefore cannot carry into the
        // next.
        record.dTotalAngle = i * 3.14159265358979323846 / 18.0;
        p->RotateStep(&record);
    }
    p->EndRotate(&record);
    // The remainder accepts both 0 and 36000 as a full turn.
    EXPECT_EQ(p->GetRotation() % 36000, 0);
    ExpectRect(*p->GetFrame(), rcStart);
    CPgCollect* pLoaded = nullptr;
    EXPECT_NE(ExpectSameAfterReload(p, &pLoaded), nullptr);
    DestroyDrawableObject(pLoaded);
}

} // namespace phystest
