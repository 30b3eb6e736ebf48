/*
 * Checks a clog drawn as a body band with a hook above and below it, all placed by fractions of a
 * four-cornered frame. The corners come from the creation drag and keep its direction, so an
 * upward drag turns the picture over. Hit testing looks for corner handles and for the body's
 * region, which turns with the frame, while the hooks do not count.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "Pg/tests/PgTestSurface.h"
#include "physics/GPClogIF.h"
#include "physics/tests/PhysicsFixture.h"

namespace phystest {

class GPClog : public PhysicsApparatus {
protected:
    static void ExpectCorners(const CGPClogIF* pClog, const POINT (&expected)[4])
    {
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(pClog->GetCorners()[i].x, expected[i].x);
            EXPECT_EQ(pClog->GetCorners()[i].y, expected[i].y);
        }
    }
};

TEST_F(GPClog, AClickGivesATenMillimetreSquareAndADragKeepsItsFrame)
{
    CGPClogIF* pClog = Create<CGPClogIF>(POINT{1000, 1000}, POINT{1000, 1000});
    ASSERT_NE(pClog, nullptr);
    ExpectCorners(pClog, {{1000, 1000}, {1403, 1000}, {1403, 1403}, {1000, 1403}});
    EXPECT_EQ(pClog->GetOwnRecordSize(), 36u + 36 + 36 + 20);
    CGPClogIF* pDragged = Create<CGPClogIF>(POINT{3000, 3000}, POINT{3500, 3900});
    ExpectCorners(pDragged, {{3000, 3000}, {3500, 3000}, {3500, 3900}, {3000, 3900}});
    CGPClogIF* pNarrow = Create<CGPClogIF>(POINT{5000, 3000}, POINT{5060, 3900});
    // A width of 60 is too small, and the whole drag is then dropped: the height of 900 gives way
    // to the default 403 as well.
    ExpectCorners(pNarrow, {{5000, 3000}, {5403, 3000}, {5403, 3403}, {5000, 3403}});
}

TEST_F(GPClog, TheBodyHitsInItsRegionTheCornersAreHandlesAndTheHooksAreNotTheBody)
{
    CGPClogIF* pClog = Create<CGPClogIF>(POINT{1000, 1000}, POINT{2000, 2000});
    struct HitCase {
        POINT pt;
        int nAnswer;
    };
    // The body runs from 0.309 to 0.626 of the height; the region reaches 0.63.
    static const HitCase kCases[] = {
        {{1300, 1470}, kGPHitBody}, {{1300, 1628}, kGPHitBody}, {{1300, 1200}, 0},
        {{1300, 1800}, 0},          {{2500, 1470}, 0},
    };
    for (const HitCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.pt.x << "," << c.pt.y);
        EXPECT_EQ(pClog->HitTest(c.pt, 0, 0), c.nAnswer);
    }
    ASSERT_EQ(pClog->HitTest(POINT{2000, 2000}, 0, 0), kGPHitHandle);
    EXPECT_NE(pClog->GetHitCode(), 0);

    // Turned a quarter about its centre, the body stands upright: its middle still hits.
    PgDragRecord record;
    record.ptCentre = POINT{1500, 1500};
    record.dStepAngle = record.dTotalAngle = std::numbers::pi / 2.0;
    pClog->BeginRotate(&record);
    pClog->RotateStep(&record);
    pClog->EndRotate(&record);
    EXPECT_EQ(pClog->GetRotation(), 9000);
    // The band that ran across the frame now runs down it, so x decides: 1530 is inside and 1300
    // outside. Before the turn, (1300, 1530) would have hit.
    EXPECT_EQ(pClog->HitTest(POINT{1530, 1300}, 0, 0), kGPHitBody);
    EXPECT_EQ(pClog->HitTest(POINT{1300, 1530}, 0, 0), 0);
}

TEST_F(GPClog, StretchingTheSelectionsWidthScalesBothWaysAndAnUpwardDragMirrorsThePicture)
{
    CGPClogIF* pClog = Create<CGPClogIF>(POINT{1000, 1000}, POINT{1400, 1600});
    pClog->BeginScale();
    pClog->ScaleByRects(RECT{1000, 1000, 1400, 1600}, RECT{1000, 1000, 1800, 1600});
    // The width factor 800 / 400 = 2 also applies to the height, 600 to 1200, although the new
    // rectangle is no taller.
    ExpectCorners(pClog, {{1000, 1000}, {1800, 1000}, {1800, 2200}, {1000, 2200}});

    // Drawn from bottom right to top left, the top hook stands below the body.
    CGPClogIF* pMirrored = Create<CGPClogIF>(POINT{300, 300}, POINT{40, 40});
    pgtest::CPgTestSurface surface;
    pMirrored->DrawShape(&surface.DC(), nullptr, 0);
    int nAbove = 0, nBelow = 0;
    for (int x = 40; x < 300; ++x) {
        for (int y = 40; y < 100; ++y)
            nAbove += surface.IsInk(x, y) ? 1 : 0;
        for (int y = 240; y < 300; ++y)
            nBelow += surface.IsInk(x, y) ? 1 : 0;
    }
    EXPECT_GT(nAbove, 0);
    EXPECT_GT(nBelow, 0);
    // The body edge at 0.309 of the height stands at y = trunc(300 - 0.309 x 260) when mirrored.
    EXPECT_TRUE(surface.IsInk(170, 219) || surface.IsInk(170, 220));
}

TEST_F(GPClog, TheFlagsByteComesBackFromTheRecordUnchanged)
{
    CGPClogIF* pClog = Create<CGPClogIF>(POINT{1000, 1000}, POINT{1000, 1000});
    std::vector<BYTE> bytes = BoardBytes(m_pBoard);
    const std::vector<BYTE> own = OwnBytes(pClog);
    // The own block ends the record, so counting GetOwnRecordSize() back from its end finds the
    // flags byte, the first of that block.
    const auto at = std::search(bytes.begin(), bytes.end(), own.begin(), own.end());
    ASSERT_NE(at, bytes.end());
    *(at + static_cast<long>(own.size() - pClog->GetOwnRecordSize())) = kGPClogPolish;
    CPgCollect* pLoaded = Reload(bytes);
    ASSERT_NE(pLoaded, nullptr);
    auto* pBack = dynamic_cast<CGPClogIF*>(pLoaded->GetObjects().front()->GetImpl());
    ASSERT_NE(pBack, nullptr);
    EXPECT_EQ(pBack->GetFrameFlags(), kGPClogPolish);
    DestroyDrawableObject(pLoaded);
}

} // namespace phystest
