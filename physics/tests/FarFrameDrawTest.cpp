// Apparatus whose stored frame reaches far out, or whose spacing is damaged, draw in the time of
// a healthy one: their drawers emit only what the view can show.

#include <gtest/gtest.h>

#include <ctime>

#include "Pg/tests/PgTestSurface.h"
#include "physics/GPMagneticFieldIF.h"
#include "physics/GPMicroMeterIF.h"
#include "physics/GPSlidingRheostatIF.h"
#include "physics/GPVernierCaliperIF.h"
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

// A micrometer or a caliper whose frame spans most of what the board may reach makes its hit
// region only of what can be seen: the drawing's of its surface, a hit test's of the pixels about
// the point. A click still finds the figure where it is and misses where it is not.
TEST_F(FarFrameDraw, AGaugeOfAFrameNearTheReachMakesItsHitRegionOfWhatCanBeSeen)
{
    struct Gauge {
        CCPIFBase2* pGauge;
        double fInside[2];   // a point of the figure and one beside it, as fractions of the frame
        double fOutside[2];
    };
    const Gauge gauges[] = {
        {CreateOfClass<CGPMicroMeterIF>(CGPMicroMeterIF::kClassTypeId, POINT{100, 100}, POINT{100, 100}), {0.5, 0.5}, {0.5, 0.84}},
        {CreateOfClass<CGPVernierCaliperIF>(CGPVernierCaliperIF::kClassTypeId, POINT{100, 100}, POINT{100, 100}), {0.5, 0.3}, {0.5, 0.8}},
    };
    constexpr POINT kClick = {100, 100};
    for (const LONG nSide : {LONG(2000), kPgCoordinateReach + kPgCoordinateReach / 10}) {
        for (const Gauge& g : gauges) {
            ASSERT_NE(g.pGauge, nullptr);
            for (const bool bInside : {true, false}) {
                SCOPED_TRACE(testing::Message() << g.pGauge->GetClassTypeId() << " side " << nSide << " inside " << bInside);
                // The frame placed so that the point lies at the click.
                const double* f = bInside ? g.fInside : g.fOutside;
                const LONG x0 = kClick.x - static_cast<LONG>(f[0] * nSide), y0 = kClick.y - static_cast<LONG>(f[1] * nSide);
                const POINT corners[4] = {{x0, y0}, {x0 + nSide, y0}, {x0 + nSide, y0 + nSide}, {x0, y0 + nSide}};
                for (const POINT& pt : corners)
                    ASSERT_TRUE(PgIsCoordinateInReach(pt.x) && PgIsCoordinateInReach(pt.y));
                g.pGauge->SetFrame(corners);

                pgtest::CPgTestSurface surface;
                const std::clock_t start = std::clock();
                g.pGauge->Draw(&surface.DC(), nullptr, 0);
                EXPECT_LT(double(std::clock() - start) / CLOCKS_PER_SEC, kDrawBudgetSeconds);
                RECT rcBox{};
                if (g.pGauge->GetHitRegion().GetRgnBox(&rcBox) != NULLREGION) {
                    EXPECT_GE(rcBox.left, -4);
                    EXPECT_GE(rcBox.top, -4);
                    EXPECT_LE(rcBox.right, pgtest::CPgTestSurface::kWidth + 4);
                    EXPECT_LE(rcBox.bottom, pgtest::CPgTestSurface::kHeight + 4);
                }
                EXPECT_EQ(g.pGauge->HitTest(kClick, 0, 0), bInside ? kPgHitInside : kPgHitMiss);
                if (g.pGauge->GetHitRegion().GetRgnBox(&rcBox) != NULLREGION) {
                    EXPECT_LE(rcBox.right - rcBox.left, 8);
                    EXPECT_LE(rcBox.bottom - rcBox.top, 8);
                }
            }
        }
    }
}

} // namespace phystest
