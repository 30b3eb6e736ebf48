/*
 * Tests the tuning fork, a closed outline inside a box, by hit-testing and by filling it. Both
 * tests use fractions of the box, because the gap between the prongs and the spaces beside the
 * stem lie inside the box but outside the shape.
 */
#include <gtest/gtest.h>

#include "Pg/tests/PgTestSurface.h"
#include "physics/GPForkIF.h"
#include "physics/tests/PhysicsFixture.h"

namespace phystest {

class GPFork : public PhysicsApparatus {};

TEST_F(GPFork, AClickGivesFifteenByThirtyMillimetresAndOnlyTheClosedOutlineHits)
{
    CGPForkIF* pFork = Create<CGPForkIF>(POINT{1000, 1000}, POINT{1000, 1000});
    ASSERT_NE(pFork, nullptr);
    // Corner 2 is the lower right one, so it carries the default 605 by 1209 size added to the
    // click.
    EXPECT_EQ(pFork->GetCorners()[2].x, 1000 + 605);
    EXPECT_EQ(pFork->GetCorners()[2].y, 1000 + 1209);
    EXPECT_EQ(pFork->GetOwnRecordSize(), 36u + 36 + 20);
    // Turns fractions of the default box into board points, dropping the decimals: (0.5, 0.3)
    // becomes (1302, 1362).
    auto at = [](double a, double b) {
        return POINT{static_cast<LONG>(1000 + a * 605), static_cast<LONG>(1000 + b * 1209)};
    };
    struct HitCase {
        double a;
        double b;
        int nAnswer;
    };
    static const HitCase kCases[] = {
        {0.5, 0.3, 0},              // between the prongs
        {0.12, 0.3, kGPHitBody},    // the left prong
        {0.88, 0.3, kGPHitBody},    // the right prong
        {0.5, 0.9, kGPHitBody},     // the stem
        {0.2, 0.85, 0},             // beside the stem
    };
    for (const HitCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.a << "," << c.b);
        EXPECT_EQ(pFork->HitTest(at(c.a, c.b), 0, 0), c.nAnswer);
    }
}

TEST_F(GPFork, TheFillCoversTheProngsButNotTheGapBetweenThem)
{
    CGPForkIF* pFork = Create<CGPForkIF>(POINT{100, 10}, POINT{300, 310});
    const SFillStyle fill{kFillSolid, RGB(0, 0, 255), 0, -1};
    pFork->SetStyleItem(0, &fill);
    pgtest::CPgTestSurface surface;
    pFork->DrawShape(&surface.DC(), nullptr, 0);
    // The box is 200 by 300, so these are the fractions used for the hits: 24 / 200 = 0.12 and 90
    // / 300 = 0.3 in the prong, 270 / 300 = 0.9 in the stem. The surface gives 0xRRGGBB, so blue
    // reads 0x0000FF.
    EXPECT_EQ(surface.At(100 + 24, 10 + 90), 0x0000FF) << "inside the left prong";
    EXPECT_EQ(surface.At(200, 10 + 90), pgtest::CPgTestSurface::kWhite) << "between the prongs";
    EXPECT_EQ(surface.At(200, 10 + 270), 0x0000FF) << "the stem";
}

} // namespace phystest
