/*
 * Tests the battery symbol on a wire: the box of cells sits at a percentage of the wire's length,
 * and handles change that percentage or the cell size. Tests choose a handle with SetHitCode and
 * then drag with Reshape; values written straight into the block need a Recompute before the
 * handles match them. The later tests draw the plates on a pixel surface and check how the reader
 * treats short or oversized records.
 */
#include <gtest/gtest.h>

#include "Pg/board/PgPointIFBase.h"
#include "Pg/tests/PgTestSurface.h"
#include <vector>
#include "physics/GPESourceIF.h"
#include "physics/tests/PhysicsFixture.h"

namespace phystest {

class GPESource : public PhysicsApparatus {};

TEST_F(GPESource, AClickGivesAHorizontalSourceOf806WithTwoCellsAndA72ByteRecord)
{
    CGPESourceIF* p = Create<CGPESourceIF>(POINT{1000, 1000}, POINT{1000, 1000});
    ASSERT_NE(p, nullptr);
    const SESourceBlock& b = *p->GetBlock();
    EXPECT_EQ(b.x2 - b.x1, 806);
    EXPECT_EQ(b.y2, b.y1);
    EXPECT_EQ(b.nCellSize, 141);
    EXPECT_EQ(b.nCellCount, 2);
    EXPECT_EQ(b.nPosition, 50);
    EXPECT_EQ(p->GetOwnRecordSize(), 72u);
    EXPECT_EQ(ChildAt(p, 1).x, 1806);
    // The battery box is centred on the wire: two cells of 141 across, 141 above and below.
    const POINT* pts = p->GetHandlePoints();
    // The centre is 1000 + 806 * 50 / 100 = 1403. Two cells of 141 make the box 282 wide, so its
    // left side is 141 before the centre.
    EXPECT_EQ(pts[kESrcCentre].x, 1403);
    EXPECT_EQ(pts[3].x, 1403 - 141);
    EXPECT_EQ(pts[3].y, 1000 - 141);
    EXPECT_FALSE(p->IsRotatable());
}

TEST_F(GPESource, ThePositionHandleStopsAt10And90AndACornerDragWithNoCellsKeepsTheSize)
{
    CGPESourceIF* p = Create<CGPESourceIF>(POINT{0, 0}, POINT{1000, 0});
    p->SetHitCode(kESrcCentre);
    Reshape(p, POINT{500, 0}, POINT{1500, 30});
    // The drop is at 150 percent of the 1000 long wire and is held at 90; the 30 across the wire
    // does not count. The next drop, at -40 percent, is held at 10.
    EXPECT_EQ(p->GetBlock()->nPosition, 90);
    Reshape(p, POINT{900, 0}, POINT{-400, 0});
    EXPECT_EQ(p->GetBlock()->nPosition, 10);
    Reshape(p, POINT{100, 0}, POINT{300, 0});
    EXPECT_EQ(p->GetBlock()->nPosition, 30);
    p->GetBlock()->nCellCount = 0;
    p->Recompute();
    p->SetHitCode(3);
    Reshape(p, POINT{300, -141}, POINT{500, -400});
    // With no cells the box has no width to derive a cell size from, so the corner drag must leave
    // 141 in place.
    EXPECT_EQ(p->GetBlock()->nCellSize, 141);
    p->GetBlock()->nCellCount = 2;
    p->Recompute();
    p->SetHitCode(4);
    // The position is 30 percent, so the box's right side is at 300 + 141 = 441. Only the height
    // changes in this drag, from 141 to 200, and the cell size follows it.
    Reshape(p, POINT{441, -141}, POINT{441, -200});
    EXPECT_EQ(p->GetBlock()->nCellSize, 200);
    // A wire of no length keeps the battery where it is.
    CGPESourceIF* pFlat = Create<CGPESourceIF>(POINT{0, 2000}, POINT{1000, 2000});
    // Both ends now fall on (0, 2000). A drop point cannot be expressed as a share of a zero
    // length, so the position stays 50.
    pFlat->GetBlock()->x2 = 0;
    pFlat->GetBlock()->y2 = 2000;
    pFlat->Recompute();
    pFlat->SetHitCode(kESrcCentre);
    Reshape(pFlat, POINT{0, 2000}, POINT{700, 2000});
    EXPECT_EQ(pFlat->GetBlock()->nPosition, 50);
}

TEST_F(GPESource, TheGroupDrawsCellDotsCellAndNoCellsDrawNoPlates)
{
    // From (20, 160) to (380, 160) with g = 30: the battery centre is at x 200.
    CGPESourceIF* p = Create<CGPESourceIF>(POINT{20, 160}, POINT{380, 160});
    struct DrawCase {
        BYTE byKind;
        LONG nCount;
        std::vector<int> arrLongPlates;  // x of the plates that reach 25 above the wire
        std::vector<int> arrDots;        // x of ink on the wire between the plates
    };
    // Two cells span 170 to 230, with long plates at 200 - 30 and 200. A group is three cell
    // widths whatever its count: from 200 - 45 = 155, one cell, a stretch of dots from 185, and
    // the second cell from 215. A count of 7 therefore does not widen it.
    const DrawCase kCases[] = {
        {kESourceCells, 2, {170, 200}, {}},
        {kESourceGroup, 7, {155, 215}, {185, 195, 205}},
        {kESourceCells, 0, {}, {}},
    };
    for (const DrawCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << int(c.byKind) << "/" << c.nCount);
        p->GetBlock()->byKind = c.byKind;
        p->GetBlock()->nCellCount = c.nCount;
        p->GetBlock()->nCellSize = 30;
        p->Recompute();
        pgtest::CPgTestSurface surface;
        p->Draw(&surface.DC(), nullptr, 0);
        int nColumns = 0;
        for (int x = 0; x < pgtest::CPgTestSurface::kWidth; ++x)
            nColumns += surface.IsInk(x, 135) ? 1 : 0;
        for (int x : c.arrLongPlates)
            EXPECT_TRUE(surface.IsInk(x, 135)) << x;
        // Row 135 is 25 above the wire at y 160. Ink there must appear exactly when long plates
        // are expected, so stray plates in the empty case fail too.
        EXPECT_EQ(nColumns == 0, c.arrLongPlates.empty());
        for (int x : c.arrDots)
            EXPECT_TRUE(surface.IsInk(x, 160)) << x;
        if (c.byKind == kESourceGroup) {
            EXPECT_FALSE(surface.IsInk(185, 135)) << "no plate where the dots stand";
        }
    }
}

TEST_F(GPESource, RecordsRoundTripAndDamagedOnesFailTheLoad)
{
    CGPESourceIF* p = Create<CGPESourceIF>(POINT{100, 100}, POINT{900, 500});
    p->GetBlock()->byKind = kESourceGroup;
    // A reserved byte must come back unchanged, so the record keeps values that have no visible
    // effect.
    p->GetBlock()->reserved[1] = 7;
    p->GetBlock()->nPositiveLeft = 0;
    p->Recompute();
    const std::vector<BYTE> bytes = BoardBytes(m_pBoard);
    CPgCollect* pLoaded = nullptr;
    CGPESourceIF* pCopy = ExpectSameAfterReload(p, &pLoaded);
    ASSERT_NE(pCopy, nullptr);
    EXPECT_EQ(pCopy->GetBlock()->reserved[1], 7);
    DestroyDrawableObject(pLoaded);
    // A short record, and the counts beyond their bounds, which the reader holds.
    const std::vector<BYTE> shortBytes(bytes.begin(), bytes.end() - 10);
    EXPECT_EQ(Reload(shortBytes), nullptr);
    // These are saved unbounded, without a Recompute. Their product is far beyond 32 bits, so the
    // reader bounds the count first and gives each cell its share of the greatest width.
    p->GetBlock()->nCellCount = 5000000;
    p->GetBlock()->nCellSize = 1 << 30;
    CPgCollect* pHeld = Reload(BoardBytes(m_pBoard));
    ASSERT_NE(pHeld, nullptr);
    auto* pBounded = dynamic_cast<CGPESourceIF*>(pHeld->GetObjects().front()->GetImpl());
    EXPECT_EQ(pBounded->GetBlock()->nCellCount, kESourceMostCells);
    EXPECT_EQ(pBounded->GetBlock()->nCellSize, kESourceMostWidth / kESourceMostCells);
    DestroyDrawableObject(pHeld);
}

} // namespace phystest
