/*
 * Checks arrow heads, segment arrows and bands in two ways: BuildArrowHead yields an outline and a
 * line end that are compared as numbers, while the drawing calls paint on a small surface whose
 * pixels are then probed. One helper supplies the arrows with the tip at (100, 50) and no
 * rotation, so expected coordinates can be worked out by hand and a test changes just the fields
 * it studies. Tests that pass FALSE as the last drawing argument keep a CActiveViewAt96 in scope
 * around the call; those that pass TRUE do without it.
 */
#include "mathkit/LineEnds.h"

#include <gtest/gtest.h>

#include "graphics/QLArrow.h"
#include "mathkit/tests/StyledTestSurface.h"

namespace {

// Angle and rotation are in hundredths of a degree, so 2000 is 20 degrees; nRatio is a percentage.
// With rotation 0 the line lies to the left of the tip.
QLArrow LineEndsTestArrow(BYTE byKind, LONG nLength = 30, LONG nAngle = 2000, LONG nRatio = 75)
{
    QLArrow arrow;
    arrow.byKind = byKind;
    arrow.ptTip = {100, 50};
    arrow.nLength = nLength;
    arrow.nAngle = nAngle;
    arrow.nRatio = nRatio;
    arrow.nRotation = 0;
    return arrow;
}

} // namespace

TEST(LineEnds, EachKindEndsTheLineWhereItsHeadBegins)
{
    CActiveViewAt96 view;
    struct EndCase {
        BYTE byKind;
        LONG nRatio;
        POINT ptEnd;
    };
    // Tip (100, 50), length 30, 20 degrees: 30 cos 20 = 28 truncated.
    static const EndCase kCases[] = {
        {0, 75, {100, 50}},  {1, 75, {82, 50}},  {2, 75, {100, 50}}, {3, 75, {100, 50}}, {4, 75, {100, 50}},
        {5, 100, {72, 50}},  {5, 50, {86, 50}},  {6, 75, {100, 50}}, {7, 75, {100, 50}}, {8, 75, {100, 50}},
    };
    // Kind 5 scales the depth of 28 by its ratio: 100 % ends the line at 100 - 28 = 72, 50 % at
    // 100 - 14 = 86.
    for (const EndCase& c : kCases) {
        SCOPED_TRACE(int(c.byKind));
        const QLArrow arrow = LineEndsTestArrow(c.byKind, 30, 2000, c.nRatio);
        CStyledSurface surface(160, 100);
        // Starts off the surface, so a call that leaves the end unset cannot pass.
        POINT ptEnd = {-1, -1};
        EXPECT_TRUE(DrawArrowHead(surface.DC(), &arrow, &ptEnd, FALSE));
        EXPECT_EQ(ptEnd.x, c.ptEnd.x);
        EXPECT_EQ(ptEnd.y, c.ptEnd.y);
        // Kind 0 still succeeds and reports the tip as the line's end, but must leave no ink.
        EXPECT_EQ(surface.CountInked() > 0, c.byKind != 0);
    }
}

TEST(LineEnds, ANotchAtFullRatioLiesOnTheLineBetweenTheBarbs)
{
    ArrowHeadShape shape;
    const QLArrow arrow = LineEndsTestArrow(kArrowHeadNotched, 30, 2000, 100);
    ASSERT_TRUE(BuildArrowHead(&arrow, 1, &shape));
    ASSERT_EQ(shape.nCount, 4);
    EXPECT_EQ(shape.points[1].x, shape.points[0].x);  // K on N's x
    EXPECT_EQ(shape.points[1].x, shape.points[2].x);  // and on M's
}

TEST(LineEnds, FilledTriangleCoversTheTipAndNotTheLineBeyondIt)
{
    CActiveViewAt96 view;
    CStyledSurface surface(160, 100);
    const QLArrow arrow = LineEndsTestArrow(kArrowHeadTriangle);
    DrawArrowHead(surface.DC(), &arrow, nullptr, FALSE);
    // Twenty units behind the tip an arm at 20 degrees is about 7 units off the axis, so (80, 45)
    // is inside the head and (80, 30) well outside it.
    EXPECT_EQ(surface.At(95, 50), 0u);
    EXPECT_EQ(surface.At(80, 45), 0u);
    EXPECT_FALSE(surface.IsInked(103, 50));
    EXPECT_FALSE(surface.IsInked(80, 30));
}

TEST(LineEnds, PlainCircleOfOddLengthIsOneUnitNarrower)
{
    CStyledSurface surface(160, 100);
    const QLArrow arrow = LineEndsTestArrow(kArrowHeadCircle, 11);
    DrawArrowHead(surface.DC(), &arrow, nullptr, TRUE);
    // An empty row would leave these start values in place and fail both checks below.
    int nLeft = 1000, nRight = -1;
    for (int x = 0; x < 160; ++x) {
        if (surface.IsInked(x, 50)) {
            nLeft = std::min(nLeft, x);
            nRight = std::max(nRight, x);
        }
    }
    // Columns 95 to 104 make ten pixels for a length of 11: half of 11 truncates to 5 on each side
    // of x = 100, and the right edge at 105 is excluded.
    EXPECT_EQ(nLeft, 95);
    EXPECT_EQ(nRight, 104);
}

TEST(LineEnds, AWideOpenHeadEndsTheLineAtItsBackApex)
{
    ArrowHeadShape shape;
    const QLArrow arrow = LineEndsTestArrow(kArrowHeadOpen, 40, 3000);
    ASSERT_TRUE(BuildArrowHead(&arrow, 8, &shape));
    EXPECT_EQ(shape.nCount, kWideArrowPoints);
    EXPECT_TRUE(shape.bBeziers);
    EXPECT_LT(shape.ptLineEnd.x, 100);
    EXPECT_EQ(shape.ptLineEnd.y, 50);
    // Point 11 is the back apex, and the line has to stop exactly there to meet the head without a
    // gap.
    EXPECT_EQ(shape.points[11].x, shape.ptLineEnd.x);
    // Ahead of the tip the apex is moved onto the tip and the line ends there.
    const QLArrow ahead = LineEndsTestArrow(kArrowHeadOpenAhead, 40, 3000);
    ASSERT_TRUE(BuildArrowHead(&ahead, 8, &shape));
    EXPECT_EQ(shape.points[11].x, 100);
    EXPECT_EQ(shape.ptLineEnd.x, 100);
    // With no opening the arms lie on each other and nothing is drawn.
    const QLArrow closed = LineEndsTestArrow(kArrowHeadOpen, 40, 0);
    EXPECT_FALSE(BuildArrowHead(&closed, 8, &shape));
}

TEST(LineEnds, ArrowOnSegment)
{
    CStyledSurface surface(120, 60);
    CDC* pDC = surface.DC();
    // A segment without length has no direction and is refused, whereas a size of 0 succeeds and
    // draws nothing.
    EXPECT_FALSE(DrawArrowOnSegment(pDC, {10, 30}, {10, 30}, 5, 50, TRUE, TRUE));
    EXPECT_TRUE(DrawArrowOnSegment(pDC, {10, 30}, {110, 30}, 0, 50, TRUE, TRUE));
    EXPECT_EQ(surface.CountInked(), 0);
    // Forward on the A side: tip at 50 % (x = 60), base 2w behind it.
    ASSERT_TRUE(DrawArrowOnSegment(pDC, {10, 30}, {110, 30}, -5, 50, TRUE, TRUE));
    // The base lies at 60 - 2 * 5 = 50, so column 52 is inked while 48, behind the base, and 62,
    // past the tip, stay blank.
    EXPECT_EQ(surface.At(52, 30), 0u);
    EXPECT_FALSE(surface.IsInked(62, 30));
    EXPECT_FALSE(surface.IsInked(48, 30));
}

TEST(LineEnds, BandFillsAlongTheSegment)
{
    CActiveViewAt96 view;
    CStyledSurface surface(120, 60);
    SFillStyle fill(kFillSolid, RGB(0, 0, 0), 0, -1);
    LineAttr style;
    // Half thickness 6 lifted by a third of it: the band spans rows 26 to 38.
    DrawBand(surface.DC(), {10, 30}, {110, 30}, 6, &fill, &style, FALSE);
    // The centre row is 30 + 2 = 32, give or take 6. Rows 27 and 37 are just inside, 23 and 41 are
    // three rows outside, and x = 5 lies before the segment's start.
    EXPECT_EQ(surface.At(60, 27), 0u);
    EXPECT_EQ(surface.At(60, 37), 0u);
    EXPECT_FALSE(surface.IsInked(60, 23));
    EXPECT_FALSE(surface.IsInked(60, 41));
    EXPECT_FALSE(surface.IsInked(5, 30));
}

TEST(LineEnds, HeadsTurnWithTheLinesDirection)
{
    CActiveViewAt96 view;
    CStyledSurface surface(160, 100);
    QLArrow arrow = LineEndsTestArrow(kArrowHeadTriangle);
    arrow.nRotation = 9000;  // the line comes down from above
    POINT ptEnd;
    DrawArrowHead(surface.DC(), &arrow, &ptEnd, FALSE);
    // The end is 18 units above the tip, 50 - 18 = 32; the tolerance of 1 allows for rounding in
    // the rotation.
    EXPECT_NEAR(ptEnd.x, 100, 1);
    EXPECT_NEAR(ptEnd.y, 32, 1);
    EXPECT_EQ(surface.At(100, 45), 0u);
    EXPECT_FALSE(surface.IsInked(100, 53));
    // An unturned triangle inks this pixel, so a blank here shows that the head really turned.
    EXPECT_FALSE(surface.IsInked(95, 50));
}

// A damaged file's head (a tip far off, a giant length or notch ratio) is not built rather than
// overflowing; one just inside the bounds still is.
TEST(LineEnds, AHeadBeyondAnyPageIsNotBuilt)
{
    ArrowHeadShape shape;
    QLArrow farTip = LineEndsTestArrow(kArrowHeadNotchedAhead);
    // Just 647 below the largest 32-bit value, so adding even a modest offset to it would
    // overflow.
    farTip.ptTip = {2147483000, 50};
    EXPECT_FALSE(BuildArrowHead(&farTip, 1, &shape));
    // Length times ratio is 6e16 here, far beyond 32 bits.
    const QLArrow giantNotch = LineEndsTestArrow(kArrowHeadNotchedAhead, 30000000, 2000, 2000000000);
    EXPECT_FALSE(BuildArrowHead(&giantNotch, 1, &shape));
    const QLArrow giantLength = LineEndsTestArrow(kArrowHeadTriangleAhead, 2147483000);
    EXPECT_FALSE(BuildArrowHead(&giantLength, 1, &shape));
    // Large values of both signs that must still be accepted: a length of 1048576 with the tip
    // 134217728 units out on each axis.
    QLArrow inside = LineEndsTestArrow(kArrowHeadNotchedAhead, 1 << 20);
    inside.ptTip = {1 << 27, -(1 << 27)};
    EXPECT_TRUE(BuildArrowHead(&inside, 1, &shape));
}
