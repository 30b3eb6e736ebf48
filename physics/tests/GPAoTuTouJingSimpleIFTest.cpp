/*
 * Checks the lens symbol's geometry: its default size, its hit areas, the movement of its centre
 * and the points of its arrowheads. The tests create symbols through the fixture, pick a handle
 * with SetHitCode and drag it with Reshape, then compare corners, centre and lines with worked
 * numbers. The handle has to be set before each Reshape, because it decides what the drag moves.
 */
#include <gtest/gtest.h>

#include "Pg/tests/PgTestSurface.h"
#include "mathkit/RotatedFrame.h"
#include "physics/GPAoTuTouJingSimpleIF.h"
#include "physics/tests/PhysicsFixture.h"

namespace phystest {

class GPLensSymbol : public PhysicsApparatus {
protected:
    using Symbol = CGPAoTuTouJingSimpleIF;
};

TEST_F(GPLensSymbol, AClickIsSevenAndAHalfByThirtyMillimetresWithTheCentreInTheMiddle)
{
    Symbol* pSymbol = Create<Symbol>(POINT{1000, 1000}, POINT{1000, 1000}, Symbol::kVariantConvex);
    ASSERT_NE(pSymbol, nullptr);
    // 750 and 3000 hundredths of a millimetre become 302 and 1209 pixels, about 0.403 each. The
    // centre lies at half of that, 151 and 604, the odd half pixel being dropped.
    EXPECT_EQ(pSymbol->GetCorners()[2].x - 1000, 302);
    EXPECT_EQ(pSymbol->GetCorners()[2].y - 1000, 1209);
    EXPECT_EQ(pSymbol->GetCentre().x, 1000 + 151);
    EXPECT_EQ(pSymbol->GetCentre().y, 1000 + 604);
    EXPECT_EQ(pSymbol->GetVariant(), Symbol::kVariantConvex);
    EXPECT_EQ(pSymbol->GetOwnRecordSize(), 124u);

    struct HitCase {
        POINT pt;
        int nAnswer;
        int nCode;
    };
    // The second point is 20 pixels off the centre both ways and still takes its handle. The last
    // one is 51 from the lens line and 304 from the axis, so it misses. A code of -1 means that
    // the hit code is not compared.
    static const HitCase kCases[] = {
        {{1000, 1000}, kGPHitHandle, kFrameHandleStep},
        {{1151 + 20, 1604 + 20}, kGPHitHandle, kLensSymbolCentreHandle},
        {{1151 + 20, 1300}, kGPHitBody, -1},   // the lens line
        {{1080, 1604 + 20}, kGPHitBody, -1},   // the axis
        {{1100, 1300}, 0, -1},
    };
    for (const HitCase& hit : kCases) {
        SCOPED_TRACE(testing::Message() << hit.pt.x << "," << hit.pt.y);
        EXPECT_EQ(pSymbol->HitTest(hit.pt, 0, 0), hit.nAnswer);
        if (hit.nCode >= 0)
            EXPECT_EQ(pSymbol->GetHitCode(), hit.nCode);
    }
}

TEST_F(GPLensSymbol, ACentreMovedOffTheMiddleComesBackToItAtTheSameHeightWhenTheFrameIsReshaped)
{
    Symbol* pSymbol = Create<Symbol>(POINT{1000, 1000}, POINT{1400, 2000});
    pSymbol->SetHitCode(kLensSymbolCentreHandle);
    Reshape(pSymbol, pSymbol->GetCentre(), POINT{1300, 1250});
    EXPECT_EQ(pSymbol->GetCentre().x, 1300);
    EXPECT_EQ(pSymbol->GetCentre().y, 1250);
    // The lines still run through the centre, out to the frame's edges.
    const Symbol::Lines lines = Symbol::GetLines(pSymbol->GetCorners(), pSymbol->GetCentre());
    EXPECT_EQ(lines.t.x, 1300);
    EXPECT_EQ(lines.t.y, 1000);
    EXPECT_EQ(lines.a2.x, 1400);
    EXPECT_EQ(lines.a2.y, 1250);

    // The bottom right corner dragged down: the centre is on the middle line, a quarter down.
    pSymbol->SetHitCode(HitTestFrameHandles(pSymbol->GetCorners(), POINT{1400, 2000}));
    Reshape(pSymbol, POINT{1400, 2000}, POINT{1600, 3000});
    // The new middle is (1000 + 1600) / 2 = 1300, equal to the dragged x only by the choice of
    // numbers. The height was 250 of 1000, a quarter, and a quarter of 2000 gives 1500.
    EXPECT_EQ(pSymbol->GetCentre().x, 1300);
    EXPECT_EQ(pSymbol->GetCentre().y, 1500);
}

TEST_F(GPLensSymbol, ArrowheadsPointOutForTheConvexSymbolAndInForTheConcaveOne)
{
    Symbol* pConvex = Create<Symbol>(POINT{100, 100}, POINT{400, 1100}, Symbol::kVariantConvex);
    Symbol* pConcave = Create<Symbol>(POINT{1100, 100}, POINT{1400, 1100}, Symbol::kVariantConcave);
    // 161 units are taken through the length conversion again: 65 pixels here.
    const std::vector<POINT> out = pConvex->GetArrowheads(Symbol::GetLines(pConvex->GetCorners(), pConvex->GetCentre()));
    ASSERT_EQ(out.size(), 6u);
    // Points 0 to 2 are the upper head and 3 to 5 the lower, with the tips at 1 and 4. The convex
    // tip lies on the frame's edge at 100 and its wings inside at 165; the concave wings lie
    // outside, at 35. The 33 is half of 65, rounded up.
    EXPECT_EQ(out[1].y, 100);
    EXPECT_EQ(out[0].y, 100 + 65);
    EXPECT_EQ(out[0].x, 250 - 33);
    EXPECT_EQ(out[3].y, 1100 - 65);
    const std::vector<POINT> in = pConcave->GetArrowheads(Symbol::GetLines(pConcave->GetCorners(), pConcave->GetCentre()));
    ASSERT_EQ(in.size(), 6u);
    EXPECT_EQ(in[0].y, 100 - 65);
    EXPECT_EQ(in[3].y, 1100 + 65);

    // A frame of height 0: a lens line of no length, both heads at one point.
    Symbol* pFlat = Create<Symbol>(POINT{2000, 500}, POINT{2300, 500}, Symbol::kVariantConvex);
    pFlat->SetHitCode(HitTestFrameHandles(pFlat->GetCorners(), pFlat->GetCorners()[2]));
    // Dragging the corner to the height of the top edge makes the frame flat whatever size Create
    // gave it.
    Reshape(pFlat, pFlat->GetCorners()[2], POINT{2300, 500});
    const std::vector<POINT> flat = pFlat->GetArrowheads(Symbol::GetLines(pFlat->GetCorners(), pFlat->GetCentre()));
    ASSERT_EQ(flat.size(), 6u);
    EXPECT_EQ(flat[1].x, flat[4].x);
    EXPECT_EQ(flat[1].y, flat[4].y);
    pgtest::CPgTestSurface surface;
    pFlat->DrawShape(&surface.DC(), nullptr, 0);
    pConvex->DrawShape(&surface.DC(), nullptr, 0);
    EXPECT_TRUE(surface.IsInk(250, 300));
    // This point is 50 pixels left of the lens line and far above the axis at 600, so it stays
    // blank.
    EXPECT_FALSE(surface.IsInk(200, 300));
}

} // namespace phystest
