/*
 * Checks the bell family of symbols, whose variant byte selects the default size, the number of
 * terminals and their places. Tests write the variant or side straight into the block and then
 * recompute, since the derived points do not follow the block by themselves. The reload test shows
 * how the stored terminal count is judged against the variant.
 */
#include <gtest/gtest.h>

#include "Pg/board/PgPointIFBase.h"
#include "Pg/tests/PgTestSurface.h"
#include "physics/GPEBellIF.h"
#include "physics/tests/PhysicsFixture.h"
#include "platform/host/HeadlessHost.h"

namespace phystest {

class GPBellSymbol : public PhysicsApparatus {
protected:
    void TearDown() override { CHeadlessHost::Get().Reset(); }
    static RECT Bounds(CGPBoxSymbolIF* p)
    {
        RECT rc;
        // The rectangle is copied out through the returned pointer, so the result does not depend
        // on the local one.
        return *p->ComputeExtent(&rc);
    }
};

TEST_F(GPBellSymbol, BellFamilyClicksAndTerminals)
{
    struct BellCase {
        BYTE byVariant;
        LONG nSide;
        int nTerminals;
    };
    static const BellCase kCases[] = {{kBellBell, 242, 2},  {kBellPlus, 161, 0},    {kBellCross, 161, 0},
                                      {kBellAntenna, 242, 1}, {kBellGround, 242, 1}, {kBellSpeaker, 242, 2}};
    for (const BellCase& c : kCases) {
        SCOPED_TRACE(int(c.byVariant));
        CGPEBellIF* p = Create<CGPEBellIF>(POINT{800, 800}, POINT{800, 800}, c.byVariant);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->GetBlock()->s, c.nSide);
        ExpectRect(Bounds(p), RECT{800, 800, 800 + c.nSide, 800 + c.nSide});
        EXPECT_EQ(p->GetChildCount(), c.nTerminals);
        EXPECT_EQ(p->GetOwnRecordSize(), 16u + 36u + 36u + 20u);
    }
    CGPEBellIF* pBell = Create<CGPEBellIF>(POINT{0, 0}, POINT{0, 0}, kBellBell);
    pBell->GetBlock()->s = 800;
    pBell->ComputePoints();
    // Terminal 0 is the right one: 800 - 800 / 4 = 600, and terminal 1 is at 800 / 4 = 200.
    EXPECT_EQ(ChildAt(pBell, 0).x, 600);   // a quarter of the bottom side, from its right end
    EXPECT_EQ(ChildAt(pBell, 1).x, 200);
    EXPECT_EQ(ChildAt(pBell, 1).y, 800);
    CGPEBellIF* pSpeaker = Create<CGPEBellIF>(POINT{0, 2000}, POINT{0, 2000}, kBellSpeaker);
    pSpeaker->GetBlock()->s = 800;
    pSpeaker->ComputePoints();
    EXPECT_EQ(ChildAt(pSpeaker, 0).x, 0);
    EXPECT_EQ(ChildAt(pSpeaker, 0).y, 2300);   // 3/8 of the left side
    EXPECT_EQ(ChildAt(pSpeaker, 1).y, 2500);   // 5/8
    // A circle sign is hit anywhere inside its circle and does not turn.
    CGPEBellIF* pPlus = Create<CGPEBellIF>(POINT{3000, 3000}, POINT{3000, 3000}, kBellPlus);
    EXPECT_FALSE(pPlus->IsRotatable());
    pPlus->GetBlock()->s = 800;
    pPlus->Recompute();
    // The circle has its centre at (3400, 3400) and radius 400. This point is about 141 from the
    // centre; the next is about 453 away, inside the bounding square but outside the circle.
    EXPECT_EQ(pPlus->HitTest(POINT{3300, 3500}, 0, 0), kGPHitBody);
    EXPECT_EQ(pPlus->HitTest(POINT{3080, 3080}, 0, 0), 0);
}

TEST_F(GPBellSymbol, ALoudspeakerTurnedIntoAGroundKeepsItsTwoTerminalsThroughAReload)
{
    CGPEBellIF* p = Create<CGPEBellIF>(POINT{400, 400}, POINT{400, 400}, kBellSpeaker);
    p->GetBlock()->byVariant = kBellGround;
    p->Recompute();
    CPgCollect* pLoaded = nullptr;
    // A new ground has one terminal, yet one that was a loudspeaker keeps two, so the reader must
    // accept that count. The loaded board comes back through pLoaded and is the caller's to
    // destroy.
    EXPECT_NE(ExpectSameAfterReload(p, &pLoaded), nullptr);
    DestroyDrawableObject(pLoaded);
    // A bell record with a wrong child count is damaged.
    CGPEBellIF* pAntenna = Create<CGPEBellIF>(POINT{400, 1400}, POINT{400, 1400}, kBellAntenna);
    pAntenna->GetBlock()->byVariant = kBellPlus;
    p->GetBlock()->byVariant = kBellAntenna;
    pAntenna->GetBlock()->byVariant = kBellBell;
    // At this save the board holds an antenna with two terminals and a bell with only one. The
    // load gives back no board at all rather than a board without the bad symbol.
    EXPECT_EQ(Reload(BoardBytes(m_pBoard)), nullptr);
}

} // namespace phystest
