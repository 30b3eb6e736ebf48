// Apparatus whose stored frame reaches far out, or whose spacing is damaged, draw in the time of
// a healthy one: their drawers emit only what the view can show.

#include <gtest/gtest.h>

#include <ctime>

#include "Pg/tests/PgTestSurface.h"
#include "physics/GPMagneticFieldIF.h"
#include "physics/GPSlidingRheostatIF.h"
#include "physics/GPWindingIF.h"
#include "physics/tests/PhysicsFixture.h"

namespace phystest {

namespace {

// Processor time of one drawing; a healthy board of these takes well under a tenth of this.
constexpr double kDrawBudgetSeconds = 2.0;

double SecondsToDraw(CGPPhysicsIF* p)
{
    pgtest::CPgTestSurface surface;
    const std::clock_t start = std::clock();
    p->Draw(&surface.DC(), nullptr, 0);
    return double(std::clock() - start) / CLOCKS_PER_SEC;
}

} // namespace

using FarFrameDraw = PhysicsApparatus;

TEST_F(FarFrameDraw, AWindingOrRheostatWithAFarCornerDrawsInBoundedTime)
{
    CGPWindingIF* pWinding = Create<CGPWindingIF>(POINT{1000, 1000}, POINT{1000, 1000}, 1);
    ASSERT_NE(pWinding, nullptr);
    pWinding->GetBlock()->y1 = 2000000000;
    pWinding->Recompute();
    EXPECT_LT(SecondsToDraw(pWinding), kDrawBudgetSeconds);

    CGPSlidingRheostatIF* pRheostat = Create<CGPSlidingRheostatIF>(POINT{1000, 3000}, POINT{1000, 3000});
    ASSERT_NE(pRheostat, nullptr);
    pRheostat->GetFrame()->right = 2000000000;
    EXPECT_LT(SecondsToDraw(pRheostat), kDrawBudgetSeconds);
}

TEST_F(FarFrameDraw, AFieldOfDamagedSpacingDrawsAsItsTintInBoundedTime)
{
    CGPMagneticFieldIF* p = Create<CGPMagneticFieldIF>(POINT{100, 100}, POINT{9000, 7000});
    ASSERT_NE(p, nullptr);
    for (BYTE byKind : {BYTE(0), BYTE(1), BYTE(2)}) {
        SCOPED_TRACE(int(byKind));
        p->GetRecord()->byKind = byKind;
        p->GetRecord()->nSpacing = 1;
        pgtest::CPgTestSurface surface;
        const std::clock_t start = std::clock();
        p->Draw(&surface.DC(), nullptr, 0);
        EXPECT_LT(double(std::clock() - start) / CLOCKS_PER_SEC, kDrawBudgetSeconds);
        EXPECT_TRUE(surface.IsInk(200, 150));
        p->GetRecord()->rcFrame.right = 2000000000;
        p->GetRecord()->nSpacing = 400;
        EXPECT_LT(SecondsToDraw(p), kDrawBudgetSeconds);
        p->GetRecord()->rcFrame.right = 9000;
    }
}

} // namespace phystest
