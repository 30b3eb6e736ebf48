/*
 * Checks a wall's ends, hit areas, hatch strokes, stored gap and rotation. Walls are created by a
 * click or a drag, and SetEnds then gives them lengths that make the strokes easy to count.
 * GetHatchStrokes returns two points for each stroke, the foot on the wall followed by the tip,
 * and both the count and the drawn ink are checked against that order.
 */
#include <gtest/gtest.h>

#include "Pg/tests/PgTestSurface.h"
#include "physics/GPWallIF.h"
#include "physics/tests/PhysicsFixture.h"

namespace phystest {

class GPWall : public PhysicsApparatus {
protected:
    static void ExpectEnds(const CGPWallIF* pWall, POINT a, POINT b)
    {
        EXPECT_EQ(pWall->GetStart().x, a.x);
        EXPECT_EQ(pWall->GetStart().y, a.y);
        EXPECT_EQ(pWall->GetEnd().x, b.x);
        EXPECT_EQ(pWall->GetEnd().y, b.y);
    }
};

TEST_F(GPWall, AClickEndsThirtyMillimetresToTheRightAndAVerticalDragStaysVertical)
{
    CGPWallIF* pWall = Create<CGPWallIF>(POINT{1000, 1000}, POINT{1000, 1000});
    ASSERT_NE(pWall, nullptr);
    ExpectEnds(pWall, POINT{1000, 1000}, POINT{2209, 1000});
    EXPECT_EQ(pWall->GetOwnRecordSize(), 104u);
    // The extent reaches one unit beyond the line on each side, so even a level wall has a height
    // of 2.
    RECT rc;
    ExpectRect(*pWall->ComputeExtent(&rc), RECT{999, 999, 2210, 1001});

    CGPWallIF* pVertical = Create<CGPWallIF>(POINT{3000, 1000}, POINT{3000, 1403});
    ExpectEnds(pVertical, POINT{3000, 1000}, POINT{3000, 1403});
}

TEST_F(GPWall, TheEndsAreHandlesTheMiddleIsTheBodyAndTheLineHits)
{
    CGPWallIF* pWall = Create<CGPWallIF>(POINT{1000, 1000}, POINT{1000, 1000});
    struct HitCase {
        POINT pt;
        int nAnswer;
        // -1 means that the hit code is not checked.
        int nCode;
    };
    static const HitCase kCases[] = {
        {{1010, 1020}, kGPHitHandle, kGPWallStartHandle}, {{2200, 990}, kGPHitHandle, kGPWallEndHandle},
        {{1604, 1000}, kGPHitBody, -1},                   {{1300, 1030}, kGPHitBody, -1},
        {{1300, 1040}, 0, -1},
    };
    for (const HitCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.pt.x << "," << c.pt.y);
        EXPECT_EQ(pWall->HitTest(c.pt, 0, 0), c.nAnswer);
        if (c.nCode >= 0)
            EXPECT_EQ(pWall->GetHitCode(), c.nCode);
    }
    // The end handle dragged moves the end by the drag's total.
    pWall->SetHitCode(kGPWallEndHandle);
    // Reshape copies the wall's current hit code into the drag record, so the handle must be set
    // first. The total of (100, 500) is added to the end (2209, 1000), and the start stays.
    Reshape(pWall, POINT{2209, 1000}, POINT{2309, 1500});
    ExpectEnds(pWall, POINT{1000, 1000}, POINT{2309, 1500});
}

TEST_F(GPWall, AWallOfLengthLShowsOneStrokeMoreThanWholeGapsFromTheStartSide)
{
    // One document unit is one pixel: the gap of 1 mm is 40 pixels, a stroke 81.
    CGPWallIF* pWall = Create<CGPWallIF>(POINT{20, 100}, POINT{20, 100});
    pWall->SetEnds(POINT{20, 100}, POINT{390, 100});
    std::vector<POINT> strokes;
    pWall->GetHatchStrokes(&strokes);
    // 370 / 40 gives 9 whole gaps, so there are 10 strokes and 20 points; the last foot is at 20 +
    // 9 * 40 = 380.
    ASSERT_EQ(strokes.size(), 2u * (370 / 40 + 1));
    EXPECT_EQ(strokes[0].x, 20);
    EXPECT_EQ(strokes[0].y, 100);
    EXPECT_LE(strokes[strokes.size() - 2].x, 390);
    // At 60 degrees to the wall, on the side to which the wall turns as the angle grows.
    EXPECT_EQ(strokes[1].x, 20 + 40);
    // A stroke of 81 at 60 degrees runs 81 * 0.5 = 40 across and 81 * 0.866 = 70 down.
    EXPECT_EQ(strokes[1].y, 100 + 70);

    // Start and end exchanged: the strokes go to the other side.
    pWall->SetEnds(POINT{390, 100}, POINT{20, 100});
    // The vector is passed again still filled, so this check also needs the call to replace the
    // old points.
    pWall->GetHatchStrokes(&strokes);
    EXPECT_LT(strokes[1].y, 100);

    pgtest::CPgTestSurface surface;
    pWall->DrawShape(&surface.DC(), nullptr, 0);
    EXPECT_TRUE(surface.IsInk(200, 100));
    // The first stroke now runs from (390, 100) to (350, 30), and (370, 65) is its middle. The
    // point mirrored below the wall must stay blank.
    EXPECT_TRUE(surface.IsInk(370, 65));
    EXPECT_FALSE(surface.IsInk(370, 135));
}

TEST_F(GPWall, AGapBelowOnePixelDrawsStrokesOnePixelApartAndTurnsKeepTheRotationWhole)
{
    CGPWallIF* pWall = Create<CGPWallIF>(POINT{20, 100}, POINT{20, 100});
    pWall->SetEnds(POINT{20, 100}, POINT{120, 100});
    // Taken after SetEnds, because these exact bytes are searched for in the board's stream.
    const std::vector<BYTE> own = OwnBytes(pWall);
    std::vector<BYTE> bytes = BoardBytes(m_pBoard);
    const auto at = std::search(bytes.begin(), bytes.end(), own.begin(), own.end());
    ASSERT_NE(at, bytes.end());
    const LONG nGap = 1;
    // The wall's own part is the last 104 bytes of its record, with the gap at offset 20 in it.
    std::memcpy(&*(at + static_cast<long>(own.size() - 104 + 20)), &nGap, sizeof(nGap));
    CPgCollect* pLoaded = Reload(bytes);
    ASSERT_NE(pLoaded, nullptr);
    auto* pLoadedWall = dynamic_cast<CGPWallIF*>(pLoaded->GetObjects().front()->GetImpl());
    ASSERT_NE(pLoadedWall, nullptr);
    std::vector<POINT> strokes;
    pLoadedWall->GetHatchStrokes(&strokes);
    // One stroke per pixel over a length of 100 gives 100 + 1 strokes.
    EXPECT_EQ(strokes.size(), 2u * 101);
    DestroyDrawableObject(pLoaded);

    PgDragRecord record;
    record.ptCentre = POINT{70, 100};
    record.dTotalAngle = record.dStepAngle = -0.5;
    pWall->BeginRotate(&record);
    pWall->RotateStep(&record);
    pWall->EndRotate(&record);
    // Half a radian is 28.65 degrees. The angle is kept in hundredths of a degree and wrapped to a
    // positive value, so -2865 becomes 33135.
    EXPECT_EQ(pWall->GetRotation(), 36000 - 2865);
}

} // namespace phystest
