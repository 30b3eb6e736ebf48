/*
 * Checks a circular mirror in its concave and convex variants, drawn as an arc with a hatched band
 * on one side. The vertical drag sets the diameter, and each variant has its own least height.
 * Start and end angles are in hundredths of a degree, and dragging an arc end changes its angle
 * and the radius about a fixed centre.
 */
#include <gtest/gtest.h>

#include "Pg/tests/PgTestSurface.h"
#include "physics/GPConcaveIF.h"
#include "physics/tests/PhysicsFixture.h"

namespace phystest {

class GPMirror : public PhysicsApparatus {};

TEST_F(GPMirror, ADragUnderItsLeastHeightGivesFortyMillimetresAndTheConvexMirrorKeepsEight)
{
    // 8 mm is 323 units: below the concave mirror's 405, above the convex mirror's 243.
    CGPConcaveIF* pConcave = Create<CGPConcaveIF>(POINT{1000, 1000}, POINT{1100, 1323}, CGPConcaveIF::kVariantConcave);
    CGPConcaveIF* pConvex = Create<CGPConcaveIF>(POINT{4000, 1000}, POINT{4100, 1323}, CGPConcaveIF::kVariantConvex);
    ASSERT_NE(pConcave, nullptr);
    // The concave mirror falls back to 1613 units, while the convex one keeps 323; the 100 units
    // across count for neither.
    ExpectRect(pConcave->GetFrame(), RECT{1000, 1000, 2613, 2613});
    ExpectRect(pConvex->GetFrame(), RECT{4000, 1000, 4323, 1323});
    // The arc runs from 300 degrees through 0 to 60, so it opens 120 degrees around the right-hand
    // side.
    EXPECT_EQ(pConcave->GetStartAngle(), 30000);
    EXPECT_EQ(pConcave->GetEndAngle(), 6000);
    EXPECT_EQ(pConcave->GetOwnRecordSize(), 88u);

    // The band lies outside the arc for the concave mirror, inside for the convex one.
    RECT rc;
    pConcave->ComputeExtent(&rc);
    // Centre 1806 plus radius 806 plus 121 units of band. The convex extent below ends at the arc
    // itself, 4161 + 161.
    EXPECT_EQ(rc.right, 1806 + 806 + 121);
    pConvex->ComputeExtent(&rc);
    EXPECT_EQ(rc.right, 4161 + 161);
    // The arc at 0 degrees and hatching inside it; nothing left of the centre.
    CGPConcaveIF* pSmall = Create<CGPConcaveIF>(POINT{50, 10}, POINT{50, 310}, CGPConcaveIF::kVariantConvex);
    pgtest::CPgTestSurface surface;
    pSmall->DrawShape(&surface.DC(), nullptr, 0);
    // The frame is 300 wide from x = 50, so the centre is (200, 160) and the arc crosses this row
    // near x = 350.
    EXPECT_TRUE(surface.IsInk(349, 160));
    int nBandInk = 0;
    for (int x = 240; x < 340; ++x)
        nBandInk += surface.IsInk(x, 160) ? 1 : 0;
    EXPECT_GT(nBandInk, 5);
    EXPECT_FALSE(surface.IsInk(150, 160));
}

TEST_F(GPMirror, AnArcEndDraggedSetsItsAngleAndTheRadiusAndTheWholeCircleHits)
{
    CGPConcaveIF* pMirror = Create<CGPConcaveIF>(POINT{1000, 1000}, POINT{1000, 1000}, CGPConcaveIF::kVariantConcave);
    const POINT c = {1806, 1806};
    const POINT s = CGPConcaveIF::PointAtAngle(pMirror->GetFrame(), 30000);
    struct HitCase {
        POINT pt;
        int nAnswer;
        int nCode;
    };
    const HitCase kCases[] = {
        {c, kGPHitBody, -1},
        {s, kGPHitHandle, kMirrorStartHandle},
        {CGPConcaveIF::PointAtAngle(pMirror->GetFrame(), 6000), kGPHitHandle, kMirrorEndHandle},
        {{1806 - 806 + 20, 1806}, kGPHitBody, -1},   // the part of the circle not drawn
        {{1806 - 600, 1806}, 0, -1},
    };
    for (const HitCase& hit : kCases) {
        SCOPED_TRACE(testing::Message() << hit.pt.x << "," << hit.pt.y);
        EXPECT_EQ(pMirror->HitTest(hit.pt, 0, 0), hit.nAnswer);
        if (hit.nCode >= 0)
            EXPECT_EQ(pMirror->GetHitCode(), hit.nCode);
    }
    pMirror->SetHitCode(kMirrorEndHandle);
    // The target is straight above the centre, which is 90 degrees, at distance 1000. The frame
    // becomes 1806 - 1000 = 806 to 1806 + 1000 = 2806, and the start angle stays.
    Reshape(pMirror, CGPConcaveIF::PointAtAngle(pMirror->GetFrame(), 6000), POINT{1806, 1806 - 1000});
    EXPECT_EQ(pMirror->GetEndAngle(), 9000);
    EXPECT_EQ(pMirror->GetStartAngle(), 30000);
    ExpectRect(pMirror->GetFrame(), RECT{806, 806, 2806, 2806});

    // A record written and read back gives the same bytes.
    const std::vector<BYTE> own = OwnBytes(pMirror);
    CPgCollect* pLoaded = Reload(BoardBytes(m_pBoard));
    ASSERT_NE(pLoaded, nullptr);
    EXPECT_EQ(OwnBytes(dynamic_cast<CGPPhysicsIF*>(pLoaded->GetObjects().front()->GetImpl())), own);
    DestroyDrawableObject(pLoaded);
}

} // namespace phystest
