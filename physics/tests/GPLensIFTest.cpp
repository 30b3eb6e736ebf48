/*
 * Tests the concave and convex lenses, which share a base class for corners, hatching and
 * hit-testing but differ in outline and in their stored record. Only the concave one carries
 * apparatus data with an attachment; the convex one must stay unattached through AttachTo, reload
 * and paste. The byte counts and stream positions guard that difference.
 */
#include <gtest/gtest.h>

#include "Pg/tests/PgTestSurface.h"
#include "physics/GPLensIF.h"
#include "physics/tests/PhysicsFixture.h"

namespace phystest {

class GPLens : public PhysicsApparatus {};

TEST_F(GPLens, AClickIsTwelveByFortyMillimetresAndOnlyTheInsideOfTheOutlineHits)
{
    CGPConcaveAoIF* pConcave = Create<CGPConcaveAoIF>(POINT{1000, 1000}, POINT{1000, 1000});
    CGPConcaveTuIF* pConvex = Create<CGPConcaveTuIF>(POINT{3000, 1000}, POINT{3000, 1000});
    ASSERT_NE(pConcave, nullptr);
    ASSERT_NE(pConvex, nullptr);
    // The casts give both pointers the base type, which a braced list in a range loop needs.
    for (CGPLensIF* pLens : {static_cast<CGPLensIF*>(pConcave), static_cast<CGPLensIF*>(pConvex)}) {
        EXPECT_EQ(pLens->GetCorners()[2].x - pLens->GetCorners()[0].x, 484);
        EXPECT_EQ(pLens->GetCorners()[2].y - pLens->GetCorners()[0].y, 1613);
        EXPECT_EQ(pLens->GetLensFill().nType, kFillHatched);
        EXPECT_EQ(pLens->GetLensFill().nValue, CGPLensIF::kHatchBackward);
    }
    struct HitCase {
        CGPLensIF* pLens;
        POINT pt;
        int nAnswer;
    };
    // The concave waist is a quarter of the width (121 units about x + 242); the convex lens is
    // 0.45 of the width across at mid height.
    const HitCase kCases[] = {
        {pConcave, {1000 + 242, 1000 + 806}, kGPHitBody}, {pConcave, {1000 + 80, 1000 + 806}, 0},
        {pConcave, {1000 + 100, 1000 + 100}, kGPHitBody},  {pConvex, {3000 + 242, 1000 + 806}, kGPHitBody},
        {pConvex, {3000 + 150, 1000 + 806}, kGPHitBody},  {pConvex, {3000 + 100, 1000 + 806}, 0},
        {pConvex, {3000 + 60, 1000 + 100}, 0},
    };
    for (const HitCase& hit : kCases) {
        SCOPED_TRACE(testing::Message() << hit.pt.x << "," << hit.pt.y);
        EXPECT_EQ(hit.pLens->HitTest(hit.pt, 0, 0), hit.nAnswer);
    }
    CGPConcaveTuIF* pSmall = Create<CGPConcaveTuIF>(POINT{100, 20}, POINT{100, 20});
    pgtest::CPgTestSurface surface;
    pSmall->DrawShape(&surface.DC(), nullptr, 0);
    // The first point is at the upper tip, in the middle of the 484 width. The second is inside
    // the box but outside the outline, so hatching that leaked past the lens would be seen there.
    EXPECT_TRUE(surface.IsInk(100 + 242, 21));
    EXPECT_FALSE(surface.IsInk(100 + 20, 40));
}

TEST_F(GPLens, TheConvexLensStoresNoAttachmentAndTakesNoneAfterAPaste)
{
    CGPConcaveAoIF* pConcave = Create<CGPConcaveAoIF>(POINT{1000, 1000}, POINT{1000, 1000});
    CGPConcaveTuIF* pConvex = Create<CGPConcaveTuIF>(POINT{3000, 1000}, POINT{3000, 1000});
    // The element record (88 bytes) or the apparatus record (child count, flag, point id and the
    // 24-byte attachment more), then the block, the outline and the fill.
    EXPECT_EQ(OwnBytes(pConvex).size(), 88u + 36 + 36 + 20);
    // The attachment part adds 4 + 1 + 4 + 24 = 33 bytes, making 213 against the convex lens's
    // 180.
    EXPECT_EQ(OwnBytes(pConcave).size(), 88u + 4 + 1 + 4 + 24 + 36 + 36 + 20);
    pConvex->AttachTo(m_pBoard->GetObjects().front(), GPAttachRecord{1, 2, 3, 4, 5, 6});
    EXPECT_FALSE(pConvex->IsAttached());

    const std::vector<BYTE> own = OwnBytes(pConvex);
    CPgCollect* pLoaded = Reload(BoardBytes(m_pBoard));
    ASSERT_NE(pLoaded, nullptr);
    // The convex lens was created last, so it is at the back; the paste target is added to the
    // board only later.
    auto* pBack = dynamic_cast<CGPConcaveTuIF*>(pLoaded->GetObjects().back()->GetImpl());
    ASSERT_NE(pBack, nullptr);
    EXPECT_EQ(OwnBytes(pBack), own);
    EXPECT_FALSE(pBack->IsAttached());
    DestroyDrawableObject(pLoaded);

    const std::vector<BYTE> copy = StreamBytes([&](CEasyFile* f) { pConvex->SaveForCopy(f); });
    CGPConcaveTuIF* pPasted = Create<CGPConcaveTuIF>(POINT{0, 0}, POINT{0, 0});
    CMemFile file;
    file.Write(copy.data(), static_cast<UINT>(copy.size()));
    // Writing leaves the position at the end, so it must go back before the paste reads.
    file.SeekToBegin();
    CEasyFile stream(&file);
    pPasted->LoadForPaste(&stream, 0);
    EXPECT_FALSE(pPasted->IsAttached());
    EXPECT_EQ(pPasted->GetCorners()[0].x, 3000);
    // The paste must use up exactly what the copy wrote. A reader that expected the attachment
    // bytes here would not end at this position.
    EXPECT_EQ(file.GetPosition(), file.GetLength());
}

} // namespace phystest
