/*
 * Checks a tube with two bends through its geometry, its hit codes and its stored record. Tubes
 * are made from a press and a release point; later changes go through Reshape for handle drags and
 * MovePoint for a point that an end is fastened to, after which ends and bends are read back. The
 * fastening test needs its snap site in scope before the drag that fastens the end.
 */
#include <gtest/gtest.h>

#include "Pg/board/PgSnapSearch.h"
#include "chemistry/apparatus/CPCurveDTubeIF.h"
#include "chemistry/apparatus/tests/TubeTestSupport.h"

namespace chemtest {
namespace {

class CPCurveDTube : public TubeTest {
protected:
    CCPCurveDTubeIF* Tube(POINT ptPress, POINT ptRelease) { return CreateAs<CCPCurveDTubeIF>(ptPress, ptRelease); }
    static void ExpectAt(POINT pt, LONG x, LONG y)
    {
        EXPECT_EQ(pt.x, x);
        EXPECT_EQ(pt.y, y);
    }
};

TEST_F(CPCurveDTube, AClickMakesAnInvertedUWithTheMiddleSleeveAndItsEndsFirstInTheBlock)
{
    CCPCurveDTubeIF* pTube = Tube(POINT{0, 0}, POINT{0, 0});
    ASSERT_NE(pTube, nullptr);
    ExpectAt(pTube->GetFirstEnd(), 0, 806);
    ExpectAt(pTube->GetFirstBend(), 0, 0);
    ExpectAt(pTube->GetSecondBend(), 1209, 0);
    ExpectAt(pTube->GetSecondEnd(), 1209, 806);
    EXPECT_EQ(pTube->GetTubeFlags(), CCPCurveDTubeIF::kSleeveInMiddle);
    const std::vector<BYTE> bytes = ElementBytes(pTube);
    const size_t n = kPgBaseRecordSize;
    // A POINT takes eight bytes, so n + 8 is the y of a first end stored at n + 4, n + 12 the x of
    // the second end, and n + 28 the x of the second bend, after the first bend at n + 20.
    EXPECT_EQ(At<LONG>(bytes, n + 8), 806) << "the first end first";
    EXPECT_EQ(At<LONG>(bytes, n + 12), 1209);
    EXPECT_EQ(At<LONG>(bytes, n + 28), 1209) << "the second bend last";
    EXPECT_EQ(At<LONG>(bytes, n + 40), 500);
    static const struct {
        POINT pt;
        int nCode;
    } kHits[] = {{{0, 806}, CCPCurveDTubeIF::kHitFirstEnd},      {{0, 0}, CCPCurveDTubeIF::kHitFirstBend},
                 {{0, 403}, CCPCurveDTubeIF::kHitFirstMiddle},   {{604, 0}, CCPCurveDTubeIF::kHitMiddleMiddle},
                 {{1209, 403}, CCPCurveDTubeIF::kHitLastMiddle}, {{0, 200}, CCPCurveDTubeIF::kHitFirstLeg},
                 {{300, 10}, CCPCurveDTubeIF::kHitMiddleLeg}};
    for (const auto& hit : kHits) {
        SCOPED_TRACE(hit.nCode);
        // HitTest comes first because it sets the code that GetHitCode returns. The leg middles in
        // the table are integer halves: 806 / 2 = 403 and 1209 / 2 = 604.
        EXPECT_NE(pTube->HitTest(hit.pt, 0, 0), kPgHitMiss);
        EXPECT_EQ(pTube->GetHitCode(), hit.nCode);
    }
}

TEST_F(CPCurveDTube, AFastenedEndMovesItsLegParallelAndItsBendSlidesAlongTheMiddleLeg)
{
    CPgBoardsSnapSite site({m_pBoard});
    CPgSnapSiteScope scope(&site);
    CPgBase* pPoint = AddPoint(POINT{1000, 2000});
    CCPCurveDTubeIF* pTube = Tube(POINT{1000, 1000}, POINT{3000, 2000});
    ExpectAt(pTube->GetFirstEnd(), 1000, 2000);
    // Created tubes do not snap: the end is fastened by a handle drag onto the point.
    Reshape(pTube, CCPCurveDTubeIF::kHitFirstEnd, POINT{1000, 2000}, SIZE{5, 5});
    ASSERT_EQ(pTube->GetEndTarget(CCPTubeIF::kFirstEnd), pPoint);

    MovePoint(pPoint, POINT{1000, 1800});
    ExpectAt(pTube->GetFirstEnd(), 1000, 1800);
    ExpectAt(pTube->GetFirstBend(), 1000, 1000);   // straight up leaves the bend
    MovePoint(pPoint, POINT{1300, 1800});
    ExpectAt(pTube->GetFirstBend(), 1300, 1000);   // sideways it slides along the middle leg
    ExpectAt(pTube->GetSecondBend(), 3000, 1000);

    // A first leg parallel to the middle leg puts the bend on the second bend.
    Reshape(pTube, CCPCurveDTubeIF::kHitFirstBend, POINT{1300, 1000}, SIZE{-300, 800});
    ExpectAt(pTube->GetFirstBend(), 1000, 1800);
    // With this drag both bends and the first end lie at y = 1800, so the two legs are parallel
    // and have no single crossing. Moving the point to x = 1400 therefore gives the second bend,
    // (3000, 1800).
    Reshape(pTube, CCPCurveDTubeIF::kHitSecondBend, POINT{3000, 1000}, SIZE{0, 800});
    MovePoint(pPoint, POINT{1400, 1800});
    ExpectAt(pTube->GetFirstBend(), 3000, 1800);
}

TEST_F(CPCurveDTube, AShortRecordFailsTheLoadAndAWholeOneReadsBackTheSame)
{
    CCPCurveDTubeIF* pTube = Tube(POINT{500, 500}, POINT{3000, 2500});
    // Static because the lambda captures nothing yet has to hand the page count back to the test.
    static int s_nChecks = 0;
    EXPECT_EQ(RunSheet(pTube, [] {
                  s_nChecks = Sheet()->GetPageCount();
                  EndSheet(IDOK);
              }),
              1);
    EXPECT_EQ(s_nChecks, 6);
    const std::vector<BYTE> bytes = ElementBytes(pTube);
    CPgInterface* pSame = LoadElement(CCPCurveDTubeIF::kTypeId, bytes);
    ASSERT_NE(pSame, nullptr);
    EXPECT_EQ(ElementBytes(pSame), bytes);
    ExpectShortRecordsFail(CCPCurveDTubeIF::kTypeId, bytes);
}

} // namespace
} // namespace chemtest
