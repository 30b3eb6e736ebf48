/*
 * Checks a tube with one corner: where creation puts its ends and corner, how fastened ends follow
 * their points, and how the record stores and restores it. Here the press and release themselves
 * fasten to nearby points while a snap site is in scope. In the fastening test each step starts
 * from the state the previous one left, so its coordinates have to be followed from top to bottom.
 */
#include <gtest/gtest.h>

#include "Pg/shapes/PgPtRefDepIF.h"
#include "Pg/board/PgSnapSearch.h"
#include "chemistry/apparatus/CPCurveTubeIF.h"
#include "chemistry/apparatus/tests/TubeTestSupport.h"

namespace chemtest {
namespace {

class CPCurveTube : public TubeTest {
protected:
    CCPCurveTubeIF* Tube(POINT ptPress, POINT ptRelease) { return CreateAs<CCPCurveTubeIF>(ptPress, ptRelease); }
    static void ExpectAt(POINT pt, LONG x, LONG y)
    {
        EXPECT_EQ(pt.x, x);
        EXPECT_EQ(pt.y, y);
    }
};

TEST_F(CPCurveTube, AClickMakesATubeLevelFromTheClickAndDownToItsSecondEnd)
{
    CCPCurveTubeIF* pTube = Tube(POINT{0, 0}, POINT{0, 0});
    ASSERT_NE(pTube, nullptr);
    ExpectAt(pTube->GetFirstEnd(), 0, 0);
    ExpectAt(pTube->GetCorner(), 1209, 0);
    ExpectAt(pTube->GetSecondEnd(), 1209, 806);
    EXPECT_EQ(pTube->GetFamilyId(), kPgFamilyBase);
    const std::vector<BYTE> bytes = ElementBytes(pTube);
    const size_t n = kPgBaseRecordSize;
    // Byte 1 of the tube's own block holds the flags; the load test at the end overwrites the same
    // byte.
    EXPECT_EQ(bytes[n + 1], 1) << "a sleeve on the first end";
    EXPECT_EQ(At<LONG>(bytes, n + 4), 1209) << "the corner first";
    EXPECT_EQ(At<LONG>(bytes, n + 12), 0) << "then the first end";
    EXPECT_EQ(At<LONG>(bytes, n + 20), 1209);
    EXPECT_EQ(At<LONG>(bytes, n + 24), 806);
    EXPECT_EQ(At<LONG>(bytes, n + 28), 35);
    EXPECT_EQ(At<LONG>(bytes, n + 32), 300);
    EXPECT_EQ(At<LONG>(bytes, n + 36), 50);
    EXPECT_EQ(At<SFillStyle>(bytes, n + 40 + 36 + 20).crColor, 0xC0C0C0u) << "the sleeve fill after the background";

    // Dragged upward, the end at the pointer becomes the upper, first end.
    CCPCurveTubeIF* pUp = Tube(POINT{4000, 4000}, POINT{6000, 2000});
    // The corner takes its x from the second end and its y from the first, here (4000, 2000); the
    // click above gives (1209, 0) by the same rule.
    ExpectAt(pUp->GetFirstEnd(), 6000, 2000);
    ExpectAt(pUp->GetSecondEnd(), 4000, 4000);
    ExpectAt(pUp->GetCorner(), 4000, 2000);
}

TEST_F(CPCurveTube, FastenedEndsFollowTheirPointsTheCornerStayingUnlessBothMoveTogether)
{
    CPgBoardsSnapSite site({m_pBoard});
    CPgSnapSiteScope scope(&site);
    CPgBase* pFirst = AddPoint(POINT{1000, 1000});
    CPgBase* pSecond = AddPoint(POINT{3000, 3000});
    // Press and release miss the points by at most 20 units. The corner still comes out at (3000,
    // 1000), so it is built from the snapped ends and not from the pointer.
    CCPCurveTubeIF* pTube = Tube(POINT{1010, 990}, POINT{2990, 3020});
    ASSERT_EQ(pTube->GetEndTarget(CCPTubeIF::kFirstEnd), pFirst);
    ASSERT_EQ(pTube->GetEndTarget(CCPTubeIF::kSecondEnd), pSecond);
    ExpectAt(pTube->GetCorner(), 3000, 1000);

    MovePoint(pFirst, POINT{500, 1500});
    ExpectAt(pTube->GetFirstEnd(), 500, 1500);
    ExpectAt(pTube->GetCorner(), 3000, 1000);

    // Both ends moved by one vector carry the corner with them.
    dynamic_cast<CPgPointIF*>(pFirst->GetImpl())->SetPos(700, 1500);
    dynamic_cast<CPgPointIF*>(pSecond->GetImpl())->SetPos(3200, 3000);
    // One Recompute after both SetPos calls lets the tube see two equal shifts of (200, 0) at
    // once, and the corner goes from x = 3000 to 3200. Moving the points in turn with MovePoint
    // would show it one moved end at a time, which leaves the corner where it is.
    pTube->Recompute();
    ExpectAt(pTube->GetCorner(), 3200, 1000);

    // The middle of the first leg dragged so that its end lands on a connection point leaves
    // that end free.
    AddPoint(POINT{500, 1500});
    // The first end is at (700, 1500) and the corner at (3200, 1000), so the middle is (1950,
    // 1250). The drag of -200 takes the end to (500, 1500), exactly where the new point lies.
    const POINT ptMiddle = {(pTube->GetFirstEnd().x + pTube->GetCorner().x) / 2,
                            (pTube->GetFirstEnd().y + pTube->GetCorner().y) / 2};
    ASSERT_EQ(pTube->HitTest(ptMiddle, 0, 0), kPgHitHandle);
    ASSERT_EQ(pTube->GetHitCode(), CCPCurveTubeIF::kHitFirstMiddle);
    Reshape(pTube, CCPCurveTubeIF::kHitFirstMiddle, ptMiddle, SIZE{-200, 0});
    EXPECT_EQ(pTube->GetEndTarget(CCPTubeIF::kFirstEnd), nullptr);
    EXPECT_EQ(pTube->GetFirstEnd().x, 500);
    EXPECT_EQ(pTube->GetEndTarget(CCPTubeIF::kSecondEnd), pSecond);
}

TEST_F(CPCurveTube, APastedBoardRelinksTheEndsToThePastedPoints)
{
    CPgBoardsSnapSite site({m_pBoard});
    CPgSnapSiteScope scope(&site);
    CPgBase* pFirst = AddPoint(POINT{1000, 1000});
    AddPoint(POINT{3000, 3000});
    CCPCurveTubeIF* pTube = Tube(POINT{1000, 1000}, POINT{3000, 3000});
    ASSERT_EQ(pTube->GetEndTarget(CCPTubeIF::kFirstEnd), pFirst);
    CPgCollect* pPasted = PasteBoard();
    auto* pCopy = FirstOf<CCPCurveTubeIF>(pPasted);
    ASSERT_NE(pCopy, nullptr);
    CPgBase* pNewFirst = pCopy->GetEndTarget(CCPTubeIF::kFirstEnd);
    ASSERT_NE(pNewFirst, nullptr);
    EXPECT_NE(pNewFirst, pFirst);
    // The link must lead into the pasted board; a target on the source board would tie the copy to
    // the original.
    EXPECT_EQ(FindPgCollect(pNewFirst), pPasted);
    ASSERT_NE(pCopy->GetEndTarget(CCPTubeIF::kSecondEnd), nullptr);
    EXPECT_TRUE(pCopy->DependsOn(pNewFirst->GetObjectId()));
    DestroyDrawableObject(pPasted);
}

TEST_F(CPCurveTube, AShortRecordFailsTheLoadAndBothSleevesReadBack)
{
    CCPCurveTubeIF* pTube = Tube(POINT{500, 500}, POINT{3000, 2500});
    static int s_nPages = 0;
    EXPECT_EQ(RunSheet(pTube, [] {
                  s_nPages = Sheet()->GetPageCount();
                  EndSheet(IDOK);
              }),
              1);
    EXPECT_EQ(s_nPages, 6);
    const std::vector<BYTE> bytes = ElementBytes(pTube);
    std::vector<BYTE> both = bytes;
    // 5 is 1 | 4, the first end's sleeve plus a second bit, and the byte must come back unchanged
    // when the tube is written again.
    both[kPgBaseRecordSize + 1] = 5;
    auto* pSame = dynamic_cast<CCPCurveTubeIF*>(LoadElement(CCPCurveTubeIF::kTypeId, both));
    ASSERT_NE(pSame, nullptr);
    EXPECT_EQ(pSame->GetTubeFlags(), 5);
    EXPECT_EQ(ElementBytes(pSame), both);
    ExpectShortRecordsFail(CCPCurveTubeIF::kTypeId, bytes);
}

} // namespace
} // namespace chemtest
